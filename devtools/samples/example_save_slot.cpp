/*
 * Builds the save screen from a view, a module that spawns rows and one component per row. Showing
 * the view refills the rows and rereads the stored text; after that, a row redraws itself when the
 * slot store reports its name. Saving runs as a routine on the driver, which captures the screen
 * at the end of the frame and passes picture and description to the store. Child objects are
 * looked up by key, and a missing one leaves an empty field that later methods test before use.
 */
#include "devtools/samples/example_save_slot.h"

#include <cstdio>

#include "compliance/ui/addiction_windows.h"
#include "devtools/samples/example_views.h"
#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/math/rect.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/screen.h"
#include "engine/render/texture2d.h"
#include "engine/sched/wait.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/tool/vyr_tool.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/view_manager.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/save_slot_manager.h"
#include "framework_data/save/slot_description_data.h"
#include "framework_data/save/slot_save_param.h"

namespace VyrGame {

namespace {

constexpr int kSlotCount = 4;

// Logs and returns null when the collector is missing; the OnInitialize methods here then return
// early and leave their fields empty.
ReferenceCollector* CollectorOf(const VyrComponent& logic, const char* who) {
    auto* collector = logic.GetComponent<ReferenceCollector>();
    if (collector == nullptr) engine::Log::Error(std::string(who) + ": the template has no reference collector");
    return collector;
}

// The result can be null and is still assigned to the row's fields, so a template lacking one
// button keeps the others working.
engine::Button* HookButton(ReferenceCollector& collector, const char* who, const std::string& key,
                           std::function<void()> onClick) {
    auto* button = collector.Get<engine::Button>(key);
    if (button == nullptr) {
        engine::Log::Error(std::string(who) + ": no button " + key);
        return nullptr;
    }
    button->onClick.AddListener(engine::Delegate<>(std::move(onClick)));
    return button;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->sceneObject().SetActive(active);
}

std::string TwoDigits(int value) {
    // Two digits and the terminator fit easily, and snprintf would cut a longer number instead of
    // overrunning the buffer. 5 gives "05".
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::shared_ptr<SaveSlotManager> Slots() { return Visitor::SaveSlot(); }

}  // namespace

// ---- one row

void ExampleSaveSlotItem::OnInitialize() {
    VyrComponent::OnInitialize();
    auto* collector = CollectorOf(*this, "ExampleSaveSlotItem");
    if (collector == nullptr) return;
    saveBtn = HookButton(*collector, "ExampleSaveSlotItem", "Button-Save", [this] { Save(); });
    loadBtn = HookButton(*collector, "ExampleSaveSlotItem", "Button-Load", [this] { Load(); });
    deleteBtn = HookButton(*collector, "ExampleSaveSlotItem", "Button-Delete", [this] { Delete(); });
    iconImg = collector->Get<engine::RawImage>("Icon");
    infoText = collector->Get<engine::MeshText>("DescText");
}

void ExampleSaveSlotItem::OnActiveDisplay() {
    VyrComponent::OnActiveDisplay();
    auto slots = Slots();
    // The flag keeps a second display call from adding a second listener. The delegate is stored
    // in a member because the same one is needed for removal.
    if (!slots || listening_) return;
    slotChanged_ = engine::Delegate<std::string>([this](const std::string& slot) { OnSlotChanged(slot); });
    slots->OnSlotChangedHandle.Add(slotChanged_);
    listening_ = true;
}

void ExampleSaveSlotItem::OnDeActiveDisplay() {
    if (listening_) {
        if (auto slots = Slots()) slots->OnSlotChangedHandle.Remove(slotChanged_);
        // Cleared even when the store is already gone, so the next display subscribes again.
        listening_ = false;
    }
    VyrComponent::OnDeActiveDisplay();
}

void ExampleSaveSlotItem::OnSlotChanged(const std::string& slot) {
    // The event carries the name of the changed slot, and a row ignores the names of other rows.
    if (slot == slotName) Refresh();
}

void ExampleSaveSlotItem::Refresh() {
    ShowButton(saveBtn, true);
    auto slots = Slots();
    auto descriptions = slots ? slots->SlotDescriptionData() : nullptr;
    std::shared_ptr<SlotParamData> data;
    // Asking first keeps an unknown slot name away from the getter; data then stays null and the
    // row is drawn as empty.
    if (descriptions && descriptions->HasSlotParam(slotName)) data = descriptions->GetSlotParamData(slotName);
    if (!data) {
        ShowButton(loadBtn, false);
        ShowButton(deleteBtn, false);
        ShowIcon(nullptr);
        if (infoText) infoText->SetText(kEmptyText);
        return;
    }
    ShowButton(loadBtn, true);
    ShowButton(deleteBtn, true);
    SlotParam param;
    // A slot with an unreadable description still counts as filled, so it can be loaded or
    // deleted. The time stays empty, and the text for "Slot1" reads "Slot1_".
    if (!FromJson(data->info, param)) {
        engine::Log::Warning("ExampleSaveSlotItem: the description of " + slotName + " is not readable");
        param.slotName = slotName;
    }
    std::shared_ptr<engine::Texture2D> icon;
    if (data->icon) {
        icon = std::make_shared<engine::Texture2D>(1, 1);
        const std::string& png = data->icon->Png();
        // A picture that cannot be decoded is dropped, which makes ShowIcon hide the frame.
        if (!icon->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()))) icon.reset();
    }
    ShowIcon(std::move(icon));
    if (infoText) infoText->SetText(param.slotName + "_" + param.time);
}

