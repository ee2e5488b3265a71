#pragma once

// Google Benchmark's console report, keeping each case's time as well: the median where the
// cases are repeated (reported after the repetitions), else the one run's. A benchmark prints
// its ratios from it once every case has run.

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    [[nodiscard]] const std::map<std::string, double>& times() const { return m_times; }
    [[nodiscard]] std::optional<double> time(const std::string& name) const {
        const auto found = m_times.find(name);
        return found == m_times.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, double> m_times;
};
