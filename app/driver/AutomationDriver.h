#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Json.h"

namespace engine {
class GameObject;
}

namespace app {

class GameApp;

/// Drives the game from JSON lines: one command a line on the input, exactly one JSON answer a
/// line on the output. Bad input gets {"ok":false,"error":...} and the run goes on.
class AutomationDriver {
  public:
    explicit AutomationDriver(GameApp& game) : game_(game) {}

    /// Reads commands until end of input or "quit"; then the game shuts down, which writes what
    /// changed.
    void Run(std::istream& in, std::ostream& out);
    /// The answer line to one input line (a trailing carriage return is dropped), or nothing
    /// for a blank line. Sets quit when the command ends the run.
    std::optional<std::string> Answer(std::string line, bool& quit);
    /// Answers one line of input. Sets quit when the command ends the run.
    engine::Json Handle(const std::string& line, bool& quit);

  private:
    struct Target {
        engine::GameObject* object = nullptr;
        std::optional<engine::Vec2> screen;
    };

    engine::Json Dispatch(const std::string& command, const engine::Json& request, bool& quit);
    engine::Json Step(const engine::Json& request);
    engine::Json Find(const engine::Json& request);
    /// An interface element's screen rectangle for find, or null for anything else.
    static engine::Json ScreenRectJson(const engine::GameObject& object);
    engine::Json Children(const engine::Json& request);
    engine::Json Pointer(const engine::Json& request);
    engine::Json Tap(const engine::Json& request);
    engine::Json Drag(const engine::Json& request);
    engine::Json Key(const engine::Json& request);
    /// Draws the scene as it stands into the PNG file named by "file".
    engine::Json Screenshot(const engine::Json& request);
    engine::Json Joystick(const engine::Json& request);
    engine::Json JoystickRelease(const engine::Json& request);
    /// What a press at a screen point lands on: the topmost user-interface element, else the
    /// first collider on the camera's ray; null when nothing.
    engine::Json HitAt(const engine::Vec2& screen) const;
    engine::Json Clock() const;
    void StepFrames(int frames);

    /// Resolves a target member ({"name"}, {"path"}, {"screen"}); on failure sets error.
    std::optional<Target> ResolveTarget(const engine::Json& target, std::string& error);
    std::optional<engine::Vec2> ScreenPointOf(engine::GameObject& object) const;
    std::optional<engine::Vec2> ScreenOfTarget(const engine::Json& request, const char* member,
                                               std::string& error);

    GameApp& game_;
};

}  // namespace app
