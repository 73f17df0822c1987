// frmSplash: shown while the program starts, with what the start is doing
// and, while data files are brought up to date, the update label and its
// progress bar.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace qn::ui {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // The start-up's step, shown under the title.
  void setText(const QString& text);
  // Shows "データベースの更新中です・・・・" with its bar (hidden otherwise).
  void showUpdate(bool on);
  // The bar's value, capped at 100; the update label shows with it.
  void SetProgressBer(int percent);
  // Centred on the primary screen.
  void showCentred();

  QString text() const { return text_->text(); }
  int progress() const { return bar_->value(); }
  bool updateShown() const { return !update_->isHidden(); }

 private:
  void repaintNow();

  QLabel* text_;
  QLabel* update_;
  QProgressBar* bar_;
};

}  // namespace qn::ui
