/*
 * Exercises the save manager both directly and through the Visitor locator, mostly with file
 * stores in the fixture's folder. Relay events are recorded as text in one shared list, so the
 * tests check their order as well as their presence. Saved results are read back from the files
 * themselves. A file store is written by SaveDirtyStores only once it has loaded, so tests that
 * expect such a write call LoadData first.
 */
#include "framework_data/save/save_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/save_data_for_prefs.h"
#include "framework_data/save/sub_save_data.h"
#include "framework_data/save/testing/save_test_fixture.h"
#include "framework_data/save/user_data.h"

namespace VyrGame {
namespace {

using testing::SaveTest;

// Counts the load notices it gets. The tests register its shared instance, so the count can carry
// over from one test to the next.
class ManagerSection : public SubSaveData<ManagerSection> {
  public:
    int loads = 0;

  protected:
    void OnLoadAfterHandle(const std::string&) override { ++loads; }
};

class SaveDataManagerTest : public SaveTest {
  protected:
    // The name decides the file: "savedata" is kept in savedata.sav. Two stores made with the same
    // name therefore share one file, which the last test relies on.
    std::shared_ptr<SaveDataForFile> FileStore(const std::string& name) {
        return BaseSaveData::Create<SaveDataForFile>("", Root(), name, nullptr);
    }
    // Writes every relay event of `relay` into `events`.
    void Watch(SaveEventDispatcher& relay, const std::string& name) {
        // The texts are captured by value because the arguments are gone by the time an event is
        // raised. The fixture is captured by pointer, and it outlives the managers made inside the
        // tests.
        const auto add = [&](engine::DelegateList<>& list, const std::string& what) {
            list.Add(engine::Delegate<>([this, name, what] { events.push_back(name + "." + what); }));
        };
        const auto addReason = [&](engine::DelegateList<std::string>& list, const std::string& what) {
            list.Add(engine::Delegate<std::string>(
                [this, name, what](const std::string& reason) { events.push_back(name + "." + what + ":" + reason); }));
        };
        add(relay.OnReloadHandle, "OnReload");
        addReason(relay.OnLoadFailHandle, "OnLoadFail");
        add(relay.OnSavingHandle, "OnSaving");
        add(relay.OnSaveEndHandle, "OnSaveEnd");
        add(relay.OnSaveSuccessHandle, "OnSaveSuccess");
        addReason(relay.OnSaveFailHandle, "OnSaveFail");
        add(relay.OnDeleteSuccessHandle, "OnDeleteSuccess");
        addReason(relay.OnDeleteErrorHandle, "OnDeleteError");
    }

    std::vector<std::string> events;
};

TEST_F(SaveDataManagerTest, IsMadeOnFirstUseThroughTheLocator) {
    auto manager = Visitor::SaveData();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Visitor::SaveData(), manager);
    EXPECT_EQ(manager->DefaultSaveFolderPath(), engine::DataPath::Root().string());

