/*
 * Runs HTTPS requests on curl's multi interface without blocking the caller. Send turns a request
 * into a shared WebRequestState, configures a curl handle for it and files it as running, or as
 * refused if that fails. Poll lets curl move data through OnHeader and OnBody into the state, then
 * Finish records the result, ReleaseTransfer frees the curl side, and the callbacks run last.
 * Completions are thus delivered from Poll alone, and cancelling drops a request's callbacks. The
 * lists in HttpClientCore have no lock, so calls on one client must not overlap between threads.
 */
#include "engine/web/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/web/web_request_state.h"

namespace engine {

// curl is given just a pointer to this buffer, not its size, and may write up to CURL_ERROR_SIZE
// bytes into it.
static_assert(sizeof(WebRequestState::errorBuffer) >= CURL_ERROR_SIZE, "curl's error buffer must fit");

// The client owns this through a shared pointer while each request state refers back to it by a
// link that must be locked. A request handle can therefore outlive its client, and cancelling it
// then simply finds no core.
struct HttpClientCore {
    // Null when curl could not create it or once the client is destroyed; code that uses it checks
    // first.
    CURLM* multi = nullptr;
    HttpClientConfig config;
    // Transfers handed to curl, in send order.
    std::vector<std::shared_ptr<WebRequestState>> running;
    // Requests refused before reaching curl; they finish at the next Poll so
    // that completion never happens inside Send.
    std::vector<std::shared_ptr<WebRequestState>> refused;
    // Callbacks added to requests that were already done.
    std::vector<std::pair<std::shared_ptr<WebRequestState>, WebRequestCallback>> late;
    // Set while Poll runs, so that a Poll made from inside a callback returns at once.
    bool polling = false;
};

namespace {

constexpr const char* kCancelledError = "Request cancelled";

// The longest 64-bit value takes 20 characters with its sign, so 24 are enough and the conversion
// cannot fail. to_chars writes no terminator, hence the string is built from the two ends.
std::string NumberText(long long value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    return std::string(digits, end);
}

std::string BodyLimitError(std::size_t limit) {
    return "Response body exceeds the limit of " + NumberText(static_cast<long long>(limit)) + " bytes";
}

// The address as logs show it: scheme, host and path, without credentials,
// query or fragment, which may carry personal data.
std::string LoggedUrl(const std::string& url) {
    // Query and fragment are cut first, so an '@' or '/' inside them cannot confuse the search for
    // the host.
    std::string out = url.substr(0, url.find_first_of("?#"));
    std::size_t hostStart = out.find("://");
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    std::size_t hostEnd = out.find('/', hostStart);
    // The search runs backwards from the end of the host part, so an '@' in the path is ignored
    // and, with several before the host, the last one ends the credentials.
    std::size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    return out;
}

const char* MethodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

// A line break inside a header would start a new header line in the request, so Configure refuses
// such text.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The result is a view into the caller's text and is valid just as long as that text. Line ends
// are removed at the back but not at the front.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// Rejects NaN and infinity as well as zero and negative values.
bool ValidSeconds(double s) { return std::isfinite(s) && s > 0.0; }

// Rounds up and keeps the result between 1 ms and 24 hours: 0.0004 s becomes 1 ms, not 0. For curl
// a 0 would mean no total time-out, or its own default for connecting.
long ToMilliseconds(double seconds) {
    double ms = std::ceil(seconds * 1000.0);
    if (ms < 1.0) ms = 1.0;
    if (ms > 86'400'000.0) ms = 86'400'000.0;
    return static_cast<long>(ms);
}

// Called by curl, possibly many times per response, with the next piece of the body. Returning
// anything but the full length makes curl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const size_t length = size * count;
    // Compares the piece with the room left, which avoids overflow in an addition and wrap-around
    // in the subtraction. With a limit of 100 and 90 bytes stored, 10 remain, so a piece of 11 is
    // refused and none of it is stored.
    if (length > state->maxBodyBytes - std::min(state->body.size(), state->maxBodyBytes)) {
        // Lets Finish tell this abort from other write errors and report the limit.
        state->bodyOverLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    state->body.insert(state->body.end(), reinterpret_cast<const std::uint8_t*>(data),
                       reinterpret_cast<const std::uint8_t*>(data) + length);
    return length;
}

// curl passes one complete header line per call. Lines that are ignored still return their full
// length, since a shorter count would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.empty()) return length;
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx):
        // only the final response's headers are kept.
        state->headers.clear();
        state->serverReason.clear();
        std::size_t first = line.find(' ');
        // If there is no first space, npos is passed on as it is; adding 1 to it would wrap to 0
        // and search from the start. For "HTTP/1.1 404 Not Found" the reason becomes "Not Found",
        // and without a second space it stays empty.
        std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        if (second != std::string_view::npos) state->serverReason = std::string(Trim(line.substr(second + 1)));
        return length;
    }
    // A line that begins with a space or tab continues the previous header, so it is joined to
    // that value with one space.
    if ((line.front() == ' ' || line.front() == '\t') && !state->headers.empty()) {
        auto& value = state->headers.back().second;
        value += ' ';
        value += Trim(line);
        return length;
    }
    // The split is at the first colon, so a value may hold colons of its own. Repeated names are
    // kept as separate entries in arrival order.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    state->headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return length;
}

