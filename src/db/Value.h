// One SQLite value held in memory: null, 64-bit integer, double or UTF-8 text
// (a blob is held as a text of its bytes, marked as a blob).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class Value {
public:
    enum class Type { Null, Int, Real, Text };

    Value() = default;                                   // null
    Value(std::nullptr_t) {}                             // null
    Value(int v) : type_(Type::Int), i_(v) {}
    Value(long v) : type_(Type::Int), i_(v) {}
    Value(long long v) : type_(Type::Int), i_(v) {}
    Value(unsigned v) : type_(Type::Int), i_(v) {}
    Value(bool v) : type_(Type::Int), i_(v ? 1 : 0) {}   // stored as 1 / 0
    Value(double v) : type_(Type::Real), d_(v) {}
    Value(const char* v) : type_(v ? Type::Text : Type::Null), s_(v ? v : "") {}
    Value(std::string v) : type_(Type::Text), s_(std::move(v)) {}
    Value(std::string_view v) : type_(Type::Text), s_(v) {}

    // A blob: its bytes as a text value that remembers it was no text.
    static Value Blob(std::string bytes) {
        Value v(std::move(bytes));
        v.blob_ = true;
        return v;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    // True for a value read from a blob (its type is Text).
    bool isBlob() const { return blob_; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }

    // Integer value: reals rounded half to even, numeric text parsed, anything else (null, NaN, junk) 0.
    int64_t toInt() const;
    // Real value: numeric text parsed ("." or ","), anything else 0.0.
    double toDouble() const;
    // Text form: integers in decimal, reals in shortest round-trip form, null "".
    std::string toText() const;
    // The text as stored, without a copy: a text value's (or blob's) bytes, "" for any other type.
    const std::string& storedText() const { return s_; }
    // Boolean: nonzero numbers; text "1", "-1", "true", "t", "yes", "y" (any case) or a nonzero number; else false.
    bool toBool() const;

    // Same type and same content (1 and 1.0 differ; use Compare for ordering).
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::Null;
    int64_t i_ = 0;
    double d_ = 0.0;
    std::string s_;
    bool blob_ = false;
};

using Row = std::vector<Value>;

// Parses a whole text as a number (surrounding spaces allowed, "." or "," as
// decimal separator); false when the text is not a number.
bool ParseNumber(std::string_view text, double& out);

}  // namespace db
