#pragma once
// The walkthrough runner's side of the compliance services: a launch with
// --services URL --ca FILE points the compliance addresses at a local HTTPS
// double and trusts only its CA; every launch starts the compliance layer
// over, as a new process would; and while web requests are in flight the
// runner's frames give them real time, since headless game time runs far
// faster than the wall clock.

#include <string>

namespace Brinmor4::walk {

// Empty url: the settings asset's own addresses and the system CAs.
void ApplyWalkServices(const std::string& url, const std::string& caFile);
// Sleeps a millisecond when a web request is in flight.
void PaceWebRequests();

}  // namespace Brinmor4::walk
