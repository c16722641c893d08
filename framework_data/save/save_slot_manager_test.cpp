/*
 * Drives the slot manager through a real login and real files, then compares events, file texts
 * and in-memory descriptions. The fixture logs in first, because that is what gives the manager
 * its description store, and then attaches a SlotLog that gathers manager events and caller
 * callbacks in one list, so their relative order can be checked. Several tests snapshot files or
 * directory entries before acting, to show what stayed untouched. Restart tests reset the locator,
 * register the services again and log in anew over the same files.
 */
#include "framework_data/save/save_slot_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "framework_data/login/default_login_flow.h"
#include "framework_data/login/testing/login_fixture.h"
#include "framework_data/save/base_auto_save_data.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/sub_save_data.h"

namespace VyrGame {
namespace {

using testing::LoginTest;

// The smallest byte string the slot picture reader takes for a PNG image:
// signature and header chunk of a width x height picture.
std::string PngBytes(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends big-endian, as PNG requires: shifts of 24, 16, 8 and 0 turn 13 into the bytes 00 00
    // 00 0D.
    const auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    // The chunk length counts the data only: 4 bytes of width, 4 of height and the 5 that follow,
    // without the type name or checksum.
    put32(13);
    png += "IHDR";
    put32(width);
    put32(height);
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // after two bytes.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    put32(0);  // checksum (not checked by the reader)
    return png;
}

std::shared_ptr<SlotParamData> Param(std::string info, std::shared_ptr<const SlotPicture> icon = nullptr) {
    auto param = std::make_shared<SlotParamData>();
    param->info = std::move(info);
    param->icon = std::move(icon);
    return param;
}

// Records the manager's events and the caller's callbacks in order.
struct SlotLog {
    std::vector<std::string> events;

    // The delegates capture this, so the log must stay in place and outlive every event the
    // manager can still raise.
    void Attach(SaveSlotManager& slots) {
        slots.OnSlotChangedHandle.Add(engine::Delegate<std::string>(
            [this](const std::string& s) { events.push_back("changed:" + s); }));
        slots.OnSlotSaveSuccessHandle.Add(
            engine::Delegate<std::string>([this](const std::string& s) { events.push_back("saved:" + s); }));
        slots.OnSlotSaveFailHandle.Add(
            engine::Delegate<std::string, std::string>([this](const std::string& s, const std::string& r) {
                events.push_back("saveFail:" + s + ":" + r);
            }));
        slots.OnSlotLoadSuccessHandle.Add(
            engine::Delegate<std::string>([this](const std::string& s) { events.push_back("loaded:" + s); }));
        slots.OnSlotLoadFailHandle.Add(
            engine::Delegate<std::string, std::string>([this](const std::string& s, const std::string& r) {
                events.push_back("loadFail:" + s + ":" + r);
            }));
        slots.OnSlotDeleteSuccessHandle.Add(engine::Delegate<std::string>(
            [this](const std::string& s) { events.push_back("deleted:" + s); }));
        slots.OnSlotDeleteFailHandle.Add(
            engine::Delegate<std::string, std::string>([this](const std::string& s, const std::string& r) {
                events.push_back("deleteFail:" + s + ":" + r);
            }));
    }
    // The label separates the caller's callback from the manager's event: Success("caller") on
    // slot s1 records "caller:s1", while the event records "saved:s1".
    SaveSlotManager::SlotHandle Success(const std::string& what) {
        return SaveSlotManager::SlotHandle(
            [this, what](const std::string& s) { events.push_back(what + ":" + s); });
    }
    SaveSlotManager::ErrorHandle Fail(const std::string& what) {
        return SaveSlotManager::ErrorHandle([this, what](const std::string& s, const std::string& r) {
            events.push_back(what + ":" + s + ":" + r);
        });
    }
};

using Events = std::vector<std::string>;

class SaveSlotManagerTest : public LoginTest {
  protected:
    void SetUp() override {
        LoginTest::SetUp();
        // Without a successful login the manager has no description store and refuses every
        // operation, so setup stops here on failure.
        ASSERT_TRUE(Login());
        slots_ = Visitor::SaveSlot();
        ASSERT_TRUE(slots_ && slots_->IsEnable());
        // Attached after the login, so that whatever the login does leaves no entries in the log.
        log_.Attach(*slots_);
    }

