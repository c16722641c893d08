#pragma once
// Sequence: a tween made of tweens and callbacks placed on one timeline.
//
//     auto s = engine::Sequence::Create();
//     s->Append(moveIn);            // at the current end
//     s->Join(fadeIn);              // at the start of the last added tween
//     s->AppendInterval(0.2f);      // moves the end on
//     s->AppendCallback([] { ... });
//     s->Insert(0.0f, other);       // at a given time
//
// A sequence starts like any tween (it is made running). Its tweens belong
// to it: they read their start value when the sequence reaches them, use
// the sequence's time (their own unscaled flag is ignored), and cannot loop
// for ever. Tweens and callbacks are added before the sequence's first
// advance; later additions are refused with an error, as are tweens that
// already started, ended, or belong to another sequence.
//
// Each frame the tweens whose time span the sequence passes are moved, in
// timeline order (equal times in the order added), so of two tweens on one
// value the later one wins. A child's completion callbacks run when the
// sequence first passes its end. Callbacks placed on the timeline run each
// time the sequence passes their time going forwards (every loop).
//
// Loops: Restart puts every child back to its start (last first) and plays
// again; Yoyo plays the timeline backwards on every second loop (no
// callbacks run backwards); Incremental behaves as Restart. The sequence's
// ease (default Linear) maps its time.
//
// Killing a sequence kills its unfinished tweens too (their OnKill runs
// before the sequence's own). Killing a child directly ends only that child;
// the sequence goes on without it. A child whose target object has been
// destroyed is killed and skipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
  public:
    // Makes and starts an empty sequence (see TweenTo for no world).
    static std::shared_ptr<Sequence> Create();

    Sequence();
    ~Sequence() override;

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float atSeconds, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // Tweens and callbacks placed so far.
    std::size_t size() const { return elements_.size(); }

  protected:
    void CaptureStart() override {}
    void ApplyAt(std::int64_t loop, double position) override;
    void ReleaseResources() override;
    void Ended(bool completed) override;
    bool Holds(const TweenTarget& target) const override;
    void Rewound() override;

  private:
    struct Element {
        double at = 0.0;
        std::uint64_t order = 0;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
        bool skip = false;  // killed, or its target destroyed
    };

    bool CanAdd(const char* what) const;
    bool CanTake(const std::shared_ptr<Tween>& tween) const;
    bool Contains(const Tween* tween) const;
    void Place(double at, std::shared_ptr<Tween> tween, std::function<void()> callback);
    // Moves the timeline to T (seconds along one loop).
    void Seek(double T);
    void SeekForward(double from, double to);
    void SeekBackward(double from, double to);
    // Every child back to its start, last first.
    void Rewind();
    // Drives one child to `local` seconds of its own time; false when skipped.
    bool Drive(Element& e, double local, bool end);

    std::vector<Element> elements_;  // timeline order
    std::uint64_t nextOrder_ = 0;
    double lastPlaced_ = 0.0;  // start of the last added tween (Join)
    double length_ = 0.0;      // one loop
    double lastT_ = -1.0;      // timeline position last applied; -1: before the start
    std::int64_t loop_ = 0;    // loop last applied
    bool silent_ = false;      // re-seeking: timeline callbacks do not run
};

}  // namespace engine
