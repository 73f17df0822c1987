// The equipment-investment navigator ("仕訳ナビゲーション（設備投資）"): one
// purchase of equipment, its financing (own funds with loans, instalments,
// a finance lease or a rental) and an optional tax benefit (special
// depreciation or a tax credit) become one journal slip of up to 20 lines.
// The slip is tried against private copies of the P/L and B/S, refused when
// an account would run short, and otherwise handed to the journal for
// approval. Every message goes through the dialog port; the window shows
// the fields and forwards keystrokes, spinners and clicks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "finance/tax_run.h"
#include "journal/journal_session.h"
#include "journal/slip.h"
#include "session/result.h"
#include "session/session.h"
#include "store/dataset.h"

namespace qn::journal {

inline constexpr std::string_view kEquipmentWindowTitle = "仕訳ナビゲーション（設備投資）";
inline constexpr std::string_view kFundingErrorTitle = "設備投資ｼﾐｭﾚｰｼｮﾝ(仕訳伝票の作成準備)";
inline constexpr std::string_view kFundingErrorMessage = "資金調達方法の設定に誤りがあります。";
inline constexpr std::string_view kZeroRateTitle = "Q_Norde 設備ナビ資金調達";
inline constexpr std::string_view kShortZeroRateQuestion =
    "短期借入金の借入利率は、ゼロでよろしいですか？";
inline constexpr std::string_view kLongZeroRateQuestion =
    "長期借入金の借入利率は、ゼロでよろしいですか？";
inline constexpr std::string_view kShortageSuffix = "の残高が不足です。";

// `OptionYenRes`: the financing mode.
enum class Financing { OwnFunds = 0, Instalments = 1, FinanceLease = 2, Rental = 3 };
// `Option優遇`: the tax benefit.
enum class Benefit { None = 0, SpecialDepreciation = 1, TaxCredit = 2 };

// The typed fields of the window.
enum class EquipmentField {
  Purchase,            // Text現金購入 (amount)
  ShortRate,           // Text年利率 0 (percent per year)
  LongRate,            // Text年利率 1
  InstalmentAmount,    // Text割賦金額 (amount)
  InstalmentCount,     // Text割賦回数
  InstalmentFee,       // Text割賦手数料 (amount)
  MonthlyLease,        // Text月リース料 (amount)
  LeaseYears,          // Textリース期間
  LeaseMonths,         // Text当期払出月数
  AnnualRental,        // Textレンタル料 (amount)
  DepreciationMonths,  // Text償却月数
  SpecialRate,         // Text特別償却率 (percent)
  CreditRate,          // Text税控除率 (percent)
  CreditBase,          // Text税額控除対象金額 (amount)
};

// What a typed field takes. Amounts take digits, "." and the "," of their
// mask; rates digits and "."; counts, months, years and the whole-percent
// rates digits only. A value beyond [low, high] is held to the bound, as the
// window's spinners hold it.
struct EquipmentFieldRule {
  double low = 0, high = 0;
  bool whole = false;
  bool separators = false;
};
EquipmentFieldRule fieldRule(EquipmentField field);

// One used side of a line as the slip would move it.
struct EquipmentResultRow {
  std::string account;
  double current = 0, change = 0, result = 0;
  bool negative = false;
};

// The tax credit as the four labels show it (whole thousands).
struct EquipmentCredit {
  double corporate = 0;         // Label法控除 0: C
  double corporateCarried = 0;  // Label法控除 1
  double local = 0;             // Label地控除 0
  double localCarried = 0;      // Label地控除 1
};

class EquipmentNavigatorSession {
 public:
  EquipmentNavigatorSession(session::Session& session, UserDialogs& dialogs);

  // Opening the window: the saved copies of the records, the capital, the
  // data set's slips; every field as on opening, mode "自己資金".
  session::Result<void> open();

  // ---- choices
  void chooseMode(Financing mode);
  // False (and nothing changes) when the choice is disabled or hidden.
  bool chooseBenefit(Benefit benefit);

  // ---- typing: a field is typed whole and then left. Text with a character
  // the field's rule does not take is refused with a beep, and nothing
  // changes; a value beyond its range is held to the bound.
  bool type(EquipmentField field, std::string_view text);
  // `cPerset` i (0 現金預金, 1 短期借入金, 2 長期借入金): false, and the
  // spinner stays, when the three percentages would exceed 100.
  bool setPercentage(int source, int percent);

  // ---- the buttons
  // "残高結果表示": validate, build the lines, try the slip. Ready enables
  // "仕訳伝票の起票". A funding method set wrongly fails with Reason::Invalid
  // (nothing built), a cancelled zero-rate question with Reason::Cancelled
  // (nothing built), and a balance the slip would leave negative with
  // Reason::Refused (the rows are shown; the slip cannot be handed over).
  // The failure carries the message and the title of its box.
  Result<void> showResults();
  // "仕訳伝票の起票": the slip goes to the journal as a new slip; its number,
  // or nothing when the button is disabled. Approving it there books the tax
  // credit into the tax record and saves the slips with the posting, in one
  // transaction.
  std::optional<int> handOver(JournalSession& journal);
  // The journal window closed while a slip of this navigator waited there.
  // Approved: the navigator closes. Not approved: the slip is dropped and
  // the fields are reset as on opening.
  session::Result<void> journalClosed(const JournalSession& journal);
  // "クリア"
  void clear();
  // "キャンセル": the records as they were when the window opened; the
  // slips as the data file holds them.
  session::Result<void> cancel();
  // "閉じる"
  session::Result<void> close();

