/*
 * Exercises the login at two levels: the file-backed flow against real files in the fixture's data
 * folder, and the base class alone through a flow that reports on command. A recording subclass
 * writes each load and the platform step into one event list, so that order can be compared as a
 * whole. The logins here finish inside StartLogin, which is why results are checked straight after
 * the call and callbacks can capture locals by reference.
 */
#include "framework_data/login/default_login_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/log/log_capture.h"
#include "framework_data/login/login_flow.h"
#include "framework_data/login/ps4_login_flow.h"
#include "framework_data/login/testing/login_fixture.h"
#include "framework_data/login/xbox_login_flow.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/save_slot_manager.h"
#include "framework_data/social/default_social_platform.h"
#include "framework_data/social/social_manager.h"

namespace VyrGame {
namespace {

using testing::LoginTest;
using Events = std::vector<std::string>;

// The game's login with the user id given directly and every step recorded:
// "load:<file>" when a store has loaded, "social" when the achievement
// platform step runs.
class RecordingLogin : public DefaultLoginFlow {
  public:
    std::string userId;
    // Not owned; has to be set before the login starts, since each store's listener copies the
    // pointer when the store is made.
    Events* events = nullptr;
    // Holds every store in creation order and keeps replaced ones alive, so a test can still ask
    // whether they were disposed.
    std::vector<std::shared_ptr<BaseSaveData>> created;

  protected:
    // Skips the project settings, so a test can give the id directly, including ones that must be
    // refused.
    void OnLoginHandle() override { StartLoadSaveData(userId); }
    std::shared_ptr<BaseSaveData> CreateSaveData(const std::string& fileName, bool mainSlot) override {
        auto store = DefaultLoginFlow::CreateSaveData(fileName, mainSlot);
        Events* log = events;
        // The file name is captured by value because the parameter is only a reference, and the
        // listener does not touch the flow itself.
        store->OnLoadSuccessHandle.Add(engine::Delegate<std::string>([log, fileName](const std::string&) {
            if (log) log->push_back("load:" + fileName);
        }));
        created.push_back(store);
        return store;
    }
    void OnLoadDataSuccessHandle() override {
        // Recorded before the base step, so "social" comes ahead of the success callback and
        // appears even when a platform is already active.
        if (events) events->push_back("social");
        DefaultLoginFlow::OnLoadDataSuccessHandle();
    }
};

// A login that reports only when told to.
class ManualLogin : public BaseLoginFlow {
  public:
    int logins = 0;
    int inits = 0;
    int destroys = 0;
    void Succeed() { LoginSuccessHandle(); }
    void Fail(const std::string& reason) { LoginFailHandle(reason); }

  protected:
    void OnInitHandle() override { ++inits; }
    void OnLoginHandle() override { ++logins; }
    void OnDestroyHandle() override { ++destroys; }
};

// Adds the recording flow to the login fixture; tests that need no services use plain TEST with
// ManualLogin instead.
class LoginFlowTest : public LoginTest {
  protected:
    std::shared_ptr<RecordingLogin> MakeLogin(bool enableSlot, std::string userId = "") {
        auto flow = std::make_shared<RecordingLogin>();
        flow->events = &events_;
        flow->userId = std::move(userId);
        flow->Init(enableSlot);
        return flow;
    }

