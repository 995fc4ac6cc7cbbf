/*
 * Points the stderr descriptor itself at /dev/null and later back through a saved duplicate, so
 * that C libraries are silenced too.
 */
#include "library_noise.h"

#include <fcntl.h>
#include <unistd.h>

LibraryNoiseOff::LibraryNoiseOff() : saved_(dup(STDERR_FILENO)) {
  if (saved_ < 0) return;
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
}

LibraryNoiseOff::~LibraryNoiseOff() {
  if (saved_ < 0) return;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}
