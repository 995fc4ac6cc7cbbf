#pragma once
#include <concepts>
#include <cstdint>

// The programs' 16-bit signed integer. Storing a value outside -32768..32767 stops the program
// with "Overflow"; a sum or difference that leaves the range does so too, or wraps around,
// as the active form of the console services rules.
class Int16 {
 public:
  constexpr Int16() = default;
  // Stores a whole number like an assignment; a real must be stored with to_int16.
  template <std::integral T>
  Int16(T value) : Int16(stored(static_cast<long long>(value))) {}  // NOLINT

  int value() const { return value_; }
  operator int() const { return value_; }  // NOLINT(google-explicit-constructor)

  friend Int16 operator+(Int16 a, Int16 b) { return sum(a.value_ + b.value_); }
  friend Int16 operator-(Int16 a, Int16 b) { return sum(a.value_ - b.value_); }
  template <std::integral T>
  friend Int16 operator+(Int16 a, T b) {
    return a + Int16(b);
  }
  template <std::integral T>
  friend Int16 operator-(Int16 a, T b) {
    return a - Int16(b);
  }

 private:
  struct Raw {
    std::int16_t value;
  };
  static constexpr bool fits(long long v) { return v >= -32768 && v <= 32767; }
  explicit constexpr Int16(Raw raw) : value_(raw.value) {}
  static Raw stored(long long value) {
    if (!fits(value)) overflow();
    return {static_cast<std::int16_t>(value)};
  }
  static Int16 sum(int exact) {
    return fits(exact) ? Int16(Raw{static_cast<std::int16_t>(exact)}) : sum_out_of_range(exact);
  }
  [[noreturn]] static void overflow();
  static Int16 sum_out_of_range(int exact);
  friend Int16 to_int16(double real);
  std::int16_t value_ = 0;
};

// Stores a real into a 16-bit integer: rounded to the nearest, halves to even.
Int16 to_int16(double real);

// Whether 16-bit sums wrap (true) or stop with "Overflow" (false) on this thread while the
// object lives: the console services of a form hold one, so that a program run on them has
// that form's sums.
class Int16SumRule {
 public:
  explicit Int16SumRule(bool wraps);
  ~Int16SumRule();
  Int16SumRule(const Int16SumRule&) = delete;
  Int16SumRule& operator=(const Int16SumRule&) = delete;

 private:
  bool outer_;
};
