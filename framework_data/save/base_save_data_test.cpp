/*
 * Tests BaseSaveData through a back end held in memory, checking which hooks, events and callbacks
 * a load, save or delete sets off, and in what order. The back end, the sections, the listeners
 * and the callbacks write into one shared Trace, so comparing a single list proves the order
 * across all of them. A typical test makes a store, registers sections, clears the trace to drop
 * the setup lines, runs one operation and compares. A save reports its outcome from inside the
 * write hook, whereas a load needs a second call from the test to finish it.
 */
#include "framework_data/save/base_save_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/json/ordered_map.h"
#include "engine/log/log_capture.h"

namespace VyrGame {
namespace {

using Trace = std::vector<std::string>;

// A back end in memory that writes down every hook it receives. Loads stay
// pending until the test completes them; saves report as `saveOutcome` says.
class MemoryStore : public BaseSaveData {
  public:
    // Picks what the write hook reports: SaveSuccess, SaveFail with the reason "disk full",
    // SaveEnd, which the tests expect to raise OnSaveEnd alone, or nothing at all for Silent.
    enum class Outcome { Success, Fail, End, Silent };

    // The trace is borrowed and must outlive the store. `slots` becomes the answer of
    // IsSupportSlot.
    MemoryStore(std::string userId, std::shared_ptr<BaseSaveSetting> setting, Trace* trace, bool slots = true)
        : BaseSaveData(std::move(userId), std::move(setting)), trace_(trace), slots_(slots) {}

    // Read at each write, so a test may change it between two saves of the same store.
    Outcome saveOutcome = Outcome::Success;
    // Optional code run in the middle of a write, before the outcome is reported.
    std::function<void()> duringWrite;
    // Holds values as text under the key the back end received, prefix included, so tests can
    // check the stored form directly.
    engine::OrderedMap<std::string, std::string> data;
    // Counted instead of traced: making or disposing a store leaves the trace as it was.
    int inits = 0;
    int destroys = 0;

    // Plays the late answer of a back end. It also works with no LoadData before it, which is how
    // tests bring a fresh store into the loaded state.
    void CompleteLoad(const std::string& text, const std::string& slot = {}) { LoadDataSuccess(text, slot); }
    void FailLoad(const std::string& reason, const std::string& slot = {}) { LoadDataFail(reason, slot); }
    using BaseSaveData::ExchangeKey;

  protected:
    // The number overloads below turn their value into text and end up here, so a write of any
    // type leaves one "set" line. The view is copied, as it need not outlive the call.
    void SetData(const std::string& key, std::string_view value) override {
        trace_->push_back("set " + key);
        data.Set(key, std::string(value));
    }
    void SetData(const std::string& key, float value) override {
        SetData(key, std::string_view(engine::json::FloatToText(value)));
    }
    void SetData(const std::string& key, int value) override {
        SetData(key, std::string_view(engine::json::IntToText(value)));
    }
    // The default stands in for a missing key alone; a stored empty string comes back as it is.
    std::string GetData(const std::string& key, std::string_view defaultValue) override {
        const std::string* v = data.Get(key);
        return v ? *v : std::string(defaultValue);
    }
    // Stored text that does not parse gives 0 and not the default, which is kept for a missing
    // key. The int overload follows the same rule.
    float GetData(const std::string& key, float defaultValue) override {
        const std::string* v = data.Get(key);
        return v ? engine::json::ParseFloat(*v).value_or(0.0f) : defaultValue;
    }
    int GetData(const std::string& key, int defaultValue) override {
        const std::string* v = data.Get(key);
        return v ? engine::json::ParseInt(*v).value_or(0) : defaultValue;
    }
    bool HasData(const std::string& key) override { return data.Contains(key); }
    // Traced before erasing and whether or not the key exists, so a "delete" line means the base
    // class really called the back end.
    void DeleteData(const std::string& key) override {
        trace_->push_back("delete " + key);
        data.Erase(key);
    }
    void DeleteAllData() override {
        trace_->push_back("deleteAll");
        data.Clear();
    }
    void OnInitHandle() override { ++inits; }
    void OnLoadDataSuccessHandle() override { trace_->push_back("OnLoadDataSuccessHandle"); }
    // The brackets hold the slot. The main data has an empty slot, so loading "{}" into it shows
    // as "loaded[]:{}"; the other labels follow the same pattern.
    void OnDataLoadedHandle(std::string_view text, const std::string& slot) override {
        trace_->push_back("loaded[" + slot + "]:" + std::string(text));
    }
    void OnDeleteSaveFileHandle() override { trace_->push_back("OnDeleteSaveFileHandle"); }
    void OnLoadDataHandle(const std::string& slot) override { trace_->push_back("OnLoadDataHandle[" + slot + "]"); }
    // The outcome is reported before this hook returns, so the end, success and error events land
    // in the trace between "write" and the sections' after hooks.
    void OnSaveDataNowHandle(const std::string& slot, const std::shared_ptr<SlotSaveParam>&) override {
        trace_->push_back("write[" + slot + "]");
        if (duringWrite) duringWrite();
        switch (saveOutcome) {
            case Outcome::Success:
                SaveSuccess(slot);
                break;
            case Outcome::Fail:
                SaveFail("disk full", slot);
                break;
            case Outcome::End:
                SaveEnd(slot);
                break;
            case Outcome::Silent:
                break;
        }
    }
    // Reports success at once and leaves `data` alone.
    void OnDeleteSlotHandle(const std::string& slot) override {
        trace_->push_back("OnDeleteSlotHandle[" + slot + "]");
        DeleteSuccess(slot);
    }
    // A fixed answer that neither saves nor deletes change: "s1" still exists after DeleteSlot,
    // and "s2" never does.
    bool OnHasSlotHandle(const std::string& slot) override { return slot == "s1"; }
    bool IsSupportSlot() override { return slots_; }
    void OnDestroyHandle() override { ++destroys; }

