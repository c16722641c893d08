#pragma once
// TweenManager: the running tweens of one world, advanced at frame step 6
// after routines, tasks and delayed calls (the frame loop's Tween stage), in
// the order they were made. Tweens made during the advance (in callbacks)
// start counting from the next frame.
//
// The manager of the current world is made, and hooked into its frame loop,
// by the first tween made in that world; it goes away with the world, and
// the tweens still running then end without callbacks.
//
// Kill(target, complete = false) ends every tween of that target, and every
// sequence holding one (at any depth), without completion callbacks; OnKill
// callbacks run. With complete = true they complete instead.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_target.h"

namespace engine {

class World;

class TweenManager {
  public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager (made on first use); null without a world.
    static TweenManager* Current();

    // Starts a tween made by a shortcut: reads its start value and adds it
    // to the running list. Without a running world it logs an error and
    // kills the tween (no callbacks).
    static void Start(const std::shared_ptr<Tween>& tween);

    // Returns how many running top-level tweens were ended.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    // True when a running tween (or a running sequence holding one) has
    // this target.
    bool IsTweening(const TweenTarget& target) const;
    // Running top-level tweens and sequences.
    std::size_t activeCount() const;

    // The frame step (called by the frame loop hook).
    void Advance();

  private:
    void Add(std::shared_ptr<Tween> tween);

    World& world_;
    std::vector<std::shared_ptr<Tween>> tweens_;  // start order
    bool advancing_ = false;
};

// Shorthands on the current world's manager (0 / false without one).
int KillTweens(const TweenTarget& target, bool complete = false);
bool IsTweening(const TweenTarget& target);

}  // namespace engine
