/*
 * Runs both publishing clients against a local test server and checks what was sent and which
 * action was called. The request tests set any fault first, start a routine on a new host
 * component, then run until a log line, a request count or an action shows the outcome. Actions
 * write to locals by reference, so a test has to wait for its routines before those locals go out
 * of scope.
 */
#include "compliance/net/publish_information.h"

#include <gtest/gtest.h>

#include "compliance/testing/compliance_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"

namespace compliance_testing {
namespace {

using engine::LogLevel;
using VyrGame::TrackingPointModule::BaseResponse;
using VyrGame::TrackingPointModule::TrackingPointModule;

// Adds nothing to Component; it is there to have routines started on it.
class Host : public engine::Component {};

class PublishingTest : public ComplianceTest {
  protected:
    engine::Component* MakeHost() { return engine::SceneObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(PublishingTest, LaunchStatisticIsOneExactPost) {
    engine::LogCapture log;
    TrackingPointModule::Init(MakeHost(), "PRISMHOLLOW", "TAPTAP");
    // Init passes no actions, so the log line is the one sign of success to wait for.
    ASSERT_TRUE(RunUntil([&] { return log.Has(LogLevel::Info, "上报成功"); }));
    auto requests = services_.server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/plat/track/data/submitTrackData");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json;charset=utf-8");
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(requests[0].body,
              R"({"eventParams":{"channelName":"TAPTAP","projectName":"PRISMHOLLOW"},"projectName":"TARVELGAME_SERVICE","eventId":"channel_statistics"})");
}

TEST_F(PublishingTest, LaunchStatisticAgainstADownServerFailsOnceAndGoesOn) {
    services_.SetFault("/plat/track/data/submitTrackData", Fault::Status500);
    engine::LogCapture log;
    std::optional<BaseResponse> failure;
    TrackingPointModule::Init(MakeHost(), "PRISMHOLLOW", "TAPTAP");
    // Init has already sent one event without actions. This second one carries the failure action,
    // which is why two requests are expected below.
    TrackingPointModule::PostChannel("TAPTAP", {}, [&](const BaseResponse& r) { failure = r; });
    ASSERT_TRUE(RunUntil([&] { return failure.has_value() && services_.server().RequestCount() == 2; }));
    // Lets the other request end too, so that a retry by either would show in the count.
    RunUntil([] { return engine::HttpClient::Main().ActiveCount() == 0; });
    RunUntil([] { return false; }, 100);  // real time for a retry that must not come
    EXPECT_EQ(failure->code, 500);
    EXPECT_EQ(services_.server().RequestCount(), 2u);  // one each, never retried
    EXPECT_FALSE(log.Has(LogLevel::Info, "上报成功"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "HTTP/1.1 500 Internal Server Error"));
}

TEST_F(PublishingTest, MissingProjectNameIsLoggedAndStillSent) {
    engine::LogCapture log;
    TrackingPointModule::Init(MakeHost(), "", "TAPTAP");
    // Can be checked before any frame runs: the name is read while the body is built, ahead of the
    // routine's start.
    EXPECT_TRUE(log.Has(LogLevel::Error, "项目名称没有设置"));
    ASSERT_TRUE(RunUntil([&] { return services_.server().RequestCount() == 1; }));
}

TEST_F(PublishingTest, PlateNumberFromTheNestedReply) {
    struct Case {
        std::string reply;
        Fault fault;
        std::string number;  // empty: success not called
        bool failed;
    };
    // The cases separate three outcomes: a number, a failure, and neither. A code of 500 inside a
    // good HTTP reply calls no action, while Fault::Status500 fails the request itself and calls
    // fail. Code 741 is the one body code that calls fail.
    const Case cases[] = {
        {R"({"code":200,"data":{"copyrightMsg":"{\"plateNumber\":\"ISBN 1\"}"},"message":"ok"})", Fault::None, "ISBN 1", false},
        {R"({"code":200,"data":{"copyrightMsg":"{\"plateNumber\":\"\"}"},"message":"ok"})", Fault::None, "", false},
        {R"({"code":500,"data":null,"message":"x"})", Fault::None, "", false},
        {"", Fault::Code741, "", true},
        {"", Fault::Status500, "", true},
        {"", Fault::Malformed, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply + " fault " + std::to_string(static_cast<int>(c.fault)));
        services_.SetPublishReply(c.reply);
        services_.SetFault("/source/querySingleProjectData", c.fault);
        // Drops the previous case's request, so the count of 1 and the body at index 0 belong to
        // this case.
        services_.server().ClearRequests();
        std::string number;
        bool failed = false;
        engine::Component* host = MakeHost();
        host->StartRoutine(PublishInformation::GetRequestData(PublishInformation::SendJson({"projectName", "PRISMHOLLOW"}),
                                                              [&](const std::string& n) { number = n; },
                                                              [&] { failed = true; }));
        ASSERT_TRUE(RunUntil([&] { return services_.server().RequestCount() == 1; }));
        // The request reaching the server is not the end of it: the client must finish, and the
        // two steps after that give the waiting routine frames in which to resume and call its
        // action.
        ASSERT_TRUE(RunUntil([] { return engine::HttpClient::Main().ActiveCount() == 0; }));
        Step(2);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(services_.server().Requests().at(0).body, R"({"projectName":"PRISMHOLLOW"})");
    }
}

TEST_F(PublishingTest, SendJsonEscapes) {
    EXPECT_EQ(PublishInformation::SendJson({"projectName", "X"}), R"({"projectName":"X"})");
    EXPECT_EQ(PublishInformation::SendJson({"projectName", "a\"}b\\"}), R"({"projectName":"a\"}b\\"})");
}

