// The workspace of a new data file: typed into an empty data set, named by
// its first save, an ordinary data set afterwards.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "session/workspace.h"
#include "store/reference_lists.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using qn::session::NewDataFileStart;
using qn::session::Reason;
using qn::session::Session;
using qn::session::Workspace;
using G = qn::session::CompletedWorksGrid;
using qn::testing::ProgramFolder;
using qn::testing::ScriptedDialogs;

// Each NewFile starts from a program folder that already holds one data file, 既存建設, and a session
// whose catalogue lists it. A new data file is then begun with "6" under 決算月数/基準決算. The workspace
// is built only when beginNewDataFile succeeds, so every test asserts ws before using it.
struct NewFile {
  ProgramFolder pf;
  ScriptedDialogs dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<Workspace> ws;

  NewFile() {
    pf.loadLookupLists();
    pf.dataFileWithOneYear("既存建設");
    // The catalogue has to be loaded before beginNewDataFile, which is handed
    // session->catalogue(); the duplicate-name refusal for 既存建設 below depends on that listing.
    session = std::make_unique<Session>(pf.ctx, pf.password);
    EXPECT_TRUE(session->loadCatalogue(dialogs));
    qn::MemorySettings settings;
    settings.setValue("決算月数", "基準決算", "6");
    // A single scripted yes is queued just before the new file is begun.
    dialogs.answers = {true};
    auto begun = qn::session::beginNewDataFile(pf.ctx, settings, session->catalogue(), dialogs);
    EXPECT_TRUE(begun.ok());
    if (begun) ws = std::make_unique<Workspace>(*session, *begun);
    // Whatever the start showed or put on the status line is dropped, so each test sees only what
    // its own edits and saves produce.
    dialogs.shown.clear();
    dialogs.status.clear();
  }

  // Goes through the company form's setValue with the fixture's dialogs and returns whether the
  // form accepted the text.
  bool type(const std::string& id, const std::string& text) {
    return ws->company().setValue(id, text, dialogs);
  }
  // The company tab as the user fills it in; an empty text skips the field.
  void company(const std::string& name, const std::string& year) {
    // Skipping the name or the year lets a refusal case leave out exactly one required entry.
    if (!name.empty()) {
      EXPECT_TRUE(type("txtConame", name));
    }
    EXPECT_TRUE(type("ComboCokubun", "法人"));
    if (!year.empty()) {
      EXPECT_TRUE(type("TextJnendo", year));
    }
    // Both dates of the period are typed as era, year, month and day; each check carries the field
    // id, so a refused entry is named in the failure.
    for (auto [id, text] : {std::pair{"ComboEra0", "平成"},
                            {"ComboEra1", "平成"},
                            {"TextYear0", "18"},
                            {"ComboKithuki0", "4"},
                            {"ComboKiDay0", "1"},
                            {"TextYear1", "19"},
                            {"ComboKithuki1", "3"},
                            {"ComboKiDay1", "31"}})
      EXPECT_TRUE(type(id, text)) << id;
  }
  // Where a data file of that name lives under the program folder's context, used to check which
  // files exist on disk.
  std::filesystem::path path(const std::string& name) const { return pf.ctx.dataFilePath(name); }
};

// A fresh new-file workspace has no data set in the session and no company name. Its base period
// takes the 6 from the settings as its LockFlag, and it has no tax object until it has been saved.
TEST(WorkspaceNewFile, StartsOnAnEmptyDataSetOfTheStartsPeriods) {
  NewFile n;
  ASSERT_TRUE(n.ws);
  EXPECT_TRUE(n.ws->isNewDataFile());
  EXPECT_FALSE(n.session->hasDataSet());
  EXPECT_EQ(n.ws->data().company.会社名, "");
  EXPECT_EQ(n.ws->data().key.title, "実データ");
  ASSERT_FALSE(n.ws->data().workTypes.empty());
  EXPECT_EQ(n.ws->data().workTypes[0].works.key.LockFlag, 6) << "a six-month base period";
  EXPECT_EQ(n.ws->company().value("TextJnendo"), "");
  EXPECT_EQ(n.ws->tax(), nullptr);
}

// The three cases leave out the company name, reuse the existing file's name, and leave out the
// year. A fresh NewFile per case keeps one refusal from leaking into the next. Each refusal must
// leave everything as it was: the workspace is still new and changed, and the typed 9 is kept in
// memory.
TEST(WorkspaceNewFile, RefusalsKeepTheWorkFileAndTheWorkingCopy) {
  struct Case {
    const char* company;
    const char* year;
    const char* message;
    const char* status;
  } cases[] = {
      {"", "15", "企業名を入力して下さい。", "企業名の入力がありません。"},
      {"既存建設", "15", "既存建設は既に登録済みです。", "既存建設は既に登録済みです。"},
      {"新設建設", "", "事業年度を入力して下さい。", "事業年度の入力がありません。"},
  };
  for (const Case& c : cases) {
    NewFile n;
    ASSERT_TRUE(n.ws);
    n.company(c.company, c.year);
    // The leading blank in " 9" is accepted; the working copy then holds 9 as its first applied
    // count.
    ASSERT_TRUE(
        n.ws->completedWorks().setCell(G::kFirstWorkTypeRow, G::kAppliedColumn, " 9", n.dialogs));
    const auto r = n.ws->save(n.dialogs);
    EXPECT_EQ(r.reason(), Reason::Refused) << c.message;
    // The refusal is the caller's to show; the status line names it at once.
    EXPECT_EQ(r.failure().message, c.message);
    EXPECT_EQ(r.failure().caption, "新規データの保存");
    EXPECT_TRUE(n.dialogs.shown.empty()) << c.message;
    EXPECT_EQ(n.dialogs.status.back(), std::string("1:") + c.status);
    EXPECT_TRUE(n.ws->isNewDataFile());
    EXPECT_TRUE(n.ws->changed());
    EXPECT_EQ(n.ws->data().key.事業年度, 0) << "the working copy is not keyed";
    EXPECT_EQ(n.ws->data().workTypes[0].permits.申請[0], 9);
    EXPECT_FALSE(n.session->hasDataSet());
    // The NoName work file has no 企業情報 row, so the refused save wrote no company data to it.
    EXPECT_EQ(n.pf.open("NoName").rowCount("企業情報"), 0) << c.message;
    EXPECT_FALSE(std::filesystem::exists(n.path("新設建設")));
    EXPECT_EQ(n.session->catalogue().files.size(), 1u);
  }
}

