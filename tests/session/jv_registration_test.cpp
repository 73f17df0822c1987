// "JVリスト登録(&J)": a catalogue's data set entered in the joint-venture
// list, and the tick that says it is there.
#include "session/jv_registration.h"

#include <gtest/gtest.h>

#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/session.h"
#include "store/add_simulation.h"
#include "store/reference_lists.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace qn::session;
using qn::keishin::ClassJV経審;
using qn::store::CataloguePosition;

// Two companies, the first with a simulation "案1", the score tables and
// the list of the folder.
struct Folder {
  // The simulation is added to 甲建設 before the session loads its catalogue, so the catalogue
  // already lists 案1. The tables get the password and the source database before ClsInitalize,
  // which must return 0.
  Folder() {
    pf.loadLookupLists();
    EXPECT_TRUE(qn::store::addSimulation(a, pf.password, 30, 0, "案1", 0).ok());
    EXPECT_TRUE(session.loadCatalogue(dialogs).ok());
    tables.SetPassWord(pf.password);
    tables.DataBaseName(pf.ctx.sourceDatabase());
    EXPECT_EQ(tables.ClsInitalize(), 0);
  }
  // The catalogue lists its files by name, so an index is looked up.
  int fileIndex(const std::string& name) const {
    const auto& files = session.catalogue().files;
    // Positions count files from 1, so the first file gives 1. A name that is not found fails the
    // test and gives 0.
    for (std::size_t i = 0; i < files.size(); ++i)
      if (files[i].baseName == name) return static_cast<int>(i) + 1;
    ADD_FAILURE() << name;
    return 0;
  }
  DataSetAddress address(const CataloguePosition& at) const {
    auto found = addressOf(pf.ctx, session.catalogue(), at);
    EXPECT_TRUE(found.has_value());
    // A position with no address fails the test and yields a default address.
    return found.value_or(DataSetAddress{});
  }

  // pf is declared first, so it exists before the file paths, the session and the JV list that are
  // built from it.
  qn::testing::ProgramFolder pf;
  std::filesystem::path a = pf.dataFileWithOneYear("甲建設");
  std::filesystem::path b = pf.dataFileWithOneYear("乙建設");
  Session session{pf.ctx, pf.password};
  qn::testing::ScriptedDialogs dialogs;
  qn::keishin::Class経審Tables_Serach tables;
  ClassJV経審 jv{pf.ctx.programFolder};
};

TEST(JvRegistration, ADataSetIsRegisteredUnderTheNameTheCatalogueGivesIt) {
  Folder f;
  const int a = f.fileIndex("甲建設");
  const struct {
    CataloguePosition at;
    std::string name;
  } cases[] = {
      {{a, 1, 0, {}}, "甲建設第30期(実データ)"},
      {{a, 1, 1, {}}, "甲建設第30期(案1)"},
  };
  // 乙建設 is never registered, so its real data must still be unticked after the loop.
  const CataloguePosition otherFile{f.fileIndex("乙建設"), 1, 0, {}};
  for (const auto& c : cases) {
    EXPECT_EQ(jvMemberNameAt(f.session.catalogue(), c.at), c.name);
    EXPECT_FALSE(jvListHolds(f.jv, f.session.catalogue(), c.at)) << c.name;
    // Both cases are registered in turn into the same list, so the second call adds a second
    // member.
    const auto name = registerJvDataSet(f.session, f.address(c.at), f.tables, f.jv);
    ASSERT_TRUE(name.ok()) << name.failure().message;
    EXPECT_EQ(*name, c.name);
    EXPECT_TRUE(jvListHolds(f.jv, f.session.catalogue(), c.at)) << c.name;
  }
  EXPECT_FALSE(jvListHolds(f.jv, f.session.catalogue(), otherFile));
  EXPECT_FALSE(jvMemberNameAt(f.session.catalogue(), {a, 1, 2, {}}).has_value())
      << "no such simulation";
  EXPECT_FALSE(f.session.hasDataSet()) << "the session's own data set is left alone";

  // What another reader of the file sees.
  ClassJV経審 reread(f.pf.ctx.programFolder);
  // A fresh object reading the stored list gets 1 from jv経審Initalize. members()[1], the second
  // registration, is 案1 with the year 30 that its name also carries.
  ASSERT_EQ(reread.jv経審Initalize(), 1);
  EXPECT_EQ(reread.members()[1].企業名, "甲建設第30期(案1)");
  EXPECT_EQ(reread.members()[1].年度, 30);
  EXPECT_EQ(reread.members()[1].データソース, qn::keishin::kJvFromDataSet);
}

TEST(JvRegistration, AStoreThatFailsIsAFailureAndTheListHoldsNothingNew) {
  Folder f;
  // A directory under the lock's name makes storing the list fail.
  std::filesystem::create_directory(f.pf.ctx.programFolder / "JvGrp.dat.lock");
  const CataloguePosition real{f.fileIndex("甲建設"), 1, 0, {}};
  const auto name = registerJvDataSet(f.session, f.address(real), f.tables, f.jv);
  ASSERT_FALSE(name.ok());
  EXPECT_EQ(name.reason(), qn::Reason::WriteFailed);
  EXPECT_EQ(name.failure().caption, "JVリスト登録");
  ClassJV経審 reread(f.pf.ctx.programFolder);
  // The reread gets -1 rather than the 1 seen after a successful store.
  EXPECT_EQ(reread.jv経審Initalize(), -1);
}

}  // namespace
