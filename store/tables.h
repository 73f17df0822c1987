// The tables that no record backs: per-file tables copied into every data
// file, reference tables and score tables of the source database. Each list
// is in the order allTables() gives.
#pragma once

#include <vector>

#include "store/schema.h"

namespace qn::store {

const std::vector<TableDef>& perFileTableDefs();
const std::vector<TableDef>& referenceTableDefs();
const std::vector<TableDef>& scoreTableDefs();

}  // namespace qn::store
