#pragma once
// The compliance layer's road to the web: every request goes through the
// engine's main HTTPS client (certificate and host checks on, time-outs,
// size cap). An address that is not "https://" is refused before anything
// is sent: the error "<what>: refused an address that is not HTTPS" is
// logged and an invalid handle returned.

#include <string_view>

#include "engine/web/web_request.h"

namespace AntiWeb {

inline constexpr double kDefaultTimeoutSeconds = 30.0;

// The total time-out of every compliance request (30 s unless set; tests
// shorten it). Values that are not positive restore the default.
void SetTimeoutSeconds(double seconds);
double TimeoutSeconds();

bool IsHttpsAddress(std::string_view url);
engine::WebRequest Send(engine::HttpRequest request, std::string_view what);

}  // namespace AntiWeb