// The first successful save writes a file named after the company, removes NoName and opens the
// session on year 15, sequence 0. The typed "4,321" is stored as 4321. The catalogue gains the new
// file next to 既存建設.
TEST(WorkspaceNewFile, TheFirstSaveNamesTheFileAndOpensItsYear) {
  NewFile n;
  ASSERT_TRUE(n.ws);
  n.company("新設建設", "15");
  ASSERT_TRUE(
      n.ws->completedWorks().setCell(G::kFirstWorkTypeRow, G::kAppliedColumn, " 9", n.dialogs));
  ASSERT_TRUE(n.ws->completedWorks().setCell(
      G::kFirstWorkTypeRow, n.ws->completedWorks().columnOfPeriod(0), "4,321", n.dialogs));

  auto saved = n.ws->save(n.dialogs);
  ASSERT_TRUE(saved) << saved.failure().message;
  EXPECT_TRUE(n.dialogs.shown.empty());
  EXPECT_EQ(n.dialogs.status.back(), "1:ﾃﾞｰﾀ保存終了。");
  EXPECT_FALSE(n.ws->isNewDataFile());
  EXPECT_FALSE(n.ws->changed());
  EXPECT_TRUE(std::filesystem::exists(n.path("新設建設")));
  EXPECT_FALSE(std::filesystem::exists(n.path("NoName")));

  ASSERT_TRUE(n.session->hasDataSet());
  EXPECT_EQ(n.session->file(), n.path("新設建設"));
  EXPECT_EQ(n.session->selection().NenDo, 15);
  EXPECT_EQ(n.session->selection().SeqNo, 0);
  EXPECT_EQ(n.session->dataSet().company.会社名, "新設建設");
  EXPECT_EQ(n.session->dataSet().company.法人または個人の区分, "法人");
  EXPECT_EQ(n.session->dataSet().workTypes[0].works.amounts[0], 4321);
  // The new file must appear once in the catalogue, with exactly one year, 15.
  bool found = false;
  for (const auto& f : n.session->catalogue().files)
    if (f.baseName == "新設建設") {
      ASSERT_EQ(f.years.size(), 1u);
      EXPECT_EQ(f.years[0].事業年度, 15);
      found = true;
    }
  EXPECT_TRUE(found) << "the catalogue lists the new file";

  // From here on the workspace is on an ordinary data set.
  EXPECT_EQ(n.ws->data().key.事業年度, 15);
  EXPECT_EQ(n.ws->company().value("TextJnendo"), "15");
  EXPECT_EQ(n.ws->caption(), " 新設建設 [第15期]  実データ");
  EXPECT_NE(n.ws->tax(), nullptr);
  // A second save goes to the same file; the catalogue stays at two files.
  ASSERT_TRUE(n.ws->completedWorks().setCell(
      G::kFirstWorkTypeRow, n.ws->completedWorks().columnOfPeriod(0), "5,000", n.dialogs));
  auto again = n.ws->save(n.dialogs);
  ASSERT_TRUE(again) << again.failure().message;
  EXPECT_EQ(n.session->catalogue().files.size(), 2u) << "no second file";
  // A separate Session reopens the file, so the 5000 is read back from disk and not from the
  // workspace's memory.
  Session reopened(n.pf.ctx, n.pf.password);
  ASSERT_TRUE(reopened.open(n.path("新設建設"), 15));
  EXPECT_EQ(reopened.dataSet().workTypes[0].works.amounts[0], 5000);
}

// Before the first save, a period number only fills the key and asks for no year. Once the file
// exists, typing another number asks once for that year.
TEST(WorkspaceNewFile, APeriodNumberIsNoYearSwitchBeforeTheFirstSave) {
  NewFile n;
  ASSERT_TRUE(n.ws);
  int asked = 0;
  n.ws->onYearRequested([&](int) { ++asked; });
  EXPECT_TRUE(n.type("TextJnendo", "7"));
  EXPECT_EQ(asked, 0);
  n.company("新設建設", "");
  ASSERT_TRUE(n.ws->save(n.dialogs));
  EXPECT_TRUE(n.type("TextJnendo", "6"));
  EXPECT_EQ(asked, 1) << "once the file exists another number names another year";
}

}  // namespace
