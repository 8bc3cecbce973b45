/*
 * Turns lines of JSON into actions on a running game and writes back what came of them. Run passes
 * a line through Answer, Handle and Dispatch to one command method, and errors travel back the
 * same way as ordinary answers. Commands that name something go through ResolveTarget, which
 * yields an object, a screen point or both. Input is queued first and frames are stepped after it:
 * tap, drag and joystick step their own frames, while pointer and key leave that to a later
 * command.
 */
#include "app/driver/AutomationDriver.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>

#include "app/driver/OwnFileGuard.h"
#include "app/driver/StateReport.h"
#include "app/modes/GameApp.h"
#include "board/save/SaveFolder.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Camera.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace app {
namespace {

using engine::Json;

// Keeps one command from running without end. The limit is 216000 frames, which is also where the
// 3600 seconds in Step's error message come from.
constexpr int kMaxStepFrames = 60 * 60 * 60;  // one hour of game at 60 frames a second
/// No command comes near this; a longer line is skipped unread rather than held in memory.
constexpr std::size_t kMaxLineBytes = 4u << 20;

/// Reads one line of at most kMaxLineBytes (without its end). A longer line is consumed to its
/// end and answered as too long. False at the end of input.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    // Reads the stream's buffer directly, so the end of input shows only in the return value and
    // not in the stream's state flags.
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    // Tells an unterminated last line from the end of input: "quit" without a newline is still
    // returned as a line, and the call after it returns false.
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < kMaxLineBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            // The surplus bytes are dropped, but reading goes on to the newline. Stopping here
            // would make the rest of the long line look like the next command.
            tooLong = true;
        }
    }
    return any;
}

Json Fail(const std::string& sentence) {
    return Json{{"ok", false}, {"error", sentence}};
}

Json TooLongLine() {
    return Fail("The line is longer than " + std::to_string(kMaxLineBytes) + " bytes.");
}

Json Vec3Json(const engine::Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Gives a point only for an array of exactly two numbers. The caller words the error, so a missing
// member and a malformed one look the same here.
std::optional<engine::Vec2> ScreenMember(const Json& target) {
    if (!target.contains("screen") || !target["screen"].is_array() ||
        target["screen"].size() != 2 || !target["screen"][0].is_number() ||
        !target["screen"][1].is_number()) {
        return std::nullopt;
    }
    return engine::Vec2(target["screen"][0].get<float>(), target["screen"][1].get<float>());
}

/// The object of the board cell that a "cell" member names, or null with the reason.
engine::GameObject* FindCell(const engine::Scene& scene, const Json& cell, std::string& error) {
    if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
        !cell[1].is_number_integer()) {
        error = "\"cell\" must be an array of two whole numbers.";
        return nullptr;
    }
    const auto* board = scene.FindObjectOfType<MergeSystem::Cells::PointsContainer>();
    if (!board) {
        error = "There is no board to find a cell on.";
        return nullptr;
    }
    // The numbers stay 64 bits wide until the range check has passed. Narrowed first, 4294967296
    // would become 0 and name a real cell.
    const std::int64_t x = cell[0].get<std::int64_t>();
    const std::int64_t z = cell[1].get<std::int64_t>();
    MergeSystem::Cells::Point* point = nullptr;
    const bool inRange = x >= 0 && z >= 0 && x < board->XCount() && z < board->ZCount();
    if (!inRange || !board->TryGetPoint(static_cast<int>(x), static_cast<int>(z), point)) {
        error = "The board has no cell (" + std::to_string(x) + ", " + std::to_string(z) + ").";
        return nullptr;
    }
    return &point->gameObject();
}

}  // namespace

void AutomationDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    bool tooLong = false;
    while (!quit && ReadLine(in, line, tooLong)) {
        // The flag is needed because ReadLine cuts a long line to exactly the limit, and the
        // length check in Answer would let that through.
        const std::optional<std::string> answer =
            tooLong ? engine::json::Dump(TooLongLine()) : Answer(line, quit);
        if (answer) {
            // The flush matters when the other side waits for this answer before it sends its next
            // command; left in a buffer, the answer would stall both.
            out << *answer << '\n' << std::flush;
        }
    }
    // Reached after "quit" and after the end of input alike, so a closed input also ends in an
    // orderly shutdown.
    game_.Shutdown();
}

