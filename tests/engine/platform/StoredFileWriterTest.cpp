#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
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
    ASSERT_EQ(writer.Threaded(), StoredFileWriter::HasThreads());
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
    if (StoredFileWriter::HasThreads()) {
        EXPECT_LT(board.WriteCount(), kCommits) << "commits waiting behind a newer one are skipped";
    }
    EXPECT_FALSE(std::filesystem::exists(journal.Path()));
    EXPECT_FALSE(journal.Failing());

    // Ending the thread writes what is left; the writer then commits at once.
    writer.Commit(journal, {{&board, "board last"}, {&settings, "coins last"}});
    writer.SetThreaded(false);
    EXPECT_EQ(engine::FileSystem::ReadRegular(board.Path()).text, "board last");
    writer.Commit(journal, {{&board, "board now"}, {&settings, "coins now"}});
    EXPECT_EQ(engine::FileSystem::ReadRegular(settings.Path()).text, "coins now");
}

}  // namespace
