// The catalogue of every table: record-backed data-set tables first, then
// the plain definitions, in the fixed order templates are created in.
#include "store/tables.h"

#include "store/records.h"

namespace qn::store {

// Exact linear scan that returns the first match.
int TableDef::indexOf(std::string_view column) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == column) return static_cast<int>(i);
  return -1;
}

const std::vector<const TableDef*>& allTables() {
  // Built once on the first call; the pointers stay valid only as long as the schema objects and
  // definition lists they point into.
  static const std::vector<const TableDef*> tables = [] {
    std::vector<const TableDef*> v{
        &companySchema().def, &permitSchema().def, &completedWorksSchema().def,
        &staffSchema().def,   &socialSchema().def, &plSchema().def,
        &bsSchema().def,      &taxMainSchema().def};
    // One table per name in kTaxItemTables, in that order.
    for (auto name : kTaxItemTables) v.push_back(&taxItemsSchema(name).def);
    v.push_back(&taxTipsSchema().def);
    v.push_back(&summarySchema().def);
    v.push_back(&journalSchema().def);
    // The legacy journal is listed here but left out by dataSetTables through rows.legacy.
    v.push_back(&oldJournalSchema().def);
    for (const auto* list : {&perFileTableDefs(), &referenceTableDefs(), &scoreTableDefs()})
      for (const auto& t : *list) v.push_back(&t);
    return v;
  }();
  return tables;
}

std::vector<const TableDef*> dataSetTables() {
  std::vector<const TableDef*> out;
  for (const TableDef* def : allTables())
    if (def->kind == TableKind::DataSet && !def->rows.legacy) out.push_back(def);
  return out;
}

// Exact, linear match over allTables(); if two tables share a name, the first wins.
const TableDef* findTable(std::string_view name) {
  for (const TableDef* t : allTables())
    if (t->name == name) return t;
  return nullptr;
}

}  // namespace qn::store
