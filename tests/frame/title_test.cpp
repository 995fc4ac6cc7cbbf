// The title sequence, its keys, and the run-time error report.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/console_services.h"
#include "frame/run_program.h"
#include "hosts/headless/trace.h"
#include "libraries/replay/key_script.h"
#include "platform/memory/headless_platform.h"
#include "tests/traced_run.h"

namespace {
TEST(Title, PrintsBannerCreditsAndPromptThenTakesTheKey) {
  // The 26 operations allowed end with the box of the seed, so the trace closes with "limit" as
  // its 27th line.
  const TracedRun run = run_traced("murvane", options_of({"--keys", "x", "--max-ops", "26"}));
  const std::vector<std::string> expected{
      "open_screen",
      "print_line \"Trage-Groei Fractal Murvane\"",
      "print_line \"Slow growth fractal\"",
      "print_line \"Ref: COMPUTER RECREATONS by Torvelin,\"",
      "print_line \"SCIENTIFIC AMERICAN December 1988\"",
      "print_line \"" + std::string(42, '*') + "\"",
      "print_line \"\"",
      "print_line \"Druk toets om te stoppen/Press a key to stop\"",
      "print_line \"" + std::string(44, '*') + "\"",
      "print_line \"\"",
      "print_line \"\"",
      "print_line \"\"",
      "print_line \"Fractals: a collection of five growth programs\"",
      "print_line \"\"",
      "print_line \"\"",
      "print_line \"\"",
      "set_text_colour 3",
      "print_line \"     -> Toets/Key...\"",
      "set_text_colour 15",
      "play_tune \"o4l24d\"",
      "wait_key",
      "poll_key \"x\"",
      "set_text_colour 12",
      "clear_screen",
      "seed_from_clock",
      "fill_box 316 236 324 244 3",
      "limit"};
  EXPECT_EQ(run.lines, expected);
}

TEST(Title, TheKeyPromptLandsOnRowEightBelowTheBanner) {
  const TracedRun run = run_traced("murvane");  // blocked in the wait: the title screen
  ASSERT_EQ(run.lines.back(), "blocked wait_key");
  long cyan = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      // Every cyan pixel on the screen has to lie in text row 16, that is y from 240 to 255, as
      // rows are 16 pixels high.
      if (run.screen.at(x, y) != 3) continue;
      ++cyan;
      ASSERT_GE(y, 15 * 16) << "row 16 is 8 below the 8 banner lines";
      ASSERT_LT(y, 16 * 16);
    }
  }
  // Without this count a screen with no cyan at all would pass, since the checks in the loop would
  // never run.
  EXPECT_GT(cyan, 100);
}

TEST(Title, AModifierAloneEndsTheWaitAndLeavesTheBufferEmpty) {
  // The wait is operation 21, so 28 operations reach just as far as the first random number, 7
  // lines after it.
  const TracedRun run = run_traced("murvane", options_of({"--keys", "{shift}", "--max-ops", "28"}));
  const std::size_t wait = run.find("wait_key");
  // The lines after the wait are read by index, so the test has to stop here if the wait is not in
  // the trace.
  ASSERT_LT(wait, run.lines.size());
  EXPECT_EQ(run.lines[wait + 1], "poll_key \"\"");
  EXPECT_EQ(run.lines[wait + 6], "poll_key \"\"");  // the first launch goes ahead
  EXPECT_TRUE(run.lines[wait + 7].starts_with("random_unit"));
}

TEST(Title, AKeyTypedDuringTheBannerIsTakenAndTheWaitsKeyStopsTheGrowth) {
  // The "a" is already in the buffer when "b" ends the wait. The poll after the wait takes the
  // older "a", and "b" is left for the poll before the first launch, which ends the program.
  const TracedRun run = run_traced("murvane", options_of({"--press", "3:a", "--keys", "b"}));
  EXPECT_EQ(run.status, 0);
  const std::size_t wait = run.find("wait_key");
  const std::vector<std::string> after(run.lines.begin() + wait, run.lines.end());
  EXPECT_EQ(after, (std::vector<std::string>{"wait_key", "poll_key \"a\"", "set_text_colour 12",
                                             "clear_screen", "seed_from_clock",
                                             "fill_box 316 236 324 244 3", "poll_key \"b\"", "beep",
                                             "end_program"}));
}

