/*
 * Builds the tax tab and keeps its labels in step with the TaxTab model. The constructor adds both
 * grids through the shared GridSet, five result labels beside their captions and the note and red
 * status lines. It also connects GridSet::edited to showResults, so each grid edit redraws the
 * labels. compute reruns the model, redraws the grids and then the labels.
 */
#include "ui/workspace/tax_tab_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace qn::ui {

TaxTabPage::TaxTabPage(session::TaxTab& tax, GridSet& grids, QWidget* parent)
    : QWidget(parent), tax_(tax), grids_(grids) {
  auto* layout = new QVBoxLayout(this);
  auto* sides = new QHBoxLayout;
  // The tax grid takes the width of its columns; the year-end measures,
  // whose captions are long, get the rest.
  QTableView* taxGrid = grids_.add(tax_.SpreadZeiBethu(), this);
  taxGrid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  sides->addWidget(taxGrid, 0);

  auto* right = new QVBoxLayout;
  right->addWidget(grids_.add(tax_.ZeiSymSpread(), this), 2);
  auto* box = new QGroupBox(QStringLiteral("税額"), this);
  auto* form = new QGridLayout(box);
  const char* captions[] = {"法人税額", "法人事業税額", "法人住民税額", "合計税額", "実行税率"};
  for (int k = 0; k < 5; ++k) {
    form->addWidget(new QLabel(QString::fromUtf8(captions[k]), box), k, 0);
    auto* value = new QLabel(box);
    // Labels are named LabelZei_0 to LabelZei_4 and kept in results_ for result(k).
    value->setObjectName(QStringLiteral("LabelZei_%1").arg(k));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(120);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    form->addWidget(value, k, 1);
    results_[static_cast<std::size_t>(k)] = value;
  }
  right->addWidget(box);
  sides->addLayout(right, 1);
  layout->addLayout(sides, 1);

  note_ = new QLabel(this);
  note_->setObjectName("LabelZeiNote");
  note_->setWordWrap(true);
  status_ = new QLabel(this);
  status_->setObjectName("LabelZeiStatus");
  status_->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
  layout->addWidget(note_);
  layout->addWidget(status_);

  // edited comes from every grid of the shared set, so edits on other tabs also redraw these
  // labels.
  connect(&grids_, &GridSet::edited, this, &TaxTabPage::showResults);
  showResults();
}

void TaxTabPage::compute() {
  tax_.compute();
  grids_.refreshAll();
  showResults();
}

void TaxTabPage::showResults() {
  const auto texts = tax_.resultLabels();
  // Labels beyond the texts returned keep their previous text.
  for (std::size_t k = 0; k < texts.size(); ++k) {
    results_[k]->setText(QString::fromStdString(texts[k]));
    // Negative amounts in red, as in the grids.
    results_[k]->setStyleSheet(texts[k].starts_with('-') ? QStringLiteral("color: rgb(255,0,0);")
                                                         : QString());
  }
  const auto note = tax_.note();
  // The note and status are read as UTF-8 with an explicit length, so no terminator is needed.
  note_->setText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
  const auto status = tax_.status();
  status_->setText(QString::fromUtf8(status.data(), static_cast<qsizetype>(status.size())));
}

}  // namespace qn::ui
