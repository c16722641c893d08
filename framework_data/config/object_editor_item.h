#pragma once
// One record wrapped for an editor list.

#include "framework_data/config/record_ref.h"

namespace VyrGame {

class ObjectEditorItem {
  public:
    virtual ~ObjectEditorItem() = default;

    // The record being edited.
    RecordRef data;

    // Called by the editor after a change to the record.
    virtual void OnValueChanged() {}
};

}  // namespace VyrGame
