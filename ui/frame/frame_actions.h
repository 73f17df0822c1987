// The main frame's menus and toolbar: every item with its accelerator and
// shortcut, kept as named actions so the frame can connect and enable them.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <vector>

namespace qn::ui {

struct FrameActions {
  // ファイル(&F)
  QMenu* fileMenu = nullptr;
  QAction *newFile, *closeDataSet, *save, *readFile, *evacuateFile, *deleteFile;
  QMenu *importMenu, *exportMenu;
  std::vector<QAction*> imports, exports;  // 完工高, 技術職員, 損益計算書, 貸借対照表
  QAction* printerSetup;
  QMenu *previewMenu, *printMenu;
  std::vector<QAction*> previews, prints;
  QAction* exit;
  // データ操作(&D)
  QMenu* dataMenu = nullptr;
  QAction *selectData, *addSimulation, *deleteSimulation, *renameSimulation;
  QMenu* carryOverMenu;
  QAction *carryOverReal, *carryOverSimulation, *deleteYear, *registerJv;
  // シミュレーション(&S)
  QMenu* simulationMenu = nullptr;
  QAction *journal, *equipmentNavi, *keishinNavi;
  // ウインドウ(&W)
  QMenu* windowMenu = nullptr;
  QAction* explorer;
  std::vector<QAction*> tabs;   // 企業情報 … 税額表
  std::vector<QAction*> forms;  // 仕訳, the two navigators
  // ツール(O)
  QMenu* toolsMenu = nullptr;
  QMenu *graphMenu, *diagnosisMenu;
  std::vector<QAction*> graphs, diagnoses;
  QAction *mitigationGraph, *breakEven, *jvEvaluation, *options;
  // ヘルプ(&H)
  QMenu* helpMenu = nullptr;
  QAction *manual, *reference, *homePage, *support, *about;
  // Toolbar buttons of their own.
  QToolBar* toolBar = nullptr;
  QAction *tbPreview, *tbPrint, *tbImport, *tbExport;
};

// Builds the menu bar and the toolbar of `frame`.
FrameActions buildFrameActions(QMainWindow& frame);

}  // namespace qn::ui
