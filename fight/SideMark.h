#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace FightSystem {

/// Tells the sides of a fight apart beyond the discs under the feet: a band of the side's
/// colour round every member of the character's army and round the character itself, and a
/// banner over the character (no monster carries one, so a leader never passes for a monster).
/// The two sides' colours differ in lightness as well as in hue, so a player who cannot tell
/// red from green still tells them apart. It runs at the character's first frame, once the
/// army has been handed over.
class SideMark : public engine::Component {
  public:
    struct Authoring {
        engine::Vec4 color{1, 1, 1, 1};
        float memberBandHeight = 0.55f;  ///< Over a monster's feet. [world units]
        float memberBandSize = 1.25f;    ///< Diameter of a monster's band. [world units]
        float leaderBandHeight = 1.0f;   ///< Over the character's feet. [world units]
        float leaderBandSize = 1.45f;    ///< [world units]
        float bannerTop = 4.0f;          ///< Height of the banner's top. [world units]
    };
    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        authoring_ = authoring;
    }

    void Start() override;

  private:
    static void AddBand(engine::Scene& scene, engine::GameObject& owner, const engine::Vec4& color,
                        float height, float size);
    void AddBanner();

    Authoring authoring_;
};

}  // namespace FightSystem
