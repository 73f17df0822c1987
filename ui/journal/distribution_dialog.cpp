/*
 * DistributionDialog wraps keishin::CompletedWorksDistribution in a modal dialog. A
 * DistributionGrid built from the distribution feeds a GridModel, the radio buttons set the
 * distribution's method, and OK and cancel store the outcome returned by the distribution's ok and
 * cancel. Whether the window closes, and how, follows that outcome, and runDistributionDialog
 * returns it once exec ends. works_ is used only as the argument to ok.
 */
#include "ui/journal/distribution_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "keishin/work_types.h"
#include "ui/grid_model.h"

namespace qn::ui {

namespace {

using Distribution = keishin::CompletedWorksDistribution;
using Grid = journal::DistributionGrid;

QString text(std::string_view s) {
  // The explicit length is needed because a string_view need not end with a null character.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

DistributionDialog::DistributionDialog(Distribution& dialog, store::WorkTypeRecord& works,
                                       QWidget* parent)
    : QDialog(parent), dialog_(dialog), works_(works), sheet_(dialog) {
  setWindowTitle(text(keishin::kDistributionTitle));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  model_ = new GridModel(sheet_, dialog_.dialogs(), this);
  grid_ = new QTableView(this);
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Twice the font height leaves room for captions on two lines.
  grid_->horizontalHeader()->setMinimumHeight(2 * grid_->fontMetrics().height() + 10);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  const QFontMetrics fm = grid_->fontMetrics();
  int nameWidth = 0;
  // The name column takes the widest long name among all work types.
  for (const keishin::WorkType& t : keishin::workTypes())
    nameWidth = std::max(nameWidth, fm.horizontalAdvance(text(t.longName)));
  const int amountWidth = fm.horizontalAdvance(QStringLiteral("-999,999,999.99")) + 12;
  grid_->setColumnWidth(Grid::kCode, fm.horizontalAdvance(QStringLiteral("業種コード")) + 12);
  grid_->setColumnWidth(Grid::kName, nameWidth + 16);
  grid_->setColumnWidth(Grid::kApplied, fm.horizontalAdvance(QStringLiteral("申請")) + 16);
  // Every column from kCurrent through kAutomaticResult gets the amount width, which relies on
  // those columns lying next to each other in that order.
  for (int c = Grid::kCurrent; c <= Grid::kAutomaticResult; ++c)
    grid_->setColumnWidth(c, amountWidth);
  // The cursor starts in the manual-increment column, where increments are typed.
  grid_->setCurrentIndex(model_->index(0, Grid::kManualIncrement));
  layout->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  auto* frame = new QGroupBox(text(keishin::kDistributionMethodFrame), this);
  auto* options = new QHBoxLayout(frame);
  manual_ = new QRadioButton(text(keishin::kManualMethodCaption), frame);
  automatic_ = new QRadioButton(text(keishin::kAutomaticMethodCaption), frame);
  options->addWidget(manual_);
  options->addWidget(automatic_);
  (dialog_.method() == Distribution::Method::Manual ? manual_ : automatic_)->setChecked(true);
  // Both buttons share one parent, which makes them exclusive. When automatic is chosen, manual
  // toggles off, so this single connection handles both choices.
  connect(manual_, &QRadioButton::toggled, this, [this](bool on) {
    dialog_.setMethod(on ? Distribution::Method::Manual : Distribution::Method::Automatic);
  });
  bottom->addWidget(frame);
  bottom->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("(&O)OK"), this);
  cancel_ = new QPushButton(QStringLiteral("(&C)キャンセル"), this);
  // Enter finishes a typed cell rather than pressing OK.
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &DistributionDialog::okClicked);
  connect(cancel_, &QPushButton::clicked, this, &DistributionDialog::reject);
  bottom->addWidget(ok_, 0, Qt::AlignBottom);
  bottom->addWidget(cancel_, 0, Qt::AlignBottom);
  layout->addLayout(bottom);

  // Wide enough for every column beside the vertical scroll bar.
  int width = 2 * grid_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  for (int c = 0; c < model_->columnCount(); ++c) width += grid_->columnWidth(c);
  const QMargins m = layout->contentsMargins();
  resize(width + m.left() + m.right(), 640);
}

void DistributionDialog::okClicked() {
  // A cell still being typed (OK pressed by its key) is finished first.
  ok_->setFocus(Qt::OtherFocusReason);
  // ok receives works_ and returns how the click ended.
  outcome_ = dialog_.ok(works_);
  if (outcome_ == Distribution::Outcome::Distributed) {
    QDialog::accept();
  } else if (outcome_ != Distribution::Outcome::Open) {
    QDialog::reject();
  }
}

void DistributionDialog::reject() {
  // The outcome from cancel replaces whatever was stored before.
  outcome_ = dialog_.cancel();
  QDialog::reject();
}

Distribution::Outcome runDistributionDialog(QWidget* parent, Distribution& dialog,
                                            store::WorkTypeRecord& works) {
  DistributionDialog window(dialog, works, parent);
  // The exec result is ignored, because outcome_ carries the answer.
  window.exec();
  return window.outcome();
}

}  // namespace qn::ui
