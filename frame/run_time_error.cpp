/*
 * Throws run-time errors labelled with the innermost Operation alive on the thread.
 */
#include "run_time_error.h"

namespace {
thread_local const char* current_operation = nullptr;
}

void run_time_error(const char* message) {
  throw RunTimeError{message, current_operation ? current_operation : ""};
}

Operation::Operation(const char* name) : outer_(current_operation) {
  // Only the pointer is kept, so the text must outlive this object.
  current_operation = name;
}

Operation::~Operation() {
  current_operation = outer_;
}
