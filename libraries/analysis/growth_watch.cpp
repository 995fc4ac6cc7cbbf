#include "growth_watch.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace {
// How a program shows the cluster's particles among the boxes it draws.
enum class Shows {
  // Every box after the seed's grows a cell; a box on a cell already grown adds nothing.
  every_box,
  // A box in the cluster's colour after the seed's is a particle that stuck.
  colour,
  // The walker is drawn at each place; one that sticks is drawn again at the same place in the
  // cluster's colour (a launch is drawn in that colour too, but elsewhere).
  colour_redrawn,
  // The whole cluster is drawn anew every sweep (a sweep starts with the key poll), its members
  // in the cluster's colour in the order they joined, the seed first: a sweep that draws more
  // members than the last has absorbed the new ones.
  sweep_members,
  // Rows of cells grow down the screen from a base row, in the cell size entered at the prompt.
  rows,
};

// What each program draws, from its own constants: the top-left corner of the seed's box (or of
// cell column and row 0 for growth), the cell's width and height in pixels and the cluster's
// colour.
struct Look {
  std::string_view program;
  Shows shows;
  float seed_x, seed_y;
  float cell_w, cell_h;
  int colour;
};
constexpr Look looks[] = {
    {"murvane", Shows::colour_redrawn, 316, 236, 8, 8, 3},
    {"ostrel", Shows::every_box, 300, 230, 640.0F / 180, 460.0F / 180, 3},
    {"daskir", Shows::colour, 320, 224, 10, 8, 3},
    {"telvask", Shows::sweep_members, 0, 0, 10, 5, 3},
    {"growth", Shows::rows, 20, 20, 0, 0, 0},
};

std::uint64_t key_of(Cell c) {
  return std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32 | static_cast<std::uint32_t>(c.y);
}

// Particles and the cells they take, with the radius figures kept up as they join.
class ClusterWatch : public GrowthWatch {
 protected:
  explicit ClusterWatch(const Look& look) : look_(look) {}

  Cell cell_at(float x1, float y1, float from_x, float from_y) const {
    return {static_cast<int>(std::lround((double{x1} - from_x) / look_.cell_w)),
            static_cast<int>(std::lround((double{y1} - from_y) / look_.cell_h))};
  }
  bool has(Cell c) const { return taken_.contains(key_of(c)); }
  void join(Cell c) {
    ++mass_;
    squares_ += static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y;
    largest_ = std::max(largest_, std::hypot(c.x, c.y));
    if (taken_.insert(key_of(c)).second) figures_.cells.push_back(c);
    figures_.steps.push_back({mass_, c, {largest_, std::sqrt(squares_ / mass_)}});
  }

  const Look& look_;

 private:
  std::unordered_set<std::uint64_t> taken_;
  long mass_ = 0;
  double squares_ = 0, largest_ = 0;
};

// The programs whose particles stay where they stick, around a seed box drawn first.
class StuckWatch : public ClusterWatch {
 public:
  explicit StuckWatch(const Look& look) : ClusterWatch(look) {}

  void box(float x1, float y1, float x2, float y2, int colour) override {
    const bool again = x1 == last_[0] && y1 == last_[1] && x2 == last_[2] && y2 == last_[3];
    last_[0] = x1, last_[1] = y1, last_[2] = x2, last_[3] = y2;
    if (!seeded_) {
      seeded_ = x1 == look_.seed_x && y1 == look_.seed_y && colour == look_.colour;
      if (seeded_) join({0, 0});
      return;
    }
    const Cell c = cell_at(x1, y1, look_.seed_x, look_.seed_y);
    switch (look_.shows) {
      case Shows::every_box:
        if (!has(c)) join(c);
        break;
      case Shows::colour:
        if (colour == look_.colour) join(c);
        break;
      default:  // colour_redrawn
        if (colour == look_.colour && again) join(c);
        break;
    }
  }

