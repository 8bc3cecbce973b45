/*
 * Turns the board and frame data into the scene objects of a level's board phase and links them by
 * pointers passed in Authoring structs. World objects go under the phase object; buttons, army
 * totals, fingers and the new-monster panel go under one canvas element, so each group can be
 * hidden as a whole. The builders run in dependency order: the cells and monsters components made
 * by BuildBoard are handed to the shop buttons, the totals and the merge finger. The tutorial is
 * the one cycle, created first because the starting army takes its address, and given its own
 * targets once the buttons and fingers exist.
 */
#include "content/board/BoardPhase.h"

#include <string>
#include <vector>

#include "board/scene/Cells/PointGenerator.h"
#include "board/scene/Cells/PointsContainer.h"
#include "board/scene/DropHighlight.h"
#include "board/scene/MergeAudio.h"
#include "board/scene/MergeFeel.h"
#include "board/scene/MonstersContainer.h"
#include "board/scene/PointsDragController.h"
#include "board/scene/StartMonstersCreator.h"
#include "board/scene/UI/ArmyPower.h"
#include "board/scene/UI/MergeFinger.h"
#include "board/scene/UI/MergeTutorial.h"
#include "board/scene/UI/NewMonsterPanel.h"
#include "board/scene/UI/ShopButton.h"
#include "board/scene/UI/ShowcaseTurntable.h"
#include "content/board/BoardAssets.h"
#include "content/frame/FrameAssets.h"
#include "content/frame/FrameWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/TextMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using MergeSystem::UI::ShopButton;

const engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// Where the fingertip is on the finger sprite, as fractions from its bottom left.
const Vec2 kFingertip{0.5f, 0.94f};
/// The cells' hit boxes are thin slabs with their top on the drawn marker. [world units]
constexpr float kCellHitThickness = 0.1f;

// Makes one text object under the phase rather than under the board, so it does not inherit the
// board's offset. The reference returned points at a component that the scene object holds, which
// is why callers may keep its address after this function ends.
engine::TextMesh& PopText(Scene& scene, GameObject& phase, const char* name, float size,
                          const engine::Vec4& color) {
    auto& text = scene.CreateObject(name, &phase).AddComponent<engine::TextMesh>();
    text.SetSize(size);
    text.SetColor(color);
    return text;
}

/// The burst, the swell, the shake and the rising texts of a merge.
void BuildMergeFeel(Scene& scene, GameObject& phase, GameObject& board, const BoardAssets& assets) {
    const BoardData::Feel& feel = assets.Data().feel;
    GameObject& burst = scene.CreateObject("MergeBurst", &phase);
    burst.AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Disc,
                                                     feel.burstColor);
    // MergeFeel finds its helpers through these pointers and not by name, so the burst and the
    // three texts must exist before the component is added at the end.
    MergeSystem::MergeFeel::Authoring authoring;
    authoring.monsterPool = assets.MonsterPool();
    authoring.burst = &burst;
    authoring.levelPop = &PopText(scene, phase, "LevelPop", feel.levelPopSize, feel.levelPopColor);
    // The health and strength texts share one size and colour from the data; the level text has
    // its own pair, so a change to the gain style affects both gains together.
    authoring.healthPop = &PopText(scene, phase, "HealthPop", feel.gainPopSize, feel.gainPopColor);
    authoring.strengthPop =
        &PopText(scene, phase, "StrengthPop", feel.gainPopSize, feel.gainPopColor);
    authoring.punchScale = feel.punchScale;
    authoring.shakeAmplitude = feel.shakeAmplitude;
    // The component goes on the board object, beside the cells and monsters components, while the
    // objects it drives are siblings of the board under the phase.
    board.AddComponent<MergeSystem::MergeFeel>(authoring);
}

