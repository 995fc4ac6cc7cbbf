#pragma once
#include <charconv>

// std::to_chars of a float and std::from_chars of a float or a double, also where the standard
// library has them only for integers (the browser build's): the shortest form that reads back
// as the same value, and the reading of such a form. Both builds so give the same traces and
// read the same options.
std::to_chars_result real_to_chars(char* first, char* last, float value);
std::from_chars_result real_from_chars(const char* first, const char* last, float& value);
std::from_chars_result real_from_chars(const char* first, const char* last, double& value);

// The same through the C library's printf, strtof and strtod, used where the standard library
// lacks them; declared here for the test that holds them to the standard library's.
std::to_chars_result printf_real_to_chars(char* first, char* last, float value);
std::from_chars_result strtod_real_from_chars(const char* first, const char* last, float& value);
std::from_chars_result strtod_real_from_chars(const char* first, const char* last, double& value);
