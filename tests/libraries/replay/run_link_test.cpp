// The link to a run: written and read back field by field, read as the page writes it, refused
// when malformed, and replayed by the runner's options and by the record of keys alike.
#include <gtest/gtest.h>

#include <limits>

#include "hosts/headless/headless_options.h"
#include "libraries/replay/key_moments.h"
#include "libraries/replay/key_script.h"
#include "libraries/replay/run_link.h"

namespace {
// Makes a typed key, with the number of the operation before which it goes into the buffer.
RunKey typed(long before, Key key) {
  return {before, {std::move(key)}};
}
// Makes a key that answers a wait. It has no operation number, so replay hands these out in turn,
// one to each wait.
RunKey wait(Key key) {
  return {std::nullopt, {std::move(key)}};
}

TEST(RunLink, EveryKeyAndMomentReadsBackAsWritten) {
  // Typed keys are written as differences, so their numbers may repeat but not fall: 1, 1, 35 are
  // written as 1, 0 and y (34 in base 36).
  std::vector<RunKey> keys{wait("x"), wait(""), typed(1, "y"), typed(1, "{"), typed(35, "}")};
  for (const ScriptKeyName& named : script_key_names) keys.push_back(wait(named.code.key()));
  // Every printable ASCII character, among them the brace, percent and plus that need escaping.
  // The numbers run from 68 to 162, still rising after 35.
  for (char c = 32; c <= 126; ++c) keys.push_back(typed(36 + c, Key(1, c)));
  for (char letter = 'a'; letter <= 'z'; ++letter) keys.push_back(wait(control_letter(letter)));
  // The largest number a long holds. The reader must add the last difference to 162 and arrive
  // here without overflowing.
  keys.push_back(typed(std::numeric_limits<long>::max(), "q"));
  // No seed and seed 0 are different links and must stay so. 4294967295 is the largest seed
  // accepted.
  for (const RunLink& link :
       {RunLink{"murvane", std::nullopt, {}}, RunLink{"growth-2", 0, {}},
        RunLink{"ostrel", 4294967295u, keys}, RunLink{"telvask", 17, {typed(100000, "z")}}}) {
    const std::string query = run_link_query(link);
    const ReadLink read = read_run_link(query);
    ASSERT_TRUE(read.link) << query << ": " << read.fault;
    EXPECT_EQ(read.link->name, link.name) << query;
    EXPECT_EQ(read.link->seed, link.seed) << query;
    ASSERT_EQ(read.link->keys.size(), link.keys.size()) << query;
    for (std::size_t i = 0; i < link.keys.size(); ++i) {
      EXPECT_EQ(read.link->keys[i], link.keys[i]) << query << ", key " << i;
    }
    // Nothing in it that an address would have to encode again.
    EXPECT_EQ(query.find_first_of(" #+\"<>\\^`|"), std::string::npos) << query;
  }
}

TEST(RunLink, WritesEachKeyShortly) {
  // A wait is a minus and the key; a typed key the operations since the last typed one, in
  // base 36, and a dot.
  const RunLink murvane{"murvane", 4, {wait("x"), typed(44901, "y")}};
  // 44901 is 34 * 1296 + 23 * 36 + 9, which gives the digits y, n and 9.
  EXPECT_EQ(run_link_query(murvane), "run=murvane&seed=4&keys=-xyn9.y");
  const RunLink growth{"growth",
                       31,
                       {wait("x"), typed(26, "8"), typed(26, "\r"), wait("1"), wait(" "), wait("%"),
                        wait("&"), wait(control_letter('c'))}};
  // 26 is q in base 36. Enter comes at the same operation as the 8, so its difference is 0. Space,
  // percent and ampersand are percent-encoded, as they would otherwise be changed or end the
  // parameter.
  EXPECT_EQ(run_link_query(growth),
            "run=growth&seed=31&keys=-xq.80.{enter}-1-%20-%25-%26-{ctrl-c}");
  // Keys need the seed of their run: without one, none are written.
  EXPECT_EQ(run_link_query({"daskir", std::nullopt, {wait("x")}}), "run=daskir");
}

TEST(RunLink, ReadsAnAddressAsTheBrowserGivesIt) {
  const RunLink want{"ostrel", 1234, {wait("x"), typed(10, " "), typed(12, "{")}};
  // The same link as a whole address, as a query with a fragment, and as a bare query. A plus and
  // %20 both read as a space, two braces as one, and parameters that are unknown, empty or without
  // a value are passed over. The second typed key stands at 10 + 2 = 12.
  for (const char* text : {"https://example.org/fractals/?run=ostrel&seed=1234&keys=-xa.+2.{{",
                           "?run=ostrel&seed=1234&keys=-xa.%202.%7B%7B#top",
                           "run=ostrel&utm_source=chat&seed=1234&&keys=-xa.%202.{{&unpaced"}) {
    const ReadLink read = read_run_link(text);
    ASSERT_TRUE(read.link) << text << ": " << read.fault;
    EXPECT_EQ(*read.link, want) << text;
  }
}

TEST(RunLink, RefusesMalformedLinksSayingWhy) {
  struct Case {
    const char* link;
    const char* fault;
  };
  // Each fault is matched as a part of the message. For keys, the message quotes the decoded text
  // from the first key that cannot be read: in -xA.y the wait for x is good, so it starts at A.y,
  // capitals being no digits here. A first difference of 0 is refused because operations count
  // from 1, and sixteen z digits exceed a 64-bit long.
  for (const Case& c : {
           Case{"", "names no program"},
           Case{"seed=3", "names no program"},
           Case{"run=&seed=3", "names no program"},
           Case{"run=murvane&run=ostrel", "gives run= twice"},
           Case{"run=murvane&seed=1&seed=1", "gives seed= twice"},
           Case{"run=murvane&seed=", "whole number from 0 to 4294967295, not \"\""},
           Case{"run=murvane&seed=-1", "not \"-1\""},
           Case{"run=murvane&seed=4294967296", "not \"4294967296\""},
           Case{"run=murvane&seed=12x", "not \"12x\""},
           Case{"run=murvane&seed=1e3", "not \"1e3\""},
           Case{"run=murvane&seed=%zz", "not URL-encoded"},
           Case{"run=murvane&seed=1&keys=%4", "not URL-encoded"},
           Case{"run=murvane&keys=-x", "need the seed"},
           Case{"run=murvane&seed=1&keys=x", "from \"x\" on"},
           Case{"run=murvane&seed=1&keys=-xA.y", "from \"A.y\" on"},
           Case{"run=murvane&seed=1&keys=12", "from \"12\" on"},
           Case{"run=murvane&seed=1&keys=12.", "from \"12.\" on"},
           Case{"run=murvane&seed=1&keys=-", "from \"-\" on"},
           Case{"run=murvane&seed=1&keys=0.x", "from \"0.x\" on"},
           Case{"run=murvane&seed=1&keys=1.{nope}", "from \"1.{nope}\" on"},
           Case{"run=murvane&seed=1&keys=1.{enter", "from \"1.{enter\" on"},
           Case{"run=murvane&seed=1&keys=-%01", "from \"-\x01\" on"},
           Case{"run=murvane&seed=1&keys=-%C3%A9", "on"},
           Case{"run=murvane&seed=1&keys=zzzzzzzzzzzzzzzz.x", "from \"zzzz"},
       }) {
    const ReadLink read = read_run_link(c.link);
    EXPECT_FALSE(read.link) << c.link;
    EXPECT_NE(read.fault.find(c.fault), std::string::npos) << c.link << ": " << read.fault;
  }
}

TEST(RunLink, GivesTheRunnerItsOptions) {
  // The keys read as a wait for x, 1 and Enter both at operation 5, a wait answered by the empty
  // key that {shift} names, then b and c both at 5 + 10 = 15.
  const HeadlessOptions o =
      parse_headless_options({"--link",
                              "http://x/?run=growth-2&seed=9&keys=-x5.10.{enter}-{shift}"
                              "a.b0.c",
                              "--png", "p.png"});
  EXPECT_EQ(o.name, "growth-2");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.keys, (std::deque<KeyStroke>{{"x"}, {""}}));
  // Typed keys with the same operation number are gathered into one press, so four keys make two
  // presses.
  ASSERT_EQ(o.presses.size(), 2u);
  EXPECT_EQ(o.presses[0].before, 5);
  EXPECT_EQ(o.presses[0].strokes, (std::deque<KeyStroke>{{"1"}, {"\r"}}));
  EXPECT_EQ(o.presses[1].before, 15);
  EXPECT_EQ(o.presses[1].strokes, (std::deque<KeyStroke>{{"b"}, {"c"}}));
  EXPECT_EQ(o.png, "p.png");
  // A link already carries the program, seed and keys, so giving any of these beside it is
  // refused, whichever comes first. A malformed link throws the same exception.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"murvane", "--link", "run=murvane"},
        {"--link", "run=murvane", "--seed", "3"},
        {"--keys", "x", "--link", "run=murvane"},
        {"--link", "run=murvane", "--press", "3:x"},
        {"--link", "run=murvane&seed=x"}}) {
    EXPECT_THROW(parse_headless_options(args), std::invalid_argument) << args[0] << args[1];
  }
}