/// The grid lookup with its cells, the starting army and the board contents, on one object in
/// that order: the cells exist before the starting army looks for free ones, and the starting
/// records are written before the board contents listen to the model.
GameObject& BuildBoard(Scene& scene, GameObject& phase, const BoardAssets& board,
                       const FrameAssets& frame, MergeSystem::UI::MergeTutorial& tutorial) {
    const BoardData::Grid& grid = board.Data().grid;
    GameObject& object = scene.CreateObject("Board", &phase);
    // The cells are laid out on this object, so the grid position moves the whole board.
    // BuildFloor takes its x and z from the same value to stay under it.
    object.transform().SetLocalPosition(grid.position);

    MergeSystem::Cells::PointGenerator::Authoring cells;
    cells.xCount = grid.xCount;
    cells.zCount = grid.zCount;
    cells.pointsOffset = grid.pointsOffset;
    // The board object itself is listed as the one set of points, so the generator works on the
    // same object that the lookup is added to below.
    cells.setPoints = {engine::Ref<GameObject>(object)};
    cells.addHalf = grid.addHalf;
    object.AddComponent<MergeSystem::Cells::PointGenerator>(cells);
    MergeSystem::Cells::PointsContainer::Authoring lookup;
    lookup.markTemplate = board.MarkTemplate();
    lookup.markOffset = grid.markOffset;
    // As wide as the drawn disc: a press or drop anywhere on the disc finds the cell.
    lookup.colliderSize = Vec3(grid.markSize, kCellHitThickness, grid.markSize);
    // The centre lies half a thickness below the marker height, which puts the slab's top face
    // exactly on it. With a marker offset of 0.02 the centre is -0.03 and the slab spans from
    // -0.08 to 0.02.
    lookup.colliderCenter = Vec3(0, grid.markOffset.y - kCellHitThickness / 2, 0);
    // The reference is kept because the starting army needs the lookup's address. BuildBoardPhase
    // later fetches this same component from the board object for the shop buttons and the merge
    // finger.
    auto& points = object.AddComponent<MergeSystem::Cells::PointsContainer>(lookup);

    MergeSystem::StartMonstersCreator::Authoring army;
    army.level = board.Data().startLevel;
    army.monsterPool = board.MonsterPool();
    army.pointsContainer = &points;
    army.scoreData = frame.scoreData;
    army.startCoins = board.Data().startCoins;
    // The tutorial has no targets yet at this point; it gets them from Configure at the end of
    // BuildBoardPhase. The address handed over here stays the same.
    army.tutorial = &tutorial;
    object.AddComponent<MergeSystem::StartMonstersCreator>(army);

    // It reads the same monster pool as the starting army, the drag controller and the merge
    // effects, so a kind and level mean the same entry to them all.
    object.AddComponent<MergeSystem::MonstersContainer>({board.MonsterPool()});
    const BoardData::Feel& feel = board.Data().feel;
    MergeSystem::PointsDragController::Authoring drag;
    drag.monsterPool = board.MonsterPool();
    drag.liftHeight = feel.liftHeight;
    drag.liftScale = feel.liftScale;
    drag.landingTime = feel.landingTime;
    object.AddComponent<MergeSystem::PointsDragController>(drag);

    // The shadow is a sibling of the board, not a child, so its position is not offset by the grid
    // position. Its height scale stays 1 because the disc is sized by x and z alone.
    GameObject& shadow = scene.CreateObject("HeldShadow", &phase);
    shadow
        .AddComponent<engine::render::MeshRenderer>(engine::render::MeshShape::Disc,
                                                    feel.shadowColor)
        .SetScale(Vec3(feel.shadowSize, 1.0f, feel.shadowSize));
    MergeSystem::DropHighlight::Authoring highlight;
    highlight.mergeColor = feel.mergeColor;
    highlight.moveColor = feel.moveColor;
    highlight.backColor = feel.backColor;
    highlight.shadow = &shadow;
    object.AddComponent<MergeSystem::DropHighlight>(highlight);
    // Called after the other board components are in place, since MergeFeel is added to this same
    // object and is meant to come last on it.
    BuildMergeFeel(scene, phase, object, board);
    return object;
}

