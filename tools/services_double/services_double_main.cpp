// The compliance services' loopback double as a program, for walkthroughs:
// two doubles on 127.0.0.1, one answering every request and one whose
// settings request fails with 500. Writes their base addresses and the test
// CA file, one a line, to the file given, then serves until it is stopped
// or the given number of seconds has passed.
//
//   services_double OUT_FILE [SECONDS]

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "compliance/testing/services_double.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: services_double OUT_FILE [SECONDS]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 300;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    compliance_testing::ServicesDouble ok;
    compliance_testing::ServicesDouble failing;
    failing.SetFault("/tarvel/projectAntiAddictionSetting", compliance_testing::Fault::Status500);
    {
        const std::string tmp = std::string(argv[1]) + ".tmp";
        std::ofstream out(tmp);
        out << ok.Url("/") << "\n" << failing.Url("/") << "\n" << engine::LoopbackServer::CaFile() << "\n";
        out.close();
        std::rename(tmp.c_str(), argv[1]);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds > 0 ? seconds : 300);
    while (!stopRequested && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
