/*
 * Starts the tune on enable, adjusts its volume in Update and stops it on disable; the optional
 * handle tells whether a tune was started. Switching music off does not stop the tune but sets its
 * volume to 0, so switching it on again takes just another volume change.
 */
#include "frame/sound/BackgroundMusic.h"

#include "engine/core/Assert.h"
#include "engine/platform/Services.h"

namespace GameFrame {

void BackgroundMusic::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.audioDataManager, "the background music has no sound catalogue");
    ENGINE_ASSERT(!authoring.musicName.empty(), "the background music has no clip name");
    _audioDataManager = authoring.audioDataManager;
    _musicName = authoring.musicName;
}

float BackgroundMusic::WantedVolume() const {
    return _audioDataManager ? _audioDataManager->GetAudioVolumeByName(_musicName) : 0.0f;
}

void BackgroundMusic::OnEnable() {
    engine::Services* services = engine::Services::Current();
    if (services == nullptr || _music) {
        return;
    }
    _volume = WantedVolume();
    _music = services->Audio().PlayMusic(_musicName, _volume);
}

void BackgroundMusic::Update() {
    engine::Services* services = engine::Services::Current();
    const float wanted = WantedVolume();
    // _volume holds the value last sent, so the audio service is called again only when the wanted
    // volume differs from it.
    if (services == nullptr || !_music || wanted == _volume) {
        return;
    }
    _volume = wanted;
    services->Audio().SetMusicVolume(*_music, _volume);
}

void BackgroundMusic::OnDisable() {
    engine::Services* services = engine::Services::Current();
    if (services != nullptr && _music) {
        services->Audio().StopMusic(*_music);
    }
    // Cleared even when the services are gone, because OnEnable starts nothing while a handle is
    // held.
    _music.reset();
}

}  // namespace GameFrame
