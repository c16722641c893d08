/*
 * Turns a back-key press into the inherited back action.
 */
#include "framework/core/example_back_manager.h"

#include "engine/input/input.h"

namespace VyrGame {

void ExampleBackManager::OnUpdate() {
    if (engine::Input::backKeyDown()) UIBack();
}

}  // namespace VyrGame
