/*
 * Checks TabRules::change. On a tab switch it decides which tab ends up shown, which control takes
 * focus and which messages go through the fixture's dialogs. Entering the completed-works tab also
 * copies the months into the base period's works key.
 */
#include "session/workspace_tabs.h"

#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace {

using qn::session::Tab;
using qn::session::TabRules;
using qn::session::TabSwitch;

// change takes tab indices as plain ints.
constexpr int kCompany = static_cast<int>(Tab::Company);
constexpr int kWorks = static_cast<int>(Tab::CompletedWorks);
constexpr int kSocial = static_cast<int>(Tab::Social);
constexpr int kTax = static_cast<int>(Tab::Tax);

const char* const kNoKind = "法人または個人を選択して下さい。";
const char* const kBadMonths = "決算月数が不正です、期首・期末の設定を確認して下さい。";

// The cases show two checks. Leaving the company tab with a blank or space-only 法人/個人 kind keeps
// the company tab and focuses ComboCokubun. Any switch onto a tab other than the company tab with
// 0 months shows a warning yet still switches.
TEST(TabRules, WhatASwitchChecks) {
  struct Case {
    const char* kind;
    int months;
    int from, to;
    int shownTab;
    const char* focus;
    const char* message;  // nullptr: none
  } cases[] = {
      {"", 12, kCompany, kSocial, kCompany, "ComboCokubun", kNoKind},
      {"  ", 12, kCompany, kTax, kCompany, "ComboCokubun", kNoKind},
      {"法人", 12, kCompany, kSocial, kSocial, "", nullptr},
      {"個人", 0, kCompany, kSocial, kSocial, "", kBadMonths},
      {"", 0, kSocial, kTax, kTax, "", kBadMonths},  // only leaving the company tab asks
      {"", 0, kSocial, kCompany, kCompany, "", nullptr},
      {"", 0, kCompany, kCompany, kCompany, "", nullptr},
  };
  for (const auto& k : cases) {
    qn::testing::WorkspaceFixture f;
    f.ds.company.法人または個人の区分 = k.kind;
    f.ds.company.決算月数 = static_cast<std::int16_t>(k.months);
    TabRules rules(f.ctx);
    EXPECT_EQ(rules.change(k.from, k.to, f.dialogs), (TabSwitch{k.shownTab, k.focus}))
        << k.from << "→" << k.to;
    const std::vector<std::string> shown =
        k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{};
    EXPECT_EQ(f.dialogs.texts(), shown) << k.from << "→" << k.to;
  }
}

TEST(TabRules, MessagesCarryTheirTitles) {
  qn::testing::WorkspaceFixture f;
  TabRules rules(f.ctx);
  (void)rules.change(kCompany, kWorks, f.dialogs);
  f.ds.company.法人または個人の区分 = "法人";
  (void)rules.change(kCompany, kWorks, f.dialogs);
  // The kind message and the message after it each carry their own caption.
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[0].caption, "Q_Norde2 企業情報データの入力");
  EXPECT_EQ(f.dialogs.shown[1].caption, "Q_Norde2 企業情報の設定");
}

TEST(TabRules, TheCompletedWorksTabTakesTheBasePeriodsMonths) {
  qn::testing::WorkspaceFixture f;
  f.ds.company.法人または個人の区分 = "法人";
  f.ds.company.決算月数 = 6;
  TabRules rules(f.ctx);
  (void)rules.change(kCompany, kSocial, f.dialogs);
  // LockFlag takes 決算月数 (6) only on entering the completed-works tab, and only in workTypes[0].
  EXPECT_EQ(f.ds.workTypes[0].works.key.LockFlag, 0) << "other tabs leave them";
  EXPECT_EQ(rules.change(kSocial, kWorks, f.dialogs), (TabSwitch{kWorks, ""}));
  EXPECT_EQ(f.ds.workTypes[0].works.key.LockFlag, 6);
  EXPECT_EQ(f.ds.workTypes[1].works.key.LockFlag, 0) << "only the base period";
}

}  // namespace
