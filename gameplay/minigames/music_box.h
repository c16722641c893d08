#pragma once
// The music box (MGLongPlaying): a skeleton box with a two-digit counter on
// its lid. Each tap on the box closes it or opens it again; 0.32 s after an
// opening starts the count rises by one (wrapping to 0 past the piece's
// numLitmit) and the lid shows it (at 50 an eye instead of digits). Counting
// up to 18, 50 and 99 unlocks the three ids of toUnlockGameIDs (at 18 the
// arrow prop comes out first); a restored count runs no milestone. The box
// never unlocks its own id. Saved: the pieces' counters, then the count.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_component.h"
#include "framework/skeleton/skeleton_entity.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class LongPlayingNumObj : public Clickable {
  public:
    std::vector<engine::AssetRef<engine::Sprite>> sprites;
    // Tens digit, ones digit, and the eye shown at 50.
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    int numLitmit = 99;
    engine::DelegateList<LongPlayingNumObj*> OnValueChange;
    int counter = 0;
    bool isEyeActive = false;

    int value() const { return counter; }
    void ShowState(int value);
    void Clear();

  protected:
    void OnClick() override;
};

struct LongPlayingItemInfo {
    engine::Ref<LongPlayingNumObj> numObj;
    std::string correctValue;
};

class MGLongPlaying : public MiniGame {
  public:
    std::string audioID;
    std::vector<LongPlayingItemInfo> items;
    engine::Ref<engine::SceneObject> arrowProp;
    std::vector<std::string> toUnlockGameIDs;
    engine::Ref<engine::SkeletonComponent> skAnim;

    int clickCounter = 0;
    bool isAnimComplete = true;
    bool isOpened = true;
    std::string SaveKey;

    bool CanUnlock() override;
    bool IsInitialized() const { return _initialized; }

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void OnTap(LongPlayingNumObj* piece);
    void OnOpened(engine::Ref<LongPlayingNumObj> piece);
    void OnMilestone(int value);
    void Subscribe();
    void Unsubscribe();
    void Restore(const std::string& content);
    std::string SaveContent() const;

    std::shared_ptr<VyrGame::SkeletonEntity> animCtl;
    bool _initialized = false;
    bool _listening = false;
};

}  // namespace Brinmor4