/// The ground the drag copy follows the pointer over.
void BuildFloor(Scene& scene, GameObject& phase, const BoardData::Grid& grid) {
    GameObject& floor = scene.CreateObject("Floor", &phase);
    floor.SetLayer(engine::Layers::NameToLayer("Floor"));
    // Only x and z follow the grid. The height stays 0 relative to the phase, so raising the board
    // in the data does not raise the floor with it.
    floor.transform().SetLocalPosition(Vec3(grid.position.x, 0.0f, grid.position.z));
    // Shifting the box down by half its height puts its top face at the object's own height, level
    // with the drawn plane. A floor 1 unit thick has its centre at -0.5 and spans from -1 to 0.
    floor.AddComponent<engine::BoxCollider>(grid.floorSize, Vec3(0, -grid.floorSize.y / 2, 0));
    auto& ground = floor.AddComponent<engine::render::MeshRenderer>(
        engine::render::MeshShape::Plane, grid.floorColor);
    // Width and depth repeat those of the collider, so the visible ground and the area that
    // pointer rays can hit end at the same edges.
    ground.SetScale(Vec3(grid.floorSize.x, 1.0f, grid.floorSize.z));
}

// Puts the price into the first "{price}" field of the format: "{price} coins" with 50 gives "50
// coins". A format without the field comes back unchanged, and a second field would stay as
// written.
std::string PriceText(const std::string& format, std::int32_t price) {
    std::string text = format;
    const std::string field = "{price}";
    if (const std::size_t at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), std::to_string(price));
    }
    return text;
}

// Builds one shop item as a coloured image that is also the button, with the item's label in its
// upper half and two alternative captions in its lower half. The ShopButton component is added
// last, when the parts it points at exist, and its reference is returned so that the tutorial can
// be aimed at it.
ShopButton& BuildShopButton(Scene& scene, GameObject& canvas, const BoardData::ShopItem& item,
                            const BoardAssets& board, const FrameAssets& frame,
                            MergeSystem::Cells::PointsContainer& points) {
    const BoardData::Ui& ui = board.Data().ui;
    engine::ui::Image& background = widgets::Image(
        scene, item.name, canvas, Placement::At(item.anchor, item.position, ui.shopButtonSize),
        ui.shopButtonColor);
    GameObject& object = background.gameObject();
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // Full width and half the height: a button of 200 by 100 gives two strips of 200 by 50, one
    // anchored to the top edge and one to the bottom, which meet in the middle without
    // overlapping.
    const Vec2 half(ui.shopButtonSize.x, ui.shopButtonSize.y / 2);
    widgets::Text(scene, "Label", object, Placement::At({0.5f, 1.0f}, {0, 0}, half), item.label,
                  ui.labelFontSize);
    GameObject& pricePanel =
        widgets::Text(scene, "PricePanel", object, Placement::At({0.5f, 0.0f}, {0, 0}, half),
                      PriceText(ui.priceFormat, item.price), ui.labelFontSize)
            .gameObject();
    // This caption takes exactly the same strip as the price, so the two would be drawn over each
    // other if both showed. ShopButton receives both objects for that reason.
    GameObject& advPanel =
        widgets::Text(scene, "AdvPanel", object, Placement::At({0.5f, 0.0f}, {0, 0}, half),
                      ui.freeCaption, ui.labelFontSize)
            .gameObject();

    ShopButton::Authoring authoring;
    authoring.audioDataManager = frame.audioDataManager;
    authoring.scoreData = frame.scoreData;
    authoring.button = &button;
    authoring.pricePanel = &pricePanel;
    authoring.advPanel = &advPanel;
    authoring.monsterType = item.kind;
    authoring.level = item.level;
    authoring.monsterPool = board.MonsterPool();
    authoring.pointsContainer = &points;
    // The same item price was formatted into the price caption above, so the number shown and the
    // number ShopButton works with come from one source.
    authoring.monsterPrice = item.price;
    return object.AddComponent<ShopButton>(authoring);
}