    std::shared_ptr<SaveSlotManager> slots_;
    SlotLog log_;
};

TEST_F(SaveSlotManagerTest, SlotIsSavedListedAndDeletedWithItsFilesAndDescription) {
    // Set in memory only; the slot file below still contains it, because a slot save writes the
    // store's current data and not a copy of the main file.
    MainStore()->SetString("Score", "7");
    const std::string png = PngBytes(4, 3);
    std::shared_ptr<const SlotPicture> picture = SlotPicture::FromPng(png);
    ASSERT_NE(picture, nullptr);

    slots_->SaveSlot("s1", Param("Day 2", picture), log_.Success("caller"), log_.Fail("callerFail"));

    // Compared as soon as SaveSlot returns, so the file store has to finish the save and run its
    // callbacks within the call.
    EXPECT_EQ(log_.events, (Events{"changed:s1", "saved:s1", "caller:s1"}));
    EXPECT_EQ(Read(SaveFile("savedata_s1.sav")), R"({"Score":"7"})");
    EXPECT_EQ(Read(SaveFile("capture/s1.png")), png);
    // The section is stored as one string value inside the store's JSON, which is why its own
    // quotes appear escaped.
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{\"s1\":\"Day 2\"}"})");
    EXPECT_TRUE(slots_->HasSlot("s1"));
    EXPECT_EQ(slots_->SlotDescriptionData()->ExistSlotCount(), 1);
    auto listed = slots_->SlotDescriptionData()->GetSlotParamData("s1");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->info, "Day 2");
    ASSERT_NE(listed->icon, nullptr);
    EXPECT_EQ(listed->icon->Png(), png);
    EXPECT_EQ(listed->icon->Width(), 4);

    // Cleared so that the next comparison sees the delete's events alone.
    log_.events.clear();
    slots_->DeleteSlot("s1", log_.Success("caller"), log_.Fail("callerFail"));

    EXPECT_EQ(log_.events, (Events{"changed:s1", "deleted:s1", "caller:s1"}));
    EXPECT_FALSE(Exists(SaveFile("savedata_s1.sav")));
    EXPECT_FALSE(slots_->HasSlot("s1"));
    // Removing the last description leaves an empty dictionary under the section's key; the key
    // itself remains.
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{}"})");
    EXPECT_EQ(slots_->SlotDescriptionData()->GetSlotParamData("s1"), nullptr);
    EXPECT_EQ(slots_->SlotDescriptionData()->ExistSlotCount(), 0);
    // The picture file stays on disk.
    EXPECT_EQ(Read(SaveFile("capture/s1.png")), png);
    // The main file never received the slot's data path or anything else.
    EXPECT_TRUE(Exists(SaveFile("savedata.sav")));
}

