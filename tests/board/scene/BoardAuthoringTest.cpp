/*
 * Checks that adding a board component with bad authoring data ends the process with a message
 * that names the component and the field. Each table row pairs a function that makes the faulty
 * call with the text expected from it, and a single test body runs the rows on a fresh object. The
 * suite exists only when MERGELINGS_ASSERTS is nonzero, since the stops it waits for depend on
 * that setting.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "board/scene/UI/MergeFinger.h"
#include "board/scene/UI/ShopButton.h"
#include "board/scene/UI/ShowcaseTurntable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

namespace {

#if MERGELINGS_ASSERTS

using MergeSystem::UI::MergeFinger;
using MergeSystem::UI::ShopButton;
using MergeSystem::UI::ShowcaseTurntable;

// The add function must make the whole failing call itself. The message is used as a regular
// expression that has to match somewhere in the error output, so a part of the text is enough, and
// special characters would need escaping.
struct BrokenAuthoring {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    const char* message;
};

class BoardAuthoringTest : public testing_support::SceneFixture,
                           public ::testing::WithParamInterface<BrokenAuthoring> {};

/// A definition with a missing reference or a number outside its stated limit stops at once,
/// naming the component and the field, before the component can wake half-configured.
TEST_P(BoardAuthoringTest, StopsOnEntryWithItsMessage) {
    const BrokenAuthoring& c = GetParam();
    engine::GameObject& object = scene().CreateObject("Broken");
    // The statement runs in a child process, so the stop does not end the test program and nothing
    // it adds to the object is seen here.
    EXPECT_DEATH(c.add(object), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardAuthoringTest,
    ::testing::Values(BrokenAuthoring{"ShopLevelAboveNine",
                                      [](engine::GameObject& object) {
                                          ShopButton::Authoring authoring;
                                          // A real button is supplied so that the check for a
                                          // missing button cannot be the one that stops the call.
                                          authoring.button =
                                              &object.AddComponent<engine::ui::Button>();
                                          // One above the highest allowed level, 9, so an
                                          // off-by-one in the limit would show.
                                          authoring.level = 10;
                                          object.AddComponent<ShopButton>(authoring);
                                      },
                                      "ShopButton: level must lie within 0 to 9"},
                      BrokenAuthoring{"ShopWithoutButton",
                                      [](engine::GameObject& object) {
                                          object.AddComponent<ShopButton>(ShopButton::Authoring{});
                                      },
                                      "ShopButton: the button is required"},
                      BrokenAuthoring{"FingerWithoutGrid",
                                      [](engine::GameObject& object) {
                                          object.AddComponent<MergeFinger>(
                                              MergeFinger::Authoring{});
                                      },
                                      "MergeFinger: the pointsContainer is required"},
                      BrokenAuthoring{"TurntableTooFast",
                                      [](engine::GameObject& object) {
                                          // The expected text ends before the limits, so this row
                                          // holds for any range that leaves out 1000.
                                          object.AddComponent<ShowcaseTurntable>(
                                              ShowcaseTurntable::Authoring{1000.0f});
                                      },
                                      "ShowcaseTurntable: turnSpeed must lie within"}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
