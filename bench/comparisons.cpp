/*
 * Records which figures belong beside which references, gathers the CPU seconds that Google
 * Benchmark reports and prints the ratios at the end. Comparisons must be recorded before
 * with_references is called, which searches them, and print comes after the run, once ReportRuns
 * has filled seconds_. The two sides meet by name alone: a figure or reference has to be spelt
 * exactly as its benchmark was registered, or its comparison is left out of the output.
 */
#include "comparisons.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace {
// Multiplies by 1000 until the value reaches 1 or the units run out: 0.0025 becomes "2.5 ms", and
// anything below a nanosecond stays in ns.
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

// `name` matched literally by a POSIX extended regular expression.
std::string literally(const std::string& name) {
  std::string out;
  for (const char c : name) {
    if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

Comparisons::Comparisons()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void Comparisons::compare(std::string figure, std::vector<std::string> reference, double target) {
  comparisons_.push_back({std::move(figure), std::move(reference), 0, target});
}

// Kept as a comparison without references and with target 1, so the ratio is the share of the
// budget used: 1.5 s of 2 s gives 0.75 and holds.
void Comparisons::within_budget(std::string figure, double seconds) {
  comparisons_.push_back({std::move(figure), {}, seconds, 1});
}

std::string Comparisons::with_references(const std::string& filter) const {
  // Selected as Google Benchmark selects: the expression found anywhere in the name.
  const bool leaving_out = !filter.empty() && filter.front() == '-';
  // `leaving_out` counts as 1 here and so drops the leading "-"; an empty filter and "all" become
  // ".", which any name matches.
  const std::string pattern = filter.empty() || filter == "all" ? "." : filter.substr(leaving_out);
  std::regex expression;
  try {
    expression = std::regex(pattern, std::regex::extended);
  } catch (const std::regex_error&) {
    return filter;  // for Google Benchmark to refuse
  }
  const auto selected = [&](const std::string& name) {
    return std::regex_search(name, expression) != leaving_out;
  };
  std::set<std::string> run;
  for (const Comparison& c : comparisons_) {
    if (!selected(c.figure)) continue;
    run.insert(c.figure);
    // References come along even when the filter itself would leave them out: "-pixel" still runs
    // the pixel floors that selected runs are set against. The set keeps a shared reference from
    // being listed twice.
    run.insert(c.reference.begin(), c.reference.end());
  }
  if (run.empty()) return filter;  // no figure: as Google Benchmark has it
  std::string names;
  for (const auto& name : run) names += (names.empty() ? "" : "|") + literally(name);
  // Both ends are anchored because names contain one another: "run/telvask seed 1" begins
  // "run/telvask seed 15", and "run/murvane seed 1" ends "traced run/murvane seed 1".
  return "^(" + names + ")(/|$)";  // a benchmark's name goes on with "/" and its settings
}

// Debian builds Google Benchmark optimised but without NDEBUG, so the library warns that it
// "was built as DEBUG"; that warning is put into words that say what it means here.
bool Comparisons::ReportContext(const Context& context) {
  // The base class prints into `text` for a moment; the real stream must be set back before `text`
  // goes out of scope, as the reporter keeps only a pointer to it.
  std::ostream& err = GetErrorStream();
  std::ostringstream text;
  SetErrorStream(&text);
  const bool ok = ConsoleReporter::ReportContext(context);
  SetErrorStream(&err);
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Library was built as DEBUG") != std::string::npos) {
      line =
          "(Google Benchmark is built without NDEBUG, as Debian builds it, hence its warning "
          "\"Library was built as DEBUG\";\n"
          " the code measured and its timing loop are compiled here, in this release build.)";
    }
    err << line << '\n';
  }
  return ok;
}

