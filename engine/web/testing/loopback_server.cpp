/*
 * Runs an HTTP or HTTPS server on its own thread and answers from a table of handlers keyed by
 * method and exact path. Catch-all routes send requests to Dispatch, which records the request,
 * copies the matching handler out and runs it. One mutex guards the table, the request log and the
 * stop flag, since server threads and the test thread share them. Handlers that wait do so through
 * WaitWhileRunning, which lets the destructor wake them before it joins the thread.
 */
#include "engine/web/testing/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include "engine/web/testing/test_certificates.h"

namespace engine {

namespace {

// Cast to int where /big reads its size, so it must stay within the range of int.
constexpr std::size_t kMaxBigBytes = 64u * 1024u * 1024u;
constexpr std::size_t kPiece = 64u * 1024u;
constexpr int kMaxSlowBytes = 1000;
constexpr int kMaxSlowIntervalMs = 1000;
constexpr int kMaxRedirectChain = 20;

// Falls back when the parameter is absent, empty, not wholly a number or too large for long long;
// a number outside the range is clamped instead. For /status, code=700 gives 599, while code=40x
// gives the fallback 200.
int IntParam(const httplib::Request& request, const char* name, int fallback, int low, int high) {
    if (!request.has_param(name)) return fallback;
    const std::string text = request.get_param_value(name);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return fallback;
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

// The longest value takes 20 characters, sign included. to_chars writes no terminator, so the
// string is built from the end pointer.
std::string Number(long long value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace

// An absent header and one sent empty both give an empty string; look in headers itself to tell
// them apart.
std::string LoopbackServer::RecordedRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::string LoopbackServer::RecordedRequest::Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// Ignoring SIGPIPE applies to the whole process and outlasts this object.
LoopbackServer::LoopbackServer(Certificate certificate) {
    // A client that gives up closes its socket while a handler may still be
    // writing; the write must fail, not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);

    if (certificate == Certificate::None) {
        server_ = std::make_unique<httplib::Server>();
        scheme_ = "http://";
    } else {
        const TestCertificateFiles& files = TestCertificates();
        // Localhost has no branch below: its pair is the default that the other kinds replace.
        const std::string* cert = &files.serverCert;
        const std::string* key = &files.serverKey;
        if (certificate == Certificate::WrongHost) {
            cert = &files.wrongHostCert;
            key = &files.wrongHostKey;
        } else if (certificate == Certificate::UnknownCa) {
            cert = &files.unknownCaCert;
            key = &files.unknownCaKey;
        } else if (certificate == Certificate::Expired) {
            cert = &files.expiredCert;
            key = &files.expiredKey;
        } else if (certificate == Certificate::SelfSigned) {
            cert = &files.selfSignedCert;
            key = &files.selfSignedKey;
        }
        server_ = std::make_unique<httplib::SSLServer>(cert->c_str(), key->c_str());
        scheme_ = "https://";
    }
    // A certificate or key that fails to load raises no exception in SSLServer; it shows only
    // here.
    if (!server_->is_valid()) throw std::runtime_error("loopback server: the TLS set-up failed");
    // One request per connection: a client that keeps its connection open
    // (the process-wide one does) would otherwise hold the stop for the
    // keep-alive time.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    server_->set_tcp_nodelay(true);
    // These limits keep a stalled client from holding a server thread, and so the join in the
    // destructor, for long.
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);

    // Fills handlers_ without the lock, which holds only while no server thread exists; keep it
    // ahead of the thread start.
    AddBuiltIns();
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    // The patterns match any path, so the real lookup happens per request and On() can add
    // handlers while the server runs.
    server_->Get(".*", dispatch);
    server_->Post(".*", dispatch);
    server_->Put(".*", dispatch);
    server_->Delete(".*", dispatch);

    // Binding here rather than on the thread makes the port known before the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: no port on 127.0.0.1");
    // Shared with the thread so that the flag outlives this constructor if the thread is detached
    // below.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    httplib::Server* server = server_.get();
    thread_ = std::thread([server, ended] {
        server->listen_after_bind();
        ended->store(true);
    });

    // stop() is only honoured once the accept loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends when the server runs, when listening has already failed, or after five seconds.
    while (!server_->is_running() && !ended->load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server_->is_running()) {
        // A throwing constructor skips the destructor, and destroying a joinable std::thread
        // terminates the process, so the thread is joined or detached first. The detached one
        // still uses the server, hence the release without a delete.
        if (ended->load()) {
            thread_.join();
        } else {
            // Cannot be stopped before it runs: leave it to the process exit.
            thread_.detach();
            (void)server_.release();
        }
        throw std::runtime_error("loopback server: did not start");
    }
}

// The order matters: waiting handlers are woken first, since the join would otherwise last until
// their waits ran out. The members they use are destroyed only after the join.
LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the lock keeps a waiter from missing the notification between its
        // check and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return scheme_ + "127.0.0.1:" + Number(port_) + std::string(path);
}

std::string LoopbackServer::LocalhostUrl(std::string_view path) const {
    return scheme_ + "localhost:" + Number(port_) + std::string(path);
}

const std::string& LoopbackServer::CaFile() { return TestCertificates().caFile; }

HttpClientConfig LoopbackServer::ClientConfig() {
    HttpClientConfig config;
    config.caFile = CaFile();
    return config;
}

// A request that has already copied the previous handler still finishes with it.
void LoopbackServer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[{method, path}] = std::move(handler);
}

// Returns a copy, so requests that arrive later do not change what the caller holds.
std::vector<LoopbackServer::RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::vector<LoopbackServer::RecordedRequest> LoopbackServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// The lock is released during the wait, so other requests proceed. The predicate absorbs spurious
// wake-ups and supplies the result: false means the time ran out. A negative ms counts as 0, and
// 9000 is cut to 5000.
bool LoopbackServer::WaitWhileRunning(int ms) {
    std::unique_lock lock(mutex_);
    return stopped_.wait_for(lock, std::chrono::milliseconds(std::clamp(ms, 0, kMaxHangMs)),
                             [this] { return stopping_; });
}

int LoopbackServer::RefusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("loopback server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then writes the chosen port back into address, in
    // network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("loopback server: no free port");
    return ntohs(address.sin_port);
}

// Recording comes before the lookup, so requests answered with 404 are logged too, and a request
// counts before its handler has finished.
void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(RecordedRequest{request.method, request.path, request.params, request.headers,
                                            request.body});
        auto it = handlers_.find({request.method, request.path});
        // Copied so that it runs without the lock: WaitWhileRunning takes the same non-recursive
        // mutex, and a slow handler would block other requests.
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) {
        response.status = 404;
        response.set_content("no such endpoint", "text/plain");
        return;
    }
    handler(request, response);
}

