/*
 * Walks the tutorial through its three steps, buying, merging and starting, on a small board with
 * hand-made shop buttons, a start button and three finger objects. Purchases go through a button
 * click and merges through the monster model, and the tutorial is expected to react to both at
 * once, without a frame in between. Frames are stepped only for start-up and for the growing
 * animation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/UI/MergeTutorial.h"
#include "board/scene/UI/ShopButton.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "frame/events/ScoreData.h"
#include "tests/board/BoardPlayFixture.h"

namespace {

using board_testing::BoardPlayFixture;
using MergeSystem::MonsterAttackType;
using MergeSystem::UI::MergeTutorial;
using MergeSystem::UI::ShopButton;
using Finger = MergeTutorial::Finger;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;

class MergeTutorialTest : public BoardPlayFixture {
  protected:
    MergeTutorialTest() {
        BuildBoard();
        // Purchases need coins: both shops are given a price of 10.
        scoreData->SetScore(1000);
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        rangedShop = &MakeShop(canvas, "RangedShop", kRanged);
        meleeShop = &MakeShop(canvas, "MeleeShop", kMelee);
        engine::GameObject& start = scene().CreateObject("StartButton", &canvas);
        startButton = &start.AddComponent<engine::ui::Button>();
        // The fingers have to exist under the canvas before the authoring data is filled in, since
        // it looks them up there by name.
        for (const char* name : {"ShopFinger", "MergeFinger", "StartFinger"}) {
            scene().CreateObject(name, &canvas).SetActive(false);
        }
        engine::GameObject& tutorialObject = scene().CreateObject("Tutorial");
        MergeTutorial::Authoring authoring;
        authoring.activeShopButton = rangedShop;
        authoring.unactiveShopButton = meleeShop;
        authoring.startButton = startButton;
        authoring.shopFinger = canvas.transform().Find("ShopFinger");
        authoring.mergeFinger = canvas.transform().Find("MergeFinger");
        authoring.startFinger = canvas.transform().Find("StartFinger");
        tutorial = &tutorialObject.AddComponent<MergeTutorial>(authoring);
        // The board restores its contents on its first frame, so that frame runs before a test
        // buys or merges.
        StepFrames(1);
    }

    ShopButton& MakeShop(engine::GameObject& canvas, const std::string& name,
                         MonsterAttackType kind) {
        engine::GameObject& object = scene().CreateObject(name, &canvas);
        object.SetActive(false);  // configured first, then shown, as the authoring data does
        ShopButton::Authoring authoring;
        authoring.scoreData = scoreData;
        authoring.audioDataManager = audioManager;
        authoring.button = &object.AddComponent<engine::ui::Button>();
        authoring.monsterType = kind;
        authoring.monsterPool = catalogue.Pool();
        authoring.monsterPrice = 10;
        ShopButton& shop = object.AddComponent<ShopButton>(authoring);
        object.SetActive(true);
        return shop;
    }

    static void Buy(ShopButton& shop) {
        shop.gameObject().GetComponent<engine::ui::Button>()->Click();
    }

    /// Two equal monsters added through the model on one cell, so that they merge.
    static void Merge() {
        // Clearing (2, 2) first gives the first addition a free cell and the second an equal
        // partner. Without it, a repeated call would meet the monster left there by the merge
        // before.
        MonstersVM& vm = MonstersVM::Instance();
        vm.RemoveMonsterFromSave({2, 2});
        vm.TryAddMonster(kMelee, 5, {2, 2});
        vm.TryAddMonster(kMelee, 5, {2, 2});
    }

    engine::GameObject& Object(const char* name) {
        // The name must be that of an object under the canvas, as the result is dereferenced
        // unchecked. Hidden objects have to be found too, because the tests ask whether a finger
        // is inactive.
        return *scene().FindPath("Canvas/" + std::string(name));
    }

    ShopButton* rangedShop = nullptr;
    ShopButton* meleeShop = nullptr;
    engine::ui::Button* startButton = nullptr;
    MergeTutorial* tutorial = nullptr;
};

TEST_F(MergeTutorialTest, WalksThroughBuyingMergingAndStarting) {
    EXPECT_EQ(tutorial->ShownFinger(), Finger::None);

    tutorial->ActivateTutorial();
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Shop);
    // The first step leaves the ranged shop as the one button in view; the other two return after
    // the merge.
    EXPECT_FALSE(meleeShop->gameObject().ActiveSelf());
    EXPECT_FALSE(startButton->gameObject().ActiveSelf());

    Buy(*rangedShop);
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Merge);
    EXPECT_FALSE(Object("ShopFinger").ActiveSelf());
    EXPECT_FALSE(meleeShop->gameObject().ActiveSelf());

    Merge();
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Start);
    EXPECT_FALSE(Object("MergeFinger").ActiveSelf());
    EXPECT_TRUE(meleeShop->gameObject().ActiveSelf());
    EXPECT_TRUE(startButton->gameObject().ActiveSelf());
    // The second shop button and the start finger grow into view over half a second.
    for (engine::GameObject* grown : {&meleeShop->gameObject(), &Object("StartFinger")}) {
        EXPECT_EQ(grown->transform().LocalScale(), engine::Vec3(0));
    }
    StepSeconds(0.25f);
    // Only the range is checked, which leaves the shape of the easing curve free.
    const float halfway = meleeShop->transform().LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Together with the quarter second above this makes 0.55 s, just past the end of the growth.
    StepSeconds(0.3f);
    for (engine::GameObject* grown : {&meleeShop->gameObject(), &Object("StartFinger")}) {
        EXPECT_EQ(grown->transform().LocalScale(), engine::Vec3(1));
    }

    // Later purchases and merges change nothing.
    Buy(*rangedShop);
    Merge();
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Start);
    // No frame has run since the merge, so a growth started over would show here as a scale of
    // zero.
    EXPECT_EQ(meleeShop->transform().LocalScale(), engine::Vec3(1));
}

TEST_F(MergeTutorialTest, AMergeBeforeAnyPurchaseDoesNotAdvance) {
    tutorial->ActivateTutorial();

    // The merge comes while the tutorial waits for a purchase. It must not be remembered either:
    // the purchase that follows leads to the merge finger, not straight to the start finger.
    Merge();
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Shop);

    Buy(*rangedShop);
    EXPECT_EQ(tutorial->ShownFinger(), Finger::Merge);
}

TEST_F(MergeTutorialTest, DisablingItInAnyStepHidesEveryFingerAndEndsIt) {
    // Pass 0 disables the tutorial at the shop finger, pass 1 at the merge finger and pass 2 at
    // the start finger. The same tutorial object serves the three passes, so the later ones also
    // show that it can be enabled and activated again after being ended.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        tutorial->SetEnabled(true);
        tutorial->ActivateTutorial();
        if (step >= 1) {
            Buy(*rangedShop);
        }
        if (step >= 2) {
            Merge();
        }

        tutorial->SetEnabled(false);

        EXPECT_EQ(tutorial->ShownFinger(), Finger::None);
        for (const char* finger : {"ShopFinger", "MergeFinger", "StartFinger"}) {
            EXPECT_FALSE(Object(finger).ActiveSelf()) << finger;
        }
        // These are the two events that move the tutorial on, so one still listening would show a
        // finger again.
        Buy(*rangedShop);
        Merge();
        EXPECT_EQ(tutorial->ShownFinger(), Finger::None);
        // What the tutorial hid stays hidden; what it showed again stays shown.
        EXPECT_EQ(meleeShop->gameObject().ActiveSelf(), step == 2);
        // Passes 0 and 1 end before the merge that brings the buttons back; pass 2 ends after it.
        EXPECT_EQ(startButton->gameObject().ActiveSelf(), step == 2);
    }
}

}  // namespace