 private:
  bool seeded_ = false;
  float last_[4] = {};
};

// A cluster that moves as a whole: its members' places from the seed, member 0.
class SweepWatch : public ClusterWatch {
 public:
  explicit SweepWatch(const Look& look) : ClusterWatch(look) {}

  void key_polled() override { drawn_ = 0; }
  void box(float x1, float y1, float, float, int colour) override {
    if (colour != look_.colour) return;
    if (drawn_ == 0) seed_x_ = x1, seed_y_ = y1;
    if (drawn_ == members_) {
      join(cell_at(x1, y1, seed_x_, seed_y_));
      ++members_;
    }
    ++drawn_;
  }

 private:
  long drawn_ = 0, members_ = 0;  // members drawn in this sweep, members known
  float seed_x_ = 0, seed_y_ = 0;
};

// Rows of cells, per growth run.
class RowWatch : public GrowthWatch {
 public:
  explicit RowWatch(const Look& look) : look_(look) { figures_.rows_grown = true; }

  void size_asked() override { end_run(); }
  void size_entered(float size) override {
    end_run();
    size_ = size;
    if (size == 0) return;
    ++run_;
    // As the program works them out: the 32-bit values divided in double precision.
    last_col_ = static_cast<long>(std::floor(600.0 / size));
    last_row_ = static_cast<long>(std::floor(400.0 / size));
    row_ = -1;
  }
  void box(float x1, float y1, float, float, int) override {
    if (size_ == 0) return;
    const int col = static_cast<int>(std::lround((double{x1} - look_.seed_x) / size_));
    const int row = static_cast<int>(std::lround((double{y1} - look_.seed_y) / size_));
    if (row != row_) {
      end_row();
      row_ = row, cells_ = 0, left_ = right_ = col;
    }
    ++cells_;
    left_ = std::min(left_, col), right_ = std::max(right_, col);
  }
  void finish() override { end_row(); }

 private:
  void end_row() {
    if (row_ < 0 || size_ == 0) return;
    const long columns = row_ == 0 ? last_col_ + 1 : last_col_ - 1;
    figures_.rows.push_back({run_, size_, row_, cells_, static_cast<int>(std::max(0L, columns)),
                             cells_ > 0 ? right_ - left_ + 1 : 0});
    cells_ = 0;
  }
  // A run ends at the next prompt, after its last row or at a row that grew empty (drawn as
  // nothing, so added here).
  void end_run() {
    if (size_ == 0) return;
    end_row();
    if (row_ + 1 <= last_row_ && last_col_ >= 0) {
      ++row_;
      end_row();
    }
    size_ = 0;
  }

  const Look& look_;
  int run_ = 0;
  float size_ = 0;
  long last_col_ = 0, last_row_ = 0;
  int row_ = -1, cells_ = 0, left_ = 0, right_ = 0;
};
}  // namespace

std::vector<GrowthRun> runs_of(const std::vector<RowStep>& rows) {
  std::vector<GrowthRun> runs;
  std::size_t first = 0;  // the run's first row
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + 1 < rows.size() && rows[i + 1].run == rows[i].run) continue;
    double fractions = 0;
    for (std::size_t r = first; r <= i; ++r) fractions += rows[r].fraction();
    runs.push_back({rows[i].run, rows[i].size, rows[i].row,
                    fractions / static_cast<double>(i + 1 - first), rows[first].width,
                    rows[i].width});
    first = i + 1;
  }
  return runs;
}

std::unique_ptr<GrowthWatch> watch_for(std::string_view program) {
  for (const Look& look : looks) {
    if (look.program != program) continue;
    switch (look.shows) {
      case Shows::sweep_members:
        return std::make_unique<SweepWatch>(look);
      case Shows::rows:
        return std::make_unique<RowWatch>(look);
      default:
        return std::make_unique<StuckWatch>(look);
    }
  }
  return nullptr;
}
