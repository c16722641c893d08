#pragma once
// Slots through which the title, menu and game views reach screens and
// services that live in modules of their own (the anti-addiction checks).
// Each module assigns its slot when it is registered. A slot left unset is
// logged at information level and does nothing.

#include <functional>
#include <string_view>

namespace Brinmor4 {

struct ViewHooks {
    using Action = std::function<void()>;
    // AntiAddictionSystem::Instance().StartSystem().
    static inline Action startAntiAddiction;

    // Runs `action`; false, with the information line "<what>: not
    // available", when it is unset.
    static bool Run(const Action& action, std::string_view what);

    static void Internal_Reset() {
        startAntiAddiction = nullptr;
    }
};

}  // namespace Brinmor4