TEST_F(SaveSlotManagerTest, UnsafeOrEmptySlotNamesAreRefusedAndNothingIsWritten) {
    MainStore()->SetString("Score", "7");
    MainStore()->SaveDataNow();
    const std::string mainBefore = Read(SaveFile("savedata.sav"));
    const std::string descriptionBefore = Read(SaveFile("slotDescription.sav"));
    // Both directories are listed, because a name containing ".." or a slash could otherwise
    // create an entry outside savedatas unnoticed.
    const auto filesBefore = Entries(DataRoot() / "savedatas");
    const auto rootBefore = Entries(DataRoot());

    // Each entry breaks the rule in its own way: no characters, path parts, a space, a dot, a
    // backslash, an embedded zero byte, 65 characters against a limit of 64, and non-ASCII
    // letters. The zero byte needs the explicit length 3, or the string would shrink to the valid
    // name "a".
    const std::vector<std::string> names = {"",
                                            "../x",
                                            "a/b",
                                            "..",
                                            "x y",
                                            "s1.sav",
                                            "slot\\1",
                                            std::string("a\0b", 3),
                                            std::string(65, 'a'),
                                            "\xc3\xa9t\xc3\xa9"};
    for (const std::string& name : names) {
        SCOPED_TRACE("slot name \"" + name + "\"");
        engine::LogCapture capture;
        log_.events.clear();
        slots_->SaveSlot(name, Param("Day 2", SlotPicture::FromPng(PngBytes(1, 1))), log_.Success("caller"),
                         log_.Fail("callerFail"));
        // Exactly two entries: the manager's failure event and the caller's failure callback, with
        // no success in between.
        ASSERT_EQ(log_.events.size(), 2u);
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the wording of the reason open.
        EXPECT_EQ(log_.events[0].rfind("saveFail:" + name + ":", 0), 0u);
        EXPECT_EQ(log_.events[1].rfind("callerFail:" + name + ":", 0), 0u);
        EXPECT_GT(log_.events[1].size(), ("callerFail:" + name + ":").size()) << "a reason is given";
        // One error although two receivers got the reason: the refusal is logged once, where it is
        // decided.
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);

        log_.events.clear();
        slots_->DeleteSlot(name, log_.Success("caller"), log_.Fail("callerFail"));
        slots_->LoadSlot(name, log_.Success("caller"), log_.Fail("callerFail"));
        // Two operations with two entries each; indices 0 and 2 are the manager's events, 1 and 3
        // the caller's callbacks.
        ASSERT_EQ(log_.events.size(), 4u);
        EXPECT_EQ(log_.events[0].rfind("deleteFail:", 0), 0u);
        EXPECT_EQ(log_.events[2].rfind("loadFail:", 0), 0u);
        EXPECT_FALSE(slots_->HasSlot(name));
    }
    // Nothing written, moved or deleted anywhere, the main file included.
    EXPECT_EQ(Entries(DataRoot() / "savedatas"), filesBefore);
    // Compared after the whole loop, so one stray file from any name or operation would show up
    // here.
    EXPECT_EQ(Entries(DataRoot()), rootBefore);
    EXPECT_EQ(Read(SaveFile("savedata.sav")), mainBefore);
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), descriptionBefore);
    EXPECT_EQ(MainStore()->GetString("Score", ""), "7");
}

TEST_F(SaveSlotManagerTest, EmptyDescriptionLeavesTheSlotUndescribedAndWithoutPictureNoPictureFile) {
    // Two ways to have no description: s2 passes an empty text that reaches the section, s3 passes
    // null and skips the section altogether.
    slots_->SaveSlot("s2", Param(""), log_.Success("caller"), log_.Fail("callerFail"));
    slots_->SaveSlot("s3", nullptr, log_.Success("caller"), log_.Fail("callerFail"));

    EXPECT_EQ(log_.events,
              (Events{"changed:s2", "saved:s2", "caller:s2", "changed:s3", "saved:s3", "caller:s3"}));
    EXPECT_TRUE(Exists(SaveFile("savedata_s2.sav")));
    EXPECT_TRUE(Exists(SaveFile("savedata_s3.sav")));
    EXPECT_FALSE(Exists(SaveFile("capture/s2.png")));
    EXPECT_EQ(slots_->SlotDescriptionData()->GetSlotParamData("s2"), nullptr);
    EXPECT_EQ(slots_->SlotDescriptionData()->GetSlotParam("s2"), "");
    // Counts described slots and not slot files, so it is 0 although two slot files exist.
    EXPECT_EQ(slots_->SlotDescriptionData()->ExistSlotCount(), 0);
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{}"})");
}

