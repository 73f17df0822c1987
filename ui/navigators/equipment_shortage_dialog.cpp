/*
 * Builds the four-column, read-only result grid used by the equipment navigator window and by its
 * shortage warning, and fills it from result rows. It also lays out the warning dialog itself: the
 * icon, the message, the grid sized to its rows, and an OK button.
 */
#include "ui/navigators/equipment_shortage_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs.h"
#include "app/values.h"

namespace qn::ui {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString amount(double v) { return qs(formatNumber(v, kAmountMask)); }

}  // namespace

// The grid is created without a parent; the caller takes ownership by adding it to a layout. Rows
// are 22 pixels high, the figure the dialog's height calculation also uses.
QTableWidget* makeEquipmentResultGrid(int rows) {
  auto* grid = new QTableWidget(rows, 4);
  grid->setObjectName(QStringLiteral("vaSpreadSummary"));
  grid->setHorizontalHeaderLabels({QStringLiteral("勘定科目"), QStringLiteral("現状残高"),
                                   QStringLiteral("増減金額"), QStringLiteral("結果残高")});
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->verticalHeader()->setDefaultSectionSize(22);
  return grid;
}

void fillEquipmentResults(QTableWidget& grid, const std::vector<journal::EquipmentResultRow>& rows,
                          int minRows) {
  // Old items are deleted and the headers kept. For example, 3 rows with minRows 16 leave 16 rows,
  // the last 13 of them empty.
  grid.clearContents();
  grid.setRowCount(std::max<int>(minRows, static_cast<int>(rows.size())));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const journal::EquipmentResultRow& row = rows[static_cast<std::size_t>(r)];
    const QString cells[4] = {qs(row.account), amount(row.current), amount(row.change),
                              amount(row.result)};
    for (int c = 0; c < 4; ++c) {
      auto* it = new QTableWidgetItem(cells[c]);
      if (c > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Red text for a negative result marks only the three figure columns, while the highlight
      // marks only the change column.
      if (row.result < 0 && c > 0) it->setForeground(QColor(Qt::red));
      // The change that would run the account short.
      if (row.negative && c == 2) it->setBackground(QColor(255, 200, 200));
      // The grid takes ownership of the item.
      grid.setItem(r, c, it);
    }
  }
}

EquipmentShortageDialog::EquipmentShortageDialog(
    const QString& title, const QString& text,
    const std::vector<journal::EquipmentResultRow>& rows, QWidget* parent)
    : QDialog(parent), text_(text) {
  setObjectName(QStringLiteral("FormShortage"));
  setWindowTitle(qs(messageCaption(title.toStdString())));
  auto* v = new QVBoxLayout(this);

  auto* head = new QHBoxLayout;
  auto* icon = new QLabel;
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("LabelMessage"));
  head->addWidget(label, 1);
  v->addLayout(head);

  auto* frame = new QGroupBox(QStringLiteral("勘定残高の結果表示(千円) "));
  auto* inner = new QVBoxLayout(frame);
  // Zero rows here and a minimum of zero below give the grid exactly one row per result row.
  grid_ = makeEquipmentResultGrid(0);
  fillEquipmentResults(*grid_, rows, 0);
  grid_->resizeColumnsToContents();
  grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), 187));
  for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), 100));
  // The width adds the row header, both frame edges and 4 pixels of slack to the columns, after
  // the first column is widened to at least 187 pixels and the others to at least 100.
  int width = grid_->verticalHeader()->sizeHint().width() + 2 * grid_->frameWidth() + 4;
  for (int c = 0; c < 4; ++c) width += grid_->columnWidth(c);
  // Leaves room for the header plus one to eight 22-pixel rows. With 12 result rows, 8 are shown
  // and the rest scroll; with no rows, one row's height is still kept.
  const int height = grid_->horizontalHeader()->sizeHint().height() +
                     22 * std::clamp(static_cast<int>(rows.size()), 1, 8) +
                     2 * grid_->frameWidth() + 4;
  grid_->setMinimumSize(width, height);
  inner->addWidget(grid_);
  v->addWidget(frame);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  v->addWidget(buttons);
}

QString EquipmentShortageDialog::text() const { return text_; }

}  // namespace qn::ui
