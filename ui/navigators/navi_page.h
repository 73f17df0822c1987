// What every tab of the keishin navigator stands on: the navigator session,
// the score tables, and the way back to the window, which shows a step's
// outcome and then every figure again. The helpers format the navigator's
// figures as the program shows amounts and scores.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QTableWidgetItem>
#include <QWidget>
#include <functional>
#include <string_view>

#include "app/values.h"
#include "journal/keishin_navigator_session.h"
#include "keishin/navigator.h"

namespace qn::ui {
inline constexpr std::string_view kNaviScoreMask = "###0";

struct NaviPageContext {
  journal::KeishinNavigatorSession& session;
  const keishin::Class経審Tables_Serach& tables;
  bool newStandard = false;  // the X1 table's scale for the data set
  // After a step of the model: its beep, message or question, then every
  // tab shown again.
  std::function<void(const keishin::NaviStepResult&)> stepped;
  // After staff or social figures were set.
  std::function<void()> changed;

  keishin::KeishinNavigator& nav() const { return session.navigator(); }
};

// A tab: shows the navigator's state each time it changes.
class NaviPage : public QWidget {
 public:
  explicit NaviPage(NaviPageContext& context, QWidget* parent = nullptr)
      : QWidget(parent), ctx_(context) {}
  virtual void refresh() = 0;

 protected:
  NaviPageContext& ctx_;
};

// A read-only cell of the tabs' tables; figures stand on the right.
inline QTableWidgetItem* naviCell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                : Qt::AlignLeft | Qt::AlignVCenter);
  return item;
}

inline QString naviText(double value, std::string_view mask) {
  return QString::fromStdString(formatNumber(value, mask));
}
inline QString naviAmount(double value) {
  return naviText(value, kAmountMask);
}
inline QString naviScore(double value) {
  return naviText(value, kNaviScoreMask);
}
inline QString naviQs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label for a figure: right-aligned in a sunken box, as the read-only
// cells of the workspace.
QLabel* naviFigure(QWidget* parent, const QString& name, int minWidth = 96);
// The pitch box: "1" … "100,000" thousands of yen, 1,000 chosen.
QComboBox* naviPitchBox(QWidget* parent);
double naviPitchOf(const QComboBox* box);

}  // namespace qn::ui
