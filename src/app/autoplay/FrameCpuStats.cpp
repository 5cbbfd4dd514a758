/*
 * Collects frame times in two separate lists and turns each into one line of figures when a
 * summary is asked for.
 */
#include "app/autoplay/FrameCpuStats.h"

#include <algorithm>
#include <cstdio>

namespace qel {

namespace {

// Takes the times by value, because sorting must not reorder the stored frames.
std::string Part(const char* name, std::vector<double> times)
{
    if (times.empty())
        return std::string(name) + ": no frames";
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        // The index is share times count, cut down to a whole number and capped at the last
        // element: with 10 frames, 0.95 gives 9.5 and so index 9.
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * static_cast<double>(times.size())))];
    };
    const auto over = std::count_if(times.begin(), times.end(), [](double t) { return t > FrameCpuStats::BUDGET_MS; });
    char text[200];
    std::snprintf(text, sizeof text, "%s: %zu frames, median %.2f ms, 95th percentile %.2f ms, max %.2f ms, %ld over the %.0f ms budget",
                  name, times.size(), at(0.5), at(0.95), times.back(), static_cast<long>(over), FrameCpuStats::BUDGET_MS);
    return text;
}

} // namespace

void FrameCpuStats::Add(bool inBattle, double milliseconds)
{
    (inBattle ? _battle : _menu).push_back(milliseconds);
}

std::string FrameCpuStats::Summary() const
{
    return Part("menu", _menu) + "; " + Part("battle", _battle);
}

} // namespace qel
