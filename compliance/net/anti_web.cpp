/*
 * Checks a request's scheme, puts the one shared time-out on it and hands it to the main HTTP
 * client.
 */
#include "compliance/net/anti_web.h"

#include <string>

#include "engine/core/ascii_text.h"
#include "engine/log/log.h"
#include "engine/web/http_client.h"

namespace AntiWeb {

namespace {
double timeoutSeconds = kDefaultTimeoutSeconds;
}

// NaN also fails the comparison and restores the default.
void SetTimeoutSeconds(double seconds) { timeoutSeconds = seconds > 0.0 ? seconds : kDefaultTimeoutSeconds; }
double TimeoutSeconds() { return timeoutSeconds; }

bool IsHttpsAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() > kScheme.size() && engine::EqualsIgnoreAsciiCase(url.substr(0, kScheme.size()), kScheme);
}

engine::WebRequest Send(engine::HttpRequest request, std::string_view what) {
    if (!IsHttpsAddress(request.url)) {
        engine::Log::Error(std::string(what) + ": refused an address that is not HTTPS");
        return {};
    }
    // Replaces any time-out the caller had put in the request.
    request.timeoutSeconds = timeoutSeconds;
    return engine::HttpClient::Main().Send(std::move(request));
}

}  // namespace AntiWeb
