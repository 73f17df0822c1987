/*
 * Creates the frame's menu bar and toolbar and returns every menu and action in FrameActions;
 * nothing is connected or enabled here. Each action gets an object name, and items made as a group
 * are named by the group's prefix and a 0-based index. Most toolbar buttons reuse the menu
 * actions, so button and menu item share one action's enabled state and trigger; the four
 * drop-down buttons are new actions that open the existing import, export, preview and print
 * submenus.
 */
#include "ui/frame/frame_actions.h"

#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace qn::ui {

namespace {

// The text is UTF-8; a shortcut is set only when `key` is non-empty, so most items have just the
// accelerator marked by & in their text.
QAction* item(QMenu* menu, const char* text, const char* name, QKeySequence key = {}) {
  QAction* a = menu->addAction(QString::fromUtf8(text));
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

// Items follow the order of `texts`, named prefix plus position: prefix "mnuImport" with four
// texts gives mnuImport0 to mnuImport3, so a vector index matches the number in the name.
std::vector<QAction*> items(QMenu* menu, std::initializer_list<const char*> texts,
                            const char* prefix) {
  std::vector<QAction*> out;
  int i = 0;
  for (const char* t : texts)
    out.push_back(item(menu, t, (std::string(prefix) + std::to_string(i++)).c_str()));
  return out;
}

// A toolbar button with its key as the widget's name.
void button(QToolBar* bar, QAction* a, const char* key, const QString& text,
            QStyle::StandardPixmap icon) {
  a->setIconText(text);
  // A style icon is given only when the action has none yet.
  if (a->icon().isNull()) a->setIcon(bar->style()->standardIcon(icon));
  bar->addAction(a);
  // The button widget exists only once the action is on the bar, so it is named after addAction.
  bar->widgetForAction(a)->setObjectName(QString::fromLatin1(key));
}

// A toolbar button that drops a menu down.
QAction* dropDown(QToolBar* bar, QMenu* menu, const char* key, const QString& text,
                  QStyle::StandardPixmap icon) {
  // The action is owned by the bar and named "tb" plus the key, while its button takes the key
  // itself: "IMPO" gives action tbIMPO and button IMPO.
  auto* a = new QAction(bar->style()->standardIcon(icon), text, bar);
  a->setObjectName(QString::fromLatin1("tb") + key);
  a->setMenu(menu);
  bar->addAction(a);
  if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
    b->setObjectName(QString::fromLatin1(key));
    // InstantPopup opens the menu on any press of the button, not only on an arrow.
    b->setPopupMode(QToolButton::InstantPopup);
  }
  return a;
}

}  // namespace

