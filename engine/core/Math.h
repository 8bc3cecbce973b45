#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Vec2Int = glm::ivec2;

namespace math {

constexpr float kPi = 3.14159265358979f;

/// Rotation from Euler angles in degrees, applied z first, then x, then y (yaw on the outside),
/// so heading (y) 0 looks along +z and 90 along +x.
Quat FromEuler(const Vec3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& rotation);
/// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);
/// Rotation whose forward (+z) looks along direction with the given up; identity for a zero
/// direction.
Quat LookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));
/// Signed smallest difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float value);
/// Moves current toward target by at most maxDelta.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Rotates from toward to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

}  // namespace math
}  // namespace engine
