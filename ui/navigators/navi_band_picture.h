// The picture beside a score on the keishin navigator's tabs: the bands of
// its score table around the figure the score is looked up with, highest
// first, each with its range and score, the band that holds the figure
// marked. The bands are the score tables' own exports.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace qn::ui {

struct NaviBands {
  std::vector<double> upper, lower, score;  // one entry per band, as the table lists them
};

class NaviBandPicture final : public QWidget {
 public:
  // `mask` formats the ranges (formatNumber).
  NaviBandPicture(const QString& title, std::string mask, QWidget* parent = nullptr);

  void setBands(NaviBands bands);
  void setValue(double value);
  // The band that holds the value; −1 when none does.
  int currentBand() const { return current_; }
  const NaviBands& bands() const { return bands_; }

  QSize sizeHint() const override { return {300, 230}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void locate();

  QString title_;
  std::string mask_;
  NaviBands bands_;
  double value_ = 0;
  int current_ = -1;
};

}  // namespace qn::ui
