/*
 * Reads the slip files that `slip post` is given into a GivenSlip, and writes the stored slips
 * back out as JSON. parseSlipJson checks the input strictly. An unknown key, a wrong type or a
 * missing amount ends in a CommandError with exit code 1, and the message names the field path,
 * such as lines[2].debitAmount. Every amount goes through amountOf, which takes a finite JSON
 * number or a text that parseAmountText accepts. slipsJson writes only approved, non-empty lines
 * under the same line keys, plus remark and posted flags that the reader refuses as unknown.
 */
#include "cli/slip_json.h"

#include <cmath>
#include <cstdlib>

#include "cli/cli.h"

namespace qn::cli {

namespace {

using Json = nlohmann::json;

// Every validation failure ends here, with exit code 1 and the common prefix, so callers never
// continue after it.
[[noreturn]] void bad(const std::string& what) {
  throw CommandError{"仕訳データが不正です: " + what, 1};
}

std::string where(std::size_t line, const char* field) {
  return "lines[" + std::to_string(line) + "]." + field;
}

// A JSON number must be finite, and a string must pass parseAmountText. A bool, null, object or
// array falls through to the error, which names the field.
double amountOf(const Json& v, const std::string& name) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) bad(name + " が数値ではありません");
    return d;
  }
  if (v.is_string())
    if (auto d = parseAmountText(v.get<std::string>())) return *d;
  bad(name + " が数値ではありません");
}

std::optional<GivenSide> sideOf(const Json& line, std::size_t i, const char* account,
                                const char* amount, const char* breakdown) {
  const bool hasAccount = line.contains(account);
  const bool hasAmount = line.contains(amount);
  // A side is absent only when none of its three keys appears. An account or a breakdown without
  // its amount fails: {"debit":"X"} with no debitAmount is an error. An amount without an account
  // leaves the account empty.
  if (!hasAccount && !hasAmount && !line.contains(breakdown)) return std::nullopt;
  GivenSide s;
  if (hasAccount) {
    if (!line[account].is_string()) bad(where(i, account) + " が文字列ではありません");
    s.account = line[account].get<std::string>();
  }
  if (!hasAmount) bad(where(i, amount) + " がありません");
  s.amount = amountOf(line[amount], where(i, amount));
  if (line.contains(breakdown)) {
    const Json& b = line[breakdown];
    // An object is read as a per-work-type distribution; any other value must be a single
    // breakdown amount.
    if (b.is_object()) {
      std::map<int, double> works;
      for (const auto& [key, value] : b.items()) {
        char* end = nullptr;
        // The key must be a whole decimal number in [0, kWorkTypeCount). "3" is accepted, but "",
        // "3a" and "-1" are rejected.
        const long index = std::strtol(key.c_str(), &end, 10);
        if (key.empty() || *end != '\0' || index < 0 ||
            index >= static_cast<long>(store::kWorkTypeCount))
          bad(where(i, breakdown) + " の工種番号 " + key + " が不正です");
        works[static_cast<int>(index)] = amountOf(value, where(i, breakdown) + "." + key);
      }
      s.works = std::move(works);
    } else {
      s.breakdown = amountOf(b, where(i, breakdown));
    }
  }
  return s;
}

}  // namespace

std::optional<double> parseAmountText(const std::string& text) {
  std::string digits;
  bool sawDigit = false, sawPoint = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A sign is accepted only as the first character. A comma is skipped only after a digit and
    // before the point. "1,000.5" becomes "1000.5", while ",1", "1.000,5" and "+" are rejected.
    if ((c == '-' || c == '+') && i == 0) {
      digits.push_back(c);
    } else if (c >= '0' && c <= '9') {
      digits.push_back(c);
      sawDigit = true;
    } else if (c == ',' && sawDigit && !sawPoint) {
      continue;
    } else if (c == '.' && !sawPoint) {
      digits.push_back(c);
      sawPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!sawDigit) return std::nullopt;
  // Some 310 digits or more are beyond any double: no amount, not infinity.
  const double v = std::strtod(digits.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

GivenSlip parseSlipJson(const std::string& text) {
  // The parse runs without exceptions, and a discarded value marks text that is not JSON.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) bad("JSON として読めません");
  if (!j.is_object()) bad("オブジェクトではありません");
  for (const auto& [key, value] : j.items())
    if (key != "title" && key != "lines") bad("知らない項目 " + key);
  GivenSlip out;
  if (!j.contains("title")) bad("title がありません");
  if (!j["title"].is_string()) bad("title が文字列ではありません");
  out.title = j["title"].get<std::string>();
  if (!j.contains("lines")) bad("lines がありません");
  if (!j["lines"].is_array()) bad("lines が配列ではありません");
  const Json& lines = j["lines"];
  if (lines.empty()) bad("lines が空です");
  // More than kMaxLines lines fails with the journal window's own message instead of the bad()
  // prefix, still with code 1.
  if (lines.size() > static_cast<std::size_t>(journal::kMaxLines))
    throw CommandError{"行が不足しています。 科目の設定は 20行です。", 1};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Json& l = lines[i];
    if (!l.is_object()) bad("lines[" + std::to_string(i) + "] がオブジェクトではありません");
    for (const auto& [key, value] : l.items())
      if (key != "debit" && key != "debitAmount" && key != "credit" && key != "creditAmount" &&
          key != "memo" && key != "debitBreakdown" && key != "creditBreakdown")
        bad("lines[" + std::to_string(i) + "] の知らない項目 " + key);
    GivenLine g;
    g.debit = sideOf(l, i, "debit", "debitAmount", "debitBreakdown");
    g.credit = sideOf(l, i, "credit", "creditAmount", "creditBreakdown");
    if (l.contains("memo")) {
      if (!l["memo"].is_string()) bad(where(i, "memo") + " が文字列ではありません");
      g.memo = l["memo"].get<std::string>();
    }
    out.lines.push_back(std::move(g));
  }
  return out;
}

namespace {

// A side's breakdown as the slip JSON gives it: the sub-item's amount, or for
// completed works the change of each work type by index.
void putBreakdown(nlohmann::ordered_json& line, const char* key, const journal::SlipSide& s) {
  // Works take precedence over a scalar breakdown. Only non-zero work types are written, and a
  // zero scalar breakdown is omitted entirely.
  if (s.works) {
    nlohmann::ordered_json works = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < s.works->size(); ++i)
      if ((*s.works)[i] != 0) works[std::to_string(i)] = (*s.works)[i];
    line[key] = works;
  } else if (s.breakdown != 0) {
    line[key] = s.breakdown;
  }
}

}  // namespace

nlohmann::ordered_json slipsJson(const std::vector<journal::Slip>& slips) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const journal::Slip& s : slips) {
    // Unapproved slips and empty lines are left out, so the list holds only posted content.
    if (!s.approved) continue;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const journal::SlipLine& l : s.lines) {
      if (l.empty()) continue;
      nlohmann::ordered_json line = {{"debit", l.debit.account},
                                     {"debitAmount", l.debit.amount},
                                     {"credit", l.credit.account},
                                     {"creditAmount", l.credit.amount},
                                     {"memo", l.memo},
                                     {"remark", l.remark},
                                     {"debitPosted", l.debit.processed},
                                     {"creditPosted", l.credit.processed}};
      putBreakdown(line, "debitBreakdown", l.debit);
      putBreakdown(line, "creditBreakdown", l.credit);
      lines.push_back(std::move(line));
    }
    out.push_back({{"number", s.number},
                   {"title", s.title},
                   {"appropriation", s.appropriation},
                   {"lines", lines}});
  }
  return out;
}

}  // namespace qn::cli
