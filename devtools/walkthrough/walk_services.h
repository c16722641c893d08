#pragma once
// The walkthrough runner's side of the compliance services: a launch with
// --services URL --ca FILE points the compliance addresses at a local HTTPS
// double and trusts only its CA; every launch starts the compliance layer
// over, as a new process would; and while web requests are in flight the
// runner's frames give them real time, since headless game time runs far
// faster than the wall clock.

#include <string>
#include <vector>

namespace Brinmor4::walk {

// Empty url: the settings asset's own addresses and the system CAs.
void ApplyWalkServices(const std::string& url, const std::string& caFile);
// Sleeps a millisecond when a web request is in flight.
void PaceWebRequests();

// The runner's commands for these screens:
//   type TEXT                   appends TEXT to the text field a tap selected
//   network offline|online      what NetworkStatus reports (nothing probes)
//   clock YYYY-MM-DD HH:MM:SS   fixes the local clock at that reading
//   clock system                back to the system clock
//   time-scale S                the game's time scale (S >= 0)
//   anti-mode on|off            the anti-addiction rule checks, from the next
//                               launch on (the shipped content never sets it)
bool IsServicesCommand(const std::string& head);
// Empty when the words make a valid command, else the error.
std::string ParseServicesCommand(const std::vector<std::string>& words);
// Whether the command needs a running game.
bool ServicesCommandNeedsGame(const std::vector<std::string>& words);
// Runs a parsed command; empty on success, else the error.
std::string RunServicesCommand(const std::vector<std::string>& words);

}  // namespace Brinmor4::walk
