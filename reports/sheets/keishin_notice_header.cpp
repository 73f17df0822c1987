// The head of the notice (title, permit, review base date, the firm's
// figures and address, the formula) and its foot (the notice's sentence,
// today's date and the notes).
#include "app/era.h"
#include "app/number_formats.h"
#include "reports/sheets/keishin_notice_panels.h"

namespace qn::reports::notice {

namespace {

// A number of the company information; 0 (not entered, as for a joint
// venture) shows as nothing.
std::string numberText(int n) {
  return n != 0 ? std::to_string(n) : std::string();
}

std::string withUnit(int n, std::string_view unit) {
  std::string s = numberText(n);
  s.append(unit);
  return s;
}

// The address block's lines start at x 4300 and end before the phone and
// capital block at x 11700 (the applicant before its "様"); longer ones are
// lowered until they fit.
constexpr double kAddressX = 4300;
constexpr double kAddressWidth = 7200;
constexpr double kHonorificX = 8100;

void addressLine(SheetCanvas& c, std::string_view text, double y, double width = kAddressWidth) {
  c.textFit(text, kAddressX, y, 8, Face::Gothic, false, width);
}

void drawAddress(const KeishinNoticeInputs& in, SheetCanvas& c) {
  if (in.jointVenture) {
    // The venture's name takes the address's place, one line per member.
    double y = 23100;
    for (const auto& line : in.jvNameLines) {
      addressLine(c, line, y);
      y -= 500;
    }
    return;
  }
  const store::CompanyRecord& co = in.company;
  std::string postcode = "〒";
  postcode.append(" ").append(co.郵便番号);
  // The postcode keeps clear of "新基準" to its right.
  addressLine(c, postcode, 23600, 4000);
  std::string address = co.住所1;
  address.append(co.住所2);
  addressLine(c, address, 23100);
  addressLine(c, co.住所3, 22600);
  addressLine(c, co.会社名, 22100);
  addressLine(c, co.申請者名, 21600, kHonorificX - 100 - kAddressX);
  c.textAt("様", kHonorificX, 21600, 8, Face::Gothic);
}

}  // namespace

void drawHeaderBlock(const KeishinNoticeInputs& in, SheetCanvas& c) {
  const store::CompanyRecord& co = in.company;
  c.textCentred("経営事項審査結果通知書", 11600, 25100, 12, Face::Mincho);
  // A venture holds no permit of its own.
  if (auto permit = in.jointVenture ? std::nullopt
                                    : noticePermitText(co.大臣知事コードA, co.許可番号A, co.住所1))
    c.textAt(*permit, 11500, 24250, 7, Face::Gothic);

  c.textAt("審査基準日    ", 11700, 23600, 7, Face::Gothic);
  // The review date in its own era; the stored year is a Heisei year.
  const EraYear review = eraOf(co.審査基準年, co.審査基準月, co.審査基準日);
  c.textAt(review.era, 13500, 23600, 7, Face::Gothic);
  c.textAt((review.year != 0 ? yearInEra(review) : std::string()) + "年", 14500, 23600, 7,
           Face::Gothic);
  c.textAt(withUnit(co.審査基準月, "月"), 15500, 23600, 7, Face::Gothic);
  c.textAt(withUnit(co.審査基準日, "日"), 16500, 23600, 7, Face::Gothic);
  if (in.newStandard) c.textRight("新基準", 10000, 23600, 16);

  // The values end at x 17000 (the phone at 17500), each after its label.
  c.textAt("電　　  話  　　番  　　号", 11900, 22800, 7, Face::Gothic);
  valueRight(c, co.電話番号, 17500, 22650, 7, 1900);
  c.textAt("市　区　町　村　コ　ー　ド", 11700, 22300, 7, Face::Gothic);
  valueRight(c, in.company.市区町村ｺｰﾄﾞ, 17000, 22050, 7, 1300);
  c.textAt("資本金", 11700, 22000, 7, Face::Gothic);
  if (!in.jointVenture) valueRight(c, fmtAmount(in.bs.資本金), 17000, 21750, 7, 4300);
  c.textAt("完成工事高／売上高（％）", 11700, 21700, 7, Face::Gothic);
  valueRight(c, salesRatioText(in.pl.完成工事高, in.pl.売上高計), 17000, 21450, 7, 1300);
  c.textAt("行   政   庁   記   入   欄", 11700, 21400, 7, Face::Gothic);

  drawAddress(in, c);

  c.textCentred(in.jointVenture ? "P = ( 0.35X1+0.1X2+0.2Y+0.2Z+0.15W ) X 1.1"
                                : "総合評点　P=0.35X1+0.1X2+0.2Y+0.2Z+0.15W",
                10400, 19400, 9, Face::Mincho);
  c.textCentred("〔金額単位：千円〕", 21900, 19400, 7, Face::Mincho);
}

void drawFooter(const KeishinNoticeInputs& in, SheetCanvas& c) {
  c.textCentred("経営に関する客観的事項の審査結果を通知します。", 28100, 5500, 8, Face::Gothic);
  c.textCentred(in.today.yearText, 31300, 5100, 7, Face::Gothic);
  c.textCentred(in.today.monthText, 32500, 5100, 7, Face::Gothic);
  c.textCentred(in.today.dayText, 33500, 5100, 7, Face::Gothic);
  c.textAt(
      "●「基準決算」以前の欄に「＊１」がある場合には、3年平均を採用した場合の各営業年度における"
      "完成工事高（基準決算に係るものを除く。）の和を２で除した数値",
      1800, 2700, 7, Face::Gothic);
  c.textAt(
      "●「評点（Ｚ）」及び「建設業従事職員数」の欄に「＊２」がある場合には、技術力の評点及び職員数"
      "値"
      "の算出において2期平均を採用した場合の評点又は数値",
      1800, 2300, 7, Face::Gothic);
  c.textAt(
      "●「自己資本」の欄に「＊３」がある場合には、自己資本額数値の算出において2期平均を採用した場合"
      "の評点又は数値",
      1800, 1900, 7, Face::Gothic);
}

}  // namespace qn::reports::notice