std::optional<std::string> AutomationDriver::Answer(std::string line, bool& quit) {
    // Repeats the limit for callers that hand in a line without going through ReadLine. The length
    // still includes a trailing carriage return here.
    if (line.size() > kMaxLineBytes) {
        return engine::json::Dump(TooLongLine());
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.find_first_not_of(" \t") == std::string::npos) {
        return std::nullopt;  // blank lines are not commands
    }
    return engine::json::Dump(Handle(line, quit));
}

// A line refused by one of the checks below never reaches a command, so it neither queues input
// nor steps a frame.
Json AutomationDriver::Handle(const std::string& line, bool& quit) {
    const std::optional<Json> request = engine::json::Parse(line);
    if (!request) {
        return Fail("The line is not valid JSON.");
    }
    if (!request->is_object()) {
        return Fail("A command must be a JSON object.");
    }
    const std::optional<std::string> command = engine::json::GetString(*request, "cmd");
    if (!command) {
        return Fail("The command has no \"cmd\" string.");
    }
    Json answer = Dispatch(*command, *request, quit);
    game_.WaitForStoredFiles();  // a line is answered once what it changed is on disk
    return answer;
}

// Command names are matched exactly, case included. A new command needs a branch here, and its
// method must return an answer for bad input too, since the caller writes whatever comes back.
Json AutomationDriver::Dispatch(const std::string& command, const Json& request, bool& quit) {
    if (command == "step") {
        return Step(request);
    }
    if (command == "state") {
        return StateReport(game_).Build();
    }
    if (command == "find") {
        return Find(request);
    }
    if (command == "children") {
        return Children(request);
    }
    if (command == "pointer") {
        return Pointer(request);
    }
    if (command == "tap") {
        return Tap(request);
    }
    if (command == "drag") {
        return Drag(request);
    }
    if (command == "key") {
        return Key(request);
    }
    if (command == "screenshot") {
        return Screenshot(request);
    }
    if (command == "joystick") {
        return Joystick(request);
    }
    if (command == "quit") {
        // Only raises the flag. The answer still goes back through Handle and is written before
        // Run leaves its loop and shuts the game down.
        quit = true;
        return Json{{"ok", true}};
    }
    return Fail("Unknown command \"" + command + "\".");
}

// The common answer of the commands that step frames. Tap and the joystick commands add their own
// members to it, so it has to be taken after the last step for the times to be current.
Json AutomationDriver::Clock() const {
    const engine::FrameClock& clock = game_.Scene().Clock();
    return Json{{"ok", true},
                {"frame", clock.FrameCount()},
                {"time", clock.Time()},
                {"realtime", clock.RealTime()}};
}

void AutomationDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        game_.Step();
    }
}

Json AutomationDriver::Step(const Json& request) {
    int frames = 0;
    // When both members are given, "frames" wins and "seconds" is not looked at.
    if (request.contains("frames")) {
        const std::optional<int> count = engine::json::GetInt(request, "frames");
        if (!count || *count < 0 || *count > kMaxStepFrames) {
            return Fail("\"frames\" must be a whole number from 0 to " +
                        std::to_string(kMaxStepFrames) + ".");
        }
        frames = *count;
    } else if (request.contains("seconds")) {
        const std::optional<double> seconds = engine::json::GetNumber(request, "seconds");
        // The product is compared before any conversion to int, so a huge number is refused rather
        // than overflowing. Exactly 3600 seconds gives 216000 and still passes.
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0 ||
            *seconds * 60.0 > kMaxStepFrames) {
            return Fail("\"seconds\" must be a number from 0 to 3600.");
        }
        // Part of a frame counts as a whole one. The small subtraction absorbs rounding in the
        // division: a quotient of 30.0000001 gives 30 frames and not 31, while 30.5 gives 31. Zero
        // seconds gives zero frames.
        frames = static_cast<int>(std::ceil(*seconds / GameApp::kFixedFrameTime - 1e-6));
    } else {
        return Fail("step needs \"frames\" or \"seconds\".");
    }
    StepFrames(frames);
    return Clock();
}

