#pragma once
// Frame times of a run (the work of each frame: events, the frame, drawing
// and presenting, without the wait for the frame cap), summed up as median
// and worst for the --frame-stats report.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
  public:
    void Add(double seconds);
    std::int64_t count() const { return static_cast<std::int64_t>(samples_.size()); }
    // Seconds; 0 without samples. An even count gives the mean of the two
    // middle samples.
    double Median() const;
    double Worst() const;
    // "Frame stats: <n> frames, median <m> ms, worst <w> ms" (two decimals).
    std::string Report() const;

  private:
    std::vector<double> samples_;
};

}  // namespace engine
