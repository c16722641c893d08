#pragma once
// Dropdown (mesh-text form): a widget showing the selected option in
// captionText; a click opens a list made from `listTemplate` (an inactive
// child object holding an item object with a Toggle and an itemText label)
// with one item per option; clicking an item selects it and closes the
// list. value is the selected index (clamped to the options; 0 when empty).
// onValueChanged gets the new index whenever value changes, except through
// SetValueWithoutNotify.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "engine/ui/widget.h"

namespace engine {

class Image;
class MeshText;
class RectTransform;
class SceneObject;
class Sprite;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Widget, public PointerClickHandler, public SubmitHandler, public CancelHandler {
  public:
    Dropdown();
    ~Dropdown() override;

    const std::vector<DropdownOption>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void SetOptions(std::vector<DropdownOption> options);

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the selected option's text (and image) in the caption.
    void RefreshShownValue();

    const Ref<MeshText>& captionText() const { return captionText_; }
    void SetCaptionText(const Ref<MeshText>& t) { captionText_ = t; }
    const Ref<Image>& captionImage() const { return captionImage_; }
    void SetCaptionImage(const Ref<Image>& i) { captionImage_ = i; }
    const Ref<RectTransform>& listTemplate() const { return template_; }
    void SetListTemplate(const Ref<RectTransform>& t) { template_ = t; }
    const Ref<MeshText>& itemText() const { return itemText_; }
    void SetItemText(const Ref<MeshText>& t) { itemText_ = t; }
    const Ref<Image>& itemImage() const { return itemImage_; }
    void SetItemImage(const Ref<Image>& i) { itemImage_ = i; }

    CallbackList<int> onValueChanged;

    // The open list: opens on a click while active and interactable.
    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's object, or null.
    SceneObject* list() const { return list_.get(); }
    // A click: opens the list (closes it when open).
    void Press();
    // Selects option `index` from the open list and closes it.
    void SelectItem(int index);

    void HandlePointerClick(PointerEventData& e) override;
    void HandleSubmit(UiEventData& e) override;
    void HandleCancel(UiEventData& e) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Set(int v, bool notify);
    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<MeshText> captionText_;
    Ref<Image> captionImage_;
    Ref<RectTransform> template_;
    Ref<MeshText> itemText_;
    Ref<Image> itemImage_;
    Ref<SceneObject> list_;
};

}  // namespace engine
