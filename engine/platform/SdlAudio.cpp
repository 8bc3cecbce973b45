#include "engine/platform/SdlAudio.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SdlClipSynth.h"

namespace engine {
namespace {

constexpr std::size_t kMaxRecipesFileBytes = 1 << 20;
constexpr Uint16 kDeviceBufferFrames = 1024;

std::optional<Json> ReadRecipesFile(const std::filesystem::path& file) {
    if (file.empty()) {
        return std::nullopt;
    }
    const FileRead read = FileSystem::ReadRegular(file, kMaxRecipesFileBytes);
    if (read.status != FileRead::Status::Read) {
        return std::nullopt;
    }
    std::optional<Json> document = json::Parse(read.text);
    if (!document) {
        Log::Warning("The sound recipes file " + file.string() + " is not valid JSON");
    }
    return document;
}

}  // namespace

SdlAudio::SdlAudio(const std::filesystem::path& recipesFile) {
    if (!OpenDevice()) {
        return;  // sound is off: every call below returns at once
    }
    mixer_ = std::make_unique<SdlAudioMixer>(sampleRate_);
    Synthesize(recipesFile);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts format and channels for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate_ = obtained.freq > 0 ? obtained.freq : kSampleRate;
    return true;
}

void SdlAudio::Synthesize(const std::filesystem::path& recipesFile) {
    std::map<std::string, SdlClipRecipe> recipes = SdlClipRecipe::Defaults();
    if (const std::optional<Json> document = ReadRecipesFile(recipesFile)) {
        SdlClipRecipe::ReadFrom(*document, recipes);
    }
    const SdlClipSynth synth(sampleRate_);
    for (const auto& [name, recipe] : recipes) {
        clips_[name] = synth.Synthesize(recipe);
    }
    fallback_ = synth.Synthesize(SdlClipRecipe::Fallback());
    tune_ = synth.Synthesize(SdlClipRecipe::DefaultTune());
}

void SdlAudio::Callback(void* self, unsigned char* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    audio.mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

const std::vector<float>& SdlAudio::ClipNamed(const std::string& name) {
    const auto found = clips_.find(name);
    if (found != clips_.end()) {
        return found->second;
    }
    if (reportedUnknown_.insert(name).second) {
        Log::Info("No sound recipe is named \"" + name + "\"; a plain tone plays for it");
    }
    return fallback_;
}

void SdlAudio::PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) {
    if (device_ == 0) {
        return;
    }
    const SdlAudioMixer::StereoGain gain =
        SdlAudioMixer::Spatialize(listenerPosition_, listenerRotation_, position, volume, falloff_);
    const std::vector<float>& samples = ClipNamed(clip);
    SDL_LockAudioDevice(device_);
    mixer_->PlayOnce(samples, gain);
    SDL_UnlockAudioDevice(device_);
}

Audio::MusicHandle SdlAudio::PlayMusic(const std::string& clip, float volume) {
    if (device_ == 0) {
        return 0;
    }
    const auto found = clips_.find(clip);
    const std::vector<float>& samples = found != clips_.end() ? found->second : tune_;
    SDL_LockAudioDevice(device_);
    const MusicHandle handle = mixer_->PlayLoop(samples, volume);
    SDL_UnlockAudioDevice(device_);
    return handle;
}

void SdlAudio::SetMusicVolume(MusicHandle handle, float volume) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_->SetLoopVolume(handle, volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::StopMusic(MusicHandle handle) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    mixer_->StopLoop(handle);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetListener(const Vec3& position, const Quat& rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

}  // namespace engine
