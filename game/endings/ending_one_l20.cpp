/*
 * Registers EndingOneL20 for reflection, with BaseObject rather than the opener template as its
 * base.
 */
#include "game/endings/ending_one_l20.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::EndingOneL20, "Brinmor4.EndingOneL20") {
    t.Base<VyrGame::BaseObject>();
}
