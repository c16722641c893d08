#pragma once
// The game's shared-variable types: trees hold and pass the game's own
// scene components by name. Each is registered under its name ("SharedClickable",
// ...) and a node field of the type binds to a variable of it or holds a
// scene path of its own.

#include "engine/bt/shared_variable.h"
#include "engine/core/ref.h"

namespace Brinmor4 {
class Clickable;
class FsmObject;
class FsmStateObject;
class MiniGameRoot;
class SkAnimPlayer;
}  // namespace Brinmor4

namespace Brinmor4::Nodes {

using SharedClickable = engine::bt::SharedField<engine::Ref<Clickable>>;
using SharedFsmObject = engine::bt::SharedField<engine::Ref<FsmObject>>;
using SharedFsmStateObject = engine::bt::SharedField<engine::Ref<FsmStateObject>>;
using SharedMiniGameRoot = engine::bt::SharedField<engine::Ref<MiniGameRoot>>;
using SharedSkAnimPlayer = engine::bt::SharedField<engine::Ref<SkAnimPlayer>>;

}  // namespace Brinmor4::Nodes
