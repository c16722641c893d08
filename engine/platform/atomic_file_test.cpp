/*
 * Exercises the atomic writers and ReadWholeFile on real files in a temporary folder. After a
 * write, the checks look at the result's ok flag and error text, at the bytes read back, and often
 * at the folder's entries, where a leftover temporary file would show. Failures come either from
 * AtomicFileFaults, armed before the write it is to hit, or from real obstacles such as a missing
 * folder, a FIFO or a size limit. Armed faults and the umask outlive a single call, so both are
 * put back after use.
 */
#include "engine/platform/atomic_file.h"

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/testing/temp_folder.h"

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Fault settings are reached through static calls, so failures armed by a test that ended
    // early could otherwise hit the next test's writes.
    void TearDown() override { AtomicFileFaults::Reset(); }
    testing::TempFolder dir;
};

TEST_F(AtomicFileTest, WritesReplacesAndReadsBackBytes) {
    const auto file = dir / "savedata.sav";
    std::string bytes = "first";
    // The NUL is added as a char, since appending the literal "\0" would add nothing.
    bytes += '\0';
    // The space ends the hex escape; a 'b' right after FF would be read as one more hex digit.
    bytes += "\xFF binary";
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok);
    EXPECT_EQ(ReadWholeFile(file).data, bytes);

    const std::string big(300000, 'x');  // larger than one read chunk
    const auto replaced = WriteFileAtomic(file, big);
    ASSERT_TRUE(replaced.ok) << replaced.error;
    const auto read = ReadWholeFile(file);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.data, big);
    // Only the target is listed, so the temporary files of both writes are gone.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"savedata.sav"});

    // Empty content is a valid write: the file stays, with no bytes, and reading it succeeds.
    ASSERT_TRUE(WriteFileAtomic(file, "").ok);
    EXPECT_TRUE(ReadWholeFile(file).ok);
    EXPECT_EQ(ReadWholeFile(file).data, "");
}

TEST_F(AtomicFileTest, WrittenFileIsOwnerOnly) {
    const auto file = dir / "preferences.json";
    ASSERT_TRUE(WriteFileAtomic(file, "{}").ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, ASharedFileFollowsTheUmaskAndAReplacedOneTakesTheNewMode) {
    struct Case {
        mode_t mask;
        unsigned mode;
    };
    const auto file = dir / "shot.png";
    // umask returns the old mask only while setting a new one. It belongs to the whole process, so
    // the old value is kept and restored after the loop.
    const mode_t saved = ::umask(022);
    // The expected mode is 0666 with the mask's bits removed: 022 gives 0644, 077 gives 0600 and
    // 002 gives 0664.
    for (const Case& c : {Case{022, 0644u}, Case{077, 0600u}, Case{002, 0664u}}) {
        ::umask(c.mask);
        EXPECT_EQ(CurrentUmask(), static_cast<unsigned>(c.mask));
        ASSERT_TRUE(WriteFileAtomic(file, "png", FileAccess::UserUmask).ok);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode) << "umask " << c.mask;
    }
    ::umask(saved);
    // The file has mode 0664 from the last case, so 0600 here shows that the mode comes from the
    // new write and not from the file it replaces.
    ASSERT_TRUE(WriteFileAtomic(file, "save").ok);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner-only stays the default";
}

TEST_F(AtomicFileTest, InjectedFailureAtEveryStageKeepsOldContentAndLeavesNoTemporaryFile) {
    const auto file = dir / "settings.sav";
    ASSERT_TRUE(WriteFileAtomic(file, "old content").ok);
    // Pairs a stage with the words its error must contain, so a failure reported from the wrong
    // stage is caught too.
    const std::pair<AtomicFileFaults::Stage, const char*> stages[] = {
        {AtomicFileFaults::Stage::Create, "cannot create temporary file"},
        {AtomicFileFaults::Stage::Write, "cannot write: No space left on device"},
        {AtomicFileFaults::Stage::Sync, "cannot sync"},
        {AtomicFileFaults::Stage::Rename, "cannot replace"},
    };
    for (const auto& [stage, reason] : stages) {
        // One failure is armed per round and used up by the write below, so rounds do not affect
        // each other.
        AtomicFileFaults::FailNextWrites(1, stage);
        const auto result = WriteFileAtomic(file, "new content that never lands");
        EXPECT_FALSE(result.ok);
        // The error must name the target the caller asked for as well as the reason.
        EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
        EXPECT_EQ(ReadWholeFile(file).data, "old content");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"settings.sav"});
    }
}

