#include "framework_data/save/save_event_dispatcher.h"

#include "engine/core/guarded.h"
#include "framework_data/save/base_save_data.h"

namespace VyrGame {

namespace {

template <class... Args>
void Raise(const engine::DelegateList<Args...>& list, const char* where, const Args&... args) {
    auto snapshot = list.Get();
    if (!snapshot) return;
    engine::RunGuarded(where, [&] { engine::DelegateList<Args...>::Run(snapshot, args...); });
}

}  // namespace

SaveEventDispatcher::~SaveEventDispatcher() {
    if (_saveData) Detach(*_saveData);
}

void SaveEventDispatcher::Internal_Register(std::shared_ptr<BaseSaveData> saveData) {
    if (_saveData) Detach(*_saveData);
    _saveData = std::move(saveData);
    if (_saveData) Attach(*_saveData);
}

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

void SaveEventDispatcher::Saving(const std::string&) { Raise(OnSavingHandle, "SaveEventDispatcher.OnSavingHandle"); }

void SaveEventDispatcher::SaveEnd(const std::string&) {
    Raise(OnSaveEndHandle, "SaveEventDispatcher.OnSaveEndHandle");
}

void SaveEventDispatcher::SaveSuccess(const std::string&) {
    Raise(OnSaveSuccessHandle, "SaveEventDispatcher.OnSaveSuccessHandle");
}

void SaveEventDispatcher::SaveError(const std::string&, const std::string& reason) {
    Raise(OnSaveFailHandle, "SaveEventDispatcher.OnSaveFailHandle", reason);
}

void SaveEventDispatcher::DeleteSuccess(const std::string&) {
    Raise(OnDeleteSuccessHandle, "SaveEventDispatcher.OnDeleteSuccessHandle");
}

void SaveEventDispatcher::DeleteError(const std::string&, const std::string& reason) {
    Raise(OnDeleteErrorHandle, "SaveEventDispatcher.OnDeleteErrorHandle", reason);
}

void SaveEventDispatcher::LoadSuccess(const std::string&) {
    Raise(OnReloadHandle, "SaveEventDispatcher.OnReloadHandle");
}

void SaveEventDispatcher::LoadError(const std::string&, const std::string& reason) {
    Raise(OnLoadFailHandle, "SaveEventDispatcher.OnLoadFailHandle", reason);
}

}  // namespace VyrGame
