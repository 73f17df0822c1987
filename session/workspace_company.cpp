/*
 * Builds the company tab as a list of form fields, each paired with a binding of three functions:
 * show turns the company record into the control's text, accept checks typed text and returns what
 * the field keeps, and store writes the kept text from texts_ back into the record. The
 * constructor adds every field in display order and then fills texts_ from the record through
 * refresh. setValue runs accept, keeps the text, stores it, recomputes 決算月数 when a period part
 * changed, and then calls the edited callback. TextJnendo is the one field whose edit does not
 * touch the record; it asks the owner to open another fiscal year instead.
 */
#include "session/workspace_company.h"

#include <cstdint>
#include <type_traits>
#include <utility>

#include "app/era.h"
#include "app/values.h"
#include "session/form_values.h"
#include "app/period_months.h"
#include "session/prefectures.h"

namespace qn::session {
namespace {

using R = store::CompanyRecord;
using Kind = FormField::Kind;

// Columns two bytes wide (counts and era years) accept at most this value; wider columns take
// kInputLimit instead.
constexpr double kShortLimit = 32767;  // a 16-bit count or year
// A period number above this is no fiscal year: the field shows "0".
constexpr double kLastPeriodNumber = 1000;

// Frame captions that group the fields on the tab; each FormField carries one of these three.
constexpr const char* kFrameCompany = "法人情報";
constexpr const char* kFramePermit = "許可番号";
constexpr const char* kFrameOther = "その他";

// An authority entry is code + two blanks + name; the record keeps the code.
constexpr std::string_view kCodeGap = "  ";

// Uses the same amount mask as the P/L and B/S cells.
std::string shown(double v) {
  return formatNumber(v, kAmountMask);
}
// The era years and the period number: 0 is "not entered" and shows nothing.
std::string blankZero(double v) {
  return v == 0 ? std::string() : shown(v);
}

// Everything before the first two-blank gap; an entry without the gap is returned whole, so a bare
// code maps to itself. Example: "01  X" gives "01".
std::string codeOf(std::string_view entry) {
  return std::string(entry.substr(0, entry.find(kCodeGap)));
}

// A permit number is stored as 取得年度 + "-" + number. A stored number
// without the dash takes the year from its own column.
std::string permitYear(const std::string& stored, const std::string& yearColumn) {
  // Example: stored "5-1234" gives year "5" whatever the year column holds; stored "1234" gives
  // the year column's text.
  const auto dash = stored.find('-');
  return dash == std::string::npos ? yearColumn : stored.substr(0, dash);
}
// The part after the first dash, or the whole stored text when there is none: "5-1234" gives
// "1234".
std::string permitNumber(const std::string& stored) {
  const auto dash = stored.find('-');
  return dash == std::string::npos ? stored : stored.substr(dash + 1);
}
// Only two empty parts store an empty number; one empty part still gets the dash, so a year "5"
// alone stores "5-".
std::string joinPermit(const std::string& year, const std::string& number) {
  return year.empty() && number.empty() ? std::string() : year + "-" + number;
}

// Built on the first call and kept from then on; choice fields capture the list by reference, so
// it must outlive the form.
const std::vector<std::string>& prefectureChoices() {
  static const std::vector<std::string> list(kPrefectures.begin(), kPrefectures.end());
  return list;
}

// Only these two eras are offered; a zero year shows as 令和.
const std::vector<std::string>& eraChoices() {
  static const std::vector<std::string> list{std::string(kHeisei), std::string(kReiwa)};
  return list;
}

const std::vector<std::string>& companyKinds() {
  static const std::vector<std::string> list{"法人", "個人"};
  return list;
}

// The parts of the period whose change recomputes 決算月数 (the start year
// is not one of them).
bool changesMonths(const std::string& id) {
  // Matched by control id, so a renamed control would no longer trigger the recompute.
  return id == "TextYear1" || id == "ComboEra1" || id == "ComboKithuki0" || id == "ComboKithuki1" ||
         id == "ComboKiDay0" || id == "ComboKiDay1";
}

// Keeps only the text part of readNumberField's result; an empty optional makes setValue refuse
// the edit.
std::optional<std::string> acceptNumber(std::string_view text, double limit) {
  return readNumberField(text, limit).text;
}

}  // namespace

// Each list starts with the empty entry, so an authority can be cleared. The Hokkaido offices go
// directly after the authority whose name matches exactly; if no authority has that name, they are
// left out.
std::vector<std::string> CompanyForm::authorityChoices(const LookupLists& lookups) {
  std::vector<std::string> out{""};
  for (const auto& a : lookups.authorities) {
    out.push_back(a.code + std::string(kCodeGap) + a.name);
    if (a.name == "北海道知事")
      for (const auto& o : lookups.hokkaidoOffices)
        out.push_back(o.prefectureCode + o.officeCode + std::string(kCodeGap) + o.name);
  }
  return out;
}

// fields_ and bindings_ grow in step, so a field's index in fields_ is also its binding's index;
// indexOf and refresh rely on that.
void CompanyForm::add(FormField field, std::function<std::string(const R&)> show,
                      std::function<void(R&)> store, Accept accept) {
  fields_.push_back(std::move(field));
  bindings_.push_back({std::move(show), std::move(store), std::move(accept)});
}

// authorities_ is built in the initializer list, before the body runs, because the authority
// fields copy it as their choice list and read it through this.
CompanyForm::CompanyForm(WorkspaceContext& ctx, std::function<void()> edited)
    : ctx_(ctx), edited_(std::move(edited)), authorities_(authorityChoices(ctx.app.lookups)) {
  // Each helper lambda below wraps add for one kind of field. Every store function reads texts_ by
  // id when it runs rather than capturing the typed text, so setValue must write texts_ before it
  // calls store.
  auto text = [&](const std::string& id, const std::string& label, const char* frame,
                  std::string R::*m, bool required, bool wide) {
    add(
        {id, label, frame, Kind::Text, {}, required, wide}, [m](const R& r) { return r.*m; },
        [this, id, m](R& r) { r.*m = texts_[id]; },
        [](std::string_view t) { return std::optional<std::string>(t); });
  };
  // Counts and era years (16-bit), and the own-capital amounts (32-bit).
  auto number = [&](const std::string& id, const std::string& label, const char* frame, auto m,
                    bool required, bool blank) {
    using T = std::remove_reference_t<decltype(std::declval<R&>().*m)>;
    // The member's own type picks the limit: a 16-bit column is capped at kShortLimit, anything
    // wider at kInputLimit.
    const double limit = sizeof(T) == 2 ? kShortLimit : kInputLimit;
    add(
        {id, label, frame, Kind::Number, {}, required, false},
        [m, blank](const R& r) { return blank ? blankZero(r.*m) : shown(r.*m); },
        [this, id, m](R& r) { r.*m = static_cast<T>(parseAmount(texts_[id])); },
        [limit](std::string_view t) { return acceptNumber(t, limit); });
  };
  // The column holds a number that choiceOf turns into the entry to show; the list is captured by
  // reference, so each list passed here must outlive the form.
  auto choice = [&](const std::string& id, const std::string& label, const char* frame,
                    std::int16_t R::*m, const std::vector<std::string>& list, bool required) {
    add(
        {id, label, frame, Kind::Choice, list, required, false},
        [m, &list](const R& r) { return choiceOf(list, r.*m); },
        [this, id, m](R& r) { r.*m = parseShort(texts_[id]); },
        [&list](std::string_view t) { return matchChoice(list, t); });
  };
  // A check box shows "1" for any non-zero column and stores exactly 1 or 0.
  auto check = [&](const std::string& id, const std::string& label, std::int16_t R::*m) {
    add(
        {id, label, kFramePermit, Kind::Check, {}, false, false},
        [m](const R& r) { return std::string(r.*m != 0 ? "1" : "0"); },
        [this, id, m](R& r) { r.*m = texts_[id] == "1" ? 1 : 0; },
        [](std::string_view t) -> std::optional<std::string> {
          // Only a trimmed "1" or "0" is kept; any other text refuses the edit.
          t = trimBlanks(t);
          if (t == "1" || t == "0") return std::string(t);
          return std::nullopt;
        });
  };
  // The record keeps only the code; show maps it back to the full list entry through
  // authorityText.
  auto authority = [&](const std::string& id, const std::string& label, std::string R::*m) {
    add(
        {id, label, kFramePermit, Kind::Choice, authorities_, true, false},
        [this, m](const R& r) { return authorityText(r.*m); },
        [this, id, m](R& r) { r.*m = codeOf(texts_[id]); },
        [this](std::string_view t) -> std::optional<std::string> {
          // An exact list match comes first, then a bare code, so typing a code alone selects the
          // entry with that code. The empty-code check keeps a blank text from matching by code.
          if (auto entry = matchChoice(authorities_, t)) return entry;
          // A bare code names its entry.
          const std::string_view code = trimBlanks(t);
          for (const std::string& e : authorities_)
            if (!code.empty() && codeOf(e) == code) return e;
          return std::nullopt;
        });
  };
  // 取得年度 and the permit number make one stored permit number.
  auto permit = [&](const std::string& yearId, const std::string& numberId, char side,
                    std::string R::*year, std::string R::*stored, bool storeYear) {
    // side is appended to both captions, e.g. 取得年度A and 許可番号A.
    const std::string s(1, side);
    // Both fields share this store: editing either one rebuilds the stored number from both
    // current texts, so a year edit keeps the number typed beside it.
    auto join = [this, yearId, numberId, year, stored, storeYear](R& r) {
      if (storeYear) r.*year = texts_[yearId];
      r.*stored = joinPermit(texts_[yearId], texts_[numberId]);
    };
    auto any = [](std::string_view t) { return std::optional<std::string>(t); };
    // The year field is optional and the number field required; both accept any text unchanged.
    add(
        {yearId, "取得年度" + s, kFramePermit, Kind::Text, {}, false, false},
        [year, stored](const R& r) { return permitYear(r.*stored, r.*year); }, join, any);
    add(
        {numberId, "許可番号" + s, kFramePermit, Kind::Text, {}, true, false},
        [stored](const R& r) { return permitNumber(r.*stored); }, join, any);
  };

  // The period line. The record has no column named for the first and the
  // last day: they are the third and the sixth of its six period columns,
  // 更新月 and 更新日.
  add(
      {"TextJnendo", "事業年度", kFrameCompany, Kind::Number, {}, true, false},
      [](const R& r) { return blankZero(r.key.事業年度); }, [](R&) {},
      [](std::string_view t) { return acceptNumber(t, kInputLimit); });
  // An era year: the era beside it and the year within that era; the
  // record keeps the Heisei year (令和7 is 37). A year not entered yet is
  // read as 令和.
  auto eraYear = [&](const std::string& eraId, const std::string& id, const std::string& label,
                     std::int16_t R::*year, std::int16_t R::*month, std::int16_t R::*day) {
    // The era combo and the year field both store through this, so the Heisei year is rebuilt from
    // whichever era and year texts are current. When heiseiYearOf gives nothing, the record keeps
    // its old year.
    auto store = [this, eraId, id, year](R& r) {
      const auto typed = static_cast<int>(parseAmount(texts_[id]));
      if (auto heisei = heiseiYearOf(texts_[eraId], typed)) r.*year = static_cast<std::int16_t>(*heisei);
    };
    // besideNext places the era combo on the same line as the year field added after it.
    FormField era{eraId, "元号", kFrameCompany, Kind::Choice, eraChoices(), true, false};
    era.besideNext = true;
    add(
        era,
        [year, month, day](const R& r) {
          // A zero year has not been entered yet, so 令和 is shown instead of asking eraOf.
          return std::string(r.*year == 0 ? kReiwa : eraOf(r.*year, r.*month, r.*day).era);
        },
        store, [](std::string_view t) { return matchChoice(eraChoices(), t); });
    add(
        {id, label, kFrameCompany, Kind::Number, {}, true, false},
        [year, month, day](const R& r) { return blankZero(eraOf(r.*year, r.*month, r.*day).year); },
        store, [](std::string_view t) { return acceptNumber(t, kShortLimit - kReiwaOffset); });
  };
  // Each era year passes its own month and day columns so that eraOf can place the full date in
  // the right era.
  eraYear("ComboEra0", "TextYear0", "期初年", &R::期初年, &R::期初月, &R::更新月);
  choice("ComboKithuki0", "期初月", kFrameCompany, &R::期初月, monthChoices(), true);
  // The two period day fields are the only period parts that are not required.
  choice("ComboKiDay0", "期初日", kFrameCompany, &R::更新月, dayChoices(), false);
  eraYear("ComboEra1", "TextYear1", "期末年", &R::期末年, &R::期末月, &R::更新日);
  choice("ComboKithuki1", "期末月", kFrameCompany, &R::期末月, monthChoices(), true);
  choice("ComboKiDay1", "期末日", kFrameCompany, &R::更新日, dayChoices(), false);

  text("txtConame", "会社名", kFrameCompany, &R::会社名, true, true);
  text("txtKana", "（フリガナ）", kFrameCompany, &R::フリガナ, true, true);
  text("TextPostNo", "郵便番号", kFrameCompany, &R::郵便番号, true, false);
  // An open choice: text that matches no prefecture is not refused, but it clears the field to an
  // empty text.
  add(
      {"ComboFuken", "住所1", kFrameCompany, Kind::OpenChoice, prefectureChoices(), true, true},
      [](const R& r) { return r.住所1; }, [this](R& r) { r.住所1 = texts_["ComboFuken"]; },
      [](std::string_view t) {
        return std::optional<std::string>(matchChoice(prefectureChoices(), t).value_or(""));
      });
  text("txtAdd2", "住所2", kFrameCompany, &R::住所2, true, true);
  text("txtAdd3", "住所3", kFrameCompany, &R::住所3, true, true);
  text("txtName", "申請者名", kFrameCompany, &R::申請者名, true, true);
  text("txtTelno", "電話番号", kFrameCompany, &R::電話番号, true, false);
  eraYear("ComboSinsaEra", "txtSinsanen", "審査基準年", &R::審査基準年, &R::審査基準月,
          &R::審査基準日);
  choice("ComboSinsaTuki", "審査基準月", kFrameCompany, &R::審査基準月, monthChoices(), true);
  choice("ComboSinsaDay", "審査基準日", kFrameCompany, &R::審査基準日, dayChoices(), true);
  // Never typed: accept refuses everything and store does nothing. recomputeMonths writes both the
  // record and this field's text.
  add(
      {"Text決算月数", "決算月数", kFrameCompany, Kind::Computed, {}, true, false},
      [](const R& r) { return shown(r.決算月数); }, [](R&) {},
      [](std::string_view) { return std::nullopt; });
  // The column holds the kind's text itself; a stored value not in the list shows as empty.
  add(
      {"ComboCokubun", "法人または個人の区分", kFrameCompany, Kind::Choice, companyKinds(), true,
       false},
      [](const R& r) { return matchChoice(companyKinds(), r.法人または個人の区分).value_or(""); },
      [this](R& r) { r.法人または個人の区分 = texts_["ComboCokubun"]; },
      [](std::string_view t) { return matchChoice(companyKinds(), t); });

  authority("CombochijiNow", "大臣知事コードA", &R::大臣知事コードA);
  check("chkDaijinkubunA", "大臣区分A", &R::大臣区分A);
  check("chkTijikubunA", "知事区分A", &R::知事区分A);
  check("chkTokusyukubunA", "特殊区分A", &R::特殊区分A);
  check("chkIppankubunA", "一般区分A", &R::一般区分A);
  // The record's 取得年度A is never saved: the year travels in 許可番号A.
  permit("txtSyutokuA", "txtKyokanoA", 'A', &R::取得年度A, &R::許可番号A, false);
  authority("CombochijiOLD", "大臣知事コードB", &R::大臣知事コードB);
  check("chkDaijinkubunB", "大臣区分B", &R::大臣区分B);
  check("chkTijikubunB", "知事区分B", &R::知事区分B);
  check("chkTokusyukubunB", "特殊区分B", &R::特殊区分B);
  check("chkIppankubunB", "一般区分B", &R::一般区分B);
  // Unlike A, B also writes the year to its own column 取得年度B, besides the joined number.
  permit("txtSyutokuB", "txtKyokanoB", 'B', &R::取得年度B, &R::許可番号B, true);

  // The number lambda deduces each member's type, so the limit follows the column's width.
  number("txtJikoshihonA", "基準決算の自己資本額", kFrameOther, &R::基準決算の自己資本額, true,
         false);
  number("txtJikoshihonB", "前期決算の自己資本額", kFrameOther, &R::前期決算の自己資本額, true,
         false);
  number("txtGsyokuin", "技術職員数", kFrameOther, &R::技術職員数, true, false);
  number("txtKsyokuinA", "建設業に従事する職員の数A", kFrameOther, &R::建設業に従事する職員の数A,
         true, false);
  number("txtKsyokuinB", "建設業に従事する職員の数B", kFrameOther, &R::建設業に従事する職員の数B,
         true, false);
  number("txtEigyoendo", "営業年度", kFrameOther, &R::営業年度, true, false);
  // Fills texts_ now that every field exists; refresh also forgets the last reading.
  refresh();
}

// A linear search in field order; -1 means the id is not a field of this form.
int CompanyForm::indexOf(const std::string& id) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].id == id) return static_cast<int>(i);
  return -1;
}

