/*
 * Runs the title screen in a fixed order, the tune playing to its end before the wait for a key.
 */
#include "title.h"

void title_sequence(Console& console, const Title& title) {
  console.open_screen();
  for (const std::string_view line : title.banner) console.print_line(line);
  for (int i = 0; i < 3; ++i) console.print_line("");
  console.print_line(credits_line);
  for (int i = 0; i < 3; ++i) console.print_line("");
  console.set_text_colour(3);
  console.print_line(key_prompt);
  console.set_text_colour(15);
  console.play_tune(title.tune);
  console.wait_key();
  if (title.takes_key) {
    // wait_key leaves its key in the buffer, where the program's next read would find it.
    console.poll_key();
    console.set_text_colour(12);
  }
  console.clear_screen();
}