TEST_F(PublishingTest, ActionsStayWithTheirOwnRequest) {
    services_.SetFault("/source/querySingleProjectData", Fault::None);
    std::string first, second;
    engine::Component* host = MakeHost();
    // Both requests are started before the test waits for either. If the actions were kept in one
    // shared place, the second would replace the first and one of the strings would stay empty.
    host->StartRoutine(PublishInformation::GetRequestData("{}", [&](const std::string& n) { first = n; }, {}));
    host->StartRoutine(PublishInformation::GetRequestData("{}", [&](const std::string& n) { second = n; }, {}));
    ASSERT_TRUE(RunUntil([&] { return !first.empty() && !second.empty(); }));
}

// Certificates that must not be trusted, and a plain address: an error line
// and nothing of the body reaches a server.
TEST_F(PublishingTest, UntrustedCertificatesAndPlainAddressesSendNothing) {
    using Cert = engine::LoopbackServer::Certificate;
    for (Cert cert : {Cert::WrongHost, Cert::Expired, Cert::SelfSigned, Cert::None}) {
        SCOPED_TRACE(static_cast<int>(cert));
        ServicesDouble bad(cert);
        // The service address is read from this instance, so it has to point at the bad server
        // before Init posts.
        AntiSetting::SetInstanceForTests(bad.Setting());
        engine::LogCapture log;
        bool failed = false;
        TrackingPointModule::Init(MakeHost(), "PRISMHOLLOW", "TAPTAP");
        TrackingPointModule::PostChannel("TAPTAP", {}, [&](const BaseResponse&) { failed = true; });
        // Two events are sent, one by Init and one below it, and each must log at least one error.
        RunUntil([&] { return log.CountLevel(LogLevel::Error) >= 2; }, 3000);
        // Wait for the client to be idle before this pass ends, as the failure action refers to a
        // local of the loop.
        RunUntil([] { return engine::HttpClient::Main().ActiveCount() == 0; });
        Step(2);
        EXPECT_GE(log.CountLevel(LogLevel::Error), 2);
        EXPECT_FALSE(log.Has(LogLevel::Info, "上报成功"));
        // A recorded request is tolerated here as long as its body is empty.
        for (const auto& r : bad.server().Requests()) EXPECT_EQ(r.body, "") << r.path;
        // Without a certificate the address is refused before the client is used, so here even the
        // request count must be 0.
        if (cert == Cert::None) {
            EXPECT_TRUE(log.Has(LogLevel::Error, "submitTrackData: refused an address that is not HTTPS"));
            EXPECT_EQ(bad.server().RequestCount(), 0u);
        } else {
            EXPECT_TRUE(failed);
        }
    }
}

}  // namespace
}  // namespace compliance_testing

