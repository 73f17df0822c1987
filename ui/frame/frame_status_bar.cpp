/*
 * Builds five labels and hands four of them out by panel number, so callers address panels 1 to 4
 * instead of the labels themselves. The progress label gets no number of its own: MesBerPer draws
 * into it and clearProgress empties it. bars_ remembers how many blocks are drawn, so repeated
 * calls with the same count do no work. clearProgress resets that memory, so the next bar is
 * always drawn.
 */
#include "ui/frame/frame_status_bar.h"

#include <QCoreApplication>

#include "app/rounding.h"

namespace qn::ui {

namespace {

// Each panel starts as a sunken, framed label with the given object name and minimum width,
// parented to the status bar.
QLabel* panelLabel(QWidget* parent, const char* name, int minimumWidth) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setMinimumWidth(minimumWidth);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return l;
}

}  // namespace

FrameStatusBar::FrameStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  message_ = panelLabel(this, "ZmDspMssage1", 200);
  // The progress label has no minimum width and no frame, so it takes only the room its blocks
  // need, right after the message.
  progress_ = panelLabel(this, "MesBerPer", 0);
  progress_->setFrameStyle(QFrame::NoFrame);
  file_ = panelLabel(this, "ZmDspMssage2", 180);
  year_ = panelLabel(this, "StatusYear", 90);
  title_ = panelLabel(this, "StatusTitle", 160);
  // The message and progress labels sit on the left, with stretch 3 and 0. The file, year and
  // title labels are permanent widgets on the right, with stretch 2, 0 and 1.
  addWidget(message_, 3);
  addWidget(progress_, 0);
  addPermanentWidget(file_, 2);
  addPermanentWidget(year_, 0);
  addPermanentWidget(title_, 1);
}

// Any number outside 1 to 4 gives nullptr, so the progress label cannot be reached through
// setPanel or panel.
QLabel* FrameStatusBar::label(int panel) const {
  switch (panel) {
    case 1:
      return message_;
    case 2:
      return file_;
    case 3:
      return year_;
    case 4:
      return title_;
    default:
      return nullptr;
  }
}

void FrameStatusBar::setPanel(int panel, const QString& text) {
  if (QLabel* l = label(panel)) l->setText(text);
}

// An unknown panel reads as an empty string.
QString FrameStatusBar::panel(int panel) const {
  QLabel* l = label(panel);
  return l ? l->text() : QString();
}

void FrameStatusBar::ZmDspMssage1(const QString& text) {
  setPanel(1, text);
}

void FrameStatusBar::ZmDspMssage2(const QString& text) {
  setPanel(2, text);
}

void FrameStatusBar::MesBerPer(int step, int count) {
  if (count <= 0) {
    clearProgress();
    return;
  }
  // With step 7 and count 8, 7 ÷ 8 × 20 = 17.5, which rounds to 18. With step 1, 2.5 rounds to 2.
  int n = static_cast<int>(roundHalfEven(static_cast<double>(step) / count * 20));
  // The clamp keeps a step past count, or a negative step, within 0 to 20 blocks.
  n = std::clamp(n, 0, 20);
  if (n == bars_) return;
  bars_ = n;
  progress_->setText(QString(n, QChar(0x25A0)));
  // Long work runs on this thread: let the bar show between its steps.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrameStatusBar::clearProgress() {
  // -1 is never a real block count, so the next MesBerPer redraws even when it computes 0.
  bars_ = -1;
  progress_->clear();
}

}  // namespace qn::ui
