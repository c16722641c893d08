#pragma once
// The save-slot screen of the sample application: a text the user types is
// stored in the main save store under "Test" and shown back ("测试数据："
// and the value), and four slots "Slot1" to "Slot4" can each be saved
// (with a screen capture and a short JSON description), loaded and deleted.
//
// ExampleSaveSlot is the view (template "Test/TestSaveSlotView", destroyed
// when closed); its "SlotModule" object holds the rows, one pooled
// ExampleSaveSlotItem per slot, reused on every refresh. A row of a slot
// with a description shows its capture, "<slot>_<time>" and the load and
// delete buttons; an empty slot reads "空空如也" with only its save button.
// The screen and its rows listen to the stores only while they are shown.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/sched/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/raw_image.h"
#include "framework/pool/component_pool.h"
#include "framework/ui/vyr_component.h"
#include "framework/ui/vyr_view.h"

class AntiInputField;

namespace VyrGame {

class ExampleSaveSlotItem : public VyrComponent {
  public:
    static constexpr const char* kEmptyText = "空空如也";

    // The description written with a slot: {"time": ..., "slotName": ...}.
    struct SlotParam {
        std::string time;
        std::string slotName;
    };

    engine::Ref<engine::Button> saveBtn;
    engine::Ref<engine::Button> loadBtn;
    engine::Ref<engine::Button> deleteBtn;
    engine::Ref<engine::RawImage> iconImg;
    engine::Ref<engine::MeshText> infoText;
    std::string slotName;

    void Refresh();
    void Save();
    void Load();
    void Delete();

    // The local time as "yyyy-MM-ddTHH:mm:ss".
    static std::string TimeText();
    static std::string ToJson(const SlotParam& param);
    // False for a text that is no description of this form.
    static bool FromJson(const std::string& text, SlotParam& param);

  protected:
    void OnInitialize() override;
    void OnActiveDisplay() override;
    void OnDeActiveDisplay() override;

  private:
    static engine::Routine SaveAtEndOfFrame(std::weak_ptr<ExampleSaveSlotItem> weak);
    void OnSlotChanged(const std::string& slot);
    void ShowIcon(std::shared_ptr<engine::Texture2D> icon);

    engine::Delegate<std::string> slotChanged_;
    bool listening_ = false;
};

class ExampleSaveSlotModule : public VyrComponent {
  public:
    engine::Ref<engine::SceneObject> slotItemTemplate;
    engine::Ref<engine::Transform> slotParent;
    std::unique_ptr<ComponentPool<ExampleSaveSlotItem>> slotPool;

    // Fills the four rows (the same four on every call) and refreshes them.
    void UpdateData();
    // The row kept for slot index 0..3, or none before UpdateData.
    std::shared_ptr<ExampleSaveSlotItem> Row(int index) const;

  protected:
    void OnInitialize() override;

  private:
    std::vector<std::shared_ptr<ExampleSaveSlotItem>> rows_;
};

class ExampleSaveSlot : public VyrView {
  public:
    static constexpr const char* kResource = "Samples/Test/TestSaveSlotView";
    static constexpr const char* kTestKey = "Test";
    static std::shared_ptr<ExampleSaveSlot> Instance();

    engine::Ref<AntiInputField> inputField;
    engine::Ref<engine::MeshText> textField;

    ExampleSaveSlot() { isCache = false; }

    const std::shared_ptr<ExampleSaveSlotModule>& SlotModule() const { return _slotModule; }
    // "测试数据：" followed by the main store's text under "Test".
    void RefreshText();
    // Stores the input field's text under "Test" (the text shown changes on
    // the next reload or show).
    void SaveInput();

  protected:
    void OnInitialize() override;
    void OnShowing(const UIParamPtr& param) override;
    void OnActiveDisplay() override;
    void OnDeActiveDisplay() override;
    void OnBack() override;

  private:
    std::shared_ptr<ExampleSaveSlotModule> _slotModule;
    engine::Delegate<> reload_;
    bool listening_ = false;
};

}  // namespace VyrGame
