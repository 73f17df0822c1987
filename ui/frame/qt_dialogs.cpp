#include "ui/frame/qt_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace qn::ui {

namespace {

QString qs(const std::string& s) {
  // Messages carry Windows line breaks; a box wants plain ones.
  return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ask(QWidget* parent, const std::string& caption,
                                const std::string& text, Icon icon,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault) {
  QMessageBox box(boxIcon(icon), qs(caption), qs(text), buttons, parent);
  box.setDefaultButton(byDefault);
  // A box is as wide as its text, and the title bar would cut a longer
  // caption: the box is made wide enough for the caption as well.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int captionWidth = QFontMetrics(box.font()).horizontalAdvance(qs(caption)) + 160;
    grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Over a window that stays on top (the splash during the start) the box
  // must stay on top too, or an error would hide behind it.
  if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtDialogs::showMessage(const std::string& title, const std::string& text) {
  ask(parent_, messageCaption(title), text, Icon::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::showMessageBox(const std::string& caption, const std::string& text, Icon icon) {
  ask(parent_, caption, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::confirmOkCancel(const std::string& caption, const std::string& text, Icon icon) {
  return ask(parent_, caption, text, icon, QMessageBox::Ok | QMessageBox::Cancel,
             QMessageBox::Ok) == QMessageBox::Ok;
}

bool QtDialogs::askYesNo(const std::string& caption, const std::string& text, Icon icon) {
  return ask(parent_, caption, text, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void QtDialogs::setStatus(int panel, const std::string& text) {
  if (!bar_) return;
  const QString t = qs(text);
  if (panel == 1 && t.isEmpty()) bar_->clearProgress();
  bar_->setPanel(panel, t);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDialogs::setProgress(int percent) {
  if (sink_) {
    sink_(percent);
    return;
  }
  if (!bar_) return;
  if (percent < 0)
    bar_->clearProgress();
  else
    bar_->MesBerPer(percent, 100);
}

void QtDialogs::beep() {
  QApplication::beep();
}

}  // namespace qn::ui