// Takes the handle out of the multi handle before freeing it, and frees the header list afterwards
// because curl uses that list without copying it. The pointers are set to null, so a second call
// does nothing.
void ReleaseTransfer(HttpClientCore& core, WebRequestState& state) {
    if (state.easy) {
        if (core.multi) curl_multi_remove_handle(core.multi, state.easy);
        curl_easy_cleanup(state.easy);
        state.easy = nullptr;
    }
    if (state.headerList) {
        curl_slist_free_all(state.headerList);
        state.headerList = nullptr;
    }
}

// Dropping the callbacks here is what keeps a cancelled request silent, and it also frees whatever
// they captured.
void MarkCancelled(WebRequestState& state) {
    state.done = true;
    state.cancelled = true;
    state.error = kCancelledError;
    state.body.clear();
    state.callbacks.clear();
}

// Sets every option of a transfer. Returns an empty string on success or
// the reason the request cannot be sent.
std::string Configure(WebRequestState& state, const HttpClientConfig& config) {
    const HttpRequest& r = state.request;
    // These checks come before any curl object exists, so a refusal here leaves nothing to free. A
    // colon in a name is refused because it would move the point where name and value are split.
    if (HasLineBreak(r.contentType)) return "Invalid Content-Type: line breaks are not allowed";
    for (const auto& [name, value] : r.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return "Invalid request header: \"" + name + "\"";
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) return "Web client unavailable: the transfer could not be created";
    // Stored at once, so that after any later failure Send can find the handle in the state and
    // free it.
    state.easy = easy;

    bool headersOk = true;
    auto addHeader = [&](const std::string& line) {
        if (!headersOk) return;
        // On failure curl returns null and leaves the old list as it was, so the old pointer is
        // kept for the later release.
        curl_slist* grown = curl_slist_append(state.headerList, line.c_str());
        if (grown) state.headerList = grown;
        else headersOk = false;
    };
    for (const auto& [name, value] : r.headers) addHeader(name + ": " + value);
    if (r.method == HttpMethod::Post) {
        // An empty type removes curl's default form type instead of sending it.
        addHeader(r.contentType.empty() ? "Content-Type:" : "Content-Type: " + r.contentType);
        // Send bodies at once instead of waiting for a 100-continue.
        addHeader("Expect:");
    }
    if (!headersOk) return "Web request could not be set up: out of memory";

    // A value that was not given falls back silently, an invalid one with a warning.
    auto seconds = [&](const std::optional<double>& given, double fallback, const char* what) {
        if (!given) return fallback;
        if (ValidSeconds(*given)) return *given;
        Log::Warning(std::string("Web request: invalid ") + what + ", using the default", LoggedUrl(r.url));
        return fallback;
    };
    const double total = seconds(r.timeoutSeconds, config.timeoutSeconds, "time-out");
    const double connect = seconds(r.connectTimeoutSeconds, config.connectTimeoutSeconds, "connect time-out");

    CURLcode rc = CURLE_OK;
    // After the first failure the remaining options are skipped, so rc keeps the first error.
    // curl_easy_setopt takes variable arguments and cannot convert types, which is why the values
    // below are cast or written with an L suffix.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_PRIVATE, static_cast<void*>(&state));
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Clearing the CA directory along with setting the file keeps curl's built-in directory from
    // adding further authorities.
    if (!config.caFile.empty()) {
        set(CURLOPT_CAINFO, config.caFile.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // An empty proxy ignores the *_proxy environment; an empty no-proxy list
    // sends everything through a configured proxy, whatever no_proxy says.
    set(CURLOPT_PROXY, config.proxy.c_str());
    set(CURLOPT_NOPROXY, "");
    set(CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(connect));
    set(CURLOPT_TIMEOUT_MS, ToMilliseconds(total));
    set(CURLOPT_LOW_SPEED_LIMIT, config.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, config.lowSpeedSeconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state.maxBodyBytes));
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, config.userAgent.c_str());
    set(CURLOPT_ERRORBUFFER, state.errorBuffer.data());
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&state));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&state));
    if (state.headerList) set(CURLOPT_HTTPHEADER, state.headerList);
    // curl does not copy the body, so it must stay unchanged in state.request until the handle is
    // released. The explicit size keeps zero bytes: "a\0b" is sent as 3 bytes.
    if (r.method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        set(CURLOPT_POSTFIELDS, r.body.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (rc != CURLE_OK) return std::string("Web request could not be set up: ") + curl_easy_strerror(rc);
    return {};
}

// Fills in the result of a transfer curl has finished.
void Finish(WebRequestState& state, CURLcode result) {
    // Must run before ReleaseTransfer, since the status is read from the curl handle. It stays 0
    // if no response arrived.
    long status = 0;
    curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status);
    state.status = status;
    if (result != CURLE_OK) {
        // Two ways to go over the limit give one message: OnBody stopped the transfer, or curl
        // itself reported the size as too large.
        if (state.bodyOverLimit || result == CURLE_FILESIZE_EXCEEDED) {
            state.error = BodyLimitError(state.maxBodyBytes);
        } else {
            std::string_view detail(state.errorBuffer.data());
            detail = Trim(detail);
            state.error = detail.empty() ? std::string(curl_easy_strerror(result)) : std::string(detail);
        }
        // A failed transfer may have left part of a body, which is dropped so that callers cannot
        // mistake it for a full one.
        state.body.clear();
        state.body.shrink_to_fit();
    } else if (status >= 400) {
        // To curl a response such as 404 is a successful transfer, so the error is set here; its
        // body is kept for the caller.
        state.error = HttpStatusError(status, state.serverReason);
    }
    state.done = true;
}

