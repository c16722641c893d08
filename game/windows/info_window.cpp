/*
 * Puts the caller's text into the template's label each time the dialog is shown. OnInitialize has
 * to come first: it finds the label and notes the alignment from which OnShowing lays out every
 * text.
 */
#include "game/windows/info_window.h"

#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework_data/localization/label_text.h"

namespace Brinmor4 {

std::shared_ptr<InfoWindow> InfoWindow::Instance() {
    return VyrGame::Visitor::Logic->Singleton<InfoWindow>(kResource, false, nullptr);
}

void InfoWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    label = collector != nullptr ? collector->Get<engine::MeshText>("Label") : nullptr;
    if (!label) engine::Log::Error("InfoWindow: the template has no Label text", "InfoWindow");
    // Noted before an Arabic show can mirror the label; read later, it could already be the
    // mirrored side.
    if (label) _alignment = label->horizontalAlignment();
}

void InfoWindow::OnShowing(const VyrGame::UIParamPtr& param) {
    closeIfTouchOutside = true;
    WindowBase::OnShowing(param);
    auto info = std::dynamic_pointer_cast<const InfoWindowParam>(param);
    if (!info) engine::Log::Error("InfoWindow: shown without an InfoWindowParam", "InfoWindow");
    // Shown as it is, but in Arabic shaped and right to left like every label.
    if (label) VyrGame::ShowLabelText(*label, info ? info->content : std::string(), _alignment);
}

}  // namespace Brinmor4
