/*
 * Checks that a toggle group keeps at most one of its toggles on and that a toggle switched off by
 * the group tells its listeners. Three toggles are registered, switched on in turn, and their off
 * notices collected by index.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/SceneFixture.h"

namespace {

class ToggleGroupTest : public testing_support::SceneFixture {};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOffAndTellsTheirListeners) {
    engine::GameObject& root = scene().CreateObject("Group");
    auto& group = root.AddComponent<engine::ui::ToggleGroup>();
    std::array<engine::ui::Toggle*, 3> toggles{};
    std::vector<int> heardOff;
    for (int i = 0; i < 3; ++i) {
        toggles[i] = &scene().CreateObject("Toggle", &root).AddComponent<engine::ui::Toggle>();
        // Toggles start switched on, so they are turned off first to begin with none selected.
        toggles[i]->SetIsOnWithoutNotify(false);
        group.Register(toggles[i]);
        toggles[i]->OnValueChanged.Add(this, "hear", [&heardOff, i](bool on) {
            if (!on) {
                heardOff.push_back(i);
            }
        });
    }
    group.Register(toggles[0]);
    EXPECT_EQ(group.Toggles().size(), 3u) << "registered once";
    toggles[1]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // Toggle 1 is heard because turning on toggle 2 switched it off. Toggle 0 was off throughout,
    // so it has nothing to report.
    EXPECT_EQ(heardOff, std::vector<int>{1});
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->IsOn() || toggles[1]->IsOn()) << "switching off turns nothing on";
}

}  // namespace
