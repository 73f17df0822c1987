// What switching tabs of the data-entry workspace checks and does: the
// company kind must be chosen before the company tab is left, a period
// without a valid month count is reported, and the completed-works tab
// takes the base period's months.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "session/workspace_context.h"

namespace qn::session {

enum class Tab {
  Company = 0,
  CompletedWorks = 1,
  Staff = 2,
  Social = 3,
  PL = 4,
  BS = 5,
  Analysis = 6,
  Keishin = 7,
  CashFlow = 8,
  Tax = 9,
};
inline constexpr int kTabCount = 10;

// The captions of the tabs, in tab order.
inline constexpr std::array<std::string_view, kTabCount> kTabCaptions = {
    "企業情報",   "完工高",     "技術職員", "社会性",   "損益計算書",
    "貸借対照表", "分析決算書", "経審結果", "ｷｬｯｼｭﾌﾛｰ", "税 額 表"};

// The outcome of a switch: the tab shown, and the field that takes the
// focus when the switch was refused (empty otherwise).
struct TabSwitch {
  int shown = 0;
  std::string focus;
  bool operator==(const TabSwitch&) const = default;
};

class TabRules {
 public:
  explicit TabRules(WorkspaceContext& ctx) : ctx_(ctx) {}

  // The user moves from tab `from` to tab `to`.
  TabSwitch change(int from, int to, UserDialogs& dialogs);

 private:
  WorkspaceContext& ctx_;
};

}  // namespace qn::session
