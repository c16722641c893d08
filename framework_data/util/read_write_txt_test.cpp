/*
 * Runs Replace on real files in a temporary folder and compares the bytes left on disk. The
 * fixture attaches the component to an object in the test world and points it at data.txt, which
 * each test writes before calling Replace. Failure cases check the return value along with the log
 * text, the unchanged file, or both.
 */
#include "framework_data/util/read_write_txt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"
#include "framework/testing/framework_fixture.h"

namespace VyrGame {
namespace {

// Binary mode keeps line ends as stored, so the comparisons see the exact bytes.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class ReadWriteTXTTest : public testing::FrameworkTest {
  protected:
    // Clears injected write faults so that one left armed by a failed test can't reach the next.
    void TearDown() override {
        engine::AtomicFileFaults::Reset();
        FrameworkTest::TearDown();
    }
    ReadWriteTXT* Make() {
        auto* r = world().CreateObject("rewriter")->AddComponent<ReadWriteTXT>();
        r->path = (folder_ / "data.txt").string();
        return r;
    }
    engine::testing::TempFolder folder_;
};

TEST_F(ReadWriteTXTTest, DefaultPatternRemovesLeadingNumbersAndAddsALineEnd) {
    Write(folder_ / "data.txt", "12,apple\r\n7,pear\nname,0,x");
    ReadWriteTXT* r = Make();
    EXPECT_EQ(r->regex, "[1-9].*?,");
    EXPECT_TRUE(r->Replace());
    // "12," and "7," match from a digit to the nearest comma. The 0 is outside [1-9], so the last
    // line stays; the carriage return is gone after reading by lines.
    EXPECT_EQ(Read(folder_ / "data.txt"), "apple\npear\nname,0,x\n\n");
}

TEST_F(ReadWriteTXTTest, GroupsInTheReplacement) {
    Write(folder_ / "data.txt", "a=1\nb=2\n");
    ReadWriteTXT* r = Make();
    r->regex = "(\\w)=(\\d)";
    r->newTxt = "$2:$1";
    EXPECT_TRUE(r->Replace());
    EXPECT_EQ(Read(folder_ / "data.txt"), "1:a\n2:b\n\n");
}

TEST_F(ReadWriteTXTTest, FailuresLeaveTheFileAsItWas) {
    Write(folder_ / "data.txt", "keep me\n");
    ReadWriteTXT* r = Make();
    engine::LogCapture log;

    r->regex = "(unclosed";
    EXPECT_FALSE(r->Replace());
    EXPECT_TRUE(log.Contains("ReadWriteTXT.Replace: bad pattern"));

    // A pattern that backtracks without end runs out of its match limit.
    Write(folder_ / "data.txt", std::string(40, 'a') + "!\n");
    // The "!" stops the match from ending after the 40 letters, and the nested repeats can split
    // them in 2^39 ways, far beyond the limit of 2,000,000.
    r->regex = "(a+)+$";
    EXPECT_FALSE(r->Replace());
    EXPECT_EQ(Read(folder_ / "data.txt"), std::string(40, 'a') + "!\n");

    r->regex = "a";
    // The pattern now matches and newTxt is empty, so a write that got through would visibly strip
    // the letters.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Rename);
    EXPECT_FALSE(r->Replace());
    EXPECT_EQ(Read(folder_ / "data.txt"), std::string(40, 'a') + "!\n");

    r->path = (folder_ / "missing.txt").string();
    EXPECT_FALSE(r->Replace());
    EXPECT_TRUE(log.Contains("ReadWriteTXT.Replace: cannot read"));
}

}  // namespace
}  // namespace VyrGame
