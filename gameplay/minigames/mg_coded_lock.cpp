/*
 * Joins a row of knobs to one delegate, so that a change of any knob plays the sound and runs the
 * solved check. The row is saved and restored by index, which ties the stored array to the order
 * of items.
 */
#include "gameplay/minigames/mg_coded_lock.h"

#include "engine/reflect/type_registry.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

bool MGCodedLock::CanUnlock() {
    // A knob without a handle keeps the lock from ever being solved, while an empty list counts as
    // solved.
    for (const ItemInfo& item : items)
        if (!item.handle || item.handle->value != item.correctValue) return false;
    return true;
}

void MGCodedLock::OnInit() {
    // Subscribing comes after the base init, so values set during it trigger neither sound nor
    // check.
    SavableMiniGame::OnInit();
    _onChange = engine::Delegate<>(this, &MGCodedLock::OnKnobChanged);
    for (ItemInfo& item : items)
        if (item.handle) item.handle->OnValueChange.Add(_onChange);
    _inited = true;
}

void MGCodedLock::OnDestroyed() {
    if (_inited)
        for (ItemInfo& item : items)
            if (item.handle) item.handle->OnValueChange.Remove(_onChange);
    SavableMiniGame::OnDestroyed();
}

void MGCodedLock::OnKnobChanged() {
    PlaySound(audioID);
    CheckCanUnlock();
}

void MGCodedLock::OnLoadSaveData(const std::string& content) {
    const auto saved = PuzzleInput::Read(content, "MGCodedLock");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].handle) continue;
        // With ["3","7"] saved for three knobs, the third takes its originValue; unreadable input
        // sends them all there.
        const std::string value = saved && i < saved->size() ? PuzzleInput::TextAt(*saved, i) : items[i].originValue;
        items[i].handle->SetValue(value);
    }
}

std::string MGCodedLock::GetSaveContent() {
    PuzzleInput::Array out = PuzzleInput::Array::array();
    // A missing handle still writes an entry, so later knobs keep their index.
    for (const ItemInfo& item : items) out.push_back(item.handle ? item.handle->value : std::string());
    return PuzzleInput::Write(out);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::MGCodedLock::ItemInfo, "Brinmor4.MGCodedLock.ItemInfo") {
    t.Field("handle", &Brinmor4::MGCodedLock::ItemInfo::handle);
    t.Field("correctValue", &Brinmor4::MGCodedLock::ItemInfo::correctValue);
    t.Field("originValue", &Brinmor4::MGCodedLock::ItemInfo::originValue);
}
ENGINE_REFLECT(Brinmor4::MGCodedLock, "Brinmor4.MGCodedLock") {
    t.Base<Brinmor4::SavableMiniGame>();
    t.Field("audioID", &Brinmor4::MGCodedLock::audioID);
    t.Field("items", &Brinmor4::MGCodedLock::items);
}