// Exceptions stop here. If one escaped, Poll would skip the remaining callbacks and leave its
// polling flag set, and later Polls would do nothing.
void RunCallback(const WebRequestCallback& callback, const WebRequest& request) {
    try {
        callback(request);
    } catch (const std::exception& e) {
        Log::Error(std::string("Web request callback failed: ") + e.what(), LoggedUrl(request.url()));
    } catch (...) {
        Log::Error("Web request callback failed: unknown exception", LoggedUrl(request.url()));
    }
}

// curl's global setup is done once per process, however many clients are created.
void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::Error(std::string("Web client could not start: ") + curl_easy_strerror(rc));
    });
}

HttpClientConfig Sanitised(HttpClientConfig config) {
    const HttpClientConfig defaults;
    if (!ValidSeconds(config.connectTimeoutSeconds)) {
        Log::Warning("Web client: invalid connect time-out, using the default");
        config.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
    }
    if (!ValidSeconds(config.timeoutSeconds)) {
        Log::Warning("Web client: invalid time-out, using the default");
        config.timeoutSeconds = defaults.timeoutSeconds;
    }
    // A limit of 0 gives a warning and the cap; a larger one is lowered without a warning, for
    // example 64 MiB to 8 MiB.
    if (config.maxBodyBytes == 0 || config.maxBodyBytes > HttpClient::kMaxBodyBytes) {
        if (config.maxBodyBytes == 0) Log::Warning("Web client: invalid body limit, using the cap");
        config.maxBodyBytes = HttpClient::kMaxBodyBytes;
    }
    if (config.lowSpeedBytesPerSecond < 1) config.lowSpeedBytesPerSecond = defaults.lowSpeedBytesPerSecond;
    if (config.lowSpeedSeconds < 1) config.lowSpeedSeconds = defaults.lowSpeedSeconds;
    return config;
}

}  // namespace

