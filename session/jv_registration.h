// "JVリスト登録(&J)": a data set of the catalogue entered in the
// joint-venture list with its keishin result, and whether the list holds it
// already (the menu item's tick).
#pragma once

#include <optional>
#include <string>

#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/lifecycle.h"
#include "session/result.h"
#include "store/catalogue.h"

namespace qn::session {

class Session;

// The member name of the data set at `at` (a fiscal year's real data,
// simulation 0, or one of its simulations) as the catalogue lists it: the
// company name + "第" + 事業年度 + "期" + "(" + data label + ")". Nothing
// when the position names no data set.
std::optional<std::string> jvMemberNameAt(const store::DataFileCatalogue& catalogue,
                                          const store::CataloguePosition& at);

// Whether the list holds the data set at `at`.
bool jvListHolds(const keishin::ClassJV経審& store, const store::DataFileCatalogue& catalogue,
                 const store::CataloguePosition& at);

// Registers the data set `opened` holds: its keishin result under the data
// set's own averaging choices, named by the real data's company name, its
// 事業年度 and its data label (a member of that name is replaced). The
// member's name; a refused store or a file that could not be written fails.
Result<std::string> registerOpenDataSet(Session& opened,
                                        const keishin::Class経審Tables_Serach& tables,
                                        keishin::ClassJV経審& store);

// The menu's command: the data set at `at` is loaded from its file in a
// session of its own, with the tax settings of `like` (the data set on
// show, edits and all, stays as it is), and registered.
Result<std::string> registerJvDataSet(const Session& like, const DataSetAddress& at,
                                      const keishin::Class経審Tables_Serach& tables,
                                      keishin::ClassJV経審& store);

}  // namespace qn::session
