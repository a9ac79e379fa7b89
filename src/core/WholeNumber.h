// Whole numbers of doubles that come from the data files or from computations on
// them (offsets, day counts, coordinates, settings). A cast of a double outside its
// target's range is undefined behaviour in C++ (a stored 1e20 ends the program), so
// NaN, infinity and values beyond the integer type give the caller's fallback.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

// The integer of a double that is already whole (trunc, floor, ceil or rounded),
// or `fallback` when it does not fit the type.
template <class I>
constexpr I WholeOr(double whole, I fallback) {
    static_assert(std::is_integral_v<I>);
    // The type's bounds as doubles are powers of two (or one below them, which a
    // double rounds up to the power), so the upper test is exact with "<".
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
    if (!(whole >= lo && whole < hiExclusive)) return fallback;  // NaN fails both
    return static_cast<I>(whole);
}

// Towards zero, towards minus infinity, and to the nearest with halves to even.
template <class I>
I TruncOr(double x, I fallback) {
    return WholeOr<I>(std::trunc(x), fallback);
}
template <class I>
I FloorOr(double x, I fallback) {
    return WholeOr<I>(std::floor(x), fallback);
}
template <class I>
I RoundHalfEvenOr(double x, I fallback) {
    return WholeOr<I>(std::nearbyint(x), fallback);
}
