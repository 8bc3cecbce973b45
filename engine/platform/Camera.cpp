/*
 * Tracks a scene's enabled cameras, picks the main one and converts between world space and screen
 * pixels. Enabling a camera adds it to a per-scene list and disabling takes it out; both the main
 * camera look-up and the frame hook that places the audio listener walk that list. The conversions
 * read the object's transform and the current screen size on each call, so nothing has to be
 * refreshed after a move or a resize. Going from screen to world, points and rays share one
 * camera-space direction whose z is 1.
 */
#include "engine/platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinClip = 1e-4f;
constexpr Vec2 kFallbackScreenSize{540.0f, 960.0f};

/// The scene's live cameras in the order they were enabled, and the per-frame hook that keeps
/// the audio listener on the main one.
class LiveCameras : public SceneService {
  public:
    explicit LiveCameras(Scene& scene) {
        scene.AddFrameHook(FrameStep::AudioListener, [this] { FollowWithListener(); });
    }

    void Add(Camera& camera) { cameras_.emplace_back(camera); }
    void Remove(Camera& camera) {
        // References whose camera is already gone are swept out here too; until then Main() skips
        // them.
        std::erase_if(cameras_, [&camera](const Ref<Camera>& each) {
            return !each || each.Get() == &camera;
        });
    }

    Camera* Main() const {
        Camera* firstLive = nullptr;
        for (const Ref<Camera>& each : cameras_) {
            Camera* camera = each.Get();
            if (camera == nullptr || !camera->IsActiveAndEnabled() || camera->IsViewOnly()) {
                continue;
            }
            if (camera->IsMain() || camera->gameObject().CompareTag(Camera::kMainCameraTag)) {
                return camera;
            }
            // Only remembered, not returned: a flagged or tagged camera later in the list still
            // wins over this one.
            if (firstLive == nullptr) {
                firstLive = camera;
            }
        }
        return firstLive;
    }

  private:
    void FollowWithListener() const {
        Services* services = Services::Current();
        Camera* main = Main();
        if (services != nullptr && main != nullptr) {
            services->Audio().SetListener(main->Position(), main->Rotation());
        }
    }

    std::vector<Ref<Camera>> cameras_;
};

}  // namespace

Camera* Camera::Main(const Scene& scene) {
    const LiveCameras* cameras = scene.FindService<LiveCameras>();
    return cameras == nullptr ? nullptr : cameras->Main();
}

void Camera::OnEnable() {
    scene().Service<LiveCameras>().Add(*this);
}

void Camera::OnDisable() {
    scene().Service<LiveCameras>().Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetNearClipPlane(float distance) {
    nearClip_ = std::max(distance, kMinClip);
    // Pushes the far plane out when near passes it: near 5 with far 2 gives far 5.0001.
    farClip_ = std::max(farClip_, nearClip_ + kMinClip);
}

void Camera::SetFarClipPlane(float distance) {
    // The near plane stays put, so order matters when both shrink: with near at 0.3, asking for
    // far 0.1 gives 0.3001, and lowering near afterwards does not bring it back.
    farClip_ = std::max(distance, nearClip_ + kMinClip);
}

Vec3 Camera::Position() const {
    return transform().Position();
}

Quat Camera::Rotation() const {
    return transform().Rotation();
}

Vec2 Camera::ScreenSize() {
    const Services* services = Services::Current();
    if (services == nullptr) {
        return kFallbackScreenSize;
    }
    const glm::ivec2 size = services->ScreenSize();
    // A zero-sized screen (minimised window) would divide by zero in every projection.
    return Vec2(std::max(size.x, 1), std::max(size.y, 1));
}

float Camera::Aspect() {
    const Vec2 size = ScreenSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), Position()) * glm::mat4_cast(Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed: camera space looks along +z, as the object's forward does.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, nearClip_, farClip_);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1.0f);
    const float depth = clip.w;
    // A point in the camera's own plane has no projection; keep it finite.
    const float safeDepth = std::abs(depth) < 1e-6f ? std::copysign(1e-6f, depth) : depth;
    const Vec2 ndc = Vec2(clip.x, clip.y) / safeDepth;
    const Vec2 pixels = (ndc * 0.5f + 0.5f) * ScreenSize();
    // The depth goes out as computed; only the division used the substitute.
    return Vec3(pixels, depth);
}

Vec3 Camera::ViewDirectionThrough(const Vec2& screen) const {
    const Vec2 ndc = screen / ScreenSize() * 2.0f - 1.0f;
    // At depth 1 the view reaches this far above its centre. With 60 degrees on 540 x 960 it is
    // about 0.577, so the top right corner gives about (0.325, 0.577, 1).
    const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
    return Vec3(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, 1.0f);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    // As the direction's z is 1, scaling by screen.z yields exactly that depth along the view, not
    // that distance from the camera.
    const Vec3 local = ViewDirectionThrough(Vec2(screen)) * screen.z;
    return Position() + Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 local = ViewDirectionThrough(screen);
    Ray ray;
    // Scaled before normalizing, so the origin lies on the near plane; distances along the ray
    // count from there.
    ray.origin = Position() + Rotation() * (local * nearClip_);
    ray.direction = glm::normalize(Rotation() * local);
    return ray;
}

}  // namespace engine
