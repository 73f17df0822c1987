// The whole start-up: the data-set steps, then the evaluation's score tables
// (a failure ends the start) and the joint-venture list.
#pragma once

#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/startup.h"

namespace qn::session {

using keishin::ClassJV経審;
using keishin::Class経審Tables_Serach;

// Creates the score tables from the source database with the data password
// and reads the joint-venture list. Non-zero when the tables cannot be
// loaded ("データベースが開けません。" has been shown).
int startEvaluation(const AppContext& ctx, UserDialogs& dialogs, Class経審Tables_Serach& tables,
                    ClassJV経審& jv);

// runStartup followed by startEvaluation; the exit code of the first
// step that fails.
StartupResult runProgramStartup(AppContext& ctx, StartupPorts& ports,
                                Class経審Tables_Serach& tables, ClassJV経審& jv);

}  // namespace qn::session
