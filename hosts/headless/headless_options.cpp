/*
 * Turns the command-line words into a HeadlessOptions, or throws std::invalid_argument with the
 * reason. The parser walks the words once, finds each option that takes a value in a table and
 * lets the table's function convert and store it. Rules that span several options wait until the
 * walk is over, because the words may come in any order. A link is expanded at that point too,
 * into the same fields that NAME, --seed, --keys and --press fill.
 */
#include "headless_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "libraries/recording/link_keys.h"
#include "libraries/replay/key_script.h"
#include "libraries/replay/run_link.h"
#include "random_values.h"
#include "real_chars.h"

namespace {
// long long: a long has only 32 bits in the browser build, too few for every --seed.
long long whole_number(const std::string& text, const std::string& what, long long lowest,
                       long long highest) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the test of `end` is what
  // refuses "12x". Empty text, a leading space or plus, and a number too big for long long come
  // back as an error.
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    throw std::invalid_argument(what + " must be a whole number from " + std::to_string(lowest) +
                                " to " + std::to_string(highest) + ", not \"" + text + "\"");
  }
  return value;
}

// How many times faster a recording plays: from a tenth (slow motion) to 10000 (the longest runs
// in seconds).
double gif_speed(const std::string& text) {
  double value = 0;
  const auto [end, error] = real_from_chars(text.data(), text.data() + text.size(), value);
  // Negated comparisons refuse "nan", which does read as a real: NaN compares false with
  // everything, so a plain `value < 0.1` would let it through.
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0.1) ||
      !(value <= 10000)) {
    throw std::invalid_argument("--gif-speed must be a real from 0.1 to 10000, not \"" + text +
                                "\"");
  }
  return value;
}

// The options that take a value, each with what it does with the value.
struct ValuedOption {
  std::string_view name;
  // The lambdas below capture nothing, so they convert to this plain pointer and the table can be
  // constexpr.
  void (*take)(HeadlessOptions& o, const std::string& value);
};

constexpr ValuedOption valued_options[] = {
    {"--seed",
     [](HeadlessOptions& o, const std::string& v) {
       o.seed = static_cast<std::uint32_t>(
           whole_number(v, "--seed", 0, std::numeric_limits<std::uint32_t>::max()));
     }},
    {"--random", [](HeadlessOptions& o,
                    const std::string& v) { o.randoms = parse_random_values(read_file(v)); }},
    {"--keys", [](HeadlessOptions& o, const std::string& v) { o.keys = parse_key_script(v); }},
    {"--press",
     [](HeadlessOptions& o, const std::string& v) {
       // Splits at the first colon, so the script may hold more of them: "5:a:b" types a, : and b
       // before operation 5. Repeated --press options add up; for the other options in this table
       // the last one given wins.
       const auto colon = v.find(':');
       if (colon == std::string::npos) throw std::invalid_argument("--press needs N:SCRIPT");
       o.presses.push_back({static_cast<long>(whole_number(v.substr(0, colon), "--press N", 1,
                                                           std::numeric_limits<long>::max())),
                            parse_key_script(std::string_view(v).substr(colon + 1))});
     }},
    {"--link", [](HeadlessOptions& o, const std::string& v) { o.link = v; }},
    {"--trace", [](HeadlessOptions& o, const std::string& v) { o.trace = v; }},
    {"--png", [](HeadlessOptions& o, const std::string& v) { o.png = v; }},
    {"--gif", [](HeadlessOptions& o, const std::string& v) { o.gif = v; }},
    {"--stats", [](HeadlessOptions& o, const std::string& v) { o.stats = v; }},
    {"--gif-speed", [](HeadlessOptions& o, const std::string& v) { o.gif_speed = gif_speed(v); }},
    {"--max-ops",
     [](HeadlessOptions& o, const std::string& v) {
       // 0 is allowed and stops the run before its first operation.
       o.max_ops =
           static_cast<long>(whole_number(v, "--max-ops", 0, std::numeric_limits<long>::max()));
     }},
};
// The run of a link, in the options that would give it.
void take_link(HeadlessOptions& o) {
  // The caller must have seen that o.link is set. Only the name, seed, keys and presses are
  // replaced; outputs and limits given beside the link stay.
  const ReadLink read = read_run_link(*o.link);
  if (!read.link) throw std::invalid_argument("--link: " + read.fault);
  LinkKeys keys = keys_of_link(*read.link);
  o.name = read.link->name;
  o.seed = read.link->seed.value_or(0);
  o.keys = std::move(keys.waits);
  o.presses = std::move(keys.presses);
}
}  // namespace

HeadlessOptions parse_headless_options(const std::vector<std::string>& args) {
  HeadlessOptions o;
  // Kept apart from the options because a stored default cannot tell "--seed 0" from no --seed at
  // all.
  bool named = false, speed_given = false, run_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returning from inside the loop skips the checks after it, so --help needs no NAME.
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    }
    if (a == "--version") {
      o.version = true;
      return o;
    }
    if (!a.starts_with("--")) {
      if (named) throw std::invalid_argument("more than one NAME: \"" + a + "\"");
      o.name = a;
      named = true;
      continue;
    }
    const auto option = std::find_if(std::begin(valued_options), std::end(valued_options),
                                     [&](const ValuedOption& v) { return v.name == a; });
    if (option == std::end(valued_options)) throw std::invalid_argument("unknown option " + a);
    if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
    // The next word is the value whatever it looks like: "--trace --help" names a file --help. The
    // ++i keeps the loop from reading it again as a NAME.
    option->take(o, args[++i]);
    speed_given = speed_given || a == "--gif-speed";
    run_given = run_given || a == "--seed" || a == "--keys" || a == "--press";
  }
  if (o.link) {
    // Must come before take_link, which would overwrite what these options stored.
    if (named || run_given) {
      throw std::invalid_argument(
          "--link gives the program, its seed and its keys: not with NAME, --seed, --keys or "
          "--press");
    }
    take_link(o);
    named = true;
  }
  if (!named) throw std::invalid_argument("no NAME given");
  if (speed_given && !o.gif) throw std::invalid_argument("--gif-speed needs --gif");
  return o;
}
