// A complete program folder in a temporary directory, with helpers to make
// data files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/context.h"
#include "store/database.h"
#include "store/new_dataset.h"
#include "store/reference_lists.h"
#include "store/source_db.h"
#include "support/temp_dir.h"

namespace qn::testing {

class ProgramFolder {
 public:
  ProgramFolder() {
    setFolders(ctx, dir.path());
    auto r = store::initProgramFolder(ctx, false);
    EXPECT_TRUE(r.ok()) << r.failure().message;
    password = dataPassword(ctx);
  }

  // A new, empty data file: a copy of the source database.
  std::filesystem::path emptyDataFile(const std::string& name) const {
    auto p = ctx.dataFilePath(name);
    std::filesystem::copy_file(ctx.sourceDatabase(), p,
                               std::filesystem::copy_options::overwrite_existing);
    return p;
  }

  store::Database open(const std::string& name) const {
    auto db = store::Database::open(ctx.dataFilePath(name), store::OpenMode::ReadWrite, password);
    EXPECT_TRUE(db.ok()) << name;
    return std::move(*db);
  }

  // The source database's lookup lists in the context, as start-up loads
  // them (the workspace's drop-downs and checks read them).
  void loadLookupLists() {
    auto source =
        store::Database::open(ctx.sourceDatabase(), store::OpenMode::ReadOnly, password);
    ASSERT_TRUE(source.ok()) << source.failure().message;
    store::loadLookupLists(*source, ctx.lookups);
  }

  // A data file with the first fiscal year (SeqNo 0, 事業年度 `year`) of real
  // data: three twelve-month periods of completed works, two of P/L and B/S,
  // figures that tell the periods apart.
  std::filesystem::path dataFileWithOneYear(const std::string& name, std::int16_t year = 30) const {
    auto path = emptyDataFile(name);
    store::DataSet ds = store::emptyDataSet(HistoryWindow{}, {12, 12, 12, 12, 12, 12});
    store::keyNewDataSet(ds, year);
    fillFigures(ds, name);
    auto db = store::Database::open(path, store::OpenMode::ReadWrite, password);
    EXPECT_TRUE(db && store::saveDataSet(*db, ds, store::SaveMode::Insert)) << name;
    return path;
  }

  // Figures that identify their period: completed works of 土木一式 =
  // 1000 × (period index + 1), 完成工事高 = 10000 × (index + 1), 現貯金 likewise.
  static void fillFigures(store::DataSet& ds, const std::string& company) {
    ds.company.会社名 = company;
    ds.company.期初年 = 18;
    ds.company.期初月 = 4;
    ds.company.期末年 = 19;
    ds.company.期末月 = 3;
    ds.company.取得年度A = "平成10年";
    ds.social.雇用保険加入の有無 = "有";
    for (std::size_t k = 0; k < ds.workTypes.size(); ++k) {
      ds.workTypes[k].works.amounts[0] = 1000.0 * static_cast<double>(k + 1);
      ds.workTypes[k].permits.許可[0] = 1;
      ds.workTypes[k].staff.一級[0] = static_cast<std::int16_t>(k + 1);
    }
    for (std::size_t k = 0; k < ds.pl.size(); ++k)
      ds.pl[k].完成工事高 = 10000.0 * static_cast<double>(k + 1);
    for (std::size_t k = 0; k < ds.bs.size(); ++k)
      ds.bs[k].現貯金 = 10000.0 * static_cast<double>(k + 1);
  }

  TempDir dir;
  AppContext ctx;
  std::string password;
};

}  // namespace qn::testing
