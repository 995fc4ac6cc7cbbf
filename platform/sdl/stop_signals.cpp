#include "stop_signals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t first_signal = 0;
struct sigaction sdl_on_interrupt {};
struct sigaction sdl_on_terminate {};

void note(int signal) {
  if (first_signal == 0) first_signal = signal;
  const struct sigaction& sdl = signal == SIGINT ? sdl_on_interrupt : sdl_on_terminate;
  if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN) {
    sdl.sa_handler(signal);  // queues SDL's quit event (and puts SDL's handler back)
  } else {
    // SDL was told to leave signals alone: nothing would wake the loop, so the signal does what
    // it does by default, ending the process with the same status for its shell.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

void watch(int signal, struct sigaction& sdl) {
  struct sigaction ours {};
  ours.sa_handler = note;
  sigemptyset(&ours.sa_mask);
  sigaction(signal, &ours, &sdl);
  if (sdl.sa_handler == SIG_IGN) sigaction(signal, &sdl, nullptr);  // ignored, as the user chose
}
}  // namespace

void watch_stop_signals() {
  watch(SIGINT, sdl_on_interrupt);
  watch(SIGTERM, sdl_on_terminate);
}

int stop_signal() {
  return first_signal;
}
