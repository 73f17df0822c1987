// The main frame's status bar: panel 1 the message text and the "■"
// progress, panel 2 the data-file name, panel 3 " [第N期]", panel 4 the
// data-set title.
#pragma once

#include <QLabel>
#include <QStatusBar>

namespace qn::ui {

class FrameStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit FrameStatusBar(QWidget* parent = nullptr);

  // Panel 1's text.
  void ZmDspMssage1(const QString& text);
  // The second message slot: panel 2.
  void ZmDspMssage2(const QString& text);
  // A bar of n "■" in panel 1, n = step ÷ count × 20 rounded half to even,
  // at most 20; redrawn only when n changes. A count of 0 clears it.
  void MesBerPer(int step, int count);
  void clearProgress();

  // Panel 1 … 4.
  void setPanel(int panel, const QString& text);
  QString panel(int panel) const;
  QString progress() const { return progress_->text(); }

 private:
  QLabel* label(int panel) const;

  QLabel* message_;
  QLabel* progress_;
  QLabel* file_;
  QLabel* year_;
  QLabel* title_;
  int bars_ = -1;
};

}  // namespace qn::ui
