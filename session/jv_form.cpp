/*
 * Holds the joint-venture window's state without widgets: one tick per list member, a typed firm
 * with the set of number fields typed into, the record the fields show, and the two button flags.
 * Every edit goes through setCell or setField into typed_, and showTyped then rebuilds record_
 * from it, so cellText and fieldText read record_ in both modes and only hide untouched fields in
 * entry mode. The tick vector is sized to the store's members by rebuildList, which runs after
 * each read or change of the store, so ticks line up with list indices. calculate hands those
 * ticks and members to the keishin evaluation.
 */
#include "session/jv_form.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/number_formats.h"
#include "app/values.h"
#include "keishin/jv_delete.h"
#include "keishin/keishin.h"
#include "session/session.h"

namespace qn::session {

using keishin::JvTypedField;
using keishin::kJvTotalRow;

namespace {

// The four parts of W plus W itself, in the order of jvSocialField's parts 0 to 4; only kWPart
// takes input.
constexpr int kSocialParts = 5;
constexpr int kWPart = 4;  // Text社会性 4: W itself

bool isRow(int row) {
  return row >= 0 && row < keishin::kJvRowCount;
}

// The key of a number field in the set of fields typed into.
std::string cellKey(int row, JvColumn column) {
  // The key for row 3, column 平均 (enum position 6) is "3:6"; the firm-wide fields use their
  // control names as keys, which never have this form.
  return std::to_string(row) + ":" + std::to_string(static_cast<int>(column));
}

// The staff columns and the field each is held as.
std::optional<JvTypedField> numberFieldOf(JvColumn column) {
  // Only these four columns are typed numbers; the nullopt for every other column is what makes
  // cellTakesInput refuse them.
  switch (column) {
    case JvColumn::平均:
      return JvTypedField::平均;
    case JvColumn::一級:
      return JvTypedField::一級;
    case JvColumn::二級:
      return JvTypedField::二級;
    case JvColumn::その他:
      return JvTypedField::その他;
    default:
      return std::nullopt;
  }
}

// These two columns step through fixed texts (cellChoices) instead of taking a typed number.
bool isSpinner(JvColumn column) {
  return column == JvColumn::申請 || column == JvColumn::許可;
}

}  // namespace

std::string jvSocialField(int part) {
  return "Text社会性_" + std::to_string(part);
}

// Without a data set the defaults apply: year 0 and the new X1 scale.
JvDataSetContext jvDataSetContext(const Session& session) {
  if (!session.hasDataSet()) return {};
  const store::CompanyRecord& c = session.dataSet().company;
  return JvDataSetContext{c.審査基準年, keishin::isNewStandard(c)};
}

JvForm::JvForm(keishin::ClassJV経審& store, const keishin::Class経審Tables_Serach& tables,
               JvDataSetContext context)
    : store_(store), tables_(tables), context_(context) {
  // record_ now holds the labelled empty firm; ticked_ stays empty until open or a save reads the
  // list.
  clearForm();
}

// The read's result is returned only after the form is reset, so even a failed read leaves ticks
// sized to whatever the store holds and both buttons off.
Result<void> JvForm::open() {
  const Result<void> read = keishin::loadJvList(store_);
  rebuildList();
  clearForm();
  saveEnabled_ = false;
  deleteEnabled_ = false;
  return read;
}

void JvForm::rebuildList() {
  // Every member starts unticked; indices shift when the store changes, so old ticks cannot be
  // kept.
  ticked_.assign(store_.members().size(), false);
}

void JvForm::clearForm() {
  mode_ = JvFormMode::Entry;
  typed_ = {};
  // An empty filled_ makes every number field of entry mode show blank, not 0.
  filled_.clear();
  shown_ = -1;
  showTyped();
}

void JvForm::showTyped() {
  // record_ is derived wholly from typed_ and the year, so totals and sub-entries follow each
  // edit.
  record_ = keishin::jvMemberOfTypedForm(typed_, context_.year);
}

// ---- the member list

bool JvForm::ticked(int index) const {
  return index >= 0 && index < static_cast<int>(ticked_.size()) &&
         ticked_[static_cast<std::size_t>(index)];
}

bool JvForm::setTicked(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(ticked_.size())) return false;
  ticked_[static_cast<std::size_t>(index)] = on;
  return true;
}

int JvForm::tickedCount() const {
  return static_cast<int>(std::count(ticked_.begin(), ticked_.end(), true));
}

bool JvForm::showMember(int index) {
  keishin::JvRecord copy;
  // On failure the form is left exactly as it was. saveEnabled_ is not touched, but save refuses
  // in view mode anyway.
  if (!store_.GetHandOpen(index, copy)) return false;
  record_ = copy.member();
  keishin::recomputeJvTotalRow(record_);
  mode_ = JvFormMode::View;
  shown_ = index;
  deleteEnabled_ = true;
  return true;
}

