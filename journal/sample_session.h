// The sample window ("自動仕訳　科目サンプルの設定と追加"): the category
// buttons, the title list, the grid of the shown sample's accounts, "採用",
// and in maintenance mode (the title text "xov") "登録" and "削除" of
// samples. Messages go through the dialog port.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "journal/samples.h"

namespace qn::journal {

inline constexpr std::string_view kMaintenanceCode = "xov";
// The grid rows emptied when a title is chosen (1–14); rows 1–9 are read.
inline constexpr int kSampleGridRows = 14;

class SampleSession {
 public:
  SampleSession(SampleLibrary& library, UserDialogs& dialogs, bool extendedItems);

  // Opening the window: the cancelled state, category button 0 pressed.
  void open();

  // ---- what the window shows
  int category() const { return category_; }
  const std::vector<std::string>& titles() const { return titles_; }
  const std::string& titleText() const { return titleText_; }
  // The grid cell of row 1–14 of a side (debit column 1, credit column 2).
  const std::string& cell(int row, Side side) const;
  // Buttons "登録" and "削除" are shown and rows 1–9 are drop-down cells:
  // from the moment the title text was "xov" until the window closes.
  bool maintenance() const { return maintenance_; }
  // The drop-down of a column in maintenance mode: the B/S accounts, two
  // separators, the P/L accounts and the appropriation accounts of the side.
  std::vector<std::string> dropDown(Side side) const;
  bool cancelled() const { return cancelled_; }
  // What the last "採用" chose (kept until the next one).
  const ChosenAccounts& chosen() const { return chosen_; }
  bool closed() const { return closed_; }
  // A side read back from the grid: rows 1 … k, k the last non-empty row
  // among rows 1–9.
  std::vector<std::string> column(Side side) const;

  // ---- the controls
  // Category button k (0–5): the title list of that category, its first
  // title chosen when there is one.
  void chooseCategory(int k);
  // Choosing a title of the list: the grid shows the first sample of that
  // title (any category).
  void chooseTitle(const std::string& title);
  // Typing in the title box: only the text changes ("xov" opens maintenance).
  void setTitleText(const std::string& text);
  // A cell of rows 1–9 in maintenance mode; a separator empties it. False
  // when the cell is locked.
  bool setCell(int row, Side side, const std::string& account);
  // "採用": the grid's accounts resolved; the window closes, not cancelled.
  ChosenAccounts adopt();
  // "登録" (maintenance mode): the grid as a new sample of the pressed
  // category under the title text. Refused on a duplicate title.
  session::Result<void> registerShown();
  // "削除" (maintenance mode): the rows of the shown title in the pressed
  // category, as many as the grid's longer side, then every sample reloaded.
  session::Result<void> deleteShown();
  // "クリア": the grid and the title text emptied.
  void clear();
  // The close box: the window closes in the cancelled state.
  void close() { closed_ = true; }

 private:
  void emptyGrid();

  SampleLibrary& library_;
  UserDialogs& dialogs_;
  bool extended_;
  int category_ = 0;
  std::vector<std::string> titles_;
  std::string titleText_;
  std::array<std::array<std::string, kSampleGridRows>, 2> grid_;
  ChosenAccounts chosen_;
  bool cancelled_ = true;
  bool maintenance_ = false;
  bool closed_ = false;
};

// The journal window's "(&A)自動仕訳の選択": fills the shown slip from the
// window once it closed; nothing when it closed cancelled.
FillResult fillFromWindow(JournalSession& journal, const SampleSession& window,
                          UserDialogs& dialogs);

}  // namespace qn::journal
