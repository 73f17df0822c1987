// The CSV commands of the file menu over the open workspace: the file
// dialogs with the table's title, filter and proposed name, then the
// engine's export or import of the table's grids.
#pragma once

#include <QString>

#include "app/dialogs.h"
#include "session/workspace.h"
#include "ui/frame/frame_prompts.h"

namespace qn::ui {

// Export of table `table` (0 完工高, 1 技術職員, 2 損益計算書, 3 貸借対照表):
// the edits go into the session first; status "完了" when written. False
// when cancelled or not written. `folder` is where the dialog opens and
// becomes the folder of the file chosen.
bool exportWorkspaceCsv(session::Workspace& workspace, int table, FramePrompts& prompts,
                        UserDialogs& dialogs, QString& folder);

// Import into the working copy (nothing is written until a save). A file
// whose name lacks the table's word is questioned, a file that does not
// read is reported; both ask for a file again. False when cancelled.
bool importWorkspaceCsv(session::Workspace& workspace, int table, FramePrompts& prompts,
                        UserDialogs& dialogs, QString& folder);

}  // namespace qn::ui
