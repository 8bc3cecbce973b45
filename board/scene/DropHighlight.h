#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::render {
class MeshRenderer;
}

namespace MergeSystem {

class PointsDragController;

/// Shows what a drop would do while the player holds a monster: the target cell's disc takes
/// the colour of its verdict (merge, move or back), and a shadow lies on the floor under the
/// held monster. Sits beside the drag controller and reads it every frame; it changes nothing
/// of the board.
class DropHighlight : public engine::Component {
  public:
    struct Authoring {
        engine::Vec4 mergeColor{0.30f, 0.85f, 0.35f, 1.0f};  ///< [RGBA, 0 to 1]
        engine::Vec4 moveColor{0.95f, 0.95f, 0.95f, 1.0f};   ///< [RGBA, 0 to 1]
        engine::Vec4 backColor{0.90f, 0.45f, 0.25f, 1.0f};   ///< [RGBA, 0 to 1]
        /// A flat object laid under the held monster; none: no shadow.
        engine::GameObject* shadow = nullptr;
        /// The shadow's height over the floor, above the cells' discs. [world units, >= 0]
        float shadowHeight = 0.03f;
    };
    void Configure(const Authoring& authoring);

    void Awake() override;
    void LateUpdate() override;
    /// A drag cut short leaves no tinted disc and no shadow behind.
    void OnDisable() override;

  private:
    void Tint(engine::render::MeshRenderer* disc, const engine::Vec4& color);
    void Untint();
    void PlaceShadow();

    Authoring _authoring;
    engine::Ref<PointsDragController> _drag;
    engine::Ref<engine::GameObject> _shadow;
    engine::Ref<engine::render::MeshRenderer> _tinted;
    engine::Vec4 _tintedColor{1.0f};  ///< The tinted disc's own colour, given back after.
};

}  // namespace MergeSystem
