/*
 * Checks the shop button that sells a monster for coins, or offers one for a reward when the coins
 * do not reach the price. MakeShop wires a ShopButton to the fixture's score, sound and catalogue,
 * and the tests press its button and compare coins, records, sounds and announcements. Setting the
 * score switches the button between its two looks, and each look binds its own action to the
 * click. The last test runs the offer through AdvController and a RewardBreak, where the monster
 * comes only after the break has run its full time.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/PointsDragController.h"
#include "board/scene/UI/ShopButton.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ads/AdvController.h"
#include "frame/ads/RewardBreak.h"
#include "frame/events/ScoreData.h"
#include "frame/sound/AudioDataManager.h"
#include "tests/board/BoardPlayFixture.h"
#include "units/Monster.h"

namespace {

using board_testing::BoardPlayFixture;
using board_testing::Describe;
using MergeSystem::MonsterAttackType;
using MergeSystem::UI::ShopButton;

constexpr MonsterAttackType kRanged = MonsterAttackType::Ranged;
constexpr MonsterAttackType kMelee = MonsterAttackType::Melee;
constexpr int kPrice = 30;

class ShopButtonTest : public BoardPlayFixture {
  protected:
    // Pointers into the scene for one button under test, plus a counter for its announcements.
    struct Shop {
        ShopButton* shop = nullptr;
        engine::ui::Button* button = nullptr;
        engine::GameObject* pricePanel = nullptr;
        engine::GameObject* advPanel = nullptr;
        int purchases = 0;  ///< How often OnAddMonster was raised.
    };

    // Builds a button with its two panels. The object stays inactive until the authoring data and
    // the counter are in place, so the button first wakes fully configured.
    Shop& MakeShop(MonsterAttackType kind, int level, int price, bool withCatalogue = true) {
        engine::GameObject& object =
            scene().CreateObject("ShopButton" + std::to_string(shops_.size()));
        object.SetActive(false);  // created as the authoring data would: configured, then shown
        Shop& made = shops_.emplace_back();
        made.button = &object.AddComponent<engine::ui::Button>();
        made.pricePanel = &scene().CreateObject("PricePanel", &object);
        made.advPanel = &scene().CreateObject("AdvPanel", &object);
        ShopButton::Authoring authoring;
        authoring.audioDataManager = audioManager;
        authoring.scoreData = scoreData;
        authoring.button = made.button;
        authoring.pricePanel = made.pricePanel;
        authoring.advPanel = made.advPanel;
        authoring.monsterType = kind;
        authoring.level = level;
        // A null pool stands for a button whose catalogue was never assigned.
        authoring.monsterPool = withCatalogue ? catalogue.Pool() : nullptr;
        authoring.monsterPrice = price;
        made.shop = &object.AddComponent<ShopButton>(authoring);
        made.shop->OnAddMonster.Add(made.shop, "count", [&made] { ++made.purchases; });
        object.SetActive(true);
        return made;
    }

    /// The shop shows the price look and binds the purchase, or the offer look and binds it.
    static void ExpectLook(const Shop& shop, bool affordable) {
        EXPECT_EQ(shop.pricePanel->ActiveSelf(), affordable);
        EXPECT_EQ(shop.advPanel->ActiveSelf(), !affordable);
        // Exactly one handler must be bound. If a change of look added its action without removing
        // the other, one click would both buy and offer.
        EXPECT_EQ(shop.button->OnClick.Count(), 1u);
        EXPECT_EQ(shop.shop->IsAffordable(), affordable);
    }

    // Puts a level 0 melee record on every cell not listed in free. Call it before BuildBoard,
    // which restores the records onto the cells.
    void FillBoardBut(std::vector<engine::Vec2Int> free) {
        for (int x = 0; x < kCells; ++x) {
            for (int z = 0; z < kCells; ++z) {
                if (std::find(free.begin(), free.end(), engine::Vec2Int(x, z)) == free.end()) {
                    MonstersVM::Instance().TryAddMonster(kMelee, 0, {x, z});
                }
            }
        }
    }

    // A deque keeps references to its elements valid when it grows at the end, so the Shop& handed
    // out earlier stays usable after another MakeShop.
    std::deque<Shop> shops_;  // the counters are captured by address
};

// Covers the edge of affordability: 30 coins are enough for a price of 30, and the purchase leaves
// 0. The price of 5 is then out of reach too, while a price of 0 still counts as affordable.
TEST_F(ShopButtonTest, CoinsExactlyAtThePriceBuyAndThenEveryPricedButtonOffersAFreeMonster) {
    BuildBoard();
    scoreData->SetScore(kPrice);
    Shop& ranged = MakeShop(kRanged, 0, kPrice);
    Shop& melee = MakeShop(kMelee, 1, 5);
    Shop& free = MakeShop(kMelee, 0, 0);
    StepFrames(1);
    ExpectLook(ranged, true);

    ranged.button->Click();

    EXPECT_EQ(scoreData->Score(), 0);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Ranged 0@0,0"}));
    ExpectLook(ranged, false);
    ExpectLook(melee, false);
    ExpectLook(free, true);
    // The offer only marks the pending reward.
    ranged.button->Click();
    // No advertising facade exists in this test, so the request stays pending and neither a record
    // nor a purchase is added.
    EXPECT_TRUE(ranged.shop->HaveReward());
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(ranged.purchases, 1);
    // Coins coming back bring the price look back.
    scoreData->SetScore(kPrice);
    ExpectLook(ranged, true);
    ExpectLook(melee, true);
}

// Free cells are taken with z running fastest, so two purchases land on (0, 0) and (0, 1). They
// cost 2 * 30 of the 100 coins and leave 40.
TEST_F(ShopButtonTest, PurchasesFillTheFirstFreeCellsWithEffectAndSound) {
    BuildBoard();
    StepFrames(1);
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kMelee, 2, kPrice);
    audioManager->TakePlayedOperations();

    shop.button->Click();
    shop.button->Click();

    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 2@0,0", "Melee 2@0,1"}));
    EXPECT_EQ(BusyCells(), (std::vector<std::string>{"0,0", "0,1"}));
    ASSERT_NE(MonsterOn(0, 1), nullptr);
    EXPECT_EQ(MonsterOn(0, 1)->Level(), 2);
    EXPECT_EQ(scoreData->Score(), 100 - 2 * kPrice);
    EXPECT_TRUE(NewMonsterEffect(0, 0).IsPlaying());
    EXPECT_TRUE(NewMonsterEffect(0, 1).IsPlaying());
    // The next cell in that order stays quiet, so the effect plays only where a monster arrived.
    EXPECT_FALSE(NewMonsterEffect(0, 2).IsPlaying());
    EXPECT_EQ(audioManager->TakePlayedOperations(),
              (std::vector<std::string>{"PlayByMonster", "PlayByMonster"}));
    EXPECT_EQ(shop.purchases, 2);
}

// With all nine cells taken the price is not charged, yet the sound and the announcement still
// come.
TEST_F(ShopButtonTest, AFullBoardTakesNoCoinsButStillSoundsAndAnnounces) {
    FillBoardBut({});
    BuildBoard();
    StepFrames(1);
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kRanged, 0, kPrice);
    audioManager->TakePlayedOperations();

    shop.button->Click();

    EXPECT_EQ(scoreData->Score(), 100);
    EXPECT_EQ(Records().size(), 9u);
    EXPECT_EQ(audioManager->TakePlayedOperations(), (std::vector<std::string>{"PlayByMonster"}));
    // The counter follows presses that reach the purchase, not monsters gained.
    EXPECT_EQ(shop.purchases, 1);
}

// A pick-up frees the cell, so (0, 0) looks open and comes first in the order. The purchase must
// skip it, or the dragged monster would have no cell to return to.
TEST_F(ShopButtonTest, APurchaseDuringADragLeavesTheDraggedMonstersCellForItsDrop) {
    FillBoardBut({{0, 0}, {2, 2}});
    // Seven melee records and this one make eight, which leaves (2, 2) as the only cell that is
    // really free.
    MonstersVM::Instance().TryAddMonster(kRanged, 3, {0, 0});
    BuildBoard();
    StepFrames(1);
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kMelee, 0, kPrice);
    PointerDown(CellScreen(0, 0));
    ASSERT_NE(board.drag->UnitToDrag(), nullptr);
    ASSERT_FALSE(Cell(0, 0).IsBusy());

    shop.button->Click();  // a second finger
    EXPECT_TRUE(Cell(2, 2).IsBusy());
    EXPECT_FALSE(Cell(0, 0).IsBusy());
    EXPECT_EQ(scoreData->Score(), 100 - kPrice);
    shop.button->Click();  // only the dragged monster's cell is left: no purchase
    // Still 70 coins: the second press found no cell and cost nothing.
    EXPECT_EQ(scoreData->Score(), 100 - kPrice);
    EXPECT_FALSE(Cell(0, 0).IsBusy());
    EXPECT_EQ(shop.purchases, 2);

    // Dropped on the ground beside the board, so the monster has to fall back to the cell that was
    // kept for it.
    PointerUp(ScreenOf(engine::Vec3(7, 0, 0)));
    MonsterSave back;
    ASSERT_TRUE(MonstersVM::Instance().GetMonsterSave({0, 0}, back));
    EXPECT_EQ(Describe(back), "Ranged 3@0,0");
    EXPECT_EQ(Records().size(), 9u);
}

// The cells and the model disagree here: the purchase finds a free cell, but the model turns the
// new record down, and the coins must end at 100 again.
TEST_F(ShopButtonTest, APurchaseTheBoardRefusesGivesThePriceBack) {
    BuildBoard();
    StepFrames(1);
    // A record behind the board contents' back: its cell is free, yet the model holds a melee
    // monster there, so a ranged one cannot be added.
    MonstersVM::Instance().MonsterModel().TryAddMonster(kMelee, 0, {0, 0});
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kRanged, 0, kPrice);

    shop.button->Click();

    EXPECT_EQ(scoreData->Score(), 100);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 0@0,0"}));
    EXPECT_EQ(shop.purchases, 1);
}

// Takes a pending reward through its three endings: granted, refused and dropped because the
// button was hidden. Only the first adds a monster, and none of them touches the 3 coins.
TEST_F(ShopButtonTest, TheFreeMonsterRewardBuysAtNoCostAndHidingClearsIt) {
    BuildBoard();
    StepFrames(1);
    scoreData->SetScore(3);
    Shop& shop = MakeShop(kMelee, 1, kPrice);

    shop.button->Click();
    ASSERT_TRUE(shop.shop->HaveReward());
    shop.shop->GetRevard(true);
    EXPECT_FALSE(shop.shop->HaveReward());
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 1@0,0"}));
    EXPECT_EQ(scoreData->Score(), 3);

    shop.button->Click();
    shop.shop->GetRevard(false);
    EXPECT_FALSE(shop.shop->HaveReward());
    EXPECT_EQ(Records().size(), 1u);

    shop.button->Click();
    shop.shop->gameObject().SetActive(false);
    EXPECT_FALSE(shop.shop->HaveReward());
}

// Unlike a full board, a missing catalogue stops the press before the sound and the announcement.
TEST_F(ShopButtonTest, WithoutACatalogueBuyingDoesNothing) {
    BuildBoard();
    StepFrames(1);
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kRanged, 0, kPrice, false);
    audioManager->TakePlayedOperations();

    shop.button->Click();

    EXPECT_EQ(scoreData->Score(), 100);
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(audioManager->TakePlayedOperations().empty());
    EXPECT_EQ(shop.purchases, 0);
}

// The score falls from 100 to 0 while the button is hidden, so it has to read the coins afresh
// when shown and not rely on change events alone.
TEST_F(ShopButtonTest, AButtonShownAgainFollowsTheCoinsChangedWhileItWasHidden) {
    BuildBoard();
    scoreData->SetScore(100);
    Shop& shop = MakeShop(kRanged, 0, kPrice);
    shop.shop->gameObject().SetActive(false);

    scoreData->SetScore(0);
    shop.shop->gameObject().SetActive(true);

    ExpectLook(shop, false);
    // Shows that the button follows score changes again after the hide, still with a single click
    // handler.
    scoreData->SetScore(kPrice);
    ExpectLook(shop, true);
}

}  // namespace

// The free-monster offer through the advertising facade and its break.
namespace {

// Runs two breaks in a row: the first is closed after 0.5 of its 2 seconds and gives nothing, the
// second runs to its end and pays one monster.
TEST_F(ShopButtonTest, TheFreeMonsterOfferBuysAtNoCostOnlyForABreakWatchedToItsEnd) {
    BuildBoard();
    engine::GameObject& view = scene().CreateObject("BreakView");
    view.AddComponent<engine::ui::RectTransform>();
    auto& countdown = view.AddComponent<engine::ui::Text>();
    engine::GameObject& closeObject = scene().CreateObject("Close", &view);
    closeObject.AddComponent<engine::ui::Image>();
    auto& close = closeObject.AddComponent<engine::ui::Button>();
    auto& rewardBreak = scene().CreateObject("Break").AddComponent<GameFrame::RewardBreak>(
        {.view = &view,
         .countdownText = &countdown,
         .closeButton = &close,
         .strongestMonsters = {},
         .durationSeconds = 2.0f});
    scene().CreateObject("Ads").AddComponent<GameFrame::AdvController>(
        {.rewardBreak = &rewardBreak});
    StepFrames(1);
    // Below both prices, so both buttons show the offer and a click asks for the break instead of
    // buying.
    scoreData->SetScore(3);
    Shop& shop = MakeShop(kMelee, 1, kPrice);
    Shop& other = MakeShop(kRanged, 1, kPrice);

    shop.button->Click();
    EXPECT_TRUE(rewardBreak.IsOpen());
    StepSeconds(0.5f);
    close.Click();
    EXPECT_TRUE(Records().empty()) << "closed early: nothing";
    // The early close must also clear the pending reward, or it could be paid out later.
    EXPECT_FALSE(shop.shop->HaveReward());

    shop.button->Click();
    shop.button->Click();  // a second press while the break runs asks nothing more
    // Slightly longer than the 2 seconds of the break, so it is over when the records are checked.
    StepSeconds(2.2f);
    EXPECT_EQ(Records(), (std::vector<std::string>{"Melee 1@0,0"})) << "one monster, once";
    EXPECT_EQ(scoreData->Score(), 3);
    EXPECT_EQ(other.purchases, 0) << "only the button that asked is paid";
}

}  // namespace
