#pragma once
// One HTTPS request and its result, as a shared handle.
//
// HttpClient::Send returns a WebRequest at once; the transfer runs inside
// HttpClient::Poll, which the frame loop calls once a frame. The result
// (done, status, body, headers, error) changes only inside Poll, and
// completion callbacks run only from Poll, so everything here is main-thread
// state and never needs a lock. Copies of a handle share one request.
//
// Failure is either a transport error (curl's text: refused, time-out,
// certificate rejected, body over the limit...) or an HTTP status of 400 or
// more, reported as "HTTP/1.1 <code> <reason>"; the body of an error status
// is still kept, since services explain themselves there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;
struct WebRequestState;

enum class HttpMethod { Get, Post };

// What to send. Only GET and POST are needed; a POST carries a body and its
// Content-Type (an empty type sends no Content-Type header at all).
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::string contentType;
    // Extra request headers, sent as given ("Name", "value").
    std::vector<std::pair<std::string, std::string>> headers;
    // Total and connect time-outs for this request; unset uses the client's.
    std::optional<double> timeoutSeconds;
    std::optional<double> connectTimeoutSeconds;

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string contentType);
};

using WebRequestCallback = std::function<void(const WebRequest&)>;

class WebRequest {
public:
    // An empty handle: not valid, never done.
    WebRequest() = default;

    bool valid() const { return state_ != nullptr; }
    // True once the request has finished, failed or been cancelled.
    bool done() const;
    // Done without any error (status below 400, no transport error).
    bool succeeded() const;
    // The HTTP status of the last response, 0 when none arrived.
    long status() const;
    // The body as UTF-8 text, a leading byte-order mark removed.
    std::string text() const;
    // The body exactly as received (empty after a transport error).
    const std::vector<std::uint8_t>& bytes() const;
    // Response headers of the final response, in arrival order.
    const std::vector<std::pair<std::string, std::string>>& headers() const;
    // First header with this name (case-insensitive), or empty.
    std::string header(std::string_view name) const;
    // Empty on success; the transport error or the status line otherwise.
    const std::string& error() const;
    bool cancelled() const;
    const std::string& url() const;

    // Adds a completion callback. It runs from HttpClient::Poll on the main
    // thread; if the request is already done it runs at the next Poll of the
    // client that sent it. A cancelled request runs no callbacks.
    void OnDone(WebRequestCallback callback);

    // Stops the transfer. The request is done at once with the error
    // "Request cancelled"; its callbacks are dropped. Does nothing once done.
    void Cancel();

    friend bool operator==(const WebRequest& a, const WebRequest& b) { return a.state_ == b.state_; }

private:
    friend class HttpClient;
    explicit WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}
    std::shared_ptr<WebRequestState> state_;
};

// The standard reason phrase of an HTTP status code ("Not Found"), or empty
// for a code without one.
std::string_view HttpReasonPhrase(long status);

// The error text used for a failed status: "HTTP/1.1 404 Not Found". A code
// without a standard phrase uses the server's phrase when there was one.
std::string HttpStatusError(long status, std::string_view serverReason = {});

}  // namespace engine
