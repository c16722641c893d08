/*
 * Checks the web client against real HTTPS servers on the loopback interface. The fixture holds a
 * log capture, a server and a client configured to accept that server; Run sends a request and
 * polls until it is done. As nothing moves without Poll, the tests play the part of the frame loop
 * through PumpUntilDone and PumpFrames. They then compare three views of the same request: the
 * handle the caller holds, the requests the server recorded and the log entries. Tests that need
 * other limits, certificates or proxies create their own client or server.
 */
#include "engine/web/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log_capture.h"
#include "engine/sched/wait.h"
#include "engine/web/testing/loopback_server.h"

namespace engine {
namespace {

// Routines and tasks await a request through its done() test.
static_assert(Operation<WebRequest>);

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls the way the frame loop does, one Poll per ~1 ms frame, until the
// request is done or the bound passes. Returns the number of frames.
int PumpUntilDone(HttpClient& client, const WebRequest& request, std::chrono::milliseconds bound = 10000ms) {
    // The bound keeps a request that never ends from hanging the whole run; the caller has to
    // check done() afterwards.
    const auto deadline = Clock::now() + bound;
    int frames = 0;
    while (!request.done() && Clock::now() < deadline) {
        client.Poll();
        ++frames;
        // The sleep gives the server's threads time to work and is skipped after the last frame.
        if (!request.done()) std::this_thread::sleep_for(1ms);
    }
    return frames;
}

// Runs a fixed number of frames whether or not anything finishes, for tests that need a request to
// be under way or that show nothing more happens.
void PumpFrames(HttpClient& client, int frames) {
    for (int i = 0; i < frames; ++i) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
}

std::string Port(int port) { return std::to_string(port); }

class HttpClientTest : public ::testing::Test {
protected:
    // The client is declared last so it closes its connections before the
    // server stops.
    LogCapture log;
    // Constructed before the client and so destroyed after it, because members are destroyed in
    // reverse order.
    LoopbackServer server;
    HttpClient client{LoopbackServer::ClientConfig()};

