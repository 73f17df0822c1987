#include "session/csv_exchange.h"

#include <array>
#include <initializer_list>

#include "app/values.h"
#include "store/csv_grid.h"

namespace qn::session {

namespace {

// The texts are appended piece by piece: GCC 12 warns falsely (-Wrestrict)
// on chains of + over temporaries.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out.append(p);
  return out;
}

CsvTableInfo info(const std::string& name, std::string word, bool sideBySide) {
  CsvTableInfo i;
  i.name = name;
  i.exportTitle = joined({name, "のエクスポート"});
  i.filter = joined({"Q-Norde", name, "(*.csv)|*.csv"});
  i.proposedName = name;
  i.importCaption = joined({"CSVﾃﾞｰﾀのｲﾝﾎﾟｰﾄ[", name, "]"});
  i.fileWord = std::move(word);
  i.sideBySide = sideBySide;
  return i;
}

const std::array<CsvTableInfo, 4>& tables() {
  static const std::array<CsvTableInfo, 4> all = {
      info("完工高", "完工", false), info("技術職員", "技術", false),
      info("損益計算書", "損益", false), info("貸借対照表", "貸借", true)};
  return all;
}

const std::string kReadFailed = "入力ﾃﾞｰﾀの読み込みが失敗しました。";

// The caption of a grid row, as compared with a file's.
std::string captionOf(const GridSheet& g, int row) {
  return std::string(trimBlanks(g.cell(row, g.labelColumn()).text));
}

// Writes one line's segment into the grid row of the same caption: the
// columns between caption and periods as they stand, then the amounts from
// the right. False when a cell refuses its text; `matched` once a cell took
// a text (a head row matches its own caption but takes nothing).
bool putSegment(GridSheet& g, const std::vector<std::string>& fields, int filePeriods,
                UserDialogs& dialogs, bool& matched) {
  const int label = g.labelColumn();
  const int first = g.firstPeriodColumn();
  if (static_cast<int>(fields.size()) <= label) return true;
  const std::string caption(trimBlanks(fields[static_cast<std::size_t>(label)]));
  if (caption.empty()) return true;
  for (int row = 0; row < g.rowCount(); ++row) {
    if (captionOf(g, row) != caption) continue;
    auto put = [&](int column, const std::string& text) {
      if (!g.cell(row, column).editable) return true;
      matched = true;
      std::string value(trimBlanks(text));
      // Amounts were written without separators; quoted ones may carry them.
      if (g.cell(row, column).numeric && value.empty()) value.push_back('0');
      return g.setCell(row, column, value, dialogs);
    };
    for (int c = label + 1; c < first; ++c)
      if (!put(c, fields[static_cast<std::size_t>(c)])) return false;
    const int gridPeriods = g.columnCount() - first;
    for (int k = 0; k < std::min(gridPeriods, filePeriods); ++k) {
      const int column = g.columnCount() - 1 - k;
      const auto field = static_cast<std::size_t>(first + filePeriods - 1 - k);
      if (field >= fields.size()) break;
      if (!put(column, fields[field])) return false;
    }
    return true;
  }
  return true;
}

}  // namespace

const CsvTableInfo& csvTableInfo(CsvTable table) {
  return tables()[static_cast<std::size_t>(table)];
}

std::optional<CsvTable> csvTableNamed(std::string_view name) {
  for (std::size_t i = 0; i < tables().size(); ++i)
    if (tables()[i].name == name) return static_cast<CsvTable>(i);
  return std::nullopt;
}

bool csvFileNameAccepted(CsvTable table, const std::string& fileName, UserDialogs& dialogs) {
  if (fileName.find(csvTableInfo(table).fileWord) != std::string::npos) return true;
  return dialogs.askYesNo(messageCaption("ｲﾝﾎﾟｰﾄ"), "ﾌｧｲﾙ名の間違いがありませんか??",
                          Icon::Question);
}

std::string exportCsv(CsvTable table, const std::vector<const GridSheet*>& grids) {
  store::CellTable cells;
  const bool side = csvTableInfo(table).sideBySide;
  std::size_t base = 0;
  for (const GridSheet* g : grids) {
    if (!side) base = cells.size();
    for (int r = 0; r < g->rowCount(); ++r) {
      const auto at = base + static_cast<std::size_t>(r);
      if (cells.size() <= at) cells.resize(at + 1);
      for (int c = 0; c < g->columnCount(); ++c) cells[at].push_back(g->cell(r, c).text);
    }
  }
  // Side by side, a shorter grid's missing rows are blank cells.
  if (side) {
    std::size_t width = 0;
    for (const GridSheet* g : grids) width += static_cast<std::size_t>(g->columnCount());
    for (auto& row : cells) row.resize(width);
  }
  return store::gridCsvBytes(cells);
}

Result<void> importCsv(CsvTable table, std::string_view bytes, const std::vector<GridSheet*>& grids,
                       store::DataSet& workingCopy) {
  auto fail = [&]() -> Result<void> { return Failure{Reason::Invalid, kReadFailed, "ｲﾝﾎﾟｰﾄ"}; };
  auto read = store::readGridCsv(bytes);
  if (!read) return fail();
  const auto& lines = *read;
  const int fields = static_cast<int>(lines.front().size());
  const bool side = csvTableInfo(table).sideBySide;

  // The period count of the file: what is left of a line (of each grid's
  // share of it, side by side) after the columns before the periods.
  int fixed = 0;
  for (const GridSheet* g : grids) {
    if (g->labelColumn() < 0 || g->firstPeriodColumn() <= g->labelColumn()) return fail();
    fixed += g->firstPeriodColumn();
  }
  const int shares = side ? static_cast<int>(grids.size()) : 1;
  const int periods =
      side ? (fields - fixed) / shares : fields - grids.front()->firstPeriodColumn();
  if (periods <= 0 || (side && (fields - fixed) % shares != 0)) return fail();

  // Nothing of a file that does not fit reaches the working copy.
  SilentDialogs quiet;
  const store::DataSet before = workingCopy;
  bool matched = false;
  for (const auto& line : lines) {
    std::size_t at = 0;
    for (GridSheet* g : grids) {
      const auto width = static_cast<std::size_t>(g->firstPeriodColumn() + periods);
      std::vector<std::string> segment;
      if (side) {
        segment.assign(
            line.begin() + static_cast<std::ptrdiff_t>(at),
            line.begin() + static_cast<std::ptrdiff_t>(std::min(at + width, line.size())));
        at += width;
      } else {
        segment = line;
      }
      if (!putSegment(*g, segment, periods, quiet, matched)) {
        workingCopy = before;
        return fail();
      }
    }
  }
  if (!matched) {
    workingCopy = before;
    return fail();
  }
  return {};
}

}  // namespace qn::session
