/*
 * Reads what form fields hold: a typed number is range-checked, rounded and rewritten with the
 * amount mask, a typed text is matched against list entries, and the month and day lists are built
 * once with each number at its own index.
 */
#include "session/form_values.h"

#include <cmath>

#include "app/rounding.h"
#include "app/values.h"

namespace qn::session {

FieldNumber readNumberField(std::string_view text, double limit) {
  const NumberCheck check = validateNumber(trimBlanks(text));
  // Invalid or over-limit text gives the default FieldNumber, the cleared field.
  if (!check.valid || std::fabs(check.value) > limit) return {};
  const double whole = maskRound(check.value);
  return {formatNumber(whole, kAmountMask), whole};
}

std::optional<std::string> matchChoice(const std::vector<std::string>& choices,
                                       std::string_view text) {
  // Exact matches come first, so an entry equal to the text wins over one matching only after
  // trimming.
  for (const std::string& c : choices)
    if (c == text) return c;
  const std::string_view wanted = trimBlanks(text);
  for (const std::string& c : choices)
    if (trimBlanks(c) == wanted) return c;
  return std::nullopt;
}

namespace {

std::vector<std::string> numberedChoices(int last) {
  std::vector<std::string> out{""};
  for (int n = 1; n <= last; ++n) {
    std::string s = std::to_string(n);
    // 7 becomes "  7", 12 becomes " 12".
    out.push_back(std::string(3 - s.size(), ' ') + s);
  }
  return out;
}

}  // namespace

const std::vector<std::string>& monthChoices() {
  static const std::vector<std::string> list = numberedChoices(12);
  return list;
}

const std::vector<std::string>& dayChoices() {
  static const std::vector<std::string> list = numberedChoices(31);
  return list;
}

std::string choiceOf(const std::vector<std::string>& choices, int n) {
  // Entry 0 is the empty one, so n is its own index; 13 on the 13-entry month list gives "".
  if (n <= 0 || n >= static_cast<int>(choices.size())) return {};
  return choices[static_cast<std::size_t>(n)];
}

}  // namespace qn::session