// Tries name, path, screen and cell in that order, and the first that applies decides. A result
// has an object, a screen point or both, but never neither. An object that cannot be seen still
// resolves, with no point, so callers that press something must check for the point themselves.
std::optional<AutomationDriver::Target> AutomationDriver::ResolveTarget(const Json& target,
                                                                        std::string& error) {
    if (!target.is_object()) {
        error = "A target must be an object with \"name\", \"path\", \"cell\" or \"screen\".";
        return std::nullopt;
    }
    engine::Scene& scene = game_.Scene();
    if (const auto name = engine::json::GetString(target, "name")) {
        engine::GameObject* object = scene.FindObject(*name);
        if (!object) {
            error = "No active object is named \"" + *name + "\".";
            return std::nullopt;
        }
        return Target{object, ScreenPointOf(*object)};
    }
    if (const auto path = engine::json::GetString(target, "path")) {
        engine::GameObject* object = scene.FindPath(*path);
        if (!object) {
            error = "No object has the path \"" + *path + "\".";
            return std::nullopt;
        }
        return Target{object, ScreenPointOf(*object)};
    }
    if (target.contains("screen")) {
        if (const auto screen = ScreenMember(target)) {
            // A bare point names no object, so callers must test the object for null before using
            // it.
            return Target{nullptr, screen};
        }
        error = "\"screen\" must be an array of two numbers.";
        return std::nullopt;
    }
    if (target.contains("cell")) {
        // The cell's centre as the main camera shows it.
        engine::GameObject* cell = FindCell(scene, target["cell"], error);
        if (!cell) {
            return std::nullopt;
        }
        return Target{cell, ScreenPointOf(*cell)};
    }
    error = "A target needs \"name\", \"path\", \"cell\" or \"screen\".";
    return std::nullopt;
}

// The order of the cases matters. An interface element and a showcased object both have a
// transform as well, but the main camera's view of that position is not where the player sees
// them.
std::optional<engine::Vec2> AutomationDriver::ScreenPointOf(engine::GameObject& object) const {
    // A user-interface element: the centre of its rectangle on the screen.
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        rect && rect->RootCanvas()) {
        if (!rect->ScreenPosition()) {
            return std::nullopt;  // a scene panel with no camera to see it
        }
        return rect->ScreenRect().Center();
    }
    // A showcase on a camera view's stage: where that view shows it, while the view is shown.
    if (const engine::ui::CameraView* view = engine::ui::CameraView::Showing(object)) {
        // A hidden view gives no point at all; it does not fall through to the main camera.
        return view->IsActiveAndEnabled() ? view->WorldToScreenPoint(object.transform().Position())
                                          : std::nullopt;
    }
    // A scene object: where the main camera shows it, when it is in front of the camera.
    const engine::Camera* camera = engine::Camera::Main(game_.Scene());
    if (!camera) {
        return std::nullopt;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(object.transform().Position());
    // A point behind the camera can still project to plausible pixels, so the depth in z decides.
    // The conversion to two dimensions then drops it.
    return screen.z > 0.0f ? std::optional<engine::Vec2>(engine::Vec2(screen)) : std::nullopt;
}

// Fetches one end of a drag. It either returns a point or sets the error, so the caller can pass
// the error on as it is.
std::optional<engine::Vec2> AutomationDriver::ScreenOfTarget(const Json& request,
                                                             const char* member,
                                                             std::string& error) {
    if (!request.contains(member)) {
        error = std::string("The command needs a target \"") + member + "\".";
        return std::nullopt;
    }
    const std::optional<Target> target = ResolveTarget(request[member], error);
    if (!target) {
        return std::nullopt;
    }
    if (!target->screen) {
        // Using the object here relies on ResolveTarget: a target without a screen point always
        // comes with an object.
        error = "The target \"" + target->object->Name() + "\" has no point on the screen.";
        return std::nullopt;
    }
    return target->screen;
}