void ExampleSaveSlotItem::ShowIcon(std::shared_ptr<engine::Texture2D> icon) {
    if (!iconImg) return;
    // Without a picture the frame is hidden rather than drawn empty.
    iconImg->sceneObject().SetActive(icon != nullptr);
    // The move must follow the null test above, because a moved-from shared_ptr is empty and the
    // frame would be hidden every time.
    iconImg->SetTexture(std::move(icon));
}

void ExampleSaveSlotItem::Save() {
    auto* driver = Visitor::Driver();
    if (driver == nullptr) return;
    // The pointer converts to the routine's weak parameter, so a waiting save does not keep the
    // row alive. The cast is needed because shared_from_this returns the base type.
    driver->StartOneRoutine(SaveAtEndOfFrame(std::static_pointer_cast<ExampleSaveSlotItem>(shared_from_this())));
}

engine::Routine ExampleSaveSlotItem::SaveAtEndOfFrame(std::weak_ptr<ExampleSaveSlotItem> weak) {
    // Capturing waits for the end of the frame so that the picture holds what was drawn in it. The
    // row may be destroyed meanwhile, hence the lock afterwards.
    co_await engine::EndOfFrame();
    auto self = weak.lock();
    if (!self) co_return;
    // Read after the wait, so a row renamed in between saves under its current name.
    const std::string slot = self->slotName;
    auto slots = Slots();
    if (!slots) {
        engine::Log::Error("存储失败:" + slot + "===no save slots");
        co_return;
    }
    auto capture = VyrTool::CaptureScreenshot(
        engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
    auto param = std::make_shared<SlotParamData>();
    // The picture is optional: without a capture, or with one that FromPng refuses, the slot is
    // still saved with its description alone.
    if (capture) {
        std::vector<std::uint8_t> png = capture->EncodePng();
        std::string error;
        param->icon = SlotPicture::FromPng(std::string(png.begin(), png.end()), &error);
        if (!param->icon) engine::Log::Warning("ExampleSaveSlotItem: the capture is no picture: " + error);
    }
    // The braces fill a SlotParam in member order, time first and slot name second. Both are
    // strings, so swapping them would compile unnoticed.
    param->info = ToJson({TimeText(), slot});
    // The callbacks only log. Nothing here redraws the row; that depends on the store raising its
    // slot-changed event.
    slots->SaveSlot(
        slot, param, SaveSlotManager::SlotHandle([](const std::string& name) { engine::Log::Info("存储成功:" + name); }),
        SaveSlotManager::ErrorHandle([](const std::string& name, const std::string& reason) {
            engine::Log::Error("存储失败:" + name + "===" + reason);
        }));
}

void ExampleSaveSlotItem::Load() {
    if (auto slots = Slots()) slots->LoadSlot(slotName);
}

void ExampleSaveSlotItem::Delete() {
    if (auto slots = Slots()) slots->DeleteSlot(slotName);
}

std::string ExampleSaveSlotItem::TimeText() {
    // One reading supplies every field, so the text cannot mix two moments. 5 March 2024, 7:08:09
    // gives "2024-03-05T07:08:09".
    const engine::LocalDateTime now = engine::LocalClock::Now();
    char year[8];
    std::snprintf(year, sizeof year, "%04d", now.year);
    return std::string(year) + "-" + TwoDigits(now.month) + "-" + TwoDigits(now.day) + "T" + TwoDigits(now.hour) + ":" +
           TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::string ExampleSaveSlotItem::ToJson(const SlotParam& param) {
    // The ordered type keeps insertion order, so "time" is written before "slotName".
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["time"] = param.time;
    json["slotName"] = param.slotName;
    return engine::json::Dump(json);
}

bool ExampleSaveSlotItem::FromJson(const std::string& text, SlotParam& param) {
    auto parsed = engine::json::Parse(text);
    if (!parsed.ok || !parsed.value.is_object()) return false;
    const auto& v = parsed.value;
    auto time = v.find("time");
    auto name = v.find("slotName");
    // Both members must be present and be strings; {"time": 5, "slotName": "Slot1"} is refused.
    // The output is written only after this check, so a failure leaves the caller's param
    // untouched, which Refresh relies on.
    if (time == v.end() || name == v.end() || !time->is_string() || !name->is_string()) return false;
    param.time = time->get<std::string>();
    param.slotName = name->get<std::string>();
    return true;
}

// ---- the rows

void ExampleSaveSlotModule::OnInitialize() {
    VyrComponent::OnInitialize();
    auto* collector = CollectorOf(*this, "ExampleSaveSlotModule");
    if (collector == nullptr) return;
    slotItemTemplate = collector->Get<engine::SceneObject>("ExampleSaveSlotItem");
    slotParent = collector->Get<engine::Transform>("SlotParent");
    if (!slotItemTemplate || !slotParent) engine::Log::Error("ExampleSaveSlotModule: the row template or parent is missing");
}

void ExampleSaveSlotModule::UpdateData() {
    if (!slotItemTemplate || !slotParent) return;
    // The pool is made on first use, once template and parent are known, and is kept for later
    // calls.
    if (!slotPool) slotPool = std::make_unique<ComponentPool<ExampleSaveSlotItem>>(slotItemTemplate.get(), slotParent.get());
    rows_.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        // The pool key counts from zero and the slot name from one: i = 0 gives key "0" and
        // "Slot1", i = 3 gives "3" and "Slot4".
        auto item = slotPool->Spawn(std::to_string(i));
        // A failed spawn is stored as null too, so that a position in the vector remains the slot
        // index Row expects.
        rows_.push_back(item);
        if (!item) continue;
        item->slotName = "Slot" + std::to_string(i + 1);
        // Rows are named by their slot, so each can be found by path.
        if (auto* row = item->Asset()) row->SetName(item->slotName);
        // Comes after the name is set, because Refresh looks up the description by it.
        item->Refresh();
    }
}

std::shared_ptr<ExampleSaveSlotItem> ExampleSaveSlotModule::Row(int index) const {
    // The test is made on the signed index, since -1 cast to size_t would become a huge position.
    // Before the first UpdateData the vector is empty and any index gives null.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(index)];
}

// ---- the screen

std::shared_ptr<ExampleSaveSlot> ExampleSaveSlot::Instance() {
    // Visitor::Logic must be set before this is called.
    return Visitor::Logic->Singleton<ExampleSaveSlot>(kResource, false, nullptr);
}

void ExampleSaveSlot::OnInitialize() {
    VyrView::OnInitialize();
    auto* collector = CollectorOf(*this, "ExampleSaveSlot");
    if (collector == nullptr) return;
    inputField = collector->Get<AntiInputField>("InputField");
    textField = collector->Get<engine::MeshText>("DataText");
    if (auto* module = collector->Get<engine::SceneObject>("SlotModule")) {
        // The module is attached to an object already in this view's template, so no separate
        // resource is named.
        _slotModule = Visitor::Logic->Instance<ExampleSaveSlotModule>(module);
    } else {
        engine::Log::Error("ExampleSaveSlot: no SlotModule");
    }
    HookButton(*collector, "ExampleSaveSlot", "BackBtn", [this] { Internal_Back(); });
    HookButton(*collector, "ExampleSaveSlot", "SaveBtn", [this] { SaveInput(); });
}

void ExampleSaveSlot::OnActiveDisplay() {
    VyrView::OnActiveDisplay();
    auto saves = Visitor::SaveData();
    // Same guard as in the rows: one subscription per display, undone on hide.
    if (!saves || listening_) return;
    reload_ = engine::Delegate<>([this] { RefreshText(); });
    saves->defaultEvent.OnReloadHandle.Add(reload_);
    listening_ = true;
}

void ExampleSaveSlot::OnDeActiveDisplay() {
    if (listening_) {
        if (auto saves = Visitor::SaveData()) saves->defaultEvent.OnReloadHandle.Remove(reload_);
        listening_ = false;
    }
    VyrView::OnDeActiveDisplay();
}

void ExampleSaveSlot::OnShowing(const UIParamPtr& param) {
    VyrView::OnShowing(param);
    // Refilled on each showing because rows hear no store events while hidden and could be out of
    // date.
    if (_slotModule) _slotModule->UpdateData();
    RefreshText();
}

void ExampleSaveSlot::RefreshText() {
    auto saves = Visitor::SaveData();
    // With no save store the value is empty and the label shows just its prefix.
    const std::string value = saves ? saves->GetData(kTestKey, std::string_view()) : std::string();
    if (textField) textField->SetText("测试数据：" + value);
}

void ExampleSaveSlot::SaveInput() {
    auto saves = Visitor::SaveData();
    if (!saves) return;
    // A missing input field stores an empty text over the old value; it does not skip the write.
    saves->SetData(kTestKey, inputField ? inputField->text() : std::string());
}

void ExampleSaveSlot::OnBack() {
    VyrView::OnBack();
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(0.5f);
    // Logic is tested as well because creating the menu view goes through it.
    if (Visitor::View && Visitor::Logic) Visitor::View->ChangeView(ExampleMenuView::Instance());
}

}  // namespace VyrGame
