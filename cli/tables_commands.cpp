// qnorde tables export / import: the score tables of the source database as
// CSV files, to check the shipped tables or replace them with official ones.
#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "keishin/score_table_files.h"

namespace qn::cli {

namespace {

// The check comes first, so a missing database gets the hint to run qnorde init instead of a
// failure from the export or import.
void requireSource(const Invocation& inv) {
  if (!std::filesystem::exists(inv.ctx.sourceDatabase()))
    throw CommandError{inv.ctx.sourceDatabase().string() +
                       ": ファイルがありません (qnorde init でプログラムフォルダを作成して下さい)"};
}

}  // namespace

void addTablesCommands(std::vector<Command>& out) {
  // Exactly one argument, the folder, is expected. Any failure ends the command with the message
  // of the score-table files code.
  out.push_back(Command{{"tables", "export"}, "tables export DIR", [](Invocation& inv) {
                          inv.expectArgs(1, "tables export DIR");
                          requireSource(inv);
                          auto r = keishin::exportScoreTables(inv.ctx.sourceDatabase(),
                                                              inv.password(), inv.args[0]);
                          if (!r) throw CommandError{r.failure().message};
                          inv.out << "評点テーブルを書き出しました: " << inv.args[0] << "\n";
                          return 0;
                        }});
  out.push_back(Command{{"tables", "import"}, "tables import DIR", [](Invocation& inv) {
                          inv.expectArgs(1, "tables import DIR");
                          requireSource(inv);
                          auto r = keishin::importScoreTables(inv.ctx.sourceDatabase(),
                                                              inv.password(), inv.args[0]);
                          // On failure, a note that nothing was changed is appended to the
                          // message. On success, the folder is named.
                          if (!r) throw CommandError{r.failure().message + " (何も変更していません)"};
                          inv.out << "評点テーブルを取り込みました: " << inv.args[0] << "\n";
                          return 0;
                        }});
}

}  // namespace qn::cli
