// Runs the real binary the way a player or a script would.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/testing/temp_folder.h"

namespace {

// exitCode stays -1 when the pipe cannot be opened or the shell did not exit normally; a real exit
// status is 0 to 255, so the two cannot be confused.
struct Result {
    int exitCode = -1;
    std::string output;
};

// `prefix` goes before the binary (an environment change, say).
Result RunGame(const std::string& args, const std::string& prefix = "") {
    // The line goes through the shell, which splits args at spaces. Standard error is folded into
    // standard output, so the tests can search log lines and usage errors in one string.
    std::string command = prefix + std::string(BRINMOR4_BINARY) + " " + args + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    // pclose closes the reading end and then waits for the child, so it follows the loop that
    // reads to end of file. Closed earlier, a child still writing would be hit by SIGPIPE.
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only when WIFEXITED holds.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(GameBinary, RunsTheBundledFirstSceneHeadlessForSomeFramesAndExitsCleanly) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --frames 30 --content " BRINMOR4_CONTENT_DIR " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // An exit code of 0 alone would not show errors that the game logged and then carried on from.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(GameBinary, HelpListsTheOptions) {
    Result r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    // Checks that each name occurs somewhere in the help, so rewording a description does not
    // break the test.
    for (const char* option : {"--headless", "--frames", "--content", "--data-dir", "--seed", "--fixed-dt", "--screen",
                               "--renderer", "--screenshot", "--frame-stats", "--uncapped"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(GameBinary, AMissingContentFolderFailsWithAClearMessage) {
    engine::testing::TempFolder data;
    // The single frame bounds the run should the game ever start in spite of the missing folder.
    Result r = RunGame("--headless --frames 1 --content /nonexistent/content --data-dir " + data.Path().string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("Content folder not found: /nonexistent/content"), std::string::npos) << r.output;
}

// Holds both the scripts and the content they play, so the tests use it for --script and --content
// alike.
const std::string kWalkContent = std::string(BRINMOR4_SOURCE_DIR) + "/devtools/walkthrough/testdata";

TEST(GameBinary, PlaysAWalkthroughScriptHeadlessAndExitsZeroWhenItPasses) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --script " + kWalkContent + "/scripts/sample.walk --content " + kWalkContent +
                       " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The message repeats the script path as it was given on the command line, so both sides are
    // built from the same string.
    EXPECT_NE(r.output.find("Walkthrough passed: " + kWalkContent + "/scripts/sample.walk"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The script's restart kept the data folder: the store written before it is there.
    engine::FileReadResult store = engine::ReadWholeFile(data.Path() / "savedatas" / "savedata.sav");
    EXPECT_NE(store.data.find("Progress"), std::string::npos) << store.data;
}

TEST(GameBinary, AWalkthroughStopsAtTheFirstFailedExpectationWithItsLine) {
    engine::testing::TempFolder data;
    const auto script = data.Path() / "fail.walk";
    ASSERT_TRUE(engine::WriteFileAtomic(script, "launch --fresh\nexpect scene Second\nexpect scene Start\n").ok);
    // The game's data goes to the subfolder "d", apart from the script file.
    Result r = RunGame("--headless --script " + script.string() + " --content " + kWalkContent + " --data-dir " +
                       (data.Path() / "d").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ":2: expected scene Second; found scene \"Start\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("Walkthrough passed"), std::string::npos) << r.output;
}

TEST(GameBinary, AWalkthroughThatDoesNotParseRunsNothing) {
    engine::testing::TempFolder data;
    const auto script = data.Path() / "typo.walk";
    ASSERT_TRUE(engine::WriteFileAtomic(script, "launch --fresh\n\ntapp scene:World/Button\n").ok);
    Result r = RunGame("--headless --script " + script.string() + " --content " + kWalkContent);
    // Exit code 2 marks a script that does not parse; a failed expectation, and the unreadable
    // script below, give 1.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": line 3: unknown command \"tapp\""), std::string::npos) << r.output;
    // A game that starts prints its random seed, so the absence of that text is the sign that
    // nothing ran. The FIFO log test below checks that the text does appear in a normal run.
    EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << "the game started: " << r.output;

    Result missing = RunGame("--headless --script " + (data.Path() / "none.walk").string());
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("Walkthrough script not read: "), std::string::npos) << missing.output;

    Result help = RunGame("--help");
    EXPECT_NE(help.output.find("--script"), std::string::npos);
}

TEST(GameBinary, WindowOptionsAreCheckedBeforeTheGameStarts) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The sizes fail in ParseScreenSize for four different reasons: no separator, a zero side,
    // text after the height and no width. The unknown renderer is refused earlier, by the CLI11
    // transformer.
    const Case cases[] = {
        {"--screen 1920", "--screen: expected WxH with positive sizes, e.g. 1920x1080; got \"1920\""},
        {"--screen 0x1080", "got \"0x1080\""},
        {"--screen 1920x1080x2", "got \"1920x1080x2\""},
        {"--screen x1080", "got \"x1080\""},
        {"--renderer vulkan", "--renderer"},
    };
    for (const Case& c : cases) {
        Result r = RunGame(std::string("--headless --frames 1 ") + c.args);
        // main returns 2 for a bad size, but CLI11 picks its own code for a bad renderer name, so
        // only non-zero is asked for.
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << "the game started: " << r.output;
    }
}

TEST(GameBinary, WithoutADisplayTheGameRunsHeadlessAndReportsFrameStats) {
    engine::testing::TempFolder data;
    // No display named and no SDL driver chosen: the window cannot open.
    Result r = RunGame("--frames 12 --frame-stats --content " BRINMOR4_CONTENT_DIR " --data-dir " +
                           data.Path().string(),
                       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Running headless: no display (DISPLAY and WAYLAND_DISPLAY are unset)"),
              std::string::npos)
        << r.output;
    // The count must equal --frames; the text stops before the median, which differs from run to
    // run.
    EXPECT_NE(r.output.find("Frame stats: 12 frames, median "), std::string::npos) << r.output;
}

TEST(GameBinary, AScreenshotThatCannotBeWrittenExitsOne) {
    engine::testing::TempFolder data;
    // The parent folder is never created, so the write fails whatever the rights of the user
    // running the test.
    const std::string shot = (data.Path() / "missing-folder" / "shot.png").string();
    Result r = RunGame("--headless --frames 3 --screen 640x360 --screenshot " + shot + " --content " BRINMOR4_CONTENT_DIR
                       " --data-dir " + data.Path().string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The expected text ends at the colon because the reason after it is not part of this test.
    EXPECT_NE(r.output.find("[error] Screenshot not written: " + shot + ": "), std::string::npos) << r.output;
}

// Runs the bundled game headless for some frames with a time limit, so a
// hang fails the test instead of stalling it.
Result RunBundled(const std::filesystem::path& data, const std::string& more, int frames = 30,
                  const std::string& content = BRINMOR4_CONTENT_DIR) {
    // The prefix puts timeout directly in front of the binary. When the limit passes, timeout ends
    // the game and itself exits with 124, a code that no test here expects from the game.
    return RunGame("--headless --frames " + std::to_string(frames) + " --content " + content + " --data-dir " +
                       data.string() + " " + more,
                   "timeout 120 ");
}

TEST(GameBinaryHostileFiles, AFifoInPlaceOfTheLogIsRefusedAndTheGameRuns) {
    engine::testing::TempFolder data;
    const auto log = data.Path() / "brinmor4.log";
    // Opening a FIFO for writing normally blocks until something reads it, and nothing reads this
    // one. A game that simply opened its log would hang here until the time limit.
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    Result r = RunBundled(data.Path(), "");
    // Losing the log is not fatal: the error is reported and the run still ends with 0.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[error] Log file not used: " + log.string() + ": not a regular file (a FIFO)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Random seed"), std::string::npos) << r.output;
}

TEST(GameBinaryHostileFiles, AScreenshotIsNotWrittenOverAFifoNorAFolder) {
    engine::testing::TempFolder data;
    const auto fifo = data.Path() / "shot.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = data.Path() / "folder.png";
    std::filesystem::create_directory(folder);
    // Both targets exist before the run, one that could block a writer and one that cannot be
    // written as a file. The second member of each pair is the wording expected in the refusal.
    for (const auto& [target, kind] : {std::pair{fifo, "a FIFO"}, std::pair{folder, "a folder"}}) {
        Result r = RunBundled(data.Path() / "d", "--screen 320x180 --screenshot " + target.string(), 3);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("[error] Screenshot not written: " + target.string() + ": "), std::string::npos)
            << r.output;
        // Checks the reason as well, so a failure for some other cause, such as a missing folder,
        // does not pass.
        EXPECT_NE(r.output.find(target.string() + ": not a regular file (" + kind + "); not replaced"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("Screenshot written"), std::string::npos) << r.output;
        struct stat st {};
        // lstat looks at the entry itself and does not follow a link. A regular file at this path
        // would mean that the screenshot had taken the place of the FIFO or folder.
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << target << " was replaced";
    }
}

// A save the login cannot read stops the game with a message naming the file
// (headless: on standard error) and a non-zero exit; the file stays as it is.
TEST(GameBinaryHostileFiles, AnUnreadableSaveEndsTheGameWithAMessageAndKeepsTheFile) {
    struct Case {
        const char* name;
        // Puts the obstacle at the save's path. It returns void because ASSERT_EQ, used in one of
        // the lambdas, leaves its function with a plain return.
        std::function<void(const std::filesystem::path& save)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& save) { std::filesystem::create_directories(save); },
         "not a regular file"},
        {"a FIFO", [](const std::filesystem::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since both obstacles are made at the same relative path.
        engine::testing::TempFolder data;
        const auto save = data.Path() / "savedatas" / "savedata.sav";
        // mkfifo does not create missing parent folders, so "savedatas" must exist first.
        std::filesystem::create_directories(save.parent_path());
        c.make(save);
        // The save is read at login, so the run gets 600 frames instead of the default 30 to reach
        // that point.
        Result r = RunBundled(data.Path(), "", 600);
        EXPECT_NE(r.exitCode, 0) << c.name << ": " << r.output;
        // timeout's 124 would satisfy the non-zero check above, so a hang has to be ruled out
        // separately.
        EXPECT_NE(r.exitCode, 124) << c.name << ": the game hung";
        EXPECT_NE(r.output.find("brinmor4: The saved game could not be read, so the game cannot start."),
                  std::string::npos)
            << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(save.string() + ": " + c.reason), std::string::npos) << c.name << ": " << r.output;
        struct stat st {};
        ASSERT_EQ(::lstat(save.c_str(), &st), 0) << c.name;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.name << ": the file was replaced";
    }
}

TEST(GameBinaryHostileFiles, OutOfRangeOptionsAreUsageErrors) {
    struct Case {
        const char* args;
        const char* message;
    };
    // "-5" and 1000000001 parse but lie outside 0 to kMaxFrames, the twenty-digit number overflows
    // 64 bits, and "2.5" leaves ".5" unread. Both --fixed-dt values fall outside
    // CLI::Range(0.0001, 1.0) and fail during the parse.
    const Case cases[] = {
        {"--frames -5", "--frames: expected a whole number from 0 to 1000000000; got \"-5\""},
        {"--frames 99999999999999999999", "got \"99999999999999999999\""},
        {"--frames 1000000001", "got \"1000000001\""},
        {"--frames 2.5", "got \"2.5\""},
        {"--fixed-dt 1e-300", "--fixed-dt"},
        {"--fixed-dt 5", "--fixed-dt"},
    };
    for (const Case& c : cases) {
        // No --frames limit takes effect in these runs, so if a bad value were let through, only
        // timeout would end them.
        Result r = RunGame(std::string("--headless ") + c.args, "timeout 30 ");
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.exitCode, 124) << c.args << ": ran until the time limit";
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(r.output.find("Random seed"), std::string::npos) << c.args << ": the game started: " << r.output;
    }
}

TEST(GameBinaryHostileFiles, AHeadlessRunEndsWhenItsFirstSceneCannotLoad) {
    engine::testing::TempFolder data;
    Result r = RunGame("--headless --scene NoSuchScene --content " BRINMOR4_CONTENT_DIR " --data-dir " +
                           data.Path().string(),
                       "timeout 60 ");
    // Without --frames the run has no end of its own, so exit code 1 shows that the failed scene
    // ended it; a run that carried on would give 124.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("[error] First scene not loaded: "), std::string::npos) << r.output;
}

// A copy of the bundled content that a test may spoil.
class ContentCopy {
public:
    // dir_ is initialized before this body runs, so root() already has an existing parent. The
    // copy creates the "content" folder itself.
    ContentCopy() { std::filesystem::copy(BRINMOR4_CONTENT_DIR, root(), std::filesystem::copy_options::recursive); }
    std::filesystem::path root() const { return dir_.Path() / "content"; }
    // Replaces a file by its path relative to root(). The method returns void, as ASSERT_TRUE
    // requires.
    void Write(const std::string& relative, const std::string& text) const {
        ASSERT_TRUE(engine::WriteFileAtomic(root() / relative, text).ok) << relative;
    }

private:
    engine::testing::TempFolder dir_;
};

TEST(GameBinaryHostileFiles, AFontFileOutsideTheContentIsNeverOpened) {
    // Two ways out of the content folder: an absolute path, and a relative one that climbs with
    // "..".
    for (const std::string file : {"/etc/passwd", "../outside/secret.ttf"}) {
        ContentCopy content;
        content.Write("Fonts/Default.font.json", "{\"file\": \"" + file + "\"}");
        engine::testing::TempFolder data;
        // The first play's hint on the title is drawn into the screenshot.
        Result r = RunBundled(data.Path(), "--screen 320x180 --screenshot " + (data.Path() / "s.png").string(), 420,
                              content.root().string());
        // A refused font is not fatal; the run finishes and still writes its screenshot.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("[error] resource path refused: " + file), std::string::npos) << file << r.output;
        // The labels fall back to the language's system font instead.
        EXPECT_NE(r.output.find("[warning] font not found: " + file + ", using "), std::string::npos) << r.output;
    }
}

TEST(GameBinaryHostileFiles, ADeeplyNestedTreeIsRefusedWithoutACrash) {
    ContentCopy content;
    std::string tree = "{\"name\": \"T_Title\", \"autoStart\": true, \"root\": ";
    constexpr int kDepth = 15000;
    // Each round opens one object and one array, so 15000 rounds nest more than 30,000 levels, far
    // beyond the 256 named in the expected message.
    for (int i = 0; i < kDepth; ++i) tree += "{\"type\": \"Sequence\", \"children\": [";
    tree += "{\"type\": \"Wait\"}";
    // Closes in reverse what the first loop opened. The brackets balance, so the depth is the only
    // thing wrong with the text.
    for (int i = 0; i < kDepth; ++i) tree += "]}";
    tree += "}";
    // The title's tree starts by itself on a first start.
    content.Write("Trees/TitleScene/T_Title.tree.json", tree);
    // The empty data folder is what makes this run a first start.
    engine::testing::TempFolder data;
    const auto start = std::chrono::steady_clock::now();
    Result r = RunBundled(data.Path(), "", 900, content.root().string());
    // Covers the whole run of 900 frames and is stricter than the 120 seconds of timeout, so a
    // very slow refusal fails too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // Output is cut to 4000 characters, so that a failure does not flood the test log.
    EXPECT_EQ(r.exitCode, 0) << "the game crashed: " << r.output.substr(0, 4000);
    EXPECT_NE(r.output.find("[error] Trees/TitleScene/T_Title.tree.json: malformed JSON: arrays and objects nest "
                            "deeper than 256 levels"),
              std::string::npos)
        << r.output.substr(0, 4000);
}

}  // namespace
