#include "ui/journal/distribution_dialog.h"

#include <QBrush>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/values.h"
#include "keishin/work_types.h"
#include "session/form_values.h"

namespace qn::ui {

namespace {

using Distribution = keishin::CompletedWorksDistribution;

constexpr int kTotalRow = keishin::kWorkTypeCount;

enum Column {
  kCode,
  kName,
  kApplied,
  kCurrent,
  kManualIncrement,
  kManualResult,
  kAutomaticIncrement,
  kAutomaticResult,
};

// Typed amounts are whole thousands; the automatic split has two decimals,
// shown only where it has them.
bool isWhole(double v) {
  return formatNumber(v, "0.00").ends_with(".00");
}

QString amountText(double v) {
  return QString::fromStdString(formatNumber(v, isWhole(v) ? kAmountMask : "###,###,##0.00"));
}

QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The amount a cell shows, or nothing for a blank cell.
std::optional<double> cellAmount(const Distribution& d, int row, int column) {
  const bool total = row == kTotalRow;
  const Distribution::Totals t = total ? d.totals() : Distribution::Totals{};
  const Distribution::Row* r = total ? nullptr : &d.rows()[static_cast<std::size_t>(row)];
  switch (column) {
    case kCurrent:
      return total ? t.current : r->current;
    case kManualIncrement:
      // The input column stays blank until something is typed.
      if (!total && r->manualIncrement == 0) return std::nullopt;
      return total ? t.manualIncrement : r->manualIncrement;
    case kManualResult:
      return total ? t.manualResult : r->manualResult();
    case kAutomaticIncrement:
      if (!d.automaticAvailable()) return std::nullopt;
      return total ? t.automaticIncrement : r->automaticIncrement;
    case kAutomaticResult:
      if (!d.automaticAvailable()) return std::nullopt;
      return total ? t.automaticResult : r->automaticResult();
    default:
      return std::nullopt;
  }
}

QString cellText(const Distribution& d, int row, int column) {
  if (row == kTotalRow) {
    if (column == kName) return text(keishin::kWorkTypeTotalRow);
  } else {
    const Distribution::Row& r = d.rows()[static_cast<std::size_t>(row)];
    if (column == kCode) return text(keishin::workTypeCode(r.index));
    if (column == kName) return text(keishin::workTypeLongName(r.index));
    if (column == kApplied) return r.applied ? text(keishin::kAppliedCellText) : QString();
  }
  const auto v = cellAmount(d, row, column);
  return v ? amountText(*v) : QString();
}

}  // namespace

DistributionModel::DistributionModel(Distribution& dialog, QObject* parent)
    : QAbstractTableModel(parent), dialog_(dialog) {}

int DistributionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : keishin::kWorkTypeCount + 1;
}

int DistributionModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(keishin::kDistributionColumns.size());
}

QVariant DistributionModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return cellText(dialog_, row, column);
    case Qt::EditRole: {
      const auto v = cellAmount(dialog_, row, column);
      return v ? QString::fromStdString(formatNumber(*v, isWhole(*v) ? "0" : "0.00")) : QString();
    }
    case Qt::TextAlignmentRole:
      if (column >= kCurrent) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (column == kCode || column == kApplied) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
      const auto v = cellAmount(dialog_, row, column);
      if (v && amountText(*v).startsWith(QLatin1Char('-'))) return QBrush(Qt::red);
      return {};
    }
    case Qt::BackgroundRole:
      if (column == kManualIncrement && row != kTotalRow) return QBrush(Qt::white);
      return QBrush(QColor(0xF0, 0xF0, 0xF0));
    default:
      return {};
  }
}

QVariant DistributionModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return {};
  return text(keishin::kDistributionColumns[static_cast<std::size_t>(section)]);
}

bool DistributionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const session::FieldNumber typed = session::readNumberField(value.toString().toStdString());
  dialog_.setManualIncrement(index.row(), typed.value);
  // The row's result and the total row follow the increment.
  emit dataChanged(this->index(index.row(), kManualIncrement),
                   this->index(index.row(), kManualResult));
  emit dataChanged(this->index(kTotalRow, kManualIncrement), this->index(kTotalRow, kManualResult));
  return true;
}

Qt::ItemFlags DistributionModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kManualIncrement && index.row() != kTotalRow) f |= Qt::ItemIsEditable;
  return f;
}

DistributionDialog::DistributionDialog(Distribution& dialog, store::WorkTypeRecord& works,
                                       QWidget* parent)
    : QDialog(parent), dialog_(dialog), works_(works) {
  setWindowTitle(text(keishin::kDistributionTitle));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  model_ = new DistributionModel(dialog_, this);
  grid_ = new QTableView(this);
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->horizontalHeader()->setMinimumHeight(2 * grid_->fontMetrics().height() + 10);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  const QFontMetrics fm = grid_->fontMetrics();
  int nameWidth = 0;
  for (const keishin::WorkType& t : keishin::workTypes())
    nameWidth = std::max(nameWidth, fm.horizontalAdvance(text(t.longName)));
  const int amountWidth = fm.horizontalAdvance(QStringLiteral("-999,999,999.99")) + 12;
  grid_->setColumnWidth(kCode, fm.horizontalAdvance(QStringLiteral("業種コード")) + 12);
  grid_->setColumnWidth(kName, nameWidth + 16);
  grid_->setColumnWidth(kApplied, fm.horizontalAdvance(QStringLiteral("申請")) + 16);
  for (int c = kCurrent; c <= kAutomaticResult; ++c) grid_->setColumnWidth(c, amountWidth);
  grid_->setCurrentIndex(model_->index(0, kManualIncrement));
  layout->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  auto* frame = new QGroupBox(text(keishin::kDistributionMethodFrame), this);
  auto* options = new QHBoxLayout(frame);
  manual_ = new QRadioButton(text(keishin::kManualMethodCaption), frame);
  automatic_ = new QRadioButton(text(keishin::kAutomaticMethodCaption), frame);
  options->addWidget(manual_);
  options->addWidget(automatic_);
  (dialog_.method() == Distribution::Method::Manual ? manual_ : automatic_)->setChecked(true);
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
  outcome_ = dialog_.ok(works_);
  if (outcome_ == Distribution::Outcome::Distributed) {
    QDialog::accept();
  } else if (outcome_ != Distribution::Outcome::Open) {
    QDialog::reject();
  }
}

void DistributionDialog::reject() {
  outcome_ = dialog_.cancel();
  QDialog::reject();
}

Distribution::Outcome runDistributionDialog(QWidget* parent, Distribution& dialog,
                                            store::WorkTypeRecord& works) {
  DistributionDialog window(dialog, works, parent);
  window.exec();
  return window.outcome();
}

}  // namespace qn::ui
