// Helpers that build column bindings from record members; the column type is
// taken from the member type (std::string → text, int16 → I2, int32 → I4,
// double → R8).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "store/schema.h"

namespace qn::store {

template <class T>
constexpr ColType colTypeOf() {
  if constexpr (std::is_same_v<T, std::string>) return ColType::Text;
  else if constexpr (std::is_same_v<T, std::int16_t>) return ColType::I2;
  else if constexpr (std::is_same_v<T, std::int32_t>) return ColType::I4;
  else {
    static_assert(std::is_same_v<T, double>, "unsupported member type");
    return ColType::R8;
  }
}

template <class T>
Value toValue(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) return Value(v);
  else if constexpr (std::is_same_v<T, double>) return Value(v);
  else return Value(static_cast<std::int64_t>(v));
}

template <class T>
T fromValue(const Value& v) {
  if constexpr (std::is_same_v<T, std::string>) return asText(v);
  else if constexpr (std::is_same_v<T, double>) return asDouble(v);
  else return static_cast<T>(asInteger(v));
}

// A column bound to a plain member.
template <class R, class T>
Binding<R> col(std::string name, T R::*member, ColumnUse use = ColumnUse::ReadWrite) {
  return Binding<R>{ColumnDef{std::move(name), colTypeOf<T>(), use},
                    [member](const R& r) { return toValue(r.*member); },
                    [member](R& r, const Value& v) { r.*member = fromValue<T>(v); }};
}

// A column bound to a member of a nested struct (e.g. the identity key).
template <class R, class S, class T>
Binding<R> col(std::string name, S R::*outer, T S::*member,
               ColumnUse use = ColumnUse::ReadWrite) {
  return Binding<R>{ColumnDef{std::move(name), colTypeOf<T>(), use},
                    [outer, member](const R& r) { return toValue(r.*outer.*member); },
                    [outer, member](R& r, const Value& v) { r.*outer.*member = fromValue<T>(v); }};
}

// A column bound to element i of an array member.
template <class R, class T, std::size_t N>
Binding<R> elem(std::string name, std::array<T, N> R::*member, std::size_t i,
                ColumnUse use = ColumnUse::ReadWrite) {
  return Binding<R>{ColumnDef{std::move(name), colTypeOf<T>(), use},
                    [member, i](const R& r) { return toValue((r.*member)[i]); },
                    [member, i](R& r, const Value& v) { (r.*member)[i] = fromValue<T>(v); }};
}

// A column that exists but that no record holds.
template <class R>
Binding<R> kept(std::string name, ColType type) {
  return Binding<R>{ColumnDef{std::move(name), type, ColumnUse::Kept}, {}, {}};
}

}  // namespace qn::store