// A file written in parts lands whole and in order; a part that fails, or
// a maker that throws, leaves the old file and no temporary behind.
TEST_F(AtomicFileTest, AFileWrittenInPartsLandsWholeOrNotAtAll) {
    const auto file = dir / "parts.sav";
    // Passes the parts to the stream one by one and ignores what Write returns, so a failure has
    // to surface in the final result.
    const auto writeParts = [&](const std::vector<std::string>& parts) {
        return WriteFileAtomicFrom(file, [&](AtomicFileStream& stream) {
            for (const auto& part : parts) stream.Write(part);
        });
    };
    // The empty part in the middle must neither end the file nor fail; the result is 1 + 300000 +
    // 1 bytes.
    ASSERT_TRUE(writeParts({"{", std::string(300000, 'a'), "", "}"}).ok);
    EXPECT_EQ(ReadWholeFile(file).data, "{" + std::string(300000, 'a') + "}");

    AtomicFileFaults::FailNextWrites(1, AtomicFileFaults::Stage::Write);
    const auto failed = writeParts({"new", "content"});
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("cannot write: No space left on device"), std::string::npos) << failed.error;
    AtomicFileFaults::FailNextWrites(1, AtomicFileFaults::Stage::Write);
    EXPECT_FALSE(writeParts({}).ok) << "a write that writes nothing fails all the same";
    // The exception reaches the caller unchanged in type, and the "half" already written must not
    // replace the file.
    EXPECT_THROW(WriteFileAtomicFrom(file,
                                     [](AtomicFileStream& stream) {
                                         stream.Write("half");
                                         throw std::runtime_error("the maker failed");
                                     }),
                 std::runtime_error);
    // After three failed attempts the content is still that of the first write.
    EXPECT_EQ(ReadWholeFile(file).data, "{" + std::string(300000, 'a') + "}");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"parts.sav"});
    // Parts after a failed one are dropped, not written after a gap.
    bool later = true;
    AtomicFileFaults::FailNextWrites(1, AtomicFileFaults::Stage::Write);
    EXPECT_FALSE(WriteFileAtomicFrom(file, [&](AtomicFileStream& stream) {
                     stream.Write("first");
                     // `later` starts true, so the check below passes only if the second Write ran
                     // and returned false.
                     later = stream.Write("second");
                 }).ok);
    EXPECT_FALSE(later);
}

TEST_F(AtomicFileTest, FailuresCountDownThenWritesSucceedAgain) {
    const auto file = dir / "a.sav";
    AtomicFileFaults::FailNextWrites(2);
    // The count is of writes still to fail; the two writes below use it up, and the third succeeds
    // without a Reset.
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
    // The writer does not create missing parent folders; the system's own reason is passed on.
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;

    // The target is a folder: the rename fails and the temporary file goes.
    std::filesystem::create_directory(dir / "taken");
    const auto onFolder = WriteFileAtomic(dir / "taken", "x");
    EXPECT_FALSE(onFolder.ok);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken"});

    // An empty path names no file and is reported as a failure.
    EXPECT_FALSE(WriteFileAtomic("", "x").ok);
}

