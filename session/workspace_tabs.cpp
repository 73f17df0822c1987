#include "session/workspace_tabs.h"

#include "app/values.h"

namespace qn::session {

TabSwitch TabRules::change(int from, int to, UserDialogs& dialogs) {
  const int company = static_cast<int>(Tab::Company);
  if (from == to || to == company) return {to, {}};
  store::CompanyRecord& c = ctx_.ds.company;
  if (from == company && trimBlanks(c.法人または個人の区分).empty()) {
    dialogs.showMessage("企業情報データの入力", "法人または個人を選択して下さい。");
    return {company, "ComboCokubun"};
  }
  // Only reported: the user may go on and correct the period later.
  if (c.決算月数 == 0)
    dialogs.showMessage("企業情報の設定", "決算月数が不正です、期首・期末の設定を確認して下さい。");
  // The base period's completed works carry its months (0 counting as 12).
  if (to == static_cast<int>(Tab::CompletedWorks) && !ctx_.ds.workTypes.empty())
    ctx_.ds.workTypes.front().works.key.LockFlag = c.決算月数;
  return {to, {}};
}

}  // namespace qn::session
