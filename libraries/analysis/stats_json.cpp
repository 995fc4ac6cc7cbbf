/*
 * Turns a run's figures into one JSON object, which starts with the `rows` flag and goes on with
 * either a cluster's figures or the last grown row, as that flag says. A small writer appends each
 * piece to a single string, so the calls must come in document order and every bracket opened must
 * be closed by its caller. The fits and the list of runs are worked out only on request.
 */
#include "stats_json.h"

#include <cmath>
#include <concepts>
#include <cstdio>
#include <initializer_list>

namespace {
// JSON text written value by value, each after its name in an object (none in a list); numbers
// keep every digit, so that the page reads the very values that the runner formats.
class Json {
 public:
  Json& open(const char* name = nullptr) { return begin(name, '{'); }
  Json& open_list(const char* name = nullptr) { return begin(name, '['); }
  Json& close() { return end('}'); }
  Json& close_list() { return end(']'); }
  // JSON has no NaN, so it becomes null. 17 significant digits bring a double back exactly, and
  // the longest such text, as -1.7976931348623157e+308, has 24 characters and fits the buffer.
  Json& field(const char* name, double value) {
    if (std::isnan(value)) return value_of(name, "null");
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return value_of(name, text);
  }
  // Takes int, long and size_t as they are; without it such a call would be ambiguous between
  // double and bool. A bool still picks its own overload, as a non-template wins an equal match.
  template <std::integral Whole>
  Json& field(const char* name, Whole value) {
    return value_of(name, std::to_string(value).c_str());
  }
  Json& field(const char* name, bool value) { return value_of(name, value ? "true" : "false"); }
  Json& field(const char* name, const char* text) {  // text that needs no escapes
    return value_of(name, (std::string("\"") + text + '"').c_str());
  }
  Json& null(const char* name) { return value_of(name, "null"); }
  const std::string& text() const { return text_; }

 private:
  // The comma goes before a value, not after it, so the last one in a list or object leaves none
  // trailing.
  void name(const char* name) {
    if (comma_) text_ += ',';
    if (name) text_.append("\"").append(name).append("\":");
  }
  Json& begin(const char* name, char bracket) {
    this->name(name);
    text_ += bracket;
    // The first value inside a bracket takes no comma, while a closed bracket counts as a value:
    // two lists in a list give [[1],[2]].
    comma_ = false;
    return *this;
  }
  Json& end(char bracket) {
    text_ += bracket;
    comma_ = true;
    return *this;
  }
  Json& value_of(const char* name, const char* text) {
    this->name(name);
    text_ += text;
    comma_ = true;
    return *this;
  }

  std::string text_;
  bool comma_ = false;  // before the next value
};

void write_fit(Json& json, const char* method, const DimensionFit& fit) {
  json.open()
      .field("method", method)
      .field("dimension", fit.dimension)
      .field("uncertainty", fit.uncertainty)
      .field("from", fit.from)
      .field("to", fit.to)
      .field("points", fit.points)
      .field("intercept", fit.intercept)
      .open_list("samples");
  for (const ScaleCount& s : fit.samples) {
    // A sample is a bare list, so its three values are known by position alone.
    json.open_list().field(nullptr, s.scale).field(nullptr, s.count).field(nullptr, s.fitted);
    json.close_list();
  }
  json.close_list().close();
}

// Adds to the object that the caller has opened and will close.
void write_cluster(Json& json, const GrowthFigures& f, bool with_fits) {
  const ClusterStep last = f.steps.empty() ? ClusterStep{} : f.steps.back();
  json.field("mass", last.mass)
      .field("cells", f.cells.size())
      .field("largest", last.radius.largest)
      .field("gyration", last.radius.gyration);
  if (!with_fits) return;
  json.open_list("fits");
  write_fit(json, "mass_radius", mass_radius_dimension(f.cells));
  write_fit(json, "box_counting", box_counting_dimension(f.cells));
  json.close_list();
}

void write_rows(Json& json, const GrowthFigures& f, bool with_fits) {
  // An empty list has no back() to read.
  if (f.rows.empty()) {
    json.null("last");
  } else {
    const RowStep& r = f.rows.back();
    json.open("last")
        .field("run", r.run)
        .field("size", r.size)
        .field("row", r.row)
        .field("cells", r.cells)
        .field("columns", r.columns)
        .field("fraction", r.fraction())
        .field("width", r.width)
        .close();
  }
  if (!with_fits) return;
  json.open_list("runs");
  for (const GrowthRun& run : runs_of(f.rows)) {
    json.open()
        .field("run", run.run)
        .field("size", run.size)
        .field("last_row", run.last_row)
        .field("mean_fraction", run.mean_fraction)
        .field("base_width", run.base_width)
        .field("last_width", run.last_width)
        .close();
  }
  json.close_list();
}
}  // namespace

std::string stats_json(const GrowthFigures& figures, bool with_fits) {
  Json json;
  json.open().field("rows", figures.rows_grown);
  if (figures.rows_grown) {
    write_rows(json, figures, with_fits);
  } else {
    write_cluster(json, figures, with_fits);
  }
  // The text is copied into the result before the writer that holds it goes.
  return json.close().text();
}
