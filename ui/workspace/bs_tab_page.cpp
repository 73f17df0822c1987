/*
 * Lays out the B/S tab: one button per period above the two B/S grids, which sit side by side.
 * Each button's caption and red colour come from its period's face. A click offers that period's
 * rounding adjustment through the dialog held in ask_, and every click ends with timerCheck, which
 * refreshes the grids when the provisions changed and repaints the buttons.
 */
#include "ui/workspace/bs_tab_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/workspace/bs_adjustment_dialog.h"

namespace qn::ui {

using finance::BsPeriod;

BsTabPage::BsTabPage(session::BsGrids& bs, GridSet& grids, UserDialogs& dialogs,
                     finance::LinkageMemory* memory, QWidget* parent)
    : QWidget(parent), bs_(bs), grids_(grids), dialogs_(dialogs), memory_(memory) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  for (BsPeriod p : {BsPeriod::Previous, BsPeriod::Base}) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("BsCalCmd_%1").arg(static_cast<int>(p)));
    b->setMinimumWidth(120);
    connect(b, &QPushButton::clicked, this, [this, p] { adjust(p); });
    buttons_[static_cast<int>(p)] = b;
    top->addWidget(b);
  }
  layout->addLayout(top);
  auto* sides = new QHBoxLayout;
  sides->addWidget(grids_.add(bs_.SpreadBs(), this), 1);
  sides->addWidget(grids_.add(bs_.SpreadBs2(), this), 1);
  layout->addLayout(sides, 1);
  showFaces();
  ask_ = [this](const finance::BsAdjustmentProposal& proposal) {
    BsAdjustmentDialog dialog(proposal, this);
    return dialog.exec() == QDialog::Accepted;
  };
}

void BsTabPage::adjust(BsPeriod p) {
  // A balanced period offers nothing.
  const auto proposal = bs_.adjustmentProposal(p);
  // Each step runs only when the one before it succeeded, so no proposal, a Cancel or a failed
  // booking leaves the grids as they were. The faces are still refreshed by timerCheck.
  if (proposal && ask_(*proposal) && bs_.applyAdjustment(p, memory_)) grids_.refreshAll();
  timerCheck();
}

void BsTabPage::timerCheck() {
  const session::BsTick tick = bs_.timerCheck(dialogs_);
  // 引当金増減額 of the P/L follows the provisions.
  if (tick.provisionChanged) grids_.refreshAll();
  showFaces();
}

void BsTabPage::showFaces() {
  for (BsPeriod p : {BsPeriod::Base, BsPeriod::Previous}) {
    const finance::BsPeriodFace& face = bs_.face(p);
    QPushButton* b = buttons_[static_cast<int>(p)];
    b->setText(QString::fromStdString(face.caption).remove(QLatin1Char('\r')));
    const QString style =
        face.red ? QStringLiteral("color: white; background-color: rgb(255,0,0);") : QString();
    // The style is set only when it changed, which avoids restyling the button on every check. The
    // property keeps the red state readable without parsing the style.
    if (b->styleSheet() != style) b->setStyleSheet(style);
    b->setProperty("unbalanced", face.red);
  }
}

}  // namespace qn::ui