FrameActions buildFrameActions(QMainWindow& frame) {
  FrameActions f;
  QMenuBar* bar = frame.menuBar();

  f.fileMenu = bar->addMenu(QStringLiteral("ファイル(&F)"));
  f.fileMenu->setObjectName("mn_Main_File");
  f.newFile = item(f.fileMenu, "新規作成(&N)", "mnuNewFile");
  f.closeDataSet = item(f.fileMenu, "閉じる(&C)", "mnuClose");
  f.save = item(f.fileMenu, "上書保存(&U)", "mnuSave");
  f.fileMenu->addSeparator();
  f.readFile = item(f.fileMenu, "読込(&A)", "mnuRead");
  f.evacuateFile = item(f.fileMenu, "待避(&S)", "mnuEvacuate");
  f.deleteFile = item(f.fileMenu, "削除(&D)", "mnuDeleteFile");
  f.fileMenu->addSeparator();
  f.importMenu = f.fileMenu->addMenu(QStringLiteral("インポート(&I)"));
  f.importMenu->setObjectName("mnuImportItem");
  // Import and export list the same four entries in the same order, so imports[i] and exports[i]
  // concern the same data.
  f.imports = items(f.importMenu,
                    {"完工高(&K)...", "技術職員(&G)...", "損益計算書(&P)...", "貸借対照表(&B)..."},
                    "mnuImport");
  f.exportMenu = f.fileMenu->addMenu(QStringLiteral("エクスポート(&E)"));
  f.exportMenu->setObjectName("mnuExportItem");
  f.exports = items(f.exportMenu,
                    {"完工高(&K)...", "技術職員(&G)...", "損益計算書(&P)...", "貸借対照表(&B)..."},
                    "mnuExport");
  f.fileMenu->addSeparator();
  f.printerSetup = item(f.fileMenu, "プリンターの設定(&T)", "mnuPrinter");
  f.previewMenu = f.fileMenu->addMenu(QStringLiteral("プレビュー(&W)"));
  f.previewMenu->setObjectName("mnuPreview");
  f.previews = items(f.previewMenu,
                     {"分析決算書(&B)", "キャッシュ・フロー(&C)", "税額表(&T)", "経審結果(&K)",
                      "激変緩和措置(&G)", "仕訳伝票(&S)"},
                     "mnuPreview");
  f.printMenu = f.fileMenu->addMenu(QStringLiteral("印刷(&P)"));
  f.printMenu->setObjectName("mnuPrint");
  // Prints has 全表印刷 before and 画面印刷 after the six entries it shares with previews, so prints[i +
  // 1] matches previews[i].
  f.prints = items(f.printMenu,
                   {"全表印刷(&A)", "分析決算書(&B)", "キャッシュ・フロー(&C)", "税額表(&T)",
                    "経審結果(&K)", "激変緩和措置(&G)", "仕訳伝票(&S)", "画面印刷(&D)"},
                   "mnuPrint");
  f.fileMenu->addSeparator();
  f.exit = item(f.fileMenu, "終了(&X)", "mnuExit");

  f.dataMenu = bar->addMenu(QStringLiteral("データ操作(&D)"));
  f.dataMenu->setObjectName("mnFdbEditer");
  f.selectData = item(f.dataMenu, "データの選択(&S)", "mnuSelectData");
  f.dataMenu->addSeparator();
  f.addSimulation = item(f.dataMenu, "シミュレーションの追加(&A)...", "mnuAddSim");
  f.deleteSimulation = item(f.dataMenu, "シミュレーションの削除(&D)", "mnuDeleteSim");
  f.renameSimulation = item(f.dataMenu, "シミュレーションタイトルの変更(&M)", "mnuRenameSim");
  f.dataMenu->addSeparator();
  // The carry-over submenu holds the two sources; deleteYear is added back on the data menu after
  // it.
  f.carryOverMenu = f.dataMenu->addMenu(QStringLiteral("年度繰越(&K)"));
  f.carryOverMenu->setObjectName("mnuCarryOver");
  f.carryOverReal = item(f.carryOverMenu, "実データ参照", "mnuCarryOverReal");
  f.carryOverSimulation = item(f.carryOverMenu, "シミュレーションデータ参照", "mnuCarryOverSim");
  f.deleteYear = item(f.dataMenu, "年度ﾃﾞｰﾀ削除(&D)", "mnuDeleteYear");
  f.dataMenu->addSeparator();
  f.registerJv = item(f.dataMenu, "JVリスト登録(&J)", "mnuJvRegister");
  // Ticked while the list holds the node's data set.
  f.registerJv->setCheckable(true);

  f.simulationMenu = bar->addMenu(QStringLiteral("シミュレーション(&S)"));
  f.simulationMenu->setObjectName("mnSimulation");
  f.journal = item(f.simulationMenu, "仕訳(&K)", "mnuJournal");
  f.equipmentNavi = item(f.simulationMenu, "仕訳ナビケーション設備投資(&M)", "mnuEquipmentNavi");
  f.keishinNavi = item(f.simulationMenu, "経審ナビケーション(&E)", "mnuKeishinNavi");

  f.windowMenu = bar->addMenu(QStringLiteral("ウインドウ(&W)"));
  f.windowMenu->setObjectName("mnWindow");
  // F1 toggles the explorer item, which starts checked.
  f.explorer = item(f.windowMenu, "データエクスプローラ", "mnuExplorer", Qt::Key_F1);
  f.explorer->setCheckable(true);
  f.explorer->setChecked(true);
  f.windowMenu->addSeparator();
  // Shift+F1 to Shift+F9 go in order, then Shift+F10 is skipped: tabs[8] キャッシュ・フロー is Shift+F9 and
  // tabs[9] 税額表 is Shift+F11; the names run mnuTab0 to mnuTab9 in the same order.
  const struct {
    const char* text;
    QKeySequence key;
  } tabs[] = {
      {"企業情報", Qt::SHIFT | Qt::Key_F1},           {"完工高", Qt::SHIFT | Qt::Key_F2},
      {"技術職員", Qt::SHIFT | Qt::Key_F3},           {"社会性", Qt::SHIFT | Qt::Key_F4},
      {"損益計算書", Qt::SHIFT | Qt::Key_F5},         {"貸借対照表", Qt::SHIFT | Qt::Key_F6},
      {"分析決算書", Qt::SHIFT | Qt::Key_F7},         {"経審結果", Qt::SHIFT | Qt::Key_F8},
      {"キャッシュ・フロー", Qt::SHIFT | Qt::Key_F9}, {"税額表", Qt::SHIFT | Qt::Key_F11}};
  int t = 0;
  for (const auto& tab : tabs)
    f.tabs.push_back(
        item(f.windowMenu, tab.text, ("mnuTab" + std::to_string(t++)).c_str(), tab.key));
  f.windowMenu->addSeparator();
  f.forms =
      items(f.windowMenu, {"仕訳", "仕訳ナビケーション設備投資", "経審ナビケーション"}, "mnuForm");

  f.toolsMenu = bar->addMenu(QStringLiteral("ツール(O)"));
  f.toolsMenu->setObjectName("mnTools");
  f.graphMenu = f.toolsMenu->addMenu(QStringLiteral("分析グラフ"));
  f.graphMenu->setObjectName("mnuGraph");
  // graphs holds mnuGraph0 to mnuGraph2 and diagnoses mnuDiagnosis0 to mnuDiagnosis1.
  f.graphs = items(f.graphMenu, {"4要素", "12指標", "12指標(寄与度)"}, "mnuGraph");
  f.mitigationGraph = item(f.toolsMenu, "激変緩和措置", "mnuMitigationGraph");
  f.diagnosisMenu = f.toolsMenu->addMenu(QStringLiteral("ケルダ式診断(&O)"));
  f.diagnosisMenu->setObjectName("mnuDiagnosis");
  f.diagnoses = items(f.diagnosisMenu, {"貸借対照表", "損益計算書"}, "mnuDiagnosis");
  f.breakEven = item(f.toolsMenu, "損益分岐点分析(&U)", "mnuBreakEven");
  f.toolsMenu->addSeparator();
  f.jvEvaluation = item(f.toolsMenu, "経常JV(&J)", "mnuJv");
  f.options = item(f.toolsMenu, "オプション設定(&P)", "mnuOptions");

  f.helpMenu = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  f.helpMenu->setObjectName("mnHelp");
  f.manual = item(f.helpMenu, "操作ガイド(&G)", "mnuManual");
  f.reference = item(f.helpMenu, "参考資料参照(&S)...", "mnuReference");
  f.helpMenu->addSeparator();
  f.homePage = item(f.helpMenu, "Q-Nordeホームページ...(&J)", "mnuHomePage");
  f.support = item(f.helpMenu, "サポート窓口(&M)", "mnuSupport");
  f.helpMenu->addSeparator();
  f.about = item(f.helpMenu, "バージョン情報(&V)", "mnuAbout");

  f.toolBar = frame.addToolBar(QStringLiteral("ツールバー"));
  f.toolBar->setObjectName("Toolbar1");
  // A fixed toolbar with each button's text under its icon.
  f.toolBar->setMovable(false);
  f.toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button(f.toolBar, f.newFile, "NWF", QStringLiteral("新規作成"), QStyle::SP_FileIcon);
  button(f.toolBar, f.save, "FDS", QStringLiteral("上書保存"), QStyle::SP_DialogSaveButton);
  // The save button alone gets a tooltip of its own, set on its widget rather than on the action.
  f.toolBar->widgetForAction(f.save)->setToolTip(QStringLiteral("データの上書保存"));
  f.toolBar->addSeparator();
  // The drop-down buttons open the same submenu objects the file menu holds.
  f.tbImport =
      dropDown(f.toolBar, f.importMenu, "IMPO", QStringLiteral("インポート"), QStyle::SP_ArrowDown);
  f.tbExport =
      dropDown(f.toolBar, f.exportMenu, "EXPO", QStringLiteral("エクスポート"), QStyle::SP_ArrowUp);
  f.tbPreview = dropDown(f.toolBar, f.previewMenu, "PRV", QStringLiteral("プレビュー"),
                         QStyle::SP_FileDialogContentsView);
  f.tbPrint =
      dropDown(f.toolBar, f.printMenu, "APRN", QStringLiteral("印刷"), QStyle::SP_DialogYesButton);
  f.toolBar->addSeparator();
  // The simulation menu's three actions and the JV evaluation also appear as buttons.
  button(f.toolBar, f.journal, "SIWAKE", QStringLiteral("仕訳"), QStyle::SP_FileDialogDetailedView);
  button(f.toolBar, f.equipmentNavi, "NABI_1", QStringLiteral("設備ナビ"), QStyle::SP_ComputerIcon);
  button(f.toolBar, f.keishinNavi, "NABI_2", QStringLiteral("経審ナビ"),
         QStyle::SP_FileDialogInfoView);
  button(f.toolBar, f.jvEvaluation, "JV1", QStringLiteral("経常JV"), QStyle::SP_DirLinkIcon);
  f.toolBar->addSeparator();
  button(f.toolBar, f.options, "PPROP", QStringLiteral("詳細設定"), QStyle::SP_FileDialogListView);
  button(f.toolBar, f.closeDataSet, "PEND", QStringLiteral("閉じる"), QStyle::SP_DialogCloseButton);
  // Returned by value; the menus and actions themselves stay owned by the frame's menu bar and
  // toolbar.
  return f;
}

}  // namespace qn::ui