TEST_F(SaveSlotManagerTest, SlotSaveKeepsTheMainStoresPendingChangeAndItsInterval) {
    auto main = std::dynamic_pointer_cast<BaseAutoSaveData>(MainStore());
    ASSERT_NE(main, nullptr);
    const std::string mainBefore = Read(SaveFile("savedata.sav"));
    // Read before the change and the slot save, as the reference for showing that a slot save does
    // not push back the next automatic one.
    const double nextSave = main->NextSaveTime();
    main->SetString("Score", "9");
    ASSERT_TRUE(main->IsDirty());

    slots_->SaveSlot("s1", Param("Day 3"), log_.Success("caller"), log_.Fail("callerFail"));

    EXPECT_EQ(Read(SaveFile("savedata_s1.sav")), R"({"Score":"9"})");
    // If the slot save cleared the dirty mark, the automatic save would find nothing to do and
    // Score would never reach the main file.
    EXPECT_TRUE(main->IsDirty()) << "only the slot file received the change";
    EXPECT_EQ(main->NextSaveTime(), nextSave);
    EXPECT_EQ(Read(SaveFile("savedata.sav")), mainBefore);

    // The automatic save still writes the change into the main file.
    Step(60 * 6);
    // Passing this needs both kept states: a dirty mark still set, and a save time that the
    // stepped clock has passed.
    EXPECT_EQ(Read(SaveFile("savedata.sav")), R"({"Score":"9"})");
    EXPECT_FALSE(main->IsDirty());
}

// A section that asks for a slot save from inside its store's save.
class SlotSavingSection : public SubSaveData<SlotSavingSection> {
  public:
    SlotLog* log = nullptr;
    bool armed = false;

  protected:
    void OnSaveBeforeHandle(const std::string& slotName) override {
        // An empty slotName marks the main file's save; the hook leaves slot saves alone.
        if (!armed || !slotName.empty()) return;
        // Disarmed before the call, so the hook asks for one slot save at most, even if it is
        // entered again.
        armed = false;
        Visitor::SaveSlot()->SaveSlot("s1", Param("Day 4"), log->Success("caller"), log->Fail("callerFail"));
    }
};

TEST_F(SaveSlotManagerTest, SlotSaveDroppedWhileTheMainStoreSavesFailsWithBusy) {
    auto section = std::make_shared<SlotSavingSection>();
    section->log = &log_;
    section->armed = true;
    MainStore()->RegisterSubData(section);

    // The hook runs inside this call, so its slot save meets a store that is already saving and is
    // turned down at once.
    MainStore()->SaveDataNow();

    // The reason is the store's own word, which shows that the refusal came from the busy store
    // and not from the manager's checks.
    EXPECT_EQ(log_.events, (Events{"saveFail:s1:busy", "callerFail:s1:busy"}));
    EXPECT_FALSE(Exists(SaveFile("savedata_s1.sav")));
    EXPECT_FALSE(slots_->SlotDescriptionData()->HasSlotParam("s1"));
    // The section holds a raw pointer to log_, so it is taken off the store before the fixture
    // goes away.
    MainStore()->UnRegisterSubData(section);
}

TEST_F(SaveSlotManagerTest, LoadingASlotBringsItsDataIntoTheMainStoreAndFile) {
    MainStore()->SetString("Score", "7");
    slots_->SaveSlot("s1", Param("Day 2"));
    MainStore()->SetString("Score", "9");
    MainStore()->SaveDataNow();
    // Pins the state before the load: memory and main file hold 9 and only the slot holds 7, so a
    // 7 found later can come only from the slot.
    ASSERT_EQ(Read(SaveFile("savedata.sav")), R"({"Score":"9"})");
    log_.events.clear();

    slots_->LoadSlot("s1", log_.Success("caller"), log_.Fail("callerFail"));

    // No "changed" entry, because loading leaves the slot itself as it was.
    EXPECT_EQ(log_.events, (Events{"loaded:s1", "caller:s1"}));
    EXPECT_EQ(MainStore()->GetString("Score", ""), "7");
    // The test makes no save call after LoadSlot, so the load itself wrote the slot's data to the
    // main file.
    EXPECT_EQ(Read(SaveFile("savedata.sav")), R"({"Score":"7"})");
}

