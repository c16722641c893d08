/*
 * Registers EndingOneL20Pop for reflection, with BaseObject rather than the pop-up template as its
 * base.
 */
#include "game/endings/ending_one_l20_pop.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::EndingOneL20Pop, "Brinmor4.EndingOneL20Pop") {
    t.Base<VyrGame::BaseObject>();
}
