// One definition per table: name, column names, types and order. It creates
// the templates, checks and upgrades files and maps rows to records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/value.h"

namespace qn::store {

enum class ColType { Text, I2, I4, R8 };

// Declared SQL type of a column: TEXT, SMALLINT, INTEGER, DOUBLE.
const char* sqlTypeName(ColType t);

enum class ColumnUse {
  ReadWrite,  // read by a load, written by a save
  ReadOnly,   // read, never written by a save (the stored value is kept)
  Kept,       // neither read nor written: the stored value stays untouched
};

struct ColumnDef {
  std::string name;
  ColType type = ColType::Text;
  ColumnUse use = ColumnUse::ReadWrite;
};

enum class TableKind {
  DataSet,    // per-data-set tables of a data file, keyed by (SeqNo, ﾀｲﾄﾙ)
  PerFile,    // copied from the source database into every data file
  Reference,  // only in the source database
  Score,      // score tables of the source database
};

// How the commands that change a data set's rows in place (deleting a
// simulation or a fiscal year, relabelling a simulation) treat a
// per-data-set table.
enum class Relabel {
  None,      // the rows keep their data label
  FirstRow,  // one row per data set: only the first matching row changes
  EveryRow,  // one row per period: every matching row changes
};
struct DataSetRowRules {
  // The old journal table: read only to move its rows into the new one,
  // never changed, never required of a file.
  bool legacy = false;
  // The step (from 1) of a simulation's deletion that clears the table;
  // tables of one step share one step of the progress bar.
  int deletionStep = 0;
  Relabel relabel = Relabel::None;
};

struct TableDef {
  std::string name;
  TableKind kind = TableKind::DataSet;
  std::vector<ColumnDef> columns;
  DataSetRowRules rows = {};  // per-data-set tables only

  // Position of a column (exact name), or -1.
  int indexOf(std::string_view column) const;
};

// Every table the program knows, in a fixed order: data-set tables, per-file
// tables, reference tables, score tables.
const std::vector<const TableDef*>& allTables();
// Exact table name lookup; nullptr when unknown.
const TableDef* findTable(std::string_view name);
// The per-data-set tables a data set's rows live in (the legacy journal
// left out), in allTables() order.
std::vector<const TableDef*> dataSetTables();

// Binding of one column to a member of a record type R.
template <class R>
struct Binding {
  ColumnDef column;
  std::function<Value(const R&)> get;         // empty for Kept columns
  std::function<void(R&, const Value&)> set;  // empty for Kept columns
};

// The schema of a record-backed table: its definition (derived from the
// bindings, so the two cannot disagree) and the row mapping.
template <class R>
struct RecordSchema {
  TableDef def;
  std::vector<Binding<R>> bindings;

  RecordSchema(std::string name, TableKind kind, std::vector<Binding<R>> b,
               DataSetRowRules rows = {})
      : bindings(std::move(b)) {
    def.name = std::move(name);
    def.kind = kind;
    def.rows = rows;
    for (const auto& x : bindings) def.columns.push_back(x.column);
  }
};

}  // namespace qn::store