  private:
    Trace* trace_;
    bool slots_;
};

// A section that writes down the calls it receives under its own name, so that two of them, such
// as "A" and "B", show in which order the store visits its sections.
class TraceSection : public ISubSaveData {
  public:
    TraceSection(std::string name, Trace* trace) : name_(std::move(name)), trace_(trace) {}

    bool dirty = false;
    // Both optional functions run after the section has written its trace line, so the line is
    // there even when the function throws.
    std::function<void()> onBefore;
    std::function<void()> onLoadAfter;
    // Weak, as a section must hold its store (the store holds the section).
    std::weak_ptr<BaseSaveData> owner;

    // Keeps the store it was given, letting a test check that the section was handed the right
    // one.
    void Internal_Init(const std::shared_ptr<BaseSaveData>& store) override {
        owner = store;
        trace_->push_back(name_ + ".init");
    }
    void Internal_SaveDataBefore(const std::string& slot) override {
        trace_->push_back(name_ + ".before[" + slot + "]");
        if (onBefore) onBefore();
    }
    void Internal_SaveDataAfter(const std::string& slot) override {
        trace_->push_back(name_ + ".after[" + slot + "]");
    }
    void Internal_LoadDataAfter(const std::string& slot) override {
        trace_->push_back(name_ + ".loadAfter[" + slot + "]");
        if (onLoadAfter) onLoadAfter();
    }
    void Internal_DataDeleted() override { trace_->push_back(name_ + ".deleted"); }
    bool IsDirty() const override { return dirty; }

