/*
 * Registers EndingL19 for reflection, with BaseObject rather than the opener template as its base.
 */
#include "game/endings/ending_l19.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(Brinmor4::EndingL19, "Brinmor4.EndingL19") {
    t.Base<VyrGame::BaseObject>();
}
