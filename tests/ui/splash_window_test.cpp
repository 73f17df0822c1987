#include "ui/frame/splash_window.h"

#include <QtTest>

#include "ui/frame/qt_dialogs.h"

class SplashWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The update label and its bar stay hidden until the start-up reports
  // progress; the bar stops at 100.
  void progressShowsTheUpdateBar() {
    qn::ui::SplashWindow splash;
    splash.showCentred();
    QVERIFY(!splash.updateShown());
    qn::ui::QtDialogs dialogs;
    dialogs.setProgressSink([&](int p) { splash.SetProgressBer(p); });
    dialogs.setProgress(33);
    QVERIFY(splash.updateShown());
    QCOMPARE(splash.progress(), 33);
    splash.SetProgressBer(150);
    QCOMPARE(splash.progress(), 100);
    splash.setText(QStringLiteral("起動しています・・・"));
    QCOMPARE(splash.text(), QStringLiteral("起動しています・・・"));
  }
};

QTEST_MAIN(SplashWindowTest)
#include "splash_window_test.moc"
