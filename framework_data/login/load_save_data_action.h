#pragma once
// The task that loads one save store inside the login's task sequence: it
// finishes ("COMPLETE") when the store has loaded and fails ("FAIL" with the
// store's reason) when the load fails.

#include <memory>

#include "framework/behaviour/node_action.h"
#include "framework_data/save/base_save_data.h"

namespace VyrGame {

class LoadSaveDataAction : public NodeAction {
  public:
    explicit LoadSaveDataAction(std::shared_ptr<BaseSaveData> saveData) : _saveData(std::move(saveData)) {}

    const std::shared_ptr<BaseSaveData>& SaveData() const { return _saveData; }

  protected:
    void OnStartImplement() override;
    // The base disposal, then the store is forgotten.
    void OnDisposeHandle() override;

  private:
    std::shared_ptr<BaseSaveData> _saveData;
};

}  // namespace VyrGame