TEST(KeyMoments, ReplaysTypedKeysByOperationAndWaitsInTurnAndRecordsThem) {
  // Waits and typed keys advance separately: asking for a wait's key does not bring on the typed
  // keys, nor the other way round.
  const RunLink link{
      "ostrel", 5, {wait("x"), typed(3, "a"), typed(3, "b"), wait(""), typed(7, "c")}};
  int replayed = 0, changed = 0;
  KeyMoments moments(
      link, [&] { ++replayed; }, [&] { ++changed; });
  moments.seeded(5);
  KeyBuffer buffer;
  EXPECT_TRUE(moments.replaying());
  moments.before_operation(1, buffer);
  EXPECT_EQ(moments.replayed_wait(), Key("x"));
  moments.before_operation(2, buffer);
  EXPECT_TRUE(buffer.empty());
  moments.before_operation(3, buffer);
  // Both keys of operation 3 arrive together, in the order of the link.
  ASSERT_EQ(buffer.size(), 2u);
  EXPECT_EQ(buffer.take(), "a");
  EXPECT_EQ(moments.replayed_wait(), Key(""));
  moments.before_operation(6, buffer);
  EXPECT_EQ(replayed, 0);
  moments.before_operation(7, buffer);
  // Replay ends as soon as the last key is handed over. From then on a wait gets nullopt, which is
  // not the same as the empty key replayed above.
  EXPECT_FALSE(moments.replaying());
  EXPECT_EQ(replayed, 1);
  EXPECT_EQ(moments.replayed_wait(), std::nullopt);
  // Replayed, it links to itself: the same keys at the same moments.
  EXPECT_EQ(run_link_query(moments.link()), run_link_query(link));
  EXPECT_EQ(changed, 6);  // the seed and each key
}

