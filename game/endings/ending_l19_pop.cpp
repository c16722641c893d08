/*
 * Registers EndingL19Pop for reflection, with BaseObject rather than the pop-up template as its
 * base.
 */
#include "game/endings/ending_l19_pop.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::EndingL19Pop, "Brinmor4.EndingL19Pop") {
    t.Base<VyrGame::BaseObject>();
}
