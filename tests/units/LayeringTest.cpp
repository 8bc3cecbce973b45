#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The board and the fight use the units; an include the other way round brings the cycle back.
TEST(UnitsLayering, UnitsIncludeNeitherTheBoardNorTheFight) {
    const fs::path units = fs::path(MERGELINGS_CONTENT_DIR) / ".." / ".." / "units";
    ASSERT_TRUE(fs::is_directory(units)) << units;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(units)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (const char* folder : {"#include \"board/", "#include \"fight/"}) {
                EXPECT_EQ(line.find(folder), std::string::npos)
                    << entry.path().filename().string() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
