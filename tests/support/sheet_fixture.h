// A session with a data set of the demonstration company open (the golden
// corpus's data file), the shipped score tables and a fixed clock: the
// sources every sheet and graph is drawn from in the tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/clock.h"
#include "reports/sheet_sources.h"
#include "session/session.h"
#include "store/json_interchange.h"
#include "support/score_tables_fixture.h"

#ifndef QN_TEST_DATA_DIR
#error "QN_TEST_DATA_DIR names the tests folder"
#endif

namespace qn::testing {

inline std::string readTestFile(const std::string& relative) {
  std::ifstream in(std::string(QN_TEST_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct SheetFixture {
  // Year 42 of the demonstration company: the real data (simulation 0) or
  // its capital-increase simulation (1).
  explicit SheetFixture(int simulation = 0, int year = 42) {
    const auto imported = store::importDataFileJson(
        shipped.pf.ctx, shipped.pf.password, readTestFile("golden/demo/datafile.json"), false);
    EXPECT_TRUE(imported) << imported.failure().message;
    const auto opened = session.open(shipped.pf.ctx.dataFilePath(imported ? *imported : ""), year,
                                     simulation);
    EXPECT_TRUE(opened.ok()) << opened.failure().message;
  }

  reports::SheetSources sources() { return {session, shipped.t, clock}; }

  ShippedScoreTables shipped;
  session::Session session{shipped.pf.ctx, shipped.pf.password};
  FixedClock clock{{2026, 12, 13}, "2026/12/13"};
};

}  // namespace qn::testing
