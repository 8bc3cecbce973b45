/*
 * Tracks whether an effect plays and for how long: Play and Stop both end in SetPlaying, for this
 * effect alone or for those found through its object, and Update ends a run that does not loop.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        SetPlaying(true);
        return;
    }
    for (ParticleSystem* each : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        each->SetPlaying(true);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        SetPlaying(false);
        return;
    }
    for (ParticleSystem* each : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        each->SetPlaying(false);
    }
}

void ParticleSystem::SetPlaying(bool playing) {
    // Returning before any field is written keeps the time and play count of the last run.
    if (playing && !IsActiveAndEnabled()) {
        return;  // nothing to see on a hidden object
    }
    playing_ = playing;
    playTime_ = 0;
    if (playing) {
        ++playCount_;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        SetPlaying(true);
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_) {
        return;
    }
    playTime_ += Time().DeltaTime();
    // With a duration of 1 s and frames of 0.25 s, the fourth update ends the run.
    if (!looping_ && playTime_ >= duration_) {
        playing_ = false;
    }
}

}  // namespace engine