    Events events_;
};

TEST_F(LoginFlowTest, FirstStartWritesTheThreeFilesBeforeSuccessAndInstallsTheLocalPlatform) {
    std::string mainText, settingsText, slotText;
    bool platformAtSuccess = false;
    auto flow = LoginFlow::SmartLoginFlow();
    flow->StartLogin(BaseLoginFlow::SuccessHandle([&] {
                         // Read inside the callback: this shows the files were already written
                         // when success was reported, not merely by the time StartLogin returned.
                         mainText = Read(SaveFile("savedata.sav"));
                         settingsText = Read(SaveFile("settings.sav"));
                         slotText = Read(SaveFile("slotDescription.sav"));
                         platformAtSuccess = Visitor::Social()->ActivePlatform() != nullptr;
                     }),
                     BaseLoginFlow::FailHandle([](const std::string& r) { ADD_FAILURE() << r; }));

    // A fresh store writes an empty object, while the slot file already holds one key whose value
    // is itself JSON text.
    EXPECT_EQ(mainText, "{}");
    EXPECT_EQ(settingsText, "{}");
    EXPECT_EQ(slotText, R"({"SlotDescription":"{}"})");
    EXPECT_TRUE(platformAtSuccess);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultSocialPlatform>(Visitor::Social()->ActivePlatform()), nullptr);
    EXPECT_TRUE(flow->IsSuccess());
    EXPECT_FALSE(flow->IsBusy());
    EXPECT_EQ(Entries(DataRoot() / "savedatas"),
              (std::vector<std::string>{"savedata.sav", "settings.sav", "slotDescription.sav"}));
    // The roles are the file stores.
    auto main = std::dynamic_pointer_cast<SaveDataForFile>(MainStore());
    auto settings = std::dynamic_pointer_cast<SaveDataForFile>(SettingsStore());
    ASSERT_TRUE(main && settings);
    EXPECT_EQ(main->InitFileName(), "savedata");
    EXPECT_EQ(settings->InitFileName(), "settings");
    // The slot store is handed to the slot service before it loads, so its loaded flag shows that
    // the third action ran.
    EXPECT_EQ(Visitor::SaveSlot()->SlotDescriptionFileData()->IsLoaded(), true);
}

TEST_F(LoginFlowTest, StoresLoadInOrderAndTheCallbackIsClearedBeforeItRuns) {
    auto flow = MakeLogin(true);
    int firstCalls = 0;
    int secondCalls = 0;
    // Starts as true, so the later check fails if the callback never runs.
    bool busyInCallback = true;
    flow->StartLogin(BaseLoginFlow::SuccessHandle([&] {
                         ++firstCalls;
                         busyInCallback = flow->IsBusy();
                         events_.push_back("success");
                         // The callback may start the next login at once.
                         flow->StartLogin(BaseLoginFlow::SuccessHandle([&] {
                                              ++secondCalls;
                                              events_.push_back("success2");
                                          }),
                                          nullptr);
                     }),
                     BaseLoginFlow::FailHandle([](const std::string& r) { ADD_FAILURE() << r; }));

    // Five events a login. The second group starts only after "success", because that login is
    // started from within the first one's callback.
    EXPECT_EQ(events_,
              (Events{"load:savedata", "load:settings", "load:slotDescription", "social", "success",
                      "load:savedata", "load:settings", "load:slotDescription", "social", "success2"}));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(busyInCallback);
    // The second login replaced and disposed the first one's stores.
    ASSERT_EQ(flow->created.size(), 6u);
    // Entries 0 to 2 belong to the first login and 3 to 5 to the second, each in the order main,
    // settings, slot descriptions.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(flow->created[i]->IsDisposed()) << i;
    EXPECT_EQ(MainStore(), flow->created[3]);
    EXPECT_EQ(SettingsStore(), flow->created[4]);
    EXPECT_EQ(Visitor::SaveSlot()->SlotDescriptionFileData(), flow->created[5]);
}

TEST_F(LoginFlowTest, ADamagedMainFileStillCompletesTheLoginAndKeepsTheBadBytes) {
    // An empty file, a cut-off object, plain text, valid JSON whose value is a number instead of a
    // string, and NUL bytes. The last needs its explicit length, as a plain literal would end at
    // the first NUL and repeat the empty case.
    const std::vector<std::string> damaged = {"", "{\"Score\":\"7\"", "not json at all", R"({"Score":7})",
                                              std::string("\0\0\0", 3)};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE("main file \"" + bytes + "\"");
        // Every round starts from new services and no files. Without the removal below, a backup
        // from one round could restore the main file in the next.
        ResetServices();
        Visitor::Internal_Reset();
        RegisterSaveServices();
        std::filesystem::remove_all(DataRoot() / "savedatas");
        std::filesystem::remove_all(DataRoot() / "savedatas_backup");
        Write(SaveFile("savedata.sav"), bytes);
        // Made anew each round, so the error count covers this damage alone.
        engine::LogCapture capture;

        std::string reason;
        ASSERT_TRUE(Login(&reason)) << reason;

        EXPECT_TRUE(MainStore()->IsLoaded());
        EXPECT_GE(capture.CountLevel(engine::LogLevel::Error), 1) << "the damage is reported";
        // The game is playable: a change reaches the main file.
        MainStore()->SetString("Score", "1");
        MainStore()->SaveDataNow();
        // Only the new value is there: nothing from the damaged content, such as the 7, was taken
        // over.
        EXPECT_EQ(Read(SaveFile("savedata.sav")), R"({"Score":"1"})");
        // The damaged bytes are kept in the backup folder.
        bool kept = false;
        // The backup's name is not fixed here, so the files are searched by content.
        for (const auto& name : Entries(DataRoot() / "savedatas_backup")) {
            if (Read(DataRoot() / "savedatas_backup" / name) == bytes) kept = true;
        }
        EXPECT_TRUE(kept);
    }
}

