/*
 * Tests the section base class against a real file store. Small dictionary sections append each
 * hook call to one shared list, so a test can compare the order across parents, children and
 * siblings, and the saved file is read back to see what was written. The sections are singletons,
 * so the fixture resets them before each test; the stores are made per test. Together the tests
 * cover registration, child sections, dirty marks, deletion, unreadable text and saving with or
 * without an owner.
 */
#include "framework_data/save/sub_save_data.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/testing/save_test_fixture.h"

namespace VyrGame {
namespace {

using testing::SaveTest;

// One list for all section classes, because the order between different sections is what the tests
// compare. It lives as long as the process, so SetUp has to clear it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A section with a dictionary of its own under its key, writing down its hooks.
template <class Self>
class MapSection : public SubSaveData<Self> {
  public:
    std::map<std::string, int> data;
    // Counts OnDirtyHandle calls, which come only from SetDirty without an argument.
    int dirtyHooks = 0;

    void Put(const std::string& key, int value) {
        data[key] = value;
        // The base class depends on Self, so its members are found only through this->.
        this->SetDirty();
    }

  protected:
    virtual const char* Key() const = 0;
    void OnInitHandle() override { Calls().push_back(std::string(Key()) + ".init"); }
    void OnSaveBeforeHandle(const std::string&) override {
        Calls().push_back(std::string(Key()) + ".before");
        // Owner() is dereferenced unchecked: the hook expects to run from a store that is still
        // alive.
        this->Owner()->SetString(Key(), this->ToJson(data));
    }
    void OnSaveAfterHandle(const std::string&) override { Calls().push_back(std::string(Key()) + ".after"); }
    void OnLoadAfterHandle(const std::string& slot) override {
        Calls().push_back(std::string(Key()) + ".load[" + slot + "]");
        // The word template is needed because LoadJson belongs to a dependent base; without it the
        // < would be parsed as less-than.
        data = this->template LoadJson<std::map<std::string, int>>(Key());
    }
    void OnDataDeletedHandle() override {
        Calls().push_back(std::string(Key()) + ".deleted");
        data.clear();
    }
    void OnDirtyHandle() override { ++dirtyHooks; }
};

class DoorSection : public MapSection<DoorSection> {
    const char* Key() const override { return "Door"; }
};
class LockSection : public MapSection<LockSection> {
    const char* Key() const override { return "Lock"; }
};
class PropSection : public MapSection<PropSection> {
    const char* Key() const override { return "Prop"; }
};

class SubSaveDataTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        Calls().clear();
        // Assigning a fresh object drops the data, children, owner and dirty mark an earlier test
        // left in the singleton. The object itself stays, so pointers from SharedInstance() remain
        // usable.
        DoorSection::Instance() = DoorSection();
        LockSection::Instance() = LockSection();
        PropSection::Instance() = PropSection();
    }
    // Without backup the setting passed to Create is null.
    std::shared_ptr<SaveDataForFile> Store(bool backup = false) {
        std::shared_ptr<BaseSaveSetting> setting;
        if (backup) {
            auto file = std::make_shared<SaveSettingForFile>();
            file->autoBackup = true;
            setting = file;
        }
        return BaseSaveData::Create<SaveDataForFile>("", Root(), "savedata", setting);
    }
    std::string MainFile() { return engine::ReadWholeFile(SaveFolder() / "savedata.sav").data; }
};

TEST_F(SubSaveDataTest, ASectionRegisteredOnALoadedStoreInitialisesAndLoadsBeforeRegistrationReturns) {
    auto store = Store();
    store->LoadData(nullptr, nullptr);
    store->RegisterSubData(DoorSection::SharedInstance());
    // A marker in the same list: anything logged before it happened inside RegisterSubData.
    Calls().push_back("returned");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Door.init", "Door.load[]", "returned"}));
    EXPECT_EQ(DoorSection::Instance().Owner(), store);
    // A key missing from the file gives empty data, without an error.
    EXPECT_TRUE(DoorSection::Instance().data.empty());
}

TEST_F(SubSaveDataTest, ChildrenFollowTheirParentThroughEveryStep) {
    DoorSection& door = DoorSection::Instance();
    door.CreateChildren(LockSection::SharedInstance());
    // The second add is ignored, since CreateChildren looks for the same pointer first.
    door.CreateChildren(LockSection::SharedInstance());
    EXPECT_EQ(door.ChildList().size(), 1u);
    auto store = Store();
    store->RegisterSubData(DoorSection::SharedInstance());
    store->LoadData(nullptr, nullptr);
    // The load is followed by a save of its own, hence the before and after hooks. In each phase
    // the parent's hook runs ahead of the child's.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Door.init", "Lock.init", "Door.load[]", "Lock.load[]",
                                                 "Door.before", "Lock.before", "Door.after", "Lock.after"}));
    EXPECT_EQ(LockSection::Instance().Owner(), store);

    // A dirty child makes its parent dirty, and the owner's check saves it.
    LockSection::Instance().Put("code", 42);
    EXPECT_TRUE(door.IsDirty());
    EXPECT_TRUE(store->IsDirty());
    Step(51);
    // A parent's IsDirty also asks its children, so this is false only once both marks are
    // cleared.
    EXPECT_FALSE(door.IsDirty());
    EXPECT_FALSE(LockSection::Instance().IsDirty());
    EXPECT_EQ(MainFile(), R"({"Door":"{}","Lock":"{\"code\":42}"})");

    // A child added after the parent's init is initialised only at its next init.
    Calls().clear();
    door.CreateChildren(PropSection::SharedInstance());
    EXPECT_EQ(PropSection::Instance().Owner(), nullptr);
    // A repeated init runs through the whole section again, so Door and Lock log a second time and
    // Prop, added last, for the first.
    door.Internal_Init(store);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Door.init", "Lock.init", "Prop.init"}));
}

