/*
 * Checks the parts of the request interface that need no client or network: the status error text
 * and the behaviour of an empty handle.
 */
#include "engine/web/web_request.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WebRequestTest, StatusErrorText) {
    struct Case {
        long status;
        const char* serverReason;
        const char* text;
    };
    // The two 599 rows use a code missing from the phrase table, once with a server phrase and
    // once without, where no trailing space may remain.
    const Case cases[] = {
        {404, "", "HTTP/1.1 404 Not Found"},
        {500, "Oops", "HTTP/1.1 500 Internal Server Error"},  // the standard phrase wins
        {429, "", "HTTP/1.1 429 Too Many Requests"},
        {599, "Custom Trouble", "HTTP/1.1 599 Custom Trouble"},
        {599, "", "HTTP/1.1 599"},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpStatusError(c.status, c.serverReason), c.text);
}

TEST(WebRequestTest, EmptyHandleIsNeverDone) {
    WebRequest r;
    EXPECT_FALSE(r.valid());
    EXPECT_FALSE(r.done());
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(r.text(), "");
    EXPECT_TRUE(r.bytes().empty());
    EXPECT_TRUE(r.headers().empty());
    EXPECT_EQ(r.header("Content-Type"), "");
    EXPECT_EQ(r.error(), "");
    // With no shared state the callback is discarded, so FAIL would run only if OnDone called it
    // directly.
    r.OnDone([](const WebRequest&) { FAIL(); });
    r.Cancel();
    EXPECT_FALSE(r.done());
}

}  // namespace
}  // namespace engine
