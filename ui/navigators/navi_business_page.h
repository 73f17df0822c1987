// The keishin navigator's tab "経営状況 Y": the P/L and B/S items the
// navigator books, each moved by ± the pitch, the B/S totals (red while
// they differ), the twelve business-condition indicators and Y, and the
// navigator slips "経審ナビ仕訳" that the balanced groups of steps became.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <array>
#include <vector>

#include "ui/navigators/navi_page.h"

namespace qn::ui {

class NaviBusinessPage final : public NaviPage {
 public:
  explicit NaviBusinessPage(NaviPageContext& context, QWidget* parent = nullptr);
  void refresh() override;

  QComboBox* pitch() const { return pitch_; }
  // The row's figure and its step buttons.
  QLabel* value(keishin::NaviRow row) const;
  QToolButton* stepButton(keishin::NaviRow row, bool up) const;
  // 0 流動資産合計, 1 総資産, 2 負債・資本合計.
  QLabel* total(int k) const { return totals_[static_cast<std::size_t>(k)]; }
  QTableWidget* indicators() const { return indicators_; }
  QTableWidget* slips() const { return slips_; }

 private:
  struct Row {
    keishin::NaviRow row{};
    QLabel* value = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
  };
  const Row* find(keishin::NaviRow row) const;
  void showIndicators();
  void showSlips();

  QComboBox* pitch_;
  QLabel* y_;
  std::vector<Row> rows_;
  std::array<QLabel*, 3> totals_{};
  QTableWidget* indicators_;
  QTableWidget* slips_;
};

}  // namespace qn::ui
