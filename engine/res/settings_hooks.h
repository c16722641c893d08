#pragma once
// Life-cycle hooks of a settings record. A record type that derives
// SettingsHooks (and names it as its registered base) hears, from the
// resource cache:
//   OnSettingsCreate   once its fields have been read from the file;
//   OnSettingsEnable   right after, as the asset becomes usable;
//   OnSettingsDisable  when the asset is released (the cache and every
//                      holder dropped it);
//   OnSettingsDestroy  right after, just before the record is deleted.
// A hook that throws is logged and the others still run.

namespace engine {

class SettingsHooks {
public:
    virtual ~SettingsHooks() = default;

    virtual void OnSettingsCreate() {}
    virtual void OnSettingsEnable() {}
    virtual void OnSettingsDisable() {}
    virtual void OnSettingsDestroy() {}
};

}  // namespace engine
