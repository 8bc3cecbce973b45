#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/modes/CommandLine.h"
#include "app/replay/Recording.h"

namespace app {

class GameApp;

/// Plays a recording back: a fresh temporary data folder holding the stored files the run
/// began with, a headless game with the run's seed and screen, and every frame stepped with
/// its recorded frame time after the inputs recorded before it were queued.
class Replay {
  public:
    /// Makes the temporary folder with the recorded stored files.
    explicit Replay(Recording recording);
    /// Removes the temporary folder.
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    /// The options the recorded run had, on the temporary folder, headless.
    CommandLine Options() const;
    /// Steps the game through every recorded frame.
    void Play(GameApp& game) const;

    /// --replay: plays the file back and writes the final state as one JSON line; with
    /// --script the automation driver then reads commands from in. The exit status.
    static int Run(const CommandLine& options, std::istream& in, std::ostream& out,
                   std::ostream& errors);

  private:
    Recording recording_;
    std::filesystem::path folder_;
};

}  // namespace app
