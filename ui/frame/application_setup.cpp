#include "ui/frame/application_setup.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace qn::ui {

namespace {

// The combo box or spin box a widget is, or stands in (a spin box's line
// edit), if any.
QWidget* valueInput(QObject* o) {
  for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

class WheelGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    QWidget* input = valueInput(watched);
    if (!input || input->hasFocus() || input->isAncestorOf(QApplication::focusWidget()))
      return false;
    // Kept from the input and left unaccepted, so Qt hands the wheel on to
    // the page under the input, which scrolls.
    event->ignore();
    return true;
  }
};

}  // namespace

bool installJapaneseQtTexts(QApplication& app) {
  auto* texts = new QTranslator(&app);
  if (!texts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return QCoreApplication::installTranslator(texts);
}

QObject* guardWheelOverUnfocusedInputs(QApplication& app) {
  auto* guard = new WheelGuard(&app);
  app.installEventFilter(guard);
  return guard;
}

}  // namespace qn::ui
