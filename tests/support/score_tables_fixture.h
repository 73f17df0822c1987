// The score tables as the program ships them, loaded from a fresh program
// folder's source database.
#pragma once

#include <gtest/gtest.h>

#include "keishin/score_tables.h"
#include "support/program_folder.h"

namespace qn::testing {

struct ShippedScoreTables {
  ProgramFolder pf;
  keishin::Class経審Tables_Serach t;
  ShippedScoreTables() {
    t.SetPassWord(pf.password);
    t.DataBaseName(pf.ctx.sourceDatabase());
    EXPECT_EQ(t.ClsInitalize(), 0) << t.loadError();
  }
};

}  // namespace qn::testing