  private:
    std::string name_;
    Trace* trace_;
};

// GoogleTest builds a new fixture for each test, so a test starts with an empty trace. Stores are
// locals of the test body and are gone before the trace they point to, as long as nothing else
// keeps them.
class BaseSaveDataTest : public ::testing::Test {
  protected:
    // An empty user id means keys without a prefix. The arguments after the setting go on to the
    // MemoryStore constructor.
    std::shared_ptr<MemoryStore> Make(std::string userId = {}, bool debug = false, bool slots = true) {
        auto setting = std::make_shared<BaseSaveSetting>();
        setting->debugMode = debug;
        return BaseSaveData::Create<MemoryStore>(std::move(userId), setting, &trace, slots);
    }
    // Subscribes to every store event, writing them down.
    void Watch(BaseSaveData& store) {
        store.OnSavingHandle.Add(engine::Delegate<std::string>([this](const std::string& s) {
            trace.push_back("OnSaving[" + s + "]");
        }));
        store.OnSaveEndHandle.Add(engine::Delegate<std::string>([this](const std::string& s) {
            trace.push_back("OnSaveEnd[" + s + "]");
        }));
        store.OnSaveSuccessHandle.Add(engine::Delegate<std::string>([this](const std::string& s) {
            trace.push_back("OnSaveSuccess[" + s + "]");
        }));
        // Error events pass the slot first and the reason second: a failed save of "s2" gives
        // "OnSaveError[s2]:disk full".
        store.OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(
            [this](const std::string& s, const std::string& r) { trace.push_back("OnSaveError[" + s + "]:" + r); }));
        store.OnLoadSuccessHandle.Add(engine::Delegate<std::string>([this](const std::string& s) {
            trace.push_back("OnLoadSuccess[" + s + "]");
        }));
        store.OnLoadErrorHandle.Add(engine::Delegate<std::string, std::string>(
            [this](const std::string& s, const std::string& r) { trace.push_back("OnLoadError[" + s + "]:" + r); }));
        store.OnDeleteSuccessHandle.Add(engine::Delegate<std::string>([this](const std::string& s) {
            trace.push_back("OnDeleteSuccess[" + s + "]");
        }));
    }
    // Callbacks print round brackets where events print square ones, so "ok(s1)" cannot be
    // mistaken for an event. The name is captured by value because the handle outlives this call.
    BaseSaveData::SuccessHandle Success(std::string name) {
        return BaseSaveData::SuccessHandle(
            [this, name](const std::string& s) { trace.push_back(name + "(" + s + ")"); });
    }
    // Prints slot and reason, as in "fail(s1,busy)"; for the main data the slot is empty, giving
    // "fail(,broken)".
    BaseSaveData::ErrorHandle Failure(std::string name) {
        return BaseSaveData::ErrorHandle([this, name](const std::string& s, const std::string& r) {
            trace.push_back(name + "(" + s + "," + r + ")");
        });
    }

