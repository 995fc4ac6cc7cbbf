// telvask through the headless runner: scripted scatters and steps force every path.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/traced_run.h"

namespace {
struct Cell {
  int u;
  int v;
  Cell step(Cell by) const { return {u + by.u, v + by.v}; }
};

constexpr Cell start{32, 46};
constexpr Cell right{1, 0};
constexpr Cell down{0, 1};
constexpr Cell up{0, -1};
constexpr Cell left{-1, 0};

// The fill_box line of cell (u, v)'s box.
std::string box(Cell c, int colour) {
  return "fill_box " + std::to_string(10 * c.u) + ' ' + std::to_string(5 * c.v) + ' ' +
         std::to_string(10 * c.u + 10) + ' ' + std::to_string(5 * c.v + 5) + ' ' +
         std::to_string(colour);
}

// The random draw that scatters a particle onto cell c.
float scatter_draw(Cell c) {
  return (static_cast<float>(c.v * 64 + c.u) + 0.5f) / 5888;
}

// `chosen` and then, up to 60 particles, cells of a block far from the centre lines (columns
// 2..11, rows 2..7) that no scripted walk here comes near.
std::vector<Cell> particles_with(std::vector<Cell> chosen) {
  for (int v = 2; v <= 7; ++v) {
    for (int u = 2; u <= 11; ++u) {
      if (chosen.size() < 60) chosen.push_back({u, v});
    }
  }
  return chosen;
}

// The two draws of each step: R right, D down, U up, L left.
void add_steps(std::deque<float>& draws, std::string_view steps) {
  for (const char s : steps) {
    draws.push_back(s == 'R' || s == 'D' ? 0.25f : 0.75f);
    draws.push_back(s == 'R' || s == 'U' ? 0.25f : 0.75f);
  }
}

// A run of telvask with these scatter draws and steps, bounded so that the form's own
// generator, which goes on after the script, cannot make it long.
struct Script {
  std::vector<Cell> scatter;
  std::string steps;
  std::vector<std::string> flags = {};