TEST_F(LoginFlowTest, ADamagedMainFileIsRestoredFromTheNewestCleanBackup) {
    // The backup is in place before the login and the main file is cut off mid-value, so the 5 can
    // only come from the backup.
    Write(DataRoot() / "savedatas_backup" / "savedata_2024101.sav", R"({"Score":"5"})");
    Write(SaveFile("savedata.sav"), "{\"Score\":\"");
    engine::LogCapture capture;

    ASSERT_TRUE(Login());

    EXPECT_EQ(MainStore()->GetString("Score", ""), "5");
    // The restored content is also written back to the main file, not just held in memory.
    EXPECT_EQ(Read(SaveFile("savedata.sav")), R"({"Score":"5"})");
}

TEST_F(LoginFlowTest, AnUnreadableSettingsFileFailsTheLoginAfterTheMainStoreAndSkipsTheSlots) {
    // A folder in the settings file's place cannot be read as a file.
    std::filesystem::create_directories(SaveFile("settings.sav"));
    auto flow = MakeLogin(true);
    engine::LogCapture capture;

    std::string reason;
    EXPECT_FALSE(RunLogin(flow, &reason));

    // Looks for the prefix only, since the rest of the message depends on the failure.
    EXPECT_EQ(reason.rfind("存档读取失败:", 0), 0u) << reason;
    // No "social" either: the platform step belongs to the complete event, which a failed sequence
    // does not reach.
    EXPECT_EQ(events_, (Events{"load:savedata"}));
    EXPECT_FALSE(flow->IsSuccess());
    EXPECT_FALSE(flow->IsBusy());
    EXPECT_EQ(MainStore(), flow->created[0]);
    EXPECT_TRUE(MainStore()->IsLoaded());
    // All three stores exist before loading starts, so the failed settings store stays registered
    // and the slot store is there but not loaded.
    EXPECT_EQ(SettingsStore(), flow->created[1]);
    EXPECT_FALSE(flow->created[2]->IsLoaded());
    // A store writes its file only after loading, so a skipped one leaves no file.
    EXPECT_FALSE(Exists(SaveFile("slotDescription.sav")));
    EXPECT_EQ(Visitor::Social()->ActivePlatform(), nullptr);

    // Once the file is readable again, a new login succeeds.
    std::filesystem::remove_all(SaveFile("settings.sav"));
    events_.clear();
    // The same flow object is used again: the failure cleared its busy state, and new stores are
    // created for this attempt.
    EXPECT_TRUE(RunLogin(flow));
    EXPECT_EQ(events_, (Events{"load:savedata", "load:settings", "load:slotDescription", "social"}));
}

TEST_F(LoginFlowTest, UserIdNamesTheFilesButNotTheKeys) {
    // Written before the login because the id comes from the project settings here, through the
    // real OnLoginHandle.
    WriteContent("VyrSetting.json",
                 R"({"type": "VyrGame.VyrSetting", "fields": {"gameSetting": {"defaultUserId": "u1"}}})");
    ASSERT_TRUE(Login());
    MainStore()->SetString("Score", "3");
    MainStore()->SaveDataNow();

    EXPECT_EQ(Entries(DataRoot() / "savedatas"),
              (std::vector<std::string>{"savedata_u1.sav", "settings_u1.sav", "slotDescription_u1.sav"}));
    // The id appears in the file name while the key remains plain "Score", as the store itself is
    // created with an empty user id.
    EXPECT_EQ(Read(SaveFile("savedata_u1.sav")), R"({"Score":"3"})");
    EXPECT_EQ(MainStore()->UserId(), "");
}

