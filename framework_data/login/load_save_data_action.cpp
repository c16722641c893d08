/*
 * Runs one store's load as a task: a missing store fails at once, otherwise the store's two
 * callbacks become the task's finish or failure.
 */
#include "framework_data/login/load_save_data_action.h"

#include <string>

namespace VyrGame {

void LoadSaveDataAction::OnStartImplement() {
    if (!_saveData) {
        FailCallBack("LoadSaveDataAction: no save store to load");
        return;
    }
    // The store may report after this task was dropped: it then does nothing.
    std::weak_ptr<NodeAction> weak = weak_from_this();
    // A local owner keeps the store alive until LoadData returns, even if a callback ends the task
    // and disposal resets _saveData meanwhile.
    std::shared_ptr<BaseSaveData> store = _saveData;
    store->LoadData(BaseSaveData::SuccessHandle([weak](const std::string&) {
                        if (auto self = std::static_pointer_cast<LoadSaveDataAction>(weak.lock())) {
                            self->FinishCallBack();
                        }
                    }),
                    BaseSaveData::ErrorHandle([weak](const std::string&, const std::string& reason) {
                        if (auto self = std::static_pointer_cast<LoadSaveDataAction>(weak.lock())) {
                            self->FailCallBack(reason);
                        }
                    }));
}

void LoadSaveDataAction::OnDisposeHandle() {
    NodeAction::OnDisposeHandle();
    // Without a store, OnStartImplement would take its failure path.
    _saveData.reset();
}

}  // namespace VyrGame
