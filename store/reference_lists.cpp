/*
 * Reads the lookup lists the program needs from tables of the open source database into one
 * LookupLists value. loadLookupLists clears the output first and then fills the tax tips, the two
 * tax label lists (copied from constants rather than read), the permit authorities and the
 * Hokkaido offices. It ends by handing over to loadJournalSamples, which groups consecutive rows
 * into samples.
 */
#include "store/reference_lists.h"

#include "store/database.h"
#include "store/tax_labels.h"

namespace qn::store {

std::vector<LookupLists::JournalSample> loadJournalSamples(Database& source) {
  std::vector<LookupLists::JournalSample> out;
  Recordset rs = source.openTable("仕訳ｻﾝﾌﾟﾙ");
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    std::string category = rs.text("分類");
    // A row with a category opens a new sample, and the very first row opens one even without a
    // category, so out.back() below always exists; rows (A), (empty), (B) give two samples, the
    // first holding two account pairs.
    if (!category.empty() || out.empty()) {
      out.push_back({category, rs.text("ﾀｲﾄﾙ"), rs.text("ｺﾒﾝﾄ"), {}, {}});
    }
    out.back().debit.push_back(rs.text("借方科目"));
    out.back().credit.push_back(rs.text("貸方科目"));
  }
  return out;
}

void loadLookupLists(Database& source, LookupLists& out) {
  // Resetting first makes a reload replace the lists instead of appending to the old ones.
  out = LookupLists{};
  Recordset tips = source.openTable("税務の勘どころ");
  for (tips.moveFirst(); !tips.eof(); tips.moveNext())
    out.taxTips.push_back({tips.text("項目"), tips.number("計上費用")});
  out.addBackLabels.assign(kAddBackLabels.begin(), kAddBackLabels.end());
  out.deductionLabels.assign(kDeductionLabels.begin(), kDeductionLabels.end());
  Recordset authorities = source.openTable("大臣・知事コード");
  for (authorities.moveFirst(); !authorities.eof(); authorities.moveNext())
    out.authorities.push_back({authorities.text("大臣知事名"), authorities.text("コードNO")});
  // Only the first authority row is renamed, whatever name it has stored.
  if (!out.authorities.empty()) out.authorities.front().name = "国土交通大臣";
  Recordset offices = source.openTable("北海道知事コード");
  for (offices.moveFirst(); !offices.eof(); offices.moveNext())
    out.hokkaidoOffices.push_back(
        {offices.text("支庁名"), offices.text("県コード"), offices.text("支庁コード")});
  out.journalSamples = loadJournalSamples(source);
}

}  // namespace qn::store
