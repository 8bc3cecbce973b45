/*
 * Checks the panel that presents a monster level reached for the first time. Merges made through
 * MonstersVM reach the panel by the model's announcements; it then gives a haptic impact, stores
 * the highest opened level for both kinds, replaces its showcase monster and, for a new level,
 * opens after one second of real time. The tests build the panel from a template, merge, step the
 * time, and read the texts, settings, sounds and haptic events. BuildPanel has to come after
 * changes of the catalogue or the stored levels and before the first merge.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/UI/NewMonsterPanel.h"
#include "catalogue/Constants.h"
#include "catalogue/MonsterData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "frame/sound/AudioDataManager.h"
#include "tests/board/BoardPlayFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardPlayFixture;
using FightSystem::General::Constants;
using FightSystem::Monsters::Monster;
using MergeSystem::MonsterAttackType;
using MergeSystem::UI::NewMonsterPanel;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;

class NewMonsterPanelTest : public BoardPlayFixture {
  protected:
    /// The panel as the level's canvas holds it: texts and a spawn point below it.
    void BuildPanel() {
        // The template's lambda captures these two copies and not the fixture itself.
        const MergeSystem::MonsterPoolScrObj* pool = catalogue.Pool();
        const auto sounds = audioManager;
        const engine::TemplatePtr panelTemplate = engine::MakeTemplate(
            "NewMonsterPanel", [pool, sounds](engine::Scene& scene) -> engine::GameObject& {
                engine::GameObject& root = scene.CreateObject("NewMonsterPanel");
                // Creates a child of the root with a text on it. TextOf finds the child again by
                // the same name, so the names must agree.
                auto text = [&](const char* name) {
                    return &scene.CreateObject(name, &root).AddComponent<engine::ui::Text>();
                };
                // The panel receives these references when it is added, so the children have to
                // exist and the struct has to be filled before that.
                NewMonsterPanel::Authoring authoring;
                authoring.audioDataManager = sounds;
                authoring.monsterPool = pool;
                authoring.spawnPoint = &scene.CreateObject("SpawnPoint", &root);
                authoring.healthText = text("HealthText");
                authoring.strengthText = text("StrengthText");
                authoring.levelText = text("LevelText");
                authoring.nameText = text("NameText");
                root.AddComponent<NewMonsterPanel>(authoring);
                return root;
            });
        panelObject = &scene().Instantiate(panelTemplate);
        panel = panelObject->GetComponent<NewMonsterPanel>();
        audioManager->BindScene(scene());
        // Throws away whatever was played so far, so that a test sees only the sounds of its own
        // merges.
        audioManager->TakePlayedOperations();
    }

    /// Merges two monsters of that kind and level into the next level on a cell of its own.
    void MergeInto(MonsterAttackType kind, int mergedLevel) {
        // Each pair of kind and level has its own cell: ranged level 2 uses 2,0 and melee level 3
        // uses 3,1, so different merges never meet.
        const engine::Vec2Int pos(mergedLevel, kind == kRanged ? 0 : 1);
        MonstersVM& vm = MonstersVM::Instance();
        // A repeated merge finds the earlier result in its cell. Without the removal, adding level
        // 0 onto the stored level 1 would be refused and no merge would follow.
        vm.RemoveMonsterFromSave(pos);
        // The first add stores the lower level and the second one merges with it. The merged level
        // has to be at least 1, since level -1 does not exist.
        vm.TryAddMonster(kind, mergedLevel - 1, pos);
        vm.TryAddMonster(kind, mergedLevel - 1, pos);
    }

    std::string TextOf(const char* name) {
        return panelObject->transform().Find(name)->GetComponent<engine::ui::Text>()->GetText();
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    int Stored(const char* key) { return services().Settings().GetInt(key, -1); }
    // Hands out the events since the last call and clears them, so every check covers only what
    // came after the one before.
    std::vector<std::string> TakeHaptics() {
        std::vector<std::string> given = haptics().events;
        haptics().events.clear();
        return given;
    }

    engine::GameObject* panelObject = nullptr;
    NewMonsterPanel* panel = nullptr;
};

TEST_F(NewMonsterPanelTest, AFirstMergeIntoANewLevelOpensThePanelOneRealSecondLater) {
    BuildPanel();
    EXPECT_FALSE(panelObject->ActiveSelf()) << "hidden from its creation";
    scene().Clock().SetTimeScale(0.0f);  // a paused game still opens it
    const int flushes = services().Settings().FlushCount();

    MergeInto(kRanged, 1);

    EXPECT_EQ(TakeHaptics(), (std::vector<std::string>{"heavy"}));
    EXPECT_EQ(Stored(Constants::OPENED_RANGED_MONSTER_LEVEL), 1);
    // Melee reads 0 and not -1, which shows that one merge stores the keys of both kinds.
    EXPECT_EQ(Stored(Constants::OPENED_MELEE_MONSTER_LEVEL), 0);
    EXPECT_EQ(services().Settings().FlushCount(), flushes + 1);
    ASSERT_NE(panel->ActiveMonster(), nullptr);
    EXPECT_EQ(panel->ActiveMonster()->gameObject().Parent(),
              panelObject->transform().Find("SpawnPoint"));

    // The steps end at 0.95 and 1.05 seconds, just before and just after the delay of one second.
    StepSeconds(0.95f);
    EXPECT_FALSE(panelObject->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(panelObject->ActiveSelf());
    EXPECT_EQ(TextOf("NameText"), "Ranged1");
    EXPECT_EQ(TextOf("HealthText"), "20.5");
    EXPECT_EQ(TextOf("StrengthText"), "2");
    // The text counts from 1 while levels are stored from 0, so the monster of level 1 is shown as
    // "Level 2".
    EXPECT_EQ(TextOf("LevelText"), "Level 2");
    EXPECT_EQ(audioManager->TakePlayedOperations(), (std::vector<std::string>{"PlayNewMonster"}));
    // Game time stood still throughout, so the delay must have been measured in unscaled time.
    EXPECT_EQ(scene().Clock().Time(), 0.0f);
}

TEST_F(NewMonsterPanelTest, AMergeIntoAnOpenedLevelGivesALightImpactAndNoPanel) {
    // Stored before the panel is built, so the level already counts as opened when the panel is
    // created.
    services().Settings().SetInt(Constants::OPENED_RANGED_MONSTER_LEVEL, 1);
    BuildPanel();
    MergeInto(kRanged, 1);
    // The reference turns false once its monster is destroyed, which is how the replacement is
    // seen below.
    const engine::Ref<Monster> firstShowcase(panel->ActiveMonster());
    const int flushes = services().Settings().FlushCount();

    MergeInto(kRanged, 1);

    EXPECT_EQ(TakeHaptics(), (std::vector<std::string>{"light", "light"}));
    EXPECT_EQ(Stored(Constants::OPENED_RANGED_MONSTER_LEVEL), 1);
    EXPECT_EQ(services().Settings().FlushCount(), flushes + 1) << "the keys are written again";
    EXPECT_NE(panel->ActiveMonster(), nullptr);
    StepSeconds(1.5f);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(firstShowcase) << "the showcase is replaced at every merge";
    EXPECT_TRUE(audioManager->TakePlayedOperations().empty());
}

// The stored index starts at 0 and rises by one for each merge above it: 3 is above 0 and makes it
// 1, 2 is above 1 and makes it 2, 3 is above 2 and makes it 3. The last 3 is no longer above it
// and gives only the light impact.
TEST_F(NewMonsterPanelTest, AJumpAheadRaisesTheIndexByOneSoLowerLevelsOpenItLater) {
    BuildPanel();

    for (int level : {3, 2, 3, 3}) {
        MergeInto(kMelee, level);
    }

    EXPECT_EQ(TakeHaptics(), (std::vector<std::string>{"heavy", "heavy", "heavy", "light"}));
    EXPECT_EQ(Stored(Constants::OPENED_MELEE_MONSTER_LEVEL), 3);
    EXPECT_EQ(Stored(Constants::OPENED_RANGED_MONSTER_LEVEL), 0);
}

TEST_F(NewMonsterPanelTest, TwoNewLevelsWithinASecondShowEachInTurn) {
    BuildPanel();
    MergeInto(kRanged, 1);
    StepSeconds(0.5f);
    MergeInto(kRanged, 2);
    // The showcase changes at the merge itself, while the texts change only when an opening is
    // due. It is therefore the second monster even while the panel still names the first.
    const Monster* showcase = panel->ActiveMonster();
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->MonsterData()->MonsterData()->Name(), "Ranged2");

    StepSeconds(0.6f);
    EXPECT_EQ(TextOf("LevelText"), "Level 2");
    EXPECT_EQ(TextOf("NameText"), "Ranged1");
    StepSeconds(0.5f);
    EXPECT_EQ(TextOf("LevelText"), "Level 3");
    EXPECT_EQ(TextOf("NameText"), "Ranged2");
    EXPECT_EQ(audioManager->TakePlayedOperations(),
              (std::vector<std::string>{"PlayNewMonster", "PlayNewMonster"}));
    EXPECT_EQ(panel->ActiveMonster(), showcase);
}

TEST_F(NewMonsterPanelTest, AMonsterTheCatalogueLacksIsSkipped) {
    catalogue.Remove(kMelee, 1);
    BuildPanel();

    MergeInto(kMelee, 1);
    StepSeconds(1.5f);

    EXPECT_TRUE(TakeHaptics().empty());
    // Still the default: the merge is ignored before anything is stored, so the level is not
    // marked as opened without having been shown.
    EXPECT_EQ(Stored(Constants::OPENED_MELEE_MONSTER_LEVEL), -1);
    EXPECT_EQ(panel->ActiveMonster(), nullptr);
    EXPECT_FALSE(panelObject->ActiveSelf());
}

TEST_F(NewMonsterPanelTest, ThePanelsDestructionCancelsAPendingShow) {
    BuildPanel();
    MergeInto(kRanged, 1);

    scene().DestroyImmediate(*panelObject);
    // The object is gone at once, so the fixture's pointer must not be used again.
    panelObject = nullptr;
    StepSeconds(1.5f);

    EXPECT_TRUE(audioManager->TakePlayedOperations().empty());
    MergeInto(kRanged, 2);  // no listener is left behind
    // The one impact belongs to the merge before the destruction. Level 2 would have been new as
    // well, so a listener still attached would have added a second one.
    EXPECT_EQ(TakeHaptics(), (std::vector<std::string>{"heavy"}));
}

}  // namespace