std::string CompanyForm::authorityText(const std::string& code) const {
  // An empty code shows as the list's empty entry.
  if (code.empty()) return {};
  for (const std::string& e : authorities_)
    if (codeOf(e) == code) return e;
  return code;  // a code the list does not know stays visible
}

// Overwrites every control's text from the record, discarding typed text that was never stored.
void CompanyForm::refresh() {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    texts_[fields_[i].id] = bindings_[i].show(ctx_.ds.company);
  lastReading_.clear();
}

// An id that is not a field reads as empty.
std::string CompanyForm::value(const std::string& id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? std::string() : it->second;
}

// 決算月数 is the only computed field, so only it and ids that are not fields are disabled.
bool CompanyForm::enabled(const std::string& id) const {
  const int i = indexOf(id);
  return i >= 0 && fields_[static_cast<std::size_t>(i)].kind != Kind::Computed;
}

// Returns false and leaves the control unchanged when the id is unknown or accept refuses the
// text.
bool CompanyForm::setValue(const std::string& id, const std::string& text, UserDialogs& dialogs) {
  const int i = indexOf(id);
  if (i < 0) return false;
  const Binding& b = bindings_[static_cast<std::size_t>(i)];
  std::optional<std::string> kept = b.accept(text);
  if (!kept) return false;

  if (id == "TextJnendo") {
    // Not an edit of the record: another number opens that fiscal year.
    const double year = parseAmount(*kept);
    // Example: 1001 shows "0" with a beep and asks for nothing; 5 while year 4 is open asks for
    // year 5. An empty text is kept but asks for nothing.
    if (year > kLastPeriodNumber) {
      texts_[id] = "0";
      dialogs.beep();
    } else {
      texts_[id] = *kept;
      if (!kept->empty() && year != ctx_.ds.key.事業年度 && yearRequested_)
        yearRequested_(static_cast<int>(year));
    }
    return true;
  }

  // texts_ must hold the kept text before store runs, because every store function reads the text
  // from there.
  texts_[id] = *kept;
  b.store(ctx_.ds.company);
  // The months are computed from the record after the store, so they use the value just written.
  if (changesMonths(id)) recomputeMonths();
  // A new company name ends the composition, so the next reading is appended even if it equals the
  // last one.
  if (id == "txtConame") lastReading_.clear();
  if (edited_) edited_();
  return true;
}