Json AutomationDriver::Find(const Json& request) {
    std::string error;
    const std::optional<Target> target = ResolveTarget(request, error);
    if (!target) {
        // Finding nothing is a normal result and not an error, so a script can ask whether
        // something exists. A malformed target is answered in the same way, with the reason saying
        // what was wrong.
        return Json{{"ok", true}, {"found", false}, {"reason", error}};
    }
    // A target given as "screen" resolves but has no object, so it reports found as false while
    // its point is still echoed below. The name, path and other object members are then absent,
    // and text and rect are null.
    Json answer{{"ok", true}, {"found", target->object != nullptr}};
    if (target->object) {
        engine::GameObject& object = *target->object;
        Json components = Json::array();
        for (const auto& component : object.Components()) {
            components.push_back(component->TypeName());
        }
        answer["name"] = object.Name();
        answer["path"] = engine::Scene::PathOf(object);
        answer["active"] = object.ActiveInHierarchy();
        answer["position"] = Vec3Json(object.transform().Position());
        answer["components"] = components;
    }
    answer["screen"] =
        target->screen ? Json::array({target->screen->x, target->screen->y}) : Json(nullptr);
    const engine::ui::Text* text =
        target->object ? target->object->GetComponent<engine::ui::Text>() : nullptr;
    answer["text"] = text ? Json(text->GetText()) : Json(nullptr);
    answer["rect"] = target->object ? ScreenRectJson(*target->object) : Json(nullptr);
    return answer;
}

Json AutomationDriver::ScreenRectJson(const engine::GameObject& object) {
    // A user-interface element's rectangle: [left, bottom, width, height] in screen pixels.
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // The rectangle is left out under the same conditions that keep ScreenPointOf from using it,
    // so the reported point is the centre of the reported rectangle whenever there is one.
    if (!rect || !rect->RootCanvas() || !rect->ScreenPosition()) {
        return nullptr;
    }
    const engine::ui::Rect screen = rect->ScreenRect();
    return Json::array({screen.min.x, screen.min.y, screen.Width(), screen.Height()});
}

Json AutomationDriver::Children(const Json& request) {
    std::string error;
    const std::optional<Target> target = ResolveTarget(request, error);
    // Two failures share this branch: nothing was resolved, which has an error text, or a bare
    // screen point was, which leaves the error empty and needs its own sentence.
    if (!target || !target->object) {
        return Fail(target ? "A screen point has no children." : error);
    }
    Json names = Json::array();
    for (const engine::GameObject* child : target->object->transform().Children()) {
        names.push_back(child->Name());
    }
    return Json{{"ok", true}, {"children", names}};
}

Json AutomationDriver::Pointer(const Json& request) {
    const std::optional<std::string> action = engine::json::GetString(request, "action");
    using Action = engine::Input::PointerAction;
    std::optional<Action> kind;
    // A missing action is an empty optional, which equals none of these strings, so it ends in the
    // same refusal as an unknown word.
    if (action == "down") {
        kind = Action::Down;
    } else if (action == "move") {
        kind = Action::Move;
    } else if (action == "up") {
        kind = Action::Up;
    }
    if (!kind) {
        return Fail("\"action\" must be \"down\", \"move\" or \"up\".");
    }
    std::string error;
    // The target may be nested under "target" or written straight into the command, as in
    // {"cmd":"pointer","action":"down","name":"Play"}.
    const Json target = request.contains("target") ? request["target"] : request;
    const std::optional<Target> resolved = ResolveTarget(target, error);
    if (!resolved || !resolved->screen) {
        return Fail(resolved ? "The target has no point on the screen." : error);
    }
    // No frame runs here, so a script can hold the pointer down across as many later steps as it
    // likes.
    game_.Services().Input().QueuePointer(*kind, *resolved->screen);
    return Json{{"ok", true}};
}