TEST_F(SubSaveDataTest, SetDirtyWithAFlagSkipsTheHook) {
    DoorSection& door = DoorSection::Instance();
    door.SetDirty(true);
    EXPECT_TRUE(door.IsDirty());
    // The overload with a flag only assigns the mark; the hook count stays 0 until the plain
    // SetDirty below.
    EXPECT_EQ(door.dirtyHooks, 0);
    door.SetDirty(false);
    EXPECT_FALSE(door.IsDirty());
    door.SetDirty();
    EXPECT_EQ(door.dirtyHooks, 1);
}

TEST_F(SubSaveDataTest, DeleteAllResetsEverySectionInOrderAndTheNextSaveWritesTheResetData) {
    DoorSection::Instance().CreateChildren(LockSection::SharedInstance());
    auto store = Store();
    store->RegisterSubData(DoorSection::SharedInstance());
    store->RegisterSubData(PropSection::SharedInstance());
    store->LoadData(nullptr, nullptr);
    DoorSection::Instance().Put("d", 1);
    LockSection::Instance().Put("l", 2);
    PropSection::Instance().Put("p", 3);
    // Writes all three entries and clears the marks set by Put, so the sections are clean before
    // the deletion.
    store->SaveDataNow();
    EXPECT_EQ(MainFile(), R"({"Door":"{\"d\":1}","Lock":"{\"l\":2}","Prop":"{\"p\":3}"})");
    Calls().clear();
    store->DeleteAll();
    // Lock comes before Prop although only Door and Prop were registered: a child is handled
    // within its parent's turn.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Door.deleted", "Lock.deleted", "Prop.deleted"}));
    Step(51);
    EXPECT_EQ(MainFile(), R"({"Door":"{}","Lock":"{}","Prop":"{}"})");
}

TEST_F(SubSaveDataTest, ASectionWhoseTextCannotBeReadStartsEmptyAndTheOthersLoad) {
    {
        // The scope ends the writer's life before a second store opens the same file.
        auto writer = Store();
        writer->LoadData(nullptr, nullptr);
        // Valid JSON of the wrong type: the section reads numbers, so a string value makes the
        // parse fail.
        writer->SetString("Door", R"({"d":"not a number"})");
        writer->SetString("Prop", R"({"p":3})");
        writer->SaveDataNow();
        writer->Dispose();
    }
    const std::string original = MainFile();
    auto store = Store(true);
    store->LoadData(nullptr, nullptr);
    // Created after the load, so the count below covers only what the two registrations log.
    engine::LogCapture log;
    store->RegisterSubData(DoorSection::SharedInstance());
    store->RegisterSubData(PropSection::SharedInstance());
    EXPECT_TRUE(DoorSection::Instance().data.empty());
    EXPECT_EQ(PropSection::Instance().data, (std::map<std::string, int>{{"p", 3}}));
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    // A search from the end limited to position 0 is a starts-with test; the parser's own error
    // wording after the bracket is left open.
    EXPECT_EQ(log.Entries()[0].text.rfind("Save section Door: the saved text cannot be read (", 0), 0u)
        << log.Entries()[0].text;
    // The section whose text failed stays registered.
    EXPECT_EQ(store->SubDataCount(), 2u);
    // The backup made before the load keeps the original text.
    EXPECT_EQ(engine::ReadWholeFile(BackupFolder() / "savedata_20243579.sav").data, original);
}

TEST_F(SubSaveDataTest, SaveNowAsksTheOwnerAndDoesNothingWithoutOne) {
    DoorSection& door = DoorSection::Instance();
    // No store is registered yet, so Owner() is null and the call returns without effect.
    door.SaveNow();
    auto store = Store();
    int saves = 0;
    store->OnSaveSuccessHandle.Add(engine::Delegate<std::string>([&](const std::string&) { ++saves; }));
    store->RegisterSubData(DoorSection::SharedInstance());
    store->LoadData(nullptr, nullptr);
    // This one save comes from the load, so the explicit call below brings the count to two.
    EXPECT_EQ(saves, 1);
    door.SaveNow();
    EXPECT_EQ(saves, 2);
    // The section holds its owner weakly, so dropping the test's pointer destroys the store and
    // Owner() turns null.
    store.reset();
    EXPECT_EQ(door.Owner(), nullptr);
    // Passes by simply returning with the store gone.
    door.SaveNow();
}

}  // namespace
}  // namespace VyrGame
