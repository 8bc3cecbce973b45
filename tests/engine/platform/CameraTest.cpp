/*
 * Checks the mapping between world and screen space, the choice of a scene's main camera and the
 * audio listener that follows it. The tests place cameras with MakeCamera, then compare what
 * Camera computes with plain geometry or with its own inverse. Cameras hang on scene objects, so
 * destroying or deactivating an object changes what Camera::Main answers. Work done by a frame is
 * read after StepFrames.
 */
#include "engine/platform/Camera.h"

#include <glm/gtx/norm.hpp>

#include "tests/support/SceneFixture.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public testing_support::SceneFixture {
  protected:
    // The camera is neither flagged nor tagged, so a test that needs a marked main camera does
    // that itself. The reference lasts as long as the object it was added to.
    Camera& MakeCamera(const std::string& name, const Vec3& position, const Vec3& euler) {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

struct Placement {
    Vec3 position;
    Vec3 euler;
    float fieldOfView;
};

TEST_F(CameraTest, ProjectionAndRayAgreeForManyPlacements) {
    const Placement placements[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{0, 12, -10}, {50, 0, 0}, 60},
        {{3, 5, 7}, {20, 135, 0}, 40},
        {{-4, 2, 1}, {10, 270, 15}, 90},
    };
    const Vec2 screenPoints[] = {{270, 480}, {0, 0}, {540, 960}, {100, 800}, {500, 30}};
    for (const Placement& placement : placements) {
        Camera& camera = MakeCamera("Cam", placement.position, placement.euler);
        camera.SetFieldOfView(placement.fieldOfView);
        for (const Vec2& screen : screenPoints) {
            const engine::Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Distance 0 is the ray's own start, which must already lie in front of the eye: a
            // start at the eye would have depth 0 and fail the check on z.
            for (float distance : {0.0f, 1.0f, 25.0f}) {
                const Vec3 projected = camera.WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(projected.x, screen.x, 0.02f);
                EXPECT_NEAR(projected.y, screen.y, 0.02f);
                EXPECT_GT(projected.z, 0.0f);
            }
            // The inverse way: a world point at a screen point and depth projects back there.
            const Vec3 world = camera.ScreenToWorldPoint(Vec3(screen, 8.0f));
            const Vec3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 0.02f);
            EXPECT_NEAR(back.y, screen.y, 0.02f);
            EXPECT_NEAR(back.z, 8.0f, 1e-4f);
        }
        // Each placement starts without the previous camera; the reference is dead after this.
        scene().DestroyImmediate(camera.gameObject());
    }
}

TEST_F(CameraTest, ScreenSpaceHasOriginBottomLeftAndDepthAlongTheView) {
    services().SetScreenSize({400, 800});
    Camera& camera = MakeCamera("Cam", {0, 0, -10}, {0, 0, 0});

    const Vec3 ahead = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 200.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 400.0f, 1e-3f);
    // Depth counts from the camera, not from the world's origin: 5 - (-10) = 15.
    EXPECT_NEAR(ahead.z, 15.0f, 1e-4f);

    const Vec3 rightAndUp = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(rightAndUp.x, 200.0f);
    EXPECT_GT(rightAndUp.y, 400.0f);

    // The top edge of the view is at half the vertical field of view.
    const Vec3 topEdge = camera.WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 0});
    // The plane z = 0 is 10 units away, so half the view is 10 * tan(30°), about 5.77 high. This
    // holds for a 60 degree field of view, which the test leaves at its default.
    EXPECT_NEAR(topEdge.y, 800.0f, 0.05f);

    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f);
}

TEST_F(CameraTest, MainPrefersTheFlaggedCameraAndFindsTheNewOneAfterARebuild) {
    EXPECT_EQ(Camera::Main(scene()), nullptr);

    Camera& overlay = MakeCamera("Overlay", {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(scene()), &overlay);  // the only live camera

    engine::GameObject& level = scene().CreateObject("Level");
    Camera& levelCamera = MakeCamera("LevelCamera", {0, 1, 0}, {0, 0, 0});
    levelCamera.gameObject().SetParent(&level);
    levelCamera.SetMain(true);
    EXPECT_EQ(Camera::Main(scene()), &levelCamera);

    scene().Destroy(level);
    // Destroy takes effect by the end of a frame, and takes the child camera along with its
    // parent.
    StepFrames(1);
    EXPECT_EQ(Camera::Main(scene()), &overlay);

    engine::GameObject& rebuilt = scene().CreateObject("Level");
    Camera& tagged = MakeCamera("LevelCamera", {0, 2, 0}, {0, 0, 0});
    tagged.gameObject().SetParent(&rebuilt);
    // The tag marks a main camera as well as SetMain does.
    tagged.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(scene()), &tagged);

    // A tagged camera under an inactive parent is passed over for an unmarked live one.
    rebuilt.SetActive(false);
    EXPECT_EQ(Camera::Main(scene()), &overlay);
}

TEST_F(CameraTest, AudioListenerFollowsTheMainCamera) {
    Camera& camera = MakeCamera("Cam", {1, 2, 3}, {0, 90, 0});
    camera.SetMain(true);
    StepFrames(1);
    EXPECT_LT(glm::distance2(audio().listenerPosition, Vec3(1, 2, 3)), 1e-8f);

    camera.transform().SetPosition({4, 5, 6});
    StepFrames(1);
    EXPECT_LT(glm::distance2(audio().listenerPosition, Vec3(4, 5, 6)), 1e-8f);
    // Unit quaternions have a dot product of 1 when equal; the negated one, though the same
    // rotation, would give -1.
    EXPECT_NEAR(glm::dot(audio().listenerRotation, camera.Rotation()), 1.0f, 1e-5f);
}

}  // namespace
