// The demonstration company's year 42 loaded as the program opens it (the
// linkage memory's part of the other current liabilities included), with the
// shipped score tables: what the navigator tests start from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/values.h"
#include "finance/dataset_tax.h"
#include "finance/linkage.h"
#include "keishin/navigator.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "store/demo.h"
#include "support/score_tables_fixture.h"

namespace qn::testing {

// Opens the file read-only and finds the company record with the real-data title and the given
// 事業年度. It loads that year into out, answering false when the file does not open, no record
// matches, or validation or loading fails.
inline bool loadYear(const std::filesystem::path& file, const std::string& password, int year,
                     int simulation, store::DataSet& out) {
  auto db = store::Database::open(file, store::OpenMode::ReadOnly, password);
  if (!db) return false;
  const auto companies = store::readRecords(*db, store::companySchema());
  const auto real = std::find_if(companies.begin(), companies.end(), [&](const auto& c) {
    return c.key.title == store::kRealDataTitle && c.key.事業年度 == year;
  });
  if (real == companies.end()) return false;
  CurrentSelection sel;
  sel.NenDo = static_cast<std::int16_t>(year);
  sel.SeqNo = static_cast<std::int16_t>(real->key.SeqNo);
  // A positive simulation number selects mode 1 with that number; 0 selects the real data.
  sel.Mode = simulation > 0 ? 1 : 0;
  sel.SymNo = static_cast<std::int16_t>(simulation);
  // The history window is derived from the file's periods for the matched record's SeqNo.
  sel.window = store::historyWindowFor(store::readPeriods(*db), real->key.SeqNo);
  store::DataSetCache cache;
  return store::validateAndCache(*db, real->key.SeqNo, sel.window, cache) &&
         store::loadDataSet(*db, cache, sel, out);
}

struct DemoNavigatorData {
  // Failures are reported through EXPECT_TRUE rather than ASSERT, so construction carries on and
  // the test itself fails.
  explicit DemoNavigatorData(int simulation = 0, int year = 42) {
    const auto made = store::createDemoDataFile(shipped.pf.ctx, shipped.pf.password);
    EXPECT_TRUE(made) << made.failure().message;
    const auto file = shipped.pf.ctx.dataFilePath(store::kDemoCompany);
    EXPECT_TRUE(loadYear(file, shipped.pf.password, year, simulation, ds));
    // The linkage memory is opened on the latest P/L and B/S of the data set just loaded.
    memory = finance::openLinkageMemory(ds.pl[0], ds.bs[0]);
    // For a simulation the real data of the same year is also loaded, and the tax linkage is built
    // from its reference and the simulation's memory; a real-data load leaves linkage empty.
    if (simulation > 0) {
      EXPECT_TRUE(loadYear(file, shipped.pf.password, year, 0, real));
      finance::openLinkageMemory(real.pl[0], real.bs[0]);
      linkage = keishin::naviTaxLinkage(finance::realReferenceOf(real), memory);
    }
  }
  const keishin::Class経審Tables_Serach& tables() const { return shipped.t; }

  ShippedScoreTables shipped;
  store::DataSet ds, real;
  finance::LinkageMemory memory;
  std::optional<keishin::NaviTaxLinkage> linkage;
};

}  // namespace qn::testing
