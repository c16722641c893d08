/*
 * Keeps a list of options with one selected index, mirrors the selection in a caption, and builds
 * a temporary list object when opened. Value changes by SetValue, SetValueWithoutNotify or an item
 * go through Set, which clamps, refreshes the caption and then notifies if asked. Show clones the
 * template and wires each item's toggle to SelectItem, which sets the value and calls Hide. The
 * list_ reference is the sole record of whether the list is open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace engine {

Dropdown::Dropdown() = default;
Dropdown::~Dropdown() = default;

// Resets value_ directly instead of through Set, so listeners are not told about the return to 0.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }

void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// With three options, 9 becomes 2. With none, last is held at 0 so that the clamp range stays
// valid. An unchanged value returns early, without a caption refresh or a callback. The value and
// caption are updated before listeners run, so they see the new state.
void Dropdown::Set(int v, bool notify) {
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, last);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // An index outside the options gives null, which empties the caption text and switches the
    // caption image off.
    const DropdownOption* shown =
        value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
    if (captionText_) captionText_->SetText(shown != nullptr ? shown->text : std::string());
    if (captionImage_) {
        captionImage_->SetSprite(shown != nullptr ? shown->image : nullptr);
        captionImage_->SetEnabled(shown != nullptr && shown->image != nullptr);
    }
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable()) return;
    if (!template_) {
        Log::Error("Dropdown " + name() + ": no list template", name());
        return;
    }
    // The clone goes under the template's own parent, and the template itself is left unchanged
    // for the next opening.
    SceneObject* copy = Instantiate(&template_->sceneObject(), template_->transform().parent());
    if (copy == nullptr) return;
    copy->SetName("Dropdown List");
    // Recorded before the items are built, so Hide can still close the list if building stops
    // early below.
    list_ = copy;
    copy->SetActive(true);
    Toggle* proto = copy->GetComponentInChildren<Toggle>(true);
    if (proto == nullptr) {
        Log::Error("Dropdown " + name() + ": the list template has no item", name());
        return;
    }
    SceneObject& protoObject = proto->sceneObject();
    Transform* itemParent = protoObject.transform().parent();
    // The clone's own item serves as option 0, so three options need only two copies. All copies
    // are made before any item is renamed or given a listener, so none inherits the setup of item
    // 0.
    std::vector<SceneObject*> items{&protoObject};
    for (std::size_t i = 1; i < options_.size(); ++i) items.push_back(Instantiate(&protoObject, itemParent));
    // items still holds the prototype here, so going on would read options_[0] from an empty
    // vector.
    if (options_.empty()) {
        protoObject.SetActive(false);
        return;
    }
    // The listeners hold a Ref and test it before use, since an item may fire after the dropdown
    // has been destroyed.
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SceneObject* item = items[i];
        if (item == nullptr) continue;
        const DropdownOption& option = options_[i];
        item->SetName("Item " + std::to_string(i) + ": " + option.text);
        item->SetActive(true);
        if (auto* label = item->GetComponentInChildren<MeshText>(true)) label->SetText(option.text);
        if (auto* icon = item->GetComponentInChildren<Image>(true)) {
            if (option.image) icon->SetSprite(option.image);
        }
        if (auto* toggle = item->GetComponent<Toggle>()) {
            // The initial state is set silently and before the listener is added, so opening the
            // list does not itself select anything.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
            const int index = static_cast<int>(i);
            // The new toggle state is ignored: a change either way selects this item's index,
            // which is captured by value.
            toggle->onValueChanged.AddListener(Delegate<bool>([self, index](bool) {
                if (self) self->SelectItem(index);
            }));
        }
    }
}

void Dropdown::Hide() {
    if (!list_) return;
    SceneObject* list = list_.get();
    // Cleared before the object is switched off and destroyed, so isExpanded is already false and
    // a nested Hide returns at once.
    list_.reset();
    list->SetActive(false);
    Destroy(list);
}

void Dropdown::Press() {
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::SelectItem(int index) {
    // The value is set first, so onValueChanged listeners run while the list is still open.
    Set(index, true);
    Hide();
}

void Dropdown::HandlePointerClick(PointerEventData& e) {
    // Only button 0 toggles the list; submit does the same through Press, while cancel can only
    // close it.
    if (e.button != 0) return;
    Press();
}

void Dropdown::HandleSubmit(UiEventData&) { Press(); }

void Dropdown::HandleCancel(UiEventData&) { Hide(); }

void Dropdown::OnEnabled() {
    Widget::OnEnabled();
    RefreshShownValue();
}

void Dropdown::OnDisabled() {
    Widget::OnDisabled();
    // The list is a separate object under the template's parent, so it has to be closed explicitly
    // when the dropdown is disabled.
    Hide();
}

}  // namespace engine

ENGINE_REFLECT(engine::DropdownOption, "engine.DropdownOption") { t.Field("text", &engine::DropdownOption::text); }

ENGINE_REFLECT(engine::Dropdown, "engine.Dropdown") {
    t.Base<engine::Widget>();
    t.Property("options", &engine::Dropdown::options, &engine::Dropdown::SetOptions);
    t.Property("captionText", &engine::Dropdown::captionText, &engine::Dropdown::SetCaptionText);
    t.Property("captionImage", &engine::Dropdown::captionImage, &engine::Dropdown::SetCaptionImage);
    t.Property("listTemplate", &engine::Dropdown::listTemplate, &engine::Dropdown::SetListTemplate);
    t.Property("itemText", &engine::Dropdown::itemText, &engine::Dropdown::SetItemText);
    t.Property("itemImage", &engine::Dropdown::itemImage, &engine::Dropdown::SetItemImage);
    // Bound to the silent setter, so writing the value through reflection does not call listeners.
    // The value is clamped to the options present at that moment, so options must be set first.
    t.Property("value", &engine::Dropdown::value, &engine::Dropdown::SetValueWithoutNotify);
    t.Field("onValueChanged", &engine::Dropdown::onValueChanged);
    t.Method("Show", &engine::Dropdown::Show);
    t.Method("Hide", &engine::Dropdown::Hide);
}
