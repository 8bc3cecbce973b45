#include "engine/render/SpanFill.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::render::SpanFill;

TEST(SpanFillTest, WriteFillsExactlyTheRunAtEveryLengthAndPlace) {
    // Lengths around the blocks the writer works in, at places that do and do not line up
    // with them: each pixel of the run is written, none beside it.
    constexpr std::uint32_t kBefore = 0x11223344u;
    constexpr std::uint32_t kValue = 0xFF806040u;
    for (int start = 0; start < 5; ++start) {
        for (int count = 0; count <= 41; ++count) {
            std::vector<std::uint32_t> row(64, kBefore);
            SpanFill::Write(row.data() + start, count, kValue);
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const bool inside = x >= start && x < start + count;
                ASSERT_EQ(row[x], inside ? kValue : kBefore)
                    << "start " << start << ", count " << count << ", pixel " << x;
            }
        }
    }
}

}  // namespace