void CancelWebRequest(const std::shared_ptr<WebRequestState>& state) {
    // A finished request keeps its result. If the client is already gone, there is nothing to
    // release and the state is just marked.
    if (!state || state->done) return;
    if (auto core = state->client.lock()) {
        ReleaseTransfer(*core, *state);
        std::erase(core->running, state);
        std::erase(core->refused, state);
    }
    MarkCancelled(*state);
}

// If the client no longer exists, no Poll could deliver the callback, so it is dropped.
void QueueLateCallback(const std::shared_ptr<WebRequestState>& state, WebRequestCallback callback) {
    if (auto core = state->client.lock()) core->late.emplace_back(state, std::move(callback));
}

HttpClient::HttpClient(HttpClientConfig config) : core_(std::make_shared<HttpClientCore>()) {
    EnsureCurlInitialised();
    core_->config = Sanitised(std::move(config));
    core_->multi = curl_multi_init();
    if (!core_->multi) Log::Error("Web client could not start: no transfer queue");
}

// The transfers must leave the multi handle before it is cleaned up. It is then set to null
// because a Poll further up the stack may still hold the core.
HttpClient::~HttpClient() {
    CancelAll();
    core_->late.clear();
    if (core_->multi) {
        curl_multi_cleanup(core_->multi);
        core_->multi = nullptr;
    }
}

HttpClient& HttpClient::Main() {
    static HttpClient client;
    return client;
}

void HttpClient::SetConfig(HttpClientConfig config) { core_->config = Sanitised(std::move(config)); }

const HttpClientConfig& HttpClient::config() const { return core_->config; }

WebRequest HttpClient::Send(HttpRequest request, WebRequestCallback onDone) {
    auto state = std::make_shared<WebRequestState>();
    state->request = std::move(request);
    state->client = core_;
    // The limit is copied, so a later SetConfig does not change it for a request already sent.
    state->maxBodyBytes = core_->config.maxBodyBytes;
    if (onDone) state->callbacks.push_back(std::move(onDone));

    std::string problem;
    if (!core_->multi) {
        problem = "Web client unavailable";
    } else {
        problem = Configure(*state, core_->config);
        if (problem.empty()) {
            CURLMcode mrc = curl_multi_add_handle(core_->multi, state->easy);
            if (mrc != CURLM_OK) problem = std::string("Web request could not start: ") + curl_multi_strerror(mrc);
        }
    }
    if (!problem.empty()) {
        // Release without touching the multi handle: it never got the transfer.
        if (state->easy) {
            curl_easy_cleanup(state->easy);
            state->easy = nullptr;
        }
        if (state->headerList) {
            curl_slist_free_all(state->headerList);
            state->headerList = nullptr;
        }
        state->error = std::move(problem);
        // The error is already set but done stays false until Poll takes the request from this
        // list.
        core_->refused.push_back(state);
    } else {
        core_->running.push_back(state);
    }
    return WebRequest(state);
}

