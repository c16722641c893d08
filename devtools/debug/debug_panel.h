#pragma once
// DebugPanel: cheats for the buttons of a debug scene. SetRound1 and
// SetRound2 set the play-through round; UnlockAllLevel enters every member
// of the level enumeration not reached yet, in declaration order (the
// non-level names "None", "Empty" and the stage scenes included), so the last
// of them stays the current level. GetEnumList lists an enumeration's
// members in declaration order.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

class DebugPanel : public engine::Component {
public:
    void SetRound1();
    void SetRound2();
    void UnlockAllLevel();

    // The names of a registered enumeration's members; empty for a type
    // that is not one.
    template <class T>
    static std::vector<std::string> GetEnumList() {
        std::vector<std::string> names;
        if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<T>())
            for (const engine::EnumValue& v : info->enumValues) names.push_back(v.name);
        return names;
    }
};

}  // namespace Brinmor4
