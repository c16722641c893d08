/*
 * Connects the flows to the concrete views through lambdas, so a view is fetched only when a flow
 * asks for it, and holds two helpers that views run when shown.
 */
#include "game/views/game_views.h"

#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "game/flow/flow_screens.h"
#include "game/player/player_data.h"
#include "game/utility/delay_utility.h"
#include "game/version_data.h"
#include "game/views/game_view.h"
#include "game/views/menu_view.h"
#include "game/views/title_view.h"
#include "game/views/view_hooks.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

template <class T>
void ShowView() {
    // Without a view manager the request is dropped before T::Instance() is called.
    if (!Visitor::View) return;
    Visitor::View->ChangeView(T::Instance());
}

}  // namespace

void RegisterGameViews() {
    FlowScreens::showTitleView = [] { ShowView<TitleView>(); };
    FlowScreens::showMenuView = [] { ShowView<MenuView>(); };
    FlowScreens::showGameView = [] { ShowView<GameView>(); };
}

void StartAntiAddictionOnce() {
    if (!VersionData::AntiMode() || PlayerData::IsAddictionWarning()) return;
    ViewHooks::Run(ViewHooks::startAntiAddiction, "AntiAddictionSystem");
    // Kept in PlayerData, so a later call from whichever view returns at the check above.
    PlayerData::SetIsAddictionWarning(true);
}

void CleanScreenCacheSoon() {
    DelayUtility::Run(0.2f, [] {
        // Tested when the delay ends, since the manager may have gone since the call.
        if (Visitor::View) Visitor::View->CleanCache();
    });
}

}  // namespace Brinmor4
