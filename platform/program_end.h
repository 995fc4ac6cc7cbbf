#pragma once

// Thrown when the program ends: by the console's end_program, or by a platform whose window the
// user closed.
struct ProgramEnd {};
