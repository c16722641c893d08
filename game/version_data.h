#pragma once
// The edition flags: all false when the process starts. VersionCtrl, a scene
// component without fields, sets them when it is created: the China flag
// from the system language, the health-advice and privacy modes on. Nothing
// sets the anti-addiction mode. While no VersionCtrl is in a scene nothing
// is sent to the compliance services.

#include "engine/core/component.h"

namespace Brinmor4 {

class VersionData {
  public:
    static bool IsChina() { return cn; }
    static bool AntiMode() { return antiMode; }
    static bool HealthMode() { return healthMode; }
    static bool PrivacyMode() { return privacyMode; }
    // The anti-addiction layer is initialised at login only when this holds.
    static bool InitAnti() { return antiMode || healthMode || privacyMode; }

    static inline bool cn = false;
    static inline bool antiMode = false;
    static inline bool healthMode = false;
    static inline bool privacyMode = false;

    // Back to the start-of-process values (tests).
    static void Internal_Reset() { cn = antiMode = healthMode = privacyMode = false; }
};

class VersionCtrl : public engine::Component {
  protected:
    void OnCreate() override;
};

}  // namespace Brinmor4
