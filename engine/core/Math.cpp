/*
 * Rotation, angle and interpolation helpers built on glm. Callers work in degrees; radians appear
 * only around the trigonometric calls. RotateTowards rests on Angle, ToEuler on WrapDegrees, and
 * both lerps on Clamp01.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine::math {

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // Values a rounding step below 360 read as 0, so a full turn reads back as 0.
    if (wrapped >= 360.0f - 1e-4f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

Vec3 ToEuler(const Quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
    if (glm::length(direction) < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 forward = glm::normalize(direction);
    // With +z as forward this order gives the right-hand side: (0,1,0) cross (0,0,1) is (1,0,0).
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along up: any right axis perpendicular to it will do.
        right = glm::cross(Vec3(0, 0, 1), forward);
        if (glm::length(right) < 1e-6f) {
            right = Vec3(1, 0, 0);
        }
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis(right, trueUp, forward);
    return glm::normalize(glm::quat_cast(basis));
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which becomes 20.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 offset = target - current;
    const float distance = glm::length(offset);
    // The zero test keeps the division below from running on a zero length when maxDelta is
    // negative.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + offset / distance * maxDelta;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the cap at 1 keeps rounding from handing acos
    // a value that yields NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    // Slerp takes a fraction: 30 allowed out of 90 degrees is a third of the way.
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine::math
