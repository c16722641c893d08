/*
 * Passes the events of one store at a time on to listener lists that the dispatcher itself owns.
 * Internal_Register moves a fixed set of member callbacks from the old store to the new one, and
 * each callback drops the slot name before raising its own list. Because the lists stay in place,
 * listeners need not subscribe again after a swap. The dispatcher shares ownership of the store,
 * while the store's delegates point back at the dispatcher.
 */
#include "framework_data/save/save_event_dispatcher.h"

#include "engine/core/guarded.h"
#include "framework_data/save/base_save_data.h"

namespace VyrGame {

// The store may live on in other hands, and its delegates would then point at a destroyed
// dispatcher.
SaveEventDispatcher::~SaveEventDispatcher() {
    if (_saveData) Detach(*_saveData);
}

void SaveEventDispatcher::Internal_Register(std::shared_ptr<BaseSaveData> saveData) {
    // Detaching comes first, while the old store is surely still held; the assignment may drop its
    // last reference. Registering the same store again removes and adds each callback, so events
    // are not doubled.
    if (_saveData) Detach(*_saveData);
    _saveData = std::move(saveData);
    if (_saveData) Attach(*_saveData);
}

// Must stay matched with Detach, entry for entry: a callback added only here would stay on the old
// store after a swap and mix its events into the new one's.
void SaveEventDispatcher::Attach(BaseSaveData& store) {
    store.OnSavingHandle.Add(engine::Delegate<std::string>(this, &SaveEventDispatcher::Saving));
    store.OnSaveEndHandle.Add(engine::Delegate<std::string>(this, &SaveEventDispatcher::SaveEnd));
    store.OnSaveSuccessHandle.Add(engine::Delegate<std::string>(this, &SaveEventDispatcher::SaveSuccess));
    store.OnSaveErrorHandle.Add(engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::SaveError));
    store.OnDeleteSuccessHandle.Add(engine::Delegate<std::string>(this, &SaveEventDispatcher::DeleteSuccess));
    store.OnDeleteErrorHandle.Add(
        engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::DeleteError));
    store.OnLoadSuccessHandle.Add(engine::Delegate<std::string>(this, &SaveEventDispatcher::LoadSuccess));
    store.OnLoadErrorHandle.Add(engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::LoadError));
}

// Each delegate is built anew from the same object and method, and removal finds the added one by
// that pair.
void SaveEventDispatcher::Detach(BaseSaveData& store) {
    store.OnSavingHandle.Remove(engine::Delegate<std::string>(this, &SaveEventDispatcher::Saving));
    store.OnSaveEndHandle.Remove(engine::Delegate<std::string>(this, &SaveEventDispatcher::SaveEnd));
    store.OnSaveSuccessHandle.Remove(engine::Delegate<std::string>(this, &SaveEventDispatcher::SaveSuccess));
    store.OnSaveErrorHandle.Remove(
        engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::SaveError));
    store.OnDeleteSuccessHandle.Remove(engine::Delegate<std::string>(this, &SaveEventDispatcher::DeleteSuccess));
    store.OnDeleteErrorHandle.Remove(
        engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::DeleteError));
    store.OnLoadSuccessHandle.Remove(engine::Delegate<std::string>(this, &SaveEventDispatcher::LoadSuccess));
    store.OnLoadErrorHandle.Remove(
        engine::Delegate<std::string, std::string>(this, &SaveEventDispatcher::LoadError));
}

void SaveEventDispatcher::Saving(const std::string&) {
    engine::RaiseGuarded(OnSavingHandle, "SaveEventDispatcher.OnSavingHandle");
}

void SaveEventDispatcher::SaveEnd(const std::string&) {
    engine::RaiseGuarded(OnSaveEndHandle, "SaveEventDispatcher.OnSaveEndHandle");
}

void SaveEventDispatcher::SaveSuccess(const std::string&) {
    engine::RaiseGuarded(OnSaveSuccessHandle, "SaveEventDispatcher.OnSaveSuccessHandle");
}

// Only the reason is passed on; a listener that needs the slot has to subscribe to the store
// itself.
void SaveEventDispatcher::SaveError(const std::string&, const std::string& reason) {
    engine::RaiseGuarded(OnSaveFailHandle, "SaveEventDispatcher.OnSaveFailHandle", reason);
}

void SaveEventDispatcher::DeleteSuccess(const std::string&) {
    engine::RaiseGuarded(OnDeleteSuccessHandle, "SaveEventDispatcher.OnDeleteSuccessHandle");
}

void SaveEventDispatcher::DeleteError(const std::string&, const std::string& reason) {
    engine::RaiseGuarded(OnDeleteErrorHandle, "SaveEventDispatcher.OnDeleteErrorHandle", reason);
}

// Raised for the first load as well as later ones, so listeners can use it for their initial read
// too.
void SaveEventDispatcher::LoadSuccess(const std::string&) {
    engine::RaiseGuarded(OnReloadHandle, "SaveEventDispatcher.OnReloadHandle");
}

void SaveEventDispatcher::LoadError(const std::string&, const std::string& reason) {
    engine::RaiseGuarded(OnLoadFailHandle, "SaveEventDispatcher.OnLoadFailHandle", reason);
}

}  // namespace VyrGame