void overflowing(Console& console) {
  console.open_screen();
  console.print_line("counting");
  // It stays open until the function is left, so an error in the sum below is reported as
  // happening in "count_up".
  const Operation op("count_up");
  Int16 n = 32767;
  // Under the first form this throws and the lines below do not run; under the second, n becomes
  // -32768 and the program goes on to its normal end.
  n = n + 1;
  console.print_line("wrapped to " + std::to_string(n.value()));
  console.end_program();
}

struct ErrorRun {
  int status;
  std::string trace;
  Screen screen;
};

// `typed` is in the key buffer before the program starts; `script` holds the keys that go down
// while it waits.
ErrorRun run_overflowing(const Form& form, std::string_view script, std::string_view typed = "") {
  HeadlessPlatform platform(parse_key_script(script), 0);
  platform.type(parse_key_script(typed));
  ConsoleServices services(form, platform);
  std::ostringstream trace;
  TracingConsole tracer(services, &trace);
  // Stays -1 when Blocked leaves run_program, so -1 tells a run still waiting for a key from one
  // that ended with a status.
  int status = -1;
  try {
    status = run_program(tracer, "demo", overflowing);
  } catch (const Blocked&) {
    // Closes the trace with the operation that was still waiting, as in "blocked error".
    tracer.finish("blocked " + std::string(tracer.unfinished()));
  }
  return {status, trace.str(), services.screen()};
}

TEST(ErrorReport, StopsTheProgramWithTheMessageWhereAndAKey) {
  const ErrorRun run = run_overflowing(first_form, "k");
  EXPECT_EQ(run.status, status_run_time_error);
  EXPECT_EQ(run.trace, "open_screen\nprint_line \"counting\"\nerror \"Overflow\"\nend_program\n");

  // The trace shows the report as a single "error" operation, so its text is checked by pixels,
  // against a second console that prints the expected lines.
  HeadlessPlatform platform({}, 0);
  ConsoleServices expected(first_form, platform);
  expected.open_screen();
  for (const char* line :
       {"counting", "Overflow", "in demo, count_up", "Hit any key to return to system"}) {
    expected.print_line(line);
  }
  EXPECT_EQ(run.screen.pixels(), expected.screen().pixels());
}

TEST(ErrorReport, KeysTypedBeforeItDoNotEndIt) {
  // If the buffered "abc" could end the report, the run would return the error status instead of
  // blocking.
  const ErrorRun run = run_overflowing(first_form, "", "abc");
  EXPECT_EQ(run.status, -1);
  EXPECT_TRUE(run.trace.ends_with("error \"Overflow\"\nblocked error\n")) << run.trace;
}

// Three keys are typed while the report pauses. Like a window's, they wait as key events until
// the platform takes them, and a wait for a key going down would end on the first of them.
class TypingDuringThePause : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  // Does not sleep: it adds the length of the pause in seconds and makes three key events pending,
  // which take_typed_keys moves into the buffer.
  void wait_until(Clock::time_point until) override {
    paused += std::chrono::duration<double>(until - now()).count();
    pending += 3;
  }
  void take_typed_keys() override {
    for (; pending > 0; --pending) keys_.type("p");
  }
  // A key event still pending ends the wait at once and is noted in `ended_by`. Only when none is
  // left does the base class wait for the scripted key.
  void await_key_down() override {
    if (pending > 0) {
      --pending;
      ended_by = "a key typed during the pause";
      return;
    }
    // Read before the base class waits, so that it counts only keys left over from earlier.
    buffered_at_wait = keys_.size();
    HeadlessPlatform::await_key_down();
    ended_by = "a key after the pause";
  }

  double paused = 0;
  int pending = 0;
  std::size_t buffered_at_wait = 0;
  std::string ended_by = "nothing";
};

