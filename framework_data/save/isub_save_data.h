#pragma once
// The interface through which a save store drives one of its sections, in
// the order the store calls it. SubSaveData<T> (sub_save_data.h) implements
// it. An empty slot name means the store's main data.

#include <memory>
#include <string>

namespace VyrGame {

class BaseSaveData;

class ISubSaveData {
  public:
    virtual ~ISubSaveData() = default;

    // The section is registered with `owner` (the section keeps a weak
    // reference).
    virtual void Internal_Init(const std::shared_ptr<BaseSaveData>& owner) = 0;
    // Before the store writes: the section puts its data into the store.
    virtual void Internal_SaveDataBefore(const std::string& slotName) = 0;
    // After the store's write, whatever its outcome.
    virtual void Internal_SaveDataAfter(const std::string& slotName) = 0;
    // After the store has taken freshly loaded data.
    virtual void Internal_LoadDataAfter(const std::string& slotName) = 0;
    // After the store's DeleteAll.
    virtual void Internal_DataDeleted() = 0;
    virtual bool IsDirty() const = 0;
};

}  // namespace VyrGame
