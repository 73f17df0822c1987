#include "store/carry_over.h"

#include <algorithm>

#include "app/period_months.h"
#include "app/values.h"
#include "store/database.h"
#include "store/dataset_rows.h"

namespace qn::store {

namespace {

// The earlier periods of the new year are the source year's periods. They
// are the real data's own rows already, so they are written only where the
// real data has no row of that key (an empty period of the source), under
// "実データ": the source rows stay as they are and no key gets a second row.
template <class R>
Result<RowResult> writeHistory(Database& db, const RecordSchema<R>& schema, R record) {
  record.key.title = std::string(kRealDataTitle);
  if (!db.findRows(schema.def.name, {{"SeqNo", Value(std::int64_t{record.key.SeqNo})},
                                     {"ﾀｲﾄﾙ", Value(record.key.title)}})
           .empty())
    return RowResult::Updated;
  return writeRow(db, schema, record, SaveMode::Insert);
}

}  // namespace

Result<CarriedOver> carryOverYear(const std::filesystem::path& file, const std::string& password,
                                  int sourceSimulation) {
  auto db = Database::open(file, OpenMode::ReadWrite, password);
  if (!db) return Failure{Reason::CannotOpen, file.filename().string() + ": " + db.failure().message};
  // The last fiscal year of the file.
  std::optional<CompanyRecord> last;
  for (auto& c : readRecords(*db, companySchema()))
    if (DataSetTitle::mentionsRealData(c.key.title) &&
        (!last || c.key.事業年度 >= last->key.事業年度))
      last = c;
  if (!last) return Failure{Reason::Missing, "実データがありません。"};
  const std::int16_t y = last->key.事業年度;
  const std::int32_t s = last->key.SeqNo;

  CurrentSelection source;
  source.Mode = sourceSimulation > 0 ? 1 : 0;
  source.SymNo = static_cast<std::int16_t>(sourceSimulation);
  source.NenDo = y;
  source.SeqNo = static_cast<std::int16_t>(s);
  std::vector<PeriodMonths> periods = readPeriods(*db);
  DataSetCache cache;
  if (!validateAndCache(*db, s, historyWindowFor(periods, s), cache))
    return Failure{Reason::Invalid, "データベースが不正です。"};
  if (sourceSimulation > 0 &&
      std::none_of(cache.company.begin(), cache.company.end(), [&](const CompanyRecord& r) {
        return r.key.title == DataSetTitle::simulation(sourceSimulation).text();
      }))
    return Failure{Reason::Missing, "ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀがありません。"};
  DataSet ds;
  loadDataSet(*db, cache, source, ds);

  // The new year's window: the source periods plus a twelve-month year.
  periods.push_back(PeriodMonths{s + 1, 12});
  const HistoryWindow w = historyWindowFor(periods, s + 1);

  // Shift the history one period back.
  DataSet n;
  n.window = w;
  n.pl.resize(static_cast<std::size_t>(std::max<int>(w.plPeriods, 2)));
  for (std::size_t k = 1; k < n.pl.size(); ++k)
    if (k - 1 < ds.pl.size()) n.pl[k] = ds.pl[k - 1];
  n.bs = {ds.bs[0], ds.bs[0]};
  n.workTypes.resize(static_cast<std::size_t>(std::max<int>(w.completedWorksPeriods, 1)));
  for (std::size_t k = 0; k < n.workTypes.size(); ++k)
    if (k == 0)
      n.workTypes[0] = ds.workTypes[0];
    else if (k - 1 < ds.workTypes.size())
      n.workTypes[k] = ds.workTypes[k - 1];

  // The new key and the company's new period.
  DataSetKey key = ds.company.key;
  key.title = std::string(kRealDataTitle);
  key.事業年度 = static_cast<std::int16_t>(y + 1);
  key.SeqNo = s + 1;
  key.LockFlag = 0;
  key.データコメント = std::to_string(sourceSimulation);
  n.company = ds.company;
  CompanyRecord& c = n.company;
  const std::int16_t oldStartYear = c.期初年;
  c.期初年 = static_cast<std::int16_t>(oldStartYear + 1);
  if (c.期初月 == 1) {
    c.期末年 = c.期初年;
    c.期末月 = 12;
  } else {
    c.期末年 = static_cast<std::int16_t>(oldStartYear + 2);
    c.期末月 = static_cast<std::int16_t>(c.期初月 - 1);
  }
  c.営業年度 = static_cast<std::int16_t>(c.営業年度 + 1);
  c.前期決算の自己資本額 = c.基準決算の自己資本額;
  c.基準決算の自己資本額 = 0;
  c.建設業に従事する職員の数B = c.建設業に従事する職員の数A;
  c.建設業に従事する職員の数A = 0;
  c.技術職員数 = 0;
  c.審査基準年 = 0;
  // The months follow from the carried dates (the same first and last day
  // of the month, a year on), as the company tab computes them: a zero
  // would have every tab switch call valid dates wrong.
  c.決算月数 = static_cast<std::int16_t>(
      periodMonths({c.期初年, c.期初月, c.更新月, c.期末年, c.期末月, c.更新日}).value_or(0));
  // The new year is real data whatever its source: it takes the real data's
  // label (empty as a rule: lists show real data by its period), never a
  // simulation's title.
  key.データラベル.clear();
  for (const CompanyRecord& r : cache.company)
    if (r.key.title == kRealDataTitle) key.データラベル = r.key.データラベル;
  c.key = key;

  n.social = ds.social;
  n.social.key = key;
  n.pl[0] = PLRecord{};
  n.pl[0].key = key;
  n.bs[0].key = key;
  WorkTypeRecord& current = n.workTypes[0];
  current.works.key = key;
  current.works.key.LockFlag = 12;
  current.permits.key = key;
  current.staff.key = key;
  TaxSet tax = emptyTaxSet();
  setKey(tax, key);
  n.taxVariants = {tax};
  n.saveTaxVariant = {true};
  n.realTax = tax;
  n.key = key;

  Transaction tx(*db);
  if (!tx.active()) return tx.begun().failure();
  if (!db->findRows(companySchema().def.name,
                    {{"SeqNo", Value(std::int64_t{s + 1})}, {"ﾀｲﾄﾙ", Value(key.title)}})
           .empty())
    return Failure{Reason::Refused, "第" + std::to_string(y + 1) + "期は既に存在します。"};
  std::vector<Result<RowResult>> results = {
      writeRow(*db, taxMainSchema(), tax.main, SaveMode::Insert),
      writeRow(*db, companySchema(), n.company, SaveMode::Insert),
      writeRow(*db, staffSchema(), current.staff, SaveMode::Insert),
      writeRow(*db, permitSchema(), current.permits, SaveMode::Insert),
      writeRow(*db, socialSchema(), n.social, SaveMode::Insert),
      writeRow(*db, bsSchema(), n.bs[0], SaveMode::Insert),
      writeHistory(*db, bsSchema(), n.bs[1]),
      writeRow(*db, plSchema(), n.pl[0], SaveMode::Insert),
      writeRow(*db, completedWorksSchema(), current.works, SaveMode::Insert)};
  // The tax record is its main row and its four item lists: a year whose
  // lists had no rows would lose whatever the user enters in them.
  for (std::size_t i = 0; i < kTaxItemTables.size(); ++i)
    results.push_back(
        writeRow(*db, taxItemsSchema(kTaxItemTables[i]), tax.items[i], SaveMode::Insert));
  for (std::size_t k = 1; k < n.pl.size(); ++k)
    results.push_back(writeHistory(*db, plSchema(), n.pl[k]));
  for (std::size_t k = 1; k < n.workTypes.size(); ++k)
    results.push_back(writeHistory(*db, completedWorksSchema(), n.workTypes[k].works));
  for (const auto& r : results)
    if (!r) return r.failure();
  if (auto committed = tx.commit(); !committed) return committed.failure();
  CarriedOver out;
  out.newYear = std::move(n);
  out.selection.Mode = 0;
  out.selection.SymNo = 0;
  out.selection.NenDo = key.事業年度;
  out.selection.SeqNo = static_cast<std::int16_t>(key.SeqNo);
  out.selection.window = w;
  return out;
}

std::string applyCarryOverRule(std::string_view value, std::string_view op,
                               std::string_view constant) {
  enum class Kind { Add, Sub, Mul, Copy, Delete, Unknown };
  Kind kind = op == "＋" || op == "0"                               ? Kind::Add
              : op == "－" || op == "1"                             ? Kind::Sub
              : op == "×" || op == "2"                              ? Kind::Mul
              : op == "CP" || op == "3" || op == "CPO" || op == "4" ? Kind::Copy
              : op == "DEL" || op == "5"                            ? Kind::Delete
                                                                    : Kind::Unknown;
  const double k = parseAmount(constant);
  struct Item {
    bool numeric = false;
    double value = 0;
    std::string text;
  };
  auto apply = [&](const std::string& item) -> Item {
    const bool numeric = validateNumber(item).valid;
    switch (kind) {
      case Kind::Copy:
      case Kind::Unknown:
        return {numeric, numeric ? parseAmount(item) : 0, item};
      case Kind::Delete:
        return {};
      default:
        break;
    }
    // Arithmetic leaves what is not a number empty.
    if (!numeric) return {};
    const double v = parseAmount(item);
    return {true, kind == Kind::Add ? v + k : kind == Kind::Sub ? v - k : v * k, {}};
  };

  const bool list = value.size() >= 2 && value.front() == '(' && value.back() == ')';
  if (!list) {
    Item r = apply(std::string(value));
    return r.numeric ? formatNumber(r.value, kAmountMask) : r.text;
  }
  std::string out = "(";
  std::string_view inner = value.substr(1, value.size() - 2);
  for (int i = 1; i <= countSeparators(inner, ",") + 1; ++i) {
    Item r = apply(fieldOf(inner, i, ",", false));
    if (i > 1) out += ",";
    out += r.numeric ? formatNumber(r.value, "#000") : r.text;
  }
  return out + ")";
}

}  // namespace qn::store
