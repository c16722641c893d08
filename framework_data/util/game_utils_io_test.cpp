// Captures, capture files, texture conversions, the folder check, text
// files, the background worker and loading a capture over the web.

#include "framework_data/util/game_utils_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/screen.h"
#include "engine/platform/testing/temp_folder.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/time/frame_loop.h"
#include "engine/web/http_client.h"
#include "engine/web/testing/loopback_server.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/util/game_utils_thread_utils.h"
#include "framework_data/util/game_utils_web_load.h"
#include "framework_data/util/main_thread_manager.h"

namespace VyrGame {
namespace {

namespace fs = std::filesystem;
using IO = GameUtils::IO;

// Collects callbacks from other threads.
class Inbox {
  public:
    // Runs on whichever thread delivers the callback. The event and its thread id are stored under
    // one lock, so events_[i] and threads_[i] describe the same call.
    void Put(const IO::ImageIOEventData& e) {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    bool WaitFor(std::size_t count) {
        // Waits at most ten seconds, so a callback that fails to come gives false instead of a
        // hang. The predicate is tested before sleeping too, so events that arrived before this
        // call count.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= count; });
    }
    std::vector<IO::ImageIOEventData> Events() {
        // Returns a copy made under the lock; the caller can index it while later callbacks still
        // append to the original.
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<IO::ImageIOEventData> events_;
    std::vector<std::thread::id> threads_;
};

// Binary mode keeps line endings and picture bytes as they are on disk, so results can be compared
// byte for byte. A file that can't be opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Prepares input without going through the code under test. Missing parent folders are created,
// and an existing file is replaced.
void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives the capture tests a camera that clears to opaque red in a world with nothing drawn, so the
// expected pixel is known. Process-wide state (main thread manager, screen size, write faults) is
// reset around each test because it would otherwise leak into the next one.
class GameUtilsIOTest : public testing::FrameworkTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, since world() is used below to create the camera.
        FrameworkTest::SetUp();
        MainThreadManager::Internal_Reset();
        engine::Screen::ResetForTests();
        engine::SceneObject* o = world().CreateObject("Camera");
        camera_ = o->AddComponent<engine::Camera>();
        camera_->SetClearColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override {
        // Drops a write fault that a test armed but did not use up; left armed, it would hit a
        // save in a later test.
        engine::AtomicFileFaults::Reset();
        MainThreadManager::Internal_Reset();
        FrameworkTest::TearDown();
    }
    // Steps frames until the log has a line containing the fragment.
    bool StepUntilLogged(const engine::LogCapture& log, const std::string& fragment) {
        // Waits up to 500 frames with a 2 ms sleep each, so at least one second before giving up.
        // Stepping lets work queued for the main thread run, and the sleep gives the background
        // thread real time to finish. The check after the loop covers a line logged by the last
        // step.
        for (int i = 0; i < 500; ++i) {
            if (log.Contains(fragment)) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return log.Contains(fragment);
    }
    // Only builds the path inside the test's folder; nothing is created, so tests can also use it
    // for files that must be missing.
    std::string P(const std::string& name) const { return (folder_ / name).string(); }

    engine::Camera* camera_ = nullptr;
    engine::testing::TempFolder folder_;
};

TEST_F(GameUtilsIOTest, CaptureSizeFollowsTheScreen) {
    // The reset screen is 1920 x 1080, so a factor of 0.5 gives 960 x 540.
    auto half = IO::CaptureImage(*camera_, 0.5f);
    EXPECT_EQ(half->width(), 960);
    EXPECT_EQ(half->height(), 540);
    EXPECT_EQ(half->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(half->GetPixel(10, 10), engine::Color8(255, 0, 0, 255)) << "the camera's view, nothing drawn";
    engine::Screen::SetSize(200, 100);
    // Sizes are cut off, not rounded: 200 * 0.333 = 66.6 becomes 66, and 100 * 0.333 = 33.3
    // becomes 33.
    auto scaled = IO::CaptureImage(*camera_, 0.333f);
    EXPECT_EQ(scaled->width(), 66);
    EXPECT_EQ(scaled->height(), 33);

    // A size that would need gigabytes is refused, and nothing is saved.
    engine::LogCapture log;
    // On the 200 x 100 screen this factor asks for 200000 x 100000 pixels, about 60 GB at three
    // bytes each. Both entry points return null and log one error each, hence the count of 2.
    EXPECT_EQ(IO::CaptureImage(*camera_, 1000.0f), nullptr);
    EXPECT_EQ(IO::SaveCaptureImageAsyn(*camera_, P("huge.png"), "", nullptr, 1000.0f), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_FALSE(std::filesystem::exists(P("huge.png")));
}

TEST_F(GameUtilsIOTest, SavedCaptureLoadsBackWithItsData) {
    engine::Screen::SetSize(40, 20);
    engine::LogCapture log;
    Inbox saved;
    // The "capture" folder does not exist yet, so the save has to create it.
    const std::string path = P("capture/slot1.png");
    auto texture = IO::SaveCaptureImageAsyn(*camera_, path, "{\"level\":3}", [&](const auto& e) { saved.Put(e); }, 1.0f);
    ASSERT_NE(texture, nullptr);
    // Waiting comes before reading Events()[0], because indexing an empty vector is undefined. It
    // also keeps the inbox, captured by reference, alive until the callback has used it.
    ASSERT_TRUE(saved.WaitFor(1));
    const IO::ImageIOEventData written = saved.Events()[0];
    EXPECT_EQ(written.path, path);
    EXPECT_EQ(written.data, "{\"level\":3}");
    EXPECT_EQ(saved.Threads()[0] == std::this_thread::get_id(), false) << "callbacks run off the main thread";
    // The event carries the complete file content, the extended data at the end included, not just
    // the encoded picture.
    EXPECT_EQ(Read(path), std::string(written.bytes.begin(), written.bytes.end()));
    // The callback comes from another thread, but this line may need frames to run before it shows
    // up, so it is waited for by stepping.
    ASSERT_TRUE(StepUntilLogged(log, "照片已放至:" + path));

    Inbox loaded;
    IO::LoadCaptureImageAsyn(path, [&](const auto& e) { loaded.Put(e); });
    ASSERT_TRUE(loaded.WaitFor(1));
    const IO::ImageIOEventData back = loaded.Events()[0];
    EXPECT_EQ(back.data, "{\"level\":3}");
    EXPECT_EQ(back.bytes, written.bytes);
    // The 2 x 2 passed here gives way to the picture's real size, 40 pixels wide. The data line
    // behind the picture does not disturb decoding, and as PNG is lossless the pixels must match
    // the captured texture exactly.
    auto decoded = IO::BytesToTexture2D(back.bytes, 2, 2);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 40);
    EXPECT_EQ(decoded->GetPixels32(), texture->GetPixels32());
}

TEST_F(GameUtilsIOTest, ExtendedDataOfSeveralLinesComesBackAsItsLastLine) {
    Inbox saved;
    engine::Screen::SetSize(8, 8);
    // Loading keeps just what follows the last newline, so "first" and "second" are lost on the
    // way back. Callers that need all their data must store it on a single line.
    IO::SaveCaptureImageAsyn(*camera_, P("multi.png"), "first\r\nsecond\nthird", [&](const auto& e) { saved.Put(e); },
                             1.0f);
    ASSERT_TRUE(saved.WaitFor(1));
    Inbox loaded;
    IO::LoadCaptureImageAsyn(P("multi.png"), [&](const auto& e) { loaded.Put(e); });
    ASSERT_TRUE(loaded.WaitFor(1));
    EXPECT_EQ(loaded.Events()[0].data, "third");

    const std::string bytes = "abc\nlast";
    EXPECT_EQ(IO::LastLine(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), "last");
    // A final newline leaves nothing after it, so the result is empty; without any newline, as in
    // the next case, the whole input is the last line.
    EXPECT_EQ(IO::LastLine(std::vector<std::uint8_t>{'x', '\n'}), "");
    EXPECT_EQ(IO::LastLine(std::vector<std::uint8_t>{'o', 'n', 'l', 'y'}), "only");
}

TEST_F(GameUtilsIOTest, MissingOrEmptyCapturesAreReportedOnTheMainThread) {
    engine::LogCapture log;
    // This file exists but holds no bytes; it must be treated like the one that is missing
    // altogether.
    Write(P("empty.png"), "");
    int calls = 0;
    IO::LoadCaptureImageAsyn(P("empty.png"), [&](const auto&) { ++calls; });
    IO::LoadCaptureImageAsyn(P("missing.png"), [&](const auto&) { ++calls; });
    // Both loads log the same text, so the loop counts lines. StepUntilLogged would stop at the
    // first one and leave the second load unchecked.
    for (int i = 0; i < 500 && log.Count("图片不存在") < 2; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(log.Count("图片不存在"), 2);
    EXPECT_EQ(calls, 0);
}

TEST_F(GameUtilsIOTest, AFailedSaveKeepsTheOldFileAndCallsNothing) {
    engine::Screen::SetSize(8, 8);
    // The old content need not be a picture: the test just needs bytes it can recognise
    // afterwards.
    Write(P("old.png"), "previous picture");
    engine::LogCapture log;
    // Makes one write fail at the stage where the data is written, so the save breaks off with the
    // old file in place.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    bool called = false;
    IO::SaveCaptureImageAsyn(*camera_, P("old.png"), "data", [&](const auto&) { called = true; }, 1.0f);
    // The failure line shows that the save has ended; checking the callback flag and the file
    // before that would prove nothing.
    ASSERT_TRUE(StepUntilLogged(log, "照片保存失败:" + P("old.png")));
    EXPECT_FALSE(called);
    EXPECT_EQ(Read(P("old.png")), "previous picture");
}

TEST_F(GameUtilsIOTest, LoadAllLogsAndLoadsEveryFile) {
    engine::Screen::SetSize(4, 4);
    Inbox saved;
    // Each file stores its own name as extended data, so a loaded event tells which file it came
    // from.
    for (const char* name : {"b.png", "a.png"})
        IO::SaveCaptureImageAsyn(*camera_, P(std::string("all/") + name), name, [&](const auto& e) { saved.Put(e); },
                                 1.0f);
    // Both files must be on disk before the folder is read, or the load would find fewer than two.
    ASSERT_TRUE(saved.WaitFor(2));
    engine::LogCapture log;
    Inbox loaded;
    IO::LoadCaptureAllImageAsyn(P("all"), [&](const auto& e) { loaded.Put(e); });
    ASSERT_TRUE(loaded.WaitFor(2));
    // The summary line is the number of files, a semicolon and the folder. No frame is stepped
    // between the call and these checks, so the lines can't depend on one.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "2;" + P("all")));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "LoadImage:" + P("all") + "/a.png"));
    std::vector<std::string> data;
    for (const auto& e : loaded.Events()) data.push_back(e.data);
    // Loads may finish in either order, so the results are sorted before comparing.
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(GameUtilsIOTest, FileCheckReportsLackAndSurplus) {
    Write(P("check/a"), "1");
    Write(P("check/b"), "2");
    std::vector<std::string> lack;
    std::vector<std::string> surplus;
    const std::string dir = P("check");
    // The list is the reference's counterpart, not the wanted state: "lack" receives files on disk
    // that the list does not name (a), "surplus" receives listed paths without a file (c). b is in
    // both and is reported to neither.
    IO::FileCheck(dir, {dir + "/b", dir + "/c"}, [&](const std::string& p) { lack.push_back(p); },
                  [&](const std::string& p) { surplus.push_back(p); });
    EXPECT_EQ(lack, (std::vector<std::string>{dir + "/a"}));
    EXPECT_EQ(surplus, (std::vector<std::string>{dir + "/c"}));

    // A listed path matches one file only; missing callbacks are fine.
    surplus.clear();
    // The first dir/a uses up the file, so the repeated entry has nothing left to match and comes
    // out as surplus.
    IO::FileCheck(dir, {dir + "/a", dir + "/a", dir + "/b"}, nullptr, [&](const std::string& p) { surplus.push_back(p); });
    EXPECT_EQ(surplus, (std::vector<std::string>{dir + "/a"}));
}

TEST_F(GameUtilsIOTest, TextureConversions) {
    // Four different colours in the four corners make a flipped or swapped axis visible in the
    // comparison.
    engine::Texture2D source(2, 2, engine::TextureFormat::RGB24);
    source.SetPixel(0, 0, engine::Color8(255, 0, 0));
    source.SetPixel(1, 0, engine::Color8(0, 255, 0));
    source.SetPixel(0, 1, engine::Color8(0, 0, 255));
    source.SetPixel(1, 1, engine::Color8(255, 255, 255));
    auto same = IO::TextureToTexture2D(source);
    EXPECT_EQ(same->format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(same->GetPixels32(), source.GetPixels32());
    // Just the outer corners are compared after enlarging 2 x 2 to 4 x 4, which leaves the
    // blending of the pixels between them open.
    auto big = IO::TextureToTexture2D(source, 4, 4);
    EXPECT_EQ(big->width(), 4);
    EXPECT_EQ(big->GetPixel(0, 0), engine::Color8(255, 0, 0, 255)) << "corners keep their colour";
    EXPECT_EQ(big->GetPixel(3, 3), engine::Color8(255, 255, 255, 255));

    const std::vector<std::uint8_t> png = IO::Texture2DToBytes(source);
    auto decoded = IO::BytesToTexture2D(png, 16, 16);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 2) << "the image's own size";
    engine::LogCapture log;
    // Three bytes can't form a picture: the result is null and an error is logged, with no
    // exception.
    EXPECT_EQ(IO::BytesToTexture2D(std::vector<std::uint8_t>{1, 2, 3}, 2, 2), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "图片解码失败"));
}

TEST_F(GameUtilsIOTest, TextFilesAndDeletion) {
    engine::LogCapture log;
    // Folder and file name are given apart here, and the missing folders are created. With an
    // empty name, as further down, the second argument is the full path of the file.
    EXPECT_TRUE(IO::SaveText("第一行\n", P("texts/deep"), "note.txt"));
    EXPECT_EQ(Read(P("texts/deep/note.txt")), "第一行\n");
    // The colon in the text messages is the full-width one, unlike the ASCII colon in the capture
    // messages; the match is exact.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "保存文本：" + P("texts/deep") + "/note.txt"));
    EXPECT_TRUE(IO::SaveText("whole", P("texts/plain.txt"), ""));
    EXPECT_EQ(Read(P("texts/plain.txt")), "whole");

    // SaveText reports failure through its return value as well as the log, and the earlier
    // "whole" must survive the failed write.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    EXPECT_FALSE(IO::SaveText("lost", P("texts/plain.txt"), ""));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "保存文本失败：" + P("texts/plain.txt")));
    EXPECT_EQ(Read(P("texts/plain.txt")), "whole");

    IO::Delete(P("texts/plain.txt"));
    EXPECT_FALSE(fs::exists(P("texts/plain.txt")));
    IO::Delete(P("texts/plain.txt"));  // missing: nothing
}

// Work for the background worker.
class CountingLink : public GameUtils::IThreadLink {
  public:
    // Keeps a reference, so the counter must outlive every queued link. It is atomic because the
    // worker increments it while the test thread may be using it.
    explicit CountingLink(std::atomic<int>& runs) : runs_(runs) {}
    void RunActing() override { ++runs_; }

  private:
    std::atomic<int>& runs_;
};

TEST_F(GameUtilsIOTest, WorkerRunsEverythingAndReportsErrorsOnTheMainThread) {
    // Obtains the manager on the test's own thread before any queued work can have an error to
    // report; SetUp has just reset it.
    MainThreadManager::Instance();
    engine::LogCapture log;
    std::atomic<int> runs{0};
    std::atomic<bool> offMain{true};
    std::atomic<bool> added{false};
    const std::thread::id mainId = std::this_thread::get_id();
    // Queued first on purpose: the 400 items behind it must still run, so an exception may not
    // stop the worker.
    GameUtils::ThreadUtils::AddAction([&] { throw std::runtime_error("disk gone"); });
    for (int i = 0; i < 200; ++i) {
        GameUtils::ThreadUtils::AddAction([&] {
            if (std::this_thread::get_id() == mainId) offMain = false;
            // Work added while a batch runs lands in the next one.
            runs.fetch_add(1);
            // exchange returns the previous value, so just the first action to get here sees false
            // and queues the one extra action.
            if (!added.exchange(true)) GameUtils::ThreadUtils::AddAction([&] { runs.fetch_add(1); });
        });
        GameUtils::ThreadUtils::AddAction(std::make_shared<CountingLink>(runs));
    }
    // The queued lambdas refer to locals of this test, so they must be done before it returns.
    // Being idle has to include the action added from inside a batch.
    ASSERT_TRUE(GameUtils::ThreadUtils::WaitUntilIdle(std::chrono::seconds(10)));
    // 200 lambdas, 200 links and one nested action make 401; the throwing action does not count.
    EXPECT_EQ(runs.load(), 401) << "nothing added during a batch is lost";
    EXPECT_TRUE(offMain.load());
    // No frame has been stepped since the throw, so the error must still be waiting for the main
    // thread. The stepping below is what brings it into the log.
    EXPECT_FALSE(log.Contains("disk gone")) << "reported on the main thread, not from the worker";
    ASSERT_TRUE(StepUntilLogged(log, "ThreadUtils: disk gone"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ThreadUtils: disk gone"));
}

// Hosts the routines of the web tests.
struct Runner : engine::Component {};

// Runs downloads against a local server. A routine on runner_ issues the request, and the hook
// polls the client as frames are stepped, so progress depends on RunUntil.
class WebImageTest : public GameUtilsIOTest {
  protected:
    void SetUp() override {
        GameUtilsIOTest::SetUp();
        // HttpClient::Main() is shared by the whole process, so its settings are kept here and put
        // back in TearDown.
        previousConfig_ = engine::HttpClient::Main().config();
        engine::HttpClient::Main().SetConfig(engine::LoopbackServer::ClientConfig());
        // Step() does not poll the client by itself in this fixture; without this hook a finished
        // request would not get back to the waiting routine.
        pollHook_ = world().loop().AddHook(engine::FrameStage::AsyncPoll, "test web poll",
                                           [] { engine::HttpClient::Main().Poll(); });
        runner_ = world().CreateObject("runner")->AddComponent<Runner>();
    }
    void TearDown() override {
        // Undoes SetUp while the world still exists: the hook belongs to its frame loop, and open
        // requests are cancelled before the settings change and the base tears down. The server is
        // a member, so it outlives all of this.
        world().loop().RemoveHook(pollHook_);
        engine::HttpClient::Main().CancelAll();
        engine::HttpClient::Main().SetConfig(previousConfig_);
        GameUtilsIOTest::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done) {
        // Allows up to 3000 frames with a 1 ms sleep each, which gives the server's thread time to
        // answer. done() is asked once more at the end, so it must be harmless to call repeatedly.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    engine::LoopbackServer server_;
    engine::HttpClientConfig previousConfig_;
    engine::FrameLoop::HookId pollHook_ = 0;
    engine::Component* runner_ = nullptr;
};

TEST_F(WebImageTest, ReadsTheTrailerFromTheDownloadedBytes) {
    engine::Texture2D picture(3, 2, engine::TextureFormat::RGB24);
    picture.Fill(engine::Color8(0, 128, 255));
    // The body has the layout of a saved capture: the PNG, a newline, then the data. The routine
    // should hand over "slot:7" without the newline.
    std::vector<std::uint8_t> body = picture.EncodePng();
    const std::string trailer = "\nslot:7";
    body.insert(body.end(), trailer.begin(), trailer.end());
    const std::string bodyText(body.begin(), body.end());
    // The handler keeps its own copy of the body, since it runs later on a server thread.
    server_.On("GET", "/capture.png", [bodyText](const httplib::Request&, httplib::Response& res) {
        res.set_content(bodyText, "image/png");
    });

    std::shared_ptr<engine::Texture2D> texture;
    std::string data;
    bool called = false;
    const std::string url = server_.Url("/capture.png");
    runner_->StartRoutine(GameUtils::WebLoad::LoadWebImage(url, [&](std::shared_ptr<engine::Texture2D> t,
                                                                    const std::string& d) {
        called = true;
        texture = std::move(t);
        data = d;
    }));
    ASSERT_TRUE(RunUntil([&] { return called; }));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    // The source has no alpha channel, so the decoded pixel is fully opaque.
    EXPECT_EQ(texture->GetPixel(2, 1), engine::Color8(0, 128, 255, 255));
    EXPECT_EQ(data, "slot:7");
    EXPECT_FALSE(fs::exists(url)) << "the address is never a local path";
}

TEST_F(WebImageTest, AFailedRequestOrABodyThatIsNoPictureLogs) {
    engine::LogCapture log;
    bool called = false;
    auto onEnd = [&](std::shared_ptr<engine::Texture2D>, const std::string&) { called = true; };
    // One request fails with a status of 404, the other succeeds with a body that can't be
    // decoded. Both end in the same log line, so the wait is for two of them, and neither may
    // reach the callback.
    runner_->StartRoutine(GameUtils::WebLoad::LoadWebImage(server_.Url("/status?code=404"), onEnd));
    runner_->StartRoutine(GameUtils::WebLoad::LoadWebImage(server_.Url("/text"), onEnd));
    ASSERT_TRUE(RunUntil([&] { return log.Count("图片不存在") >= 2; }));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace VyrGame
