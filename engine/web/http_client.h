#pragma once
// The engine's web client: libcurl's multi interface driven from the frame
// loop. Send never blocks and never completes a request; Poll (called once a
// frame, at the start of step 6) moves every transfer as far as it can
// without waiting, then finishes the ones that ended and runs their
// callbacks. A hung server therefore costs nothing but its time-out.
//
// Every request is held to the same rules, which callers cannot loosen:
// HTTPS only (redirects too, at most 5), peer and host verification on,
// connect and total time-outs, a stall (low-speed) abort, a body cap of
// 8 MiB, no proxy unless one is configured, no cookies. Failures are logged
// with their error text; request and response bodies never are.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/web/web_request.h"

namespace engine {

struct HttpClientCore;

struct HttpClientConfig {
    // PEM file of trusted CAs; empty trusts the system bundle. When set, it
    // is the only trust anchor (tests give their own CA here).
    std::string caFile;
    // Proxy address; empty means no proxy, whatever the environment says.
    std::string proxy;
    double connectTimeoutSeconds = 10.0;
    // Total time-out of a request that does not give its own.
    double timeoutSeconds = 30.0;
    // A transfer slower than this many bytes per second for this many
    // seconds is aborted, even within the total time-out.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 15;
    // Bodies above this size fail; values above the 8 MiB cap are capped.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    std::string userAgent = "brinmor4";
};

class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 8u * 1024u * 1024u;
    static constexpr long kMaxRedirects = 5;

    explicit HttpClient(HttpClientConfig config = {});
    // Cancels every request still running; their callbacks do not run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the frame loop polls; engine and framework code that has no
    // client of its own sends through this one.
    static HttpClient& Main();

    // Applies to requests sent from now on. Out-of-range values (time-outs
    // that are not positive, a body limit of 0 or above the cap) are logged
    // and replaced by the defaults or the cap.
    void SetConfig(HttpClientConfig config);
    const HttpClientConfig& config() const;

    // Starts a request. The handle is returned at once; the request is never
    // done before the next Poll, even when it fails straight away.
    WebRequest Send(HttpRequest request, WebRequestCallback onDone = {});
    WebRequest Get(std::string url, WebRequestCallback onDone = {});
    WebRequest Post(std::string url, std::string body, std::string contentType, WebRequestCallback onDone = {});

    // Advances all transfers without blocking, then delivers completions in
    // the order the requests finished. A callback may send or cancel
    // requests; a Poll called from inside a callback does nothing.
    void Poll();

    void CancelAll();
    // Requests sent and not yet done.
    std::size_t ActiveCount() const;

private:
    std::shared_ptr<HttpClientCore> core_;
};

}  // namespace engine