    WebRequest Run(HttpRequest request) {
        WebRequest r = client.Send(std::move(request));
        PumpUntilDone(client, r);
        // An EXPECT is needed here, since gtest's ASSERT macros work just in functions that return
        // void.
        EXPECT_TRUE(r.done()) << "request did not finish in time: " << r.url();
        return r;
    }
};

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
    // The same server is reached by number and by name, so its certificate has to match both.
    for (const std::string& url : {server.Url("/text"), server.LocalhostUrl("/text")}) {
        SCOPED_TRACE(url);
        WebRequest r = Run(HttpRequest::Get(url));
        EXPECT_TRUE(r.succeeded());
        EXPECT_EQ(r.error(), "");
        EXPECT_EQ(r.status(), 200);
        EXPECT_EQ(r.text(), "hello, world");
        // The lower-case name shows that header lookup ignores case; "hello, world" is 12 bytes
        // long, as the length header says.
        EXPECT_EQ(r.header("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(r.header("Content-Length"), "12");
    }
    auto got = server.RequestsTo("/text");
    // One request per address: the server keeps its record across the loop.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].body, "");
    EXPECT_EQ(got[0].Header("User-Agent"), "brinmor4");
    // A successful request must leave no warning behind.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(HttpClientTest, PostSendsBodyAndContentTypeExactly) {
    struct Case {
        const char* name;
        // A std::string, not a C string, so that the case with a zero byte keeps its full length
        // of 3.
        std::string body;
        std::string contentType;
    };
    const std::vector<Case> cases = {
        {"json", R"({"projectName":"brinmor4","名字":"张三"})", "application/json;charset=utf-8"},
        {"plain json type", R"({"a":1})", "application/json"},
        {"embedded zero byte", std::string("a\0b", 3), "application/octet-stream"},
        {"empty body and no type", "", ""},
        // Large enough that a client waiting for 100-continue would stall.
        {"two megabytes", std::string(2 * 1024 * 1024, 'p'), "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one recorded request, so the record of the previous case has
        // to go.
        server.ClearRequests();
        WebRequest r = Run(HttpRequest::Post(server.Url("/echo"), c.body, c.contentType));
        EXPECT_TRUE(r.succeeded()) << r.error();
        EXPECT_EQ(r.status(), 200);
        EXPECT_EQ(r.header("X-Echo-Method"), "POST");
        EXPECT_EQ(r.text(), c.body);
        auto got = server.RequestsTo("/echo");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, "POST");
        EXPECT_EQ(got[0].body, c.body);
        EXPECT_EQ(got[0].Header("Content-Type"), c.contentType);
        // Header() gives an empty text for the last check either way, so the count is what shows
        // that an empty type sends no header at all, not even curl's default form type.
        EXPECT_EQ(got[0].headers.count("Content-Type"), c.contentType.empty() ? 0u : 1u);
        // Configure removes the Expect header, so curl sends a large body without first waiting
        // for the server's consent.
        EXPECT_EQ(got[0].Header("Expect"), "");
    }
}

TEST_F(HttpClientTest, ExtraHeadersAreSent) {
    // The echo address records what arrived, so the headers are checked on the server's side, not
    // in the request object.
    HttpRequest request = HttpRequest::Get(server.Url("/echo"));
    request.headers = {{"X-Project", "brinmor4"}, {"Accept", "application/json"}};
    WebRequest r = Run(request);
    EXPECT_TRUE(r.succeeded());
    auto got = server.RequestsTo("/echo");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Header("X-Project"), "brinmor4");
    EXPECT_EQ(got[0].Header("Accept"), "application/json");
}

TEST_F(HttpClientTest, HeadersWithLineBreaksAreRefusedUnsent) {
    HttpRequest injected = HttpRequest::Get(server.Url("/echo"));
    // If this value got through, the text after the line break would reach the server as a header
    // of its own.
    injected.headers = {{"X-Name", "a\r\nX-Injected: 1"}};
    HttpRequest badType = HttpRequest::Post(server.Url("/echo"), "{}", "application/json\r\nX-Injected: 1");
    for (const HttpRequest& request : {injected, badType}) {
        WebRequest r = Run(request);
        EXPECT_FALSE(r.succeeded());
        EXPECT_NE(r.error().find("Invalid"), std::string::npos) << r.error();
        // Status 0 means no response was received, and the request count below shows that nothing
        // was sent either.
        EXPECT_EQ(r.status(), 0);
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusFailsWithStatusLineAndKeepsBody) {
    struct Case {
        long code;
        const char* error;
    };
    // The expected text is the status line put together from the status and the reason the server
    // sent.
    const Case cases[] = {
        {400, "HTTP/1.1 400 Bad Request"},
        {403, "HTTP/1.1 403 Forbidden"},
        {404, "HTTP/1.1 404 Not Found"},
        {500, "HTTP/1.1 500 Internal Server Error"},
        {503, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared so that each case can demand exactly one log entry.
        log.Clear();
        WebRequest r = Run(HttpRequest::Get(server.Url("/status?code=" + std::to_string(c.code))));
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.status(), c.code);
        EXPECT_EQ(r.error(), c.error);
        // An error status is still a complete response, so its body stays readable, unlike that of
        // a transfer that broke off.
        EXPECT_EQ(r.text(), "status " + std::to_string(c.code));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].text, std::string("Web request failed: ") + c.error);
        // The query is left out of the log: it may carry personal data.
        EXPECT_EQ(log.Entries()[0].context, "GET " + server.Url("/status"));
    }
}

TEST_F(HttpClientTest, StatusesBelow400Succeed) {
    // Covers success codes other than 200; the client treats a status as an error from 400
    // upwards.
    for (long code : {200L, 201L, 202L, 299L}) {
        SCOPED_TRACE(code);
        WebRequest r = Run(HttpRequest::Post(server.Url("/status?code=" + std::to_string(code)), "{}", "application/json"));
        EXPECT_TRUE(r.succeeded()) << r.error();
        EXPECT_EQ(r.status(), code);
    }
}

TEST_F(HttpClientTest, RefusedPortIsATransportError) {
    // A port on which connections are refused, so the request fails before any HTTP is spoken.
    const int port = LoopbackServer::RefusedPort();
    WebRequest r = Run(HttpRequest::Get("https://127.0.0.1:" + Port(port) + "/text"));
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status(), 0);
    // The first letter is left out so that both "Connection" and "connect" match.
    EXPECT_NE(r.error().find("onnect"), std::string::npos) << r.error();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Web request failed: " + r.error()));
}