    // After the reset the locator no longer makes services on demand: it returns null and logs an
    // error.
    Visitor::Internal_Reset();
    engine::LogCapture log;
    EXPECT_EQ(Visitor::SaveData(), nullptr);
    EXPECT_EQ(Visitor::UserData(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Visitor.SaveData read before the game registered its services"));
}

TEST_F(SaveDataManagerTest, TheLocatorsSaveServicesCanBeReplacedAndMadeAnew) {
    auto made = Visitor::SaveData();
    auto madeUser = Visitor::UserData();
    auto manager = std::make_shared<SaveDataManager>();
    auto user = std::make_shared<UserData>();
    Visitor::SetSaveData(manager);
    Visitor::SetUserData(user);
    EXPECT_EQ(Visitor::SaveData(), manager);
    EXPECT_EQ(Visitor::UserData(), user);
    // None: the next read makes a new one.
    Visitor::SetSaveData(nullptr);
    Visitor::SetUserData(nullptr);
    // The earlier managers are still held by this test, so a new one cannot reuse their address
    // and the inequality checks below are reliable.
    auto again = Visitor::SaveData();
    auto againUser = Visitor::UserData();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(againUser, nullptr);
    EXPECT_NE(again, manager);
    EXPECT_NE(again, made);
    EXPECT_NE(againUser, user);
    EXPECT_NE(againUser, madeUser);
}

TEST_F(SaveDataManagerTest, BeforeLoginEveryRoleIsOnePreferenceStoreWithoutRelays) {
    SaveDataManager manager;
    Watch(manager.defaultEvent, "default");
    Watch(manager.globalEvent, "global");
    auto main = manager.Default();
    ASSERT_TRUE(std::dynamic_pointer_cast<SaveDataForPrefs>(main));
    // No settings store is set, so Global falls through to the store Default has just made.
    EXPECT_EQ(manager.Global(), main);
    EXPECT_EQ(manager.Default(), main);
    EXPECT_TRUE(main->IsLoaded());
    manager.SetData("a", 1);
    // Both saves run on a store that was made on demand and never registered with a relay, which
    // is why the event list stays empty.
    manager.SaveNow();
    manager.Save();
    EXPECT_TRUE(events.empty());
    // Local is a store of its own.
    EXPECT_NE(manager.Local(), main);
}

TEST_F(SaveDataManagerTest, SettingARoleDisposesTheStoreHeldSoFar) {
    SaveDataManager manager;
    // Reading the role first makes a preference store, so the SetDefault below has something to
    // dispose.
    auto prefs = manager.Default();
    auto first = FileStore("savedata");
    first->RegisterSubData(ManagerSection::SharedInstance());
    manager.SetDefault(first);
    EXPECT_TRUE(prefs->IsDisposed());
    EXPECT_EQ(manager.Default(), first);
    EXPECT_TRUE(first->IsUpdating());

    auto second = FileStore("savedata2");
    manager.SetDefault(second);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_FALSE(first->IsUpdating());
    // Disposal also lets go of the sections registered on the store.
    EXPECT_EQ(first->SubDataCount(), 0u);
    EXPECT_FALSE(second->IsDisposed());

    // Setting the same store again keeps it.
    manager.SetDefault(second);
    // Replace compares the two pointers; without that check this call would dispose the very store
    // it was handed.
    EXPECT_FALSE(second->IsDisposed());

    auto settings = FileStore("settings");
    manager.SetGlobal(settings);
    EXPECT_EQ(manager.Global(), settings);
    EXPECT_EQ(manager.Default(), second);
}

TEST_F(SaveDataManagerTest, RelaysFollowTheStoreThatFillsTheirRole) {
    SaveDataManager manager;
    Watch(manager.defaultEvent, "default");
    auto first = FileStore("savedata");
    // Connected before the load, so the relay hears the load and the save that follows it.
    manager.SetDefault(first);
    first->LoadData(nullptr, nullptr);
    // The save right after a load comes before the load's own event.
    EXPECT_EQ(events, (std::vector<std::string>{"default.OnSaving", "default.OnSaveEnd", "default.OnSaveSuccess",
                                                "default.OnReload"}));
    events.clear();
    auto second = FileStore("savedata2");
    manager.SetDefault(second);
    // The old store is no longer connected, so even a forced load on it must not reach listeners
    // of the role.
    first->ForceLoadData("{}");
    EXPECT_TRUE(events.empty());
    second->LoadData(nullptr, nullptr);
    // Only the last event is checked, since the save events come before it, as shown above.
    EXPECT_EQ(events.back(), "default.OnReload");
    events.clear();
    manager.DeleteSaveFile();
    EXPECT_EQ(events, std::vector<std::string>{"default.OnDeleteSuccess"});
}

TEST_F(SaveDataManagerTest, FailuresArriveWithTheirReasonAndWithoutTheSlot) {
    SaveDataManager manager;
    Watch(manager.globalEvent, "global");
    auto store = BaseSaveData::Create<SaveDataForFile>("", Root(), "settings", nullptr);
    manager.SetGlobal(store);
    ASSERT_TRUE(engine::DataPath::EnsureFolder(SaveFolder()));
    std::filesystem::create_directories(SaveFolder() / "settings.sav");  // unreadable: a folder
    engine::LogCapture log;
    store->LoadData(nullptr, nullptr);
    ASSERT_EQ(events.size(), 1u);
    // rfind from position 0 tests the beginning of the text only, leaving the rest of the reason
    // open.
    EXPECT_EQ(events[0].rfind("global.OnLoadFail:存档读取失败:", 0), 0u) << events[0];
    events.clear();
    // The null callbacks leave the relay as the way to hear of the failure. Even a refused slot
    // name gives the full sequence of saving, end and outcome, so a listener that reacts to the
    // start also gets its end.
    store->SaveSlot("../bad", nullptr, nullptr, nullptr);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "global.OnSaving");
    EXPECT_EQ(events[1], "global.OnSaveEnd");
    EXPECT_EQ(events[2].rfind("global.OnSaveFail:slot name \"../bad\" is not allowed", 0), 0u) << events[2];
}

TEST_F(SaveDataManagerTest, ShortcutsReachTheMainStore) {
    // End is 3 although it is the second entry, so reading back 3 proves that the underlying value
    // is stored and not the position.
    enum class Stage { Start = 0, End = 3 };
    SaveDataManager manager;
    auto store = FileStore("savedata");
    manager.SetDefault(store);
    store->LoadData(nullptr, nullptr);
    manager.SetData("enum", Stage::End);
    manager.SetData("int", 4);
    manager.SetData("float", 0.5f);
    manager.SetData("bool", true);
    // Needs the const char* overload: without it a literal would turn into bool ahead of
    // std::string_view, and "1" would be stored.
    manager.SetData("text", "literal");
    manager.SetData("string", std::string("owned"));
    // The file store keeps every one of these values as text, whatever its type: true becomes "1"
    // and 0.5f becomes "0.5".
    EXPECT_EQ(store->JsonData(),
              R"({"enum":"3","int":"4","float":"0.5","bool":"1","text":"literal","string":"owned"})");
    // An enum is read back as an int, so a caller casts it itself.
    EXPECT_EQ(manager.GetData("enum", Stage::Start), 3);
    EXPECT_EQ(manager.GetData("int", 0), 4);
    EXPECT_FLOAT_EQ(manager.GetData("float", 0.0f), 0.5f);
    EXPECT_TRUE(manager.GetData("bool", false));
    EXPECT_EQ(manager.GetData("text", "none"), "literal");
    EXPECT_EQ(manager.GetData("missing", std::string("none")), "none");
    EXPECT_TRUE(manager.HasData("int"));
    manager.DeleteData("int");
    EXPECT_FALSE(manager.HasData("int"));
    // Unlike the preference store, a file store carries this out.
    manager.DeleteAllData();
    EXPECT_EQ(store->JsonData(), "{}");
}

TEST_F(SaveDataManagerTest, ASectionRegisteredOnALoadedStoreReadsAtOnce) {
    SaveDataManager manager;
    auto store = FileStore("savedata");
    manager.SetDefault(store);
    store->LoadData(nullptr, nullptr);
    // The load above ran before the section was registered, and earlier counts are cleared here,
    // so the 1 below comes from the registration alone.
    ManagerSection::Instance().loads = 0;
    manager.Default()->RegisterSubData(ManagerSection::SharedInstance());
    EXPECT_EQ(ManagerSection::Instance().loads, 1);
    EXPECT_EQ(ManagerSection::Instance().Owner(), store);
}


TEST_F(SaveDataManagerTest, SaveDirtyStoresWritesPendingChangesOfLoadedStoresOnly) {
    SaveDataManager manager;
    auto main = FileStore("savedata");
    auto settings = FileStore("settings");
    manager.SetDefault(main);
    manager.SetGlobal(settings);
    main->LoadData(nullptr, nullptr);
    settings->LoadData(nullptr, nullptr);
    int writes = 0;
    // Subscribed after both loads, so the saves that follow a load are not counted.
    for (const auto& store : {main, settings}) {
        store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++writes; }));
    }
    // Within the save interval: nothing written yet.
    main->SetString("Round", "2");
    Step();
    // The "{}" was written by the save after the load; the new value is still only in memory.
    EXPECT_EQ(engine::ReadWholeFile(SaveFolder() / "savedata.sav").data, "{}");

    EXPECT_TRUE(manager.SaveDirtyStores());
    EXPECT_EQ(writes, 1);  // the clean settings store is not written again
    EXPECT_EQ(engine::ReadWholeFile(SaveFolder() / "savedata.sav").data, R"({"Round":"2"})");
    EXPECT_FALSE(main->IsDirty());
    EXPECT_TRUE(manager.SaveDirtyStores());
    EXPECT_EQ(writes, 1);

    // A failed write is reported and keeps the change pending.
    settings->SetFloat("MusicVolume", 0.5f);
    // The main store is clean by now, so the settings write is the one that takes this single
    // failure.
    engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
    {
        engine::LogCapture quiet;
        EXPECT_FALSE(manager.SaveDirtyStores());
    }
    EXPECT_TRUE(settings->IsDirty());
    // The armed failure is used up, so the value still pending is written this time.
    EXPECT_TRUE(manager.SaveDirtyStores());
    EXPECT_EQ(engine::ReadWholeFile(SaveFolder() / "settings.sav").data, R"({"MusicVolume":"0.5"})");

    // A store that never loaded holds none of the player's data and is not
    // written over the file.
    engine::AtomicFileFaults::Reset();
    {
        std::filesystem::create_directories(SaveFolder());
        ASSERT_TRUE(engine::WriteFileAtomic(SaveFolder() / "local.sav", R"({"kept":"1"})").ok);
    }
    auto local = FileStore("local");
    manager.SetLocal(local);
    // Changes the store in memory without a load. The call below skips it and still returns true,
    // because a skipped store is not a failed write.
    local->SetString("x", "1");
    EXPECT_TRUE(manager.SaveDirtyStores());
    EXPECT_EQ(engine::ReadWholeFile(SaveFolder() / "local.sav").data, R"({"kept":"1"})");
}

TEST_F(SaveDataManagerTest, AStoreReplacedWithUnsavedChangesWritesThemFirst) {
    SaveDataManager manager;
    auto first = FileStore("savedata");
    manager.SetDefault(first);
    first->LoadData(nullptr, nullptr);
    first->SetString("Round", "2");
    // A second login within the interval: the new store loads what the old
    // one held.
    auto second = FileStore("savedata");
    // The second store must load after this call, since the old one's change reaches the shared
    // file only during the replacement. Loaded earlier, it would read "{}" instead of Round 2.
    manager.SetDefault(second);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(engine::ReadWholeFile(SaveFolder() / "savedata.sav").data, R"({"Round":"2"})");
    second->LoadData(nullptr, nullptr);
    EXPECT_EQ(second->GetString("Round"), "2");
}

}  // namespace
}  // namespace VyrGame
