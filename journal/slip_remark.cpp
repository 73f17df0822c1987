/*
 * Packs a line's per-side breakdown and work-type split into its stored 備考 text, and reads them
 * back. storedRemark appends bracketed parts after the user's remark, debit before credit.
 * readStoredRemark strips each part it can parse, setting the breakdown or works on that side, and
 * keeps everything else as the remark text.
 */
#include "journal/slip_remark.h"

#include <charconv>
#include <regex>

namespace qn::journal {

namespace {

std::string number(double v) {
  char buf[32];
  // to_chars writes the shortest text that round-trips, so parseNumber reads back exactly the same
  // double.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must parse: "12x" and an empty string are refused.
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

void appendParts(std::string& out, std::string_view side, const SlipSide& s) {
  // A zero breakdown writes no part and reads back as the default 0.
  if (s.breakdown != 0) {
    out.append("[").append(side).append("内訳=").append(number(s.breakdown)).append("]");
  }
  if (!s.works) return;
  std::string list;
  for (std::size_t i = 0; i < s.works->size(); ++i) {
    if ((*s.works)[i] == 0) continue;
    if (!list.empty()) list.push_back(',');
    list.append(std::to_string(i)).append(":").append(number((*s.works)[i]));
  }
  // A works part is written even when every amount is 0, as "[借工種=]". parseWorks accepts the empty
  // list, so the split is restored as all zeros rather than absent. A 1000 at 0 and a -200 at 5
  // give "[借工種=0:1000,5:-200]".
  out.append("[").append(side).append("工種=").append(list).append("]");
}

// "0:1000,5:-200" into a work-type split; false when any entry is malformed.
bool parseWorks(const std::string& text, std::array<double, store::kWorkTypeCount>& works) {
  works.fill(0);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string entry = text.substr(at, end - at);
    const std::size_t colon = entry.find(':');
    double index = 0, amount = 0;
    if (colon == std::string::npos || !parseNumber(entry.substr(0, colon), index) ||
        !parseNumber(entry.substr(colon + 1), amount) || index < 0 ||
        index >= static_cast<double>(store::kWorkTypeCount) || index != static_cast<int>(index))
      return false;
    // When an index repeats, its later entry wins.
    works[static_cast<std::size_t>(index)] = amount;
    at = end + 1;
  }
  return true;
}

}  // namespace

std::string storedRemark(const SlipLine& line) {
  std::string out = line.remark;
  appendParts(out, "借", line.debit);
  appendParts(out, "貸", line.credit);
  return out;
}

void readStoredRemark(const std::string& stored, SlipLine& line) {
  // A part's value runs up to the first ']', so one part never spans two brackets.
  static const std::regex part(R"(\[(借|貸)(内訳|工種)=([^\]]*)\])");
  std::string remark;
  auto begin = std::sregex_iterator(stored.begin(), stored.end(), part);
  std::size_t kept = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    SlipSide& side = m[1] == "借" ? line.debit : line.credit;
    bool read = false;
    if (m[2] == "内訳") {
      double v = 0;
      if (parseNumber(m[3], v)) {
        side.breakdown = v;
        read = true;
      }
    } else {
      std::array<double, store::kWorkTypeCount> works{};
      if (parseWorks(m[3], works)) {
        side.works = works;
        read = true;
      }
    }
    // The text between the previous part and this one is copied before the part itself is judged.
    const std::size_t at = static_cast<std::size_t>(m.position(0));
    // A part that does not read is somebody's text and stays in the remark.
    remark.append(stored, kept, at - kept);
    if (!read) remark.append(m.str(0));
    kept = at + static_cast<std::size_t>(m.length(0));
  }
  // The text after the last part completes the remark.
  remark.append(stored, kept, std::string::npos);
  line.remark = std::move(remark);
}

}  // namespace qn::journal
