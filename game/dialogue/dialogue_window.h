#pragma once
// The speech-bubble window ("View/DialogueWindow"): not modal, never takes
// the back key. Each line spawns a bubble from its pool (copies of the
// "DialogueBar" template), joins its talker's group and plays one of the ten
// quick talk sounds. While shown, its late update moves every group; a
// group left without bubbles goes, and with no group left the window closes.
// RegisterDialogueWindow installs it as the dialogue manager's screen and the
// main-game flow's opener.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "game/dialogue/conversation.h"
#include "game/dialogue/dialogue_group.h"
#include "game/dialogue/dialogue_logic.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

class DialogueWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/DialogueWindow";
    static std::shared_ptr<DialogueWindow> Instance();

    DialogueWindow() { isModal = false; }
    bool IsUseEsc() const override { return false; }

    void ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction,
                      const std::string& talker);
    void ClearDialogues();
    void PlayAudio();
    DialogueGroup& GetActivePool(const std::string& talker);
    // Once per late frame while shown.
    void OnUpdate();

    const std::map<std::string, std::shared_ptr<DialogueGroup>>& Groups() const { return _groups; }
    std::size_t FreeBubbles() const { return _freeBubbles.size(); }
    std::size_t BubblesMade() const { return _made; }

  protected:
    void OnInitialize() override;
    void OnShowed() override;
    void OnClosed() override;

  private:
    std::shared_ptr<DialogueLogic> Spawn();
    void RecycleBubble(const std::shared_ptr<DialogueLogic>& bubble);
    engine::Ref<engine::SceneObject> _template;
    std::vector<std::shared_ptr<DialogueLogic>> _freeBubbles;
    std::vector<std::shared_ptr<DialogueGroup>> _freeGroups;
    std::map<std::string, std::shared_ptr<DialogueGroup>> _groups;
    std::vector<std::string> _removing;
    std::size_t _made = 0;
    bool _updating = false;
};

void RegisterDialogueWindow();

}  // namespace Brinmor4
