// qnorde init: lays out a complete program folder.
#include "cli/cli.h"
#include "store/source_db.h"

#include <ostream>

namespace qn::cli {

void addInitCommands(std::vector<Command>& out) {
  out.push_back(Command{
      {"init"},
      "init [--rebuild-source]",
      [](Invocation& inv) {
        bool rebuild = inv.takeFlag("--rebuild-source");
        inv.expectArgs(0, "init [--rebuild-source]");
        auto r = store::initProgramFolder(inv.ctx, rebuild);
        if (!r.ok()) throw CommandError{r.failure().message};
        inv.out << "プログラムフォルダ: " << inv.ctx.programFolder.string() << "\n";
        return 0;
      }});
}

}  // namespace qn::cli
