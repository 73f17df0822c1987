// The program's set-up of its QApplication: Qt's own texts in Japanese and
// the wheel that leaves an unfocused combo box or spin box alone.
#include "ui/frame/application_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

namespace {

// One notch of the wheel, turned towards the user, over `w`: whether `w`
// took it (an event left unaccepted goes on to the page under it).
bool wheelDownOver(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
  return e.isAccepted();
}

}  // namespace

class ApplicationSetupTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qn::ui::guardWheelOverUnfocusedInputs(*qobject_cast<QApplication*>(qApp));
  }

  void qtsOwnTextsAreJapanese() {
    QVERIFY(qn::ui::installJapaneseQtTexts(*qobject_cast<QApplication*>(qApp)));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  }

  // Scrolling a form over its inputs scrolls the form and changes no value;
  // an input with the focus takes the wheel as before.
  void theWheelChangesOnlyAFocusedInput() {
    QScrollArea area;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* combo = new QComboBox;
    combo->addItems({"1", "2", "3", "4"});
    auto* spin = new QSpinBox;
    spin->setRange(0, 10);
    spin->setValue(5);
    auto* focus = new QPushButton("focus");
    layout->addWidget(focus);
    layout->addWidget(combo);
    layout->addWidget(spin);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    focus->setFocus();

    QVERIFY2(!wheelDownOver(combo), "handed on to the page");
    QVERIFY2(!wheelDownOver(spin), "handed on to the page");
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(spin->value(), 5);

    combo->setFocus();
    QVERIFY(wheelDownOver(combo));
    QCOMPARE(combo->currentIndex(), 1);
    spin->setFocus();
    QVERIFY(wheelDownOver(spin));
    QCOMPARE(spin->value(), 4);
  }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
