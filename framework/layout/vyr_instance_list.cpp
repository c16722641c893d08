/*
 * Registers the plain scene-object list by expanding the shared field macro.
 */
#include "framework/layout/vyr_instance_list.h"

ENGINE_REFLECT(VyrGame::InstanceList, "VyrGame.InstanceList") { VYR_REFLECT_INSTANCE_LIST_FIELDS(VyrGame::InstanceList); }
