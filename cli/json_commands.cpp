// qnorde import-json / export-json: a data file as a JSON document, the
// plain backup and exchange format.
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>

#include "cli/cli.h"
#include "store/json_interchange.h"

namespace qn::cli {

namespace {

// Usage strings for both commands, also passed to expectArgs.
constexpr const char* kImportUsage = "import-json FILE.json [--replace]";
constexpr const char* kExportUsage = "export-json NAME";

// "-" is standard input, so a document can come through a pipe.
std::string readDocument(const std::string& file) {
  if (file == "-")
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  // Binary mode hands the document's bytes to the importer without newline translation; a file
  // that cannot be opened fails before any read.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CommandError{file + ": 読めません"};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // After reading to the end, only bad() signals a read error; reaching end of file is the normal
  // stop.
  if (in.bad()) throw CommandError{file + ": 読めません"};
  return text;
}

}  // namespace

void addJsonCommands(std::vector<Command>& out) {
  out.push_back(Command{{"import-json"}, kImportUsage, [](Invocation& inv) {
                          // --replace is handed to the importer as given, and the name the
                          // importer reports is printed as created.
                          bool replace = inv.takeFlag("--replace");
                          inv.expectArgs(1, kImportUsage);
                          std::string text = readDocument(inv.args[0]);
                          auto r =
                              store::importDataFileJson(inv.ctx, inv.password(), text, replace);
                          // Any import failure becomes a CommandError with the store's message.
                          if (!r) throw CommandError{r.failure().message};
                          inv.out << *r << " を作成しました。\n";
                          return 0;
                        }});
  out.push_back(Command{{"export-json"}, kExportUsage, [](Invocation& inv) {
                          inv.expectArgs(1, kExportUsage);
                          auto r = store::exportDataFileJson(inv.ctx, inv.password(), inv.args[0]);
                          if (!r) throw CommandError{r.failure().message};
                          // The exported document goes to standard output with nothing added, so
                          // it can be piped into import-json -.
                          inv.out << *r;
                          return 0;
                        }});
}

}  // namespace qn::cli