Json AutomationDriver::Tap(const Json& request) {
    std::string error;
    const Json target = request.contains("target") ? request["target"] : request;
    const std::optional<Target> resolved = ResolveTarget(target, error);
    if (!resolved || !resolved->screen) {
        return Fail(resolved ? "The target has no point on the screen." : error);
    }
    // What the finger lands on, as the screen shows it when the tap begins.
    const Json hit = HitAt(*resolved->screen);
    engine::Input& input = game_.Services().Input();
    input.QueuePointer(engine::Input::PointerAction::Down, *resolved->screen);
    StepFrames(1);
    // The press and the release each get a frame of their own. The release uses the point worked
    // out at the start, even if the target moved in between.
    input.QueuePointer(engine::Input::PointerAction::Up, *resolved->screen);
    StepFrames(1);
    Json answer = Clock();
    answer["hit"] = hit;
    return answer;
}

// Both ends are resolved before the first frame, so the path is a fixed straight line that does
// not follow a target moving meanwhile. The whole gesture takes the given frames plus two, for the
// press and the release: 12 by default.
Json AutomationDriver::Drag(const Json& request) {
    std::string error;
    const std::optional<engine::Vec2> from = ScreenOfTarget(request, "from", error);
    if (!from) {
        return Fail(error);
    }
    const std::optional<engine::Vec2> to = ScreenOfTarget(request, "to", error);
    if (!to) {
        return Fail(error);
    }
    int frames = 10;
    if (request.contains("frames")) {
        const std::optional<int> count = engine::json::GetInt(request, "frames");
        if (!count || *count < 1 || *count > 600) {
            return Fail("\"frames\" must be a whole number from 1 to 600.");
        }
        frames = *count;
    }
    engine::Input& input = game_.Services().Input();
    input.QueuePointer(engine::Input::PointerAction::Down, *from);
    StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames up to 1. With 10 frames the first move covers a tenth of the way and
        // the last one reaches the end, so the release comes where the finger already is.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        input.QueuePointer(engine::Input::PointerAction::Move, *from + (*to - *from) * t);
        StepFrames(1);
    }
    input.QueuePointer(engine::Input::PointerAction::Up, *to);
    StepFrames(1);
    return Clock();
}

Json AutomationDriver::HitAt(const engine::Vec2& screen) const {
    engine::Scene& scene = game_.Scene();
    // The interface is asked first because it covers the scene. Either service may be missing, in
    // which case its part of the search is skipped.
    if (const auto* events = scene.FindService<engine::ui::UiEventSystem>()) {
        if (const engine::ui::Graphic* element = events->Raycast(screen)) {
            const engine::GameObject& object = element->gameObject();
            return Json{{"name", object.Name()}, {"path", engine::Scene::PathOf(object)}};
        }
    }
    // Else the first solid collider on the main camera's ray through the point (trigger
    // volumes are invisible: a finger does not land on them).
    if (auto* physics = scene.FindService<engine::PhysicsWorld>()) {
        const auto hit =
            physics->RaycastFromScreen(screen, engine::PhysicsWorld::kUnlimited,
                                       engine::Layers::kEverything, engine::QueryTriggers::Ignore);
        if (const engine::GameObject* object = hit ? hit->gameObject.Get() : nullptr) {
            return Json{{"name", object->Name()}, {"path", engine::Scene::PathOf(*object)}};
        }
    }
    return nullptr;
}

Json AutomationDriver::JoystickRelease(const Json& request) {
    if (!request["release"].is_boolean() || !request["release"].get<bool>()) {
        return Fail("\"release\" must be true.");
    }
    // The finger comes off the screen even when the joystick went away under it (a fight hides
    // it): a pointer left pressed would make the next tap a move of that finger.
    engine::Input& input = game_.Services().Input();
    // This lifts whichever pointer is held, one pressed by the pointer command included. With none
    // held no frame runs, so repeating the release does not advance the game.
    if (input.PointerHeld()) {
        input.QueuePointer(engine::Input::PointerAction::Up, input.PointerPosition());
        StepFrames(1);
    }
    // Looked up after the frame, which may have removed or replaced the joystick. Without one the
    // answer still has both members, as not held and centred.
    const engine::ui::Joystick* joystick = game_.Scene().FindObjectOfType<engine::ui::Joystick>();
    Json answer = Clock();
    answer["held"] = joystick && joystick->IsHeld();
    answer["axes"] = joystick ? Json::array({joystick->Horizontal(), joystick->Vertical()})
                              : Json::array({0.0, 0.0});
    return answer;
}

