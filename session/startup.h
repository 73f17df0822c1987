// The start-up sequence of the program, over its ports: it either reaches
// the point where the main window can show, or ends after a message.
#pragma once

#include "app/clock.h"
#include "app/context.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "app/single_instance.h"
#include "store/catalogue.h"
#include "store/dataset.h"

namespace qn::session {

using store::DataFileCatalogue;
using store::DataSet;

struct StartupPorts {
  SettingsStore& settings;
  UserDialogs& dialogs;
  const Clock& clock;
  SingleInstance& instance;  // held for the life of the program
};

struct StartupResult {
  int exitCode = 0;  // non-zero: the program ends (the message has been shown)
  DataFileCatalogue catalogue;
  DataSet dataSet;                 // the selected real data, unless ctx.noData
  bool splashShowsUpdate = false;  // the first file was upgraded: the splash says so
};

// Runs the sequence on a context whose folders are set (setFolders) and
// whose screen metrics are filled in. On success the context holds the
// selection, the lookup lists and the flags; the catalogue and the loaded
// data set come back in the result.
StartupResult runStartup(AppContext& ctx, StartupPorts& ports);

// The lock file of the single-instance test, in the program folder.
inline constexpr const char* kLockFileName = "Q_Norde2.lock";

}  // namespace qn::session
