/*
 * Builds the side's markers once, in Start, out of plain cylinder and box meshes. Bands are made
 * as children of the monsters and of the character, and the banner as a child of the character, so
 * they move with their owners.
 */
#include "fight/SideMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "fight/Monsters/MonstersController.h"
#include "units/Monster.h"

namespace FightSystem {
namespace {

constexpr float kBandThickness = 0.22f;  ///< [world units]
constexpr float kPoleWidth = 0.08f;      ///< [world units]
constexpr float kPoleLength = 1.7f;      ///< [world units]
constexpr engine::Vec3 kFlagSize{0.75f, 0.45f, 0.05f};
constexpr float kBannerSide = 0.6f;  ///< Off the character's middle, clear of its head.

}  // namespace

void SideMark::Start() {
    // Only the monsters in the army at this moment get a band. A character without an army still
    // gets its own band and the banner.
    if (const auto* army = gameObject().GetComponent<Monsters::MonstersController>()) {
        for (const engine::Ref<Monsters::Monster>& member : army->Monsters()) {
            if (Monsters::Monster* monster = member.Get()) {
                AddBand(scene(), monster->gameObject(), authoring_.color,
                        authoring_.memberBandHeight, authoring_.memberBandSize);
            }
        }
    }
    AddBand(scene(), gameObject(), authoring_.color, authoring_.leaderBandHeight,
            authoring_.leaderBandSize);
    AddBanner();
}

void SideMark::AddBand(engine::Scene& scene, engine::GameObject& owner, const engine::Vec4& color,
                       float height, float size) {
    engine::GameObject& band = scene.CreateObject("SideBand", &owner);
    band.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& shape =
        band.AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Cylinder, color);
    shape.SetScale({size, kBandThickness, size});
}

void SideMark::AddBanner() {
    engine::GameObject& banner = scene().CreateObject("Banner", &gameObject());
    // The banner's origin is the foot of the pole: a top of 4.0 less a length of 1.7 puts it at
    // 2.3.
    banner.transform().SetLocalPosition({kBannerSide, authoring_.bannerTop - kPoleLength, 0.0f});
    auto& pole = banner.AddComponent<engine::render::MeshRenderer>(
        engine::render::MeshShape::Cylinder, engine::Vec4(0.25f, 0.22f, 0.2f, 1.0f));
    pole.SetScale({kPoleWidth, kPoleLength, kPoleWidth});
    // Raises the pole by half its length, so it stands on the banner's origin instead of being
    // centred there.
    pole.SetOffset({0.0f, kPoleLength * 0.5f, 0.0f});
    engine::GameObject& flag = scene().CreateObject("Flag", &banner);
    auto& cloth = flag.AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Box,
                                                                  authoring_.color);
    cloth.SetScale(kFlagSize);
    // The flag's inner edge lies on the pole's axis and its top is level with the pole's: the
    // centre is at 1.7 - 0.225 = 1.475, and half the flag's height above that is 1.7.
    cloth.SetOffset({kFlagSize.x * 0.5f, kPoleLength - kFlagSize.y * 0.5f, 0.0f});
}

}  // namespace FightSystem
