/*
 * Converts Value among its integer, real, text and null forms. Text is trimmed of spaces and tabs,
 * then read through ParseNumber, which also accepts a comma as the decimal point. A value that
 * cannot be converted yields zero, an empty string or false rather than failing.
 */
#include "db/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace db {

namespace {

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Only a is lowered, so b must already be lower-case ASCII, as each literal passed here is.
bool LowerEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

int64_t RealToInt(double d) {
    if (!std::isfinite(d)) return 0;
    double r = std::nearbyint(d);  // default rounding mode: halves to even
    // Non-finite or out-of-range reals give 0 instead of an overflowing cast. Ties round to even:
    // 2.5 gives 2 and 3.5 gives 4.
    if (r >= 9.2e18 || r <= -9.2e18) return 0;
    return static_cast<int64_t>(r);
}

}  // namespace

bool ParseNumber(std::string_view text, double& out) {
    text = Trim(text);
    if (text.empty()) return false;
    std::string buf(text);
    // So "3,5" parses as 3.5.
    for (char& c : buf)
        if (c == ',') c = '.';
    const char* b = buf.data();
    const char* e = b + buf.size();
    // from_chars takes no plus sign, so one is skipped here, and a second sign after it is
    // refused.
    if (*b == '+') {
        ++b;
        if (b == e || *b == '-') return false;  // "+" alone or "+-5"
    }
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // Trailing characters reject the whole string, and the finiteness check also turns away
    // infinities that from_chars accepts.
    if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

int64_t Value::toInt() const {
    switch (type_) {
    case Type::Int: return i_;
    case Type::Real: return RealToInt(d_);
    case Type::Text: {
        std::string_view t = Trim(s_);
        if (!t.empty() && t.front() == '+') {
            t.remove_prefix(1);
            if (!t.empty() && t.front() == '-') return 0;
        }
        int64_t v = 0;
        // An exact integer parse comes first, so large integers keep every digit. Otherwise " 2.5
        // " falls back to ParseNumber and rounds to 2.
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && p == t.data() + t.size() && !t.empty()) return v;
        double d = 0;
        return ParseNumber(s_, d) ? RealToInt(d) : 0;
    }
    case Type::Null: break;
    }
    return 0;
}

double Value::toDouble() const {
    switch (type_) {
    case Type::Int: return static_cast<double>(i_);
    case Type::Real: return d_;
    case Type::Text: {
        double d = 0;
        return ParseNumber(s_, d) ? d : 0.0;
    }
    case Type::Null: break;
    }
    return 0.0;
}

std::string Value::toText() const {
    switch (type_) {
    case Type::Int: return std::to_string(i_);
    case Type::Real: {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d_);
        return ec == std::errc() ? std::string(buf, p) : std::string();
    }
    case Type::Text: return s_;
    case Type::Null: break;
    }
    return std::string();
}

bool Value::toBool() const {
    switch (type_) {
    case Type::Int: return i_ != 0;
    // NaN counts as false.
    case Type::Real: return d_ != 0.0 && !std::isnan(d_);
    case Type::Text: {
        std::string_view t = Trim(s_);
        // Beyond these words, any nonzero number is true, so "no" and "0" are false.
        if (LowerEquals(t, "true") || LowerEquals(t, "t") || LowerEquals(t, "yes") || LowerEquals(t, "y"))
            return true;
        double d = 0;
        return ParseNumber(t, d) && d != 0.0;
    }
    case Type::Null: break;
    }
    return false;
}

bool Value::operator==(const Value& o) const {
    // Types must match, so Int 1 differs from Real 1.0. A Real NaN is unequal even to itself.
    if (type_ != o.type_) return false;
    switch (type_) {
    case Type::Int: return i_ == o.i_;
    case Type::Real: return d_ == o.d_;
    case Type::Text: return s_ == o.s_;
    case Type::Null: return true;
    }
    return false;
}

}  // namespace db
