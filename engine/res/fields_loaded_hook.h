#pragma once
// A component that rebuilds derived state from its fields (a lookup table
// from a list, say) implements this interface. The hook runs once the
// component's fields and references are set, whenever they are set from
// data: when a scene or template is loaded and when a copy is made. It runs
// before any component of that load or copy is awoken (OnCreate).

namespace engine {

class FieldsLoadedHook {
public:
    virtual ~FieldsLoadedHook() = default;
    virtual void OnFieldsLoaded() = 0;
};

}  // namespace engine
