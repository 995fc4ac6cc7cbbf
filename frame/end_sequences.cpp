/*
 * Sounds the bell first, then leaves by the exception end_program throws.
 */
#include "end_sequences.h"

void end_after_beep(Console& console) {
  console.beep();
  console.end_program();
}

void end_after_key(Console& console) {
  console.beep();
  console.read_key();
  console.clear_screen();
  console.end_program();
}
