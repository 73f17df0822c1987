// qnorde init: lays out a complete program folder, with the manuals where
// the help menu opens them.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/cli.h"
#include "store/source_db.h"

namespace qn::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManuals[] = {"取り説.pdf", "関連資料.pdf"};

// The manuals built with the program: `doc` beside the folder of the
// executable (build/doc for build/cli/qnorde).
fs::path builtManuals() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().parent_path() / "doc";
}

// Copies each manual `from` holds into Doc/, replacing an older copy; a
// manual that is not there is left out (the help menu then says so).
void installManuals(const fs::path& from, const fs::path& programFolder, std::ostream& out) {
  std::error_code ec;
  for (const char* name : kManuals) {
    const fs::path source = from / fs::u8path(name);
    if (!fs::is_regular_file(source, ec)) continue;
    const fs::path target = programFolder / "Doc" / fs::u8path(name);
    fs::copy_file(source, target, fs::copy_options::update_existing, ec);
    if (ec) throw CommandError{target.string() + ": " + ec.message()};
    out << "説明書: " << target.string() << "\n";
  }
}

}  // namespace

void addInitCommands(std::vector<Command>& out) {
  out.push_back(Command{
      {"init"},
      "init [--rebuild-source] [--docs DIR]",
      [](Invocation& inv) {
        bool rebuild = inv.takeFlag("--rebuild-source");
        const std::optional<std::string> docs = inv.takeOption("--docs");
        inv.expectArgs(0, "init [--rebuild-source] [--docs DIR]");
        auto r = store::initProgramFolder(inv.ctx, rebuild);
        if (!r.ok()) throw CommandError{r.failure().message};
        inv.out << "プログラムフォルダ: " << inv.ctx.programFolder.string() << "\n";
        installManuals(docs ? fs::u8path(*docs) : builtManuals(), inv.ctx.programFolder, inv.out);
        return 0;
      }});
}

}  // namespace qn::cli
