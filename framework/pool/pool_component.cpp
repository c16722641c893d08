/*
 * Posts the item itself to its listeners; it must already be owned by a shared_ptr.
 */
#include "framework/pool/pool_component.h"

namespace VyrGame {

void PoolComponent::Recycle() {
    std::shared_ptr<VyrComponent> self = std::static_pointer_cast<VyrComponent>(shared_from_this());
    DispatchEvent(RECYCLE, self);
}

}  // namespace VyrGame
