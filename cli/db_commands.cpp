// qnorde db tables / db rows: a data file's tables and rows for inspection.
#include <ostream>

#include "cli/cli.h"
#include "store/database.h"

namespace qn::cli {

namespace {

// Opens the file read-only with the invocation's password and turns each failure into a
// CommandError naming the file: a missing file and one that will not open get fixed messages, and
// any other reason passes the store's own message through.
store::Database openForReading(Invocation& inv, const std::string& file) {
  auto db = store::Database::open(file, store::OpenMode::ReadOnly, inv.password());
  if (!db) {
    switch (db.failure().reason) {
      case Reason::Missing: throw CommandError{file + ": ファイルがありません"};
      case Reason::CannotOpen:
        throw CommandError{file + ": 開けません (データベースではないか、パスワードが違います)"};
      default: throw CommandError{file + ": 開けません (" + db.failure().message + ")"};
    }
  }
  // The opened database is moved out of the result and returned by value.
  return std::move(*db);
}

// Tabs and line breaks inside a value would break the columns.
std::string cell(const store::Value& v) {
  // Each tab, line feed and carriage return becomes a two-character escape, and a backslash is
  // doubled so an escape can be told apart from text: a value a<TAB>b prints as a\tb, while a
  // value holding a backslash then t prints as a\\t.
  std::string s = store::asText(v), out;
  for (char c : s) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

}  // namespace

void addDbCommands(std::vector<Command>& out) {
  out.push_back(Command{{"db", "tables"}, "db tables FILE", [](Invocation& inv) {
                          inv.expectArgs(1, "db tables FILE");
                          auto db = openForReading(inv, inv.args[0]);
                          for (const auto& t : db.tables()) inv.out << t << "\n";
                          return 0;
                        }});
  out.push_back(Command{{"db", "rows"}, "db rows FILE TABLE", [](Invocation& inv) {
                          inv.expectArgs(2, "db rows FILE TABLE");
                          auto db = openForReading(inv, inv.args[0]);
                          // The table is looked up by the typed name and then opened by the name
                          // findTable returns; an unknown table stops the command before any
                          // output.
                          auto name = db.findTable(inv.args[1]);
                          if (!name) throw CommandError{inv.args[1] + ": テーブルがありません"};
                          auto rs = db.openTable(*name);
                          const auto& fields = rs.fieldNames();
                          // One header line of field names, tab-separated like the rows below it.
                          for (std::size_t i = 0; i < fields.size(); ++i)
                            inv.out << (i ? "\t" : "") << fields[i];
                          inv.out << "\n";
                          for (const auto& row : rs.rows()) {
                            for (std::size_t i = 0; i < row.size(); ++i)
                              inv.out << (i ? "\t" : "") << cell(row[i]);
                            inv.out << "\n";
                          }
                          return 0;
                        }});
}

}  // namespace qn::cli
