// How the workspace's form fields read what was typed: numbers checked and
// rewritten when a field is left, and list entries matched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values.h"

namespace qn::session {

// A number field as it is left: the text it keeps and the value read.
struct FieldNumber {
  std::string text;  // "" when cleared
  double value = 0;  // whole number (the mask's rounding); 0 when cleared
};

// A text that does not read as a number (blanks around it aside) or whose
// size exceeds `limit` clears the field; any other is rewritten with
// thousands separators and the value is what that text reads back as.
FieldNumber readNumberField(std::string_view text, double limit = kInputLimit);

// The entry of `choices` the text names: the entry itself, or the entry that
// is the same once blanks are trimmed ("4" names "  4", "有" names "   有").
std::optional<std::string> matchChoice(const std::vector<std::string>& choices,
                                       std::string_view text);

// Fixed lists: an empty entry, then 1 … 12 / 1 … 31 right-aligned in three
// characters ("  1" … " 12").
const std::vector<std::string>& monthChoices();
const std::vector<std::string>& dayChoices();
// The entry of a month or day list showing `n`; "" for 0 or a number the
// list does not hold.
std::string choiceOf(const std::vector<std::string>& choices, int n);

}  // namespace qn::session
