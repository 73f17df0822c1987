// The keishin navigator's tab "社会性 W": the navigator's copy of the social
// figures (the answers on welfare schemes, unpaid wages, the accident
// counts, the accounting staff and the years in business) and the scores
// W1 … W4 and W they give. Every edit goes to the navigator as a whole copy.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <array>
#include <vector>

#include "ui/navigators/navi_page.h"

namespace qn::ui {

class NaviSocialPage final : public NaviPage {
 public:
  explicit NaviSocialPage(NaviPageContext& context, QWidget* parent = nullptr);
  void refresh() override;

  // The answer boxes and count boxes in the order of the form.
  const std::vector<QComboBox*>& answers() const { return answers_; }
  const std::vector<QSpinBox*>& counts() const { return counts_; }
  QLabel* score(int k) const { return scores_[static_cast<std::size_t>(k)]; }  // W1 … W4, W

 private:
  void edited();

  std::vector<QComboBox*> answers_;
  std::vector<QSpinBox*> counts_;
  std::array<QLabel*, 5> scores_{};
};

}  // namespace qn::ui
