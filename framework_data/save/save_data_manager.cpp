/*
 * Keeps one store per role, makes preference stores on first read, and moves a role's relay when
 * its store is set. A setter first runs Replace, which saves and disposes the previous store, and
 * only then registers the new one with the relay.
 */
#include "framework_data/save/save_data_manager.h"

#include <algorithm>
#include <vector>

#include "engine/platform/data_path.h"
#include "framework_data/save/base_auto_save_data.h"
#include "framework_data/save/save_data_for_prefs.h"

namespace VyrGame {

namespace {

// Saves the store's main data now when it holds unsaved changes; false when
// that write failed.
bool SaveIfDirty(BaseSaveData& store) {
    // A store of another kind gives a null pointer here and counts as success with nothing
    // written.
    auto* autoSave = dynamic_cast<BaseAutoSaveData*>(&store);
    return autoSave == nullptr || autoSave->SaveIfDirty();
}

// Disposes the store held so far, after writing its unsaved changes, and
// keeps the new one.
void Replace(std::shared_ptr<BaseSaveData>& slot, std::shared_ptr<BaseSaveData> store) {
    // The role already holds the new store while the old one saves, and this pointer keeps the old
    // one alive until it is disposed. Setting the same store again does neither.
    std::shared_ptr<BaseSaveData> previous = std::move(slot);
    slot = std::move(store);
    if (previous && previous != slot) {
        SaveIfDirty(*previous);
        previous->Dispose();
    }
}

}  // namespace

SaveDataManager::~SaveDataManager() {
    // Relays let go first, so nothing raised during disposal reaches listeners.
    localEvent.Internal_Register(nullptr);
    defaultEvent.Internal_Register(nullptr);
    globalEvent.Internal_Register(nullptr);
    for (auto* store : {&m_local, &m_defalut, &m_icloud, &m_global}) {
        if (*store) (*store)->Dispose();
    }
}

std::shared_ptr<BaseSaveData> SaveDataManager::Default() {
    if (!m_defalut) m_defalut = BaseSaveData::Create<SaveDataForPrefs>(std::string(), nullptr);
    return m_defalut;
}

void SaveDataManager::SetDefault(std::shared_ptr<BaseSaveData> store) {
    // The relay is still on the old store here, so listeners hear its last save.
    Replace(m_defalut, store);
    defaultEvent.Internal_Register(std::move(store));
}

std::shared_ptr<BaseSaveData> SaveDataManager::Local() {
    if (!m_local) m_local = BaseSaveData::Create<SaveDataForPrefs>(std::string(), nullptr);
    return m_local;
}

void SaveDataManager::SetLocal(std::shared_ptr<BaseSaveData> store) {
    Replace(m_local, store);
    localEvent.Internal_Register(std::move(store));
}

std::shared_ptr<BaseSaveData> SaveDataManager::Global() {
    // The fallback is not kept, so a Default set later is also what Global returns.
    if (m_global) return m_global;
    return Default();
}

void SaveDataManager::SetGlobal(std::shared_ptr<BaseSaveData> store) {
    Replace(m_global, store);
    globalEvent.Internal_Register(std::move(store));
}

bool SaveDataManager::SaveDirtyStores() {
    bool ok = true;
    std::vector<BaseSaveData*> done;
    // One store may fill several roles and is tried once. A failure does not stop the others from
    // being written.
    for (const auto* store : {&m_defalut, &m_global, &m_local}) {
        if (!*store || std::find(done.begin(), done.end(), store->get()) != done.end()) continue;
        done.push_back(store->get());
        if (!SaveIfDirty(**store)) ok = false;
    }
    return ok;
}

std::string SaveDataManager::DefaultSaveFolderPath() const { return engine::DataPath::Root().string(); }

}  // namespace VyrGame
