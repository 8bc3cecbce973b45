/*
 * Exercises file handling on a real temporary folder: bounded reading, replacing with a kept copy,
 * moving files aside, making folders and comparing paths. Each test puts something awkward in the
 * way, such as a pipe, a link or a folder where a file is expected, then checks both the result
 * and what remains on disk. Most writing calls return an optional error, so a false result means
 * success.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/Pipe.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using engine::FileSystem;
using engine::PathKind;

// Each test gets its own temporary folder, created in the constructor and removed with its
// contents in the destructor, so leftovers cannot affect the file counts or numbered names of
// another test.
class FileSystemTest : public ::testing::Test {
  protected:
    FileSystemTest() : folder_(engine::DataFolder::MakeTemporary("mergelings-files")) {}
    ~FileSystemTest() override {
        // The overload taking an error code is used so that a failed cleanup does not throw out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path At(const std::string& name) const { return folder_ / name; }
    // Drops the read status, so a file that could not be read looks like an empty one. Comparisons
    // with non-empty text still fail as they should.
    static std::string Text(const fs::path& path) { return FileSystem::ReadRegular(path).text; }
    static void Put(const fs::path& path, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test goes on to use it.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder_;
};

// One thing that can stand at a path, how to create it, and what reading and classifying it should
// give. The maker is a plain function pointer, which lambdas without captures convert to.
struct ReadCase {
    const char* label;
    void (*make)(const fs::path& path);
    FileRead::Status status;
    PathKind kind;
};

class FileSystemReadTest : public FileSystemTest, public ::testing::WithParamInterface<ReadCase> {};

// None of these may block or read without bound: a pipe with no writer, an endless device.
TEST_P(FileSystemReadTest, OnlyRegularFilesUpToTheCapAreRead) {
    const fs::path path = At("stored.json");
    GetParam().make(path);
    // GTEST_SKIP returns just from the maker function it is used in, so the test has to notice the
    // skip and leave by itself.
    if (IsSkipped()) {
        return;
    }

    // The cap of 64 bytes sits just below the 65 spaces of the oversized case, while the 8 bytes
    // of the regular file fit easily.
    const FileRead read = FileSystem::ReadRegular(path, 64);

    EXPECT_EQ(read.status, GetParam().status) << read.error;
    EXPECT_EQ(FileSystem::KindOf(path), GetParam().kind);
    if (read.status == FileRead::Status::Read) {
        EXPECT_EQ(read.text, "{\"a\": 1}");
    } else {
        EXPECT_TRUE(read.text.empty());
        // A missing file is an ordinary outcome and carries no error text, whereas every other
        // unread kind must explain itself.
        EXPECT_EQ(read.error.empty(), read.status == FileRead::Status::Missing);
    }
}

// Both link cases expect the kind Other: a link to a device is not read, and a dangling link is
// not taken for a missing file, since something does stand at the path. The labels become part of
// the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileSystemReadTest,
    ::testing::Values(
        ReadCase{"Regular", [](const fs::path& p) { std::ofstream(p) << "{\"a\": 1}"; },
                 FileRead::Status::Read, PathKind::RegularFile},
        ReadCase{"Missing", [](const fs::path&) {}, FileRead::Status::Missing, PathKind::Missing},
        ReadCase{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                 FileRead::Status::NotRegular, PathKind::Folder},
        ReadCase{"Pipe",
                 [](const fs::path& p) {
                     if (!testing_support::MakePipe(p)) {
                         GTEST_SKIP() << "this platform has no pipes";
                     }
                 },
                 FileRead::Status::NotRegular, PathKind::Other},
        ReadCase{"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 FileRead::Status::NotRegular, PathKind::Other},
        ReadCase{"DanglingLink",
                 [](const fs::path& p) { fs::create_symlink(p.string() + ".nowhere", p); },
                 FileRead::Status::NotRegular, PathKind::Other},
        ReadCase{"OverTheCap", [](const fs::path& p) { std::ofstream(p) << std::string(65, ' '); },
                 FileRead::Status::TooLarge, PathKind::RegularFile}),
    [](const auto& info) { return std::string(info.param.label); });

// The second call saves "one" as the previous copy and the third overwrites it with "two", so a
// single older version is kept.
TEST_F(FileSystemTest, AReplaceKeepsTheOldFileAsThePreviousCopyAndLeavesNoTemporary) {
    const fs::path path = At("settings.json");
    const fs::path previous = At("settings.last-good.json");

    ASSERT_FALSE(FileSystem::Replace(path, "one", previous));
    EXPECT_FALSE(fs::exists(previous)) << "there was no old file to keep";
    ASSERT_FALSE(FileSystem::Replace(path, "two", previous));
    ASSERT_FALSE(FileSystem::Replace(path, "three", previous));

    EXPECT_EQ(Text(path), "three");
    EXPECT_EQ(Text(previous), "two");
    // Counts the folder's entries: the file and its previous copy. A temporary file left behind
    // would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(FileSystemTest, AReplaceNeverWritesThroughWhatStandsAtThePath) {
    // A link at the path is replaced itself; the file it points to stays as it was.
    const fs::path target = At("precious.txt");
    Put(target, "keep me");
    fs::create_symlink(target, At("shot.png"));
    ASSERT_FALSE(FileSystem::Replace(At("shot.png"), "png"));
    EXPECT_EQ(Text(target), "keep me");
    EXPECT_EQ(FileSystem::KindOf(At("shot.png")), PathKind::RegularFile);

    // Something that cannot be removed at the temporary name makes the write fail, untouched.
    Put(At("blocked.json"), "old");
    // A folder takes the name that the write needs for its temporary file. The call must report
    // that name in its error and leave the old content readable.
    fs::create_directory(At("blocked.json.tmp"));
    const std::optional<std::string> error = FileSystem::Replace(At("blocked.json"), "new");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("blocked.json.tmp"), std::string::npos) << *error;
    EXPECT_EQ(Text(At("blocked.json")), "old");
}

TEST_F(FileSystemTest, FilesKeptAsideOrCreatedBesideNeverReplaceAnEarlierOne) {
    const fs::path path = At("Monsters.txt");
    std::string error;
    // The label goes between the stem and the extension. When that name is taken a number is
    // added, starting at 2, and the first file keeps its text.
    EXPECT_EQ(FileSystem::CreateBeside(path, "dropped", "a", error), At("Monsters.dropped.txt"));
    EXPECT_EQ(FileSystem::CreateBeside(path, "dropped", "b", error), At("Monsters.dropped-2.txt"));
    EXPECT_EQ(Text(At("Monsters.dropped.txt")), "a");

    // Each pass writes to the same path again, which works because the previous pass moved the
    // file away.
    for (const char* text : {"first", "second"}) {
        Put(path, text);
        EXPECT_FALSE(FileSystem::MoveAside(path, error).empty()) << error;
    }
    EXPECT_EQ(Text(At("Monsters.broken.txt")), "first");
    EXPECT_EQ(Text(At("Monsters.broken-2.txt")), "second");
    EXPECT_EQ(FileSystem::KindOf(path), PathKind::Missing);

    // A pipe is moved aside without being opened.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Opening a pipe with no writer would block, so the move has to work by name alone. The
    // numbering carries on to 3, as the two earlier files are still there.
    EXPECT_EQ(FileSystem::MoveAside(path, error), At("Monsters.broken-3.txt"));
}

TEST_F(FileSystemTest, AFolderIsMadeWhereAFileStoodAndTheFileIsKeptAside) {
    Put(At("Saves"), "not a folder");
    fs::path movedAside;

    // Joining an empty component gives the path a trailing separator, and the plain file standing
    // there must still be found and moved.
    EXPECT_FALSE(FileSystem::EnsureFolder(folder_ / "Saves" / "", movedAside));

    EXPECT_EQ(FileSystem::KindOf(At("Saves")), PathKind::Folder);
    EXPECT_EQ(movedAside, At("Saves.broken"));
    EXPECT_EQ(Text(movedAside), "not a folder");
    // The variable still holds the path from the first call, so an empty result shows that the
    // call resets it when there is nothing to move.
    EXPECT_FALSE(FileSystem::EnsureFolder(folder_ / "Saves", movedAside));
    EXPECT_TRUE(movedAside.empty()) << "a folder that stands is left alone";
}

TEST_F(FileSystemTest, PlacesAreComparedWithLinksResolved) {
    fs::create_directory(At("data"));
    fs::create_directory_symlink(At("data"), At("alias"));
    // Neither Saves nor the file in it exists, so the link must be resolved for the part of the
    // path that does exist.
    EXPECT_TRUE(FileSystem::IsInside(At("alias") / "Saves" / "Monsters.txt", At("data")));
    EXPECT_TRUE(FileSystem::SamePlace(At("alias"), At("data") / ""));
    // The name "database" begins with "data" but is a different folder, so paths must be compared
    // by whole components and not as text prefixes. The next check shows that a parent does not
    // count as inside its child.
    EXPECT_FALSE(FileSystem::IsInside(At("database") / "x", At("data")));
    EXPECT_FALSE(FileSystem::IsInside(folder_, At("data")));
}

}  // namespace