Json AutomationDriver::Joystick(const Json& request) {
    if (request.contains("release")) {
        return JoystickRelease(request);
    }
    engine::ui::Joystick* joystick = game_.Scene().FindObjectOfType<engine::ui::Joystick>();
    if (!joystick) {
        return Fail("There is no active joystick.");
    }
    // The raw pointer is good only until a frame runs. This reference is what tells, after the
    // step, whether the joystick still exists.
    const engine::Ref<engine::ui::Joystick> held(joystick);
    engine::Input& input = game_.Services().Input();
    const std::optional<double> x = engine::json::GetNumber(request, "x");
    const std::optional<double> y = engine::json::GetNumber(request, "y");
    // Written as negated comparisons so that a NaN, which fails every comparison, is refused too.
    if (!x || !y || !(std::abs(*x) <= 1.0) || !(std::abs(*y) <= 1.0)) {
        return Fail("joystick needs \"x\" and \"y\" from -1 to 1, or \"release\": true.");
    }
    engine::Vec2 axes(static_cast<float>(*x), static_cast<float>(*y));
    if (glm::length(axes) > 1.0f) {
        // Each axis may be in range while the pair is not: (1, 1) has length 1.41 and becomes
        // about (0.71, 0.71), keeping its direction.
        axes = glm::normalize(axes);  // the joystick reads no further than its rim
    }
    const engine::Vec2 point = joystick->ScreenCenter() + axes * joystick->ScreenRadius();
    // While the joystick is held, further commands drag the same finger. Otherwise the press
    // starts directly at the wanted offset, with no separate press at the centre.
    if (joystick->IsHeld()) {
        input.QueuePointer(engine::Input::PointerAction::Move, point);
    } else {
        const auto& events = game_.Scene().Service<engine::ui::UiEventSystem>();
        // Checks who would receive the press before queueing it. Anything lying over the joystick
        // would otherwise take the press in its place, and refusing here leaves the input
        // untouched.
        if (events.PressTargetAt(point) != &joystick->gameObject()) {
            return Fail("The joystick \"" + joystick->gameObject().Name() +
                        "\" is covered or takes no presses.");
        }
        input.QueuePointer(engine::Input::PointerAction::Down, point);
    }
    StepFrames(1);
    Json answer = Clock();
    const engine::ui::Joystick* after = held.Get();  // the frame may have removed it
    answer["held"] = after && after->IsHeld();
    answer["axes"] =
        after ? Json::array({after->Horizontal(), after->Vertical()}) : Json::array({0.0, 0.0});
    return answer;
}

Json AutomationDriver::Key(const Json& request) {
    const std::optional<std::string> key = engine::json::GetString(request, "key");
    if (!key || key->empty()) {
        return Fail("key needs a \"key\" name such as \"space\" or \"a\".");
    }
    // Only queues the key, without checking the name, so "ok" does not mean that the game knows
    // the key or has reacted to it.
    game_.Services().Input().QueueKey(*key);
    return Json{{"ok", true}};
}

Json AutomationDriver::Screenshot(const Json& request) {
    const std::optional<std::string> file = engine::json::GetString(request, "file");
    if (!file || file->empty()) {
        return Fail("screenshot needs a \"file\" path for the PNG.");
    }
    // The path goes to C functions, which would stop at a NUL and write somewhere else.
    if (file->find('\0') != std::string::npos) {
        return Fail("The \"file\" path must not contain a NUL character.");
    }
    // Runs before the renderer is asked to write, so a refused path is never opened by this
    // command. The refusal is the tail of a sentence and is joined to its subject below.
    if (std::optional<std::string> refusal = OwnFileRefusal(*file, game_.Services().DataFolder())) {
        return Fail("The \"file\" path " + *refusal);
    }
    std::string error;
    if (!game_.Scene().Service<engine::render::Renderer>().Screenshot(*file, error)) {
        return Fail(error);
    }
    return Json{{"ok", true}, {"file", *file}};
}

}  // namespace app
