#pragma once

#include <string>

namespace app {

class AutomationDriver;

/// The automation driver's command lines as they come on standard input while a window runs
/// (--script without --headless): what has arrived is answered at the start of a frame, one
/// answer a line on standard output, and a frame never waits for input. A QA script reads the
/// game's state this way while it plays with real mouse and key events.
class WindowScript {
  public:
    explicit WindowScript(AutomationDriver& driver) : driver_(driver) {}

    /// Answers every whole line that has arrived; false once a line asked to quit. The end of
    /// the input only ends the answering: the window stays open for the player.
    bool AnswerArrived();

  private:
    /// Takes one byte of input; false when it ended a line that asked to quit.
    bool Take(char byte);

    AutomationDriver& driver_;
    std::string line_;
    bool open_ = true;
};

}  // namespace app