TEST_F(HttpClientTest, HangPastTimeOutFailsWithoutBlockingAFrame) {
    // The time-out can come from the request or from the client's settings, and both ways are
    // tried against the same 3 second hang.
    HttpClientConfig shortDefault = LoopbackServer::ClientConfig();
    shortDefault.timeoutSeconds = 0.3;
    HttpClient shortClient(shortDefault);

    HttpRequest perRequest = HttpRequest::Get(server.Url("/hang?ms=3000"));
    perRequest.timeoutSeconds = 0.3;

    struct Case {
        const char* name;
        HttpClient* client;
        HttpRequest request;
    };
    const Case cases[] = {
        {"time-out given by the request", &client, perRequest},
        {"time-out of the client", &shortClient, HttpRequest::Get(server.Url("/hang?ms=3000"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        WebRequest r = c.client->Send(c.request);
        int frames = 0;
        // Written out instead of using PumpUntilDone because the time spent and the number of
        // frames are both checked below.
        while (!r.done() && Clock::now() - start < 10s) {
            c.client->Poll();
            ++frames;
            std::this_thread::sleep_for(2ms);
        }
        const auto elapsed = Clock::now() - start;
        ASSERT_TRUE(r.done());
        EXPECT_FALSE(r.succeeded());
        EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
        // The time-out is 300 ms; the 10 ms of slack allows for differences between curl's clock
        // and this one.
        EXPECT_GE(elapsed, 290ms);
        // Ended by the time-out, well before the server's 3 s reply.
        EXPECT_LT(elapsed, 2900ms);
        // Frames kept running while the server hung: Poll never waited for it
        // (a blocking Poll would have ended the request within one or two).
        EXPECT_GE(frames, 5);
    }
}

TEST_F(HttpClientTest, InvalidRequestTimeOutsUseTheDefaults) {
    // A time-out of 0 would mean "none" to curl; it must never get through.
    HttpRequest request = HttpRequest::Get(server.Url("/text"));
    // Zero and a negative number both fail the check for valid seconds, so each must give its own
    // warning while the request still succeeds.
    request.timeoutSeconds = 0.0;
    request.connectTimeoutSeconds = -1.0;
    WebRequest r = Run(request);
    EXPECT_TRUE(r.succeeded()) << r.error();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Web request: invalid time-out, using the default"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Web request: invalid connect time-out, using the default"));
}

TEST_F(HttpClientTest, StalledTransferIsAbortedBeforeTheTotalTimeOut) {
    HttpClientConfig config = LoopbackServer::ClientConfig();
    // The client asks for 1000 bytes per second. The whole body is 40 bytes, so no second can
    // reach that rate and the stall rule must end the transfer after about a second.
    config.lowSpeedBytesPerSecond = 1000;
    config.lowSpeedSeconds = 1;
    HttpClient slowClient(config);
    const auto start = Clock::now();
    WebRequest r = slowClient.Get(server.Url("/slow?bytes=40&interval_ms=100"));
    PumpUntilDone(slowClient, r, 3500ms);
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.succeeded());
    // This text tells the stall abort from a plain time-out, which would say "timed out".
    EXPECT_NE(r.error().find("too slow"), std::string::npos) << r.error();
    EXPECT_LT(Clock::now() - start, 3500ms);
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
    // The cases sit on both sides of the edge: exactly the cap must pass and one byte more must
    // fail.
    const std::size_t cap = HttpClient::kMaxBodyBytes;
    struct Case {
        std::size_t bytes;
        bool chunked;
        bool ok;
    };
    const Case cases[] = {
        {cap, false, true},
        {cap, true, true},
        {cap + 1, false, false},  // the announced length is refused before the body
        {cap + 1, true, false},   // no length: stopped while the body arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.chunked ? " chunked" : " with length"));
        WebRequest r = Run(HttpRequest::Get(server.Url("/big?bytes=" + std::to_string(c.bytes) +
                                                       (c.chunked ? "&chunked=1" : ""))));
        EXPECT_EQ(r.succeeded(), c.ok) << r.error();
        if (c.ok) {
            EXPECT_EQ(r.bytes().size(), c.bytes);
        } else {
            // 8 x 1024 x 1024 is 8388608. The message is the same whether the length was announced
            // or the limit was met while reading.
            EXPECT_EQ(r.error(), "Response body exceeds the limit of 8388608 bytes");
            // The bytes received before the stop must not be handed out as a body.
            EXPECT_TRUE(r.bytes().empty());
        }
    }
}