    Trace trace;
};

TEST_F(BaseSaveDataTest, CreateRunsTheInitHookOnceAndANullSettingGetsTheDefaults) {
    auto store = BaseSaveData::Create<MemoryStore>("", nullptr, &trace);
    EXPECT_EQ(store->inits, 1);
    // Create has already run the initialization, so this explicit second call has to leave the
    // count at 1.
    store->Internal_Initialize();
    EXPECT_EQ(store->inits, 1);
    EXPECT_FALSE(store->Setting().debugMode);
    EXPECT_FLOAT_EQ(store->Setting().saveInterval, 5.0f);
    EXPECT_EQ(store->Setting().encryptType, EncryptType::None);
    EXPECT_FALSE(store->IsLoaded());
    EXPECT_FALSE(store->IsBusy());
}

TEST_F(BaseSaveDataTest, KeysCarryTheUserIdPrefixOnlyWhenThereIsOne) {
    struct Case {
        const char* userId;
        const char* stored;
    };
    // Callers pass the bare key and the base class adds the user id and an underscore: "u1" and
    // "Score" give "u1_Score", while an empty id leaves "Score" without a leading underscore.
    for (const Case& c : {Case{"", "Score"}, Case{"u1", "u1_Score"}}) {
        auto store = Make(c.userId);
        store->SetString("Score", "10");
        // Comparing the whole key list also proves that no second entry was stored under the bare
        // key.
        EXPECT_EQ(store->data.Keys(), std::vector<std::string>{c.stored}) << c.userId;
        EXPECT_EQ(store->GetString("Score", "none"), "10") << c.userId;
        EXPECT_TRUE(store->HasKey("Score")) << c.userId;
        EXPECT_EQ(store->ExchangeKey("Score"), c.stored);
        store->DeleteKey("Score");
        EXPECT_FALSE(store->HasKey("Score")) << c.userId;
    }
}

TEST_F(BaseSaveDataTest, TypedValuesGoThroughTheirStoredForms) {
    // Fourth is second in position but has the value 4, so reading back "4" shows that the
    // enumerator's number is stored and not its position. Changing such a number changes the
    // meaning of data already saved.
    enum class Level { First = 1, Fourth = 4 };
    auto store = Make();
    store->SetBool("on", true);
    store->SetBool("off", false);
    store->SetEnum("level", Level::Fourth);
    store->SetFloat("volume", 0.5f);
    store->SetInt("count", -1);
    EXPECT_EQ(*store->data.Get("on"), "1");
    EXPECT_EQ(*store->data.Get("off"), "0");
    EXPECT_EQ(*store->data.Get("level"), "4");
    EXPECT_EQ(*store->data.Get("volume"), "0.5");
    EXPECT_EQ(*store->data.Get("count"), "-1");
    // Where a bool is stored, the default passed is its opposite, so a read that wrongly fell back
    // to the default would fail here.
    EXPECT_TRUE(store->GetBool("on", false));
    EXPECT_FALSE(store->GetBool("off", true));
    EXPECT_EQ(store->GetEnum("level", Level::First), 4);
    EXPECT_FLOAT_EQ(store->GetFloat("volume", 1.0f), 0.5f);
    EXPECT_EQ(store->GetInt("count", 3), -1);
    // Missing keys give the defaults.
    EXPECT_TRUE(store->GetBool("missing", true));
    EXPECT_FALSE(store->GetBool("missing", false));
    EXPECT_EQ(store->GetEnum("missing", Level::First), 1);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
}

TEST_F(BaseSaveDataTest, DebugModeLogsEachOperationWithTheUserId) {
    {
        auto quiet = Make("u1", false);
        // The capture starts after the store is made, so it covers the operations alone. The block
        // ends it before the next capture begins.
        engine::LogCapture log;
        quiet->SetString("a", "b");
        quiet->DeleteKey("a");
        EXPECT_TRUE(log.Entries().empty());
    }
    auto store = Make("u1", true);
    engine::LogCapture log;
    store->SetString("Score", "10");
    store->SetFloat("Volume", 0.25f);
    store->SetInt("Count", 3);
    // Neither logs nor reaches the back end, as the key does not exist; hence no "Missing" line in
    // the expected list.
    store->DeleteKey("Missing");
    store->DeleteKey("Score");
    store->DeleteAll();
    store->DeleteSaveFile();
    // DeleteAll stands here twice because DeleteSaveFile clears the data through the same path
    // before it logs its own line. Keys are logged with their prefix.
    const std::vector<std::string> expected = {
        "[Debug Slot_u1]:SetString:key=u1_Score value=10",
        "[Debug Slot_u1]:SetFloat:key=u1_Volume value=0.25",
        "[Debug Slot_u1]:SetInt:key=u1_Count value=3",
        "[Debug Slot_u1]:DeleteKey:key=u1_Score",
        "[Debug Slot_u1]:DeleteAll",
        "[Debug Slot_u1]:DeleteAll",
        "[Debug Slot_u1]:DeleteSaveFileHandle!",
    };
    std::vector<std::string> texts;
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.level, engine::LogLevel::Info);
        texts.push_back(e.text);
    }
    EXPECT_EQ(texts, expected);
    // The delete of a missing key reached no back end.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "delete u1_Missing"), 0);
}

TEST_F(BaseSaveDataTest, SectionsRegisterOnceAndOnAPreparedStoreGetTheirLoadAtOnce) {
    auto store = Make();
    auto a = std::make_shared<TraceSection>("A", &trace);
    store->RegisterSubData(a);
    // The second registration must change nothing: a second init would show as another "A.init".
    store->RegisterSubData(a);
    EXPECT_EQ(trace, Trace{"A.init"});
    EXPECT_EQ(a->owner.lock(), store);

    // Marks the store as loaded. A section registered from here on has missed the load, so
    // registering has to deliver its load hook.
    store->CompleteLoad("");
    trace.clear();
    auto b = std::make_shared<TraceSection>("B", &trace);
    // Written from within the load hook. Its place before "returned" proves that the hook runs
    // during RegisterSubData and is not put off until later.
    b->onLoadAfter = [&] { trace.push_back("still inside RegisterSubData"); };
    store->RegisterSubData(b);
    trace.push_back("returned");
    EXPECT_EQ(trace, (Trace{"B.init", "B.loadAfter[]", "still inside RegisterSubData", "returned"}));

    trace.clear();
    store->UnRegisterSubData(a);
    // Removing a section that is already gone does nothing, and neither removal calls the section.
    // The one left is B.
    store->UnRegisterSubData(a);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(store->SubDataCount(), 1u);
}

