/*
 * Turns the zone's radius into visual cues without writing to the zone. Start tints the outer
 * ground once and records the rim's original look; LateUpdate then compares the radius with the
 * previous frame's to choose the pulse speed, and with the player's distance to switch the
 * warning.
 */
#include "fight/Zone/ZoneThreat.h"

#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "fight/Zone/BattleRoyale.h"

namespace FightSystem {

void ZoneThreat::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _look = authoring;
}

void ZoneThreat::Start() {
    if (engine::render::MeshRenderer* outside = _look.outside.Get()) {
        const engine::Vec4 ground = outside->Color();
        // Blends toward the tint, then darkens the colour but keeps the ground's alpha. With the
        // defaults, a red of 1.0 becomes 1 + (0.55 - 1) * 0.45 = 0.7975, then 0.4785 after
        // darkening.
        engine::Vec4 tinted = ground + (_look.outsideTint - ground) * _look.tintAmount;
        tinted = engine::Vec4(engine::Vec3(tinted) * _look.darkening, ground.w);
        outside->SetColor(tinted);
    }
    if (const engine::LineRenderer* rim = _look.rim.Get()) {
        // Pulse scales from these stored values; scaling the rim's current width instead would
        // compound frame after frame.
        _rimWidth = rim->Width();
        _rimColor = rim->Color();
    }
    if (engine::GameObject* warning = _look.warning.Get()) {
        // Done directly because _warning is already false and Warn(false) would return without
        // hiding anything.
        warning->SetActive(false);
    }
    if (const BattleRoyale* zone = _look.zone.Get()) {
        _lastRadius = zone->CurrentRadius();
    }
}

void ZoneThreat::LateUpdate() {
    const BattleRoyale* zone = _look.zone.Get();
    if (zone == nullptr) {
        return;
    }
    const float radius = zone->CurrentRadius();
    Pulse(radius < _lastRadius);
    _lastRadius = radius;
    const engine::GameObject* player = _look.player.Get();
    if (player == nullptr || !player->ActiveInHierarchy()) {
        Warn(false);
        return;
    }
    const engine::Vec3 at = player->transform().Position();
    // Height is ignored. At radius 10, a player at x 3, z 4 has 5 units left and gets no warning;
    // beyond the rim the margin is negative, so the warning stays on.
    Warn(radius - std::hypot(at.x, at.z) < _look.warningDistance);
}

void ZoneThreat::Pulse(bool closing) {
    engine::LineRenderer* rim = _look.rim.Get();
    if (rim == nullptr) {
        return;
    }
    // Accumulating the phase lets the speed change without a jump in the pulse; removing the whole
    // part keeps it within one cycle.
    _phase += Time().DeltaTime() * (closing ? _look.closingPulse : _look.restingPulse);
    _phase -= std::floor(_phase);
    const float pulse = 0.5f + 0.5f * std::sin(2.0f * engine::math::kPi * _phase);
    rim->SetWidth(_rimWidth * (1.0f + _look.pulseWidth * pulse));
    // Brighter toward white at the peak: the rim reads as glowing.
    const engine::Vec3 glow =
        engine::Vec3(_rimColor) + (engine::Vec3(1.0f) - engine::Vec3(_rimColor)) * (0.45f * pulse);
    rim->SetColor(engine::Vec4(glow, _rimColor.w));
}

void ZoneThreat::Warn(bool warning) {
    if (warning == _warning) {
        return;
    }
    _warning = warning;
    if (engine::GameObject* shown = _look.warning.Get()) {
        shown->SetActive(warning);
    }
}

}  // namespace FightSystem
