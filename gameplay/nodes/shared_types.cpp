/*
 * Registers the game's component references as shared-variable types, each under the name that
 * trees use for it, by way of one object's constructor.
 */
#include "gameplay/nodes/shared_types.h"

#include "gameplay/minigames/mini_game_root.h"
#include "gameplay/scene/clickable.h"
#include "gameplay/scene/fsm.h"
#include "gameplay/scene/sk_anim_player.h"

namespace Brinmor4::Nodes {
namespace {

struct GameSharedTypes {
    GameSharedTypes() {
        engine::bt::SharedVariableTypes::Register<engine::Ref<Clickable>>("SharedClickable");
        engine::bt::SharedVariableTypes::Register<engine::Ref<FsmObject>>("SharedFsmObject");
        engine::bt::SharedVariableTypes::Register<engine::Ref<FsmStateObject>>("SharedFsmStateObject");
        engine::bt::SharedVariableTypes::Register<engine::Ref<MiniGameRoot>>("SharedMiniGameRoot");
        engine::bt::SharedVariableTypes::Register<engine::Ref<SkAnimPlayer>>("SharedSkAnimPlayer");
    }
};
// Initialising this object runs the registrations; nothing reads it later, but without it the five
// names would stay unregistered here.
const GameSharedTypes registered;

}  // namespace
}  // namespace Brinmor4::Nodes
