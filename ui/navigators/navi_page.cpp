/*
 * Builds the figure labels and the pitch box shared by the navigator tabs, and reads the chosen
 * pitch back.
 */
#include "ui/navigators/navi_page.h"

namespace qn::ui {

QLabel* naviFigure(QWidget* parent, const QString& name, int minWidth) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(minWidth);
  l->setAutoFillBackground(true);
  return l;
}

QComboBox* naviPitchBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("ComboPitch"));
  for (double p : keishin::kNaviPitches) box->addItem(naviAmount(p), p);
  // If 1,000 is not among kNaviPitches, no item is current and naviPitchOf returns 0, because an
  // invalid QVariant converts to 0.
  box->setCurrentIndex(box->findData(1000.0));
  return box;
}

double naviPitchOf(const QComboBox* box) {
  return box->currentData().toDouble();
}

}  // namespace qn::ui