/// The showcase's stage: a turntable away from everything, seen by a view-only camera of its
/// own. Returns the turntable, where the panel puts its copy.
GameObject& BuildShowcaseStage(Scene& scene, GameObject& phase, const BoardData::Showcase& data,
                               engine::Camera*& camera) {
    GameObject& stage = scene.CreateObject("MonsterShowcase", &phase);
    // The stage is placed by world position, unlike the board and the floor, because the camera's
    // target below is computed from that same world point.
    stage.transform().SetPosition(data.stagePosition);
    GameObject& turntable = scene.CreateObject("Turntable", &stage);
    // A copy faces +z; the camera stands on the lit side and sees its front first.
    turntable.transform().SetLocalEulerAngles(Vec3(0, 180.0f, 0));
    turntable.AddComponent<MergeSystem::UI::ShowcaseTurntable>(
        MergeSystem::UI::ShowcaseTurntable::Authoring{data.turnSpeed});
    // The camera hangs on the stage and not on the turntable; as a child of the turntable it would
    // turn along with the copy and the view would seem still.
    GameObject& eye = scene.CreateObject("ShowcaseCamera", &stage);
    eye.transform().SetLocalPosition(data.cameraOffset);
    // LookAt depends on where the camera already is, so the offset has to be set first. The target
    // is a world point at the given height above the stage's origin.
    eye.transform().LookAt(data.stagePosition + Vec3(0, data.targetHeight, 0));
    // The camera goes back to the caller through the reference parameter, since the return value
    // is already used for the stage.
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetViewOnly(true);
    camera->SetFieldOfView(data.fieldOfView);
    // The object returned is the stage, the parent of both turntable and camera. BuildPanel needs
    // it whole for the camera view and looks up the turntable in it by name.
    return stage;
}

// Builds the new-monster panel from the outside in: a full-canvas shade that doubles as the close
// button, a centred window on it, and the window's lines from top to bottom with the showcase view
// between them. The NewMonsterPanel component goes on the shade object, so closing deactivates the
// component together with everything drawn.
void BuildPanel(Scene& scene, GameObject& phase, GameObject& canvas, const BoardAssets& board,
                const FrameAssets& frame) {
    const BoardData::Ui& ui = board.Data().ui;
    // The shade takes every press while the panel shows; a tap anywhere closes it.
    engine::ui::Image& shade =
        widgets::Image(scene, "NewMonsterPanel", canvas, Placement::Stretch(), ui.panelShade);
    GameObject& panel = shade.gameObject();
    auto& close = panel.AddComponent<engine::ui::Button>();
    close.SetTargetGraphic(&shade);
    // The handler outlives this function, so it holds a Ref instead of a plain reference and
    // checks it before use in case the panel object is gone.
    close.OnClick.Add(&panel, "Close", [target = engine::Ref<GameObject>(panel)] {
        if (GameObject* shown = target.Get()) {
            shown->SetActive(false);
        }
    });
    GameObject& window =
        widgets::Image(scene, "Window", panel, Placement::At({0.5f, 0.5f}, {0, 0}, ui.panelSize),
                       ui.panelColor)
            .gameObject();
    // Adds one line of the window, as wide as the window and 110 high, and returns its address for
    // the lines whose text changes later. The y value is the line's top edge measured from the
    // window's top, negative downwards: the title at -80 reaches to -190, where the name line
    // starts.
    auto line = [&](const char* name, float y, const std::string& text, float fontSize) {
        return &widgets::Text(scene, name, window,
                              Placement::At({0.5f, 1.0f}, {0, y}, {ui.panelSize.x, 110}), text,
                              fontSize);
    };
    line("Title", -80, ui.panelTitle, ui.captionFontSize);
    MergeSystem::UI::NewMonsterPanel::Authoring authoring;
    authoring.audioDataManager = frame.audioDataManager;
    authoring.monsterPool = board.MonsterPool();
    authoring.nameText = line("NameText", -190, "", ui.captionFontSize);
    // BuildShowcaseStage fills this in, so the stage must be built before the view below is given
    // its camera.
    engine::Camera* camera = nullptr;
    GameObject& stage = BuildShowcaseStage(scene, phase, board.Data().showcase, camera);
    // The name must match the one BuildShowcaseStage gives the turntable; renaming it in one place
    // alone breaks the lookup.
    authoring.spawnPoint = stage.transform().Find("Turntable");
    // The view starts 300 below the window's top and the level line starts at 640, so a view
    // height of up to 340 fits between them; a larger one in the data would run into the level
    // line.
    auto& view =
        widgets::Rect(scene, "ShowcaseView", window,
                      Placement::At({0.5f, 1.0f}, {0, -300}, board.Data().showcase.viewSize))
            .AddComponent<engine::ui::CameraView>();
    view.SetCamera(camera);
    view.SetStage(&stage);
    authoring.levelText = line("LevelText", -640, "", ui.captionFontSize);
    line("HealthCaption", -760, ui.healthCaption, ui.labelFontSize);
    authoring.healthText = line("HealthText", -830, "", ui.captionFontSize);
    line("StrengthCaption", -930, ui.strengthCaption, ui.labelFontSize);
    authoring.strengthText = line("StrengthText", -1000, "", ui.captionFontSize);
    line("CloseHint", -1110, ui.closeHint, ui.labelFontSize);
    // Added last, because the authoring is only complete once the texts and the spawn point above
    // have been made.
    panel.AddComponent<MergeSystem::UI::NewMonsterPanel>(authoring);
}