void LoopbackServer::AddBuiltIns() {
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        std::string type = request.get_header_value("Content-Type");
        if (type.empty()) type = "text/plain";
        response.set_header("X-Echo-Method", request.method);
        response.set_content(request.body, type);
    };
    handlers_[{"GET", "/echo"}] = echo;
    handlers_[{"POST", "/echo"}] = echo;

    auto status = [](const httplib::Request& request, httplib::Response& response) {
        // The floor of 200 keeps out the 1xx codes, which clients take as interim rather than
        // final replies.
        const int code = IntParam(request, "code", 200, 200, 599);
        response.status = code;
        response.set_content("status " + Number(code), "text/plain");
    };
    handlers_[{"GET", "/status"}] = status;
    handlers_[{"POST", "/status"}] = status;

    handlers_[{"GET", "/text"}] = [](const httplib::Request& request, httplib::Response& response) {
        std::string body = request.get_param_value("bom") == "1" ? "\xEF\xBB\xBF" : "";
        body += "hello, world";
        response.set_content(body, "text/plain; charset=utf-8");
    };

    handlers_[{"GET", "/big"}] = [](const httplib::Request& request, httplib::Response& response) {
        const auto bytes = static_cast<std::size_t>(IntParam(request, "bytes", 1024, 0, static_cast<int>(kMaxBigBytes)));
        if (request.get_param_value("chunked") == "1") {
            // The provider runs after this handler has returned, so it shares ownership of the
            // buffer instead of referring to a local.
            auto piece = std::make_shared<std::string>(kPiece, 'x');
            response.set_chunked_content_provider(
                "application/octet-stream", [bytes, piece](std::size_t offset, httplib::DataSink& sink) {
                    // Called repeatedly with the count of bytes sent so far. For bytes=150000 it
                    // writes 65536, 65536 and 18928, then ends the body on the call at offset
                    // 150000.
                    if (offset >= bytes) {
                        sink.done();
                        return true;
                    }
                    return sink.write(piece->data(), std::min(kPiece, bytes - offset));
                });
        } else {
            response.set_content(std::string(bytes, 'x'), "application/octet-stream");
        }
    };

    handlers_[{"GET", "/hang"}] = [this](const httplib::Request& request, httplib::Response& response) {
        // The result is ignored: the reply is the same whether the time ran out or the server is
        // stopping.
        WaitWhileRunning(IntParam(request, "ms", kMaxHangMs, 0, kMaxHangMs));
        response.set_content("late", "text/plain");
    };

    handlers_[{"GET", "/slow"}] = [this](const httplib::Request& request, httplib::Response& response) {
        const int bytes = IntParam(request, "bytes", 10, 0, kMaxSlowBytes);
        const int interval = IntParam(request, "interval_ms", 100, 1, kMaxSlowIntervalMs);
        // Caps the whole reply, since the parameters alone would allow 1000 bytes at one second
        // each; that request ends after about five bytes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxHangMs);
        response.set_chunked_content_provider(
            "text/plain", [this, bytes, interval, deadline](std::size_t offset, httplib::DataSink& sink) {
                // The wait comes last, so it precedes each byte, the first included, but does not
                // follow the final one. A reply cut short still ends as a complete chunked body,
                // so the client sees fewer bytes, not an error.
                if (offset >= static_cast<std::size_t>(bytes) || std::chrono::steady_clock::now() > deadline ||
                    WaitWhileRunning(interval)) {
                    sink.done();
                    return true;
                }
                return sink.write("x", 1);
            });
    };

    handlers_[{"GET", "/redirect"}] = [](const httplib::Request& request, httplib::Response& response) {
        response.set_redirect(request.get_param_value("to"), 302);
    };

    handlers_[{"GET", "/redirect-chain"}] = [](const httplib::Request& request, httplib::Response& response) {
        // n=2 redirects to n=1, then to n=0, which answers: two redirects and three recorded
        // requests, all under the same path. Values above 20 start at 20.
        const int left = IntParam(request, "n", 0, 0, kMaxRedirectChain);
        if (left == 0) {
            response.set_content("end of chain", "text/plain");
        } else {
            response.set_redirect("/redirect-chain?n=" + Number(left - 1), 302);
        }
    };
}

}  // namespace engine
