/*
 * Turns contacts between trigger spheres into fights between their owners. Both trigger callbacks
 * lead through OnContact, which filters by tag, to StartFight, which finds the other area and
 * engages both characters. The owner's events then drive the sphere: the end of a fight turns it
 * on again, and death turns it off and shrinks the object.
 */
#include "fight/General/VisionArea.h"

#include "catalogue/Constants.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "fight/Characters/Character.h"

namespace FightSystem::General {

void VisionArea::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.character && authoring.areaCollider,
                  "VisionArea: no owner or no trigger sphere");
    _character = authoring.character;
    _areaCollider = authoring.areaCollider;
}

engine::Vec3 VisionArea::AreaOffset() const {
    return _areaCollider ? _areaCollider->Center() : engine::Vec3(0);
}

float VisionArea::AreaRange() const {
    return _areaCollider ? _areaCollider->Radius() : 0.0f;
}

void VisionArea::Start() {
    if (Characters::Character* owner = _character.Get()) {
        owner->OnDeath.Add(this, &VisionArea::Deactivate);
        owner->OnEndFight.Add(this, &VisionArea::ActivateCollider);
        _subscribed = true;
    }
}

void VisionArea::OnDisable() {
    Characters::Character* owner = _character.Get();
    // Nothing was added if Start has not run or found no owner.
    if (_subscribed && owner) {
        owner->OnDeath.Remove(this, &VisionArea::Deactivate);
        owner->OnEndFight.Remove(this, &VisionArea::ActivateCollider);
    }
    _subscribed = false;
}

void VisionArea::OnTriggerEnter(engine::Collider& other) {
    OnContact(other);
}

// Handles lasting overlaps too, so a character already inside when ActivateCollider turns the
// sphere back on can still be engaged.
void VisionArea::OnTriggerStay(engine::Collider& other) {
    OnContact(other);
}

void VisionArea::OnContact(engine::Collider& other) {
    if (other.gameObject().CompareTag(Constants::CHARACTER_TAG)) {
        StartFight(other);
    }
}

void VisionArea::StartFight(engine::Collider& other) {
    VisionArea* otherArea = other.gameObject().GetComponent<VisionArea>();
    if (!otherArea) {
        return;
    }
    Characters::Character* own = _character.Get();
    Characters::Character* met = otherArea->VisionCharacter();
    // A sphere of the owner itself, or one without an owner, starts nothing.
    if (!own || !met || own == met) {
        return;
    }
    own->StartFight(met);
    met->StartFight(own);
    // Only this area's sphere is switched off here; the other one is left to its own VisionArea.
    if (_areaCollider) {
        _areaCollider->SetEnabled(false);
    }
}

void VisionArea::ActivateCollider() {
    if (_areaCollider) {
        _areaCollider->SetEnabled(true);
    }
}

void VisionArea::Deactivate() {
    if (_areaCollider) {
        _areaCollider->SetEnabled(false);
    }
    engine::TweenScale(transform(), 0.0f, kCloseTime);
}

}  // namespace FightSystem::General
