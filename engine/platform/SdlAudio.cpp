#include "engine/platform/SdlAudio.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SdlClipSynth.h"

namespace engine {
namespace {

constexpr std::size_t kMaxRecipesFileBytes = 1 << 20;
constexpr Uint16 kDeviceBufferFrames = 1024;
#ifdef __EMSCRIPTEN__
// A page without threads: the browser opens its audio context without blocking anyway.
constexpr bool kStartsOnAThread = false;
#else
constexpr bool kStartsOnAThread = true;
#endif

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
    // The subsystem starts here: SDL wants its start-up calls on the main thread, and this part
    // is quick. The recipes file is read here too, so the log hears of a bad one from here.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        startDone_ = true;
        adopted_ = true;  // sound is off: every call below returns at once
        return;
    }
    recipes_ = SdlClipRecipe::Defaults();
    if (const std::optional<Json> document = ReadRecipesFile(recipesFile)) {
        SdlClipRecipe::ReadFrom(*document, recipes_);
    }
    if (kStartsOnAThread) {
        starter_ = SDL_CreateThread(&SdlAudio::StartingThread, "mergelings-audio-start", this);
    }
    if (starter_ == nullptr) {
        StartingThread(this);  // no thread to be had: the start waits for it instead
    }
}

SdlAudio::~SdlAudio() {
    if (starter_ != nullptr) {
        SDL_WaitThread(starter_, nullptr);
    }
    if (started_.device != 0) {
        SDL_CloseAudioDevice(started_.device);  // the callback has stopped once this returns
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudio::StartingThread(void* self) {
    auto& audio = *static_cast<SdlAudio*>(self);
    audio.started_ = Start(self, audio.recipes_);
    audio.startDone_.store(true, std::memory_order_release);
    return 0;
}

SdlAudio::Started SdlAudio::Start(void* callbackData,
                                  const std::map<std::string, SdlClipRecipe>& recipes) {
    Started started;
    started.device = OpenDevice(callbackData, started.sampleRate);
    if (started.device == 0) {
        return started;
    }
    const SdlClipSynth synth(started.sampleRate);
    for (const auto& [name, recipe] : recipes) {
        started.clips[name] = synth.Synthesize(recipe);
    }
    started.fallback = synth.Synthesize(SdlClipRecipe::Fallback());
    started.tune = synth.Synthesize(SdlClipRecipe::DefaultTune());
    return started;
}

std::uint32_t SdlAudio::OpenDevice(void* callbackData, int& sampleRate) {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = callbackData;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: SDL converts format and channels for us. The device opens
    // paused, so the callback runs only once the main thread has taken the clips.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    sampleRate = obtained.freq > 0 ? obtained.freq : kSampleRate;
    return device;
}

bool SdlAudio::Ready(bool wait) {
    if (!adopted_ && (wait || startDone_.load(std::memory_order_acquire))) {
        if (starter_ != nullptr) {
            SDL_WaitThread(starter_, nullptr);
            starter_ = nullptr;
        }
        Adopt();
    }
    return adopted_ && started_.device != 0;
}

void SdlAudio::Adopt() {
    adopted_ = true;
    if (started_.device == 0) {
        loops_.clear();
        return;
    }
    mixer_ = std::make_unique<SdlAudioMixer>(started_.sampleRate);
    // Music asked for during the start begins now; the device is still paused.
    for (auto& [handle, loop] : loops_) {
        loop.mixerHandle = mixer_->PlayLoop(MusicNamed(loop.clip), loop.volume);
    }
    SDL_PauseAudioDevice(started_.device, 0);
}

bool SdlAudio::HasDevice() {
    return Ready(true);
}

int SdlAudio::VoiceCount() {
    if (!Ready()) {
        return static_cast<int>(loops_.size());
    }
    SDL_LockAudioDevice(started_.device);
    const int count = mixer_->VoiceCount();
    SDL_UnlockAudioDevice(started_.device);
    return count;
}

void SdlAudio::Callback(void* self, unsigned char* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    audio.mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

const std::vector<float>& SdlAudio::ClipNamed(const std::string& name) {
    const auto found = started_.clips.find(name);
    if (found != started_.clips.end()) {
        return found->second;
    }
    if (reportedUnknown_.insert(name).second) {
        Log::Info("No sound recipe is named \"" + name + "\"; a plain tone plays for it");
    }
    return started_.fallback;
}

const std::vector<float>& SdlAudio::MusicNamed(const std::string& name) const {
    const auto found = started_.clips.find(name);
    return found != started_.clips.end() ? found->second : started_.tune;
}

void SdlAudio::PlayClipAtPoint(const std::string& clip, const Vec3& position, float volume) {
    if (!Ready()) {
        return;
    }
    const SdlAudioMixer::StereoGain gain =
        SdlAudioMixer::Spatialize(listenerPosition_, listenerRotation_, position, volume, falloff_);
    const std::vector<float>& samples = ClipNamed(clip);
    SDL_LockAudioDevice(started_.device);
    mixer_->PlayOnce(samples, gain);
    SDL_UnlockAudioDevice(started_.device);
}

Audio::MusicHandle SdlAudio::PlayMusic(const std::string& clip, float volume) {
    const bool ready = Ready();
    if (adopted_ && !ready) {
        return 0;
    }
    const MusicHandle handle = nextHandle_++;
    Loop& loop = loops_[handle];
    loop.clip = clip;
    loop.volume = volume;
    if (ready) {
        SDL_LockAudioDevice(started_.device);
        loop.mixerHandle = mixer_->PlayLoop(MusicNamed(clip), volume);
        SDL_UnlockAudioDevice(started_.device);
    }
    return handle;
}

void SdlAudio::SetMusicVolume(MusicHandle handle, float volume) {
    const bool ready = Ready();
    const auto found = loops_.find(handle);
    if (found == loops_.end()) {
        return;
    }
    found->second.volume = volume;
    if (ready) {
        SDL_LockAudioDevice(started_.device);
        mixer_->SetLoopVolume(found->second.mixerHandle, volume);
        SDL_UnlockAudioDevice(started_.device);
    }
}

void SdlAudio::StopMusic(MusicHandle handle) {
    const bool ready = Ready();
    const auto found = loops_.find(handle);
    if (found == loops_.end()) {
        return;
    }
    if (ready) {
        SDL_LockAudioDevice(started_.device);
        mixer_->StopLoop(found->second.mixerHandle);
        SDL_UnlockAudioDevice(started_.device);
    }
    loops_.erase(found);
}

void SdlAudio::SetListener(const Vec3& position, const Quat& rotation) {
    // The camera sets the listener every frame: the device is taken over here as soon as its
    // start is done, so music that waits for it begins even while no other sound is asked for.
    Ready();
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

}  // namespace engine
