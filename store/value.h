// A field value as stored: null, whole number, real or text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qn::store {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
using Row = std::vector<Value>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Null reads as "" / 0. A number read as text is its shortest decimal form;
// a text read as a number is parsed leniently (parseAmount), so a mistyped
// stored value never stops a read.
std::string asText(const Value& v);
double asDouble(const Value& v);
std::int64_t asInteger(const Value& v);  // reals round half away from zero

}  // namespace qn::store
