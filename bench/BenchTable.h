#pragma once

// Rows of the results table that bench/run gathers from every program: one Markdown row
// per figure, with the goal beside it and whether it was met.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// `met` in words, for a row whose figure is not held to a goal.
inline void RowInWords(const std::string& figure, const std::string& measured,
                       const std::string& goal, const std::string& met,
                       const std::string& note = {}) {
    std::printf("| %s | %s | %s | %s |%s\n", figure.c_str(), measured.c_str(), goal.c_str(),
                met.c_str(), note.empty() ? "" : (" " + note + " |").c_str());
    std::fflush(stdout);
}

inline void Row(const std::string& figure, const std::string& measured, const std::string& goal,
                bool met, const std::string& note = {}) {
    RowInWords(figure, measured, goal, met ? "yes" : "**no**", note);
}

inline std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

inline double Median(const std::vector<double>& values) {
    return Percentile(values, 0.5);
}

// The CPU time this thread has used, in microseconds: what a frame costs, without the
// time another program on a shared machine took the core away.
inline double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

inline double WallMilliseconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// The most memory this process has held at once, in MiB.
inline double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