/// The army's totals under the top bar, counting to every change.
void BuildArmyPower(Scene& scene, GameObject& canvas, const BoardData::Ui& ui,
                    MergeSystem::MonstersContainer& monsters) {
    const Vec2 top{0.5f, 1.0f};
    // Both totals hang from the middle of the top edge, so flipping the sign of x gives the
    // matching place on the other side: (-200, -150) becomes (200, -150). The data sets just the
    // health side.
    const Vec2 mirrored(-ui.armyPowerPosition.x, ui.armyPowerPosition.y);
    MergeSystem::UI::ArmyPower::Authoring authoring;
    authoring.monstersContainer = &monsters;
    authoring.healthText = &widgets::Text(
        scene, "ArmyHealth", canvas, Placement::At(top, ui.armyPowerPosition, ui.armyPowerSize), "",
        ui.labelFontSize);
    authoring.strengthText =
        &widgets::Text(scene, "ArmyStrength", canvas,
                       Placement::At(top, mirrored, ui.armyPowerSize), "", ui.labelFontSize);
    authoring.healthText->SetColor(ui.armyPowerColor);
    authoring.strengthText->SetColor(ui.armyPowerColor);
    authoring.countTime = ui.armyPowerCountTime;
    // The component sits on the board's canvas element, so hiding that element at the switch to
    // the fight takes the totals with it.
    canvas.AddComponent<MergeSystem::UI::ArmyPower>(authoring);
}

/// Which way a finger's hand points at its fingertip.
enum class Pointing { Up, Down };

/// A pointing finger: an element whose pivot is the fingertip, at a point of the canvas, with
/// the hand drawn around it (below the tip pointing up, or above it pointing down). Hidden until
/// the tutorial shows it.
GameObject& BuildFinger(Scene& scene, GameObject& canvas, const char* name, const Vec2& anchor,
                        const Vec2& tip, const BoardData::Ui& ui, Pointing pointing) {
    Placement at;
    at.anchorMin = at.anchorMax = anchor;
    at.position = tip;
    // The element has no area: it is just the point that the fingertip marks, so whoever moves it
    // moves the tip and need not know the hand's size.
    at.size = Vec2(0);
    GameObject& finger = widgets::Rect(scene, name, canvas, at);
    Placement hand = Placement::At({0.5f, 0.5f}, {0, 0}, ui.fingerSize);
    // The pivot is what gets pinned to the parent's centre, so moving it to the fingertip puts the
    // tip on the marked point, and the rotation below turns the hand about the tip.
    hand.pivot = kFingertip;
    engine::ui::Image& drawn =
        widgets::Image(scene, "Hand", finger, hand, kWhite, engine::ui::sprites::kFinger);
    // The hand is drawn over the very buttons it points at, so it must not catch their presses.
    drawn.SetRaycastTarget(false);
    if (pointing == Pointing::Down) {
        // Half a turn about the pivot swings the hand from below the tip to above it while the tip
        // stays on its point.
        drawn.transform().SetLocalEulerAngles(Vec3(0, 0, 180.0f));
    }
    finger.SetActive(false);
    return finger;
}

/// The middle of the top edge of an element placed with Placement::At, as an offset from the
/// same anchor.
Vec2 TopOf(const Vec2& anchor, const Vec2& position, const Vec2& size) {
    // The element's pivot equals its anchor, so the distance from pivot to top middle is a
    // fraction of the size. Anchored at (0.5, 0) at (0, 100) with size (300, 120) the result is
    // (0, 220); with anchor (1, 0) the x would also shift by -150, to the element's middle.
    return position + (Vec2(0.5f, 1.0f) - anchor) * size;
}

}  // namespace

