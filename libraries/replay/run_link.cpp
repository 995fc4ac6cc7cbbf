/*
 * Reads and writes the query that describes a run. Reading cuts the query out of the address,
 * collects its three known parameters URL-decoded, and only then checks them in order: program,
 * seed, keys. The keys are decoded last by `read_keys`, which keeps a running operation number
 * because each typed key stores only its distance from the typed key before. Writing keeps the
 * same running number in reverse. Malformed input comes back as a fault text with no link.
 */
#include "run_link.h"

#include <charconv>
#include <limits>

#include "key_script.h"

namespace {
constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int base = 36;
constexpr char typed_mark = '.', wait_mark = '-';

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query value's text: %XX is the byte XX and + a space.
std::optional<std::string> url_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      // Both hex digits must be there: "%41" passes with i = 0 and size 3, while "%4" is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

// A plus is not in this set, so it is written as %2B; left bare, it would be read back as a space.
bool url_safe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~{}").find(c) != std::string_view::npos;
}

std::string url_encoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (url_safe(c)) {
      out += c;
    } else {
      // Unsigned, so that a byte above 127 gives a table index from 0 to 15 after the shift.
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += "0123456789ABCDEF"[byte >> 4];
      out += "0123456789ABCDEF"[byte & 15];
    }
  }
  return out;
}

std::string base36(long value) {
  std::string out;
  // The body runs at least once, so 0 gives "0" rather than no digits; 37 gives "11".
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value > 0);
  return out;
}

std::string seed_fault(std::string_view text) {
  return "the seed must be a whole number from 0 to 4294967295, not \"" + std::string(text) + "\"";
}

std::optional<std::uint32_t> seed_of(std::string_view text) {
  // Parsed in 64 bits so that 4294967296 is read whole and then refused by the range check. Text
  // left over after the number, as in "12x", is refused as well.
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      value > std::numeric_limits<std::uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The keys of a link, decoded; a fault names where they cannot be read.
std::string read_keys(std::string_view text, std::vector<RunKey>& keys) {
  const auto damaged = [&](std::string_view from) {
    return "the keys of the link cannot be read from \"" + std::string(from) + "\" on";
  };
  // The operation of the last typed key. Waits leave it alone: "3.a-b2.c" types a before operation
  // 3, gives b to a wait and types c before operation 5.
  long last_typed = 0;
  while (!text.empty()) {
    const std::string_view item = text;
    std::optional<long> before;
    if (text[0] == wait_mark) {
      text.remove_prefix(1);
    } else {
      long count = 0;
      std::size_t length = 0;
      for (; length < text.size() && digits.find(text[length]) != std::string_view::npos;
           ++length) {
        const long digit = static_cast<long>(digits.find(text[length]));
        // Checked before multiplying, so that neither `count` nor its later sum with `last_typed`
        // can overflow.
        if (count > (std::numeric_limits<long>::max() - last_typed - digit) / base) {
          return damaged(item);  // beyond any run
        }
        count = count * base + digit;
      }
      // A typed key needs at least one digit, then the dot. Digits that run to the end of the text
      // have no key to introduce.
      if (length == 0 || length == text.size() || text[length] != typed_mark) {
        return damaged(item);
      }
      before = last_typed + count;
      if (*before < 1) return damaged(item);  // operations count from 1
      last_typed = *before;
      text.remove_prefix(length + 1);
    }
    const ScriptStroke stroke = first_stroke(text);
    // Raw control characters and bytes outside ASCII are refused here although a key script takes
    // them; a link names such control keys in braces.
    const bool printable = !text.empty() && text[0] >= 32 && text[0] <= 126;
    if (stroke.length == 0 || !printable) return damaged(item);
    keys.push_back({before, stroke.stroke});
    text.remove_prefix(stroke.length);
  }
  return {};
}
}  // namespace

ReadLink read_run_link(std::string_view text) {
  // The fragment goes first, so a question mark inside it is not taken for the start of the query.
  if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  if (const auto question = text.find('?'); question != std::string_view::npos) {
    text.remove_prefix(question + 1);
  }
  std::optional<std::string> run, seed, keys;
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view part = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    const auto equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    std::optional<std::string>* field = name == "run"    ? &run
                                        : name == "seed" ? &seed
                                        : name == "keys" ? &keys
                                                         : nullptr;
    if (!field) continue;  // another's, such as a tracker's
    // Tests whether the parameter was seen, not whether it has text, so a repeated empty one is a
    // fault too.
    if (*field) return {std::nullopt, "the link gives " + std::string(name) + "= twice"};
    const auto value = url_decoded(equals == std::string_view::npos ? "" : part.substr(equals + 1));
    if (!value) {
      return {std::nullopt, "the link's " + std::string(name) + "= is not URL-encoded: \"" +
                                std::string(part) + "\""};
    }
    *field = *value;
  }
  if (!run || run->empty()) return {std::nullopt, "the link names no program (run=NAME)"};
  RunLink link{*run, std::nullopt, {}};
  if (seed) {
    link.seed = seed_of(*seed);
    if (!link.seed) return {std::nullopt, seed_fault(*seed)};
  }
  if (keys) {
    // Even an empty keys parameter needs a seed.
    if (!link.seed) return {std::nullopt, "the link's keys need the seed of their run (seed=N)"};
    if (auto fault = read_keys(*keys, link.keys); !fault.empty()) return {std::nullopt, fault};
  }
  return {link, {}};
}

std::string run_link_query(const RunLink& link) {
  std::string query = "run=" + url_encoded(link.name);
  if (!link.seed) return query;
  query += "&seed=" + std::to_string(*link.seed);
  if (link.keys.empty()) return query;
  std::string keys;
  long last_typed = 0;
  for (const RunKey& key : link.keys) {
    if (key.before) {
      // Typed keys must be in rising order of operation, equal ones allowed, since `base36` takes
      // no negative value. Operations 3, 3 and 40 are written as 3, 0 and 11.
      keys += base36(*key.before - last_typed) + typed_mark;
      last_typed = *key.before;
    } else {
      keys += wait_mark;
    }
    keys += script_of(key.stroke);
  }
  return query + "&keys=" + url_encoded(keys);
}
