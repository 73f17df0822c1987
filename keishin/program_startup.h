// The whole start-up: the data-set steps, then the evaluation's score tables
// (a failure ends the start) and the joint-venture list.
#pragma once

#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "store/startup.h"

namespace qn::keishin {

// Creates the score tables from the source database with the data password
// and reads the joint-venture list. Non-zero when the tables cannot be
// loaded ("データベースが開けません。" has been shown).
int startEvaluation(const AppContext& ctx, UserDialogs& dialogs, Class経審Tables_Serach& tables,
                    ClassJV経審& jv);

// store::runStartup followed by startEvaluation; the exit code of the first
// step that fails.
store::StartupResult runProgramStartup(AppContext& ctx, store::StartupPorts& ports,
                                       Class経審Tables_Serach& tables, ClassJV経審& jv);

}  // namespace qn::keishin
