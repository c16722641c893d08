#pragma once
// Opens a world batch for its lifetime, so the batch ends even when building
// is left by an exception: every component created inside is awoken together
// at the end (see World::BeginBatch).

#include "engine/core/world.h"

namespace engine {

class BatchScope {
public:
    explicit BatchScope(World& world) : world_(world) { world_.BeginBatch(); }
    ~BatchScope() { world_.EndBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    World& world_;
};

}  // namespace engine
