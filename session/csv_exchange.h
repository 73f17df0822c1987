// CSV export and import of the four data-entry tables. A file holds the
// text of every cell of the table's grids: the two P/L grids one after the
// other, the two B/S grids side by side. An import finds each line's row by
// its caption and puts the amounts in from the right (the newest period is
// the last column), so a file of another period count still fits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/grid_sheet.h"
#include "session/result.h"
#include "store/dataset.h"

namespace qn::session {

enum class CsvTable { CompletedWorks, Staff, ProfitAndLoss, BalanceSheet };

struct CsvTableInfo {
  std::string name;           // "完工高" …, as the command line names it
  std::string exportTitle;    // "完工高のエクスポート"
  std::string filter;         // "Q-Norde完工高(*.csv)|*.csv"
  std::string proposedName;   // "完工高"
  std::string importCaption;  // "CSVﾃﾞｰﾀのｲﾝﾎﾟｰﾄ[完工高]"
  std::string fileWord;       // a file name without it is questioned: "完工"
  bool sideBySide = false;    // the grids stand side by side in a line
};

const CsvTableInfo& csvTableInfo(CsvTable table);
// The table of a name as csvTableInfo gives it; nothing for another name.
std::optional<CsvTable> csvTableNamed(std::string_view name);

// The question asked before a file whose name lacks the table's word is
// read ("ﾌｧｲﾙ名の間違いがありませんか??"): true to go on.
bool csvFileNameAccepted(CsvTable table, const std::string& fileName, UserDialogs& dialogs);

// The file's bytes of the table's grids.
std::string exportCsv(CsvTable table, const std::vector<const GridSheet*>& grids);

// Reads `bytes` into the grids, whose edits go to `workingCopy`. A file that
// does not fit (not Shift-JIS, a line of another field count, cut off, no
// line of a known caption, an amount that does not parse or that a cell
// refuses) fails with "入力ﾃﾞｰﾀの読み込みが失敗しました。" (title "ｲﾝﾎﾟｰﾄ") and
// leaves the working copy as it was.
Result<void> importCsv(CsvTable table, std::string_view bytes, const std::vector<GridSheet*>& grids,
                       store::DataSet& workingCopy);

}  // namespace qn::session