TEST_F(HttpClientTest, ConfiguredBodyLimitAppliesAndCannotExceedTheCap) {
    HttpClientConfig config = LoopbackServer::ClientConfig();
    config.maxBodyBytes = 100;
    HttpClient small(config);
    // One byte over the limit of 100, sent without a length, so the client has to count what
    // arrives.
    WebRequest r = small.Get(server.Url("/big?bytes=101&chunked=1"));
    PumpUntilDone(small, r);
    EXPECT_EQ(r.error(), "Response body exceeds the limit of 100 bytes");

    // 64 MiB is above the cap, so the stored setting must come back as 8 MiB.
    config.maxBodyBytes = 64u * 1024u * 1024u;
    HttpClient large(config);
    EXPECT_EQ(large.config().maxBodyBytes, HttpClient::kMaxBodyBytes);
}

TEST_F(HttpClientTest, OnlyHttpsIsSpoken) {
    // A server without TLS. Its request count at the end proves that none of the addresses naming
    // it was contacted over plain HTTP.
    LoopbackServer plain(LoopbackServer::Certificate::None);
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"plain address", plain.Url("/text")},
        {"upper-case scheme", "HTTP://127.0.0.1:" + Port(plain.port()) + "/text"},
        {"no scheme", "127.0.0.1:" + Port(plain.port()) + "/text"},
        {"file", "file:///etc/hostname"},
        {"redirect to plain", server.Url("/redirect?to=" + plain.Url("/text"))},
    };
    for (const Case& c : cases) {
        // The last case starts on HTTPS and is redirected to the plain server, so it tests the
        // protocol rule for redirects and not the one for the first address.
        SCOPED_TRACE(c.name);
        WebRequest r = Run(HttpRequest::Get(c.url));
        EXPECT_FALSE(r.succeeded());
        EXPECT_FALSE(r.error().empty());
        EXPECT_TRUE(r.bytes().empty());
    }
    EXPECT_EQ(plain.RequestCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToFive) {
    WebRequest five = Run(HttpRequest::Get(server.Url("/redirect-chain?n=5")));
    // Five redirects are allowed, so the sixth request, which brings the final page, still goes
    // out.
    EXPECT_TRUE(five.succeeded()) << five.error();
    EXPECT_EQ(five.text(), "end of chain");
    EXPECT_EQ(five.header("Location"), "");  // headers of the final response only

    server.ClearRequests();
    WebRequest six = Run(HttpRequest::Get(server.Url("/redirect-chain?n=6")));
    EXPECT_FALSE(six.succeeded());
    EXPECT_NE(six.error().find("redirects"), std::string::npos) << six.error();
    // The first request and five followed redirects make 6. The sixth answer is a redirect again,
    // and the client stops there without a seventh request.
    EXPECT_EQ(server.RequestCount(), 6u);
}

TEST_F(HttpClientTest, BomIsStrippedFromTextOnly) {
    WebRequest withBom = Run(HttpRequest::Get(server.Url("/text?bom=1")));
    EXPECT_EQ(withBom.text(), "hello, world");
    // The three marker bytes and the 12 bytes of text make 15; bytes() shows the body as received
    // while text() leaves the marker out.
    ASSERT_EQ(withBom.bytes().size(), 15u);
    EXPECT_EQ(withBom.bytes()[0], 0xEF);
    EXPECT_EQ(withBom.bytes()[1], 0xBB);
    EXPECT_EQ(withBom.bytes()[2], 0xBF);

    WebRequest plain = Run(HttpRequest::Get(server.Url("/text")));
    EXPECT_EQ(plain.text(), "hello, world");
    EXPECT_EQ(plain.bytes().size(), 12u);
}

