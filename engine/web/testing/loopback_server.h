#pragma once
// An HTTPS server on 127.0.0.1 (ephemeral port) for tests of anything that
// talks to the web. It serves with the test certificates (test_certificates.h)
// and records every request it receives. Traffic never leaves loopback.
//
// Built-in endpoints (query parameters in brackets):
//   GET|POST /echo            200, the request body back with its Content-Type
//                             (text/plain when none), X-Echo-Method: <method>
//   GET|POST /status [code]   that status, body "status <code>"
//   GET /text [bom=1]         "hello, world" as UTF-8 text, with a leading
//                             byte-order mark when asked
//   GET /big [bytes, chunked=1]  that many 'x' bytes; chunked sends no length
//   GET /hang [ms]            answers "late" after ms (at most kMaxHangMs) or
//                             when the server stops
//   GET /slow [bytes, interval_ms]  drips one byte per interval
//   GET /redirect [to]        302 to the given path or address
//   GET /redirect-chain [n]   n redirects in a row, then 200 "end of chain"
// Later layers add their own with On(); a handler registered for a built-in
// path replaces it. Unknown paths answer 404. Every wait inside the server
// is bounded, and stopping the server releases them at once.

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/web/http_client.h"

namespace engine {

class LoopbackServer {
public:
    enum class Certificate {
        Localhost,  // valid for localhost and 127.0.0.1, issued by the test CA
        WrongHost,  // issued by the test CA for another host name
        UnknownCa,  // valid names, issued by a CA the client does not trust
        Expired,    // valid names and issuer, validity over
        SelfSigned, // localhost, signed by its own key
        None,       // plain HTTP, to prove a client never speaks it
    };

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct RecordedRequest {
        std::string method;
        std::string path;
        httplib::Params params;
        httplib::Headers headers;
        std::string body;
        // First value of a header (case-insensitive), or empty.
        std::string Header(const std::string& name) const;
        std::string Param(const std::string& name) const;
    };

    static constexpr int kMaxHangMs = 5000;

    // Starts serving before it returns; throws std::runtime_error if it
    // cannot.
    explicit LoopbackServer(Certificate certificate = Certificate::Localhost);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by path (which starts with '/');
    // "http://" for a plain server.
    std::string Url(std::string_view path) const;
    // The same through the name "localhost".
    std::string LocalhostUrl(std::string_view path) const;

    // The test CA file, and a client configuration that trusts only it.
    static const std::string& CaFile();
    static HttpClientConfig ClientConfig();

    // Registers or replaces the handler of method ("GET", "POST", "PUT",
    // "DELETE") and exact path. Safe while the server runs.
    void On(const std::string& method, const std::string& path, Handler handler);

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // The requests received for one path, in arrival order.
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    void ClearRequests();

    // Waits, bounded by the stop of the server, for up to ms milliseconds;
    // true when the server is stopping. For handlers that hang.
    bool WaitWhileRunning(int ms);

    // A loopback port with nothing listening on it (connections are refused).
    static int RefusedPort();

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    void AddBuiltIns();

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace engine
