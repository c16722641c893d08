/*
 * Removes a screen's global handlers by running the stored closures, after emptying the list so
 * that a second call finds nothing left.
 */
#include "game/screens/global_listeners.h"

namespace Brinmor4 {

void GlobalListeners::RemoveAll() {
    std::vector<std::function<void()>> removers;
    removers.swap(_removers);
    for (const std::function<void()>& remove : removers) remove();
}

}  // namespace Brinmor4
