#pragma once
#include <string>
#include <string_view>

#include "int16.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "run_time_error.h"

// What prompt_number returns: the value of the accepted entry, and its text as typed.
struct NumberEntry {
  std::string text;
  float value;
};

// The console operations, each once: its result, name, parameters and the arguments that pass
// them on, with what a program may rely on. The screen is 640 x 480 pixels in 16 colours with a
// text layer of 80 columns by 30 rows of 8 x 16 cells; the console keeps a current colour and a
// text cursor (row and column from 1). Only the waits (beep, play_tune, wait_key, read_key,
// prompt_number, the pace of fill_box) may block.
#define CONSOLE_OPERATIONS(OP)                                                                   \
  /* Shows that screen, all colour 0; the current colour 15, the cursor at row 1, column 1. */   \
  OP(void, open_screen, (), ())                                                                  \
  /* Sets the current colour (text and the boxes of colour -1); nothing is redrawn. */           \
  OP(void, set_text_colour, (int colour), (colour))                                              \
  /* Draws the text from the cursor in the current colour, each cell opaque, wrapping to the */  \
  /* next row after column 80, then moves the cursor to column 1 of the next row. A line end */  \
  /* on row 29 scrolls rows 1-29 up by one instead (the new row blank) and row 30 never      */  \
  /* scrolls. An empty text only moves the cursor. */                                            \
  OP(void, print_line, (std::string_view text), (text))                                          \
  /* All pixels colour 0, the cursor to row 1, column 1; the current colour stays. */            \
  OP(void, clear_screen, (), ())                                                                 \
  /* Fills the box between two corners given in any order, both included. Each coordinate is */  \
  /* rounded to the nearest pixel, halves to even (2.5 -> 2, 3.5 -> 4); what lies off the     */ \
  /* screen is clipped. Colour -1 is the current colour; other colours follow the form (the   */ \
  /* first draws colours above 15 as 15, the second keeps the low four bits). Paced: drawing  */ \
  /* runs no faster than a display that fills 1,000,000 pixels a second. */                      \
  OP(void, fill_box, (float x1, float y1, float x2, float y2, Int16 colour),                     \
     (x1, y1, x2, y2, colour))                                                                   \
  /* Sounds the bell (800 Hz for 0.2 s) and returns when it is over. */                          \
  OP(void, beep, (), ())                                                                         \
  /* Plays notes ("o" octave 0-6, "l" length 1-64, letters a-g) from the octave and length    */ \
  /* the last tune left, and returns when they are over; anything else is a run-time error.   */ \
  OP(void, play_tune, (std::string_view notes), (notes))                                         \
  /* Blocks until a key goes down, a modifier alone included; the key stays in the buffer,   */  \
  /* and a key typed before the call does not end the wait. */                                   \
  OP(void, wait_key, (), ())                                                                     \
  /* Never blocks: "" when no key waits, else the oldest key, taken from the buffer of 16. */    \
  OP(Key, poll_key, (), ())                                                                      \
  /* Takes the oldest key, waiting for one when none is there; no echo. */                       \
  OP(Key, read_key, (), ())                                                                      \
  /* Prints the prompt at the cursor and reads a line with echo (Backspace takes back a     */   \
  /* character, typing stops at column 80) until Enter, then moves to the next row. An empty */  \
  /* line is 0; a line that is not exactly one number gets "Redo from start" and the prompt   */ \
  /* again. */                                                                                   \
  OP(NumberEntry, prompt_number, (std::string_view prompt), (prompt))                            \
  /* A multiple of 2^-24 in [0, 1), from the form's own generator. */                            \
  OP(float, random_unit, (), ())                                                                 \
  /* Reseeds the generator from the clock (hundredths of a second since midnight). */            \
  OP(void, seed_from_clock, (), ())                                                              \
  /* The run-time error report of `program`: the message on a row of its own, where it       */  \
  /* happened and "Hit any key to return to system"; after half a second the keys typed are   */ \
  /* discarded, and it returns once the next key goes down. */                                   \
  OP(void, report_error, (const RunTimeError& error, std::string_view program), (error, program))

// The console services: everything through which a program reaches screen, keyboard, speaker,
// clock and random source. The services, the trace and the numbering all serve this list.
class Console {
 public:
  virtual ~Console() = default;

#define CONSOLE_DECLARE(result, name, parameters, arguments) virtual result name parameters = 0;
  CONSOLE_OPERATIONS(CONSOLE_DECLARE)
#undef CONSOLE_DECLARE

  // Stops any sound, gives the display back (the picture is lost) and ends the program, with
  // status_ended, by throwing ProgramEnd.
  [[noreturn]] void end_program() {
    on_end_program();
    throw ProgramEnd{};
  }

 protected:
  // What end_program does before the program ends.
  virtual void on_end_program() = 0;
};

// Declares every operation as an override, for a console that serves them all.
#define CONSOLE_OVERRIDE(result, name, parameters, arguments) result name parameters override;
