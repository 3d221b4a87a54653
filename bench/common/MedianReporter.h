#pragma once
// A console reporter that also keeps each benchmark's median (seconds), keyed by row count
// and name, for the side-by-side tables. Benchmark names are "<key>/<size>".

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchargs {

class MedianReporter : public benchmark::ConsoleReporter {
public:
  MedianReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& r : Runs) {
      // The median of the repetitions; a single repetition reports itself.
      const bool single = r.repetitions <= 1 && r.aggregate_name.empty();
      if (r.error_occurred || (r.aggregate_name != "median" && !single)) continue;
      const std::string& name = r.run_name.function_name;
      const size_t slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      Medians[{std::atoi(name.c_str() + slash + 1), name.substr(0, slash)}] =
          r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(Runs);
  }
  // The median of key at size n; 0 when it did not run.
  double Get(int n, const std::string& key) const {
    auto it = Medians.find({n, key});
    return it == Medians.end() ? 0.0 : it->second;
  }

private:
  std::map<std::pair<int, std::string>, double> Medians;
};

// A / B with two decimals for the tables; "n/a" when either median is missing.
inline std::string Ratio(double A, double B) {
  if (A <= 0 || B <= 0) return "n/a";
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.2f", A / B);
  return Buf;
}

}  // namespace benchargs
