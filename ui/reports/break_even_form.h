// Form財務分析, "損益分岐点分析": the break-even analysis of the open data
// set's base period. Two editable cost lists (fixed and variable: item and
// multiplier; the balance and the set value follow), the seventeen results,
// and the chart in the form's own picture. "表示" recomputes and redraws,
// "プレビュー" opens sheet 19 in the preview, "印刷" prints it, "閉じる"
// closes. The lists start from the defaults each time the form opens.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "finance/pl_statement.h"
#include "finance/break_even.h"
#include "finance/break_even_lists.h"

namespace qn::ui {

struct BreakEvenServices {
  // Sheet 19 with these lists, in the preview / on the printer.
  std::function<void(const finance::BreakEvenSettings&)> preview;
  std::function<void(const finance::BreakEvenSettings&)> print;
  QString logoFile;
};

class Form財務分析 final : public QWidget {
 public:
  // `pl`: the base period's P/L (with the previous period's appropriation).
  Form財務分析(finance::損益計算書 pl, finance::BreakEvenSettings settings,
               BreakEvenServices services, QWidget* parent = nullptr);

  // The lists as they stand.
  finance::BreakEvenSettings settings() const;
  // "表示": the figures of the lists, the result table and the chart.
  void recompute();
  const std::optional<finance::BreakEvenResult>& result() const { return result_; }

  QTableWidget* list(int k) const { return lists_[std::size_t(k)]; }  // 0 fixed, 1 variable
  QTableWidget* results() const { return results_; }
  QPushButton* button(int k) const { return buttons_[std::size_t(k)]; }
  QLabel* drawPad() const { return drawPad_; }

 private:
  // List k drawn again from the lists object.
  void showList(int k);
  // The balance and set value cells of a row as the lists object has them.
  void showRow(int k, int row);
  int rowOfItemBox(int k, const QWidget* box) const;
  void drawChart();

  finance::BreakEvenLists costs_;
  BreakEvenServices s_;
  std::array<QTableWidget*, 2> lists_{};
  QTableWidget* results_ = nullptr;
  QLabel* drawPad_ = nullptr;
  std::array<QPushButton*, 4> buttons_{};
  std::optional<finance::BreakEvenResult> result_;
  bool filling_ = false;
};

}  // namespace qn::ui