// ---- the work-type table

bool JvForm::cellNeverTakesInput(int row, JvColumn column) {
  // The lock is fixed per cell, not per mode: 平均 is locked only on the total row, and X1 on every
  // row but the total row.
  switch (column) {
    case JvColumn::総合評点P:
    case JvColumn::基準決算以前:
    case JvColumn::基準決算:
    case JvColumn::評点Z:
      return isRow(row);
    case JvColumn::評点X1:
      return isRow(row) && row != kJvTotalRow;  // the total row has no X1
    case JvColumn::平均:
      return row == kJvTotalRow;  // the sum of the rows
    default:
      return false;
  }
}

std::vector<std::string> JvForm::cellChoices(int row, JvColumn column) {
  // The empty text comes first so a spinner can be stepped back to blank.
  if (!keishin::jvRowHasSpinners(row)) return {};
  if (column == JvColumn::申請) return {"", "*"};
  if (column == JvColumn::許可) return {"", "特", "般"};
  return {};
}

bool JvForm::cellTakesInput(int row, JvColumn column) const {
  // Input only in entry mode and never on the total row; spinner columns only on rows that have
  // spinners.
  if (mode_ != JvFormMode::Entry || !isRow(row) || row == kJvTotalRow) return false;
  if (isSpinner(column)) return keishin::jvRowHasSpinners(row);
  return numberFieldOf(column).has_value();
}

std::string JvForm::cellText(int row, JvColumn column) const {
  if (!isRow(row)) return {};
  const keishin::JvRow& r = record_.rows[static_cast<std::size_t>(row)];
  const bool total = row == kJvTotalRow;
  const bool view = mode_ == JvFormMode::View;
  switch (column) {
    case JvColumn::工事の種類:
      return std::string(keishin::jvRowLabel(row));
    case JvColumn::申請:
      return total ? std::string() : r.申請区分;
    case JvColumn::許可:
      return total ? std::string() : r.許可区分;
    case JvColumn::基準決算以前:
      return view ? fmtAmount(r.基準決算以前) : std::string();
    case JvColumn::基準決算:
      return view ? fmtAmount(r.基準決算) : std::string();
    case JvColumn::平均: {
      if (view) return fmtAmount(r.二年平均);
      // A member row's 平均 shows only once its own key is in filled_; the total row shows its sum
      // as soon as any row above it has one, e.g. after typing only row 2.
      if (!total)
        return filled_.count(cellKey(row, column)) ? fmtAmount(r.二年平均) : std::string();
      // The sum shows once any row has an amount typed.
      for (int i = 0; i < kJvTotalRow; ++i)
        if (filled_.count(cellKey(i, JvColumn::平均))) return fmtAmount(r.二年平均);
      return {};
    }
    case JvColumn::総合評点P:
    case JvColumn::評点X1:
    case JvColumn::評点Z: {
      // These figures come only from a registered member, so entry mode always shows them blank.
      if (!view || total) return {};
      const std::int16_t v = column == JvColumn::総合評点P ? r.総合評点P
                             : column == JvColumn::評点X1  ? r.評点X1
                                                           : r.評点Z;
      return fmtAmount(v);
    }
    case JvColumn::一級:
    case JvColumn::二級:
    case JvColumn::その他: {
      if (total) return {};
      const std::int16_t v = column == JvColumn::一級   ? r.一級
                             : column == JvColumn::二級 ? r.二級
                                                        : r.その他;
      if (view || filled_.count(cellKey(row, column))) return fmtAmount(v);
      return {};
    }
  }
  return {};
}

bool JvForm::setNumber(std::string key, JvTypedField field, double& value, const std::string& text,
                       UserDialogs& dialogs) {
  // A blank entry sets 0 and forgets the key, so the cell shows empty again rather than "0".
  if (trimBlanks(text).empty()) {
    value = 0;
    filled_.erase(key);
    return true;
  }
  // Text that is no number is read as far as it is one, with the beep of
  // a value refused.
  const NumberCheck n = validateNumber(text);
  // Invalid text falls back to parseAmount's partial reading; a non-finite result becomes 0 before
  // the bounds check.
  double v = n.valid ? n.value : parseAmount(text);
  if (!std::isfinite(v)) v = 0;
  // holdJvField reports whether the value was outside its field's bounds; the value stored is v as
  // it stands after this call.
  const bool outside = keishin::holdJvField(field, v);
  if (!n.valid || outside) dialogs.beep();
  // The value is always stored and the key kept, even after a beep, so this never refuses.
  value = v;
  filled_.insert(std::move(key));
  return true;
}

