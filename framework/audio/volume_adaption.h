#pragma once
// VolumeAdaption: keeps the object's own audio source at `ratio` times a
// volume setting. The source is muted from creation until the component's
// first frame, then follows the setting while the component is enabled
// (a change made while it was disabled is applied at the next enable).
// MusicVolumeAdaption follows the music volume, SoundVolumeAdaption the
// sound volume.

#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/core/base_object.h"

namespace engine {
class AudioSource;
}

namespace VyrGame {

class VolumeAdaption : public BaseObject {
  public:
    float ratio = 1.0f;
    engine::Ref<engine::AudioSource> music;

    void UpdateVolume();
    float RealVolume() const { return Volume() * ratio; }

  protected:
    virtual void AddListener() {}
    virtual void RemoveListener() {}
    virtual float Volume() const { return 1.0f; }

    void OnAwake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Listens to `event` on the user settings' dispatcher.
    void Listen(std::string_view event, bool on);

  private:
    engine::Delegate<> update_;
};

class MusicVolumeAdaption : public VolumeAdaption {
  protected:
    void AddListener() override;
    void RemoveListener() override;
    float Volume() const override;
};

class SoundVolumeAdaption : public VolumeAdaption {
  protected:
    void AddListener() override;
    void RemoveListener() override;
    float Volume() const override;
};

}  // namespace VyrGame
