// qnorde csv export / csv import: the CSV exchange of the data-entry tables,
// through the same workspace grids the window shows.
#include <ostream>

#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "session/csv_exchange.h"
#include "session/workspace.h"

namespace qn::cli {

namespace {

constexpr const char* kExportUsage =
    "csv export NAME --year N [--sim K] --table 完工高|技術職員|損益計算書|貸借対照表 --out FILE";
constexpr const char* kImportUsage =
    "csv import NAME --year N [--sim K] --table 完工高|技術職員|損益計算書|貸借対照表 FILE [--yes]";

session::CsvTable tableOption(Invocation& inv) {
  auto name = inv.takeOption("--table");
  if (!name) throw CommandError{"--table を指定して下さい", 2};
  auto table = session::csvTableNamed(*name);
  if (!table)
    throw CommandError{*name + ": 表は 完工高, 技術職員, 損益計算書, 貸借対照表 のいずれかです", 2};
  return *table;
}

int exportCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const session::CsvTable table = tableOption(inv);
  auto out = inv.takeOption("--out");
  if (!out) throw CommandError{"--out を指定して下さい", 2};
  inv.expectArgs(1, kExportUsage);
  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  session::Workspace ws(s);
  std::vector<const session::GridSheet*> grids;
  for (auto* g : ws.csvGrids(static_cast<int>(table))) grids.push_back(g);
  writeUserFile(inv, *out, session::exportCsv(table, grids));
  inv.out << "完了\n";
  return 0;
}

int importCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const session::CsvTable table = tableOption(inv);
  CliDialogs dialogs(inv.takeFlag("--yes"), inv.out, inv.err);
  inv.expectArgs(2, kImportUsage);
  const std::filesystem::path path = inv.args[1];
  const std::string bytes = readUserFile(path);
  // A name the user would be asked about needs --yes; the question says so.
  if (!session::csvFileNameAccepted(table, path.filename().string(), dialogs)) throw CommandError{};
  session::Session& s = openDataSetForWriting(inv, inv.args[0], year, sim);
  session::Workspace ws(s);
  if (auto r = session::importCsv(table, bytes, ws.csvGrids(static_cast<int>(table)), ws.data());
      !r)
    throw CommandError{r.failure().message};
  // The window keeps an import in the working copy until the user saves; a
  // command has no later save, so it saves at once.
  if (auto saved = ws.save(dialogs); !saved) throw CommandError{saved.failure().message};
  inv.out << path.filename().string() << " を取り込みました。\n";
  return 0;
}

}  // namespace

void addCsvCommands(std::vector<Command>& out) {
  out.push_back(Command{{"csv", "export"}, kExportUsage, exportCommand});
  out.push_back(Command{{"csv", "import"}, kImportUsage, importCommand});
}

}  // namespace qn::cli
