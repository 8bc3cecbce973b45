/*
 * Tests the software renderer from end to end: each test builds a small scene, captures a frame
 * into a PixelImage and compares single pixels or pixel counts with expected colours. World points
 * are turned into pixels by the scene's own camera through ScreenOf, while interface elements are
 * placed directly in screen pixels, with y growing upward. Lit shapes are compared by hue with
 * ShadeOf, and unlit things such as panels and lines by colour with Near. A capture shows the
 * scene as it stands at that moment, so tests change an object and capture again to see the
 * effect.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TextMesh.h"
#include "engine/render/ParticleStyle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::render::MeshShape;
using engine::render::PixelImage;
using engine::render::Renderer;
using render_testing::RenderFixture;
using render_testing::Vec2;
using render_testing::Vec3;
using render_testing::Vec4;

using RendererTest = RenderFixture;

// The three hues differ enough that ShadeOf, which allows for any brightness above 0.3 of the
// base, can tell from one pixel which shape was drawn there.
const Vec4 kRed{0.9f, 0.1f, 0.1f, 1};
const Vec4 kGreen{0.1f, 0.8f, 0.2f, 1};
const Vec4 kBlue{0.1f, 0.2f, 0.9f, 1};

TEST_F(RendererTest, EveryShapeIsDrawnWhereTheCameraSeesItAndNowhereElse) {
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder,
                                MeshShape::Cone, MeshShape::Capsule};
    for (MeshShape shape : shapes) {
        auto& renderer = Shape(shape, {0, 0, 6}, Vec3(2), kRed);
        const PixelImage image = Capture();
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);
        EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0, 6})), kRed))
            << "shape " << static_cast<int>(shape);
        EXPECT_TRUE(Near(image.AtScreen({20, 20}), Clear()));
        EXPECT_TRUE(Near(image.AtScreen({270, 900}), Clear()));
        // The shape is removed before the next one is made at the same place; otherwise the
        // earlier one could supply the expected colour.
        scene().DestroyImmediate(renderer.gameObject());
    }
    // Flat shapes face up: seen from above they show, seen edge-on they do not.
    camera().transform().SetPosition({0, 8, 0});
    // A pitch of 90 degrees turns the camera straight down, so the world origin falls on the
    // middle of the 540 x 960 screen, the point (270, 480) read below.
    camera().transform().SetEulerAngles({90, 0, 0});
    for (MeshShape shape : {MeshShape::Disc, MeshShape::Plane}) {
        auto& renderer = Shape(shape, {0, 0, 0}, Vec3(4), kGreen);
        EXPECT_TRUE(ShadeOf(Capture().AtScreen({270, 480}), kGreen));
        scene().DestroyImmediate(renderer.gameObject());
    }
}

TEST_F(RendererTest, NearerShapesCoverFartherOnesAndGroundLiesUnderEverything) {
    Shape(MeshShape::Box, {0, 0, 12}, Vec3(4), kBlue, "Far");
    Shape(MeshShape::Box, {0, 0, 6}, Vec3(1), kRed, "Near");
    PixelImage image = Capture();
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0, 6})), kRed));
    // This point lies on the far box's front face, at z = 10. Its offset of 1.5 / 10 = 0.15 per
    // unit of depth clears the near box, whose front face reaches just 0.5 / 5.5 = 0.09.
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({1.5f, 1.5f, 10})), kBlue));

    // Looking down at a floor with a ring just above it and a box standing on it: the ring
    // shows over the floor everywhere, even its far side, and the box over both.
    camera().transform().SetPosition({0, 10, -10});
    camera().transform().SetEulerAngles({45, 0, 0});
    Shape(MeshShape::Plane, {0, 0, 0}, Vec3(20), kGreen, "Floor");
    Shape(MeshShape::Disc, {0, 0.02f, 0}, Vec3(6), kBlue, "Ring");
    Shape(MeshShape::Box, {0, 0.5f, 0}, Vec3(1), kRed, "Standing");
    image = Capture();
    // The disc has radius 3, so z = 2.6 and z = -2.6 are both near its rim. The line of sight to
    // the far one is still about 1.7 high where it leaves the space above the standing box, whose
    // top is at 1, so the box does not hide it.
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0.02f, 2.6f})), kBlue));
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0.02f, -2.6f})), kBlue));
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0.5f, 0})), kRed));
    // The point is about 5.8 from the origin, outside the ring's radius of 3 but within the
    // floor's half-width of 10.
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({3, 0, -5})), kGreen));
}

TEST_F(RendererTest, AShapeReachingBehindTheCameraIsClippedNotMirrored) {
    // A long floor runs under and behind the camera: only its visible part is drawn, so the
    // sky above the horizon stays clear and the floor fills the bottom of the screen.
    camera().transform().SetPosition({0, 2, 0});
    // The floor runs 200 units behind the camera as well as ahead. Dividing by the negative depth
    // of a point behind the camera would flip it to the other side of the horizon, which is why
    // the pixels at y = 900 are checked as well as those at the bottom.
    Shape(MeshShape::Plane, {0, 0, 0}, Vec3(400), kGreen);
    // Faces turned away from the camera are not drawn: a box around it hides nothing.
    Shape(MeshShape::Box, {0, 2, 0}, Vec3(1), kRed, "AroundTheCamera");
    const PixelImage image = Capture();
    EXPECT_TRUE(ShadeOf(image.AtScreen({270, 10}), kGreen));
    EXPECT_TRUE(ShadeOf(image.AtScreen({10, 10}), kGreen));
    EXPECT_TRUE(Near(image.AtScreen({270, 900}), Clear()));
    EXPECT_TRUE(Near(image.AtScreen({10, 900}), Clear()));
}

TEST_F(RendererTest, ShapesWhollyOffTheScreenGiveNoTriangles) {
    auto& renderer = scene().Service<Renderer>();
    // Just past each edge of the screen, well inside the band kept for clipping.
    const Vec3 places[] = {{5, 0, 6}, {-5, 0, 6}, {0, 6, 6}, {0, -6, 6}};
    for (const Vec3& place : places) {
        auto& shape = Shape(MeshShape::Sphere, place, Vec3(1), kRed);
        Capture();
        // The count belongs to the latest capture, whose image is not needed here. Looking at
        // pixels would not do: triangles that were kept but fell outside the screen would leave
        // the same empty picture.
        EXPECT_EQ(renderer.LastTriangleCount(), 0u) << place.x << " " << place.y;
        scene().DestroyImmediate(shape.gameObject());
    }
    // One reaching onto the screen keeps the faces that show.
    Shape(MeshShape::Box, {3.2f, 0, 6}, Vec3(2), kRed);
    // The box's left side is at x = 2.2 and spans depths 5 to 7. The view widens with depth, so
    // that side, which faces the camera, is what reaches onto the screen.
    Capture();
    EXPECT_GT(renderer.LastTriangleCount(), 0u);
}

TEST_F(RendererTest, HiddenDisabledTransparentAndMirroredShapes) {
    // Three shapes are left out for different reasons: an inactive object, a disabled component
    // and a colour with zero alpha. They stand apart on the screen, so each one's pixel shows the
    // clear colour unless that very shape is drawn.
    auto& hidden = Shape(MeshShape::Box, {-2, 0, 8}, Vec3(1), kRed, "Hidden");
    hidden.gameObject().SetActive(false);
    auto& disabled = Shape(MeshShape::Box, {2, 0, 8}, Vec3(1), kRed, "Disabled");
    disabled.SetEnabled(false);
    Shape(MeshShape::Box, {0, 2, 8}, Vec3(1), Vec4(kRed.x, kRed.y, kRed.z, 0), "Invisible");
    // A negative scale on one axis reverses the triangles' winding, yet the side toward the camera
    // must still be the one drawn.
    Shape(MeshShape::Box, {0, -2, 8}, Vec3(-1, 1, 1), kBlue, "Mirrored");
    auto& offset = Shape(MeshShape::Sphere, {0, 0, 8}, Vec3(1), kGreen, "Offset");
    // The offset and scale belong to the renderer, not the transform: the object stays at z = 8
    // while its sphere is drawn around z = 12 with radius 1.
    offset.SetOffset({0, 0, 4});  // the visual sits behind its object
    offset.SetScale(Vec3(2));
    const PixelImage image = Capture();
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({-2, 0, 8})), Clear()));
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({2, 0, 8})), Clear()));
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({0, 2, 8})), Clear()));
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, -2, 8})), kBlue));
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0, 12})), kGreen));
}

TEST_F(RendererTest, AMaterialTintsTheShapeAndItsEmissionLightsItUp) {
    auto material = std::make_shared<engine::Material>("Monster");
    material->SetColor({1.0f, 0.5f, 1.0f, 1});
    auto& renderer = Shape(MeshShape::Box, {0, 0, 6}, Vec3(2), {0.6f, 0.6f, 0.6f, 1});
    renderer.SetMaterial(material);
    const Vec2 center = ScreenOf({0, 0, 6});
    const Vec4 shaded = Capture().AtScreen(center);
    // The material's colour multiplies the shape's own, channel by channel: 0.6 x 1.0, 0.6 x 0.5
    // and 0.6 x 1.0 give (0.6, 0.3, 0.6), which lighting may then scale.
    EXPECT_TRUE(ShadeOf(shaded, {0.6f, 0.3f, 0.6f, 1}));
    // The material is shared with the renderer and changed after it was set, so the keyword has to
    // be looked up at each capture. Turning it off again must bring back the first shade.
    material->EnableKeyword("_EMISSION");
    const Vec4 glowing = Capture().AtScreen(center);
    EXPECT_GT(glowing.x, shaded.x + 0.05f);
    material->DisableKeyword("_EMISSION");
    EXPECT_TRUE(Near(Capture().AtScreen(center), shaded));
}

TEST_F(RendererTest, TheInterfaceIsDrawnOverTheSceneWithItsGroupsOpacity) {
    Shape(MeshShape::Box, {0, 0, 6}, Vec3(4), kRed);
    auto& cover = Panel("Cover", {200, 400}, {140, 160}, kBlue);
    const Vec2 center = ScreenOf({0, 0, 6});
    // The panel covers x from 200 to 340 and y from 400 to 560, with the box's centre in its
    // middle. The later checks rely on this, so the test stops if it does not hold. A point 90 to
    // the right, at x = 360, is 20 past the panel's edge.
    ASSERT_TRUE(cover.rectTransform().ScreenRect().Contains(center));
    PixelImage image = Capture();
    EXPECT_TRUE(Near(image.AtScreen(center), kBlue));
    EXPECT_TRUE(ShadeOf(image.AtScreen(center + Vec2(90, 0)), kRed));  // beside the panel

    // Half opacity on a group above the panel blends it with the shape behind.
    auto& group = ScreenCanvas().AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.5f);
    // The box's front face is flat and evenly shaded, so the colour read beside the panel stands
    // for what lies hidden behind it. Half opacity should then give the plain average of that
    // colour and the panel's.
    const Vec4 behind = image.AtScreen(center + Vec2(90, 0));
    image = Capture();
    EXPECT_TRUE(Near(image.AtScreen(center), (kBlue + behind) * 0.5f, 0.06f));
    group.SetAlpha(0.0f);
    EXPECT_TRUE(ShadeOf(Capture().AtScreen(center), kRed));
}

TEST_F(RendererTest, LaterSiblingsAndChildrenCoverEarlierOnesAndHigherCanvasesCoverLower) {
    // The higher canvas comes first in the scene: its sorting order, not its place, counts.
    engine::GameObject& topCanvas = scene().CreateObject("TopCanvas");
    auto& canvas = topCanvas.AddComponent<engine::ui::Canvas>();
    canvas.SetReferenceResolution({540, 960});
    canvas.SetSortingOrder(5);
    // The fixture's Element helper would place this under its own canvas, so the element is set up
    // by hand under the higher one, with the same lower-left anchors and pivot.
    engine::GameObject& above = scene().CreateObject("Above", &topCanvas);
    auto& rect = engine::ui::RectTransform::Ensure(above);
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetPivot(Vec2(0));
    rect.SetSizeDelta({50, 50});
    rect.SetAnchoredPosition({160, 160});
    above.AddComponent<engine::ui::Image>().SetColor(kBlue);

    Panel("First", {100, 100}, {200, 200}, kRed);
    auto& second = Panel("Second", {150, 150}, {200, 200}, kGreen);
    // An element given a parent sits at the parent's lower-left corner, so this one covers 150 to
    // 180 on both axes.
    Element("Inner", Vec2(0), {30, 30}, &second.gameObject())
        .AddComponent<engine::ui::Image>()
        .SetColor({1, 1, 0, 1});
    const PixelImage image = Capture();
    // Each point adds a layer: (120, 120) is in First alone; (250, 250) in First and Second; (155,
    // 155) also in Inner but short of Above, which starts at 160; and (175, 175) lies in all four.
    EXPECT_TRUE(Near(image.AtScreen({120, 120}), kRed));
    EXPECT_TRUE(Near(image.AtScreen({250, 250}), kGreen));
    EXPECT_TRUE(Near(image.AtScreen({155, 155}), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(image.AtScreen({175, 175}), kBlue));
}

TEST_F(RendererTest, FilledImagesShowOnlyTheirFraction) {
    struct Case {
        // Each case pairs a point inside the filled quarter with one inside the image but outside
        // that quarter. For the horizontal fill the quarter ends at x = 150, so x = 120 shows and
        // x = 200 does not.
        engine::ui::Image::FillMethod method;
        Vec2 shown;
        Vec2 hidden;
    };
    // A 200 x 200 image at (100, 100), a quarter filled.
    const Case cases[] = {
        {engine::ui::Image::FillMethod::Horizontal, {120, 200}, {200, 200}},
        {engine::ui::Image::FillMethod::Vertical, {200, 120}, {200, 200}},
        // Clockwise from the top: the first quarter is the upper right.
        {engine::ui::Image::FillMethod::Radial360, {250, 250}, {150, 250}},
    };
    for (const Case& each : cases) {
        auto& image = Panel("Fill", {100, 100}, {200, 200}, kGreen);
        image.SetImageType(engine::ui::Image::Type::Filled);
        image.SetFillMethod(each.method);
        image.SetFillAmount(0.25f);
        const PixelImage drawn = Capture();
        EXPECT_TRUE(Near(drawn.AtScreen(each.shown), kGreen)) << static_cast<int>(each.method);
        EXPECT_TRUE(Near(drawn.AtScreen(each.hidden), Clear())) << static_cast<int>(each.method);
        // With nothing filled, even the point that showed before must be clear. The image is then
        // destroyed so that it cannot lie under the next case.
        image.SetFillAmount(0.0f);
        EXPECT_TRUE(Near(Capture().AtScreen(each.shown), Clear()));
        scene().DestroyImmediate(image.gameObject());
    }
}

TEST_F(RendererTest, SpritesAreDrawnTintedAndUnknownNamesAsPlainSquares) {
    Panel("Coin", {100, 600}, {120, 120}, Vec4(1), engine::ui::sprites::kCoin);
    Panel("Tinted", {300, 600}, {120, 120}, Vec4(0, 0, 1, 1), engine::ui::sprites::kWhiteSquare);
    Panel("Unknown", {100, 300}, {120, 120}, kRed, "no_such_sprite");
    const PixelImage image = Capture();
    const Vec4 coin = image.AtScreen({160, 660});
    EXPECT_GT(coin.x, 0.7f);  // gold: strong red and green, little blue
    EXPECT_GT(coin.y, 0.45f);
    EXPECT_LT(coin.z, 0.35f);
    // The point is 56 pixels from the coin's centre on each axis, about 79 in all, while a circle
    // in a 120-pixel square has radius 60. The same corner of the unknown sprite's panel is
    // painted, which shows it is a full square.
    EXPECT_TRUE(Near(image.AtScreen({104, 604}), Clear()));  // outside the round coin
    EXPECT_TRUE(Near(image.AtScreen({360, 660}), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(image.AtScreen({104, 304}), kRed));
    EXPECT_TRUE(engine::Log::Contains("no_such_sprite"));
}

TEST_F(RendererTest, TextShowsItsGlyphsAndItsInlineCoinInTheLine) {
    auto& element = Element("Label", {70, 400}, {400, 80});
    auto& text = element.AddComponent<engine::ui::Text>();
    text.SetFontSize(48);
    text.SetColor({1, 1, 1, 1});
    text.SetText("<sprite=0>");
    PixelImage image = Capture();
    // A line holding just the coin is centred in the box, which spans x from 70 to 470 and y from
    // 400 to 480, so the coin covers the box's middle.
    const Vec4 coin = image.AtScreen({270, 440});
    EXPECT_GT(coin.x, 0.7f);
    EXPECT_LT(coin.z, 0.35f);

    // Characters before the tag push the coin to the right of the centre.
    text.SetText("250 <sprite=0>");
    image = Capture();
    int whiteLeft = 0;
    int goldRight = 0;
    for (int x = 70; x < 470; ++x) {
        for (int y = 410; y < 470; ++y) {
            // Adding 0.5 samples the middle of each pixel. The box's centre, x = 270, divides the
            // count: white digits are sought to its left and gold to its right, which checks the
            // order along the line as well as the drawing.
            const Vec4 pixel = image.AtScreen({x + 0.5f, y + 0.5f});
            if (x < 270 && Near(pixel, {1, 1, 1, 1}, 0.1f)) {
                ++whiteLeft;
            }
            if (x >= 270 && pixel.x > 0.7f && pixel.z < 0.35f) {
                ++goldRight;
            }
        }
    }
    EXPECT_GT(whiteLeft, 100) << "the digits are drawn";
    EXPECT_GT(goldRight, 300) << "the coin follows them";
}

TEST_F(RendererTest, AShrinkingTextDrawsALongFigureInsideItsBoxAndAShortOneAtItsOwnSize) {
    const Vec2 lowerLeft(200, 400);
    const Vec2 size(130, 80);
    auto& text = Element("Figure", lowerLeft, size).AddComponent<engine::ui::Text>();
    text.SetFontSize(48);
    text.SetColor({1, 1, 1, 1});
    // Columns where glyph pixels show, across the whole screen's width along the box's rows.
    auto inkedColumns = [&](int& left, int& right) {
        const PixelImage image = Capture();
        // These starting values are outside the screen on the wrong sides, so a blank capture
        // leaves left at 540 and right at -1. The width check further down then fails, since -541
        // is not above 91.
        left = 540;
        right = -1;
        for (int x = 0; x < 540; ++x) {
            for (int y = 400; y < 480; ++y) {
                if (Near(image.AtScreen({x + 0.5f, y + 0.5f}), {1, 1, 1, 1}, 0.1f)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
    };
    int left = 0;
    int right = 0;
    text.SetText("435336");
    inkedColumns(left, right);
    // The box covers x from 200 to 330. Running over either side is enough, and it proves that the
    // figure needs shrinking before the same text is tried with shrinking on.
    EXPECT_TRUE(left < lowerLeft.x || right >= lowerLeft.x + size.x) << "runs over unshrunk";

    text.SetShrinksToFit(true);
    inkedColumns(left, right);
    EXPECT_GE(left, lowerLeft.x);
    EXPECT_LT(right, lowerLeft.x + size.x);
    // At least 70 percent of the 130-pixel width, 91 columns, must still be used, so shrinking to
    // a tiny size would not pass.
    EXPECT_GT(right - left, size.x * 0.7f) << "shrunk only as far as needed";

    int shrunkLeft = 0;
    int shrunkRight = 0;
    text.SetText("78");
    inkedColumns(shrunkLeft, shrunkRight);
    // The same two digits are measured with shrinking on and then off. Equal first and last
    // columns mean that the setting left a fitting text alone.
    text.SetShrinksToFit(false);
    inkedColumns(left, right);
    EXPECT_EQ(shrunkLeft, left) << "a figure that fits keeps its size";
    EXPECT_EQ(shrunkRight, right);
}

TEST_F(RendererTest, WorldPanelsFollowTheCameraAndFloatOverShapes) {
    Shape(MeshShape::Box, {0, 0, 8}, Vec3(3), kRed);
    engine::GameObject& object = scene().CreateObject("Panel");
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    // The panel stands at z = 7, inside the box, whose front face is at z = 6.5. Sorting by depth
    // would hide it; it must show all the same. The scale of 0.01 turns its 100 x 50 units into 1
    // x 0.5 in the world.
    object.transform().SetPosition({0, 0, 7});
    object.transform().SetLocalScale(Vec3(0.01f));
    engine::ui::RectTransform::Ensure(object).SetSizeDelta({100, 50});
    object.AddComponent<engine::ui::Image>().SetColor(kGreen);
    PixelImage image = Capture();
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({0, 0, 7})), kGreen));
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0.5f, 6.5f})), kRed));  // above the panel
    // Behind the camera, the panel is not drawn.
    object.transform().SetPosition({0, 0, -7});
    image = Capture();
    EXPECT_TRUE(ShadeOf(image.AtScreen(ScreenOf({0, 0, 6.5f})), kRed));
}

TEST_F(RendererTest, AnIndicatorMarksATargetOutOfViewAtTheScreensEdge) {
    engine::GameObject& target = scene().CreateObject("Target");
    target.transform().SetPosition({60, 0, 10});  // far to the right
    auto& indicator = target.AddComponent<engine::ui::OffScreenIndicator>();
    indicator.SetColor({1, 1, 0, 1});
    // Counts nearly pure yellow pixels between two columns, in a band of rows around the middle of
    // the screen, where a marker for a target level with the camera is expected.
    auto yellowNear = [](const PixelImage& image, float fromX, float toX) {
        int count = 0;
        for (float x = fromX; x < toX; x += 1.0f) {
            for (float y = 400; y < 560; y += 1.0f) {
                const Vec4 p = image.AtScreen({x, y});
                count += p.x > 0.9f && p.y > 0.9f && p.z < 0.2f ? 1 : 0;
            }
        }
        return count;
    };
    PixelImage image = Capture();
    EXPECT_GT(yellowNear(image, 460, 540), 200);
    // The opposite edge is checked too, so a marker drawn on both sides, or on the wrong one,
    // would fail.
    EXPECT_EQ(yellowNear(image, 0, 80), 0);

    target.transform().SetPosition({-60, 0, 10});
    image = Capture();
    EXPECT_GT(yellowNear(image, 0, 80), 200);

    target.transform().SetPosition({0, 0, 10});  // in view: no marker unless asked
    EXPECT_EQ(yellowNear(Capture(), 0, 540), 0);
    indicator.SetShowBox(true);
    EXPECT_GT(yellowNear(Capture(), 200, 340), 100);
    indicator.SetEnabled(false);
    EXPECT_EQ(yellowNear(Capture(), 0, 540), 0);
}

TEST_F(RendererTest, EffectsShowWhilePlayingLinesAndTextsStandInTheScene) {
    engine::GameObject& burst = scene().CreateObject("Burst");
    burst.transform().SetPosition({0, 0, 10});
    auto& effect = burst.AddComponent<engine::ParticleSystem>();
    auto& style = burst.AddComponent<engine::render::ParticleStyle>();
    style.SetColor(kGreen);
    style.SetCount(40);
    style.SetSize(1.0f);
    // Without gravity the particles do not fall out of the region counted below.
    style.SetGravity(0.0f);
    // The region of 200 x 200 pixels is centred on the middle of the screen, where the burst
    // stands, so it is the same whichever way the image's rows are numbered.
    auto countGreen = [&](const PixelImage& image) {
        int count = 0;
        for (int y = 380; y < 580; ++y) {
            for (int x = 170; x < 370; ++x) {
                count += Near(image.At(x, y), kGreen, 0.15f) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(countGreen(Capture()), 0) << "not drawn before it plays";
    effect.Play();
    StepFrames(3);
    EXPECT_GT(countGreen(Capture()), 200);
    // The extra tenth of a second takes the clock clearly past the end of the effect instead of
    // landing on it.
    StepSeconds(effect.Duration() + 0.1f);
    EXPECT_EQ(countGreen(Capture()), 0) << "a burst ends with its duration";

    engine::GameObject& lineObject = scene().CreateObject("Line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.SetPositions({{-3, -1, 10}, {3, -1, 10}});
    line.SetWidth(0.3f);
    line.SetColor(kRed);
    PixelImage image = Capture();
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({0, -1, 10})), kRed));
    // The line is 0.3 wide and so reaches 0.15 below its centre at y = -1; the point at -1.5 is
    // well outside it.
    EXPECT_TRUE(Near(image.AtScreen(ScreenOf({0, -1.5f, 10})), Clear()));

    engine::GameObject& label = scene().CreateObject("Damage");
    label.transform().SetPosition({0, 2, 10});
    auto& textMesh = label.AddComponent<engine::TextMesh>();
    textMesh.SetText("-25");
    textMesh.SetSize(1.5f);
    textMesh.SetColor(kBlue);
    image = Capture();
    int blue = 0;
    const Vec2 center = ScreenOf({0, 2, 10});
    for (float dx = -60; dx < 60; dx += 1) {
        for (float dy = -30; dy < 30; dy += 1) {
            blue += Near(image.AtScreen(center + Vec2(dx, dy)), kBlue, 0.1f) ? 1 : 0;
        }
    }
    // Glyphs leave gaps, so a single pixel could miss them. Blue pixels are counted in a 120 x 60
    // window around the text's position instead.
    EXPECT_GT(blue, 150);
}

TEST_F(RendererTest, TheCornerTextIsDrawnAtTheBottomLeftClearOfTheTopCorner) {
    auto& renderer = scene().Service<Renderer>();
    // The corner is read before any text is set, so the change seen afterwards can come from the
    // text alone.
    EXPECT_TRUE(Near(Capture().AtScreen({20, 15}), Clear()));
    renderer.SetCornerText("60 fps");
    const PixelImage image = Capture();
    EXPECT_FALSE(Near(image.AtScreen({20, 15}), Clear()));
    // The top left corner is the coin counter's.
    EXPECT_TRUE(Near(image.AtScreen({20, 945}), Clear()));
}

TEST_F(RendererTest, WithoutAWindowOrACaptureNothingIsDrawn) {
    Shape(MeshShape::Box, {0, 0, 6}, Vec3(2), kRed);
    StepFrames(5);
    // FindService looks without creating, while Service below creates the renderer on demand.
    // Capture also goes through Service, so it must not be called before this check.
    EXPECT_EQ(scene().FindService<Renderer>(), nullptr);
    auto& renderer = scene().Service<Renderer>();
    StepFrames(1);
    EXPECT_EQ(renderer.LastTriangleCount(), 0u) << "a frame draws nothing unless asked";
    Capture();
    EXPECT_GT(renderer.LastTriangleCount(), 0u);
}

TEST_F(RendererTest, AScreenshotWritesThePngTheCaptureShowsAndReportsFailures) {
    Shape(MeshShape::Sphere, {0, 0, 6}, Vec3(3), kBlue);
    Panel("Corner", {0, 0}, {60, 60}, kRed);
    auto& renderer = scene().Service<Renderer>();
    const std::filesystem::path file = dataFolder() / "shot.png";
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(file, error)) << error;
    const std::optional<PixelImage> written = PixelImage::Load(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->width, 540);
    EXPECT_EQ(written->height, 960);
    EXPECT_TRUE(ShadeOf(written->AtScreen(ScreenOf({0, 0, 6})), kBlue));
    // The panel sits in the lower-left corner, so this also catches a file written with its rows
    // upside down, which would put the red at the top.
    EXPECT_TRUE(Near(written->AtScreen({30, 30}), kRed));

    // The parent folder does not exist, so the write has to fail, name the path in its error and
    // leave the disk as it was.
    const std::filesystem::path missing = dataFolder() / "missing" / "shot.png";
    EXPECT_FALSE(renderer.Screenshot(missing, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path())) << "no folder is made";

    // The size follows the screen's.
    services().SetScreenSize({300, 200});
    // The same file is written again, so the size read back shows that the new picture replaced
    // the 540 x 960 one.
    ASSERT_TRUE(renderer.Screenshot(file, error)) << error;
    EXPECT_EQ(PixelImage::Load(file)->width, 300);
    EXPECT_EQ(PixelImage::Load(file)->height, 200);
}

}  // namespace
