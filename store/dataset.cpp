/*
 * Loads one data set (the real data or one simulation of a fiscal year) with the earlier periods
 * its computations need, and writes it back row by row. historyWindowFor turns the periods from
 * readPeriods into per-table period counts. validateAndCache reads the rows inside that window
 * into a DataSetCache and checks minimum counts. loadDataSet then builds the DataSet from that
 * cache, reading the tax, tips and summary tables directly. openDataSet runs these steps on one
 * read-only connection; saveDataSet writes every row by its key through writeRow inside one
 * transaction, and relabelDataSet renames the data label on the year's own rows.
 */
#include "store/dataset.h"

#include <algorithm>

#include "app/values.h"
#include "store/dataset_rows.h"
#include "store/tax_labels.h"

namespace qn::store {

namespace {

// Rows of earlier periods belong to a data set when they are its own
// (SeqNo s), its simulation's derived copies ("…(s)") or the real data.
bool passesRowFilter(const DataSetKey& k, std::int32_t s) {
  return k.SeqNo == s || DataSetTitle::namesPeriod(k.title, s) || k.title == kRealDataTitle;
}

// True for the last `periods` SeqNos up to s: with s = 42 and periods = 2 it keeps 41 and 42;
// periods 0 keeps nothing.
bool inWindow(std::int32_t seq, std::int32_t s, int periods) {
  return s - periods < seq && seq <= s;
}

// The data set's own record of a table: its title (compared without case)
// and SeqNo.
template <class R>
const R* findOwn(const std::vector<R>& rows, std::string_view title, std::int32_t s) {
  // Unlike findRecord, the title here matches without case, so the current period's rows are found
  // even when the stored title's case differs.
  for (const R& r : rows)
    if (keyOf(r).SeqNo == s && equalsIgnoringAsciiCase(keyOf(r).title, title)) return &r;
  return nullptr;
}

// The tax tables, read once for all the tax records a load looks up.
struct TaxRows {
  std::vector<TaxMainRecord> mains;
  // One vector per item table, indexed like kTaxItemTables and like TaxSet::items.
  std::array<std::vector<TaxItemsRecord>, 4> items;
};

// Read once so every taxSetOf call of a load (real data, each variant, the derived title) searches
// in memory instead of rereading five tables.
TaxRows readTaxRows(Database& db) {
  TaxRows rows;
  rows.mains = readRecords(db, taxMainSchema());
  for (std::size_t i = 0; i < kTaxItemTables.size(); ++i)
    rows.items[i] = readRecords(db, taxItemsSchema(kTaxItemTables[i]));
  return rows;
}

// Starts from emptyTaxSet, so without stored rows the fixed credit labels stay; an item row is
// copied even when no main row exists, and `found` reports only the main row.
TaxSet taxSetOf(const TaxRows& rows, std::string_view title, std::int32_t seqNo, bool& found) {
  TaxSet t = emptyTaxSet();
  auto main = findRecord(rows.mains, title, seqNo);
  found = main.has_value();
  if (main) t.main = *main;
  for (std::size_t i = 0; i < kTaxItemTables.size(); ++i) {
    if (auto r = findRecord(rows.items[i], title, seqNo)) {
      t.items[i] = *r;
    } else if (main) {
      // A list the file has no row for yet (a year made by a carry-over,
      // an older file) belongs to the record all the same: with its key a
      // save writes the rows the user enters.
      t.items[i].key = t.main.key;
    }
  }
  return t;
}

}  // namespace

TaxSet emptyTaxSet() {
  TaxSet t;
  // Only slot 0 of the corporate and inhabitant credit lists gets the label; the key stays
  // default.
  for (std::size_t list : {kCorporateCreditList, kInhabitantCreditList})
    t.items[list].labels[0] = std::string(kMachineCreditLabel);
  return t;
}

std::vector<PeriodMonths> readPeriods(Database& db) {
  std::vector<PeriodMonths> out;
  for (const auto& r : readRecords(db, completedWorksSchema()))
    if (r.key.title == kRealDataTitle)
      out.push_back(PeriodMonths{r.key.SeqNo, r.key.LockFlag == 0 ? 12 : r.key.LockFlag});
  std::stable_sort(out.begin(), out.end(),
                   [](const PeriodMonths& a, const PeriodMonths& b) { return a.seqNo < b.seqNo; });
  return out;
}

// Counts the periods, newest first, needed to reach 12, 24 and 36 months. With 12-month periods a
// = 1, b = 2, c = 3; with months 12, 6, 6, 12 the sums are 12, 18, 24, 36, giving a = 1, b = 3, c
// = 4.
HistoryWindow historyWindowFor(const std::vector<PeriodMonths>& periods, std::int32_t seqNo) {
  std::vector<PeriodMonths> upTo;
  for (const auto& p : periods)
    if (p.seqNo <= seqNo) upTo.push_back(p);
  std::stable_sort(upTo.begin(), upTo.end(),
                   [](const PeriodMonths& a, const PeriodMonths& b) { return a.seqNo > b.seqNo; });
  int sum = 0, a = 0, b = 0, c = 0;
  for (std::size_t i = 0; i < upTo.size(); ++i) {
    sum += upTo[i].months;
    int pos = static_cast<int>(i) + 1;
    if (!a && sum > 11) a = pos;
    if (!b && sum > 23) b = pos;
    if (!c && sum > 35) c = pos;
  }
  HistoryWindow w;
  // Falls back to the 24-month count when 36 months are not reached, and to 0 when even 24 are
  // not.
  w.completedWorksPeriods = static_cast<std::int16_t>(c != 0 ? c : b);
  w.staffPeriods = 2;
  // At least two P/L periods when the newest period alone covers a year; with months 6, 6 the sums
  // are 6, 12, so a = 2.
  w.plPeriods = static_cast<std::int16_t>(a == 1 ? 2 : a);
  w.bsPeriods = 2;
  return w;
}

Result<void> validateAndCache(Database& db, std::int32_t s, const HistoryWindow& w,
                              DataSetCache& cache) {
  // Cleared first so a failing validation leaves no rows of an earlier call behind.
  cache = DataSetCache{};
  cache.seqNo = s;
  cache.window = w;
  // Company and social rows are kept for the selected SeqNo under any title; P/L, B/S and works
  // rows must also fall in the window and pass the row filter.
  for (auto& r : readRecords(db, companySchema()))
    if (r.key.SeqNo == s) cache.company.push_back(std::move(r));
  for (auto& r : readRecords(db, plSchema()))
    if (inWindow(r.key.SeqNo, s, w.plPeriods) && passesRowFilter(r.key, s))
      cache.pl.push_back(std::move(r));
  for (auto& r : readRecords(db, bsSchema()))
    if (inWindow(r.key.SeqNo, s, w.bsPeriods) && passesRowFilter(r.key, s))
      cache.bs.push_back(std::move(r));
  for (auto& r : readRecords(db, completedWorksSchema()))
    if (inWindow(r.key.SeqNo, s, w.completedWorksPeriods) && passesRowFilter(r.key, s)) {
      WorkTypeRecord wt;
      wt.works = std::move(r);
      // Permits and staff get the works key before the lookup, so without a stored row they still
      // carry a key a save can write under.
      wt.permits.key = wt.staff.key = wt.works.key;
      cache.workTypes.push_back(std::move(wt));
    }
  auto permits = readRecords(db, permitSchema());
  auto staff = readRecords(db, staffSchema());
  // Counts work types that matched a permit or staff row, not rows read.
  int permitRows = 0, staffRows = 0;
  for (auto& wt : cache.workTypes) {
    if (auto p = findRecord(permits, wt.works.key.title, wt.works.key.SeqNo)) {
      wt.permits = *p;
      ++permitRows;
    }
    if (auto st = findRecord(staff, wt.works.key.title, wt.works.key.SeqNo)) {
      wt.staff = *st;
      ++staffRows;
    }
  }
  for (auto& r : readRecords(db, socialSchema()))
    if (r.key.SeqNo == s) cache.social.push_back(std::move(r));
  Recordset authorities = db.openTable("大臣・知事コード");
  for (authorities.moveFirst(); !authorities.eof(); authorities.moveNext())
    cache.authorities.push_back(authorities.text("大臣知事名"));

  // The counts cover every title the filters kept, not only the selection's own rows; the first
  // unmet entry in this order is the one reported.
  const std::pair<const char*, bool> minimums[] = {
      {"企業情報", cache.company.size() >= 1}, {"損益計算書", cache.pl.size() >= 2},
      {"貸借対照表", cache.bs.size() >= 2},    {"完工高", cache.workTypes.size() >= 3},
      {"申請許可", permitRows >= 1},           {"技術職員", staffRows >= 1},
      {"社会性等", cache.social.size() >= 1}};
  for (const auto& [table, met] : minimums)
    if (!met) return Failure{Reason::Invalid, std::string(table) + " に必要な期の行がありません"};
  return {};
}

bool loadDataSet(Database& db, const DataSetCache& cache, const CurrentSelection& sel,
                 DataSet& out) {
  DataSet ds;
  const std::int32_t s = sel.SeqNo;
  // Any nonzero Mode selects a simulation, titled by SymNo.
  const bool simulation = sel.Mode != 0;
  const DataSetTitle own =
      simulation ? DataSetTitle::simulation(sel.SymNo) : DataSetTitle::realData();
  const std::string title = own.text();
  ds.window = cache.window;
  ds.key.title = title;
  ds.key.事業年度 = sel.NenDo;
  ds.key.SeqNo = s;

  // Company and social rows of the data set itself.
  const CompanyRecord* company = findOwn(cache.company, title, s);
  if (!company) return false;
  ds.company = *company;
  if (const SocialRecord* r = findOwn(cache.social, title, s)) ds.social = *r;
  else ds.social.key = ds.company.key;

  // h is the derived title under which earlier periods and the history tax record are kept; label
  // is the company row's data label.
  const std::string h = own.derived(s).text();
  const std::string label = ds.company.key.データラベル;

  // Tax records.
  bool found = false;
  const TaxRows taxRows = readTaxRows(db);
  ds.realTax = taxSetOf(taxRows, kRealDataTitle, s, found);
  // Without a stored real-data record, the empty set takes the data set's key with the real-data
  // title.
  if (!found) {
    DataSetKey k = ds.key;
    k.title = std::string(kRealDataTitle);
    setKey(ds.realTax, k);
  }
  if (simulation) {
    // One variant per suffix, in suffix order; a missing one is a copy of the real record
    // retitled.
    for (auto suffix : kTaxVariantSuffixes) {
      const std::string vt = own.variant(suffix).text();
      TaxSet v = taxSetOf(taxRows, vt, s, found);
      if (!found) {
        // A variant without its own row starts from the real data's record.
        v = ds.realTax;
        DataSetKey k = ds.realTax.main.key;
        k.title = vt;
        setKey(v, k);
      }
      ds.taxVariants.push_back(std::move(v));
    }
    auto tips = readRecords(db, taxTipsSchema());
    for (std::size_t i = 0; i < kTaxTipsSuffixes.size(); ++i) {
      const std::string tt = own.variant(kTaxTipsSuffixes[i]).text();
      if (auto t = findRecord(tips, tt, s)) {
        ds.taxTips[i] = *t;
      } else {
        // A missing tips record gets the data set's key under its variant title, so the save below
        // writes it (it skips only untitled tips).
        ds.taxTips[i].key = ds.key;
        ds.taxTips[i].key.title = tt;
      }
    }
    ds.historyTax = taxSetOf(taxRows, h, s, found);
    if (!found) {
      DataSetKey k = ds.key;
      k.title = h;
      setKey(ds.historyTax, k);
    }
  } else {
    // The real data has one variant, a copy of realTax; a save writes the real record through it.
    ds.taxVariants.push_back(ds.realTax);
  }
  // Every variant is written by default; callers may clear flags to skip one.
  ds.saveTaxVariant.assign(ds.taxVariants.size(), true);

  // Earlier periods: the data set's own copy, else the real data, else empty.
  auto earlier = [&](const auto& rows, std::int32_t seq, auto& rec) {
    // Prefers the derived-title copy, then the real data; with neither, rec keeps its default
    // contents.
    if (auto own = findRecord(rows, h, seq)) rec = *own;
    else if (auto real = findRecord(rows, kRealDataTitle, seq)) rec = *real;
  };
  const int cw = cache.window.completedWorksPeriods;
  // At least one slot so [0] exists for the current period even when the window is 0.
  ds.workTypes.resize(static_cast<std::size_t>(std::max(cw, 1)));
  // Slot k-1 holds SeqNo s-k+1: with cw = 3 and s = 42, slot 2 is 40 and slot 1 is 41.
  for (int k = cw; k >= 2; --k) {
    const std::int32_t seq = s - k + 1;
    WorkTypeRecord& w = ds.workTypes[static_cast<std::size_t>(k - 1)];
    earlier(cache.workTypes, seq, w);
    // The key is rewritten to h even when the row came from the real data, so a save writes it
    // under the derived title.
    setKey(w.works, h, seq, static_cast<std::int16_t>(sel.NenDo - k + 1), label);
    // Gives permits and staff the works key just set.
    setKey(w, w.works.key);
  }
  ds.bs.resize(2);
  // bs always has two slots: [1] is period s-1.
  earlier(cache.bs, s - 1, ds.bs[1]);
  setKey(ds.bs[1], h, s - 1, static_cast<std::int16_t>(sel.NenDo - 1), label);

  // Current period; a table without the data set's row gives an empty record.
  auto current = [&](const auto& rows, auto& rec) {
    if (const auto* own = findOwn(rows, title, s)) rec = *own;
    else setKey(rec, ds.company.key);
  };
  ds.pl.resize(static_cast<std::size_t>(std::max<int>(cache.window.plPeriods, 1)));
  current(cache.pl, ds.pl[0]);
  current(cache.bs, ds.bs[0]);
  current(cache.workTypes, ds.workTypes[0]);
  for (std::size_t k = 2; k <= ds.pl.size(); ++k) {
    const std::int32_t seq = s - static_cast<std::int32_t>(k) + 1;
    earlier(cache.pl, seq, ds.pl[k - 1]);
    setKey(ds.pl[k - 1], h, seq, static_cast<std::int16_t>(sel.NenDo - k + 1), label);
  }

  // From here the data set carries the company row's key, including its data label; the summary
  // lookup matches that title exactly.
  ds.key = ds.company.key;
  auto summaries = readRecords(db, summarySchema());
  if (auto sm = findRecord(summaries, ds.key.title, s)) ds.summary = *sm;
  else ds.summary.key = ds.key;
  // out is assigned only here, so the early false return leaves it untouched.
  out = std::move(ds);
  return true;
}

namespace {

// Counts the rows written and keeps the first failure.
struct SaveCounter {
  SaveReport& report;
  Result<void> result;
  void operator()(const Result<RowResult>& r) {
    if (!r) {
      // Only the first failure is kept; the caller goes on writing later rows, which are still
      // counted.
      if (result) result = r.failure();
      return;
    }
    switch (*r) {
      case RowResult::Inserted: ++report.inserted; break;
      case RowResult::Updated: ++report.updated; break;
      case RowResult::Locked: ++report.locked; break;
      // Only Delete mode yields NotFound, and it is not counted.
      case RowResult::NotFound: break;
    }
  }
};

}  // namespace

Result<void> saveDataSet(Database& db, const DataSet& ds, SaveMode mode, SaveReport* report) {
  Transaction tx(db);
  if (!tx.active()) return tx.begun();
  // On failure the transaction rolls back.
  if (auto saved = saveDataSetRows(db, ds, mode, report); !saved) return saved;
  return tx.commit();
}

Result<void> saveDataSetRows(Database& db, const DataSet& ds, SaveMode mode,
                             SaveReport* report) {
  SaveReport local;
  // Counts go to the caller's report when given, else to a discarded local one.
  SaveCounter count{report ? *report : local, {}};

  // Only the company row is checked; the other tables are appended without a check.
  if (mode == SaveMode::Insert) {
    // A company row of this key must not exist twice.
    auto existing = db.findRows(companySchema().def.name,
                                {{"SeqNo", Value(std::int64_t{ds.company.key.SeqNo})},
                                 {"ﾀｲﾄﾙ", Value(ds.company.key.title)}});
    if (!existing.empty())
      return Failure{Reason::Refused, "「" + ds.company.key.title + "」は既にあります"};
  }
  count(writeRow(db, companySchema(), ds.company, mode));
  count(writeRow(db, socialSchema(), ds.social, mode));
  for (const auto& r : ds.pl) count(writeRow(db, plSchema(), r, mode));
  for (const auto& r : ds.bs) count(writeRow(db, bsSchema(), r, mode));
  for (const auto& w : ds.workTypes) count(writeRow(db, completedWorksSchema(), w.works, mode));
  // Permits are written only for the current period; staff rows for at most staffPeriods periods.
  if (!ds.workTypes.empty()) count(writeRow(db, permitSchema(), ds.workTypes[0].permits, mode));
  const std::size_t staffPeriods =
      std::min<std::size_t>(ds.workTypes.size(), static_cast<std::size_t>(ds.window.staffPeriods));
  for (std::size_t k = 0; k < staffPeriods; ++k)
    count(writeRow(db, staffSchema(), ds.workTypes[k].staff, mode));
  // In Delete mode the summary row is updated, not deleted.
  count(writeRow(db, summarySchema(), ds.summary,
                 mode == SaveMode::Insert ? SaveMode::Insert : SaveMode::Update));

  for (std::size_t v = 0; v < ds.taxVariants.size(); ++v) {
    // Variants beyond saveTaxVariant's size are written.
    if (v < ds.saveTaxVariant.size() && !ds.saveTaxVariant[v]) continue;
    const TaxSet& t = ds.taxVariants[v];
    auto main = writeRow(db, taxMainSchema(), t.main, mode);
    count(main);
    // A locked main row skips its item rows; a failed main write still writes them.
    if (main && *main == RowResult::Locked) continue;
    for (std::size_t i = 0; i < kTaxItemTables.size(); ++i) {
      const TaxItemsRecord& items = t.items[i];
      // Item rows without a key are never written.
      if (items.key.事業年度 == 0 && items.key.title.empty()) continue;
      count(writeRow(db, taxItemsSchema(kTaxItemTables[i]), items, mode));
    }
  }
  // Tips are written only for a simulation and only when titled.
  if (ds.isSimulation())
    for (const auto& tips : ds.taxTips)
      if (!tips.key.title.empty()) count(writeRow(db, taxTipsSchema(), tips, mode));

  return count.result;
}

Result<void> openDataSet(const std::filesystem::path& file, const std::string& password,
                         const CurrentSelection& sel, DataSet& out) {
  auto db = Database::open(file, OpenMode::ReadOnly, password);
  if (!db) return db.failure();
  // The window comes from the file's real-data periods before validation reads the rows within it.
  HistoryWindow w = historyWindowFor(readPeriods(*db), sel.SeqNo);
  DataSetCache cache;
  if (auto valid = validateAndCache(*db, sel.SeqNo, w, cache); !valid) return valid.failure();
  if (!loadDataSet(*db, cache, sel, out)) return Failure{Reason::Missing, "データがありません"};
  return {};
}

Result<void> writeDataSet(const std::filesystem::path& file, const std::string& password,
                          const DataSet& ds, SaveMode mode, SaveReport* report) {
  auto db = Database::open(file, OpenMode::ReadWrite, password);
  if (!db) return db.failure();
  return saveDataSet(*db, ds, mode, report);
}

void relabelDataSet(DataSet& ds, const std::string& fromLabel, const std::string& to) {
  // A copy: the label given may be one of the data set's own, which this changes.
  const std::string from = fromLabel;
  const std::int32_t seqNo = ds.key.SeqNo;
  auto relabel = [&](auto& rec) {
    // Earlier periods carry other SeqNos and real-data rows are excluded, so only the simulation's
    // own rows of the year change.
    if (rec.key.SeqNo == seqNo && rec.key.title != kRealDataTitle && rec.key.データラベル == from)
      rec.key.データラベル = to;
  };
  auto relabelTax = [&](TaxSet& t) {
    relabel(t.main);
    for (auto& i : t.items) relabel(i);
  };
  // relabel works on ds.key as well, since DataSet has a key member.
  relabel(ds);
  relabel(ds.company);
  relabel(ds.social);
  relabel(ds.summary);
  for (auto& w : ds.workTypes) {
    relabel(w.works);
    relabel(w.permits);
    relabel(w.staff);
  }
  for (auto& p : ds.pl) relabel(p);
  for (auto& b : ds.bs) relabel(b);
  for (auto& t : ds.taxVariants) relabelTax(t);
  relabelTax(ds.historyTax);
  for (auto& t : ds.taxTips) relabel(t);
}

}  // namespace qn::store
