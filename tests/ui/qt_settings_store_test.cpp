#include <QTemporaryDir>
#include <QtTest>

#include "ui/frame/qt_settings_store.h"

class QtSettingsStoreTest : public QObject {
  Q_OBJECT
 private slots:
  // Japanese section and key names round-trip through the file, a missing
  // key reads as the default and a removed key is gone after a reopen.
  void roundTripsThroughTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("q.ini");
    {
      qn::ui::QtSettingsStore s(file);
      s.setValue("税務計算連動", "借方科目", "法人税､住民税及び事業税");
      s.setValue("RenDou", "完工高(Sym)", "1");
      s.setReal("税務計算連動", "貸方1%", 0.25);
      s.setValue("Users", "DB", "株式会社テスト/支店");
      s.setValue("Users", "SeqNo", "3");
      s.remove("Users", "SeqNo");
      s.sync();
    }
    qn::ui::QtSettingsStore s(file);
    QCOMPARE(QString::fromStdString(s.text("税務計算連動", "借方科目")),
             QStringLiteral("法人税､住民税及び事業税"));
    QCOMPARE(s.integer("RenDou", "完工高(Sym)", 0), 1L);
    QCOMPARE(s.real("税務計算連動", "貸方1%", 0.5), 0.25);
    QCOMPARE(QString::fromStdString(s.text("Users", "DB")), QStringLiteral("株式会社テスト/支店"));
    QVERIFY(!s.value("Users", "SeqNo").has_value());
    QCOMPARE(s.integer("Users", "NenDo", 7), 7L);
  }
};

QTEST_GUILESS_MAIN(QtSettingsStoreTest)
#include "qt_settings_store_test.moc"
