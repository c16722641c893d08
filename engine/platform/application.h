#pragma once
// The host application as the game sees it: stored flags, identity strings,
// the platform kind, notices from the host (pause, focus, quit, low memory)
// and the quit request.
//
// Notices are queued by the host front end (or by the Simulate* calls in
// tests) and drained by the frame loop at the start of a frame with
// TakeNotices(); the loop delivers each one to the hooks that want it.
// Low-memory subscribers registered here are called by DeliverLowMemory(),
// which the frame loop calls when it drains a LowMemory notice, so they run
// in frame step 1 like every other notice. Quit() only records the request;
// the loop honours it after the frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AppNotice {
    enum class Kind { Pause, Focus, Quit, LowMemory } kind;
    bool value = false;  // paused / focused for Pause and Focus; true otherwise
};

enum class PlatformKind { LinuxDesktop };

class Application {
public:
    using LowMemoryListener = std::function<void()>;
    using ListenerId = int;

    // Notices queued since the last call, oldest first; the queue is emptied.
    static std::vector<AppNotice> TakeNotices();
    // Queue a notice as the host front end would.
    static void PostNotice(AppNotice notice);
    static void SimulatePause(bool paused);
    static void SimulateFocus(bool focused);
    static void SimulateLowMemory();
    // A quit asked for by the host (window closed); queues a Quit notice and
    // records the quit request.
    static void SimulateQuit();

    // Low-memory subscribers. The frame loop calls DeliverLowMemory() when it
    // drains a LowMemory notice. A listener may add or remove listeners; the
    // list in force when delivery began is the one that runs.
    static ListenerId AddLowMemoryListener(LowMemoryListener listener);
    static void RemoveLowMemoryListener(ListenerId id);
    static void DeliverLowMemory();

    // Asks the application to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    // Ends the run because it cannot go on: quits like Quit(), and the run
    // then shows `message` to the player (a message box over the window,
    // headless on standard error) and exits non-zero. The first message stays.
    static void QuitWithError(std::string message);
    static const std::string& fatalError();

    // Stored flags.
    static bool runInBackground();
    static void SetRunInBackground(bool value);
    // Screen sleep time-out in seconds; negative values are the platform's
    // "never sleep" (-1) and "system setting" (-2).
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    // Identity strings.
    static const std::string& productName();
    static const std::string& version();
    static const std::string& identifier();
    static const std::string& companyName();
    static const std::string& engineVersion();
    static void SetProductName(std::string value);
    static void SetVersion(std::string value);
    static void SetIdentifier(std::string value);
    static void SetCompanyName(std::string value);

    // Platform kind and its desktop/mobile class. The class can be overridden
    // so tests can run the mobile branches of the game.
    static PlatformKind platform();
    static bool IsDesktop();
    static bool IsMobile();
    static void OverrideDesktop(bool desktop);  // mobile is its opposite
    static void ClearPlatformOverride();

    // True while the game runs (as opposed to tools working on content).
    static bool InPlayMode();
    static void SetInPlayMode(bool value);

    // Opens an address in the user's browser. Only http, https and mailto
    // addresses are taken; any other scheme ("file:", "javascript:", ...),
    // and an address holding spaces or control characters, is refused with
    // an error line and neither recorded nor opened. Accepted addresses are
    // recorded (tests read them), logged, and handed to the opener the
    // windowed front end installs (none headless: nothing is launched).
    // True when the address was accepted and the opener, if any, succeeded.
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();
    // True for an address OpenURL accepts.
    static bool IsOpenableUrl(std::string_view url);
    // Launches an accepted address; false with the reason in `error`. Null
    // removes the opener.
    using UrlOpener = std::function<bool(const std::string& url, std::string& error)>;
    static void SetUrlOpener(UrlOpener opener);

    // Back to the start-up state: empty queues, no quit request, no
    // listeners, no URL opener, default flags and strings.
    static void ResetForTests();
};

}  // namespace engine
