#include "engine/platform/atomic_file.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFileFaults::Reset(); }
    testing::TempFolder dir;
};

TEST_F(AtomicFileTest, WritesReplacesAndReadsBackBytes) {
    const auto file = dir / "savedata.sav";
    std::string bytes = "first";
    bytes += '\0';
    bytes += "\xFF binary";
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok);
    EXPECT_EQ(ReadWholeFile(file).data, bytes);

    const std::string big(300000, 'x');  // larger than one read chunk
    const auto replaced = WriteFileAtomic(file, big);
    ASSERT_TRUE(replaced.ok) << replaced.error;
    const auto read = ReadWholeFile(file);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.data, big);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"savedata.sav"});

    ASSERT_TRUE(WriteFileAtomic(file, "").ok);
    EXPECT_TRUE(ReadWholeFile(file).ok);
    EXPECT_EQ(ReadWholeFile(file).data, "");
}

TEST_F(AtomicFileTest, WrittenFileIsOwnerOnly) {
    const auto file = dir / "preferences.json";
    ASSERT_TRUE(WriteFileAtomic(file, "{}").ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, ASharedFileFollowsTheUmaskAndAReplacedOneTakesTheNewMode) {
    struct Case {
        mode_t mask;
        unsigned mode;
    };
    const auto file = dir / "shot.png";
    const mode_t saved = ::umask(022);
    for (const Case& c : {Case{022, 0644u}, Case{077, 0600u}, Case{002, 0664u}}) {
        ::umask(c.mask);
        EXPECT_EQ(CurrentUmask(), static_cast<unsigned>(c.mask));
        ASSERT_TRUE(WriteFileAtomic(file, "png", FileAccess::UserUmask).ok);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode) << "umask " << c.mask;
    }
    ::umask(saved);
    ASSERT_TRUE(WriteFileAtomic(file, "save").ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner-only stays the default";
}

TEST_F(AtomicFileTest, InjectedFailureAtEveryStageKeepsOldContentAndLeavesNoTemporaryFile) {
    const auto file = dir / "settings.sav";
    ASSERT_TRUE(WriteFileAtomic(file, "old content").ok);
    const std::pair<AtomicFileFaults::Stage, const char*> stages[] = {
        {AtomicFileFaults::Stage::Create, "cannot create temporary file"},
        {AtomicFileFaults::Stage::Write, "cannot write: No space left on device"},
        {AtomicFileFaults::Stage::Sync, "cannot sync"},
        {AtomicFileFaults::Stage::Rename, "cannot replace"},
    };
    for (const auto& [stage, reason] : stages) {
        AtomicFileFaults::FailNextWrites(1, stage);
        const auto result = WriteFileAtomic(file, "new content that never lands");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
        EXPECT_EQ(ReadWholeFile(file).data, "old content");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"settings.sav"});
    }
}

TEST_F(AtomicFileTest, FailuresCountDownThenWritesSucceedAgain) {
    const auto file = dir / "a.sav";
    AtomicFileFaults::FailNextWrites(2);
    EXPECT_EQ(AtomicFileFaults::PendingFailures(), 2);
    EXPECT_FALSE(WriteFileAtomic(file, "1").ok);
    EXPECT_FALSE(WriteFileAtomic(file, "2").ok);
    EXPECT_FALSE(ReadWholeFile(file).ok);  // a failed first write creates nothing
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_TRUE(WriteFileAtomic(file, "3").ok);
    EXPECT_EQ(ReadWholeFile(file).data, "3");
}

TEST_F(AtomicFileTest, RealFailuresAreReportedNotHidden) {
    // Missing folder.
    const auto missing = WriteFileAtomic(dir / "no" / "such.sav", "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;

    // The target is a folder: the rename fails and the temporary file goes.
    std::filesystem::create_directory(dir / "taken");
    const auto onFolder = WriteFileAtomic(dir / "taken", "x");
    EXPECT_FALSE(onFolder.ok);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken"});

    EXPECT_FALSE(WriteFileAtomic("", "x").ok);
}

TEST_F(AtomicFileTest, ReadDistinguishesMissingFromUnreadable) {
    const auto missing = ReadWholeFile(dir / "none.sav");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.notFound);

    const auto folder = ReadWholeFile(dir.Path());
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.notFound);
    EXPECT_NE(folder.error.find("Is a directory"), std::string::npos) << folder.error;
}

}  // namespace
}  // namespace engine