BoardPhaseObjects BuildBoardPhase(Scene& scene, GameObject& root, GameObject& levelCanvas) {
    const BoardAssets& board = BoardAssets::Of(scene);
    const FrameAssets& frame = FrameAssets::Of(scene);
    const BoardData& data = board.Data();

    GameObject& phase = scene.CreateObject("BoardPhase", &root);
    auto& tutorial = phase.AddComponent<MergeSystem::UI::MergeTutorial>();
    phase.AddComponent<MergeSystem::MergeAudio>({frame.audioDataManager});
    GameObject& boardObject = BuildBoard(scene, phase, board, frame, tutorial);
    BuildFloor(scene, phase, data.grid);
    // The dereference relies on BuildBoard having added this component; the same holds for the
    // MonstersContainer fetched further down.
    auto& points = *boardObject.GetComponent<MergeSystem::Cells::PointsContainer>();
    GameObject& canvas = widgets::Rect(scene, "BoardInterface", levelCanvas, Placement::Stretch());

    // The buttons are kept in the order of the data's shop list, so an index means the same item
    // in both. The tutorial setup below relies on that for the first item.
    std::vector<ShopButton*> shops;
    for (const BoardData::ShopItem& item : data.shop) {
        shops.push_back(&BuildShopButton(scene, canvas, item, board, frame, points));
    }
    engine::ui::Button& start = widgets::Button(
        scene, "StartButton", canvas,
        Placement::At({0.5f, 0.0f}, data.ui.startButtonPosition, data.ui.startButtonSize),
        data.ui.startCaption, data.ui.captionFontSize);
    // The colour goes on the Image that the button widget carries on its own object, which has to
    // be there for this dereference.
    start.gameObject().GetComponent<engine::ui::Image>()->SetColor(data.ui.startButtonColor);

    BuildArmyPower(scene, canvas, data.ui,
                   *boardObject.GetComponent<MergeSystem::MonstersContainer>());

    MergeSystem::UI::MergeTutorial::Authoring fingers;
    // With an empty shop list the tutorial's shop button and shop finger keep their Authoring
    // defaults, and front() is not called on an empty list.
    if (!shops.empty()) {
        const BoardData::ShopItem& first = data.shop.front();
        fingers.activeShopButton = shops.front();
        // The finger uses the first button's own anchor, so its tip stays at the button's top
        // edge, plus the offset from the data, on any canvas size.
        fingers.shopFinger = &BuildFinger(
            scene, canvas, "ShopFinger", first.anchor,
            TopOf(first.anchor, first.position, data.ui.shopButtonSize) + data.ui.shopFingerOffset,
            data.ui, Pointing::Down);
    }
    // The second item, if there is one, is the button the tutorial treats as the inactive one;
    // reordering the shop data therefore changes both tutorial buttons.
    if (shops.size() > 1) {
        fingers.unactiveShopButton = shops[1];
    }
    fingers.startButton = &start;
    fingers.mergeFinger = &BuildFinger(scene, canvas, "MergeFinger", {0.5f, 0.5f},
                                       data.ui.mergeFingerPosition, data.ui, Pointing::Up);
    // This finger gets a component of its own with the cells lookup and its timings, while the
    // other two stay at the fixed places given here.
    fingers.mergeFinger->AddComponent<MergeSystem::UI::MergeFinger>(
        {&points, data.ui.mergeFingerHoldTime, data.ui.mergeFingerMoveTime});
    const Vec2 startAnchor{0.5f, 0.0f};
    fingers.startFinger =
        &BuildFinger(scene, canvas, "StartFinger", startAnchor,
                     TopOf(startAnchor, data.ui.startButtonPosition, data.ui.startButtonSize) +
                         data.ui.startFingerOffset,
                     data.ui, Pointing::Down);
    // Configured last, still inside the level's template build so nothing woke yet: the
    // buttons and fingers it points at are made after it.
    tutorial.Configure(fingers);
    // Last on the canvas, so that the panel covers the buttons and the fingers.
    BuildPanel(scene, phase, canvas, board, frame);

    // These pointers refer to objects and components that live in the scene; the struct owns none
    // of them.
    return BoardPhaseObjects{&phase, boardObject.GetComponent<MergeSystem::MonstersContainer>(),
                             &start, &canvas};
}

}  // namespace content
