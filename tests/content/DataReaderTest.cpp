/*
 * Checks the helpers that copy values out of parsed JSON into fields that already hold a default.
 * A number is clamped to its range, and a value of the wrong type or a missing one leaves the
 * field as it was. Section and List return null unless the key holds the matching type.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/DataReader.h"
#include "engine/core/Math.h"
#include "engine/platform/Json.h"

namespace {

using content::reader::Read;

// Text that doesn't parse becomes an empty object, so a typing error in a test's JSON looks like a
// missing key and not like a parse failure.
engine::Json Document(const std::string& text) {
    return engine::json::Parse(text).value_or(engine::Json::object());
}

struct NumberCase {
    const char* name;
    const char* text;
    float expected;
};

class DataReaderNumberTest : public testing::TestWithParam<NumberCase> {};

// The start value of 5 lies inside the range and differs from each clamped or read result, so a 5
// at the end can only mean that the field was left alone.
TEST_P(DataReaderNumberTest, ANumberIsClampedAndAnythingElseKeepsTheValue) {
    float value = 5.0f;
    Read(Document(GetParam().text), "x", value, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataReaderNumberTest,
    testing::Values(NumberCase{"InRange", R"({"x": 2.5})", 2.5f},
                    NumberCase{"BelowRange", R"({"x": -3})", 0.0f},
                    // Far beyond what a float holds: clamped, not narrowed to infinity first.
                    NumberCase{"BeyondFloat", R"({"x": 1e300})", 10.0f},
                    NumberCase{"WrongType", R"({"x": "2"})", 5.0f},
                    NumberCase{"Missing", R"({"y": 2})", 5.0f}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(DataReaderTest, AVectorNeedsItsLengthOfNumbersAndEachPartStaysWithinAMillion) {
    engine::Vec3 value{1.0f, 2.0f, 3.0f};
    Read(Document(R"({"v": [1, 2]})"), "v", value);
    EXPECT_EQ(value, engine::Vec3(1.0f, 2.0f, 3.0f)) << "too short";
    Read(Document(R"({"v": [4, "5", 6]})"), "v", value);
    EXPECT_EQ(value, engine::Vec3(1.0f, 2.0f, 3.0f)) << "one part is not a number";

    Read(Document(R"({"v": [-1e300, 0.5, 1e300]})"), "v", value);
    EXPECT_EQ(value, engine::Vec3(-1e6f, 0.5f, 1e6f));
}

// The empty object and the empty array still give a pointer, so null means missing or of another
// type, never empty.
TEST(DataReaderTest, SectionsAndListsAnswerOnlyForTheirType) {
    const engine::Json document = Document(R"({"object": {}, "array": [], "number": 1})");
    EXPECT_NE(content::reader::Section(document, "object"), nullptr);
    EXPECT_EQ(content::reader::Section(document, "array"), nullptr);
    EXPECT_NE(content::reader::List(document, "array"), nullptr);
    EXPECT_EQ(content::reader::List(document, "number"), nullptr);
    EXPECT_EQ(content::reader::List(document, "missing"), nullptr);
}

}  // namespace
