// q_norde: the desktop program.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <iostream>

#include "ui/jv/jv_window.h"
#include "ui/navigators/keishin_navigator_window.h"
#include "ui/frame/q_norde_app.h"

namespace {

// The program's own faces are Windows ones; the IPA fonts stand in for them.
void useJapaneseFonts() {
  // Widgets that ask for these Windows family names get the IPA faces wherever those are
  // installed.
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  // The application font becomes 10-point IPAPGothic only when that family exists; otherwise Qt's
  // default stays.
  if (QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(10);
    QApplication::setFont(f);
  }
}

// The simulation the tree's node stands for: the node itself, else the
// first simulation of its year, else the first one of its data file.
void openSelectedSimulation(qn::ui::ZenMainFrm& frame) {
  using qn::session::NodeKind;
  // There are three choices, tried in order, and the first one found wins.
  qn::ui::DataExplorer& tree = *frame.explorer();
  const auto node = tree.currentNode();
  if (!node) return;
  QTreeWidgetItem* found = nullptr;
  if (node->kind == NodeKind::Simulation) found = tree.tree()->currentItem();
  // If the tree has no item for this file-and-year address, found stays null and the scan below
  // runs.
  if (!found) found = tree.itemAt(qn::session::NodeAddress{node->file, node->year, 1});
  // The scan goes in tree order and stops at the first simulation of the same file.
  for (QTreeWidgetItemIterator it(tree.tree()); *it && !found; ++it) {
    const auto n = tree.nodeOf(*it);
    if (n && n->kind == NodeKind::Simulation && n->file == node->file) found = *it;
  }
  if (!found) return;
  tree.tree()->setCurrentItem(found);
  // The node is read again after the move, so the activation carries the chosen item's node rather
  // than the one first selected.
  if (auto chosen = tree.currentNode()) emit tree.nodeActivated(*chosen);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Q_Norde2"));
  QApplication::setApplicationName(QStringLiteral("Q_Norde2"));
  useJapaneseFonts();
  const qn::ui::LaunchOptions options = qn::ui::parseLaunchOptions(QApplication::arguments());
  // A bad option prints the reason and the usage, then exits with 2 before any window is made.
  if (!options.error.isEmpty()) {
    std::cerr << "q_norde: " << options.error.toStdString() << "\n"
              << "使い方: q_norde [--home DIR] [--screenshot FILE [--open-selected] "
                 "[--expand-all] [--show-options] [--tab N] [--preview SHEET] [--graph KIND] "
                 "[--break-even] [--journal] [--keishin-navi [--navi-tab N]] [--equipment-navi "
                 "[MODE]] [--jv [N]]]\n";
    return 2;
  }
  qn::ui::QNordeApp program(options);
  // A non-zero start code ends the program straight away.
  if (int code = program.start(); code != 0) return code;

  // Everything below runs only in screenshot mode, which ends the program itself once the picture
  // is saved.
  if (!options.screenshot.isEmpty()) {
    qn::ui::ZenMainFrm* frame = program.frame();
    // The journal and the equipment navigator stand on a simulation: it is
    // opened straight away, not after the selected real data.
    const bool onSimulation = options.journal || options.equipmentNavi >= 0;
    if (onSimulation) {
      openSelectedSimulation(*frame);
    } else if (options.openSelected) {
      if (auto node = frame->explorer()->currentNode())
        emit frame->explorer()->nodeActivated(*node);
    }
    if (options.tab >= 0 && frame->workspaceWindow())
      frame->workspaceWindow()->selectTab(options.tab);
    // Zero-delay timers fire only once app.exec runs its event loop, so each window opens after
    // the frame is up.
    if (options.showOptions) QTimer::singleShot(0, frame, [frame] { frame->showOptions(); });
    if (auto sheet = qn::reports::sheetOf(options.preview))
      QTimer::singleShot(0, frame, [frame, id = *sheet] { frame->reports()->preview(id); });
    if (auto kind = qn::reports::graphOf(options.graph))
      QTimer::singleShot(0, frame, [frame, k = *kind] { frame->reports()->graph(k); });
    if (options.breakEven) QTimer::singleShot(0, frame, [frame] { frame->reports()->breakEven(); });
    if (options.journal) QTimer::singleShot(0, frame, [frame] { frame->openJournalForm(); });
    if (options.keishinNavi)
      QTimer::singleShot(0, frame, [frame, tab = options.naviTab] {
        frame->openKeishinNavi();
        if (auto* navi = frame->keishinNavi(); navi && tab >= 0) navi->tabs()->setCurrentIndex(tab);
      });
    if (options.equipmentNavi >= 0)
      QTimer::singleShot(0, frame, [frame, mode = options.equipmentNavi] {
        frame->openEquipmentNavigator();
        if (auto* w = frame->equipmentNavigator())
          w->modeButton(static_cast<qn::journal::Financing>(mode))->click();
      });
    if (options.jv)
      QTimer::singleShot(0, frame, [frame, member = options.jvMember] {
        frame->openJvWindow();
        // Members are counted from 1 on the command line. With kHeadRows of 1, for example, --jv 3
        // clicks row 3.
        if (auto* w = frame->jvWindow(); w && member > 0)
          w->memberClicked(qn::session::JvMemberListSheet::kHeadRows + member - 1);
      });
    // Once the window has been laid out and painted: the whole screen, so
    // the frame shows as a user sees it.
    QTimer::singleShot(1500, frame, [frame, file = options.screenshot] {
      // The whole screen is grabbed first; if that gives a null pixmap, the frame's own rendering
      // is used instead.
      QPixmap shot = frame->screen()->grabWindow(0);
      if (shot.isNull()) shot = frame->grab();
      const bool saved = shot.save(file);
      if (!saved) std::cerr << "q_norde: " << file.toStdString() << " を保存できません\n";
      // The exit code, 0 when saved and 1 when not, becomes app.exec's result.
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