TEST_F(BaseSaveDataTest, ASuccessfulLoadRunsSectionsBeforeEventsAndTheCallbackLast) {
    auto store = Make();
    Watch(*store);
    store->RegisterSubData(std::make_shared<TraceSection>("A", &trace));
    store->RegisterSubData(std::make_shared<TraceSection>("B", &trace));
    trace.clear();
    store->LoadData(Success("success"), Failure("fail"));
    EXPECT_TRUE(store->IsBusy());
    store->CompleteLoad("{}");
    // The back end takes in the text first, so sections can read loaded values in their hooks.
    // Sections follow in order of registration, then the store's own hook, the event, and last the
    // callback given to LoadData.
    EXPECT_EQ(trace, (Trace{"OnLoadDataHandle[]", "loaded[]:{}", "A.loadAfter[]", "B.loadAfter[]",
                            "OnLoadDataSuccessHandle", "OnLoadSuccess[]", "success()"}));
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_FALSE(store->IsBusy());
}

TEST_F(BaseSaveDataTest, AFailedLoadCallsTheCallbackBeforeTheEventAndKeepsThePreparedFlag) {
    // Run with a store that never loaded and with one that did: a failed load must leave IsLoaded
    // at false in the first round and at true in the second.
    for (bool preparedBefore : {false, true}) {
        trace.clear();
        auto store = Make();
        if (preparedBefore) store->CompleteLoad("");
        Watch(*store);
        trace.clear();
        store->LoadData(Success("success"), Failure("fail"));
        store->FailLoad("broken");
        // The reverse of a successful load, where the event comes before the callback.
        EXPECT_EQ(trace, (Trace{"OnLoadDataHandle[]", "fail(,broken)", "OnLoadError[]:broken"})) << preparedBefore;
        EXPECT_EQ(store->IsLoaded(), preparedBefore);
        EXPECT_FALSE(store->IsBusy());
        // The callbacks were cleared: a later completion calls neither.
        trace.clear();
        store->CompleteLoad("");
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "success()"), 0);
    }
}

TEST_F(BaseSaveDataTest, ACallbackMayStartTheNextLoadWithoutLosingItsCallbacks) {
    auto store = Make();
    int second = 0;
    // The store has to take its callbacks out before calling them. Were they cleared afterwards,
    // the ones set by this nested LoadData would be wiped and `second` would stay 0.
    store->LoadData(BaseSaveData::SuccessHandle([&](const std::string&) {
                        store->LoadData(BaseSaveData::SuccessHandle([&](const std::string&) { ++second; }), nullptr);
                    }),
                    nullptr);
    store->CompleteLoad("");
    EXPECT_TRUE(store->IsBusy());
    store->CompleteLoad("");
    EXPECT_EQ(second, 1);
    // No load is pending now and the callback was used up, so the count stays at 1.
    store->CompleteLoad("");
    EXPECT_EQ(second, 1);
}

TEST_F(BaseSaveDataTest, ForceLoadRunsTheWholeSuccessSequenceAndTakesAPendingCallback) {
    auto store = Make();
    Watch(*store);
    store->RegisterSubData(std::make_shared<TraceSection>("A", &trace));
    store->LoadData(Success("pending"), Failure("fail"));
    trace.clear();
    // Feeds in the text without asking the back end, so no "OnLoadDataHandle" line appears. The
    // load already under way counts as finished, and its success callback is called.
    store->ForceLoadData(R"({"k":"v"})");
    EXPECT_EQ(trace, (Trace{R"(loaded[]:{"k":"v"})", "A.loadAfter[]", "OnLoadDataSuccessHandle", "OnLoadSuccess[]",
                            "pending()"}));
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_FALSE(store->IsBusy());
}

