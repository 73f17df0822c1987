// A working copy in memory for the workspace's tabs: an empty real-data set
// of three twelve-month periods (two of P/L), a few permit authorities, and
// scripted dialogs.
#pragma once

#include <functional>

#include "app/context.h"
#include "session/workspace_context.h"
#include "store/new_dataset.h"
#include "support/scripted_dialogs.h"

namespace qn::testing {

struct WorkspaceFixture {
  WorkspaceFixture() {
    store::keyNewDataSet(ds, 30);
    app.lookups.authorities = {{"国土交通大臣", "00"}, {"北海道知事", "01"}, {"青森県知事", "02"}};
    app.lookups.hokkaidoOffices = {{"石狩支庁", "01", "石"}, {"渡島支庁", "01", "渡"}};
  }
  store::DataSet ds = store::emptyDataSet(HistoryWindow{}, {12, 12, 12, 12, 12, 12});
  AppContext app;
  session::WorkspaceContext ctx{ds, app};
  ScriptedDialogs dialogs;
  int edits = 0;
  std::function<void()> edited = [this] { ++edits; };
};

}  // namespace qn::testing
