#pragma once

#include <cstddef>
#include <cstdint>

namespace app {
class GameApp;
}

/// The readers of untrusted text, each as one function of a byte string. The libFuzzer
/// executables (fuzz/entry) call them with generated inputs; the tests call them with every
/// input that once broke one. A broken promise stops the process (std::abort), which the fuzzer
/// reports as a crash.
namespace fuzz {

/// The save file's text read as the board reads it, then written and read back: the records
/// read are the records written, and what was dropped is kept aside whole.
int SaveFile(const std::uint8_t* data, std::size_t size);
/// The settings file's text loaded by a settings store, flushed and loaded again: every 32-bit
/// integer member is kept with its own value, and the second load holds the same values.
int SettingsFile(const std::uint8_t* data, std::size_t size);
/// The text as lines of the automation driver on a running game: every line gets one answer,
/// an object with a boolean "ok". Lines that would run for long (many frames) or write outside
/// the game's temporary folder are left out.
int DriverLines(app::GameApp& game, const std::uint8_t* data, std::size_t size);
/// DriverLines on one game kept for the whole process, made at the first call.
int DriverLinesOnSharedGame(const std::uint8_t* data, std::size_t size);

/// Stops the process when a promise is broken; names it on standard error first.
void Require(bool kept, const char* promise);

}  // namespace fuzz
