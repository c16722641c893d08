#pragma once
// The dialogue service (Visitor::Dialogue): the queue of lines to show, the
// index of the current one (-1 before the first) and a copy of the line being
// shown. Making it does nothing else; the launcher calls its start-up
// subscription separately once the level manager exists.

#include <vector>

#include "game/dialogue/conversation.h"

namespace Brinmor4 {

class DialogueManager {
  public:
    DialogueManager() = default;

    int CurrentIndex() const { return _index; }
    const std::vector<Conversation>& Queue() const { return _conversations; }
    const Conversation& CurrentConversation() const { return _current; }

  private:
    std::vector<Conversation> _conversations;
    int _index = -1;
    Conversation _current;
};

}  // namespace Brinmor4
