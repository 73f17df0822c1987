/*
 * Tests the start and first save of a new data file. beginNewDataFile runs after a scripted yes to
 * its confirmation and yields the period window and month counts. emptyDataSet builds a blank data
 * set from those values. saveNewDataFile then either writes the year into a file named after the
 * company or refuses. A refusal comes back as a failure carrying a message and caption, and it
 * leaves the NoName work file without a company row and no company-named file on disk.
 */
#include "session/new_data_file.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "store/new_dataset.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace qn::store;
using namespace qn::session;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

// A new data file from the confirmation to its first save.
struct NewFile {
  ProgramFolder pf;
  ScriptedDialogs dialogs;
  DataSet ds;
  NewDataFileStart start;
  bool started = false;

  NewFile() {
    qn::MemorySettings settings;
    // The stored month count of 6 comes back as months[0], and the first test later finds it again
    // in the loaded LockFlag.
    settings.setValue("決算月数", "基準決算", "6");
    dialogs.answers = {true};
    auto begun = beginNewDataFile(pf.ctx, settings, DataFileCatalogue{}, dialogs);
    // start is copied only on success; on failure emptyDataSet still runs on a default start, so
    // each test must check started before relying on it.
    started = begun.ok();
    if (started) start = *begun;
    ds = emptyDataSet(start.window, start.months);
  }
};

TEST(NewDataFile, TheFirstSaveWritesTheYearAndNamesTheFileAfterTheCompany) {
  NewFile n;
  ASSERT_TRUE(n.started);
  EXPECT_EQ(n.start.months[0], 6);
  n.ds.company.会社名 = "新設建設";
  n.ds.workTypes[0].works.amounts[2] = 5000;
  auto saved = saveNewDataFile(n.pf.ctx, n.pf.password, n.ds, 15, n.dialogs);
  ASSERT_TRUE(saved.ok()) << saved.failure().message;
  const std::filesystem::path named = *saved;
  EXPECT_EQ(named, n.pf.ctx.dataFilePath("新設建設"));
  // After the save no NoName file remains, so the work file's content ends up only under the
  // company's name.
  EXPECT_FALSE(std::filesystem::exists(n.pf.ctx.dataFilePath("NoName")));
  qn::CurrentSelection sel;
  sel.NenDo = 15;
  DataSet loaded;
  ASSERT_TRUE(openDataSet(named, n.pf.password, sel, loaded));
  EXPECT_EQ(loaded.company.会社名, "新設建設");
  EXPECT_EQ(loaded.workTypes[0].works.amounts[2], 5000);
  EXPECT_EQ(loaded.workTypes[0].works.key.LockFlag, 6) << "a six-month base period";
  EXPECT_EQ(loaded.workTypes[2].works.key.事業年度, 13);
  EXPECT_EQ(loaded.pl[1].key.SeqNo, -1);
}

TEST(NewDataFile, RefusalsKeepTheWorkFileEmptyAndUnnamed) {
  struct Case {
    const char* company;
    std::int16_t year;
    const char* message;
  } cases[] = {{"", 15, "企業名を入力して下さい。"},
               {"　", 15, "企業名を入力して下さい。"},
               {"既存建設", 15, "既存建設は既に登録済みです。"},
               {"新設建設", 0, "事業年度を入力して下さい。"}};
  for (const auto& c : cases) {
    NewFile n;
    // The existing file gives the duplicate-name case something to collide with; it is made in
    // every case so only the company or year differs.
    n.pf.dataFileWithOneYear("既存建設");
    n.ds.company.会社名 = c.company;
    const auto r = saveNewDataFile(n.pf.ctx, n.pf.password, n.ds, c.year, n.dialogs);
    EXPECT_EQ(r.reason(), qn::session::Reason::Refused) << c.company;
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().message, c.message);
    EXPECT_EQ(r.failure().caption, "新規データの保存");
    // The refusal reaches the caller only as a message; no dialog shown during the save may carry
    // that text.
    for (const auto& shown : n.dialogs.shown) EXPECT_NE(shown.text, c.message) << "not shown here";
    Database work = n.pf.open("NoName");
    EXPECT_EQ(work.rowCount("企業情報"), 0) << c.company;
    EXPECT_FALSE(std::filesystem::exists(n.pf.ctx.dataFilePath("新設建設")));
  }
}

}  // namespace
