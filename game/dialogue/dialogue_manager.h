#pragma once
// The dialogue service (Visitor::Dialogue): shows one line of the dialogue
// table as a speech bubble at a point of the scene. Each start replaces the
// queue with that one line and shows it; nothing advances on a timer. Every
// scene load ("LoadLevelRequest" of the level manager) clears the queue and
// every bubble. The second ending's lines go to the ending view instead.
// Making it does nothing; the launcher calls Init once the level manager
// exists.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/core/event_center.h"
#include "game/dialogue/conversation.h"

namespace Brinmor4 {

class DialogueManager {
  public:
    DialogueManager() = default;
    ~DialogueManager();
    DialogueManager(const DialogueManager&) = delete;
    DialogueManager& operator=(const DialogueManager&) = delete;

    void Init();
    void StartDialogue(const std::string& dialogueID, const engine::Vector3& anchor, ETalkerDirection direction,
                       const std::string& talker);
    // The anchor is a world position of an interface object (no canvas offset).
    void StartDialogueOnUI(const std::string& dialogueID, const engine::Vector3& anchor, ETalkerDirection direction,
                           const std::string& talker);
    // Hands the line to the ending view; the queue is not touched.
    void StartEndingDialog(const std::string& dialogID, const engine::Vector3& anchor, ETalkerDirection direction);
    bool Next();
    void ClearDialogue();
    bool HasNextDialogue() const;
    // ClearDialogue, then every bubble on screen goes.
    void Clear();

    int CurrentIndex() const { return _index; }
    const std::vector<Conversation>& Queue() const { return _conversations; }
    const Conversation& CurrentConversation() const { return _current; }

  private:
    void Start(const std::string& dialogueID, const engine::Vector3& anchor, ETalkerDirection direction,
               const std::string& talker, bool addCanvas);
    void OnChangeLevel() { Clear(); }
    std::vector<Conversation> _conversations;
    int _index = -1;
    Conversation _current;
    VyrGame::EventHandle<> _onChangeLevel;
    bool _listening = false;
};

// Where dialogue lines are shown; the dialogue window installs them (an
// unset slot shows nothing).
struct DialogueScreens {
    using Show = std::function<void(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction,
                                    const std::string& talker)>;
    static inline Show showDialogue;
    static inline std::function<void()> clearDialogues;
};

}  // namespace Brinmor4
