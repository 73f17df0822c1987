/*
 * Names, checks and registers joint-venture members for catalogue positions. registerJvDataSet
 * opens the address in a separate Session that copies the context, password and tax settings of
 * `like`, then hands it to registerOpenDataSet. That function computes the keishin result with the
 * data set's stored choices and enters it through registerJvMember. It returns the stored member's
 * 企業名.
 */
#include "session/jv_registration.h"

#include "keishin/jv_evaluation.h"
#include "session/session.h"

namespace qn::session {

std::optional<std::string> jvMemberNameAt(const store::DataFileCatalogue& catalogue,
                                          const store::CataloguePosition& at) {
  const store::FiscalYearEntry* year = catalogue.year(at.file, at.year);
  if (!year) return std::nullopt;
  std::string label;
  // Simulation 0 is the real data, so the label stays empty for it.
  if (at.simulation > 0) {
    const store::SimulationEntry* sim = catalogue.simulation(at.file, at.year, at.simulation);
    if (!sim) return std::nullopt;
    label = sim->dataLabel;
  }
  return keishin::jvMemberName(year->company.会社名, year->事業年度, label);
}

bool jvListHolds(const keishin::ClassJV経審& store, const store::DataFileCatalogue& catalogue,
                 const store::CataloguePosition& at) {
  const auto name = jvMemberNameAt(catalogue, at);
  // A position that names no data set counts as not held, and the store is never asked.
  return name && store.RcDoubleCheck(*name) != keishin::kJvNotFound;
}

Result<std::string> registerOpenDataSet(Session& opened,
                                        const keishin::Class経審Tables_Serach& tables,
                                        keishin::ClassJV経審& store) {
  const store::DataSet& ds = opened.dataSet();
  const auto& result = opened.keishin(tables, keishin::storedChoices(ds.company));
  // The real data's label is its title, which names it as an empty label does.
  const std::string label = ds.isSimulation() ? ds.company.key.データラベル : std::string();
  // The name comes from the real data's company even for a simulation, and the year is the
  // selection's NenDo narrowed to int16.
  auto at = keishin::registerJvMember(store, result, opened.realData().company.会社名,
                                      static_cast<std::int16_t>(opened.selection().NenDo), label);
  if (!at) return at.failure();
  // On success the registered member's index into members() is returned.
  return store.members()[static_cast<std::size_t>(*at)].企業名;
}

Result<std::string> registerJvDataSet(const Session& like, const DataSetAddress& at,
                                      const keishin::Class経審Tables_Serach& tables,
                                      keishin::ClassJV経審& store) {
  // A separate session, so the data set on show keeps its unsaved edits.
  Session own(like.context(), like.password());
  own.setTaxLinkage(like.taxLinkage());
  own.setTaxManual(like.taxManual());
  if (auto opened = own.open(at.file, at.year, at.simulation); !opened) {
    Failure f = opened.failure();
    // An open failure without a caption is titled for the registration command.
    if (f.caption.empty()) f.caption = std::string(keishin::kJvRegisterTitle);
    return f;
  }
  return registerOpenDataSet(own, tables, store);
}

}  // namespace qn::session