TEST_F(LoginFlowTest, AnUnsafeUserIdFailsTheLoginAndCreatesNoStore) {
    for (const std::string& userId :
         std::vector<std::string>{"../x", "a/b", std::string(65, 'u'), std::string("u\0", 2)}) {
        SCOPED_TRACE(userId);
        events_.clear();
        auto flow = MakeLogin(true, userId);
        engine::LogCapture capture;
        std::string reason;
        EXPECT_FALSE(RunLogin(flow, &reason));
        EXPECT_NE(reason.find("user id"), std::string::npos) << reason;
        // The logged text and the reason given to the caller have to agree.
        EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "DefaultLoginFlow: login refused: " + reason));
        // The id is checked before the first CreateSaveData, so neither a store nor, as checked
        // after the loop, a folder appears.
        EXPECT_TRUE(flow->created.empty());
        EXPECT_TRUE(events_.empty());
        EXPECT_FALSE(flow->IsBusy());
    }
    EXPECT_FALSE(Exists(DataRoot() / "savedatas"));
}

TEST_F(LoginFlowTest, WithoutSlotsOnlyTheMainStoreExistsAndServesAsSettings) {
    auto flow = MakeLogin(false);
    ASSERT_TRUE(RunLogin(flow));

    EXPECT_EQ(events_, (Events{"load:savedata", "social"}));
    EXPECT_EQ(Entries(DataRoot() / "savedatas"), (std::vector<std::string>{"savedata.sav"}));
    // With no settings store registered, asking for it answers with the main store.
    EXPECT_EQ(SettingsStore(), MainStore());
    EXPECT_FALSE(Visitor::SaveSlot()->IsEnable());
}

TEST_F(LoginFlowTest, AnActivePlatformIsKept) {
    auto platform = std::make_shared<DefaultSocialPlatform>();
    // Set up before the login; comparing the pointer afterwards shows it was not replaced by a new
    // platform of the same class.
    Visitor::Social()->Init(platform);
    ASSERT_TRUE(Login());
    EXPECT_EQ(Visitor::Social()->ActivePlatform(), platform);
}

// ManualLogin touches no services and never ends by itself, which leaves the flow busy for the
// second StartLogin.
TEST(BaseLoginFlowTest, StartWhileBusyIsIgnoredAndCallbacksAreTakenOnce) {
    auto flow = std::make_shared<ManualLogin>();
    Events events;
    flow->StartLogin(
        BaseLoginFlow::SuccessHandle([&] { events.push_back("ok1"); }),
        BaseLoginFlow::FailHandle([&](const std::string& r) { events.push_back("fail1:" + r); }));
    flow->StartLogin(
        BaseLoginFlow::SuccessHandle([&] { events.push_back("ok2"); }),
        BaseLoginFlow::FailHandle([&](const std::string& r) { events.push_back("fail2:" + r); }));
    EXPECT_EQ(flow->logins, 1);
    EXPECT_TRUE(flow->IsBusy());

    // Reaches fail1 and not fail2: the ignored call must not overwrite the pending callbacks.
    flow->Fail("disk gone");
    EXPECT_EQ(events, (Events{"fail1:disk gone"}));
    EXPECT_FALSE(flow->IsSuccess());
    EXPECT_FALSE(flow->IsBusy());
    // Both callbacks were cleared: later reports reach no one.
    flow->Fail("again");
    // Calling an emptied delegate does nothing, though the report still changes the flow's success
    // state.
    flow->Succeed();
    EXPECT_EQ(events, (Events{"fail1:disk gone"}));

    flow->StartLogin(BaseLoginFlow::SuccessHandle([&] { events.push_back("ok3"); }), nullptr);
    flow->Succeed();
    EXPECT_EQ(events, (Events{"fail1:disk gone", "ok3"}));
    EXPECT_TRUE(flow->IsSuccess());
    EXPECT_EQ(flow->logins, 2);
    EXPECT_EQ(flow->inits, 0) << "StartLogin does not require Init";
}

