/*
 * Exercises the static file operations against real files in a temporary folder, checking return
 * value, resulting bytes on disk and, for many failures, the logged message. Input files are
 * mostly laid down and results read back through plain streams, so an error in the tested reader
 * or writer cannot hide itself. Within a test the steps often build on each other: a file left by
 * one call is the starting state of the next, so their order matters. Failures inside the atomic
 * writer are provoked through a process-wide fault switch, which is reset after each test.
 */
#include "framework_data/util/file_controll.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework_data/util/text_util.h"

namespace VyrGame {
namespace {

namespace fs = std::filesystem;

// Writes the bytes unchanged, creating missing parent folders first. Binary mode keeps "\r\n",
// byte-order marks and non-UTF-8 bytes exactly as given, which the encoding and line tests depend
// on.
void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives the raw bytes, with no decoding and no mark removed. A file that cannot be opened also
// gives "", so a comparison with "" proves emptiness only together with a check that the file
// exists.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own fixture object and with it its own folder_, so relative names such as
// "src" can be reused between tests.
class FileControllTest : public ::testing::Test {
  protected:
    // The faults are static state, not part of the fixture: one left armed by a test that ended
    // early would otherwise make a write fail in a later test.
    void TearDown() override { engine::AtomicFileFaults::Reset(); }
    std::string P(const std::string& name) const { return (folder_ / name).string(); }
    engine::testing::TempFolder folder_;
};

TEST_F(FileControllTest, CreateExistAndDelete) {
    // "sub" does not exist yet, so this also covers creating the parent folder.
    EXPECT_TRUE(FileControll::CreateFile(P("sub/new.txt")));
    EXPECT_FALSE(FileControll::CreateFile(P("sub/new.txt"))) << "exists already";
    EXPECT_TRUE(FileControll::FileExist(P("sub/new.txt")));
    EXPECT_EQ(Read(P("sub/new.txt")), "");
    EXPECT_TRUE(FileControll::CreateFolder(P("a/b/c")));
    EXPECT_FALSE(FileControll::CreateFolder(P("a/b/c")));
    EXPECT_TRUE(FileControll::FolderExist(P("a/b")));
    // The path exists but is a file, so existence alone must not count as a folder.
    EXPECT_FALSE(FileControll::FolderExist(P("sub/new.txt")));

    FileControll::DeleteFile(P("sub/new.txt"));
    FileControll::DeleteFile(P("sub/new.txt"));  // missing: nothing
    EXPECT_FALSE(FileControll::FileExist(P("sub/new.txt")));

    Write(P("a/b/c/file"), "x");
    {
        // The capture lives only in this block, so the count of one covers the refused deletion
        // and nothing else.
        engine::LogCapture log;
        FileControll::DeleteFolder(P("a"), false);
        EXPECT_TRUE(FileControll::FolderExist(P("a"))) << "a folder with contents stays without recursive";
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    // The overload without a flag is the recursive one: it removes the same tree that the call
    // with false had to leave alone.
    FileControll::DeleteFolder(P("a"));
    EXPECT_FALSE(FileControll::FolderExist(P("a")));
}

TEST_F(FileControllTest, ListingsAreDepthFirstInNameOrder) {
    fs::create_directories(folder_ / "root/b/c");
    fs::create_directories(folder_ / "root/a");
    Write(folder_ / "root/x.CSV", "1");
    Write(folder_ / "root/y.csv", "2");
    Write(folder_ / "root/z.txt", "3");
    Write(folder_ / "root/b/c/deep.csv", "4");
    const std::string root = P("root");
    // The root comes back as it was passed, without a trailing "/", while the folders below it
    // carry one. "b/c" follows directly after its parent, which is the depth-first order.
    EXPECT_EQ(FileControll::GetSubFolders(root),
              (std::vector<std::string>{root, root + "/a/", root + "/b/", root + "/b/c/"}));
    EXPECT_EQ(FileControll::GetSubFolders(P("missing")), (std::vector<std::string>{P("missing")}));

    // "deep.csv" is absent because this overload does not descend, and "x.CSV" shows that the
    // ending is compared without case while the returned name keeps its own.
    EXPECT_EQ(FileControll::GetFolderFiles(root, ".csv"),
              (std::vector<std::string>{root + "/x.CSV", root + "/y.csv"}));
    EXPECT_EQ(FileControll::GetFolderFiles(root, ".CSV").size(), 2u) << "the ending ignores case";
    EXPECT_EQ(FileControll::GetFolderFiles(root, "").size(), 3u);
    EXPECT_TRUE(FileControll::GetFolderFiles(P("missing"), "").empty());
    // The order follows the folder list: root's two files, nothing from "a" and "b", then "b/c".
    // Root needs a "/" added and "b/c/" already has one, so the expected paths also rule out a
    // doubled separator.
    EXPECT_EQ(FileControll::GetFolderFiles(root, true, ".csv"),
              (std::vector<std::string>{root + "/x.CSV", root + "/y.csv", root + "/b/c/deep.csv"}));
}

TEST_F(FileControllTest, PathHelpers) {
    EXPECT_EQ(FileControll::MakePathPerfect("a\\b\\c/d"), "a/b/c/d");
    // Only the root's own text is removed, so the separator after it stays and the result begins
    // with "/".
    EXPECT_EQ(FileControll::GetRelativePath(P("root/sub/file.txt"), P("root")), "/sub/file.txt");
    EXPECT_EQ(FileControll::GetFileFolder(P("root/file.txt")), P("root"));

    fs::create_directories(folder_ / "dir");
    EXPECT_EQ(FileControll::CombineFilePath(P("dir"), "f.txt"), P("dir") + "/f.txt");
    // A folder given with a trailing "/" must yield the same path as one without.
    EXPECT_EQ(FileControll::CombineFilePath(P("dir") + "/", "f.txt"), P("dir") + "/f.txt");
    EXPECT_EQ(FileControll::CombineFilePath("", "f.txt"), "");
    engine::LogCapture log;
    EXPECT_EQ(FileControll::CombineFilePath(P("nowhere"), "f.txt"), "");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "目录不存在：" + P("nowhere")));
}

TEST_F(FileControllTest, WriteModes) {
    const std::string f = P("w/file.bin");
    fs::create_directories(folder_ / "w");
    EXPECT_TRUE(FileControll::WriteFile(f, "hello world"));
    EXPECT_EQ(Read(f), "hello world");
    // Two bytes go over the first two of eleven, so "hello world" becomes "HEllo world" with its
    // length unchanged.
    EXPECT_TRUE(FileControll::WriteFile(f, "HE", FileControll::FileMode::Open));
    EXPECT_EQ(Read(f), "HEllo world") << "Open overwrites from the start and keeps the tail";
    EXPECT_TRUE(FileControll::WriteFile(f, "!", FileControll::FileMode::Append));
    EXPECT_EQ(Read(f), "HEllo world!");
    EXPECT_TRUE(FileControll::WriteFile(f, "new", FileControll::FileMode::Truncate));
    EXPECT_EQ(Read(f), "new");

    engine::LogCapture log;
    EXPECT_FALSE(FileControll::WriteFile(f, "x", FileControll::FileMode::CreateNew));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "文件写入失败" + f + ":the file exists"));
    // Open and Truncate both need an existing file. The check that neither left one behind must
    // come before the OpenOrCreate call, which creates it.
    EXPECT_FALSE(FileControll::WriteFile(P("w/none"), "x", FileControll::FileMode::Open));
    EXPECT_FALSE(FileControll::WriteFile(P("w/none"), "x", FileControll::FileMode::Truncate));
    EXPECT_FALSE(FileControll::FileExist(P("w/none")));
    EXPECT_TRUE(FileControll::WriteFile(P("w/none"), "x", FileControll::FileMode::OpenOrCreate));

    const std::vector<std::string> lines{"one", "两"};
    EXPECT_TRUE(FileControll::WriteFile(P("w/lines.txt"), false, &lines));
    // The same two lines are appended to the two already there, giving four, each with its own
    // "\n".
    EXPECT_TRUE(FileControll::WriteFile(P("w/lines.txt"), true, &lines));
    EXPECT_EQ(Read(P("w/lines.txt")), "one\n两\none\n两\n");
    EXPECT_TRUE(FileControll::WriteFile(P("w/lines.txt"), false, nullptr));
    EXPECT_EQ(Read(P("w/lines.txt")), "") << "a missing list still empties the file";
}

