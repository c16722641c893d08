/*
 * Turns a dialogue id and an anchor into a queued line with a screen point, and passes it to
 * whatever is installed in DialogueScreens. Start clears the queue, looks up the row, pushes the
 * line and calls Next, which advances _index and calls the show slot. Init ties the level load
 * event to Clear, and the destructor undoes that with the same handle.
 */
#include "game/dialogue/dialogue_manager.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "game/endings/ending_view.h"
#include "game/event_const.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
// Shifts the anchor by the canvas's world position: with the canvas at (960,540,0), the anchor
// (10,20,0) becomes (970,560,0). Without a canvas the anchor is used as it is.
engine::Vector3 WithCanvas(const engine::Vector3& anchor) {
    if (engine::RectTransform* canvas = Visitor::CanvasRect.get()) return anchor + canvas->transform().position();
    return anchor;
}
}  // namespace

// The handle is bound to this object, so it must not stay registered after the object is gone.
DialogueManager::~DialogueManager() {
    if (_listening && Visitor::Level) Visitor::Level->RemoveListener(EventConst::LoadLevelRequest, _onChangeLevel);
}

// A call before the level manager exists leaves _listening false, so a later call can still
// register; after that, repeated calls do nothing.
void DialogueManager::Init() {
    if (_listening || !Visitor::Level) return;
    _onChangeLevel = VyrGame::EventHandle<>(this, &DialogueManager::OnChangeLevel);
    Visitor::Level->AddListener(EventConst::LoadLevelRequest, _onChangeLevel);
    _listening = true;
}

void DialogueManager::Start(const std::string& dialogueID, const engine::Vector3& anchor, ETalkerDirection direction,
                            const std::string& talker, bool addCanvas) {
    // Cleared before the lookup, so an unknown id leaves an empty queue and index -1, while
    // _current keeps the last line shown.
    ClearDialogue();
    auto row = VyrGame::DialogueCfg::Instance().GetData(dialogueID);
    if (!row) return;
    const engine::Vector2 point = GameUtility::WorldToScreenPos(addCanvas ? WithCanvas(anchor) : anchor);
    Conversation line;
    line.dialogueVo = *row;
    line.screenX = point.x;
    line.screenY = point.y;
    line.direction = direction;
    line.talker = talker;
    _conversations.push_back(std::move(line));
    Next();
}

void DialogueManager::StartDialogue(const std::string& dialogueID, const engine::Vector3& anchor,
                                    ETalkerDirection direction, const std::string& talker) {
    Start(dialogueID, anchor, direction, talker, true);
}

void DialogueManager::StartDialogueOnUI(const std::string& dialogueID, const engine::Vector3& anchor,
                                        ETalkerDirection direction, const std::string& talker) {
    Start(dialogueID, anchor, direction, talker, false);
}

// The direction is cast by number, so both ETalkerDirection enums must keep the same values.
void DialogueManager::StartEndingDialog(const std::string& dialogID, const engine::Vector3& anchor,
                                        ETalkerDirection direction) {
    auto row = VyrGame::DialogueCfg::Instance().GetData(dialogID);
    if (!row) return;
    const engine::Vector2 point = GameUtility::WorldToScreenPos(WithCanvas(anchor));
    if (auto view = EndingView::Instance())
        view->ShowDialogue(point, row->localizationKey, static_cast<EndingView::ETalkerDirection>(direction));
}

// Index -1 means that nothing has been shown yet: with one line queued, -1 < 0 allows a step, and
// then 0 < 0 does not. The size is cast to int so that -1 compares as a signed number.
bool DialogueManager::HasNextDialogue() const {
    return !_conversations.empty() && _index < static_cast<int>(_conversations.size()) - 1;
}

bool DialogueManager::Next() {
    if (!HasNextDialogue()) return false;
    ++_index;
    // Copied out of the queue, so the strings handed to the callback stay valid even if it clears
    // the queue.
    _current = _conversations[static_cast<std::size_t>(_index)];
    if (DialogueScreens::showDialogue)
        DialogueScreens::showDialogue(engine::Vector2(_current.screenX, _current.screenY),
                                      _current.dialogueVo.localizationKey, _current.direction, _current.talker);
    return true;
}

void DialogueManager::ClearDialogue() {
    _index = -1;
    _conversations.clear();
}

void DialogueManager::Clear() {
    ClearDialogue();
    if (DialogueScreens::clearDialogues) DialogueScreens::clearDialogues();
}

}  // namespace Brinmor4