  // ---- what the window shows
  Financing mode() const { return mode_; }
  Benefit benefit() const { return benefit_; }
  int capitalClass() const;
  bool benefitEnabled(Benefit b) const;
  bool benefitsShown() const { return mode_ != Financing::Rental; }
  bool normalFrameShown() const { return normalShown_; }
  bool specialFrameShown() const { return specialShown_; }
  bool creditFrameShown() const { return creditShown_; }
  bool handOverEnabled() const { return handOverEnabled_; }
  bool isOpen() const { return open_; }
  // The navigator-open flag of the dispatcher: set while the window is open
  // and until its slip goes to the journal.
  bool navigatorOpenFlag() const { return navigatorFlag_; }
  bool handOverPending() const { return handedOver_.has_value(); }

  double value(EquipmentField field) const;
  // A field as shown (amounts with "###,###,##0"; empty when cleared).
  std::string text(EquipmentField field) const;
  int percentage(int source) const { return percent_.at(static_cast<std::size_t>(source)); }
  double procured(int source) const { return procured_.at(static_cast<std::size_t>(source)); }
  std::string feeRateText() const;                           // Label割賦利率
  double currentPayment() const { return currentPayment_; }  // 当期支払金額
  double currentLease() const { return currentLease_; }      // 当期リース金額
  double leaseTotal() const { return leaseTotal_; }          // リース支払総額
  double normalFirstYear() const { return normalFirst_; }
  std::optional<double> normalNextYear() const { return normalNext_; }
  std::optional<double> specialFirstYear() const { return specialFirst_; }
  std::optional<double> specialNextYear() const { return specialNext_; }
  const std::optional<EquipmentCredit>& credit() const { return credit_; }
  // The amount the credit is computed on: the purchase for own funds,
  // Text税額控除対象金額 otherwise.
  double creditBase() const;

  // The slip as built by the last run.
  const std::string& slipTitle() const { return slipTitle_; }
  const std::vector<SlipLine>& lines() const { return lines_; }
  const std::vector<EquipmentResultRow>& resultRows() const { return rows_; }
  std::vector<EquipmentResultRow> negativeRows() const;

 private:
  struct Field {
    std::string text;  // as shown
    double value = 0;
  };
  Field& field(EquipmentField f) { return fields_[static_cast<std::size_t>(f)]; }
  const Field& field(EquipmentField f) const { return fields_[static_cast<std::size_t>(f)]; }
  void setField(EquipmentField f, double value);
  void setText(EquipmentField f, std::string_view text);
  void clearField(EquipmentField f);
  void resetFields();
  void clearResults();
  void changed(EquipmentField f);

  bool creditRule(double amount) const;
  bool specialRule(double amount) const;
  bool leaseCreditRule() const;
  double depreciationBase() const;

  void purchaseChanged();
  void recomputeProcured(int source);
  void instalmentAmountChanged();
  void recomputeCurrentPayment();
  void recomputeFeeRate();
  void leaseAmountsChanged();
  void leaseAvailability();
  void layoutFor(Benefit b);
  void recomputeNormal();
  void recomputeSpecial();
  void recomputeCredit();

  bool buildLines();
  void addLine(std::string memo, const std::string& debit, double debitAmount,
               const std::string& credit, double creditAmount);
  void trySlip();
  finance::TaxRecord currentTaxRecord() const;
  finance::TaxRecord currentTaxRecord(const store::DataSet& ds) const;
  // The tax credit of the purchase, booked into the data set's tax record.
  void addTaxCredit(store::DataSet& ds) const;
  store::TaxSet& currentTaxSet(store::DataSet& ds) const;
  session::Result<void> saveSlips();

  session::Session& session_;
  UserDialogs& dialogs_;

  bool open_ = false;
  bool navigatorFlag_ = false;
  store::DataSet saved_;  // the records when the window opened
  std::vector<Slip> slips_;
  double capital_ = 0;
  bool refusedHandOver_ = false;
  std::optional<int> handedOver_;

  Financing mode_ = Financing::OwnFunds;
  Benefit benefit_ = Benefit::None;
  bool creditEnabled_ = false, specialEnabled_ = false;
  bool normalShown_ = false, specialShown_ = false, creditShown_ = false;
  bool handOverEnabled_ = false;

  std::array<Field, 14> fields_{};
  std::array<int, 3> percent_{100, 0, 0};
  std::array<double, 3> procured_{};
  double feeRate_ = 0;
  double currentPayment_ = 0, currentLease_ = 0, leaseTotal_ = 0;
  double normalFirst_ = 0;
  std::optional<double> normalNext_, specialFirst_, specialNext_;
  std::optional<EquipmentCredit> credit_;

  std::string slipTitle_;
  std::vector<SlipLine> lines_;
  std::vector<EquipmentResultRow> rows_;
  double cashAfterSlip_ = 0;  // the B/S model's 現預金 after the whole slip
};

}  // namespace qn::journal
