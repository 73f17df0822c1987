#include "store/demo.h"

#include <system_error>

#include "app/dialogs.h"
#include "app/rounding.h"
#include "store/add_simulation.h"
#include "store/carry_over.h"
#include "store/data_file_io.h"
#include "store/database.h"
#include "store/dataset.h"
#include "store/new_dataset.h"

namespace qn::store {

namespace fs = std::filesystem;

namespace {

// Work types of a small general contractor: civil works, building, paving.
constexpr std::size_t kCivil = 0, kBuilding = 2, kPaving = 15;

// Completed works and the P/L of a year with total sales s (thousands of
// yen). The profit carried forward comes from the year before; the whole
// unappropriated profit is carried to the next year.
void fillYear(WorkTypeRecord& w, PLRecord& pl, double s, double broughtForward) {
  w.works.amounts[kCivil] = maskRound(s * 0.55);
  w.works.amounts[kBuilding] = maskRound(s * 0.35);
  w.works.amounts[kPaving] = maskRound(s * 0.10);
  pl.完成工事高 = s;
  pl.売上高計 = s;
  pl.材料費 = maskRound(s * 0.25);
  pl.労務費 = maskRound(s * 0.10);
  pl.うち労務外注費 = maskRound(s * 0.04);
  pl.外注費 = maskRound(s * 0.40);
  pl.経費 = maskRound(s * 0.12);
  pl.売上原価計 = pl.材料費 + pl.労務費 + pl.外注費 + pl.経費;
  pl.完成工事総利益 = s - pl.売上原価計;
  pl.売上総利益合計 = pl.完成工事総利益;
  pl.販売費及び一般管理費 = maskRound(s * 0.09);
  pl.営業利益 = pl.売上総利益合計 - pl.販売費及び一般管理費;
  pl.受取利息配当金 = 500;
  pl.その他の営業外収益 = 1500;
  pl.支払利息割引料 = 4000;
  pl.その他の営業外費用 = 500;
  pl.経常利益 = pl.営業利益 + pl.受取利息配当金 + pl.その他の営業外収益 - pl.支払利息割引料 -
                pl.その他の営業外費用;
  pl.税引前当期利益 = pl.経常利益;
  pl.法人税住民税及び事業税 = maskRound(pl.税引前当期利益 * 0.4);
  pl.当期利益 = pl.税引前当期利益 - pl.法人税住民税及び事業税;
  pl.前期繰越利益 = broughtForward;
  pl.当期未処分利益 = pl.当期利益 + pl.前期繰越利益;
  pl.次期繰越利益 = pl.当期未処分利益;
  pl.当期減価償却 = 6000;
  pl.交際費 = 3000;
  pl.役員報酬 = 24000;
}

// A B/S scaled by f whose unappropriated profit is the P/L's; cash and
// deposits close the balance.
void fillBalance(BSRecord& b, double f, const PLRecord& pl) {
  b.受取手形 = maskRound(30000 * f);
  b.完成工事未収入金 = maskRound(140000 * f);
  b.有価証券 = 5000;
  b.未完工事支出金 = maskRound(40000 * f);
  b.その他流動資産 = 10000;
  b.貸倒引当金 = -1000;
  // 土地 is a note: the land is already inside 有形固定資産.
  b.有形固定資産 = 100000;
  b.土地 = 40000;
  b.有形固定資産計 = b.有形固定資産;
  b.無形固定資産 = 1000;
  b.投資有価証券 = 8000;
  b.保険積立金 = 6000;
  b.その他固定資産 = 5000;
  b.固定資産合計 =
      b.有形固定資産計 + b.無形固定資産 + b.投資有価証券 + b.保険積立金 + b.その他固定資産;
  b.支払手形 = maskRound(40000 * f);
  b.工事未払金 = maskRound(90000 * f);
  b.未払金 = 8000;
  b.未払法人税等 = 7000;
  b.短期借入金 = 50000;
  b.未完工事受入金 = maskRound(35000 * f);
  b.引当金1 = 4000;
  b.その他流動負債 = 6000;
  b.流動負債合計 = b.支払手形 + b.工事未払金 + b.未払金 + b.未払法人税等 + b.短期借入金 +
                   b.未完工事受入金 + b.引当金1 + b.その他流動負債;
  b.長期借入金 = 60000;
  b.引当金2 = 4000;
  b.固定負債合計 = b.長期借入金 + b.引当金2;
  b.負債合計 = b.流動負債合計 + b.固定負債合計;
  b.資本金 = 30000;
  b.資本準備金 = 5000;
  b.利益準備金 = 5000;
  b.法定準備金 = b.資本準備金 + b.利益準備金;
  b.任意積立金 = 80000;
  b.当期末処分利益 = pl.当期未処分利益;
  b.資本合計 = b.資本金 + b.法定準備金 + b.任意積立金 + b.当期末処分利益;
  b.負債資本合計 = b.負債合計 + b.資本合計;
  const double otherCurrent = b.受取手形 + b.完成工事未収入金 + b.有価証券 + b.未完工事支出金 +
                              b.その他流動資産 + b.貸倒引当金;
  b.現貯金 = b.負債資本合計 - b.固定資産合計 - otherCurrent;
  b.流動資産合計 = b.現貯金 + otherCurrent;
  b.資産合計 = b.流動資産合計 + b.固定資産合計;
}

void fillStaff(WorkTypeRecord& w) {
  auto set = [&](std::size_t i, int a, int b, int c, int permit) {
    w.staff.一級[i] = static_cast<std::int16_t>(a);
    w.staff.二級[i] = static_cast<std::int16_t>(b);
    w.staff.その他[i] = static_cast<std::int16_t>(c);
    w.permits.申請[i] = 1;
    w.permits.許可[i] = static_cast<std::int16_t>(permit);
  };
  set(kCivil, 4, 3, 2, 2);
  set(kBuilding, 2, 2, 1, 1);
  set(kPaving, 1, 1, 0, 1);
}

void fillCompany(CompanyRecord& c, std::int16_t startYear) {
  c.会社名 = kDemoCompany;
  c.フリガナ = "デモケンセツ";
  c.郵便番号 = "330-0000";
  c.住所1 = "埼玉県";
  c.住所2 = "さいたま市浦和区";
  c.住所3 = "見本町1-2-3";
  c.申請者名 = "代表取締役　見本　太郎";
  c.電話番号 = "048-000-0000";
  c.期初年 = startYear;
  c.期初月 = 4;
  c.更新月 = 1;  // the first day of the period
  c.期末年 = static_cast<std::int16_t>(startYear + 1);
  c.期末月 = 3;
  c.更新日 = 31;  // its last day
  c.審査基準年 = c.期末年;
  c.審査基準月 = 3;
  c.審査基準日 = 31;
  c.決算月数 = 12;
  c.法人または個人の区分 = "法人";
  c.大臣知事コードA = "11";
  c.知事区分A = 1;
  c.一般区分A = 1;
  c.特殊区分A = 1;
  c.許可番号A = "012345";
  c.営業年度 = 40;
  c.技術職員数 = 16;
  c.建設業に従事する職員の数A = 32;
  c.建設業に従事する職員の数B = 30;
}

void fillSocial(SocialRecord& s) {
  s.雇用保険加入の有無 = "有";
  s.健康保険及び厚生年金加入の有無 = "有";
  s.賃金不払の件数 = "0";
  s.建設業退職金共済制度加入の有無 = "有";
  s.退職一時金制度導入の有無 = "有";
  s.企業年金制度導入の有無 = "無";
  s.法定労働災害補償制度加入の有無 = "有";
  s.前年業務災害による死亡者の数 = "0";
  s.前年業務災害による負傷者の数 = "1";
  s.前々年業務災害による死亡者の数 = "0";
  s.前々年業務災害による負傷者の数 = "0";
  s.一級建設業経理事務士の数 = 1;
  s.二級建設業経理事務士の数 = 2;
}

Result<void> buildDemo(const fs::path& file, const std::string& password) {
  // The first fiscal year (第40期, 平成16年4月から) with two earlier periods.
  DataSet ds = emptyDataSet(HistoryWindow{}, {12, 12, 12, 12, 12, 12});
  keyNewDataSet(ds, 40);
  fillCompany(ds.company, 16);
  fillSocial(ds.social);
  const double sales[] = {720000, 700000, 680000};  // current period first
  // From the oldest period on, so each year brings forward the profit the
  // year before carried.
  double carried = 20000;
  for (std::size_t k = ds.workTypes.size(); k-- > 0;) {
    PLRecord scratch;
    PLRecord& pl = k < ds.pl.size() ? ds.pl[k] : scratch;
    fillYear(ds.workTypes[k], pl, sales[k], k < ds.pl.size() ? carried : 0);
    if (k < ds.pl.size()) carried = pl.次期繰越利益;
    fillStaff(ds.workTypes[k]);
  }
  fillBalance(ds.bs[0], 0.95, ds.pl[0]);
  fillBalance(ds.bs[1], 0.9, ds.pl[1]);
  ds.company.基準決算の自己資本額 = ds.bs[0].資本合計;
  ds.company.前期決算の自己資本額 = ds.bs[1].資本合計;
  {
    auto db = Database::open(file, OpenMode::ReadWrite, password);
    if (!db) return Failure{Reason::WriteFailed, file.string() + ": " + db.failure().message};
    if (auto saved = saveDataSet(*db, ds, SaveMode::Insert); !saved) return saved;
  }
  // Two more years, each carried over and then given its own figures.
  const double nextSales[] = {760000, 800000};
  const double nextBalance[] = {1.0, 1.05};
  for (int i = 0; i < 2; ++i) {
    auto r = carryOverYear(file, password, 0);
    if (!r)
      return Failure{Reason::WriteFailed, r.failure().message};
    DataSet year;
    if (auto opened = openDataSet(file, password, r->selection, year); !opened) return opened;
    fillYear(year.workTypes[0], year.pl[0], nextSales[i], year.pl[1].次期繰越利益);
    fillBalance(year.bs[0], nextBalance[i], year.pl[0]);
    year.company.基準決算の自己資本額 = year.bs[0].資本合計;
    year.company.技術職員数 = 16;
    year.company.建設業に従事する職員の数A = 32;
    year.company.審査基準年 = year.company.期末年;
    year.company.決算月数 = 12;
    if (auto saved = writeDataSet(file, password, year, SaveMode::Update); !saved) return saved;
  }
  // A simulation of the last year: a capital increase of 20 million yen.
  auto sim = addSimulation(file, password, 42, 2, "増資2,000万円", 0);
  if (!sim)
    return Failure{Reason::WriteFailed, sim.failure().message};
  DataSet s;
  if (auto opened = openDataSet(file, password, sim->selection, s); !opened) return opened;
  s.bs[0].資本金 += 20000;
  s.bs[0].現貯金 += 20000;
  s.bs[0].流動資産合計 += 20000;
  s.bs[0].資産合計 += 20000;
  s.bs[0].資本合計 += 20000;
  s.bs[0].負債資本合計 += 20000;
  return writeDataSet(file, password, s, SaveMode::Update);
}

}  // namespace

Result<DemoFile> createDemoDataFile(const AppContext& ctx, const std::string& password) {
  const fs::path target = ctx.dataFilePath(kDemoCompany);
  std::error_code ec;
  if (fs::exists(target, ec)) return DemoFile::AlreadyThere;
  // Built under a name of its own, so two commands at once never share it.
  const fs::path tmp = uniqueTempPath(target);
  if (auto r = copyDataFile(ctx.sourceDatabase(), tmp, password); !r)
    return Failure{Reason::WriteFailed, r.reason() == Reason::CannotOpen
                                            ? "元データベースを写せません (" + r.failure().message + ")"
                                            : r.failure().message};
  if (auto built = buildDemo(tmp, password); !built) {
    discardTempFile(tmp);
    return built.failure();
  }
  if (fs::exists(target, ec) || !replaceWithFile(tmp, target, password, ec)) {
    discardTempFile(tmp);
    // Another command made it meanwhile.
    if (fs::exists(target, ec)) return DemoFile::AlreadyThere;
    return Failure{Reason::WriteFailed,
                   target.string() + ": 書き込めません (" + fileErrorMessage(ec.value()) + ")"};
  }
  return DemoFile::Created;
}

}  // namespace qn::store