WebRequest HttpClient::Get(std::string url, WebRequestCallback onDone) {
    return Send(HttpRequest::Get(std::move(url)), std::move(onDone));
}

WebRequest HttpClient::Post(std::string url, std::string body, std::string contentType, WebRequestCallback onDone) {
    return Send(HttpRequest::Post(std::move(url), std::move(body), std::move(contentType)), std::move(onDone));
}

void HttpClient::Poll() {
    // Keep the core alive even if a callback destroys this client.
    std::shared_ptr<HttpClientCore> core = core_;
    if (core->polling) return;
    core->polling = true;

    // Taking the list over means that a request refused while callbacks run lands in the emptied
    // one and waits for the next Poll.
    std::vector<std::shared_ptr<WebRequestState>> finished = std::move(core->refused);
    core->refused.clear();
    // Marked before any callback runs, so a callback that cancels one of these requests has no
    // effect on it.
    for (auto& state : finished) state->done = true;

    if (core->multi && !core->running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(core->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(core->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            // Copied now because curl's message is no longer valid once the handle is removed by
            // ReleaseTransfer.
            const CURLcode result = msg->data.result;
            // The private pointer was set to the state in Configure and leads from curl's handle
            // back to the owning entry.
            auto it = std::find_if(core->running.begin(), core->running.end(),
                                   [priv](const auto& s) { return s.get() == priv; });
            if (it == core->running.end()) continue;
            // This copy keeps the state alive when its entry in running is erased.
            std::shared_ptr<WebRequestState> state = *it;
            core->running.erase(it);
            Finish(*state, result);
            ReleaseTransfer(*core, *state);
            finished.push_back(std::move(state));
        }
    }

    // A callback added from inside a callback goes into the emptied list and runs at the next
    // Poll.
    std::vector<std::pair<std::shared_ptr<WebRequestState>, WebRequestCallback>> late = std::move(core->late);
    core->late.clear();

    for (auto& state : finished) {
        if (!state->error.empty()) {
            std::string text = "Web request failed: " + state->error;
            // Adds the status when a transfer broke off after a response had begun, for example "
            // (status 200)" for a body over the limit. Errors that begin with "HTTP/" already
            // contain it.
            if (state->status > 0 && state->error.rfind("HTTP/", 0) != 0) {
                text += " (status " + NumberText(state->status) + ")";
            }
            Log::Warning(text, std::string(MethodName(state->request.method)) + " " + LoggedUrl(state->request.url));
        }
        // Moved out so that the state does not hold on to the captures after delivery. By now
        // curl's messages have been read, so callbacks may send or cancel freely.
        std::vector<WebRequestCallback> callbacks = std::move(state->callbacks);
        state->callbacks.clear();
        const WebRequest handle(state);
        for (const auto& callback : callbacks) RunCallback(callback, handle);
    }
    for (auto& [state, callback] : late) {
        // Callbacks added after a cancel are dropped here.
        if (!state->cancelled) RunCallback(callback, WebRequest(state));
    }

    core->polling = false;
}

// The lists are emptied before the states are touched. Refused requests have no curl objects left,
// so for them the release does nothing and just the marking counts.
void HttpClient::CancelAll() {
    std::vector<std::shared_ptr<WebRequestState>> all = std::move(core_->running);
    core_->running.clear();
    all.insert(all.end(), core_->refused.begin(), core_->refused.end());
    core_->refused.clear();
    for (auto& state : all) {
        ReleaseTransfer(*core_, *state);
        MarkCancelled(*state);
    }
}

std::size_t HttpClient::ActiveCount() const { return core_->running.size() + core_->refused.size(); }

}  // namespace engine
