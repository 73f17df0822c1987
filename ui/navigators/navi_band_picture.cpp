#include "ui/navigators/navi_band_picture.h"

#include <QPainter>
#include <algorithm>

#include "app/values.h"

namespace qn::ui {

namespace {

constexpr int kRowHeight = 24;
constexpr int kMinRows = 3;
constexpr std::string_view kScoreMask = "###0";

QString text(double v, std::string_view mask) {
  return QString::fromStdString(formatNumber(v, mask));
}

}  // namespace

NaviBandPicture::NaviBandPicture(const QString& title, std::string mask, QWidget* parent)
    : QWidget(parent), title_(title), mask_(std::move(mask)) {
  setMinimumSize(240, 180);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void NaviBandPicture::setBands(NaviBands bands) {
  bands_ = std::move(bands);
  const std::size_t n = std::min({bands_.upper.size(), bands_.lower.size(), bands_.score.size()});
  bands_.upper.resize(n);
  bands_.lower.resize(n);
  bands_.score.resize(n);
  // The X1 export closes its list with an empty band (both bounds 0): no
  // figure falls into it.
  while (!bands_.score.empty() && bands_.upper.back() == 0 && bands_.lower.back() == 0) {
    bands_.upper.pop_back();
    bands_.lower.pop_back();
    bands_.score.pop_back();
  }
  locate();
  update();
}

void NaviBandPicture::setValue(double value) {
  value_ = value;
  locate();
  update();
}

// A band is [lower, upper); a band whose upper bound does not lie above its
// lower one is open above (the exports give such a band its lower bound
// twice) and holds every figure from its lower bound on.
void NaviBandPicture::locate() {
  current_ = -1;
  for (std::size_t i = 0; i < bands_.score.size() && current_ < 0; ++i) {
    const double lo = bands_.lower[i], up = bands_.upper[i];
    const bool open = up <= lo;
    if (value_ >= lo && (open || value_ < up)) current_ = static_cast<int>(i);
  }
}

void NaviBandPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  p.setPen(palette().text().color());
  const QFontMetrics fm = p.fontMetrics();
  const int line = fm.height() + 4;
  p.drawText(QRect(6, 2, width() - 12, line), Qt::AlignLeft | Qt::AlignVCenter,
             title_ + QStringLiteral("  ") + text(value_, mask_));

  const int n = static_cast<int>(bands_.score.size());
  if (n == 0) return;
  // As many bands as the height holds, the figure's band in the middle.
  const int top = line + 4;
  const int rows = std::clamp((height() - top - 4) / kRowHeight, std::min(n, kMinRows), n);
  int first = (current_ >= 0 ? current_ : n - 1) - rows / 2;
  first = std::clamp(first, 0, n - rows);
  const int rowHeight =
      std::max(fm.height() + 2, std::min(kRowHeight, (height() - top - 4) / rows));
  // The bars tell the scores of the bands shown apart: the lowest of them
  // gets a short bar, the highest the full length.
  const auto shown = bands_.score.begin() + first;
  const auto [low, high] = std::minmax_element(shown, shown + rows);
  const int rangeWidth = width() * 11 / 20;
  const int barLeft = rangeWidth + 8;
  const int barRoom = std::max(10, width() - barLeft - fm.horizontalAdvance("0000") - 14);

  for (int r = 0; r < rows; ++r) {
    const auto i = static_cast<std::size_t>(first + r);
    const QRect row(4, top + r * rowHeight, width() - 8, rowHeight - 2);
    const bool here = first + r == current_;
    if (here) p.fillRect(row, QColor(255, 255, 160));
    const double lo = bands_.lower[i], up = bands_.upper[i];
    const QString range = up <= lo ? text(lo, mask_) + QStringLiteral(" 以上")
                                   : text(lo, mask_) + QStringLiteral(" ～ ") + text(up, mask_);
    p.setPen(palette().text().color());
    p.drawText(row.adjusted(4, 0, -(row.width() - rangeWidth), 0),
               Qt::AlignRight | Qt::AlignVCenter, range);
    const double share =
        *high > *low ? 0.15 + 0.85 * (bands_.score[i] - *low) / (*high - *low) : 1.0;
    const QRect bar(barLeft, row.top() + 3, std::max(1, static_cast<int>(share * barRoom)),
                    row.height() - 6);
    p.fillRect(bar, here ? QColor(255, 128, 64) : QColor(128, 160, 255));
    p.drawText(QRect(bar.right() + 4, row.top(), 60, row.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text(bands_.score[i], kScoreMask));
  }
  p.setPen(palette().mid().color());
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace qn::ui
