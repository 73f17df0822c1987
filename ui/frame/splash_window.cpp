/*
 * Shows a frameless, always-on-top start-up window with a status line, plus an update label and
 * progress bar kept hidden until needed. setText and SetProgressBer repaint at once and pump
 * pending non-input events, so the window stays current while the caller keeps the thread busy.
 */
#include "ui/frame/splash_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace qn::ui {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setFixedSize(420, 220);
  setStyleSheet("QWidget#frmSplash { background: #1f4e79; } QLabel { color: white; }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 18);
  auto* title = new QLabel(QStringLiteral("Q-NORDE"), this);
  QFont big = title->font();
  big.setPointSize(28);
  big.setBold(true);
  title->setFont(big);
  auto* subtitle = new QLabel(QStringLiteral("経営戦略シミュレーター Q_Norde2"), this);
  text_ = new QLabel(this);
  text_->setObjectName("lblStatus");
  update_ = new QLabel(QStringLiteral("データベースの更新中です・・・・"), this);
  update_->setObjectName("lblUpdate");
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  layout->addWidget(title);
  layout->addWidget(subtitle);
  layout->addStretch(1);
  layout->addWidget(text_);
  layout->addWidget(update_);
  layout->addWidget(bar_);
  // The update label and bar start hidden; the caller or the first progress value reveals them.
  showUpdate(false);
}

void SplashWindow::setText(const QString& text) {
  text_->setText(text);
  repaintNow();
}

void SplashWindow::showUpdate(bool on) {
  update_->setVisible(on);
  bar_->setVisible(on);
}

void SplashWindow::SetProgressBer(int percent) {
  if (!updateShown()) showUpdate(true);
  // Values above 100 are clamped, so 130 shows as 100; QProgressBar ignores values below its range
  // of 0.
  bar_->setValue(std::min(percent, 100));
  repaintNow();
}

void SplashWindow::showCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  show();
  repaintNow();
}

void SplashWindow::repaintNow() {
  if (isVisible()) repaint();
  // User input is excluded so clicks aren't handled while the start-up is still running.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace qn::ui
