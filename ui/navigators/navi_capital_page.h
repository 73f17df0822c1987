// The keishin navigator's tab "自己資本・職員数 X2": the own capital and the
// staff count with their ratios to the completed works and their scores
// X21 and X22, and the reverse calculation: for a target score chosen from
// the table's bands, the own capital or staff count the band requires.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <array>

#include "ui/navigators/navi_band_picture.h"
#include "ui/navigators/navi_page.h"

namespace qn::ui {

class NaviCapitalPage final : public NaviPage {
 public:
  explicit NaviCapitalPage(NaviPageContext& context, QWidget* parent = nullptr);
  void refresh() override;

  // 0 X21 (own capital), 1 X22 (staff).
  QComboBox* target(int k) const { return parts_[static_cast<std::size_t>(k)].target; }
  QLabel* scoreCaption(int k) const { return parts_[static_cast<std::size_t>(k)].scoreCaption; }
  // The reverse calculation's figures: 0 ratio, 1 required, 2 base-date need,
  // 3 previous, 4 the whole base-date amounts that give the score.
  QLabel* required(int k, int line) const {
    return parts_[static_cast<std::size_t>(k)].required[static_cast<std::size_t>(line)];
  }

 private:
  struct Part {
    QLabel* value = nullptr;  // the own capital or staff count the score is looked up with
    QLabel* ratio = nullptr;
    QLabel* scoreCaption = nullptr;
    QLabel* score = nullptr;
    QComboBox* target = nullptr;
    std::array<QLabel*, 5> required{};
    NaviBandPicture* picture = nullptr;
    bool targeted = false;  // the target has been set to the score of the figures
  };
  QGroupBox* buildPart(int k, const NaviBands& bands);
  // The reverse calculation of the target chosen; a score the table does not
  // hold leaves the figures as they are.
  void showRequired(int k);

  QLabel* completedWorks_;
  QLabel* x2_;
  std::array<Part, 2> parts_{};
};

}  // namespace qn::ui
