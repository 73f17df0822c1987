/*
 * Finds rows of simulations whose fiscal year or own company row is gone, reports them on one line
 * and deletes them. Both findOrphanRows overloads reduce their input, a database or rows held in
 * memory, to each row's SeqNo and ﾀｲﾄﾙ per table. orphansIn judges those keys against the
 * real-data and simulation rows of 企業情報. It returns one entry per (table, SeqNo, ﾀｲﾄﾙ) in
 * first-seen order, for orphanRowsMessage and deleteOrphanRows.
 */
#include "store/orphan_rows.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "store/data_set_title.h"
#include "store/database.h"
#include "store/schema.h"

namespace qn::store {

namespace {

struct KeyRow {
  std::int64_t seqNo = 0;
  std::string title;
};

// Every (table, rows' keys) of the per-data-set tables, in table order.
using KeyTables = std::vector<std::pair<std::string, std::vector<KeyRow>>>;

std::vector<OrphanRows> orphansIn(const KeyTables& tables) {
  // The years (real-data company rows) and the simulations (their own
  // company rows) the file has.
  std::set<std::int64_t> years;
  // Keyed by year and the simulation's title text, so a simulation is known only within its own
  // year.
  std::set<std::pair<std::int64_t, std::string>> simulations;
  for (const auto& [table, rows] : tables) {
    if (table != "企業情報") continue;
    for (const KeyRow& r : rows) {
      if (r.title == kRealDataTitle)
        years.insert(r.seqNo);
      else if (auto t = DataSetTitle::parse(r.title); t && t->isOwn())
        simulations.emplace(r.seqNo, t->text());
    }
  }
  std::vector<OrphanRows> out;
  for (const auto& [table, rows] : tables) {
    // Maps each key of this table to its entry in out, so repeated rows of one key add to one
    // count.
    std::map<std::pair<std::int64_t, std::string>, std::size_t> at;
    for (const KeyRow& r : rows) {
      const auto t = DataSetTitle::parse(r.title);
      // Real-data rows of a year without a company row are the earlier
      // periods a file keeps for its first year; titles of no known form
      // are never ours to judge.
      if (!t || t->isRealData()) continue;
      // A title that yields a derived SeqNo is judged by that number, otherwise by the row's own
      // SeqNo.
      const std::int64_t year = t->derivedSeqNo() ? *t->derivedSeqNo() : r.seqNo;
      // A row is kept only when its year has a real-data company row and its base title names a
      // simulation of that year.
      if (years.count(year) && simulations.count({year, t->base().text()})) continue;
      auto [it, fresh] = at.emplace(std::make_pair(r.seqNo, r.title), out.size());
      if (fresh) out.push_back(OrphanRows{table, r.seqNo, r.title, 0});
      ++out[it->second].rows;
    }
  }
  return out;
}

}  // namespace

std::vector<OrphanRows> findOrphanRows(Database& db) {
  KeyTables tables;
  for (const TableDef* def : dataSetTables()) {
    Recordset rs = db.openTable(def->name);
    const int seq = rs.fieldIndex("SeqNo");
    const int title = rs.fieldIndex("ﾀｲﾄﾙ");
    auto& rows = tables.emplace_back(def->name, std::vector<KeyRow>{}).second;
    // A table lacking either column still gets an entry with no rows, so the table order is kept.
    if (seq < 0 || title < 0) continue;
    for (const Row& r : rs.rows())
      rows.push_back(KeyRow{asInteger(r[static_cast<std::size_t>(seq)]),
                            asText(r[static_cast<std::size_t>(title)])});
  }
  return orphansIn(tables);
}

std::vector<OrphanRows> findOrphanRows(const std::vector<TableRows>& given) {
  KeyTables tables;
  for (const TableRows& t : given) {
    auto& rows = tables.emplace_back(t.def->name, std::vector<KeyRow>{}).second;
    for (const auto& fields : t.rows) {
      KeyRow k;
      for (const auto& [column, value] : fields) {
        // A row without these columns keeps SeqNo 0 and an empty title.
        if (column == "SeqNo")
          k.seqNo = asInteger(value);
        else if (column == "ﾀｲﾄﾙ")
          k.title = asText(value);
      }
      rows.push_back(std::move(k));
    }
  }
  return orphansIn(tables);
}

std::string orphanRowsMessage(const std::vector<OrphanRows>& orphans) {
  if (orphans.empty()) return {};
  std::string names;
  constexpr std::size_t kNamed = 3;
  for (std::size_t i = 0; i < orphans.size() && i < kNamed; ++i) {
    if (i) names += "、";
    names += orphans[i].table + " の「" + orphans[i].title + "」(SeqNo " +
             std::to_string(orphans[i].seqNo) + ") " + std::to_string(orphans[i].rows) + " 行";
  }
  // With five entries, three are named and the line ends with ほか 2 件.
  if (orphans.size() > kNamed) names += " ほか " + std::to_string(orphans.size() - kNamed) + " 件";
  return "削除された年度またはシミュレーションの行が残っています: " + names +
         "。これらの行を削除すると読み込めます (qnorde repair で削除できます)";
}

// Deletes every row matching each entry's SeqNo and ﾀｲﾄﾙ and stops at the first failed delete,
// returning that failure; the deletes made before it are left to the caller's transaction.
Result<void> deleteOrphanRows(Database& db, const std::vector<OrphanRows>& orphans) {
  for (const OrphanRows& o : orphans)
    for (std::int64_t rowid :
         db.findRows(o.table, {{"SeqNo", Value(o.seqNo)}, {"ﾀｲﾄﾙ", Value(o.title)}}))
      if (auto deleted = db.deleteRow(o.table, rowid); !deleted) return deleted;
  return {};
}

}  // namespace qn::store
