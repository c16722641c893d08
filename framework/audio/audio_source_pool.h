#pragma once
// AudioSourcePool: the pool of sound tracks of one manager. Each track's
// audio source sits on a copy of the template object "_Audio_Template_"
// (made on first need under the parent, inactive, with one source that does
// not play on activation). Spawning activates the track's object and begins
// a new use of the track; taking one back stops the source, deactivates the
// object and cleans the source: its clip's audio data is unloaded unless
// another active track still holds the same clip. Destroying a track cleans
// its source and destroys its object.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/audio/sound_track.h"
#include "framework/pool/template_pool.h"

namespace VyrGame {

class AudioSourcePool : public TemplatePool<SoundTrack> {
  public:
    explicit AudioSourcePool(engine::Transform* parent);
    engine::Transform* Parent() const { return _parent.get(); }

  protected:
    void OnObjectSpawned(const Item& track) override;
    void OnObjectDeSpawned(const Item& track) override;
    Item CreateInstance() override;
    void DestroyInstance(const Item& track) override;

  private:
    void CleanSource(SoundTrack& track);

    engine::Ref<engine::SceneObject> _template;
    engine::Ref<engine::Transform> _parent;
};

}  // namespace VyrGame
