/*
 * Adds a new simulation to one fiscal year of a data file by copying the real data or an existing
 * simulation. The copy is stored under the next free simulation number and the user's checked
 * title. addSimulation and addSimulationToYear open the file read-write and resolve the year's
 * SeqNo, then hand the open database to addSimulationIn. addSimulationIn reads the year's labels
 * inside a transaction, loads the source data set, re-keys every record and inserts it with the
 * source's journal slips. It commits only if every write succeeded. simulationLabels and
 * checkSimulationTitle let the title dialog run the same check beforehand.
 */
#include "store/add_simulation.h"

#include <algorithm>
#include <optional>

#include "app/values.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/dataset_rows.h"
#include "store/journal_lines.h"

namespace qn::store {

namespace {


// Builds the label list indexed by simulation number minus one, skipping rows of other years,
// titles that do not parse, and real data.
std::vector<std::string> labelsIn(Database& db, std::int32_t seqNo) {
  std::vector<std::string> labels;
  for (const auto& c : readRecords(db, companySchema())) {
    if (c.key.SeqNo != seqNo) continue;
    auto title = DataSetTitle::parse(c.key.title);
    if (!title || title->isRealData()) continue;
    const int n = title->simulationNumber();
    // Grows the list to the highest number seen, so free numbers stay as empty texts. Example:
    // reading number 3 first makes three slots, with slots 0 and 1 empty until their rows appear.
    if (labels.size() < static_cast<std::size_t>(n)) labels.resize(static_cast<std::size_t>(n));
    labels[static_cast<std::size_t>(n - 1)] = c.key.データラベル;
  }
  return labels;
}

}  // namespace

std::vector<std::string> simulationLabels(const std::filesystem::path& file,
                                          const std::string& password, std::int32_t seqNo) {
  auto db = Database::open(file, OpenMode::ReadOnly, password);
  // A file that cannot be opened gives the same empty list as a year with no simulations.
  return db ? labelsIn(*db, seqNo) : std::vector<std::string>{};
}

Result<void> checkSimulationTitle(const std::string& title,
                                  const std::vector<std::string>& labels) {
  // The length is counted in UTF-8 characters; if the text cannot be measured that way, its byte
  // size is used instead.
  if (utf8Length(title).value_or(title.size()) > 30) return Failure{Reason::Refused, "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"};
  // An empty title is never refused as a duplicate even though free numbers hold empty labels; it
  // is caught by the blank check below instead.
  if (std::find(labels.begin(), labels.end(), title) != labels.end() && !title.empty())
    return Failure{Reason::Refused, "入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"};
  if (trimBlanks(title).empty()) return Failure{Reason::Refused, "ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙを入力して下さい。"};
  return {};
}

namespace {

Result<AddedSimulation> addSimulationIn(Database& db, const std::string& name,
                                        std::int16_t nenDo, std::int32_t s,
                                        const std::string& title, int source) {
  // The transaction starts before the year's simulations are read: two
  // commands at once must not both take the same new number.
  Transaction tx(db);
  // When the transaction cannot begin, its own failure is returned, prefixed with the file name.
  if (!tx.active()) {
    const Failure& f = tx.begun().failure();
    return Failure{f.reason, name + ": " + f.message};
  }
  // Read inside the transaction, so the title check and the new number see the same rows that will
  // be written.
  std::vector<std::string> labels = labelsIn(db, s);
  if (auto checked = checkSimulationTitle(title, labels); !checked) return checked.failure();
  std::string label = title;
  for (int i = 1; std::find(labels.begin(), labels.end(), label) != labels.end(); ++i)
    label = "新しいｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀ_" + std::to_string(i);

  // Load the copy source.
  CurrentSelection from;
  // Mode 1 with SymNo selects simulation `source`; Mode 0 selects the real data.
  from.Mode = source > 0 ? 1 : 0;
  from.SymNo = static_cast<std::int16_t>(source);
  from.NenDo = nenDo;
  from.SeqNo = static_cast<std::int16_t>(s);
  DataSetCache cache;
  // The cache covers the year's SeqNo and its history window; a file that fails validation is
  // reported as invalid, and nothing is written.
  if (!validateAndCache(db, s, historyWindowFor(readPeriods(db), s), cache)) {
    return Failure{Reason::Invalid, "データベースが不正です。"};
  }
  const std::string sourceTitle =
      (source > 0 ? DataSetTitle::simulation(source) : DataSetTitle::realData()).text();
  // The source must have a company row in the cache, otherwise the load below would have no data
  // set to copy.
  if (std::none_of(cache.company.begin(), cache.company.end(),
                   [&](const CompanyRecord& c) { return c.key.title == sourceTitle; })) {
    return Failure{Reason::Missing, sourceTitle + "がありません。"};
  }
  DataSet ds;
  loadDataSet(db, cache, from, ds);
  std::vector<JournalLineRecord> slips;
  // Only a simulation has slips to copy; a copy of the real data starts with none.
  if (source > 0) {
    DataSetKey sourceKey;
    sourceKey.title = sourceTitle;
    sourceKey.SeqNo = s;
    slips = readJournalLines(db, sourceKey);
  }

  // The new number follows the highest one in use (the count when the
  // numbers have no gaps, as they never do after a delete).
  const int number = static_cast<int>(labels.size()) + 1;
  const DataSetTitle own = DataSetTitle::simulation(number);
  const std::string simTitle = own.text();
  // Earlier-period records of the new simulation are stored under this derived title, so they
  // cannot be mistaken for the real data's own history rows.
  const std::string h = own.derived(s).text();

  DataSetKey key = ds.company.key;
  key.title = simTitle;
  key.事業年度 = nenDo;
  key.SeqNo = s;
  key.LockFlag = 0;
  key.データラベル = label;
  // The source number is stored as text, e.g. "2" for a copy of simulation 2 and "0" for a copy of
  // the real data.
  key.データコメント = std::to_string(source);

  // Current records under the new key, earlier periods under the derived title.
  ds.company.key = key;
  ds.social.key = key;
  ds.pl[0].key = key;
  ds.bs[0].key = key;
  ds.workTypes[0].works.key = key;
  ds.workTypes[0].permits.key = key;
  ds.workTypes[0].staff.key = key;
  ds.summary.key = key;
  // Period k back is keyed one SeqNo and one year earlier per step. Example: s = 10, nenDo = 5, k
  // = 2 gives SeqNo 8, year 3.
  for (std::size_t k = 1; k < ds.workTypes.size(); ++k) {
    auto seq = s - static_cast<std::int32_t>(k);
    auto year = static_cast<std::int16_t>(nenDo - static_cast<int>(k));
    setKey(ds.workTypes[k].works, h, seq, year, label);
    setKey(ds.workTypes[k].permits, h, seq, year, label);
    setKey(ds.workTypes[k].staff, h, seq, year, label);
  }
  for (std::size_t k = 1; k < ds.pl.size(); ++k)
    setKey(ds.pl[k], h, s - static_cast<std::int32_t>(k),
           static_cast<std::int16_t>(nenDo - static_cast<int>(k)), label);
  setKey(ds.bs[1], h, s - 1, static_cast<std::int16_t>(nenDo - 1), label);

  // The linkage memory starts from the real data's figures, whichever data
  // set the copy is made from: no slip has been approved on the new one yet.
  ds.pl[0].仕訳税 = 0;
  // With a real-data source the loaded balance sheet already is the real data; otherwise the
  // real-data row of this SeqNo is searched in the cache, and zeros are used if there is none.
  BSRecord realBs = ds.bs[0];
  if (source > 0) {
    realBs = BSRecord{};
    for (const BSRecord& r : cache.bs)
      if (r.key.SeqNo == s && r.key.title == kRealDataTitle) {
        realBs = r;
        break;
      }
  }
  ds.bs[0].連動_未払法人税 = realBs.未払法人税等;
  ds.bs[0].連動_流動資産 = realBs.その他流動資産;

  // Tax: the three variants and the year-end measures of the new title, and
  // the tax record under the derived title.
  std::vector<TaxSet> variants = ds.taxVariants;
  // A source whose variant count does not match the suffixes gets copies of the real tax set
  // instead.
  if (variants.size() != kTaxVariantSuffixes.size()) variants.assign(3, ds.realTax);
  for (std::size_t v = 0; v < variants.size(); ++v)
    setKey(variants[v], own.variant(kTaxVariantSuffixes[v]).text(), s, nenDo, label);
  ds.taxVariants = variants;
  ds.saveTaxVariant.assign(variants.size(), true);
  for (std::size_t i = 0; i < ds.taxTips.size(); ++i) {
    // A copy of the real data starts with empty year-end measures; a simulation's are carried
    // over.
    if (source == 0) ds.taxTips[i] = TaxTipsRecord{};
    setKey(ds.taxTips[i], own.variant(kTaxTipsSuffixes[i]).text(), s, nenDo, label);
  }
  TaxSet history = ds.realTax;
  setKey(history, h, s, nenDo, label);
  ds.key = key;

  // Every row is inserted, not updated. `write` keeps only the first failure, and each later write
  // is skipped once `written` has failed.
  Result<void> written = saveDataSetRows(db, ds, SaveMode::Insert);
  auto write = [&](const Result<RowResult>& r) {
    if (written && !r) written = r.failure();
  };
  if (written) write(writeRow(db, taxMainSchema(), history.main, SaveMode::Insert));
  for (std::size_t i = 0; written && i < kTaxItemTables.size(); ++i)
    write(writeRow(db, taxItemsSchema(kTaxItemTables[i]), history.items[i], SaveMode::Insert));
  // A journal line's データラベル is its slip's title, not the data set's
  // label: the copies keep it.
  for (auto& line : slips) {
    if (!written) break;
    // Only the title changes, so each slip moves to the new simulation under the same SeqNo and
    // slip numbers.
    line.key.title = simTitle;
    write(writeRow(db, journalSchema(), line, SaveMode::Insert));
  }
  // Commit is reached only when every insert succeeded; any failure returns before it with the
  // write's message.
  if (written) written = tx.commit();
  if (!written)
    return Failure{Reason::WriteFailed,
                   name + ": 書き込めませんでした (" + written.failure().message + ")"};
  // The selection points at the new simulation, so a caller can switch to it directly.
  AddedSimulation out;
  out.number = number;
  out.selection.Mode = 1;
  out.selection.SymNo = static_cast<std::int16_t>(number);
  out.selection.NenDo = nenDo;
  out.selection.SeqNo = static_cast<std::int16_t>(s);
  return out;
}

}  // namespace

namespace {

// Opens the file once: the year's SeqNo, when not given, is found through
// the same connection as the rest of the command.
Result<AddedSimulation> addSimulationAt(const std::filesystem::path& file,
                                        const std::string& password, std::int16_t nenDo,
                                        std::optional<std::int32_t> s, const std::string& title,
                                        int source) {
  const std::string name = file.filename().string();
  auto db = Database::open(file, OpenMode::ReadWrite, password);
  if (!db) return Failure{Reason::CannotOpen, name + ": " + db.failure().message};
  // The `!s` guard keeps the first real-data row of that 事業年度 when several match.
  if (!s)
    for (const CompanyRecord& c : readRecords(*db, companySchema()))
      if (!s && c.key.title == kRealDataTitle && c.key.事業年度 == nenDo) s = c.key.SeqNo;
  // Fails when no real data exists for that year, before any transaction is started.
  if (!s) return Failure{Reason::Missing, "第" + std::to_string(nenDo) + "期のデータがありません"};
  return addSimulationIn(*db, name, nenDo, *s, title, source);
}

}  // namespace

// The year is given directly by its SeqNo, so no lookup is done.
Result<AddedSimulation> addSimulation(const std::filesystem::path& file,
                                      const std::string& password, std::int16_t nenDo,
                                      std::int32_t s, const std::string& title, int source) {
  return addSimulationAt(file, password, nenDo, s, title, source);
}

// The SeqNo is looked up from the real-data rows through the same open connection.
Result<AddedSimulation> addSimulationToYear(const std::filesystem::path& file,
                                            const std::string& password, std::int16_t nenDo,
                                            const std::string& title, int source) {
  return addSimulationAt(file, password, nenDo, std::nullopt, title, source);
}

}  // namespace qn::store
