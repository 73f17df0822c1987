// qnorde list / delete-simulation / rename-simulation / delete-year /
// backup / read / delete-file: the data-file commands of the program.
#include <algorithm>
#include <ostream>

#include "app/values.h"
#include "cli/cli_dialogs.h"
#include "cli/data_files.h"
#include "session/session.h"
#include "store/catalogue.h"
#include "store/file_names.h"
#include "store/orphan_rows.h"

namespace qn::cli {

namespace {

// A command that reported nothing prints `done`. A cancelled one has said
// why (the question it was not given --yes for); any other failure is the
// error line.
int finish(Invocation& inv, const session::Result<void>& result, const CliDialogs& dialogs,
           const std::string& done) {
  // On success, done is printed only when the dialogs wrote nothing, so a command's own report is
  // never followed by a second line.
  if (result) {
    if (!dialogs.reported()) inv.out << done << "\n";
    return 0;
  }
  // A cancellation throws an empty CommandError because the dialog has already said why. An empty
  // failure message gets the generic text; any other message is reduced to one line.
  if (result.reason() == session::Reason::Cancelled) throw CommandError{};
  throw CommandError{result.failure().message.empty() ? "実行されませんでした"
                                                      : CliDialogs::oneLine(result.failure().message)};
}

// The dialogs of a data-file command: its messages are its report.
CliDialogs reporting(Invocation& inv, bool yes) {
  // yes answers the dialogs' questions, and their messages go to inv.out as the command's report.
  return CliDialogs(yes, inv.out, inv.err, CliDialogs::Messages::Output);
}

// NAME's fiscal year --year N (and --sim K) by number.
session::DataSetAddress addressOf(const Invocation& inv, const std::string& name, long year,
                                  long sim) {
  // NAME must be an existing data file. year and sim are narrowed from long to int, and
  // delete-year passes sim 0 here.
  return session::DataSetAddress{existingDataFile(inv, name), static_cast<int>(year),
                                 static_cast<int>(sim)};
}

// Every file that makes a catalogue entry is listed; each one that does not
// is named on the error stream with its reason, and the exit code says so.
int list(Invocation& inv) {
  inv.expectArgs(0, "list");
  // The files it cannot show are listed below, not told one by one.
  SilentDialogs dialogs;
  store::DataFileCatalogue catalogue;
  std::vector<store::RejectedFile> rejected;
  // Rejected files are collected in rejected instead of being told through dialogs, so rebuilding
  // the catalogue never stops on a bad file.
  store::rebuildCatalogue(inv.ctx, inv.password(), dialogs, catalogue, &rejected);
  inv.out << "file\t事業年度\tSeqNo\tﾀｲﾄﾙ\tﾃﾞｰﾀﾗﾍﾞﾙ\n";
  for (const auto& f : catalogue.files)
    for (const auto& y : f.years) {
      // Each year prints one line for its real data, labelled with the company's period end. It
      // then prints one line per simulation, numbered from 1, so simulations[0] gets
      // simulationTitle(1).
      inv.out << f.baseName << "\t" << y.事業年度 << "\t" << y.SeqNo << "\t"
              << store::kRealDataTitle << "\t" << y.company.periodEnd << "期\n";
      for (std::size_t n = 0; n < y.simulations.size(); ++n)
        inv.out << f.baseName << "\t" << y.事業年度 << "\t" << y.SeqNo << "\t"
                << simulationTitle(static_cast<int>(n) + 1) << "\t" << y.simulations[n].dataLabel
                << "\n";
    }
  // Rejected files are sorted by file name so the error lines come out in a fixed order.
  std::sort(rejected.begin(), rejected.end(),
            [](const auto& a, const auto& b) { return a.fileName < b.fileName; });
  for (const auto& r : rejected) inv.err << "qnorde: " << r.fileName << ": " << r.reason << "\n";
  // The exit code is 1 when any file was rejected, even though the readable files were still
  // listed.
  return rejected.empty() ? 0 : 1;
}

// Deletes the rows a removed year or simulation left behind, which keep the
// file from loading.
int repair(Invocation& inv) {
  inv.expectArgs(1, "repair NAME");
  const auto file = existingDataFile(inv, inv.args[0]);
  // The file is locked before orphans are searched, and the database comes from that lock, so the
  // same handle both finds and deletes the rows.
  inv.lockDataFile(file);
  store::Database& db = inv.lock_->db();
  const auto orphans = store::findOrphanRows(db);
  if (orphans.empty()) {
    inv.out << "削除する行はありません。\n";
    return 0;
  }
  // When the delete fails, the error names the file and the store's message, and nothing is
  // tallied.
  if (auto deleted = store::deleteOrphanRows(db, orphans); !deleted)
    throw CommandError{file.filename().string() + ": 書き込めませんでした (" +
                       deleted.failure().message + ")"};
  // The rows are listed only after the delete succeeded. For example, orphans of 3 and 5 rows
  // print two lines and then 8 行を削除しました。
  int rows = 0;
  for (const auto& o : orphans) {
    inv.out << o.table << "\t" << o.seqNo << "\t" << o.title << "\t" << o.rows << "\n";
    rows += o.rows;
  }
  inv.out << rows << " 行を削除しました。\n";
  return 0;
}

}  // namespace

void addLifecycleCommands(std::vector<Command>& out) {
  out.push_back(Command{{"list"}, "list", list});
  out.push_back(Command{{"repair"}, "repair NAME", repair});
  out.push_back(Command{{"delete-simulation"},
                        "delete-simulation NAME --year N --sim K [--yes]",
                        [](Invocation& inv) {
                          // Options and the --yes flag are taken before expectArgs checks for the
                          // single NAME.
                          const long year = selectionOption(inv, "--year", std::nullopt);
                          const long sim = selectionOption(inv, "--sim", std::nullopt);
                          CliDialogs dialogs = reporting(inv, inv.takeFlag("--yes"));
                          inv.expectArgs(1, "delete-simulation NAME --year N --sim K [--yes]");
                          // A --sim of 0 or below is refused with exit code 2 before the file is
                          // looked up.
                          if (sim <= 0) throw CommandError{"--sim には 1 以上を指定して下さい", 2};
                          const auto at = addressOf(inv, inv.args[0], year, sim);
                          return finish(inv, inv.session().deleteSimulation(at, dialogs), dialogs,
                                        "削除しました。");
                        }});
  out.push_back(Command{{"rename-simulation"},
                        "rename-simulation NAME --year N --sim K --title T",
                        [](Invocation& inv) {
                          const long year = selectionOption(inv, "--year", std::nullopt);
                          const long sim = selectionOption(inv, "--sim", std::nullopt);
                          auto title = inv.takeOption("--title");
                          // --title is required, and its value is echoed in the success message.
                          if (!title) throw CommandError{"--title を指定して下さい", 2};
                          inv.expectArgs(1, "rename-simulation NAME --year N --sim K --title T");
                          if (sim <= 0) throw CommandError{"--sim には 1 以上を指定して下さい", 2};
                          const auto at = addressOf(inv, inv.args[0], year, sim);
                          // This command is given no --yes, so its dialogs are built with yes
                          // false.
                          CliDialogs dialogs = reporting(inv, false);
                          return finish(inv, inv.session().renameSimulation(at, *title),
                                        dialogs, *title + " に変更しました。");
                        }});
  out.push_back(Command{{"delete-year"}, "delete-year NAME --year N [--yes]", [](Invocation& inv) {
                          const long year = selectionOption(inv, "--year", std::nullopt);
                          CliDialogs dialogs = reporting(inv, inv.takeFlag("--yes"));
                          inv.expectArgs(1, "delete-year NAME --year N [--yes]");
                          // A fiscal year is addressed with sim 0.
                          const auto at = addressOf(inv, inv.args[0], year, 0);
                          return finish(inv, inv.session().deleteFiscalYear(at, dialogs), dialogs,
                                        "削除しました。");
                        }});
  out.push_back(Command{
      {"backup"}, "backup NAME DEST", [](Invocation& inv) {
        inv.expectArgs(2, "backup NAME DEST");
        auto file = existingDataFile(inv, inv.args[0]);
        CliDialogs dialogs = reporting(inv, false);
        // DEST is made absolute before the file is evacuated into it.
        auto outcome = session::evacuateDataFile(inv.ctx, inv.password(), file,
                                                 std::filesystem::absolute(inv.args[1]), dialogs);
        // A ChooseAgain without a message gets its own text, saying the destination is the source;
        // finish would otherwise print only the generic line.
        if (outcome.reason() == session::Reason::ChooseAgain && outcome.failure().message.empty())
          throw CommandError{"待避先が待避元と同じです"};
        return finish(inv, outcome, dialogs, "待避しました。");
      }});
  out.push_back(Command{{"read"}, "read FILE [--yes]", [](Invocation& inv) {
                          CliDialogs dialogs = reporting(inv, inv.takeFlag("--yes"));
                          inv.expectArgs(1, "read FILE [--yes]");
                          // FILE is not looked up among the data files. Its absolute path is
                          // handed to the import directly.
                          return finish(inv,
                                        inv.session().importDataFile(
                                            std::filesystem::absolute(inv.args[0]), dialogs),
                                        dialogs, "読み込みました。");
                        }});
  out.push_back(Command{{"delete-file"}, "delete-file NAME [--yes]", [](Invocation& inv) {
                          CliDialogs dialogs = reporting(inv, inv.takeFlag("--yes"));
                          inv.expectArgs(1, "delete-file NAME [--yes]");
                          auto file = existingDataFile(inv, inv.args[0]);
                          return finish(inv, inv.session().deleteDataFile(file, dialogs), dialogs,
                                        "削除しました。");
                        }});
}

}  // namespace qn::cli
