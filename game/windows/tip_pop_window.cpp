/*
 * Hands out the tip window and, once its template is ready, connects the template's bar to the
 * banner queue.
 */
#include "game/windows/tip_pop_window.h"

#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

std::shared_ptr<TipPopWindow> TipPopWindow::Instance() {
    return VyrGame::Visitor::Logic->Singleton<TipPopWindow>(kResource, false, nullptr);
}

void TipPopWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    _tipBar = collector != nullptr ? collector->Get<TipBar>("TipBar") : nullptr;
    // `_tipBar` must be set by now, because BannerRect() reads the rectangle through it.
    PlaceBanner(BannerRect(), "TipBar");
}

}  // namespace Brinmor4