  HeadlessOptions options(long max_ops = 30000) const {
    std::vector<std::string> all{"--keys", "xy", "--max-ops", std::to_string(max_ops)};
    all.insert(all.end(), flags.begin(), flags.end());
    HeadlessOptions o = options_of(all);
    for (const Cell c : scatter) o.randoms.push_back(scatter_draw(c));
    add_steps(o.randoms, steps);
    return o;
  }
  TracedRun run(std::string_view executable = "telvask") const {
    return run_traced(executable, options());
  }
};

struct Sweep {
  std::size_t first_line;  // its key check
  std::vector<std::string> boxes;
};

// The sweeps of a run: each begins with a poll_key after the title has cleared the screen.
std::vector<Sweep> sweeps_of(const TracedRun& run) {
  std::vector<Sweep> sweeps;
  for (std::size_t i = run.find("clear_screen"); i < run.lines.size(); ++i) {
    const std::string& line = run.lines[i];
    if (line.starts_with("poll_key ")) sweeps.push_back({i, {}});
    if (line.starts_with("fill_box ") && !sweeps.empty()) sweeps.back().boxes.push_back(line);
  }
  return sweeps;
}

// The screen just before sweep n (counting from 1) starts.
Screen screen_before_sweep(const Script& script, std::size_t n) {
  const TracedRun whole = script.run();
  const std::size_t ops_before = sweeps_of(whole).at(n - 1).first_line;
  return run_traced("telvask", script.options(static_cast<long>(ops_before))).screen;
}

int centre_colour(const Screen& screen, Cell c) {
  return screen.at(10 * c.u + 5, 5 * c.v + 2);
}

TEST(TelvaskScatter, ATakenCellIsTriedAgainWithANewDraw) {
  std::vector<Cell> scatter = particles_with({{40, 20}});
  scatter.insert(scatter.begin() + 1, Cell{40, 20});
  const Script script{scatter, ""};
  const TracedRun run = script.run();

  const std::size_t seeded = run.find("seed_from_clock");
  const std::size_t first_sweep = sweeps_of(run).at(0).first_line;
  std::vector<std::string> scatter_lines(run.lines.begin() + seeded + 1,
                                         run.lines.begin() + first_sweep);
  ASSERT_EQ(scatter_lines.size(), 61u + 60u);
  EXPECT_TRUE(scatter_lines[0].starts_with("random_unit "));
  EXPECT_EQ(scatter_lines[1], box({40, 20}, -1));
  EXPECT_TRUE(scatter_lines[2].starts_with("random_unit ")) << "the taken cell drew no box";
  EXPECT_TRUE(scatter_lines[3].starts_with("random_unit "));
  const std::set<std::string> boxes(scatter_lines.begin(), scatter_lines.end());
  EXPECT_EQ(boxes.size(), 61u + 60u - 1u) << "one random line repeats, no box does";

  const Screen screen = screen_before_sweep(script, 1);
  int red = 0;
  for (int u = 0; u < 64; ++u) {
    for (int v = 0; v < 92; ++v) red += centre_colour(screen, {u, v}) == 12;
  }
  EXPECT_EQ(red, 60);
  EXPECT_EQ(centre_colour(screen, {40, 20}), 12);
  EXPECT_EQ(centre_colour(screen, start), 0) << "the seed's mark has no box";
}

TEST(TelvaskSeed, ItsMarkIsAbsorbedByAMemberMovingOntoTheStartCell) {
  const auto sweeps = sweeps_of(Script{particles_with({}), "RL"}.run());
  ASSERT_GE(sweeps.size(), 2u);
  EXPECT_EQ(sweeps[0].boxes, (std::vector<std::string>{box(start, 0), box({33, 46}, 3)}));
  EXPECT_EQ(sweeps[1].boxes, (std::vector<std::string>{box({33, 46}, 0), box(start, 3),
                                                       box(start, 0), box({31, 46}, 3)}));
}

struct EdgeCase {
  const char* name;
  std::string steps;  // the last step crosses the edge
  Cell before;        // the reference cell before that step
  Cell landing;       // where the edge rule puts it; a particle waits there
  Cell step;
};

class TelvaskEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TelvaskEdge, ResetsOnlyTheCrossingAxisAndAbsorbsAtTheLandingCell) {
  const EdgeCase c = GetParam();
  const auto sweeps = sweeps_of(Script{particles_with({c.landing}), c.steps}.run());
  ASSERT_GT(sweeps.size(), c.steps.size());
  EXPECT_EQ(sweeps[c.steps.size() - 2].boxes.back(), box(c.before, 3));
  EXPECT_EQ(
      sweeps[c.steps.size() - 1].boxes,
      (std::vector<std::string>{box(c.before, 0), box(c.landing, 3), box(c.before.step(c.step), 0),
                                box(c.landing.step(c.step), 3)}));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TelvaskEdge,
    ::testing::Values(
        EdgeCase{"Column64", "RUUU" + std::string(31, 'R'), {63, 43}, {32, 43}, right},
        EdgeCase{"Column0", "LDDD" + std::string(31, 'L'), {1, 49}, {32, 49}, left},
        EdgeCase{"Row0", "URRR" + std::string(45, 'U'), {35, 1}, {35, 46}, up},
        EdgeCase{"Row92", "DLLL" + std::string(45, 'D'), {29, 91}, {29, 46}, down}),
    NamedBy<&EdgeCase::name>{});

struct StepCase {
  const char* name;
  char key;
  Cell step;
};

class TelvaskAbsorption : public ::testing::TestWithParam<StepCase> {};

