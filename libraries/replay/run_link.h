#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

// A key of a run and the moment the program took it: typed into the buffer just before an
// operation (counted from 1, as the runner's --press counts them), or given to a wait for a key
// (the runner's --keys), in the order of the run.
struct RunKey {
  std::optional<long> before;  // none: it ended a wait for a key
  KeyStroke stroke;
  bool operator==(const RunKey&) const = default;
};

// A run: the executable, its seed and its keys, which replay it exactly at any pace. As a link's
// query: run=NAME&seed=N&keys=KEYS, where KEYS holds each key in turn, a typed one as the number
// of operations since the last typed one (from 0) in base 36, a dot and its key, one that ended a
// wait as a minus and its key; a key as in a key script ({enter}), URL-encoded where it must be.
// Other parameters are left to whoever reads the link.
struct RunLink {
  std::string name;
  std::optional<std::uint32_t> seed;
  std::vector<RunKey> keys;
  bool operator==(const RunLink&) const = default;
};

// A link read: the run, or, when the link is malformed, why, in words for whoever gave it.
struct ReadLink {
  std::optional<RunLink> link;
  std::string fault;
};

// Reads a link (an address with its query after the ?, or the query alone). Never throws.
ReadLink read_run_link(std::string_view text);

// The query of a link to the run: run=NAME, then &seed=N with a seed, then &keys=... with keys.
std::string run_link_query(const RunLink& link);