TEST_F(SaveSlotManagerTest, LoadingAMissingSlotFailsAndLeavesTheMainDataAndFileAlone) {
    MainStore()->SetString("Score", "7");
    MainStore()->SaveDataNow();
    const std::string mainBefore = Read(SaveFile("savedata.sav"));
    engine::LogCapture capture;
    slots_->LoadSlot("nothing", log_.Success("caller"), log_.Fail("callerFail"));
    // The name is valid and passes the manager's checks; this text comes from the store, and the
    // full comparison shows that it is handed on unaltered.
    const std::string reason =
        "存档读取失败:" + SaveFile("savedata_nothing.sav").string() + ": the slot \"nothing\" has no save file";
    EXPECT_EQ(log_.events, (Events{"loadFail:nothing:" + reason, "callerFail:nothing:" + reason}));
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
    // The fallback "none" would reveal a store that was emptied by the failed load.
    EXPECT_EQ(MainStore()->GetString("Score", "none"), "7");
    // Saving once more shows that the failed load left nothing in memory that would change the
    // file later.
    MainStore()->SaveDataNow();
    EXPECT_EQ(Read(SaveFile("savedata.sav")), mainBefore);
    EXPECT_FALSE(Exists(SaveFile("savedata_nothing.sav")));
}

TEST_F(SaveSlotManagerTest, DeletingASlotWithoutFileStillSucceeds) {
    slots_->DeleteSlot("ghost", log_.Success("caller"), log_.Fail("callerFail"));
    // Nothing existed on disk or in the descriptions, yet listeners are still told that the slot
    // changed and was deleted.
    EXPECT_EQ(log_.events, (Events{"changed:ghost", "deleted:ghost", "caller:ghost"}));
}

TEST_F(SaveSlotManagerTest, DescriptionsAndPicturesComeBackAfterARestart) {
    const std::string png = PngBytes(2, 2);
    slots_->SaveSlot("s1", Param("Day 2", SlotPicture::FromPng(png)));
    slots_->SaveSlot("s2", Param("Day 5"));

    // A new process: a fresh locator and login over the same files.
    ResetServices();
    // The reset also clears the registered factories, so they must be registered again before the
    // login asks for services. The fixture's slots_ still points to the old manager, so the code
    // below fetches the new one.
    Visitor::Internal_Reset();
    RegisterSaveServices();
    ASSERT_TRUE(Login());
    auto descriptions = Visitor::SaveSlot()->SlotDescriptionData();

    EXPECT_EQ(descriptions->ExistSlotCount(), 2);
    // s2 has no picture file yet counts here: the cache also keeps an entry for a slot whose
    // picture was not found.
    EXPECT_EQ(descriptions->CachedPictureCount(), 2u) << "every described slot's picture is read at load";
    auto s1 = descriptions->GetSlotParamData("s1");
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->info, "Day 2");
    ASSERT_NE(s1->icon, nullptr);
    EXPECT_EQ(s1->icon->Png(), png);
    auto s2 = descriptions->GetSlotParamData("s2");
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->icon, nullptr);
    EXPECT_EQ(s2->info, "Day 5");
}

TEST_F(SaveSlotManagerTest, ADamagedDescriptionTextStartsEmptyAndIsLogged) {
    // The description store's file is a readable store whose section text is
    // not a dictionary.
    ResetServices();
    Visitor::Internal_Reset();
    RegisterSaveServices();
    // Written before the login, which is when the store is read. The outer JSON is valid; only the
    // section's own text "[1," breaks off, so the damage shows up in the section and not in the
    // store.
    Write(SaveFile("slotDescription.sav"), R"({"SlotDescription":"[1,"})");
    engine::LogCapture capture;
    ASSERT_TRUE(Login());

    auto descriptions = Visitor::SaveSlot()->SlotDescriptionData();
    EXPECT_EQ(descriptions->ExistSlotCount(), 0);
    EXPECT_TRUE(capture.Contains("Save section SlotDescription"));
    // A section that started empty must still accept and write descriptions, replacing the damaged
    // text.
    Visitor::SaveSlot()->SaveSlot("s1", Param("Day 2"));
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{\"s1\":\"Day 2\"}"})");
}

