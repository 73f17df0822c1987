/*
 * Exercises the Qt implementation of the dialogs port and its status-bar output. Message boxes are
 * answered from a zero-delay timer that fires inside the box's own modal loop. The timer records
 * caption, text, icon and buttons before pressing the chosen button. Status and progress calls are
 * checked on a real FrameStatusBar.
 */
#include "ui/frame/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ui/frame/frame_status_bar.h"

namespace {

// Snapshot of one answered message box, overwritten by each answerNextBox call.
struct SeenBox {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next message box with `button` and records what it showed.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton button) {
  // A zero-delay timer is needed because the box is modal: the call that shows it does not return
  // until a button is pressed, so the answer must come from within its event loop. seen is
  // captured by reference and must outlive the box.
  QTimer::singleShot(0, [&seen, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    box->button(button)->click();
  });
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void messagesUseTheProgramsCaptionsAndIcons() {
    qn::ui::QtDialogs d;
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    // The bare title gets the program prefix, and CRLF line breaks become plain newlines.
    d.showMessage("データベースを開く", "一行目\r\n二行目");
    QCOMPARE(seen.caption, QStringLiteral("Q_Norde2 データベースを開く"));
    QCOMPARE(seen.text, QStringLiteral("一行目\n二行目"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    answerNextBox(seen, QMessageBox::Ok);
    // This call uses the caption as given, without a prefix, and maps Error to the Critical icon.
    d.showMessageBox("Q_Norde2", "既に起動されています", qn::Icon::Error);
    QCOMPARE(seen.caption, QStringLiteral("Q_Norde2"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
  }

  void questionsReturnTheButtonPressed() {
    qn::ui::QtDialogs d;
    SeenBox seen;
    struct Case {
      bool okCancel;
      QMessageBox::StandardButton press;
      bool expected;
    } cases[] = {{true, QMessageBox::Ok, true},
                 {true, QMessageBox::Cancel, false},
                 {false, QMessageBox::Yes, true},
                 {false, QMessageBox::No, false}};
    // Each case re-arms the timer, because one singleShot answers only one box.
    for (const auto& c : cases) {
      answerNextBox(seen, c.press);
      const bool answer =
          c.okCancel
              ? d.confirmOkCancel("Q_Norde 削除の確認", "案Aを削除しますか？", qn::Icon::Warning)
              : d.askYesNo("Q_Norde データファイルの削除", "削除しますか？", qn::Icon::Information);
      QCOMPARE(answer, c.expected);
      QCOMPARE(seen.caption, c.okCancel ? QStringLiteral("Q_Norde 削除の確認")
                                        : QStringLiteral("Q_Norde データファイルの削除"));
      QCOMPARE(seen.icon, c.okCancel ? QMessageBox::Warning : QMessageBox::Information);
    }
  }

  // Status texts land in their panels; the progress percentage becomes the
  // "■" bar beside panel 1.
  void statusAndProgressGoToTheStatusBar() {
    qn::ui::FrameStatusBar bar;
    qn::ui::QtDialogs d;
    d.setStatusBar(&bar);
    d.setStatus(1, "データがありません。");
    d.setStatus(2, "デモ建設株式会社");
    QCOMPARE(bar.panel(1), QStringLiteral("データがありません。"));
    QCOMPARE(bar.panel(2), QStringLiteral("デモ建設株式会社"));
    // The percentage is scaled to 20 squares: 25 gives 5 and 50 gives 10, while -1 clears the bar;
    // panel 1 keeps its text throughout.
    d.setProgress(25);
    QCOMPARE(bar.progress(), QStringLiteral("■■■■■"));
    QCOMPARE(bar.panel(1), QStringLiteral("データがありません。"));
    d.setProgress(50);
    QCOMPARE(bar.progress().size(), 10);
    d.setProgress(-1);
    QCOMPARE(bar.progress(), QString());
    std::vector<int> sunk;
    // Once a sink is set, progress goes to it instead of the bar, which stays empty.
    d.setProgressSink([&](int p) { sunk.push_back(p); });
    d.setProgress(40);
    QCOMPARE(sunk, std::vector<int>{40});
    QCOMPARE(bar.progress(), QString());
  }

  // n = step ÷ count × 20, halves to even, at most 20.
  void progressBarRounding() {
    qn::ui::FrameStatusBar bar;
    struct Case {
      int step, count, squares;
    } cases[] = {{1, 8, 2}, {3, 8, 8}, {8, 8, 20}, {9, 8, 20}, {0, 8, 0}, {1, 3, 7}};
    for (const auto& c : cases) {
      bar.MesBerPer(c.step, c.count);
      QCOMPARE(bar.progress().size(), qsizetype(c.squares));
      for (QChar ch : bar.progress()) QCOMPARE(ch, QChar(0x25A0));
    }
    // A zero count leaves the bar empty.
    bar.MesBerPer(1, 0);
    QCOMPARE(bar.progress(), QString());
  }
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
