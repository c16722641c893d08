/*
 * Implements the request handle as a thin view over a shared WebRequestState, plus the text used
 * for HTTP status errors. Accessors read that state directly, so copies of a handle see the same
 * result, and with an empty handle they return a neutral value. Work that touches the transfer or
 * the callback queue is passed on to CancelWebRequest and QueueLateCallback. OnDone and Cancel
 * first look at the done and cancelled flags to decide whether there is anything to do.
 */
#include "engine/web/web_request.h"

#include <charconv>

#include "engine/core/ascii_text.h"
#include "engine/web/web_request_state.h"

namespace engine {

namespace {

// Accessors that return references need an object that outlives the call, so empty handles refer
// to these shared constants.
const std::vector<std::uint8_t> kNoBytes;
const std::vector<std::pair<std::string, std::string>> kNoHeaders;
const std::string kNoText;

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

bool WebRequest::done() const { return state_ && state_->done; }

// An empty error alone is not enough, because a request still in progress can have no error yet.
bool WebRequest::succeeded() const { return state_ && state_->done && state_->error.empty(); }

long WebRequest::status() const { return state_ ? state_->status : 0; }

// Builds a new string on each call and leaves the stored body alone, so bytes() still includes the
// mark. For example, EF BB BF 68 69 gives "hi".
std::string WebRequest::text() const {
    if (!state_) return {};
    const auto& b = state_->body;
    std::size_t start = 0;
    // The size test comes first so that a body shorter than three bytes is never indexed past its
    // end.
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) start = 3;
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(start), b.end());
}

// The reference points into the shared state, so it must not be kept after the last handle to the
// request is gone.
const std::vector<std::uint8_t>& WebRequest::bytes() const { return state_ ? state_->body : kNoBytes; }

const std::vector<std::pair<std::string, std::string>>& WebRequest::headers() const {
    return state_ ? state_->headers : kNoHeaders;
}

// Returns a copy of the value. An absent header and one with an empty value both give an empty
// string; headers() tells them apart.
std::string WebRequest::header(std::string_view name) const {
    if (!state_) return {};
    for (const auto& [key, value] : state_->headers) {
        if (engine::EqualsIgnoreAsciiCase(key, name)) return value;
    }
    return {};
}

const std::string& WebRequest::error() const { return state_ ? state_->error : kNoText; }

bool WebRequest::cancelled() const { return state_ && state_->cancelled; }

const std::string& WebRequest::url() const { return state_ ? state_->request.url : kNoText; }

void WebRequest::OnDone(WebRequestCallback callback) {
    // The cancelled test must come before the done test: a cancelled request is also done, and its
    // callback would otherwise be queued below.
    if (!state_ || !callback || state_->cancelled) return;
    if (state_->done) {
        // A late callback is queued and not called here, so the caller's code does not re-enter
        // itself from within OnDone.
        QueueLateCallback(state_, std::move(callback));
    } else {
        state_->callbacks.push_back(std::move(callback));
    }
}

void WebRequest::Cancel() {
    // A finished request keeps its result and its queued callbacks; a second Cancel also stops
    // here.
    if (!state_ || state_->done) return;
    CancelWebRequest(state_);
}

// The views refer to string literals, so they stay valid for the whole run. An empty view tells
// HttpStatusError to fall back on the server's phrase.
std::string_view HttpReasonPhrase(long status) {
    switch (status) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non-Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 418: return "I'm a teapot";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Entity";
        case 423: return "Locked";
        case 424: return "Failed Dependency";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        case 506: return "Variant Also Negotiates";
        case 507: return "Insufficient Storage";
        case 508: return "Loop Detected";
        case 510: return "Not Extended";
        case 511: return "Network Authentication Required";
        default: return {};
    }
}

std::string HttpStatusError(long status, std::string_view serverReason) {
    // 24 characters hold any 64-bit long, which needs at most 20 with its sign, so to_chars cannot
    // run out of room.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, status);
    (void)ec;
    std::string text = "HTTP/1.1 ";
    // to_chars writes no terminator, so the text is appended as the range from digits to end.
    text.append(digits, end);
    std::string_view reason = HttpReasonPhrase(status);
    // The server's phrase is used only when the table has none: 404 with "Missing" still gives
    // "HTTP/1.1 404 Not Found".
    if (reason.empty()) reason = serverReason;
    if (!reason.empty()) {
        text += ' ';
        text += reason;
    }
    return text;
}

}  // namespace engine