TEST(ErrorReport, KeysTypedUntilTheEndOfItsHalfSecondPauseAreDiscardedAndTheNextKeyEndsIt) {
  TypingDuringThePause platform(parse_key_script("k"), 0);
  // Both kinds of early key are present: "abc" in the buffer before the run, and three more that
  // arrive during the pause. The report has to take the pending ones into the buffer and then
  // empty it, or the checks below see a key.
  platform.type(parse_key_script("abc"));
  ConsoleServices services(first_form, platform);
  EXPECT_EQ(run_program(services, "demo", overflowing), status_run_time_error);
  // 0.5 is exact in binary, so it can be compared exactly; a second pause would make the total
  // larger.
  EXPECT_EQ(platform.paused, 0.5);
  EXPECT_EQ(platform.buffered_at_wait, 0u);
  EXPECT_EQ(platform.ended_by, "a key after the pause");
}

// A platform stopped by a signal, or by its window closing, while the report waits for its key.
class StoppedAtTheKey : public HeadlessPlatform {
 public:
  StoppedAtTheKey(int status) : HeadlessPlatform({}, 0), status_(status) {}
  // The stop leaves the wait as an exception, in the middle of the report, so run_program has to
  // choose the status after a failure that it has already begun to report.
  void await_key_down() override { throw ProgramEnd{status_}; }

 private:
  int status_;
};

TEST(ErrorReport, AStopDuringItsKeyWaitKeepsTheSignalsStatusAndAClosedWindowTheFailure) {
  // A signal's status is 128 plus its number: 128 + 15 = 143 and 128 + 2 = 130. A plain end would
  // read as success, so after an error it becomes the error's status.
  for (const auto& [stop, status] :
       {std::pair{status_of_signal(15), 143}, std::pair{status_of_signal(2), 130},
        std::pair{status_ended, status_run_time_error}}) {
    StoppedAtTheKey platform(stop);
    ConsoleServices services(first_form, platform);
    EXPECT_EQ(run_program(services, "demo", overflowing), status) << "stopped with " << stop;
  }
}

TEST(RunProgram, EndsWithTheStatusOfTheEndThrown) {
  HeadlessPlatform platform({}, 0);
  ConsoleServices services(first_form, platform);
  EXPECT_EQ(run_program(services, "demo", [](Console&) { throw ProgramEnd{130}; }), 130);
  EXPECT_EQ(run_program(services, "demo", [](Console& c) { c.end_program(); }), status_ended);
  // A program that simply returns ends like one that calls end_program.
  EXPECT_EQ(run_program(services, "demo", [](Console&) {}), status_ended);
}

TEST(ErrorReport, TheSecondFormWrapsInstead) {
  const ErrorRun run = run_overflowing(second_form, "");
  // No key is scripted, so a report waiting for one would have blocked and left -1.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.trace,
      "open_screen\nprint_line \"counting\"\nprint_line \"wrapped to -32768\"\nend_program\n");
}

TEST(ErrorReport, SumsFollowTheFormOfTheConsoleEvenOutsideARun) {
  for (const Form* form : {&first_form, &second_form}) {
    HeadlessPlatform platform({}, 0);
    ConsoleServices services(*form, platform);
    std::string outcome;
    try {
      // Called without run_program, so the error or the end arrives here as an exception.
      // Constructing the console is all that has chosen the form of the sums.
      overflowing(services);
    } catch (const RunTimeError& e) {
      outcome = e.message;
    } catch (const ProgramEnd&) {
      outcome = "ended";
    }
    EXPECT_EQ(outcome, form == &first_form ? "Overflow" : "ended") << form->suffix;
  }
}
}  // namespace
