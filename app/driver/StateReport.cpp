/*
 * Takes a snapshot of the running game as one JSON object, looking everything up in the live scene
 * at each call. Build() asks one method per part; each finds its own component or service through
 * game_, the only state they share, and keeps nothing between calls. Coins, level, page and audio
 * settings come through the FrameAssets service, while board, drag, shop and panels are found by
 * searching the scene for their component. Most parts turn into null when their source is absent,
 * so a reader can tell "not there" from zero, empty or closed.
 */
#include "app/driver/StateReport.h"

#include "app/driver/FightReport.h"
#include "app/modes/GameApp.h"
#include "board/save/MonstersVM.h"
#include "board/scene/Cells/Point.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/PointsDragController.h"
#include "board/scene/UI/ArmyPower.h"
#include "board/scene/UI/MergeTutorial.h"
#include "board/scene/UI/NewMonsterPanel.h"
#include "board/scene/UI/ShopButton.h"
#include "content/frame/FrameAssets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/ads/RewardBreak.h"
#include "frame/settings/SettingsPageUI.h"
#include "frame/sound/HapticFeedback.h"
#include "level_end/EndGamePageUI.h"
#include "units/Monster.h"

namespace app {

using engine::Json;

// Braced lists are evaluated left to right, so the parts are built in the order they are written
// here. The frame number and times are read first, from the same clock.
Json StateReport::Build() {
    const engine::FrameClock& clock = game_.Scene().Clock();
    // The log is collected before any part is built, so a line logged while the parts below are
    // being gathered is not in this report's "log".
    Json log = Json::array();
    for (const std::string& line : engine::Log::TakeNew()) {
        log.push_back(line);
    }
    return Json{
        {"ok", true},
        {"frame", clock.FrameCount()},
        {"time", clock.Time()},
        {"realtime", clock.RealTime()},
        {"coins", Coins()},
        {"localCoins", LocalCoins()},
        {"levelIndex", LevelIndex()},
        {"page", Page()},
        {"phase", Phase()},
        {"board", Board()},
        {"busyCells", BusyCells()},
        {"drag", Drag()},
        {"armyPower", ArmyPower()},
        {"shop", Shop()},
        {"fight", FightReport(game_.Scene())},
        {"endPage", EndPage()},
        {"rewardBreak", RewardBreak()},
        {"newMonsterPanel", NewMonsterPanel()},
        {"tutorial", Tutorial()},
        {"settings", Settings()},
        {"sounds", Sounds()},
        {"haptics", Haptics()},
        {"log", log},
    };
}

// Without the frame's assets the answer is null rather than 0, which would read as a player with
// no coins. Both branches are wrapped in Json because the two sides of ?: need a common type.
// LocalCoins() and LevelIndex() work the same way.
Json StateReport::Coins() {
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    return frame == nullptr ? Json(nullptr) : Json(frame->scoreData->Score());
}

Json StateReport::LocalCoins() {
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    return frame == nullptr ? Json(nullptr) : Json(frame->scoreData->LocalScore());
}

Json StateReport::LevelIndex() {
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    return frame == nullptr ? Json(nullptr) : Json(frame->levelManagerData->LevelIndex());
}

// Follows a chain of pointers that may end early: no frame assets, no page controller or no active
// page each give null. Each step tests the one before, so no null pointer is followed.
Json StateReport::Page() {
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    const GameFrame::PageUIController* pages = frame ? frame->pageController.Get() : nullptr;
    const GameFrame::PageUI* page = pages ? pages->CurrentActivePage() : nullptr;
    return page == nullptr ? Json(nullptr) : Json(page->TypeName());
}

// The fight is tested first because the check after it cannot tell the phases apart: it only sees
// that a level object is loaded, and answers "board" for that.
Json StateReport::Phase() {
    // "board" once a level is loaded, "fight" while its fight driver's object is active.
    if (FightPhaseRuns(game_.Scene())) {
        return "fight";
    }
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    const GameFrame::GameController* controller = frame ? frame->gameController.Get() : nullptr;
    const GameFrame::LevelManager* levels = controller ? controller->GetLevelManager() : nullptr;
    return levels != nullptr && levels->CurrentLevelObject() != nullptr ? Json("board")
                                                                        : Json(nullptr);
}

// The scene is asked only whether a board exists; the records themselves come from MonstersVM, not
// from the cells. BusyCells() reads the cells, so the two parts can be compared with each other.
Json StateReport::Board() {
    // The records exist once a board was built; a hidden board (the fight) still has them.
    if (!game_.Scene().FindObjectOfType<MergeSystem::Cells::PointsContainer>(true)) {
        return nullptr;
    }
    Json records = Json::array();
    // When Monsters() holds no value the loop runs over an empty vector, so an existing board
    // without records reads [] and not null. value_or returns its vector by value, and the
    // range-for keeps that temporary alive until the loop ends.
    for (const MonsterSave& record :
         MonstersVM::Instance().Monsters().value_or(std::vector<MonsterSave>())) {
        // A record's position is a two-part value whose second part, y, is the cell's z on the
        // board; it is reported as "z" to match the pairs of BusyCells() and Drag().
        records.push_back(Json{{"kind", MergeSystem::MonsterAttackTypeName(record.MonsterType())},
                               {"level", record.Level()},
                               {"x", record.PointPos().x},
                               {"z", record.PointPos().y}});
    }
    return records;
}

// Lists the occupied cells as [x, z] pairs, ordered by x and then by z: if cells (1, 0) and (0, 2)
// are busy, the answer is [[0,2],[1,0]].
Json StateReport::BusyCells() {
    const auto* cells = game_.Scene().FindObjectOfType<MergeSystem::Cells::PointsContainer>(true);
    if (!cells) {
        return nullptr;
    }
    Json busy = Json::array();
    for (int x = 0; x < cells->XCount(); ++x) {
        for (int z = 0; z < cells->ZCount(); ++z) {
            MergeSystem::Cells::Point* cell = nullptr;
            // The test of TryGetPoint must stay on the left: cell is followed only when the lookup
            // succeeded, and a position without a point is skipped.
            if (cells->TryGetPoint(x, z, cell) && cell->IsBusy()) {
                busy.push_back(Json::array({x, z}));
            }
        }
    }
    return busy;
}

// With no controller the part is null; with a controller but nothing to report it is an object at
// rest, with lift 0 and scale 1, so its keys stay the same either way.
Json StateReport::Drag() {
    const auto* drag = game_.Scene().FindObjectOfType<MergeSystem::PointsDragController>(true);
    if (!drag) {
        return nullptr;
    }
    const FightSystem::Monsters::Monster* held = drag->UnitToDrag();
    const MergeSystem::Cells::Point* target = drag->TargetPoint();
    // Both pointers are needed, since the full answer below reads the monster's scale and the
    // target's coordinates. One without the other is therefore reported as not held.
    if (!held || !target) {
        return Json{{"held", false},
                    {"lift", 0.0},
                    {"scale", 1.0},
                    {"target", nullptr},
                    {"verdict", nullptr}};
    }
    // The scale is taken from the x axis alone and stands for the whole size of the monster.
    return Json{{"held", true},
                {"lift", drag->Lift()},
                {"scale", held->transform().LocalScale().x},
                {"target", Json::array({target->X(), target->Z()})},
                {"verdict", MergeSystem::PointsDragController::VerdictName(drag->TargetVerdict())}};
}

Json StateReport::ArmyPower() {
    const auto* power = game_.Scene().FindObjectOfType<MergeSystem::UI::ArmyPower>(true);
    if (!power) {
        return nullptr;
    }
    return Json{{"health", power->Health()},
                {"strength", power->Strength()},
                {"shownHealth", power->ShownHealth()},
                {"shownStrength", power->ShownStrength()}};
}

// Hidden buttons are listed too, which is why each entry carries "visible". A scene without shop
// buttons gives null, not an empty list.
Json StateReport::Shop() {
    const auto buttons = game_.Scene().FindObjectsOfType<MergeSystem::UI::ShopButton>(true);
    if (buttons.empty()) {
        return nullptr;
    }
    Json shop = Json::array();
    for (const MergeSystem::UI::ShopButton* button : buttons) {
        shop.push_back(Json{{"name", button->gameObject().Name()},
                            {"kind", MergeSystem::MonsterAttackTypeName(button->MonsterType())},
                            {"level", button->Level()},
                            {"price", button->MonsterPrice()},
                            {"affordable", button->IsAffordable()},
                            {"visible", button->gameObject().ActiveInHierarchy()}});
    }
    return shop;
}

Json StateReport::NewMonsterPanel() {
    const auto* panel = game_.Scene().FindObjectOfType<MergeSystem::UI::NewMonsterPanel>(true);
    if (!panel) {
        return nullptr;
    }
    const bool shown = panel->IsShown();
    // Texts are read only while the panel is shown, so wording left in a hidden panel is not
    // mistaken for something on the screen. A missing text object also gives null.
    auto textOf = [shown](const engine::ui::Text* text) {
        return shown && text ? Json(text->GetText()) : Json(nullptr);
    };
    return Json{{"shown", shown},
                {"name", textOf(panel->NameText())},
                {"levelText", textOf(panel->LevelText())}};
}

// A closed page still gives every key: win, multiplier and amountText are null, while
// claimInteractable and continueShown are false, because those two are plain yes-or-no answers
// that start with the test of open.
Json StateReport::EndPage() {
    const auto* page = game_.Scene().FindObjectOfType<EndGamePageUI>(true);
    if (!page) {
        return nullptr;
    }
    // Every value below depends on this flag, since the page object can be found while it is
    // closed and may then hold an outcome that is not on show.
    const bool open = page->isActivated;
    // The claim button and amount the player sees: each sits inside its outcome's panel.
    const engine::ui::Button* claim =
        page->IsWin() ? page->ButtonClaimRewardWin() : page->ButtonClaimRewardLose();
    const engine::ui::Text* amount =
        page->IsWin() ? page->TextClaimRewardWin() : page->TextClaimRewardLose();
    const engine::ui::Button* next = page->ButtonLoadLevel();
    const std::optional<float> multiplier = page->Multiplier();
    return Json{
        {"open", open},
        {"win", open ? Json(page->IsWin()) : Json(nullptr)},
        {"multiplier", open && multiplier ? Json(*multiplier) : Json(nullptr)},
        {"amountText", open && amount ? Json(amount->GetText()) : Json(nullptr)},
        {"claimInteractable",
         open && claim && claim->gameObject().ActiveInHierarchy() && claim->IsInteractable()},
        {"continueShown", open && next && next->gameObject().ActiveInHierarchy()},
    };
}

// secondsLeft is a number only while the break is open; a closed break reads null there, so 0 is
// left to mean an open break whose time has run out.
Json StateReport::RewardBreak() {
    const auto* rewardBreak = game_.Scene().FindObjectOfType<GameFrame::RewardBreak>(true);
    if (!rewardBreak) {
        return nullptr;
    }
    return Json{
        {"open", rewardBreak->IsOpen()},
        {"secondsLeft", rewardBreak->IsOpen() ? Json(rewardBreak->SecondsLeft()) : Json(nullptr)}};
}

Json StateReport::Tutorial() {
    const auto* tutorial = game_.Scene().FindObjectOfType<MergeSystem::UI::MergeTutorial>(true);
    if (!tutorial) {
        return nullptr;
    }
    using Finger = MergeSystem::UI::MergeTutorial::Finger;
    // There is no default case, so compilers that check switches over enums can point out a Finger
    // added later without a name here. None leaves the switch and gets the object below, whose
    // null finger differs from the plain null of a scene without a tutorial.
    switch (tutorial->ShownFinger()) {
        case Finger::Shop:
            return Json{{"finger", "shop"}};
        case Finger::Merge:
            return Json{{"finger", "merge"}};
        case Finger::Start:
            return Json{{"finger", "start"}};
        case Finger::None:
            break;
    }
    return Json{{"finger", nullptr}};
}

// The vibration flag is a static member and could be read without the frame, but the part is null
// as a whole when the two audio switches have no source.
Json StateReport::Settings() {
    const content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    if (frame == nullptr) {
        return nullptr;
    }
    return Json{{"music", frame->audioDataManager->IsMusicOn()},
                {"sfx", frame->audioDataManager->IsSoundsOn()},
                {"vibration", GameFrame::SettingsPageUI::vibrationsEnabled}};
}

// Without the frame's assets this is an empty list and not null, so a reader can loop over it
// without a check; Haptics() does the same when its service is absent.
Json StateReport::Sounds() {
    content::FrameAssets* frame = game_.Scene().FindService<content::FrameAssets>();
    Json played = Json::array();
    if (frame != nullptr) {
        for (const std::string& operation : frame->audioDataManager->TakePlayedOperations()) {
            played.push_back(operation);
        }
    }
    return played;
}

Json StateReport::Haptics() {
    auto* feedback = game_.Scene().FindService<GameFrame::HapticFeedback>();
    Json given = Json::array();
    if (feedback != nullptr) {
        for (const std::string& impact : feedback->TakeGivenImpacts()) {
            given.push_back(impact);
        }
    }
    return given;
}

}  // namespace app
