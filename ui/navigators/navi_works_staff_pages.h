// The keishin navigator's tabs "工種別完工高 X1 " and "技術職員数 Z": the
// selected work type's completed works, stepped by the pitch, with its
// periods and twelve-month years; its technical staff of the review date,
// set by three counters, with the previous period's beside them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <array>

#include "ui/navigators/navi_band_picture.h"
#include "ui/navigators/navi_page.h"

namespace qn::ui {

class NaviWorksPage final : public NaviPage {
 public:
  explicit NaviWorksPage(NaviPageContext& context, QWidget* parent = nullptr);
  void refresh() override;

  QComboBox* pitch() const { return pitch_; }
  QPushButton* stepButton(bool up) const { return up ? up_ : down_; }
  QTableWidget* periods() const { return periods_; }

 private:
  QComboBox* pitch_;
  QPushButton *up_, *down_;
  QTableWidget* periods_;
  std::array<QLabel*, 3> years_{};
  QLabel* averageCaption_;
  QLabel* average_;
  QLabel* x1_;
  NaviBandPicture* picture_;
};

class NaviStaffPage final : public NaviPage {
 public:
  explicit NaviStaffPage(NaviPageContext& context, QWidget* parent = nullptr);
  void refresh() override;

  // 0 一級, 1 二級, 2 その他.
  QSpinBox* counter(int k) const { return counters_[static_cast<std::size_t>(k)]; }

 private:
  void counted();

  std::array<QSpinBox*, 3> counters_{};
  std::array<QLabel*, 3> previous_{};
  QLabel* value_;
  QLabel* z_;
  NaviBandPicture* picture_;
};

}  // namespace qn::ui