// Were the members cleared after the call instead of before, the callbacks of the nested login
// would be wiped and "fail2:later" would be missing.
TEST(BaseLoginFlowTest, ALoginStartedFromACallbackKeepsItsOwnCallbacks) {
    auto flow = std::make_shared<ManualLogin>();
    Events events;
    const auto second = [&] {
        flow->StartLogin(
            BaseLoginFlow::SuccessHandle([&] { events.push_back("ok2"); }),
            BaseLoginFlow::FailHandle([&](const std::string& r) { events.push_back("fail2:" + r); }));
    };
    flow->StartLogin(BaseLoginFlow::SuccessHandle([&] {
                         events.push_back("ok1");
                         second();
                     }),
                     BaseLoginFlow::FailHandle([&](const std::string& r) {
                         events.push_back("fail1:" + r);
                         second();
                     }));

    flow->Succeed();
    ASSERT_TRUE(flow->IsBusy()) << "the second login runs";
    flow->Fail("later");
    EXPECT_EQ(events, (Events{"ok1", "fail2:later"}));
    // Two and not three: the second login's failure callback only records and starts nothing.
    EXPECT_EQ(flow->logins, 2);
}

TEST(BaseLoginFlowTest, OnlyTheFirstInitCounts) {
    // A stack object will do, as Init does not need shared ownership.
    ManualLogin flow;
    flow.Init(false);
    // The second call has the opposite value, so the check below tells which one was kept.
    flow.Init(true);
    EXPECT_FALSE(flow.IsEnableSlot());
    EXPECT_TRUE(flow.IsInit());
    EXPECT_EQ(flow.inits, 1);
}

TEST_F(LoginFlowTest, TheHolderMakesOneSmartFlowAndChecksCustomClasses) {
    auto smart = LoginFlow::SmartLoginFlow();
    EXPECT_EQ(LoginFlow::SmartLoginFlow(), smart);
    EXPECT_EQ(LoginFlow::CurrentLoginFlow(), smart);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultLoginFlow>(smart), nullptr);
    EXPECT_TRUE(smart->IsEnableSlot());
    // A flow is already held and it is not of the requested class, so the request throws instead
    // of replacing it.
    EXPECT_THROW(LoginFlow::CreateCustomLoginFlow<XBoxLoginFlow>(true), engine::ProgrammingError);
    // The held flow is of this class, so it is returned and no second one is made.
    EXPECT_EQ(LoginFlow::CreateCustomLoginFlow<DefaultLoginFlow>(false), smart);

    LoginFlow::Clean();
    EXPECT_EQ(LoginFlow::CurrentLoginFlow(), nullptr);

    auto manual = LoginFlow::CreateCustomLoginFlow<ManualLogin>(false);
    // Creating through the holder also runs Init, unlike the flows built directly with
    // make_shared.
    EXPECT_EQ(manual->inits, 1);
    EXPECT_FALSE(manual->IsEnableSlot());
    EXPECT_EQ(LoginFlow::CurrentLoginFlow(), manual);
    LoginFlow::Clean();
    // Clean runs the flow's destroy hook once before the holder lets go; the local pointer keeps
    // the object readable.
    EXPECT_EQ(manual->destroys, 1);

    LoginFlow::InitLoginFlow(nullptr, true);
    // A null flow is accepted and leaves the holder empty.
    EXPECT_EQ(LoginFlow::CurrentLoginFlow(), nullptr);
}

TEST_F(LoginFlowTest, ConsoleLoginsSucceedAtOnceWithoutStores) {
    // These flows report success without making a store, so not even the save folder is created.
    EXPECT_TRUE(RunLogin(std::make_shared<XBoxLoginFlow>()));
    EXPECT_TRUE(RunLogin(std::make_shared<PS4LoginFlow>()));
    EXPECT_FALSE(Exists(DataRoot() / "savedatas"));
}

TEST_F(LoginFlowTest, TheLocatorKeepsTheLoginFlowUntilReset) {
    Visitor::LoginFlow = LoginFlow::SmartLoginFlow();
    EXPECT_EQ(Visitor::LoginFlow, LoginFlow::CurrentLoginFlow());
    // Two calls give the same service rather than a new one each time.
    EXPECT_EQ(Visitor::SaveSlot(), Visitor::SaveSlot());
    EXPECT_EQ(Visitor::Social().get(), &SocialManager::Instance());
    Visitor::Internal_Reset();
    // The reset drops the locator's own pointer to the flow.
    EXPECT_EQ(Visitor::LoginFlow, nullptr);
}

}  // namespace
}  // namespace VyrGame
