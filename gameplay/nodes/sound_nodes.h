#pragma once
// Sound tree nodes.
//   PlaySound  succeeds in its first tick and plays `soundId` `delay` seconds
//              of scaled time later (on the track kept under `trackName`
//              when one is given, else on a new pooled track; looping with
//              `loop`). Nothing plays when the tree's object is destroyed
//              during the delay, or, with `stopIfTreeCompleted`, when the
//              tree completes first. Every track the node started is
//              released (faded out over `fadeOut`, then stopped) when the
//              tree's object is destroyed and, with `stopIfTreeCompleted`,
//              when the tree completes.
//   StopSound  stops the track kept under the name `soundId` (a track name,
//              not an audio id) and hands it back to the pool; nothing when
//              no track has that name. Success.

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sound_track_ref.h"
#include "framework/behaviour/base_tree_action.h"

namespace Brinmor4::Nodes {

class PlaySound : public VyrGame::BaseTreeAction {
  public:
    std::string soundId;
    float delay = 0.0f;
    float fadeOut = 0.2f;
    bool loop = false;
    bool stopIfTreeCompleted = false;
    std::string trackName;

    ~PlaySound() override;
    // The tracks this node started and has not released yet.
    const std::vector<VyrGame::SoundTrackRef>& tracks() const { return _tracks; }

  protected:
    void OnActionStart() override;
    engine::bt::TaskStatus OnTick() override;
    void OnTreeCompleted() override;

  private:
    void Play();
    void ReleaseTracks();

    std::vector<VyrGame::SoundTrackRef> _tracks;
    bool _canceled = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class StopSound : public VyrGame::BaseTreeAction {
  public:
    std::string soundId;

  protected:
    engine::bt::TaskStatus OnTick() override;
};

}  // namespace Brinmor4::Nodes