TEST_F(BaseSaveDataTest, ASaveRunsHooksAroundTheWriteWhateverItsOutcome) {
    struct Case {
        MemoryStore::Outcome outcome;
        Trace events;  // between the before and after hooks
    };
    const Case cases[] = {
        {MemoryStore::Outcome::Success, {"write[]", "OnSaveEnd[]", "OnSaveSuccess[]"}},
        {MemoryStore::Outcome::Fail, {"write[]", "OnSaveEnd[]", "OnSaveError[]:disk full"}},
        {MemoryStore::Outcome::End, {"write[]", "OnSaveEnd[]"}},
    };
    // Each round gets a new store, so LastSaveFailed cannot carry over from the round before.
    for (const Case& c : cases) {
        trace.clear();
        auto store = Make();
        store->saveOutcome = c.outcome;
        Watch(*store);
        store->RegisterSubData(std::make_shared<TraceSection>("A", &trace));
        store->RegisterSubData(std::make_shared<TraceSection>("B", &trace));
        trace.clear();
        store->SaveDataNow();
        Trace expected = {"OnSaving[]", "A.before[]", "B.before[]"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        // The after hooks run even when the write failed, so a section must not take
        // Internal_SaveDataAfter as proof that its data was stored.
        expected.insert(expected.end(), {"A.after[]", "B.after[]"});
        EXPECT_EQ(trace, expected);
        EXPECT_FALSE(store->IsSaving());
        EXPECT_EQ(store->LastSaveFailed(), c.outcome == MemoryStore::Outcome::Fail);
    }
}

TEST_F(BaseSaveDataTest, SavesAskedForWhileBusyAreDroppedSilently) {
    auto store = Make();
    Watch(*store);
    auto a = std::make_shared<TraceSection>("A", &trace);
    store->RegisterSubData(a);
    // From inside a hook of a running save.
    a->onBefore = [&] { store->SaveDataNow(); };
    trace.clear();
    store->SaveDataNow();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnSaving[]"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "write[]"), 1);

    // While a load is pending.
    a->onBefore = nullptr;
    // Left pending on purpose, which keeps the store busy. The save below must not even raise
    // OnSaving.
    store->LoadData(nullptr, nullptr);
    trace.clear();
    store->SaveDataNow();
    EXPECT_TRUE(trace.empty());
}

TEST_F(BaseSaveDataTest, ASectionWritingDuringTheSaveGoesIntoTheSavedData) {
    auto store = Make();
    auto a = std::make_shared<TraceSection>("A", &trace);
    a->onBefore = [&] { store->SetString("Door", "open"); };
    std::string seen;
    // Reads at the moment of writing, so it sees what the before hooks have added. Calling those
    // hooks after the write would leave this empty.
    store->duringWrite = [&] { seen = store->GetString("Door", ""); };
    store->RegisterSubData(a);
    store->SaveDataNow();
    EXPECT_EQ(seen, "open");
}

TEST_F(BaseSaveDataTest, ASlotSaveDroppedWhileBusyTellsItsCallerBusy) {
    auto store = Make();
    Watch(*store);
    store->LoadData(nullptr, nullptr);
    trace.clear();
    store->SaveSlot("s1", nullptr, Success("ok"), Failure("fail"));
    // Unlike SaveDataNow, a dropped slot save answers through its failure callback. No OnSaveError
    // is raised, as no save was started.
    EXPECT_EQ(trace, Trace{"fail(s1,busy)"});
}

TEST_F(BaseSaveDataTest, SlotSavesCallTheirKeptCallbacksAfterTheEvents) {
    auto store = Make();
    Watch(*store);
    store->SaveSlot("s1", nullptr, Success("ok"), Failure("fail"));
    // The slot's own callback comes after both events, for a failed save as well.
    EXPECT_EQ(trace, (Trace{"OnSaving[s1]", "write[s1]", "OnSaveEnd[s1]", "OnSaveSuccess[s1]", "ok(s1)"}));
    trace.clear();
    store->saveOutcome = MemoryStore::Outcome::Fail;
    store->SaveSlot("s2", nullptr, Success("ok2"), Failure("fail2"));
    EXPECT_EQ(trace, (Trace{"OnSaving[s2]", "write[s2]", "OnSaveEnd[s2]", "OnSaveError[s2]:disk full",
                            "fail2(s2,disk full)"}));
    // A save of the main data calls no slot callback.
    trace.clear();
    store->saveOutcome = MemoryStore::Outcome::Success;
    store->SaveDataNow();
    // A callback left over from "s2" would receive the empty slot of the main save and so show up
    // as "ok2()".
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ok2()"), 0);

    trace.clear();
    store->LoadSlot("s1", Success("loaded"), nullptr);
    // The completion has to name the slot that was asked for, since it is what the callback
    // receives.
    store->CompleteLoad("", "s1");
    EXPECT_EQ(trace.front(), "OnLoadDataHandle[s1]");
    EXPECT_EQ(trace.back(), "loaded(s1)");
    trace.clear();
    store->DeleteSlot("s1", Success("deleted"), nullptr);
    EXPECT_EQ(trace, (Trace{"OnDeleteSlotHandle[s1]", "OnDeleteSuccess[s1]", "deleted(s1)"}));
    EXPECT_TRUE(store->HasSlot("s1"));
    EXPECT_FALSE(store->HasSlot("s2"));
}

TEST_F(BaseSaveDataTest, SlotOperationsOnAStoreWithoutSlotsAreRefusedWithAnError) {
    auto store = Make("", false, false);
    Watch(*store);
    engine::LogCapture log;
    store->SaveSlot("s1", nullptr, Success("ok"), Failure("fail"));
    store->LoadSlot("s1", Success("ok"), Failure("fail"));
    // A refused call raises no event and calls neither callback. The refusal shows in the log
    // alone, with one error for each of the two calls.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "该存档模块不支持槽!"));
    EXPECT_FALSE(store->IsBusy());
}

TEST_F(BaseSaveDataTest, DeleteAllTellsEverySectionInOrderAndTheFileDeleteFollows) {
    auto store = Make();
    store->RegisterSubData(std::make_shared<TraceSection>("A", &trace));
    store->RegisterSubData(std::make_shared<TraceSection>("B", &trace));
    store->SetString("k", "v");
    trace.clear();
    store->DeleteSaveFile();
    // The data is already gone when the sections hear of it, and the file is deleted after the
    // last of them.
    EXPECT_EQ(trace, (Trace{"deleteAll", "A.deleted", "B.deleted", "OnDeleteSaveFileHandle"}));
    EXPECT_FALSE(store->HasKey("k"));
}

TEST_F(BaseSaveDataTest, DisposeDropsTheSectionsWithoutTellingThemOrSaving) {
    auto store = Make();
    store->RegisterSubData(std::make_shared<TraceSection>("A", &trace));
    trace.clear();
    // No write happens on the way out, so changes that matter have to be saved before Dispose. The
    // second call is a no-op, as `destroys` staying at 1 shows.
    store->Dispose();
    store->Dispose();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(store->destroys, 1);
    EXPECT_EQ(store->SubDataCount(), 0u);
    EXPECT_TRUE(store->IsDisposed());
}

TEST_F(BaseSaveDataTest, AThrowingSectionOrListenerIsLoggedAndTheOperationGoesOn) {
    auto store = Make();
    auto a = std::make_shared<TraceSection>("A", &trace);
    // A failure in A must stop neither B's hook nor the write.
    a->onBefore = [] { throw std::runtime_error("section broke"); };
    a->onLoadAfter = [] { throw std::runtime_error("load broke"); };
    store->RegisterSubData(a);
    store->RegisterSubData(std::make_shared<TraceSection>("B", &trace));
    store->OnSaveSuccessHandle.Add(
        engine::Delegate<std::string>([](const std::string&) { throw std::runtime_error("listener broke"); }));
    engine::LogCapture log;
    trace.clear();
    store->SaveDataNow();
    EXPECT_EQ(trace, (Trace{"A.before[]", "B.before[]", "write[]", "A.after[]", "B.after[]"}));
    // The flag has to be cleared despite both exceptions; if it stayed set, later saves would be
    // dropped as busy.
    EXPECT_FALSE(store->IsSaving());
    EXPECT_TRUE(log.Contains("section broke"));
    EXPECT_TRUE(log.Contains("listener broke"));

    trace.clear();
    store->LoadData(Success("success"), nullptr);
    // A's load hook throws in here, and the caller's callback must still be reached as the last
    // step.
    store->CompleteLoad("");
    EXPECT_EQ(trace.back(), "success()");
    EXPECT_TRUE(log.Contains("load broke"));
}

}  // namespace
}  // namespace VyrGame
