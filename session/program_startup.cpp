#include "session/program_startup.h"

#include "keishin/jv_file.h"

namespace qn::session {

using namespace store;
using namespace keishin;

int startEvaluation(const AppContext& ctx, UserDialogs& dialogs, Class経審Tables_Serach& tables,
                    ClassJV経審& jv) {
  tables.SetPassWord(dataPassword(ctx));
  tables.DataBaseName(ctx.sourceDatabase());
  if (tables.ClsInitalize() != 0) {
    dialogs.showMessage("データベースを開く", "データベースが開けません。");
    return 1;
  }
  // An unreadable list starts empty; the file is left for the user to keep.
  sweepJvTempFiles(jv.file());
  jv.jv経審Initalize();
  return 0;
}

StartupResult runProgramStartup(AppContext& ctx, StartupPorts& ports,
                                Class経審Tables_Serach& tables, ClassJV経審& jv) {
  // The score tables come before the start-up counts as finished.
  StartupResult r = runStartup(ctx, ports);
  if (r.exitCode != 0) return r;
  ctx.startingUp = true;
  r.exitCode = startEvaluation(ctx, ports.dialogs, tables, jv);
  if (r.exitCode == 0) ctx.startingUp = false;
  return r;
}

}  // namespace qn::session
