#include "comparisons.h"

#include <unistd.h>

#include <cstdio>

namespace {
std::string duration(double seconds) {
  const char* unit = "s";
  for (const char* smaller : {"ms", "us", "ns"}) {
    if (seconds >= 1) break;
    seconds *= 1000;
    unit = smaller;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g %s", seconds, unit);
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " + ") + n;
  return out;
}
}  // namespace

Comparisons::Comparisons()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void Comparisons::compare(std::string figure, std::vector<std::string> reference, double target) {
  comparisons_.push_back({std::move(figure), std::move(reference), 0, target});
}

void Comparisons::within_budget(std::string figure, double seconds) {
  comparisons_.push_back({std::move(figure), {}, seconds, 1});
}

void Comparisons::ReportRuns(const std::vector<Run>& runs) {
  const Run* best = nullptr;
  for (const Run& run : runs) {
    if (run.error_occurred) {
      ConsoleReporter::ReportRuns({run});
    } else if (run.run_type == Run::RT_Iteration &&
               (!best || run.GetAdjustedCPUTime() < best->GetAdjustedCPUTime())) {
      best = &run;
    }
  }
  if (!best) return;
  ConsoleReporter::ReportRuns({*best});
  seconds_[best->run_name.function_name] =
      best->GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(best->time_unit);
}

void Comparisons::print(std::ostream& out) const {
  out << "\nfigure = time; reference = time; ratio (target), best repetitions\n";
  for (const Comparison& c : comparisons_) {
    const auto figure = seconds_.find(c.figure);
    if (figure == seconds_.end()) continue;
    double reference = c.budget;
    bool measured = true;
    for (const auto& name : c.reference) {
      const auto r = seconds_.find(name);
      measured = measured && r != seconds_.end();
      if (measured) reference += r->second;
    }
    if (!measured) continue;
    const double ratio = figure->second / reference;
    char line[64];
    std::snprintf(line, sizeof line, "%.2f", ratio);
    out << c.figure << " = " << duration(figure->second) << "; "
        << (c.reference.empty() ? "budget" : joined(c.reference)) << " = " << duration(reference)
        << "; " << line;
    if (c.target > 0) {
      std::snprintf(line, sizeof line, " (target <= %.3g)", c.target);
      out << line << (ratio <= c.target ? " met" : " MISSED");
    }
    out << '\n';
  }
}