TEST(KeyMoments, KeysAfterAWaitKeyAreTypedBeforeTheNextOperation) {
  KeyMoments moments({"growth", 1, {}}, nullptr, nullptr);
  moments.seeded(1);
  // The buffer is destroyed at the end of this statement, so the moments must not hold on to it.
  moments.before_operation(40, *std::make_unique<KeyBuffer>());
  moments.ended_wait("1");
  moments.typed_after_wait("2");
  moments.typed("3");
  // Operation 40 has already begun, so the key typed after the wait belongs to 41, while the
  // plainly typed one keeps 40. The record stays in the order of the calls.
  EXPECT_EQ(moments.link().keys, (std::vector<RunKey>{wait("1"), typed(41, "2"), typed(40, "3")}));
}

TEST(KeyMoments, TakingOverDropsWhatIsLeftToReplay) {
  int replayed = 0;
  KeyMoments moments(
      {"murvane", 2, {wait("x"), typed(50, "y")}}, [&] { ++replayed; }, nullptr);
  KeyBuffer buffer;
  EXPECT_EQ(moments.replayed_wait(), Key("x"));
  // The second call finds nothing left to replay and must not report the end again.
  moments.take_over();
  moments.take_over();
  EXPECT_EQ(replayed, 1);
  moments.before_operation(50, buffer);
  EXPECT_TRUE(buffer.empty());
  // Only keys really replayed are in the record; the y due at operation 50 is gone from it too.
  EXPECT_EQ(moments.link().keys, (std::vector<RunKey>{wait("x")}));
}

TEST(KeyScript, WritesEachStrokeAsItReadsBack) {
  std::vector<KeyStroke> strokes{{""}, {"{"}, {"}"}, {" "}};
  for (const ScriptKeyName& named : script_key_names) strokes.push_back({named.code.key()});
  for (char letter = 'a'; letter <= 'z'; ++letter) strokes.push_back({control_letter(letter)});
  for (const KeyStroke& stroke : strokes) {
    // A script of one stroke must read back as exactly one, or braces and names would be taken for
    // several keys.
    const auto read = parse_key_script(script_of(stroke));
    ASSERT_EQ(read.size(), 1u) << script_of(stroke);
    EXPECT_EQ(read.front(), stroke) << script_of(stroke);
  }
  EXPECT_EQ(script_of({control_letter('q')}), "{ctrl-q}");
  // Only a single letter may follow ctrl- in a script.
  EXPECT_THROW(parse_key_script("{ctrl-1}"), std::invalid_argument);
  EXPECT_THROW(parse_key_script("{ctrl-ab}"), std::invalid_argument);
}
}  // namespace
