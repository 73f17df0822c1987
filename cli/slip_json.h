// Journal slips as JSON for the command line: reading a slip to post, and
// writing the stored slips.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "journal/slip.h"

namespace qn::cli {

// One side of a slip line as given.
struct GivenSide {
  std::string account;
  double amount = 0;
  std::optional<double> breakdown;
  // "完成工事高...": work-type index → change (the manual distribution).
  std::optional<std::map<int, double>> works;
};

struct GivenLine {
  std::optional<GivenSide> debit, credit;
  std::string memo;
};

struct GivenSlip {
  std::string title;
  std::vector<GivenLine> lines;
};

// Reads {"title": …, "lines": [{"debit", "debitAmount", "credit",
// "creditAmount", "memo", "debitBreakdown", "creditBreakdown"}]}. An amount
// is a number or a text of one ("1,000" too). Throws CommandError naming the
// field for a missing field, a wrong type, an amount that does not parse or
// more than 20 lines.
GivenSlip parseSlipJson(const std::string& text);

// An amount given as text: digits with an optional sign, thousands commas
// and decimals; nothing else.
std::optional<double> parseAmountText(const std::string& text);

// The stored slips as a JSON array.
nlohmann::ordered_json slipsJson(const std::vector<journal::Slip>& slips);

}  // namespace qn::cli