void Comparisons::ReportRuns(const std::vector<Run>& runs) {
  std::vector<const Run*> repetitions;
  for (const Run& run : runs) {
    if (run.error_occurred) {
      // A failed run is shown but leaves no seconds, so print passes over the comparisons that
      // need it.
      ConsoleReporter::ReportRuns({run});
    } else if (run.run_type == Run::RT_Iteration) {
      repetitions.push_back(&run);
    }
  }
  // Aggregates such as the mean are not collected, so a call that brings nothing else ends here,
  // before front() would be taken of an empty vector.
  if (repetitions.empty()) return;
  const auto seconds_of = [](const Run* run) {
    // The adjusted time is per iteration in the run's own unit: 2.5 in milliseconds is divided by
    // 1000 to give 0.0025 s.
    return run->GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run->time_unit);
  };
  std::sort(repetitions.begin(), repetitions.end(),
            [&](const Run* a, const Run* b) { return seconds_of(a) < seconds_of(b); });
  ConsoleReporter::ReportRuns({*repetitions[repetitions.size() / 2]});  // the median
  GetOutputStream().flush();  // seen at once, also through a pipe
  // function_name lacks the settings, such as the repetitions, that the full name carries, so it
  // equals the name given to compare. The values go in ascending, as quantile needs, provided that
  // one call brings all repetitions of a benchmark.
  auto& seconds = seconds_[repetitions.front()->run_name.function_name];
  for (const Run* run : repetitions) seconds.push_back(seconds_of(run));
}

namespace {
// The value at fraction `at` (0 to 1) of sorted `values`, between the two nearest.
double quantile(const std::vector<double>& values, double at) {
  // `values` must not be empty, or size() - 1 wraps round. With 5 values the lower quartile is
  // values[1] itself; with 11 the place is 2.5, halfway between values[2] and values[3].
  const double place = at * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (place - static_cast<double>(below)) * (values[above] - values[below]);
}
}  // namespace

void Comparisons::print(std::ostream& out) const {
  bool first = true;
  for (const Comparison& c : comparisons_) {
    const auto figure = seconds_.find(c.figure);
    if (figure == seconds_.end()) continue;
    // The reference at the median and at the quartiles of each of its benchmarks.
    double reference = c.budget, reference_low = c.budget, reference_high = c.budget;
    bool measured = true;
    for (const auto& name : c.reference) {
      const auto r = seconds_.find(name);
      // One reference that did not run drops the whole comparison, since a partial sum would make
      // the ratio too large.
      measured = measured && r != seconds_.end();
      if (!measured) break;
      reference += quantile(r->second, 0.5);
      reference_low += quantile(r->second, 0.25);
      reference_high += quantile(r->second, 0.75);
    }
    if (!measured) continue;
    if (std::exchange(first, false)) {
      out << "\nfigure = time; reference = time; ratio (its spread), its target and whether it"
             " holds (medians of interleaved repetitions)\n";
    }
    const double ratio = quantile(figure->second, 0.5) / reference;
    // The fast quartile of the figure is set against the slow one of the references, and the
    // reverse for `high`. Figure quartiles 9, 10, 12 against 4, 5, 6 give 2.00 (1.50-3.00): a
    // target of 1.8 holds within the noise, one of 1.2 is missed.
    const double low = quantile(figure->second, 0.25) / reference_high;
    const double high = quantile(figure->second, 0.75) / reference_low;
    char line[96];
    std::snprintf(line, sizeof line, "%.2f (%.2f-%.2f)", ratio, low, high);
    out << c.figure << " = " << duration(quantile(figure->second, 0.5)) << "; "
        << (c.reference.empty() ? "budget" : joined(c.reference)) << " = " << duration(reference)
        << "; " << line;
    if (c.target > 0) {
      std::snprintf(line, sizeof line, " (target <= %.3g) ", c.target);
      out << line
          << (ratio <= c.target ? "holds"
              : low <= c.target ? "holds within the noise"
                                : "MISSED");
    } else {
      out << " (no target)";
    }
    out << '\n';
  }
}