// Particles at one and two steps from the start; two steps the same way.
TEST_P(TelvaskAbsorption, PlacesTheNewMemberBeyondItsAbsorberAndTestsItNextSweep) {
  const StepCase c = GetParam();
  const Cell absorber = start.step(c.step);
  const Cell beyond = absorber.step(c.step);
  const Script script{particles_with({absorber, beyond}), std::string(2, c.key)};
  const auto sweeps = sweeps_of(script.run());
  ASSERT_GE(sweeps.size(), 2u);
  EXPECT_EQ(sweeps[0].boxes, (std::vector<std::string>{box(start, 0), box(absorber, 3),
                                                       box(absorber, 0), box(beyond, 3)}));
  EXPECT_EQ(sweeps[1].boxes.size(), 6u) << "the particle under the new member waits a sweep";

  const Screen screen = screen_before_sweep(script, 2);
  EXPECT_EQ(centre_colour(screen, absorber), 0) << "the new member's erase leaves a gap";
  EXPECT_EQ(centre_colour(screen, beyond), 3);
  EXPECT_EQ(centre_colour(screen, start), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, TelvaskAbsorption,
                         ::testing::Values(StepCase{"Right", 'R', right},
                                           StepCase{"Down", 'D', down}, StepCase{"Up", 'U', up},
                                           StepCase{"Left", 'L', left}),
                         NamedBy<&StepCase::name>{});

// Column 32 rows 48, 50, .., 90 are taken one a sweep by the leading member on the way down,
// which leaves a line of 23 members; it then steps right twice over 23 and 14 particles, goes
// up 24 rows and left twice, and lands on the last particle and the seed's mark at once.
std::vector<Cell> completing_scatter() {
  std::vector<Cell> cells;
  for (int v = 48; v <= 90; v += 2) cells.push_back({32, v});
  for (int v = 69; v <= 91; ++v) cells.push_back({33, v});
  for (int v = 69; v <= 82; ++v) cells.push_back({35, v});
  cells.push_back({32, 45});
  return cells;
}

class TelvaskCompletion : public ::testing::TestWithParam<const char*> {};

TEST_P(TelvaskCompletion, EndsAfterDrawingTheSweepThatKeepsBothLastMarks) {
  const Script script{completing_scatter(),
                      std::string(23, 'D') + "RR" + std::string(24, 'U') + "LL"};
  const TracedRun run = script.run(GetParam());
  EXPECT_EQ(run.status, 0);
  const auto sweeps = sweeps_of(run);
  ASSERT_EQ(sweeps.size(), 51u);
  std::vector<std::size_t> members;
  for (const Sweep& s : sweeps) members.push_back(s.boxes.size() / 2);
  std::vector<std::size_t> expected{1};
  for (std::size_t k = 2; k <= 23; ++k) expected.push_back(k);
  expected.push_back(46);
  expected.insert(expected.end(), 26, 60);
  expected.push_back(62);
  EXPECT_EQ(members, expected);

  const std::size_t end = run.find("beep");
  ASSERT_LT(end, run.lines.size());
  EXPECT_EQ(run.lines[end - 1], box({31, 46}, 3)) << "the mark's new member is drawn last";
  EXPECT_EQ(std::vector<std::string>(run.lines.begin() + end, run.lines.end()),
            (std::vector<std::string>{"beep", "read_key \"y\"", "clear_screen", "end_program"}));
}

INSTANTIATE_TEST_SUITE_P(BothForms, TelvaskCompletion, ::testing::Values("telvask", "telvask-2"),
                         NamedByForm{});

TEST(TelvaskGrid, MembersFarBelowTheBottomEdgeFindNoParticle) {
  // The leading member's walk down leaves a line of 23 members, which goes on down to row 91:
  // its last member then lies 22 rows below the screen grid, past the margin of 10.
  std::vector<Cell> line;
  for (int v = 48; v <= 90; v += 2) line.push_back({32, v});
  const TracedRun run = Script{particles_with(line), std::string(23 + 23, 'D')}.run();
  EXPECT_TRUE(run.starting("error").empty());
  const auto sweeps = sweeps_of(run);
  ASSERT_GT(sweeps.size(), 46u);
  EXPECT_EQ(sweeps[44].boxes.back(), box({32, 91 + 22}, 3));
  EXPECT_EQ(sweeps[45].boxes[1], box(start, 3)) << "row 92 puts the cluster back on row 46";
  EXPECT_EQ(sweeps[45].boxes.size(), 2u * 24u) << "where the seed's mark waits";
}

struct KeyCase {
  const char* name;
  std::size_t sweep;  // the key comes while this sweep draws; 0: during the scatter
};

class TelvaskKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TelvaskKey, IsSeenAtTheStartOfTheNextSweepAndAnotherKeyEndsTheProgram) {
  const KeyCase c = GetParam();
  Script script{particles_with({{33, 46}}), "RRRR"};
  const TracedRun plain = script.run();
  const auto sweeps = sweeps_of(plain);
  const std::size_t pressed =
      c.sweep == 0 ? plain.find("seed_from_clock") + 5 : sweeps.at(c.sweep - 1).first_line + 4;
  script.flags = {"--press", std::to_string(pressed + 1) + ":k"};
  const TracedRun run = script.run();

  const std::size_t stop = sweeps.at(c.sweep).first_line;
  ASSERT_LT(stop, run.lines.size());
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + stop),
            std::vector<std::string>(plain.lines.begin(), plain.lines.begin() + stop))
      << "the key changes nothing before the next key check";
  EXPECT_EQ(std::vector<std::string>(run.lines.begin() + stop, run.lines.end()),
            (std::vector<std::string>{"poll_key \"k\"", "beep", "read_key \"y\"", "clear_screen",
                                      "end_program"}));
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, TelvaskKey,
                         ::testing::Values(KeyCase{"DuringTheScatter", 0},
                                           KeyCase{"WhileDrawingAnAbsorption", 1},
                                           KeyCase{"WhileDrawingSweep3", 3}),
                         NamedBy<&KeyCase::name>{});
}  // namespace
