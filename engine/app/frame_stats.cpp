/*
 * Keeps one sample per frame in seconds and turns them into a median and a maximum, reported in
 * milliseconds.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>

#include "engine/json/number_text.h"

namespace engine {

void FrameStats::Add(double seconds) { samples_.push_back(seconds); }

double FrameStats::Median() const {
    if (samples_.empty()) return 0.0;
    // A copy is sorted, so the samples stay in the order they were added. Samples 4, 1, 3, 2 sort
    // to 1, 2, 3, 4 and give (2 + 3) / 2 = 2.5.
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

double FrameStats::Worst() const {
    return samples_.empty() ? 0.0 : *std::max_element(samples_.begin(), samples_.end());
}

std::string FrameStats::Report() const {
    return "Frame stats: " + json::IntToText(count()) + " frames, median " + json::DoubleToFixedText(Median() * 1000.0, 2) +
           " ms, worst " + json::DoubleToFixedText(Worst() * 1000.0, 2) + " ms";
}

}  // namespace engine
