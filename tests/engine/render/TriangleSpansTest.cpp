#include "engine/render/TriangleSpans.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlImageTarget.h"

namespace {

using engine::Vec2;
using engine::Vec2Int;
using engine::Vec4;
using engine::render::DrawList;
using engine::render::DrawTriangle;
using engine::render::DrawVertex;
using engine::render::PixelSpan;
using engine::render::SdlImageTarget;
using engine::render::TriangleSpans;

// Width and height differ, so a mix-up of the two shows in the row offsets.
constexpr int kWidth = 48;
constexpr int kHeight = 40;

/// The pixels SDL's software renderer fills for one white triangle on black.
std::vector<std::uint8_t> DrawnBySdl(const std::array<Vec2, 3>& corners) {
    SdlImageTarget image(SdlImageTarget::Drawing::SdlOnly);
    std::string error;
    engine::render::SdlCanvas* canvas = image.CanvasOfSize(Vec2Int(kWidth, kHeight), error);
    EXPECT_NE(canvas, nullptr) << error;
    DrawList list;
    const Vec4 white(1);
    list.Add(DrawList::Layer::Screen,
             DrawTriangle{{DrawVertex{corners[0], white}, DrawVertex{corners[1], white},
                           DrawVertex{corners[2], white}}});
    // The opaque black background has to match the one prepared in DrawnByRows, because the images
    // are compared whole, background and alpha included.
    canvas->Draw(list, Vec4(0, 0, 0, 1));
    return image.Read().rgba;
}

/// The same pixels from the triangle's rows.
std::vector<std::uint8_t> DrawnByRows(const std::array<Vec2, 3>& corners) {
    std::vector<PixelSpan> spans;
    TriangleSpans::Append(corners, Vec2Int(kWidth, kHeight), spans);
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4, 0);
    // Starts at the first alpha byte and steps a pixel at a time, making the zeroed buffer opaque
    // black.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    for (const PixelSpan& span : spans) {
        // Spans must arrive already clipped to the image's columns and must not be empty; a span
        // past the right edge would spill into the next row.
        EXPECT_GE(span.x, 0);
        EXPECT_LE(span.x + span.width, kWidth);
        EXPECT_GT(span.width, 0);
        for (int x = span.x; x < span.x + span.width; ++x) {
            // Writes red, green and blue and leaves the alpha at 255. Pixel (2, 1) starts at byte
            // (1 * 48 + 2) * 4 = 200.
            std::fill_n(&rgba[static_cast<std::size_t>((span.y * kWidth + x) * 4)], 3, 255);
        }
    }
    return rgba;
}

TEST(TriangleSpansTest, RowsCoverExactlyThePixelsSdlFills) {
    // Edges along the rows and columns in both windings (where the top-left rule decides),
    // corners between pixels and below zero (cut toward zero), slivers, flat triangles,
    // corners far outside the image.
    std::vector<std::array<Vec2, 3>> cases = {
        {Vec2(4, 4), Vec2(30, 4), Vec2(4, 30)},
        {Vec2(4, 4), Vec2(4, 30), Vec2(30, 4)},
        {Vec2(30, 30), Vec2(4, 30), Vec2(30, 4)},
        {Vec2(30, 30), Vec2(30, 4), Vec2(4, 30)},
        {Vec2(2.7f, 1.2f), Vec2(40.9f, 9.99f), Vec2(11.5f, 37.5f)},
        {Vec2(-0.9f, -0.5f), Vec2(20.5f, -7.2f), Vec2(-3.5f, 25)},
        {Vec2(0, 0), Vec2(47, 1), Vec2(0, 2)},
        {Vec2(5, 5), Vec2(25, 25), Vec2(45, 45)},
        {Vec2(-500, -300), Vec2(900, 10), Vec2(20, 700)},
        {Vec2(10, -50), Vec2(60, 90), Vec2(-30, 20)},
        {Vec2(7, 7), Vec2(7, 7), Vec2(9, 30)},
        // Corners thousands of pixels away, as far as the guard band lets a frame's shapes
        // reach: the rows' bounds are worked out from large numbers.
        {Vec2(-9000.5f, -7000.25f), Vec2(9500, 20.5f), Vec2(30.5f, 8800)},
        {Vec2(20, -8000), Vec2(21, 9000), Vec2(-7000, 19.5f)},
        {Vec2(-9000, 10), Vec2(9000, 11), Vec2(24, 30)},
    };
    std::mt19937 random(17);
    std::uniform_real_distribution<float> x(-20.0f, kWidth + 20.0f);
    std::uniform_real_distribution<float> y(-20.0f, kHeight + 20.0f);
    std::uniform_int_distribution<int> cell(-4, kWidth + 4);
    for (int i = 0; i < 400; ++i) {
        cases.push_back(
            {Vec2(x(random), y(random)), Vec2(x(random), y(random)), Vec2(x(random), y(random))});
        // Whole-pixel corners meet edges at pixel centres' rows more often.
        cases.push_back({Vec2(cell(random), cell(random)), Vec2(cell(random), cell(random)),
                         Vec2(cell(random), cell(random))});
    }
    for (const auto& corners : cases) {
        ASSERT_EQ(DrawnByRows(corners), DrawnBySdl(corners))
            << "(" << corners[0].x << ", " << corners[0].y << ") (" << corners[1].x << ", "
            << corners[1].y << ") (" << corners[2].x << ", " << corners[2].y << ")";
    }
}

TEST(TriangleSpansTest, TrianglesSharingAnEdgeFillEachPixelOnce) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-10.0f, 60.0f);
    for (int i = 0; i < 200; ++i) {
        const Vec2 a(coordinate(random), coordinate(random));
        const Vec2 b(coordinate(random), coordinate(random));
        const Vec2 left(coordinate(random), coordinate(random));
        // The mirror image of a corner across the shared edge lies on its other side.
        const Vec2 along = glm::normalize(b - a);
        const Vec2 toLeft = left - a;
        // Reflects left across the line through a and b: twice its projection on the edge, minus
        // itself. With a = (0, 0), b = (10, 0) and left = (3, 4), the projection is (3, 0) and
        // right becomes (3, -4).
        const Vec2 right = a + 2.0f * glm::dot(toLeft, along) * along - toLeft;
        std::vector<PixelSpan> spans;
        TriangleSpans::Append({a, b, left}, Vec2Int(kWidth, kHeight), spans);
        // The shared edge is passed in the opposite direction and lands in the same list, since
        // Append adds to the spans already there.
        TriangleSpans::Append({b, a, right}, Vec2Int(kWidth, kHeight), spans);
        std::vector<int> hits(kWidth * kHeight, 0);
        for (const PixelSpan& span : spans) {
            for (int column = span.x; column < span.x + span.width; ++column) {
                ++hits[span.y * kWidth + column];
            }
        }
        // A count of 2 would mean both triangles claimed a pixel on the shared edge, which would
        // show as a seam when blending. Zero is fine, as pixels outside both triangles stay unhit.
        EXPECT_LE(*std::max_element(hits.begin(), hits.end()), 1);
    }
}

}  // namespace
