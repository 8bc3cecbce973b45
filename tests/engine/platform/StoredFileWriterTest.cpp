#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/IdleWork.h"
#include "engine/platform/StoredFileWriter.h"

namespace {

using engine::StoredFileJournal;
using engine::StoredFileWriter;

class StoredFileWriterTest : public ::testing::Test {
  protected:
    StoredFileWriterTest() { engine::Log::SetEcho(false); }
    ~StoredFileWriterTest() override {
        StoredFileWriter::Instance().SetThreaded(false);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_ = engine::DataFolder::MakeTemporary("mergelings-writer");
};

TEST_F(StoredFileWriterTest, CommitsOnTheThreadInOrderAndANewerOneReplacesAWaitingOne) {
    StoredFileWriter& writer = StoredFileWriter::Instance();
    writer.SetThreaded(true);
    ASSERT_TRUE(writer.Threaded()) << "off the frame: on a thread, or after the frames";
    StoredFileJournal journal(folder_);
    engine::StoredFile board(folder_ / "Saves" / "Monsters.txt", "save file");
    engine::StoredFile settings(folder_ / "settings.json", "settings file");

    constexpr int kCommits = 200;
    for (int i = 0; i < kCommits; ++i) {
        writer.Commit(journal, {{&board, "board " + std::to_string(i)},
                                {&settings, "coins " + std::to_string(i)}});
    }
    writer.WaitUntilWritten();

    EXPECT_EQ(engine::FileSystem::ReadRegular(board.Path()).text, "board 199");
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings.Path()).text, "coins 199");
    EXPECT_EQ(board.WriteCount(), settings.WriteCount()) << "the two files move together";
    EXPECT_LT(board.WriteCount(), kCommits) << "commits waiting behind a newer one are skipped";
    EXPECT_FALSE(std::filesystem::exists(journal.Path()));
    EXPECT_FALSE(journal.Failing());

    // Ending the thread writes what is left; the writer then commits at once.
    writer.Commit(journal, {{&board, "board last"}, {&settings, "coins last"}});
    writer.SetThreaded(false);
    EXPECT_EQ(engine::FileSystem::ReadRegular(board.Path()).text, "board last");
    writer.Commit(journal, {{&board, "board now"}, {&settings, "coins now"}});
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings.Path()).text, "coins now");
}

// Without threads a commit waits for a frame that leaves time for it, as long as the last write
// took, and at most kMostFramesWaited frames from the oldest waiting commit; a newer commit
// replaces a waiting one, and a call outside the frames (a hidden page, a driver's command)
// writes it at once.
TEST_F(StoredFileWriterTest, WithoutThreadsACommitWaitsForAFrameThatLeavesTimeForIt) {
    if (StoredFileWriter::HasThreads()) {
        GTEST_SKIP() << "this build writes on a thread";
    }
    StoredFileWriter& writer = StoredFileWriter::Instance();
    writer.SetThreaded(true);
    StoredFileJournal journal(folder_);
    engine::StoredFile board(folder_ / "Saves" / "Monsters.txt", "save file");
    engine::StoredFile settings(folder_ / "settings.json", "settings file");
    const auto stored = [&] { return engine::FileSystem::ReadRegular(board.Path()).text; };

    writer.Commit(journal, {{&board, "board 1"}, {&settings, "coins 1"}});
    EXPECT_FALSE(std::filesystem::exists(board.Path())) << "nothing is written in the frame";
    engine::IdleWork::AfterFrame(1.0);
    EXPECT_EQ(stored(), "board 1");

    // A newer commit at every frame that takes all its time: the oldest waiting one counts.
    for (int frame = 1; frame < StoredFileWriter::kMostFramesWaited; ++frame) {
        const std::string at = std::to_string(frame + 1);
        writer.Commit(journal, {{&board, "board " + at}, {&settings, "coins " + at}});
        engine::IdleWork::AfterFrame(1000.0);
        ASSERT_EQ(stored(), "board 1") << "after frame " << frame;
    }
    writer.Commit(journal, {{&board, "board last"}, {&settings, "coins last"}});
    engine::IdleWork::AfterFrame(1000.0);
    EXPECT_EQ(stored(), "board last");
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings.Path()).text, "coins last");
    EXPECT_EQ(board.WriteCount(), 2);

    writer.Commit(journal, {{&board, "board 4"}, {&settings, "coins 4"}});
    writer.WaitUntilWritten();
    EXPECT_EQ(stored(), "board 4");
    EXPECT_FALSE(std::filesystem::exists(journal.Path()));
}

}  // namespace
