// Journal samples: named pairs of account lists for typical measures,
// grouped by category, that fill the next free lines of a slip ("自動仕訳"),
// and the user's own samples registered from a slip ("任意仕訳登録"). The
// samples live in the source database and are held in memory.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/dialogs.h"
#include "journal/account_lists.h"
#include "session/result.h"

namespace qn::journal {

class JournalSession;

using Sample = LookupLists::JournalSample;

// A category: the stored 分類 text and the caption of its toggle button.
struct SampleCategory {
  std::string_view stored, caption;
};
// In button order 0–5.
inline constexpr std::array<SampleCategory, 6> kSampleCategories{{
    {"経審", "経審"},
    {"税務", "税務"},
    {"CF", "Ｃ／Ｆ"},
    {"設備", "設備投資"},
    {"原価", "原価低減"},
    {"ﾕｰｻﾞ", "任意設定"},
}};
inline constexpr std::string_view kUserCategory = "ﾕｰｻﾞ";
// The sample window shows and reads back rows 1–9 of each side.
inline constexpr int kSampleRows = 9;

inline constexpr std::string_view kSampleFillTitle = "自動仕訳-科目の設定";
inline constexpr std::string_view kTooFewLinesMessage =
    "行が不足しています。\n科目の設定は 20行です。";
inline constexpr std::string_view kRegisterTitle = "任意仕訳登録";
inline constexpr std::string_view kDuplicateTitle = "仕訳データの登録";
inline constexpr std::string_view kNoTitleMessage = "タイトルを設定して下さい。";
inline constexpr std::string_view kDuplicateMessage =
    "タイトルが重複しています、別のタイトルに変更して下さい。";
inline constexpr std::string_view kDuplicateNotice = "設定されたタイトルは重複します。";
inline constexpr std::string_view kNothingToRegisterMessage = "登録するデータがありません。";
inline constexpr std::string_view kUnknownDebitMessage = "借方科目が定義されていません。";
inline constexpr std::string_view kUnknownCreditMessage = "貸方科目が定義されていません。";

// The name a sample's account takes in the slip: "雑収入" is now
// "その他営業外収益" and "法人税等" is "法人税､住民税及び事業税". Whole names
// only: "法人税等調整額" stays as it is.
std::string currentAccountName(const std::string& name);

// One account of a chosen sample, resolved against the journal window's
// lists. An empty entry has an empty name and position -1.
struct ChosenAccount {
  AccountKind kind = AccountKind::BalanceSheet;
  std::string name;
  int position = -1;  // in the window's list of that kind
  Side side = Side::Debit;
  bool empty() const { return name.empty(); }
};

// What "採用" hands to the journal window.
struct ChosenAccounts {
  std::vector<ChosenAccount> debit, credit;
  std::string title;
  // The first name of a side that matched no account (the entries from
  // there on stayed empty); empty when every name resolved.
  std::string unknownDebit, unknownCredit;
};

// Resolves a side's names in order: among the B/S list first, then the P/L
// list (separators are no accounts). An empty name gives an empty entry; a
// name found in neither list leaves it and every later entry empty. The
// names are taken through currentAccountName first. `unknown` receives the
// name that ended the resolution.
std::vector<ChosenAccount> resolveSampleAccounts(const std::vector<std::string>& names, Side side,
                                                 bool extendedItems,
                                                 std::string* unknown = nullptr);

// A sample chosen whole (as the window shows it, rows 1–9 read back).
ChosenAccounts chooseSample(const Sample& sample, bool extendedItems);

// The titles of a category's samples, in memory order.
std::vector<std::string> titlesOf(const std::vector<Sample>& samples, std::string_view category);
// The first sample with that title in any category; nullptr when none.
const Sample* findSample(const std::vector<Sample>& samples, std::string_view title);
// "CATEGORY/TITLE" with the stored 分類 or the button caption; nullptr when none.
const Sample* findSample(const std::vector<Sample>& samples, std::string_view category,
                         std::string_view title);

// The lists padded with empty texts to the longer one's length.
void padLists(std::vector<std::string>& debit, std::vector<std::string>& credit);

// The samples in memory and the table they come from. Registration and
// deletion write the table first; memory follows only when the write went
// through.
class SampleLibrary {
 public:
  // A library over samples already loaded and the source database to write.
  SampleLibrary(std::vector<Sample> samples, std::filesystem::path source, std::string password);
  // Loads the samples of the source database.
  static session::Result<SampleLibrary> load(const std::filesystem::path& source,
                                             const std::string& password);

  const std::vector<Sample>& samples() const { return samples_; }
  std::vector<std::string> titles(std::string_view category) const {
    return titlesOf(samples_, category);
  }
  bool hasTitle(std::string_view category, std::string_view title) const;

  // Appends the sample (lists padded) to the table and to memory.
  session::Result<void> add(Sample sample);
  // Deletes `rows` rows of the table from the first row of that category
  // and title, then reloads every sample from the table.
  session::Result<void> remove(std::string_view category, std::string_view title, std::size_t rows);

 private:
  std::vector<Sample> samples_;
  std::filesystem::path source_;
  std::string password_;
};

// What filling a slip from chosen accounts came to.
enum class FillResult { Filled, TooFewLines, ReadOnly, Cancelled };

// Writes the chosen accounts into the next free lines of the journal's shown
// slip: entry i of each side into line f + i (f the first free line), each
// as if the user had chosen it in that cell; empty entries leave their cells
// alone; the slip title becomes the chosen title. When the lines do not fit
// in the slip's 20, the message is shown and nothing is written.
FillResult fillSlip(JournalSession& journal, const ChosenAccounts& chosen, UserDialogs& dialogs);

// "(&T)任意仕訳登録": registers the account cells of the journal's shown slip
// as a sample of category "ﾕｰｻﾞ" under the slip's title, with every check
// and its message. Refused (and nothing stored) with Reason::Refused.
session::Result<void> registerSlipAsSample(const JournalSession& journal, SampleLibrary& library,
                                           UserDialogs& dialogs);

}  // namespace qn::journal