TEST_F(AtomicFileTest, ReadDistinguishesMissingFromUnreadable) {
    const auto missing = ReadWholeFile(dir / "none.sav");
    EXPECT_FALSE(missing.ok);
    // notFound is set only for the absent file; the folder below exists, so it fails with the flag
    // clear.
    EXPECT_TRUE(missing.notFound);

    const auto folder = ReadWholeFile(dir.Path());
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.notFound);
    EXPECT_NE(folder.error.find("not a regular file (a folder)"), std::string::npos) << folder.error;
}

// What stands at a path that is not a regular file: each kind is refused by
// the reader at once (a FIFO without a writer would block an open or read for
// ever) and left alone by the writer, which reports a failure.
TEST_F(AtomicFileTest, OnlyRegularFilesAreReadOrReplaced) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path path;
        const char* kind;
    };
    const Case cases[] = {
        {dir / "fifo", "a FIFO"},
        {dir / "folder", "a folder"},
        {"/dev/null", "a device"},
    };
    for (const Case& c : cases) {
        const FileReadResult read = ReadWholeFile(c.path);
        EXPECT_FALSE(read.ok) << c.path;
        EXPECT_EQ(read.error, c.path.string() + ": not a regular file (" + c.kind + ")");

        const FileWriteResult written = WriteFileAtomic(c.path, "PNG");
        EXPECT_FALSE(written.ok) << c.path;
        // The writer uses the reader's wording and adds that nothing was replaced.
        EXPECT_EQ(written.error, c.path.string() + ": not a regular file (" + c.kind + "); not replaced");
        struct stat st {};
        // lstat looks at the entry itself without following a link, so a link put in its place
        // could not pass for the old entry.
        ASSERT_EQ(::lstat(c.path.c_str(), &st), 0) << c.path;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.path << " was replaced";
    }
    // /dev/null lies outside the folder, so two names remain. The extra parentheses keep the macro
    // from splitting its arguments at the comma.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fifo", "folder"})) << "a temporary file was left";
}

TEST_F(AtomicFileTest, AWriteThroughASymbolicLinkKeepsTheLinkAndWritesItsFile) {
    std::filesystem::create_directory(dir / "real");
    ASSERT_TRUE(WriteFileAtomic(dir / "real" / "save.sav", "old").ok);
    // A relative link target is resolved from the folder that holds the link, here `dir`.
    std::filesystem::create_symlink("real/save.sav", dir / "save.sav");
    // A link to a link to nothing yet: the file is made where the chain ends.
    std::filesystem::create_symlink("real/new.sav", dir / "hop.sav");
    std::filesystem::create_symlink("hop.sav", dir / "new.sav");
    // A link may be made before its target exists; the FIFO follows on the next line.
    std::filesystem::create_symlink("fifo", dir / "to-fifo");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    ASSERT_TRUE(WriteFileAtomic(dir / "save.sav", "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.sav"));
    // Reading by the real path proves that the bytes went to the link's target.
    EXPECT_EQ(ReadWholeFile(dir / "real" / "save.sav").data, "new");

    ASSERT_TRUE(WriteFileAtomic(dir / "new.sav", "made").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "new.sav"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "hop.sav"));
    EXPECT_EQ(ReadWholeFile(dir / "real" / "new.sav").data, "made");

    const FileWriteResult fifo = WriteFileAtomic(dir / "to-fifo", "x");
    EXPECT_FALSE(fifo.ok);
    // The error names the link the caller passed, not the FIFO it leads to.
    EXPECT_EQ(fifo.error, (dir / "to-fifo").string() + ": not a regular file (a FIFO); not replaced");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-fifo"));
}

TEST_F(AtomicFileTest, ReadsAreCappedInSize) {
    ASSERT_TRUE(WriteFileAtomic(dir / "big", std::string(1000, 'x')).ok);
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999, with no partial data
    // returned.
    EXPECT_TRUE(ReadWholeFile(dir / "big", 1000).ok);
    const FileReadResult read = ReadWholeFile(dir / "big", 999);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.data.empty());
    EXPECT_EQ(read.error, (dir / "big").string() + ": too large (1000 bytes, at most 999)");
}

}  // namespace
}  // namespace engine
