/*
 * Keeps the application's state in one function-local static object, which the static methods read
 * or change through State(). Host events enter through PostNotice and leave in one batch through
 * TakeNotices. The quit flag is kept apart from that queue, so it stays set after the notices are
 * drained. Queuing a LowMemory notice runs no listener by itself: whoever drains it has to call
 * DeliverLowMemory. There is no locking, so callers must not overlap on different threads.
 */
#include "engine/platform/application.h"

#include <cctype>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/log/log.h"

namespace engine {

namespace {

// The callable sits behind a shared pointer so that copying the list copies no captured state, and
// a listener removed during delivery stays alive until the copy is gone.
struct Listener {
    Application::ListenerId id;
    std::shared_ptr<const Application::LowMemoryListener> fn;
};

constexpr const char* kDefaultProduct = "brinmor4";
constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultIdentifier = "org.brinmor4.game";
constexpr const char* kDefaultCompany = "brinmor4";
constexpr const char* kEngineVersion = "brinmor4-engine 1.0";

struct AppState {
    std::vector<AppNotice> notices;
    std::vector<Listener> lowMemory;
    Application::ListenerId nextListener = 1;
    std::string fatalError;
    bool quitRequested = false;
    bool runInBackground = false;
    int sleepTimeout = -2;  // system setting
    std::string product = kDefaultProduct;
    std::string version = kDefaultVersion;
    std::string identifier = kDefaultIdentifier;
    std::string company = kDefaultCompany;
    std::string engine = kEngineVersion;
    // Empty means no override, which is different from an override set to true.
    std::optional<bool> desktopOverride;
    bool inPlayMode = true;
    std::vector<std::string> openedUrls;
    Application::UrlOpener urlOpener;
};

// Built on the first call, so it can also be used while other statics are being initialised.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::vector<AppNotice> Application::TakeNotices() {
    std::vector<AppNotice> out;
    // The swap leaves an empty queue behind, so a notice posted while the caller walks the result
    // waits for the next call.
    out.swap(State().notices);
    return out;
}

void Application::PostNotice(AppNotice notice) { State().notices.push_back(notice); }

void Application::SimulatePause(bool paused) { PostNotice({AppNotice::Kind::Pause, paused}); }

void Application::SimulateFocus(bool focused) { PostNotice({AppNotice::Kind::Focus, focused}); }

void Application::SimulateLowMemory() { PostNotice({AppNotice::Kind::LowMemory, true}); }

void Application::SimulateQuit() {
    PostNotice({AppNotice::Kind::Quit, true});
    // Set at once: QuitRequested() is already true before the Quit notice is taken.
    State().quitRequested = true;
}

Application::ListenerId Application::AddLowMemoryListener(LowMemoryListener listener) {
    auto& s = State();
    // Ids count up from 1 and are not reused after a removal, so 0 can stand for no listener. Only
    // ResetForTests starts the count again.
    const ListenerId id = s.nextListener++;
    s.lowMemory.push_back({id, std::make_shared<const LowMemoryListener>(std::move(listener))});
    return id;
}

void Application::RemoveLowMemoryListener(ListenerId id) {
    auto& list = State().lowMemory;
    // An id that is unknown or already removed matches nothing and leaves the list as it is.
    std::erase_if(list, [id](const Listener& l) { return l.id == id; });
}

void Application::DeliverLowMemory() {
    // Copy first: a listener may change the list while it runs.
    const std::vector<Listener> snapshot = State().lowMemory;
    for (const auto& l : snapshot) {
        // Calling an empty std::function would throw, so an empty listener is passed over without
        // an error line.
        if (!l.fn || !*l.fn) continue;
        // The try sits inside the loop so that one throwing listener does not keep the later ones
        // from running.
        try {
            (*l.fn)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Application low-memory listener: ") + e.what());
        } catch (...) {
            Log::Error("Application low-memory listener: unknown exception");
        }
    }
}

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }

void Application::QuitWithError(std::string message) {
    AppState& s = State();
    // An empty message is replaced so that a non-empty fatalError always marks an error quit.
    // After QuitWithError("") a later QuitWithError("disk") still leaves "unknown error".
    if (s.fatalError.empty()) s.fatalError = message.empty() ? std::string("unknown error") : std::move(message);
    s.quitRequested = true;
}

const std::string& Application::fatalError() { return State().fatalError; }

bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }
int Application::sleepTimeout() { return State().sleepTimeout; }
void Application::SetSleepTimeout(int value) { State().sleepTimeout = value; }

// These getters return references to the live strings: a later setter or reset changes what they
// show, so copy a value that has to last.
const std::string& Application::productName() { return State().product; }
const std::string& Application::version() { return State().version; }
const std::string& Application::identifier() { return State().identifier; }
const std::string& Application::companyName() { return State().company; }
const std::string& Application::engineVersion() { return State().engine; }
void Application::SetProductName(std::string value) { State().product = std::move(value); }
void Application::SetVersion(std::string value) { State().version = std::move(value); }
void Application::SetIdentifier(std::string value) { State().identifier = std::move(value); }
void Application::SetCompanyName(std::string value) { State().company = std::move(value); }

PlatformKind Application::platform() { return PlatformKind::LinuxDesktop; }
bool Application::IsDesktop() { return State().desktopOverride.value_or(true); }
bool Application::IsMobile() { return !IsDesktop(); }
// Changes only the desktop/mobile class; platform() still gives LinuxDesktop.
void Application::OverrideDesktop(bool desktop) { State().desktopOverride = desktop; }
void Application::ClearPlatformOverride() { State().desktopOverride.reset(); }

bool Application::InPlayMode() { return State().inPlayMode; }
void Application::SetInPlayMode(bool value) { State().inPlayMode = value; }

bool Application::IsOpenableUrl(std::string_view url) {
    // As unsigned values, bytes from 0x80 up (UTF-8 text) pass this check; as negative chars they
    // would count as below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Something must follow the colon: "mailto:" has it at 6 and a size of 7, so 7 < 7 refuses it.
    if (scheme == "mailto") return colon + 1 < url.size();
    if (scheme != "http" && scheme != "https") return false;
    // A web address names a host: "https://" and something after it.
    const std::string_view rest = url.substr(colon + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // The address is shown with control characters masked, so it cannot
        // forge lines of the log.
        std::string shown;
        for (unsigned char c : url) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
        Log::Error("Open URL refused (only http, https and mailto addresses open): " + shown);
        return false;
    }
    // Recorded before the opener runs, so an address whose launch fails is still listed.
    State().openedUrls.emplace_back(url);
    Log::Info(std::string("Open URL: ") + std::string(url));
    const UrlOpener opener = State().urlOpener;  // it may replace itself
    if (!opener) return true;
    std::string error;
    bool ok = false;
    try {
        // If the opener throws, ok keeps its false and the failure is logged below with the
        // exception's text.
        ok = opener(std::string(url), error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!ok) Log::Error("Open URL failed: " + std::string(url) + ": " + error);
    return ok;
}

void Application::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

const std::vector<std::string>& Application::OpenedURLs() { return State().openedUrls; }

// Assigns over the same object, so references handed out earlier stay valid and then read the
// default values.
void Application::ResetForTests() { State() = AppState{}; }

}  // namespace engine