TEST_F(HttpClientTest, CompletionIsDeliveredOnlyFromPoll) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Raised just around the Poll call below, so the callback can record whether it was run from
    // inside it.
    bool insidePoll = false;
    int calls = 0;
    bool calledInsidePoll = false;
    bool calledOnMainThread = false;
    bool doneInCallback = false;
    auto callback = [&](const WebRequest& r) {
        ++calls;
        calledInsidePoll = insidePoll;
        calledOnMainThread = std::this_thread::get_id() == mainThread;
        doneInCallback = r.done();
    };

    WebRequest r = client.Get(server.Url("/text"), callback);
    // No Poll happens during this wait, so even a server that answers at once must not have seen
    // the request.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(r.done());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.RequestCount(), 0u);  // nothing moves between frames

    const auto deadline = Clock::now() + 3s;
    while (!r.done() && Clock::now() < deadline) {
        insidePoll = true;
        client.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(r.done());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(calledInsidePoll);
    EXPECT_TRUE(calledOnMainThread);
    EXPECT_TRUE(doneInCallback);

    // A callback added once the request is done waits for the next Poll.
    int lateCalls = 0;
    // The request is already done, so this callback goes to the client's late list. It must run at
    // the next Poll, once, and must not make the first callback run again.
    r.OnDone([&](const WebRequest&) { ++lateCalls; });
    EXPECT_EQ(lateCalls, 0);
    client.Poll();
    EXPECT_EQ(lateCalls, 1);
    client.Poll();
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, RequestRefusedAtSendStillCompletesAtPoll) {
    HttpRequest bad = HttpRequest::Get(server.Url("/echo"));
    // The line break in the name makes Send refuse the request before a transfer is created.
    bad.headers = {{"Bad\nName", "x"}};
    int calls = 0;
    WebRequest r = client.Send(bad, [&](const WebRequest&) { ++calls; });
    // The failure is already known at this point, yet the caller must see the same order as for
    // any other request: first the handle, then the result from Poll.
    EXPECT_FALSE(r.done());
    EXPECT_EQ(calls, 0);
    client.Poll();
    EXPECT_TRUE(r.done());
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbacksMaySendAndFailuresInThemAreContained) {
    // Optional because the handle does not exist until the first callback has run.
    std::optional<WebRequest> second;
    int laterCallbackRuns = 0;
    WebRequest first = client.Get(server.Url("/text"), [&](const WebRequest&) {
        // Sending from a callback happens in the middle of a Poll, so this request is moved by
        // later Polls.
        second = client.Post(server.Url("/echo"), "chained", "text/plain");
        // Thrown after the send, so the test covers both the new request and the exception; the
        // callback added next must still run.
        throw std::runtime_error("boom");
    });
    first.OnDone([&](const WebRequest&) { ++laterCallbackRuns; });
    PumpUntilDone(client, first);
    ASSERT_TRUE(second.has_value());
    PumpUntilDone(client, *second);
    EXPECT_EQ(second->text(), "chained");
    EXPECT_EQ(laterCallbackRuns, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Web request callback failed: boom"));
}

TEST_F(HttpClientTest, CancelEndsARequestAtOnceWithoutItsCallback) {
    int calls = 0;
    WebRequest r = client.Get(server.Url("/hang?ms=3000"), [&](const WebRequest&) { ++calls; });
    // Twenty frames get the transfer under way, so that the cancel acts on a running request and
    // not on a fresh one.
    PumpFrames(client, 20);
    ASSERT_FALSE(r.done());
    EXPECT_EQ(client.ActiveCount(), 1u);
    r.Cancel();
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(r.cancelled());
    EXPECT_EQ(r.error(), "Request cancelled");
    EXPECT_EQ(client.ActiveCount(), 0u);
    // A callback added to a cancelled request is queued at most and must not be called by the
    // frames that follow.
    r.OnDone([&](const WebRequest&) { ++calls; });
    PumpFrames(client, 5);
    EXPECT_EQ(calls, 0);
    // Cancelled requests leave the client's lists without passing through Poll's failure log, so
    // no warning is expected.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    // Cancelling a finished request changes nothing.
    WebRequest finished = Run(HttpRequest::Get(server.Url("/text")));
    // This request was already done, so the cancel must leave its result and its flags alone.
    finished.Cancel();
    EXPECT_FALSE(finished.cancelled());
    EXPECT_EQ(finished.text(), "hello, world");
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsEverything) {
    int calls = 0;
    // Held by a pointer so that the client can be destroyed in mid-test while the request handles
    // live on.
    auto owned = std::make_unique<HttpClient>(LoopbackServer::ClientConfig());
    WebRequest hanging = owned->Get(server.Url("/hang?ms=3000"), [&](const WebRequest&) { ++calls; });
    WebRequest queued = owned->Get(server.Url("/text"), [&](const WebRequest&) { ++calls; });
    PumpFrames(*owned, 10);
    owned.reset();
    EXPECT_TRUE(hanging.cancelled());
    // Ten frames may or may not be enough for this request, so it is either finished or cancelled;
    // both count as done.
    EXPECT_TRUE(queued.done());
    // The handle must stay usable without its client: the callback is dropped and a second cancel
    // changes nothing.
    hanging.OnDone([&](const WebRequest&) { ++calls; });
    hanging.Cancel();
    // The hanging request adds no calls. The other one adds exactly one if it finished in time and
    // none if it was cancelled.
    EXPECT_EQ(calls, queued.cancelled() ? 0 : 1);
}

TEST_F(HttpClientTest, WrongHostCertificateIsRejected) {
    // The certificate names a different host, so it must be refused by number and by name alike.
    LoopbackServer wrongHost(LoopbackServer::Certificate::WrongHost);
    for (const std::string& url : {wrongHost.Url("/text"), wrongHost.LocalhostUrl("/text")}) {
        SCOPED_TRACE(url);
        WebRequest r = Run(HttpRequest::Get(url));
        EXPECT_FALSE(r.succeeded());
        // The connection fails during the TLS handshake, before a request is sent, which the
        // server's count below confirms.
        EXPECT_EQ(r.status(), 0);
        EXPECT_NE(r.error().find("subject name"), std::string::npos) << r.error();
    }
    EXPECT_EQ(wrongHost.RequestCount(), 0u);
}

TEST_F(HttpClientTest, CertificateFromAnUnknownCaIsRejected) {
    LoopbackServer unknownCa(LoopbackServer::Certificate::UnknownCa);
    // The fixture's client knows the test CA, but this server's certificate comes from another
    // one.
    WebRequest r = Run(HttpRequest::Get(unknownCa.Url("/text")));
    EXPECT_FALSE(r.succeeded());
    EXPECT_NE(r.error().find("certificate"), std::string::npos) << r.error();
    EXPECT_EQ(unknownCa.RequestCount(), 0u);

    // Without the test CA configured only the system bundle is trusted,
    // and it does not know the test CA either.
    HttpClient systemTrust;
    // Now the roles are swapped: the usual server, but a client with default settings that was not
    // given the test CA.
    WebRequest s = systemTrust.Get(server.Url("/text"));
    PumpUntilDone(systemTrust, s);
    EXPECT_FALSE(s.succeeded());
    EXPECT_NE(s.error().find("certificate"), std::string::npos) << s.error();
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Restores one environment variable when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Remembered as an optional because a variable that was not set differs from one that was
        // set to an empty text; the destructor removes the first and restores the second.
        if (const char* old = std::getenv(name)) old_ = old;
        // The 1 overwrites an existing value. The environment belongs to the whole process, so the
        // change reaches any code that runs while this object lives.
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive this object; the string literals
    // used below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(HttpClientTest, ProxyIsUsedOnlyWhenConfigured) {
    // Nothing accepts connections there, so a request sent through this proxy has to fail and one
    // sent directly does not notice it.
    const std::string deadProxy = "http://127.0.0.1:" + Port(LoopbackServer::RefusedPort());
    {
        // These are variables from which curl would take a proxy for HTTPS by itself. The inner
        // block restores them before the second half of the test.
        ScopedEnv https("https_proxy", deadProxy);
        ScopedEnv upper("HTTPS_PROXY", deadProxy);
        ScopedEnv all("ALL_PROXY", deadProxy);
        HttpClient fromEnvironment(LoopbackServer::ClientConfig());
        WebRequest r = fromEnvironment.Get(server.Url("/text"));
        PumpUntilDone(fromEnvironment, r);
        EXPECT_TRUE(r.succeeded()) << r.error();
    }
    HttpClientConfig config = LoopbackServer::ClientConfig();
    // The same dead address, now given in the settings, must be used, so the request fails.
    config.proxy = deadProxy;
    HttpClient proxied(config);
    WebRequest r = proxied.Get(server.Url("/text"));
    PumpUntilDone(proxied, r);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(server.RequestsTo("/text").size(), 1u);  // only the direct request arrived
}

TEST_F(HttpClientTest, CookiesAreNeverSentBack) {
    server.On("GET", "/set-cookie", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=abc; Path=/");
        // The redirect leads back to the same server within one request, where a client that kept
        // cookies would already return the new one.
        response.set_redirect("/echo", 302);
    });
    WebRequest first = Run(HttpRequest::Get(server.Url("/set-cookie")));
    EXPECT_TRUE(first.succeeded()) << first.error();
    WebRequest second = Run(HttpRequest::Get(server.Url("/echo")));
    EXPECT_TRUE(second.succeeded());
    auto got = server.RequestsTo("/echo");
    // One entry comes from the followed redirect and one from the separate second request; neither
    // may carry the cookie.
    ASSERT_EQ(got.size(), 2u);
    for (const auto& request : got) EXPECT_EQ(request.headers.count("Cookie"), 0u);
}