TEST_F(FileControllTest, AFailedReplaceKeepsTheOldFile) {
    const std::string f = P("keep.txt");
    Write(f, "old content");
    engine::LogCapture log;
    // Arms exactly one failure at the stage where the content is written. The old bytes must
    // survive because the target is replaced only once the new content is complete.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    EXPECT_FALSE(FileControll::WriteTxtFile(f, "new content that never lands"));
    EXPECT_EQ(Read(f), "old content");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(FileControllTest, TextFilesInEncodings) {
    EXPECT_TRUE(FileControll::WriteTxtFile(P("plain.txt"), "中文"));
    EXPECT_EQ(Read(P("plain.txt")), "中文") << "UTF-8 without mark";
    EXPECT_TRUE(FileControll::WriteTxtFile(P("bom.txt"), "中文", TextUtil::UTF8()));
    EXPECT_EQ(Read(P("bom.txt")), "\xEF\xBB\xBF中文");
    EXPECT_EQ(FileControll::ReadTxtFile(P("bom.txt")), "中文");
    EXPECT_TRUE(FileControll::WriteTxtFile(P("gbk.txt"), "中文", *TextUtil::GBK()));
    // Two characters become four bytes with nothing in front: unlike the UTF-8 case above, this
    // encoding has no mark to write.
    EXPECT_EQ(Read(P("gbk.txt")), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(FileControll::ReadTxtFile(P("gbk.txt"), *TextUtil::GBK()), "中文");

    // The literal is split after the mark because "a" is a hex digit and would otherwise be read
    // as part of the \xBF escape. The text mixes all three line ends: "\r\n" counts as one, "\n\n"
    // gives the empty fourth line, and the final "\n" adds no sixth.
    Write(P("lines.txt"), "\xEF\xBB\xBF" "a\r\nb\rc\n\nd\n");
    EXPECT_EQ(FileControll::ReadTxtFileLine(P("lines.txt")), (std::vector<std::string>{"a", "b", "c", "", "d"}));

    engine::LogCapture log;
    EXPECT_FALSE(FileControll::ReadFile(P("missing")).has_value());
    EXPECT_FALSE(FileControll::ReadTxtFile(P("missing")).has_value());
    EXPECT_FALSE(FileControll::ReadTxtFileLine(P("missing")).has_value());
    EXPECT_TRUE(log.Entries().empty()) << "a missing file is not logged";
    EXPECT_EQ(FileControll::ReadFile(P("gbk.txt")), "\xD6\xD0\xCE\xC4");
}

TEST_F(FileControllTest, CsvConversionToUtf8) {
    // UTF-8 without mark: nothing to do, the file is untouched.
    Write(P("utf8.csv"), "id,名字\n1,甲\n");
    // False here means there was nothing to convert. A missing file gives false too, so the result
    // alone does not tell the two apart.
    EXPECT_FALSE(FileControll::CheckAndCollectCSVFormat(P("utf8.csv")));
    EXPECT_EQ(Read(P("utf8.csv")), "id,名字\n1,甲\n");

    // UTF-16 with mark: rewritten as UTF-8 with mark.
    const std::string utf16 = std::string("\xFF\xFE", 2) + TextEncoding::Utf16LE().Encode("id,名字\n1,甲\n");
    // The mark is put in front by hand, and it is what lets the encoding be recognised without a
    // hint from the caller.
    Write(P("utf16.csv"), utf16);
    EXPECT_TRUE(FileControll::CheckAndCollectCSVFormat(P("utf16.csv")));
    EXPECT_EQ(Read(P("utf16.csv")), "\xEF\xBB\xBFid,名字\n1,甲\n");

    // Not UTF-8 and no mark: read as GB2312.
    Write(P("gb.csv"), "a,\xD6\xD0\xCE\xC4\n");
    EXPECT_TRUE(FileControll::CheckAndCollectCSVFormat(P("gb.csv")));
    EXPECT_EQ(Read(P("gb.csv")), "\xEF\xBB\xBF" "a,中文\n");

    // An encoding given by the caller wins over the guess.
    Write(P("given.csv"), "\xD6\xD0");
    EXPECT_TRUE(FileControll::CheckAndCollectCSVFormat(P("given.csv"), TextUtil::GBK()));
    EXPECT_EQ(Read(P("given.csv")), "\xEF\xBB\xBF中");
    // The previous call has already made this file UTF-8, and naming UTF-8 as its encoding means
    // no further rewrite.
    EXPECT_FALSE(FileControll::CheckAndCollectCSVFormat(P("given.csv"), TextUtil::UTF8()));

    engine::LogCapture log;
    EXPECT_FALSE(FileControll::CheckAndCollectCSVFormat(P("missing.csv")));
}

TEST_F(FileControllTest, CopiesOverwriteOrRefuse) {
    Write(P("src.txt"), "source");
    Write(P("dst.txt"), "target");
    engine::LogCapture log;
    EXPECT_FALSE(FileControll::CopyFile(P("src.txt"), P("dst.txt"), false));
    EXPECT_EQ(Read(P("dst.txt")), "target");
    EXPECT_TRUE(FileControll::CopyFile(P("src.txt"), P("dst.txt"), true));
    EXPECT_EQ(Read(P("dst.txt")), "source");
    EXPECT_FALSE(FileControll::CopyFile(P("none.txt"), P("dst2.txt"), true));
    EXPECT_TRUE(log.Contains("拷贝文件失败："));

    Write(P("tree/a.txt"), "A");
    Write(P("tree/sub/b.txt"), "B");
    EXPECT_TRUE(FileControll::CopyFolder(P("tree"), P("copy")));  // no trailing "/" needed
    EXPECT_EQ(Read(P("copy/a.txt")), "A");
    EXPECT_EQ(Read(P("copy/sub/b.txt")), "B");
}

TEST_F(FileControllTest, MovesRenameReplaceAndMerge) {
    engine::LogCapture log;
    // Anywhere new: the target's folder is made, the file renamed.
    Write(P("m/one.txt"), "1");
    EXPECT_TRUE(FileControll::MoveFile(P("m/one.txt"), P("n/deeper/one.txt")));
    EXPECT_EQ(Read(P("n/deeper/one.txt")), "1");
    EXPECT_FALSE(fs::exists(P("m/one.txt")));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "移动文件:" + P("m/one.txt") + " ===> " + P("n/deeper/one.txt")));

    // Over an existing file.
    Write(P("m/two.txt"), "2");
    // The target is the file left by the first move, which is what selects the overwrite case.
    EXPECT_TRUE(FileControll::MoveFile(P("m/two.txt"), P("n/deeper/one.txt")));
    EXPECT_EQ(Read(P("n/deeper/one.txt")), "2");
    EXPECT_FALSE(fs::exists(P("m/two.txt")));
    EXPECT_TRUE(log.Contains("覆盖文件:"));

    // A folder into an existing folder: merged, then the source removed.
    Write(P("from/x.txt"), "x");
    Write(P("from/inner/y.txt"), "y");
    Write(P("into/z.txt"), "z");
    EXPECT_TRUE(FileControll::MoveFile(P("from"), P("into")));
    EXPECT_EQ(Read(P("into/x.txt")), "x");
    EXPECT_EQ(Read(P("into/inner/y.txt")), "y");
    // "z.txt" existed only in the target, so its survival shows a merge and not a replacement of
    // the folder.
    EXPECT_EQ(Read(P("into/z.txt")), "z");
    EXPECT_FALSE(fs::exists(P("from")));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "覆盖文件夹:" + P("from") + " ===> " + P("into")));

    // A folder to a new name without a dot is a rename.
    Write(P("dir1/f.txt"), "f");
    EXPECT_TRUE(FileControll::MoveFile(P("dir1"), P("dir2")));
    EXPECT_EQ(Read(P("dir2/f.txt")), "f");

    // Backslashes read as slashes.
    Write(P("bs/f.txt"), "b");
    std::string backslashed = P("bs") + "\\f.txt";
    EXPECT_TRUE(FileControll::MoveFile(backslashed, P("bs/g.txt")));
    EXPECT_EQ(Read(P("bs/g.txt")), "b");

    EXPECT_FALSE(FileControll::MoveFile(P("nothing"), P("x")));
    EXPECT_TRUE(log.Contains("移动失败:"));
}