void CompanyForm::recomputeMonths() {
  const R& c = ctx_.ds.company;
  // The six period columns go in start-then-end order; when periodMonths gives no count, the old
  // 決算月数 and its text stay.
  const auto months = periodMonths({c.期初年, c.期初月, c.更新月, c.期末年, c.期末月, c.更新日});
  if (!months) return;
  ctx_.ds.company.決算月数 = static_cast<std::int16_t>(*months);
  texts_["Text決算月数"] = shown(*months);
}

void CompanyForm::nameComposing(std::string_view name, std::string_view reading) {
  std::string& kana = texts_["txtKana"];
  // An empty name clears the reading field and writes that through to フリガナ.
  if (name.empty()) {
    kana.clear();
    lastReading_.clear();
  } else if (!reading.empty() && reading != lastReading_) {
    kana += reading;
    lastReading_ = reading;
  } else {
    return;
  }
  // The reading reaches the record directly, without going through setValue's accept.
  ctx_.ds.company.フリガナ = kana;
  if (edited_) edited_();
}

// Values of blanks only count as empty; TextJnendo and 決算月数 are checked like every other field.
std::vector<std::string> CompanyForm::requiredEmpty() const {
  std::vector<std::string> out;
  for (const FormField& f : fields_)
    if (f.required && trimBlanks(value(f.id)).empty()) out.push_back(f.id);
  return out;
}

}  // namespace qn::session
