#pragma once
// Base of every save section: one part of the game's state that lives in a
// save store as JSON text under a key of its own. A section is the single
// instance of its class (Singleton<T>), registered on a store with
//     store->RegisterSubData(DoorData::SharedInstance());
// Sections may hold child sections that follow their parent through every
// step: in each Internal_ call the section's own hook runs first, then the
// same call goes to every child in order.
//
// Contract of a section: it owns one key constant and keeps its data in
// memory; OnSaveBeforeHandle writes it with Owner()->SetString(key,
// ToJson(data)); OnLoadAfterHandle reads it back with LoadJson<Data>(key)
// (an absent key, empty text or text that cannot be read gives empty data;
// the last is logged); OnDataDeletedHandle resets it; every change calls
// SetDirty().
//
// The dirty mark is cleared after each save of the owner's main data,
// except when the owner's write failed (the next interval retries) and after
// a save into a slot (the main file did not receive the data).

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "framework_data/save/base_save_data.h"
#include "framework_data/save/isub_save_data.h"
#include "framework_data/util/json_util.h"
#include "framework_data/util/singleton.h"

namespace VyrGame {

template <class T>
class SubSaveData : public Singleton<T>, public ISubSaveData {
  public:
    // The store the section is registered with; null before registration or
    // once the store is gone.
    std::shared_ptr<BaseSaveData> Owner() const { return owner.lock(); }

    bool IsDirty() const override {
        if (isDirty) return true;
        for (const auto& child : children) {
            if (child && child->IsDirty()) return true;
        }
        return false;
    }

    void Internal_Init(const std::shared_ptr<BaseSaveData>& store) override {
        owner = store;
        OnInitHandle();
        for (const auto& child : Children()) child->Internal_Init(store);
    }
    void Internal_SaveDataBefore(const std::string& slotName) override {
        OnSaveBeforeHandle(slotName);
        for (const auto& child : Children()) child->Internal_SaveDataBefore(slotName);
    }
    void Internal_SaveDataAfter(const std::string& slotName) override {
        const auto store = Owner();
        const bool written = slotName.empty() && !(store && store->LastSaveFailed());
        if (written) isDirty = false;
        OnSaveAfterHandle(slotName);
        for (const auto& child : Children()) child->Internal_SaveDataAfter(slotName);
    }
    void Internal_LoadDataAfter(const std::string& slotName) override {
        OnLoadAfterHandle(slotName);
        for (const auto& child : Children()) child->Internal_LoadDataAfter(slotName);
    }
    void Internal_DataDeleted() override {
        OnDataDeletedHandle();
        for (const auto& child : Children()) child->Internal_DataDeleted();
    }

    // Adds a child once. A child added after the section was initialised is
    // initialised at the section's next Internal_Init.
    void CreateChildren(std::shared_ptr<ISubSaveData> child) {
        if (!child) return;
        if (std::find(children.begin(), children.end(), child) != children.end()) return;
        children.push_back(std::move(child));
    }
    const std::vector<std::shared_ptr<ISubSaveData>>& ChildList() const { return children; }

    void SetDirty() {
        isDirty = true;
        OnDirtyHandle();
    }
    void SetDirty(bool dirty) { isDirty = dirty; }

    // The owner saves its main data now (dropped while it loads or saves).
    void SaveNow() {
        if (auto store = Owner()) store->SaveDataNow();
    }

    template <class D>
    static std::string ToJson(const D& data) {
        return JsonUtil::ToJson(data);
    }
    template <class D>
    static engine::JsonResult<D> FromJson(std::string_view json) {
        return JsonUtil::FromJson<D>(json);
    }

    // The data kept under `key` in the owner: empty data when the key is
    // absent, the text empty or null, or the text cannot be read (logged as
    // "Save section <key>: the saved text cannot be read (<error>); it starts
    // empty" at error level; the backup made before the load keeps the text).
    template <class D>
    D LoadJson(std::string_view key) const {
        const auto store = Owner();
        if (!store) return D{};
        const std::string text = store->GetString(key, "");
        if (text.empty()) return D{};
        engine::JsonResult<D> result = engine::FromJson<D>(text);
        if (!result.ok) {
            engine::Log::Error("Save section " + std::string(key) + ": the saved text cannot be read (" +
                               result.error + "); it starts empty");
            return D{};
        }
        if (!result.value) return D{};
        return std::move(*result.value);
    }

  protected:
    virtual void OnInitHandle() {}
    virtual void OnSaveBeforeHandle(const std::string& slotName) { (void)slotName; }
    virtual void OnSaveAfterHandle(const std::string& slotName) { (void)slotName; }
    virtual void OnLoadAfterHandle(const std::string& slotName) { (void)slotName; }
    virtual void OnDataDeletedHandle() {}
    virtual void OnDirtyHandle() {}

    std::vector<std::shared_ptr<ISubSaveData>> children;
    bool isDirty = false;
    std::weak_ptr<BaseSaveData> owner;

  private:
    // Calls go to the children as they were when the call began.
    std::vector<std::shared_ptr<ISubSaveData>> Children() const { return children; }
};

}  // namespace VyrGame
