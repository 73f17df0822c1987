/*
 * Checks the command-line parser. Each recognised flag sets its field in the returned options, and
 * unset fields keep their defaults. A missing value, an unknown flag or a bad number yields a
 * Japanese error text instead.
 */
#include "ui/frame/launch_options.h"

#include <QtTest>

class LaunchOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void readsTheProgramsOptions() {
    auto o = qn::ui::parseLaunchOptions(
        {"q_norde", "--home", "/tmp/帳簿", "--screenshot", "a.png", "--open-selected"});
    QVERIFY(o.error.isEmpty());
    QCOMPARE(QString::fromStdString(o.home.value_or("")), QStringLiteral("/tmp/帳簿"));
    QCOMPARE(o.screenshot, QStringLiteral("a.png"));
    QVERIFY(o.openSelected);
    QVERIFY(!o.expandAll);
    // With no --home the optional stays empty rather than holding an empty path.
    QVERIFY(!qn::ui::parseLaunchOptions({"q_norde"}).home);
    // -1 is the default for --tab; --navi-tab is a separate field and leaves tab at -1.
    QCOMPARE(o.tab, -1);
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--tab", "7"}).tab, 7);
    QVERIFY(!o.journal);
    QVERIFY(qn::ui::parseLaunchOptions({"q_norde", "--journal"}).journal);
    QVERIFY(!o.keishinNavi);
    const auto navi = qn::ui::parseLaunchOptions({"q_norde", "--keishin-navi", "--navi-tab", "4"});
    QVERIFY(navi.keishinNavi);
    QCOMPARE(navi.naviTab, 4);
    QCOMPARE(navi.tab, -1);
    QVERIFY(!o.jv);
    // --jv takes an optional member number: a following flag is not consumed, so the member stays
    // 0, while a following "2" is read as the member.
    const auto jv = qn::ui::parseLaunchOptions({"q_norde", "--jv", "--open-selected"});
    QVERIFY(jv.jv);
    QCOMPARE(jv.jvMember, 0);
    QVERIFY(jv.openSelected);
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--jv", "2"}).jvMember, 2);
  }

  void refusesWhatItDoesNotKnow() {
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--home"}).error,
             QStringLiteral("--home の値がありません"));
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--colour"}).error,
             QStringLiteral("不明なオプション: --colour"));
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--tab", "x"}).error,
             QStringLiteral("--tab の値が不正です: x"));
    // An explicit "0" after --jv is refused, although a bare --jv yields member 0.
    QCOMPARE(qn::ui::parseLaunchOptions({"q_norde", "--jv", "0"}).error,
             QStringLiteral("--jv の値が不正です: 0"));
  }
};

QTEST_MAIN(LaunchOptionsTest)
#include "launch_options_test.moc"
