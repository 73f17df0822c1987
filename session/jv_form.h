// The joint-venture window ("経常JV") without its widgets: the member list
// with its ticks, the firm typed in or the member shown, the two modes of
// the fields, the buttons' states and what 新規, 保存, 削除 and JV 計算 do.
// The window shows this object's sheets and forwards the clicks; every
// check, message and figure comes from here and from the keishin layer the
// command line uses too.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"
#include "keishin/jv_evaluation.h"
#include "keishin/jv_store.h"
#include "keishin/jv_typed.h"
#include "keishin/score_tables.h"

namespace qn::session {

class Session;

// What the data set on show gives the window: the year a typed member is
// kept under (the year of its 審査基準日) and the X1 scale of the
// evaluation. Without a data set on show the year is 0 and the scale the
// new one.
struct JvDataSetContext {
  std::int16_t year = 0;
  bool newStandard = true;
};
JvDataSetContext jvDataSetContext(const Session& session);

inline constexpr std::string_view kJvWindowTitle = "経常JV";

enum class JvFormMode {
  Entry,  // a firm is typed in: the input fields take input
  View,   // a member of the list is shown: every field is read-only
};

// The columns of the work-type table, in the table's order.
enum class JvColumn {
  工事の種類,
  申請,
  許可,
  総合評点P,
  基準決算以前,
  基準決算,
  平均,
  評点X1,
  一級,
  二級,
  その他,
  評点Z,
};
inline constexpr int kJvColumnCount = 12;

// The firm-wide fields beside the table, by their controls' names.
inline constexpr std::string_view kJvNameField = "TextComName";
inline constexpr std::string_view kJvYField = "TextYTan";
inline constexpr std::string_view kJvCapitalField = "TextX2_0";
inline constexpr std::string_view kJvStaffField = "TextX2_1";
// Text社会性 0 … 4: the four parts of W (shown only) and W.
std::string jvSocialField(int part);

class JvForm {
 public:
  JvForm(keishin::ClassJV経審& store, const keishin::Class経審Tables_Serach& tables,
         JvDataSetContext context);

  // Opening: the list is read from its file again and shown with no tick;
  // the fields are empty in entry mode; "データ保存" and "データ削除" are
  // off. A file that cannot be read fails with its message (the list is
  // then empty and stays so until the file is dealt with).
  Result<void> open();

  const JvDataSetContext& context() const { return context_; }
  const keishin::ClassJV経審& store() const { return store_; }

  // ---- the member list (indices from 0, in list order)

  const std::vector<keishin::JvMember>& members() const { return store_.members(); }
  bool ticked(int index) const;
  // Ticks or unticks a member; false outside the list.
  bool setTicked(int index, bool on);
  int tickedCount() const;
  // A click on a member: it is shown in view mode with its total row
  // summed again, and "データ削除" turns on. False outside the list.
  bool showMember(int index);
  // The member shown, −1 in entry mode.
  int shownMember() const { return shown_; }

  // ---- the fields

  JvFormMode mode() const { return mode_; }
  // What the fields show: in view mode the member clicked, in entry mode
  // the firm as typed so far (rows labelled, sub-entries with their
  // parent's 申請 and 許可, the total row summed).
  const keishin::JvMember& record() const { return record_; }
  // The text a cell of the work-type table shows (row 0 … 32). In entry
  // mode a field not typed into since the form was cleared is empty, and so
  // are the fields only a registered member fills.
  std::string cellText(int row, JvColumn column) const;
  // Whether a cell takes input now.
  bool cellTakesInput(int row, JvColumn column) const;
  // Cells that never take input (the figures of a registered member and
  // the total row's sums).
  static bool cellNeverTakesInput(int row, JvColumn column);
  // The texts a spinner cell steps through; empty for any other cell.
  static std::vector<std::string> cellChoices(int row, JvColumn column);
  // The user left a cell with `text` in it. A spinner takes one of its
  // texts; a number is held to its bounds (a beep through `dialogs` when it
  // was outside them, or was no number) and a 平均 sums the total row again.
  // False when the cell takes no input now or the text is refused.
  bool setCell(int row, JvColumn column, const std::string& text, UserDialogs& dialogs);

  // The firm-wide fields: their texts, whether they take input now, and
  // the user leaving one with `text` in it (held to its bounds as the
  // cells are).
  std::string fieldText(std::string_view id) const;
  bool fieldTakesInput(std::string_view id) const;
  bool setField(std::string_view id, const std::string& text, UserDialogs& dialogs);

  // ---- the buttons

  bool saveEnabled() const { return saveEnabled_; }
  bool deleteEnabled() const { return deleteEnabled_; }
  // "(&G)JV 計算": on while a member is ticked.
  bool calculateEnabled() const { return tickedCount() != 0; }

  // "新規企業データ入力": the fields cleared, entry mode, "データ保存" on.
  void newEntry();
  // "データ保存": the firm typed in is stored under its name (replacing a
  // member of that name) with the data set's year; the list is shown again
  // without ticks and "データ保存" turns off. A refused name, an unreadable
  // or unwritable file fails with its message (caption
  // keishin::kJvSaveTitle) and the form stays as it is.
  Result<int> save();
  // "データ削除": the member shown leaves the list after the user confirmed
  // twice; the list is read back, the form cleared into entry mode and
  // "データ削除" turns off. Cancelled at either question: nothing changes.
  Result<void> deleteShown(UserDialogs& dialogs);
  // "(&G)JV 計算": the ticked members evaluated as one firm on the data
  // set's X1 scale; without a tick it fails with "データが選択されていません。"
  // (caption "JVの計算").
  Result<keishin::JvEvaluation> calculate() const;

 private:
  void clearForm();
  void rebuildList();
  // The record of the typed firm, as the fields show it.
  void showTyped();
  bool setNumber(std::string key, keishin::JvTypedField field, double& value,
                 const std::string& text, UserDialogs& dialogs);

  keishin::ClassJV経審& store_;
  const keishin::Class経審Tables_Serach& tables_;
  JvDataSetContext context_;
  std::vector<bool> ticked_;
  JvFormMode mode_ = JvFormMode::Entry;
  keishin::JvTypedForm typed_;
  // The number fields typed into since the form was cleared.
  std::set<std::string> filled_;
  keishin::JvMember record_;
  int shown_ = -1;
  bool saveEnabled_ = false;
  bool deleteEnabled_ = false;
};

}  // namespace qn::session