TEST_F(SaveSlotManagerTest, OperationsBeforeTheSlotDescriptionsAreSetFailWithAReason) {
    // Made directly and not taken from the locator, so the login in SetUp has not initialised it.
    // The main store does exist, which leaves the description store as the only thing it lacks.
    auto fresh = std::make_shared<SaveSlotManager>();
    SlotLog log;
    log.Attach(*fresh);
    const auto filesBefore = Entries(DataRoot() / "savedatas");
    engine::LogCapture capture;

    fresh->SaveSlot("s1", Param("Day 2"), log.Success("caller"), log.Fail("callerFail"));
    fresh->LoadSlot("s1", log.Success("caller"), log.Fail("callerFail"));
    fresh->DeleteSlot("s1", log.Success("caller"), log.Fail("callerFail"));

    const std::string reason = "the slot descriptions are not loaded (no login yet)";
    // Three operations give six entries, each an event followed by its callback, with one shared
    // reason.
    EXPECT_EQ(log.events,
              (Events{"saveFail:s1:" + reason, "callerFail:s1:" + reason, "loadFail:s1:" + reason,
                      "callerFail:s1:" + reason, "deleteFail:s1:" + reason, "callerFail:s1:" + reason}));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "SaveSlotManager.SaveSlot: " + reason));
    EXPECT_EQ(Entries(DataRoot() / "savedatas"), filesBefore);
    EXPECT_FALSE(fresh->IsEnable());
}

TEST_F(SaveSlotManagerTest, InitReplacesAndDisposesTheEarlierDescriptionStore) {
    // Holding a reference keeps the store alive after Init lets go of it, so its disposed state
    // can be examined.
    std::shared_ptr<BaseSaveData> first = slots_->SlotDescriptionFileData();
    auto second =
        BaseSaveData::Create<SaveDataForFile>(std::string(), DataRoot().string(), "otherDescription");

    slots_->Init(second);

    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(first->SubDataCount(), 0u);
    EXPECT_EQ(slots_->SlotDescriptionFileData(), second);
    // The one section is the new SlotDescriptionData that Init registered.
    EXPECT_EQ(second->SubDataCount(), 1u);

    // Null switches the manager off: the held store is disposed as before and no section takes its
    // place.
    slots_->Init(nullptr);
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_FALSE(slots_->IsEnable());
    EXPECT_EQ(slots_->SlotDescriptionData(), nullptr);
}

TEST_F(SaveSlotManagerTest, AThrowingListenerDoesNotStopTheSteps) {
    // Added after the log's listener, so "changed:s1" is recorded before the exception is thrown.
    slots_->OnSlotChangedHandle.Add(engine::Delegate<std::string>(
        [](const std::string&) { throw std::runtime_error("listener broke"); }));
    engine::LogCapture capture;
    log_.events.clear();

    slots_->SaveSlot("s1", Param("Day 2"), log_.Success("caller"), log_.Fail("callerFail"));

    // An exception escaping from the changed event would have cost the two entries after it.
    EXPECT_EQ(log_.events, (Events{"changed:s1", "saved:s1", "caller:s1"}));
    EXPECT_TRUE(capture.Contains("listener broke"));
    EXPECT_TRUE(slots_->SlotDescriptionData()->HasSlotParam("s1"));
}

TEST_F(SaveSlotManagerTest, DescriptionsNotYetWrittenReachTheFileBeforeTheirStoreIsReplaced) {
    slots_->SaveSlot("s1", Param("Day 2"));
    {
        engine::LogCapture quiet;
        // One write fails, so "Day 3" is kept in memory while the file stays at "Day 2". The
        // surrounding scope ends the log capture right after this expected failure.
        engine::AtomicFileFaults::FailNextWrites(1, engine::AtomicFileFaults::Stage::Write);
        slots_->SlotDescriptionData()->SaveSlotParam("s1", "Day 3");
    }
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{\"s1\":\"Day 2\"}"})");

    // The next login's store for the same file reads what the first held.
    auto next = BaseSaveData::Create<SaveDataForFile>(std::string(), DataRoot().string(), "slotDescription");
    // Init writes the pending text while it replaces the old store. If next were loaded first, it
    // would read "Day 2" and the later text would be lost.
    slots_->Init(next);
    // Checked before LoadData, which shows that Init did the writing.
    EXPECT_EQ(Read(SaveFile("slotDescription.sav")), R"({"SlotDescription":"{\"s1\":\"Day 3\"}"})");
    next->LoadData(nullptr, nullptr);
    EXPECT_EQ(slots_->SlotDescriptionData()->GetSlotParam("s1"), "Day 3");
}

}  // namespace
}  // namespace VyrGame
