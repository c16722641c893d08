#pragma once
// The relay that keeps the listeners of one store role across the
// replacement of the store: it forwards the events of whichever store it
// currently relays, without the slot name.
//
//   store event             relay raises
//   OnSavingHandle          OnSavingHandle()
//   OnSaveEndHandle         OnSaveEndHandle()
//   OnSaveSuccessHandle     OnSaveSuccessHandle()
//   OnSaveErrorHandle       OnSaveFailHandle(reason)
//   OnDeleteSuccessHandle   OnDeleteSuccessHandle()
//   OnDeleteErrorHandle     OnDeleteErrorHandle(reason)
//   OnLoadSuccessHandle     OnReloadHandle()
//   OnLoadErrorHandle       OnLoadFailHandle(reason)

#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace VyrGame {

class BaseSaveData;

class SaveEventDispatcher {
  public:
    using SuccessHandle = engine::Delegate<>;
    using ErrorHandle = engine::Delegate<std::string>;

    engine::DelegateList<> OnReloadHandle;
    engine::DelegateList<std::string> OnLoadFailHandle;
    engine::DelegateList<> OnSavingHandle;
    engine::DelegateList<> OnSaveEndHandle;
    engine::DelegateList<> OnSaveSuccessHandle;
    engine::DelegateList<std::string> OnSaveFailHandle;
    engine::DelegateList<> OnDeleteSuccessHandle;
    engine::DelegateList<std::string> OnDeleteErrorHandle;

    SaveEventDispatcher() = default;
    ~SaveEventDispatcher();
    SaveEventDispatcher(const SaveEventDispatcher&) = delete;
    SaveEventDispatcher& operator=(const SaveEventDispatcher&) = delete;

    // Takes the relays off the store relayed so far, then relays the given
    // one (none relays nothing).
    void Internal_Register(std::shared_ptr<BaseSaveData> saveData);
    const std::shared_ptr<BaseSaveData>& SaveData() const { return _saveData; }

  private:
    void Saving(const std::string& slotName);
    void SaveEnd(const std::string& slotName);
    void SaveSuccess(const std::string& slotName);
    void SaveError(const std::string& slotName, const std::string& reason);
    void DeleteSuccess(const std::string& slotName);
    void DeleteError(const std::string& slotName, const std::string& reason);
    void LoadSuccess(const std::string& slotName);
    void LoadError(const std::string& slotName, const std::string& reason);
    void Attach(BaseSaveData& store);
    void Detach(BaseSaveData& store);

    std::shared_ptr<BaseSaveData> _saveData;
};

}  // namespace VyrGame
