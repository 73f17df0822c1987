// One data set (the real data or one simulation of one fiscal year) in
// memory, with the earlier periods the computations need; its validation,
// load and save.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/result.h"
#include "store/data_set_title.h"
#include "store/records.h"

namespace qn::store {

class Database;

// A "税務2_MAIN" row with its four item lists (in the order of kTaxItemTables).
struct TaxSet {
  TaxMainRecord main;
  std::array<TaxItemsRecord, 4> items;
  bool operator==(const TaxSet&) const = default;
};

// A tax record with nothing entered: no key, the fixed labels in their
// slots (a load sets them before it reads the stored rows over them).
TaxSet emptyTaxSet();

// One period of the per-work-type figures: completed works, permits, staff.
struct WorkTypeRecord {
  CompletedWorksRecord works;
  PermitRecord permits;
  StaffRecord staff;
  bool operator==(const WorkTypeRecord&) const = default;
};

struct DataSet {
  DataSetKey key;
  CompanyRecord company;
  SocialRecord social;
  std::vector<WorkTypeRecord> workTypes;  // [0] is the current period
  std::vector<PLRecord> pl;               // [0] is the current period
  std::vector<BSRecord> bs;               // [0] current, [1] previous
  TaxSet realTax;                         // the real data's tax record of the year
  // For a simulation the three linkage variants (kTaxVariantSuffixes); for
  // the real data one record under "実データ".
  std::vector<TaxSet> taxVariants;
  std::vector<bool> saveTaxVariant;       // which variants a save writes
  std::array<TaxTipsRecord, 2> taxTips;   // simulation only (kTaxTipsSuffixes)
  TaxSet historyTax;                      // simulation only: under the derived title
  SummaryRecord summary;
  HistoryWindow window;

  bool isSimulation() const { return key.title != kRealDataTitle; }
};

// Gives a record (or every record of a period, or a tax record with its
// item lists) the title, SeqNo, business year and data label of a key; the
// other key members stay.
template <class R>
void setKey(R& r, const std::string& title, std::int32_t seqNo, std::int16_t year,
            const std::string& label) {
  r.key.title = title;
  r.key.SeqNo = seqNo;
  r.key.事業年度 = year;
  r.key.データラベル = label;
}
inline void setKey(WorkTypeRecord& w, const std::string& title, std::int32_t seqNo,
                   std::int16_t year, const std::string& label) {
  setKey(w.works, title, seqNo, year, label);
  setKey(w.permits, title, seqNo, year, label);
  setKey(w.staff, title, seqNo, year, label);
}
inline void setKey(TaxSet& t, const std::string& title, std::int32_t seqNo, std::int16_t year,
                   const std::string& label) {
  setKey(t.main, title, seqNo, year, label);
  for (auto& i : t.items) setKey(i, title, seqNo, year, label);
}
// The whole key.
template <class R>
void setKey(R& r, const DataSetKey& key) {
  r.key = key;
}
inline void setKey(WorkTypeRecord& w, const DataSetKey& key) {
  w.works.key = w.permits.key = w.staff.key = key;
}
inline void setKey(TaxSet& t, const DataSetKey& key) {
  t.main.key = key;
  for (auto& i : t.items) i.key = key;
}

// Gives the simulation's own rows of the data set's year that carry label
// `from` the label `to`, as a rename of the simulation does in the file; the
// figures stay.
void relabelDataSet(DataSet& ds, const std::string& from, const std::string& to);

// A period of the file: SeqNo and months (a stored 0 counts as 12), from the
// real-data rows of "完工高".
struct PeriodMonths {
  std::int32_t seqNo = 0;
  int months = 12;
  bool operator==(const PeriodMonths&) const = default;
};
std::vector<PeriodMonths> readPeriods(Database& db);  // ordered by SeqNo
HistoryWindow historyWindowFor(const std::vector<PeriodMonths>& periods, std::int32_t seqNo);

// The rows a validation found, kept for the load that follows.
struct DataSetCache {
  std::int32_t seqNo = 0;
  HistoryWindow window;
  std::vector<CompanyRecord> company;
  std::vector<PLRecord> pl;
  std::vector<BSRecord> bs;
  std::vector<WorkTypeRecord> workTypes;
  std::vector<SocialRecord> social;
  std::vector<std::string> authorities;  // "大臣・知事コード" names
};

// Reads the rows of the selection's fiscal year into the cache and checks
// the minimum counts. A data set that is not usable fails (Reason::Invalid),
// naming the first table without its rows.
Result<void> validateAndCache(Database& db, std::int32_t seqNo, const HistoryWindow& window,
                              DataSetCache& cache);

// Fills `out` from an open data file after a successful validation. False
// (and `out` left alone) when the selection's own "企業情報" row is not
// there: a simulation number the year does not have is no data set, and
// filling it with empty records would pass zeros off as figures.
bool loadDataSet(Database& db, const DataSetCache& cache, const CurrentSelection& sel,
                 DataSet& out);

enum class RowResult { Updated, Inserted, Locked, NotFound };
enum class SaveMode { Insert = 0, Update = 1, Delete = 2 };

// One row of a per-data-set table, written by its key (SeqNo, ﾀｲﾄﾙ):
// Insert appends; Update changes the first row with the key (inserting when
// there is none) unless that row's LockFlag is 1; Delete removes it.
template <class R>
Result<RowResult> writeRow(Database& db, const RecordSchema<R>& schema, const R& record, SaveMode mode);

struct SaveReport {
  int inserted = 0, updated = 0, locked = 0;
};

// Writes the whole data set in one transaction: every row or, on any
// failure, nothing. Update mode for saves, Insert mode for a new data file.
Result<void> saveDataSet(Database& db, const DataSet& ds, SaveMode mode,
                         SaveReport* report = nullptr);
// The same rows inside the caller's transaction (a command that writes more
// than the data set).
Result<void> saveDataSetRows(Database& db, const DataSet& ds, SaveMode mode,
                             SaveReport* report = nullptr);

// Opens the data file once, validates and loads the selection's data set.
// Fails (and leaves `out` alone) when the file cannot be opened, the data
// set does not validate (Invalid) or is not in the file (Missing).
Result<void> openDataSet(const std::filesystem::path& file, const std::string& password,
                 const CurrentSelection& sel, DataSet& out);

// Opens the data file once and saves in one transaction.
Result<void> writeDataSet(const std::filesystem::path& file, const std::string& password,
                          const DataSet& ds, SaveMode mode, SaveReport* report = nullptr);

}  // namespace qn::store
