#pragma once
// The screens the flows show once their scenes have loaded. The screen
// modules install their openers here when they are built (the title, menu
// and game views, the ending views, the dialogue window, the pick-up popup
// and the health-advice view); an opener left unset shows nothing, and the
// cover stays until a screen uncovers it.

#include <functional>

namespace Brinmor4 {

struct FlowScreens {
    using Action = std::function<void()>;
    static inline Action showTitleView;
    static inline Action showMenuView;
    static inline Action showGameView;
    static inline Action showEndingOneView;
    static inline Action showEndingView;
    static inline Action showAntiAddictionView;
    // Closes the health-advice view, which uncovers the screen when closed.
    static inline Action closeAntiAddictionView;
    static inline Action openDialogueWindow;
    static inline Action showPropGetPopup;

    static void Run(const Action& action) {
        if (action) action();
    }
    static void Internal_Reset() {
        showTitleView = showMenuView = showGameView = nullptr;
        showEndingOneView = showEndingView = nullptr;
        showAntiAddictionView = closeAntiAddictionView = nullptr;
        openDialogueWindow = showPropGetPopup = nullptr;
    }
};

}  // namespace Brinmor4
