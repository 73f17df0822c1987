// q_norde: the desktop program.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "ui/q_norde_app.h"

namespace {

// The program's own faces are Windows ones; the IPA fonts stand in for them.
void useJapaneseFonts() {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  if (QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(10);
    QApplication::setFont(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Q_Norde2"));
  QApplication::setApplicationName(QStringLiteral("Q_Norde2"));
  useJapaneseFonts();
  const qn::ui::LaunchOptions options = qn::ui::parseLaunchOptions(QApplication::arguments());
  if (!options.error.isEmpty()) {
    std::cerr << "q_norde: " << options.error.toStdString() << "\n"
              << "使い方: q_norde [--home DIR] [--screenshot FILE [--open-selected] "
                 "[--expand-all] [--show-options] [--tab N] [--preview SHEET] [--graph KIND] "
                 "[--break-even] [--equipment-navi [MODE]]]\n";
    return 2;
  }
  qn::ui::QNordeApp program(options);
  if (int code = program.start(); code != 0) return code;

  if (!options.screenshot.isEmpty()) {
    qn::ui::ZenMainFrm* frame = program.frame();
    if (options.openSelected) {
      if (auto node = frame->explorer()->currentNode())
        emit frame->explorer()->nodeActivated(*node);
    }
    if (options.tab >= 0 && frame->workspaceWindow())
      frame->workspaceWindow()->selectTab(options.tab);
    if (options.showOptions) QTimer::singleShot(0, frame, [frame] { frame->showOptions(); });
    if (auto sheet = qn::reports::sheetOf(options.preview))
      QTimer::singleShot(0, frame, [frame, id = *sheet] { frame->reports()->preview(id); });
    if (auto kind = qn::reports::graphOf(options.graph))
      QTimer::singleShot(0, frame, [frame, k = *kind] { frame->reports()->graph(k); });
    if (options.breakEven) QTimer::singleShot(0, frame, [frame] { frame->reports()->breakEven(); });
    if (options.equipmentNavi >= 0)
      QTimer::singleShot(0, frame, [frame, mode = options.equipmentNavi] {
        // The selected simulation, else the selected year's first one.
        qn::ui::DataExplorer* tree = frame->explorer();
        if (auto node = tree->currentNode()) {
          QTreeWidgetItem* sim = node->kind == qn::session::NodeKind::Simulation
                                     ? tree->tree()->currentItem()
                                     : tree->itemAt({node->file, node->year, 1});
          if (sim) emit tree->nodeActivated(*tree->nodeOf(sim));
        }
        frame->openEquipmentNavigator();
        if (auto* w = frame->equipmentNavigator())
          w->modeButton(static_cast<qn::journal::Financing>(mode))->click();
      });
    // Once the window has been laid out and painted: the whole screen, so
    // the frame shows as a user sees it.
    QTimer::singleShot(1500, frame, [frame, file = options.screenshot] {
      QPixmap shot = frame->screen()->grabWindow(0);
      if (shot.isNull()) shot = frame->grab();
      const bool saved = shot.save(file);
      if (!saved) std::cerr << "q_norde: " << file.toStdString() << " を保存できません\n";
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
