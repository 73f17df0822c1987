// qnorde list / delete-simulation / rename-simulation / delete-year /
// backup / read / delete-file: the data-file commands of the program.
#include <algorithm>
#include <ostream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "store/catalogue.h"
#include "store/file_names.h"
#include "session/lifecycle.h"

namespace qn::cli {

namespace {

store::DataFileCatalogue catalogueOf(Invocation& inv) {
  CliDialogs dialogs(false);
  store::DataFileCatalogue catalogue;
  if (!store::rebuildCatalogue(inv.ctx, inv.password(), dialogs, catalogue))
    throw CommandError{dialogs.lastMessage()};
  return catalogue;
}

// The catalogue position of NAME's year --year N (and --sim K).
store::CataloguePosition positionOf(const Invocation& inv, const store::DataFileCatalogue& catalogue,
                                    const std::string& name, long year, long sim) {
  for (std::size_t f = 0; f < catalogue.files.size(); ++f) {
    if (!store::sameDataFileName(catalogue.files[f].baseName, name)) continue;
    const auto& years = catalogue.files[f].years;
    for (std::size_t y = 0; y < years.size(); ++y) {
      if (years[y].事業年度 != year) continue;
      store::CataloguePosition at{static_cast<int>(f) + 1, static_cast<int>(y) + 1,
                                  static_cast<int>(sim), std::string(store::kRealDataTitle)};
      if (sim > 0) {
        const auto* entry = catalogue.simulation(at.file, at.year, static_cast<int>(sim));
        if (!entry) throw CommandError{session::noSimulationMessage(sim)};
        at.nodeTitle = entry->dataLabel;
      }
      return at;
    }
    throw CommandError{session::noYearMessage(year)};
  }
  if (auto file = store::findDataFile(inv.ctx.userDbFolder, name))
    throw CommandError{file->filename().string() +
                       ": 開けないか、Q_Nordeのデータファイルではないため一覧にありません"};
  throw CommandError{name + ": データファイルがありません"};
}

// Done prints the command's last message; anything else is the error line.
int finish(Invocation& inv, session::Outcome outcome, const CliDialogs& dialogs,
           const std::string& done) {
  if (outcome == session::Outcome::Done) {
    inv.out << (dialogs.lastMessage().empty() ? done : dialogs.lastMessage()) << "\n";
    return 0;
  }
  throw CommandError{dialogs.lastMessage().empty() ? "実行されませんでした" : dialogs.lastMessage()};
}

// Every file that makes a catalogue entry is listed; each one that does not
// is named on the error stream with its reason, and the exit code says so.
int list(Invocation& inv) {
  inv.expectArgs(0, "list");
  CliDialogs dialogs(false);
  store::DataFileCatalogue catalogue;
  std::vector<store::RejectedFile> rejected;
  store::rebuildCatalogue(inv.ctx, inv.password(), dialogs, catalogue, &rejected);
  inv.out << "file\t事業年度\tSeqNo\tﾀｲﾄﾙ\tﾃﾞｰﾀﾗﾍﾞﾙ\n";
  for (const auto& f : catalogue.files)
    for (const auto& y : f.years) {
      inv.out << f.baseName << "\t" << y.事業年度 << "\t" << y.SeqNo << "\t"
              << store::kRealDataTitle << "\t" << y.company.periodEnd << "期\n";
      for (std::size_t n = 0; n < y.simulations.size(); ++n)
        inv.out << f.baseName << "\t" << y.事業年度 << "\t" << y.SeqNo << "\t"
                << simulationTitle(static_cast<int>(n) + 1) << "\t" << y.simulations[n].dataLabel
                << "\n";
    }
  std::sort(rejected.begin(), rejected.end(),
            [](const auto& a, const auto& b) { return a.fileName < b.fileName; });
  for (const auto& r : rejected) inv.err << "qnorde: " << r.fileName << ": " << r.reason << "\n";
  return rejected.empty() ? 0 : 1;
}

}  // namespace

void addLifecycleCommands(std::vector<Command>& out) {
  out.push_back(Command{{"list"}, "list", list});
  out.push_back(Command{
      {"delete-simulation"}, "delete-simulation NAME --year N --sim K [--yes]", [](Invocation& inv) {
        const long year = selectionOption(inv, "--year", std::nullopt);
        const long sim = selectionOption(inv, "--sim", std::nullopt);
        CliDialogs dialogs(inv.takeFlag("--yes"));
        inv.expectArgs(1, "delete-simulation NAME --year N --sim K [--yes]");
        auto catalogue = catalogueOf(inv);
        auto at = positionOf(inv, catalogue, inv.args[0], year, sim);
        if (sim <= 0) throw CommandError{"--sim には 1 以上を指定して下さい", 2};
        return finish(inv, session::deleteSimulation(inv.ctx, inv.password(), at, dialogs, catalogue),
                      dialogs, "削除しました。");
      }});
  out.push_back(Command{
      {"rename-simulation"}, "rename-simulation NAME --year N --sim K --title T",
      [](Invocation& inv) {
        const long year = selectionOption(inv, "--year", std::nullopt);
        const long sim = selectionOption(inv, "--sim", std::nullopt);
        auto title = inv.takeOption("--title");
        if (!title) throw CommandError{"--title を指定して下さい", 2};
        inv.expectArgs(1, "rename-simulation NAME --year N --sim K --title T");
        auto catalogue = catalogueOf(inv);
        auto at = positionOf(inv, catalogue, inv.args[0], year, sim);
        if (sim <= 0) throw CommandError{"--sim には 1 以上を指定して下さい", 2};
        CliDialogs dialogs(false);
        return finish(inv,
                      session::renameSimulation(inv.ctx, inv.password(), at, *title, dialogs, catalogue),
                      dialogs, *title + " に変更しました。");
      }});
  out.push_back(Command{
      {"delete-year"}, "delete-year NAME --year N [--yes]", [](Invocation& inv) {
        const long year = selectionOption(inv, "--year", std::nullopt);
        CliDialogs dialogs(inv.takeFlag("--yes"));
        inv.expectArgs(1, "delete-year NAME --year N [--yes]");
        auto catalogue = catalogueOf(inv);
        auto at = positionOf(inv, catalogue, inv.args[0], year, 0);
        return finish(inv, session::deleteFiscalYear(inv.ctx, inv.password(), at, dialogs, catalogue),
                      dialogs, "削除しました。");
      }});
  out.push_back(Command{{"backup"}, "backup NAME DEST", [](Invocation& inv) {
                          inv.expectArgs(2, "backup NAME DEST");
                          auto file = existingDataFile(inv, inv.args[0]);
                          CliDialogs dialogs(false);
                          auto outcome = session::evacuateDataFile(
                              inv.ctx, inv.password(), file,
                              std::filesystem::absolute(inv.args[1]), dialogs);
                          if (outcome == session::Outcome::Retry && dialogs.lastMessage().empty())
                            throw CommandError{"待避先が待避元と同じです"};
                          return finish(inv, outcome, dialogs, "待避しました。");
                        }});
  out.push_back(Command{{"read"}, "read FILE [--yes]", [](Invocation& inv) {
                          CliDialogs dialogs(inv.takeFlag("--yes"));
                          inv.expectArgs(1, "read FILE [--yes]");
                          store::DataFileCatalogue catalogue;
                          return finish(inv,
                                        session::importDataFile(inv.ctx, inv.password(),
                                                              std::filesystem::absolute(inv.args[0]),
                                                              dialogs, catalogue),
                                        dialogs, "読み込みました。");
                        }});
  out.push_back(Command{{"delete-file"}, "delete-file NAME [--yes]", [](Invocation& inv) {
                          CliDialogs dialogs(inv.takeFlag("--yes"));
                          inv.expectArgs(1, "delete-file NAME [--yes]");
                          auto file = existingDataFile(inv, inv.args[0]);
                          store::DataFileCatalogue catalogue;
                          return finish(inv,
                                        session::deleteDataFile(inv.ctx, inv.password(), file, dialogs,
                                                              catalogue),
                                        dialogs, "削除しました。");
                        }});
}

}  // namespace qn::cli