TEST_F(HttpClientTest, LogsCarryNeitherBodiesNorQueries) {
    // Puts a marked text in each of the three places that must stay out of the log: the query, the
    // request body and the reply.
    server.On("POST", "/identity", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("reply-secret-5678", "text/plain");
    });
    WebRequest r =
        Run(HttpRequest::Post(server.Url("/identity?token=query-secret"), R"({"id":"body-secret-1234"})", "application/json"));
    EXPECT_EQ(r.error(), "HTTP/1.1 500 Internal Server Error");
    // The caller can still read the reply; just the log leaves it out.
    EXPECT_EQ(r.text(), "reply-secret-5678");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].context, "POST " + server.Url("/identity"));
    // The error itself is logged, so this looks for the marked texts in a log known to hold an
    // entry.
    for (const char* secret : {"body-secret", "reply-secret", "query-secret"}) EXPECT_FALSE(log.Contains(secret));
}

TEST_F(HttpClientTest, MainClientIsPolledLikeAnyOther) {
    HttpClient& main = HttpClient::Main();
    // The main client is shared by the whole process, so its settings are saved here and put back
    // at the end for later tests.
    const HttpClientConfig saved = main.config();
    main.SetConfig(LoopbackServer::ClientConfig());
    WebRequest r = main.Get(server.Url("/text"));
    PumpUntilDone(main, r);
    EXPECT_TRUE(r.succeeded()) << r.error();
    main.SetConfig(saved);
}

// Needs no server, since the settings are checked when the client is created.
TEST(HttpClientConfigTest, InvalidValuesFallBackToDefaults) {
    LogCapture log;
    HttpClientConfig config;
    config.timeoutSeconds = 0;
    config.connectTimeoutSeconds = -1;
    config.maxBodyBytes = 0;
    HttpClient client(config);
    EXPECT_EQ(client.config().timeoutSeconds, 30.0);
    EXPECT_EQ(client.config().connectTimeoutSeconds, 10.0);
    EXPECT_EQ(client.config().maxBodyBytes, HttpClient::kMaxBodyBytes);
    // One warning for each of the three invalid values.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace engine