bool JvForm::setCell(int row, JvColumn column, const std::string& text, UserDialogs& dialogs) {
  if (!cellTakesInput(row, column)) return false;
  keishin::JvTypedRow& r = typed_.rows[static_cast<std::size_t>(row)];
  if (isSpinner(column)) {
    const auto choices = cellChoices(row, column);
    // Only an exact choice is taken, e.g. "特" or "般" for 許可; any other text leaves the row
    // unchanged.
    if (std::find(choices.begin(), choices.end(), text) == choices.end()) return false;
    (column == JvColumn::申請 ? r.申請区分 : r.許可区分) = text;
  } else {
    double* target = column == JvColumn::平均   ? &r.二年平均
                     : column == JvColumn::一級 ? &r.一級
                     : column == JvColumn::二級 ? &r.二級
                                                : &r.その他;
    // The result is not checked because setNumber always accepts.
    setNumber(cellKey(row, column), *numberFieldOf(column), *target, text, dialogs);
  }
  // A 平均 moves the total row; a spinner of a parent moves its sub-entry.
  showTyped();
  return true;
}

// ---- the firm-wide fields

std::string JvForm::fieldText(std::string_view id) const {
  const bool view = mode_ == JvFormMode::View;
  auto number = [&](double v) {
    // A number field shows in view mode, or in entry mode once its control name is in filled_.
    return view || filled_.count(std::string(id)) ? fmtAmount(v) : std::string();
  };
  if (id == kJvNameField) return view ? record_.企業名 : typed_.企業名;
  if (id == kJvYField) return number(record_.評点Y);
  if (id == kJvCapitalField) return number(record_.自己資本額);
  if (id == kJvStaffField) return number(record_.建設業従事職員数);
  const std::int16_t parts[kSocialParts] = {record_.労働福祉の状況, record_.工事安全成績,
                                            record_.営業年数点数, record_.経理事務士点数,
                                            record_.評点W};
  // Parts 0 to 3 take no input, so their keys never enter filled_ and they stay blank in entry
  // mode.
  for (int p = 0; p < kSocialParts; ++p)
    if (id == jvSocialField(p)) return number(parts[p]);
  return {};
}

bool JvForm::fieldTakesInput(std::string_view id) const {
  if (mode_ != JvFormMode::Entry) return false;
  // W's four parts are a registered data set's; a typed firm gives W only.
  return id == kJvNameField || id == kJvYField || id == kJvCapitalField || id == kJvStaffField ||
         id == jvSocialField(kWPart);
}

bool JvForm::setField(std::string_view id, const std::string& text, UserDialogs& dialogs) {
  if (!fieldTakesInput(id)) return false;
  const std::string key(id);
  if (id == kJvNameField) {
    typed_.企業名 = text;
  } else if (id == kJvYField) {
    setNumber(key, JvTypedField::評点Y, typed_.評点Y, text, dialogs);
  } else if (id == kJvCapitalField) {
    setNumber(key, JvTypedField::自己資本額, typed_.自己資本額, text, dialogs);
  } else if (id == kJvStaffField) {
    setNumber(key, JvTypedField::建設業従事職員数, typed_.建設業従事職員数, text, dialogs);
  } else {
    // Only W reaches this branch, since fieldTakesInput admitted just five ids.
    setNumber(key, JvTypedField::評点W, typed_.評点W, text, dialogs);
  }
  showTyped();
  return true;
}

// ---- the buttons

void JvForm::newEntry() {
  // Unlike open, the list and its ticks are left as they are.
  clearForm();
  saveEnabled_ = true;
  deleteEnabled_ = false;
}

Result<int> JvForm::save() {
  // Refused outside entry mode or before 新規 turned saving on.
  if (mode_ != JvFormMode::Entry || !saveEnabled_)
    return Failure{Reason::Refused, {}, std::string(keishin::kJvSaveTitle)};
  Result<int> saved = keishin::saveJvTypedForm(store_, typed_, context_.year);
  // On failure nothing is rebuilt, so the typed firm and the flags stay as they were.
  if (!saved) return saved;
  // After a save the form stays in entry mode with the typed values still shown; only the ticks
  // are reset.
  rebuildList();
  saveEnabled_ = false;
  return saved;
}

Result<void> JvForm::deleteShown(UserDialogs& dialogs) {
  if (shown_ < 0) return Failure{Reason::Missing, {}};
  Result<void> deleted = keishin::deleteJvMember(store_, shown_, dialogs);
  // A cancel returns before anything changes.
  if (!deleted && deleted.reason() == Reason::Cancelled) return deleted;
  // The list is what the file holds now, whether or not the write went
  // through.
  rebuildList();
  // Any other failure still rebuilt the ticks above, but the form keeps showing the member and 削除
  // stays on.
  if (!deleted) return deleted;
  clearForm();
  deleteEnabled_ = false;
  return {};
}

Result<keishin::JvEvaluation> JvForm::calculate() const {
  return keishin::evaluateTickedJv(tables_, store_.members(), ticked_, context_.newStandard);
}

}  // namespace qn::session
