/*
 * Mirrors the state of the drag controller onto the scene once a frame. LateUpdate finds the
 * target cell's disc and tints it by verdict, or gives the last disc its colour back, and then
 * PlaceShadow moves the shadow. At most one disc is tinted at a time: _tinted refers to it and
 * _tintedColor holds the colour it had before.
 */
#include "board/scene/DropHighlight.h"

#include "board/scene/Cells/Mark.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/PointsDragController.h"
#include "engine/core/Assert.h"
#include "engine/render/MeshRenderer.h"
#include "units/Monster.h"

namespace MergeSystem {

void DropHighlight::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.shadowHeight >= 0.0f, "DropHighlight: shadowHeight must be >= 0.");
    _authoring = authoring;
    _shadow.Reset(authoring.shadow);
}

void DropHighlight::Awake() {
    _drag.Reset(gameObject().GetComponent<PointsDragController>());
    if (engine::GameObject* shadow = _shadow.Get()) {
        shadow->SetActive(false);
    }
}

void DropHighlight::OnDisable() {
    Untint();
    if (engine::GameObject* shadow = _shadow.Get()) {
        shadow->SetActive(false);
    }
}

void DropHighlight::LateUpdate() {
    const PointsDragController* drag = _drag.Get();
    Cells::Point* target = drag ? drag->TargetPoint() : nullptr;
    engine::render::MeshRenderer* disc = nullptr;
    if (target) {
        if (const Cells::Mark* mark = target->gameObject().GetComponentInChildren<Cells::Mark>()) {
            disc = mark->gameObject().GetComponent<engine::render::MeshRenderer>();
        }
    }
    // A missing controller, target, Mark or renderer all lead here, so a disc tinted on an earlier
    // frame is restored.
    if (!disc) {
        Untint();
    } else {
        switch (drag->TargetVerdict()) {
            case PointsDragController::Verdict::Merge:
                Tint(disc, _authoring.mergeColor);
                break;
            case PointsDragController::Verdict::Move:
                Tint(disc, _authoring.moveColor);
                break;
            case PointsDragController::Verdict::Back:
                Tint(disc, _authoring.backColor);
                break;
        }
    }
    PlaceShadow();
}

void DropHighlight::Tint(engine::render::MeshRenderer* disc, const engine::Vec4& color) {
    // The colour is read only when the disc changes. Reading it on each frame would store the tint
    // itself as the disc's own colour.
    if (_tinted.Get() != disc) {
        Untint();
        _tinted.Reset(disc);
        _tintedColor = disc->Color();
    }
    disc->SetColor(color);
}

void DropHighlight::Untint() {
    if (engine::render::MeshRenderer* disc = _tinted.Get()) {
        disc->SetColor(_tintedColor);
    }
    _tinted.Reset();
}

void DropHighlight::PlaceShadow() {
    engine::GameObject* shadow = _shadow.Get();
    if (!shadow) {
        return;
    }
    const PointsDragController* drag = _drag.Get();
    const FightSystem::Monsters::Monster* held = drag ? drag->UnitToDrag() : nullptr;
    shadow->SetActive(held != nullptr);
    if (held) {
        // Taking the lift off the held monster's height leads back to the floor: at y 1.5 with a
        // lift of 1.5 and a shadowHeight of 0.03, the shadow lies at 0.03.
        const engine::Vec3 above = held->transform().Position();
        shadow->transform().SetPosition(
            engine::Vec3(above.x, above.y - drag->Lift() + _authoring.shadowHeight, above.z));
    }
}

}  // namespace MergeSystem
