// The score tables of the program folder's source database, for commands.
#pragma once

#include "cli/cli.h"
#include "keishin/score_tables.h"

namespace qn::cli {

// Loads the ten tables; a failure ends the command with the program's message.
inline void loadScoreTables(const Invocation& inv, keishin::Class経審Tables_Serach& tables) {
  tables.SetPassWord(inv.password());
  tables.DataBaseName(inv.ctx.sourceDatabase());
  if (tables.ClsInitalize() != 0)
    throw CommandError{"データベースが開けません。(" + tables.loadError() + ")"};
}

}  // namespace qn::cli
