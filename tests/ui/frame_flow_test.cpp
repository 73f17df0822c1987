#include <QMenuBar>
#include <QtTest>
#include <set>

// moc stops at some of the engine's Japanese identifiers.
#ifndef Q_MOC_RUN
#include "ui_fixtures.h"
#endif

using qn::testing::FrameUnderTest;

namespace {

// Every enabled leaf item of the menu bar, by object name.
std::set<QString> enabledItems(QMenuBar* bar) {
  std::set<QString> out;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) {
        if (a->isEnabled()) walk(a->menu());
      } else if (a->isEnabled()) {
        out.insert(a->objectName());
      }
    }
  };
  for (QAction* top : bar->actions())
    if (top->menu() && top->isEnabled()) walk(top->menu());
  return out;
}

int imageOf(QTreeWidgetItem* item) {
  return item->data(0, qn::ui::DataExplorer::kImageRole).toInt();
}

}  // namespace

class FrameFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // An empty userDb: the one node says so, a double click on it does
  // nothing and only new, read, exit and help are offered.
  void emptyFolderOffersOnlyTheNoDataCommands() {
    FrameUnderTest f(false);
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Q-NORDE"));
    QTreeWidgetItem* root = f.tree()->topLevelItem(0);
    QVERIFY(root);
    QCOMPARE(root->text(0), QStringLiteral("Q_Nordeデータベース"));
    QCOMPARE(root->childCount(), 1);
    QTreeWidgetItem* none = root->child(0);
    QCOMPARE(none->text(0), QStringLiteral("・・登録されていません"));
    f.doubleClick(none);
    QVERIFY(!f.session.hasDataSet());
    QVERIFY(!f.frame->workspaceOpen());
    const std::set<QString> expected{"mnuNewFile",   "mnuRead",     "mnuExit",    "mnuManual",
                                     "mnuReference", "mnuHomePage", "mnuSupport", "mnuAbout"};
    QCOMPARE(enabledItems(f.frame->menuBar()), expected);
    QCOMPARE(f.panel(1), QStringLiteral("データがありません。"));
  }

  // The demonstration company: the tree, a click, an open, then a
  // simulation added from the menu and deleted again.
  void demoCompanyOpensAddsAndDeletesASimulation() {
    FrameUnderTest f(true);
    QTreeWidgetItem* file = f.item(QStringLiteral("デモ建設株式会社"));
    QVERIFY(file);
    QCOMPARE(file->data(0, qn::ui::DataExplorer::kKeyRole).toString(), QStringLiteral("01b0"));
    QCOMPARE(file->childCount(), 3);
    QTreeWidgetItem* year = f.item(QStringLiteral("42期 実データ"));
    QVERIFY(year);
    QCOMPARE(year->child(0)->text(0), QStringLiteral("増資2,000万円"));

    f.click(file);
    QCOMPARE(f.panel(2), QStringLiteral("デモ建設株式会社"));
    QCOMPARE(f.panel(3), QString());
    QCOMPARE(f.panel(4), QString());
    QVERIFY(!f.frame->actions().graphMenu->menuAction()->isEnabled());

    QSignalSpy opened(f.frame.get(), &qn::ui::ZenMainFrm::dataSetOpened);
    f.doubleClick(year);
    QCOMPARE(opened.count(), 1);
    QVERIFY(f.session.hasDataSet());
    QCOMPARE(int(f.session.selection().NenDo), 42);
    QCOMPARE(f.panel(3), QStringLiteral(" [第42期]"));
    QCOMPARE(f.panel(4), QStringLiteral("実データ"));
    QVERIFY(f.frame->windowTitle().endsWith(QStringLiteral("実データ")));
    QVERIFY(f.frame->windowTitle().contains(QStringLiteral("デモ建設株式会社")));
    QCOMPARE(imageOf(f.item(QStringLiteral("42期 実データ"))), 13);
    QVERIFY(f.frame->actions().graphMenu->menuAction()->isEnabled());
    QVERIFY(f.frame->actions().save->isEnabled());

    // Add: the dialog offers the real data and the year's simulation.
    f.prompts.titles.push_back({"案B", 1});
    f.click(f.item(QStringLiteral("42期 実データ")));
    QVERIFY(f.frame->actions().addSimulation->isEnabled());
    f.frame->actions().addSimulation->trigger();
    QCOMPARE(f.prompts.sourcesOffered.size(), size_t(1));
    QCOMPARE(f.prompts.sourcesOffered[0].size(), size_t(2));
    QTreeWidgetItem* added = f.item(QStringLiteral("案B"));
    QVERIFY(added);
    QCOMPARE(added->data(0, qn::ui::DataExplorer::kKeyRole).toString(),
             QStringLiteral("01b0_03_02"));
    QCOMPARE(int(f.session.selection().SymNo), 2);
    QCOMPARE(f.panel(4), QStringLiteral("案B"));
    QCOMPARE(imageOf(added), 13);
    QCOMPARE(imageOf(f.item(QStringLiteral("42期 実データ"))), 2);

    // Delete it, both questions answered OK.
    f.click(added);
    QVERIFY(f.frame->actions().deleteSimulation->isEnabled());
    QVERIFY(!f.frame->actions().deleteYear->isEnabled());
    f.dialogs.answers = {true, true};
    f.frame->actions().deleteSimulation->trigger();
    QVERIFY(!f.item(QStringLiteral("案B")));
    QVERIFY(f.item(QStringLiteral("増資2,000万円")));
    const auto texts = f.dialogs.texts();
    QVERIFY(std::find(texts.begin(), texts.end(), "案Bを削除しました。") != texts.end());
    QCOMPARE(int(f.session.selection().SymNo), 0);
    QCOMPARE(imageOf(f.item(QStringLiteral("42期 実データ"))), 13);
  }

  // A refused answer changes nothing: a cancelled title, a cancelled delete.
  void cancelledCommandsChangeNothing() {
    FrameUnderTest f(true);
    f.click(f.item(QStringLiteral("42期 実データ")));
    f.frame->actions().addSimulation->trigger();  // no title scripted: cancel
    f.click(f.item(QStringLiteral("増資2,000万円")));
    f.dialogs.answers = {false};
    f.frame->actions().deleteSimulation->trigger();
    QVERIFY(f.item(QStringLiteral("増資2,000万円")));
    QCOMPARE(f.session.catalogue().files[0].years[2].simulations.size(), size_t(1));
  }

  // Editing a simulation's label renames it; a label the year has already
  // is refused and the node shows its old text again.
  void labelEditingRenamesTheSimulation() {
    FrameUnderTest f(true);
    QTreeWidgetItem* sim = f.item(QStringLiteral("増資2,000万円"));
    QVERIFY(sim->flags() & Qt::ItemIsEditable);
    QVERIFY(!(f.item(QStringLiteral("42期 実データ"))->flags() & Qt::ItemIsEditable));
    f.click(sim);
    sim->setText(0, QStringLiteral("増資案"));
    QTRY_COMPARE(f.session.catalogue().files[0].years[2].simulations[0].dataLabel,
                 std::string("増資案"));
    QVERIFY(f.item(QStringLiteral("増資案")));

    f.prompts.titles.push_back({"案C", 0});
    f.click(f.item(QStringLiteral("42期 実データ")));
    f.frame->actions().addSimulation->trigger();
    QTreeWidgetItem* c = f.item(QStringLiteral("案C"));
    QVERIFY(c);
    f.click(c);
    const size_t before = f.dialogs.shown.size();
    c->setText(0, QStringLiteral("増資案"));
    QTRY_COMPARE(f.dialogs.shown.size(), before + 1);
    QCOMPARE(QString::fromStdString(f.dialogs.shown.back().text),
             QStringLiteral("入力されたｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙは既に存在します。"));
    QCOMPARE(c->text(0), QStringLiteral("案C"));
    QCOMPARE(f.session.catalogue().files[0].years[2].simulations[1].dataLabel, std::string("案C"));
  }

  // Carry-over from the last year's real data makes and opens year 43;
  // deleting that year opens 42 again.
  void carryOverAndDeleteTheNewYear() {
    FrameUnderTest f(true);
    f.click(f.item(QStringLiteral("デモ建設株式会社")));
    QVERIFY(f.frame->actions().carryOverReal->isEnabled());
    QVERIFY(!f.frame->actions().carryOverSimulation->isEnabled());
    f.frame->actions().carryOverReal->trigger();
    QTreeWidgetItem* y43 = f.item(QStringLiteral("43期 実データ"));
    QVERIFY(y43);
    QCOMPARE(int(f.session.selection().NenDo), 43);
    QCOMPARE(imageOf(y43), 13);

    f.click(y43);
    f.dialogs.answers = {true, true};
    f.frame->actions().deleteYear->trigger();
    QVERIFY(!f.item(QStringLiteral("43期 実データ")));
    QCOMPARE(int(f.session.selection().NenDo), 42);
  }

  // "待避" copies the data file to the chosen place; "閉じる" closes the
  // data set and the program goes on.
  void evacuateAndClose() {
    FrameUnderTest f(true);
    f.doubleClick(f.item(QStringLiteral("41期 実データ")));
    const auto target = f.folder.dir.path() / "backup.jmb";
    f.prompts.files.push_back(target);
    f.frame->actions().evacuateFile->trigger();
    QVERIFY(std::filesystem::exists(target));
    QCOMPARE(f.prompts.asked.back().title, QStringLiteral("データファイルの待避"));
    QCOMPARE(f.prompts.asked.back().proposed, QStringLiteral("デモ建設株式会社.jmb"));

    QSignalSpy closed(f.frame.get(), &qn::ui::ZenMainFrm::dataSetClosed);
    f.frame->actions().closeDataSet->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.session.hasDataSet());
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Q-NORDE"));
    QVERIFY(!f.frame->actions().save->isEnabled());
    QVERIFY(f.frame->isEnabled());
  }

  // Deleting the only data file leaves the no-data state; reading a file
  // in makes it the only one, and its first year opens.
  void deleteTheOnlyFileThenReadOneIn() {
    FrameUnderTest f(true);
    const auto demo = f.folder.ctx.dataFilePath(qn::store::kDemoCompany);
    const auto copy = f.folder.dir.path() / "コピー建設.jmb";
    std::filesystem::copy_file(demo, copy);
    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    f.prompts.files.push_back(demo);
    f.dialogs.answers = {true, true};
    f.frame->actions().deleteFile->trigger();
    QCOMPARE(f.prompts.asked.back().title, QStringLiteral("データファイルの削除"));
    QVERIFY(!std::filesystem::exists(demo));
    QVERIFY(f.item(QStringLiteral("・・登録されていません")));
    QVERIFY(!f.session.hasDataSet());
    QVERIFY(!f.frame->workspaceOpen());
    QCOMPARE(f.panel(1), QStringLiteral("データがありません。"));
    QCOMPARE(f.panel(2), QString());
    QVERIFY(!f.frame->actions().dataMenu->menuAction()->isEnabled());
    QVERIFY(f.frame->actions().readFile->isEnabled());

    f.prompts.files.push_back(copy);
    f.frame->actions().readFile->trigger();
    QCOMPARE(f.prompts.asked.back().title, QStringLiteral("データファイルの読込"));
    QVERIFY(f.item(QStringLiteral("コピー建設")));
    QVERIFY(f.session.hasDataSet());
    QCOMPARE(f.panel(2), QStringLiteral("コピー建設"));
    QVERIFY(f.frame->actions().dataMenu->menuAction()->isEnabled());
  }

  // A file submenu whose items are all off is off itself, with its toolbar
  // key: here the workspace stands but the session no longer holds its data
  // set, so no sheet can be drawn.
  void aSubmenuWithNoItemOnIsOff() {
    FrameUnderTest f(true);
    f.doubleClick(f.item(QStringLiteral("42期 実データ")));
    const auto& a = f.frame->actions();
    QVERIFY(a.previewMenu->menuAction()->isEnabled());
    QVERIFY(a.tbPreview->isEnabled());
    f.session.close();
    f.frame->refreshMenuStates();
    for (QAction* x : a.previewMenu->actions()) QVERIFY(x->isSeparator() || !x->isEnabled());
    QVERIFY(!a.previewMenu->menuAction()->isEnabled());
    QVERIFY(!a.tbPreview->isEnabled());
    QVERIFY(!a.printMenu->menuAction()->isEnabled());
  }

  // Placement and the pane's width come from the settings and go back to
  // them on close; the explorer hides with F1's item and its close button.
  void placementAndExplorerPane() {
    FrameUnderTest f(true);
    // The test screen is 800×600 pixels, 15 twips to a pixel.
    f.settings.setValue("ZenMain", "FormWidth", "10500");
    f.settings.setValue("ZenMain", "FormHeight", "8400");
    f.settings.setValue("ZenMain", "FormLeft", "30000");  // left on a wider screen
    f.settings.setValue("ZenMain", "FormTop", "-300");    // the title bar above the screen
    f.frame->restorePlacement();
    QCOMPARE(f.frame->geometry(), QRect(100, 0, 700, 560));  // brought back on screen
    f.settings.setValue("ZenMain", "FormLeft", "1500");
    f.settings.setValue("ZenMain", "FormTop", "300");
    f.settings.setValue("ZenMainPic", "Width", "4500");
    f.frame->restorePlacement();
    QCOMPARE(f.frame->geometry(), QRect(100, 20, 700, 560));
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QCOMPARE(f.frame->splitter()->sizes().value(0), 300);
    f.frame->splitter()->setSizes({200, 500});
    f.frame->close();
    QCOMPARE(f.settings.real("ZenMainPic", "Width", 0), 3000.0);
    QCOMPARE(f.settings.real("ZenMain", "FormWidth", 0), 10500.0);
    QCOMPARE(f.settings.real("ZenMain", "FormLeft", 0), 1500.0);

    QAction* toggle = f.frame->actions().explorer;
    QCOMPARE(toggle->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(f.frame->explorer()->isHidden());
    toggle->trigger();
    QVERIFY(!f.frame->explorer()->isHidden());
    f.frame->explorer()->closeButton()->click();
    QVERIFY(f.frame->explorer()->isHidden());
    QVERIFY(!toggle->isChecked());
  }

  // The help documents open from programFolder/Doc, or say what is missing.
  void helpDocuments() {
    FrameUnderTest f(false);
    QStringList opened;
    f.frame->setUrlOpener([&](const QString& url) {
      opened << url;
      return true;
    });
    f.frame->actions().manual->trigger();
    QCOMPARE(f.dialogs.shown.back().caption, std::string("Q_Norde2 操作ガイトの表示"));
    QCOMPARE(f.dialogs.shown.back().text, std::string("ﾌｧｲﾙがありません。"));
    std::filesystem::create_directories(f.folder.ctx.programFolder / "Doc");
    f.folder.dir.write("Doc/関連資料.pdf", "%PDF-1.4");
    f.frame->actions().reference->trigger();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].endsWith(QStringLiteral("/Doc/関連資料.pdf")));
    // The home page and support items open the manual, at its start and
    // at its support chapter.
    f.folder.dir.write("Doc/取り説.pdf", "%PDF-1.4");
    f.frame->actions().homePage->trigger();
    f.frame->actions().support->trigger();
    QCOMPARE(opened.size(), 3);
    QVERIFY(opened[1].endsWith(QStringLiteral("/Doc/取り説.pdf")));
    QVERIFY(opened[2].endsWith(QStringLiteral("/Doc/取り説.pdf#nameddest=support")));
    f.frame->setUrlOpener([](const QString&) { return false; });
    f.frame->actions().reference->trigger();
    QCOMPARE(f.dialogs.shown.back().text, std::string("アクロバットリーダーがありません。"));
  }

  // Every menu carries its accelerator, the window menu its shortcuts and
  // the toolbar its keys.
  void menusShortcutsAndToolbar() {
    FrameUnderTest f(false);
    QStringList tops;
    for (QAction* a : f.frame->menuBar()->actions()) tops << a->text();
    QCOMPARE(tops, (QStringList{"ファイル(&F)", "データ操作(&D)", "シミュレーション(&S)",
                                "ウインドウ(&W)", "ツール(O)", "ヘルプ(&H)"}));
    const auto& a = f.frame->actions();
    QCOMPARE(a.tabs.size(), size_t(10));
    QCOMPARE(a.tabs[0]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QCOMPARE(a.tabs[9]->text(), QStringLiteral("税額表"));
    QCOMPARE(a.tabs[9]->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    QCOMPARE(a.prints.size(), size_t(8));
    QCOMPARE(a.carryOverSimulation->text(), QStringLiteral("シミュレーションデータ参照"));
    for (const char* key : {"NWF", "FDS", "PRV", "APRN", "SIWAKE", "NABI_1", "NABI_2", "JV1",
                            "PPROP", "PEND", "IMPO", "EXPO"})
      QVERIFY2(f.frame->findChild<QWidget*>(QString::fromLatin1(key)), key);
  }
};

QTEST_MAIN(FrameFlowTest)
#include "frame_flow_test.moc"