TEST_F(FileControllTest, AMoveThatFailsMidwayKeepsTheSource) {
    if (::geteuid() == 0) {
        // Root reads every file whatever its mode; make a copy fail through
        // the atomic writer instead.
        Write(P("src/a.txt"), "A");
        Write(P("src/b.txt"), "B");
        // The target folder must exist beforehand. Otherwise the move would be a plain rename and
        // no file copy would run that could fail.
        fs::create_directories(folder_ / "dst");
        engine::LogCapture log;
        // One of the two copies fails at its final rename and the other may succeed, yet both
        // source files must remain, since deletion waits for a complete copy.
        engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Rename);
        EXPECT_FALSE(FileControll::MoveFile(P("src"), P("dst")));
        EXPECT_EQ(Read(P("src/a.txt")), "A");
        EXPECT_EQ(Read(P("src/b.txt")), "B");
        EXPECT_TRUE(log.Contains("拷贝失败:"));
        EXPECT_TRUE(log.Contains("移动失败:"));
        return;
    }
    Write(P("src/a.txt"), "A");
    Write(P("src/b.txt"), "B");
    ::chmod(P("src/b.txt").c_str(), 0);  // unreadable: its copy fails
    fs::create_directories(folder_ / "dst");
    engine::LogCapture log;
    EXPECT_FALSE(FileControll::MoveFile(P("src"), P("dst")));
    ::chmod(P("src/b.txt").c_str(), 0644);
    // The file mode is restored before these reads, because an unreadable file would come back as
    // "" and look like lost content.
    EXPECT_EQ(Read(P("src/a.txt")), "A");
    EXPECT_EQ(Read(P("src/b.txt")), "B");
    EXPECT_TRUE(log.Contains("拷贝失败:"));
}

}  // namespace
}  // namespace VyrGame
