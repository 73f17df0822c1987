/*
 * Reads the command line into LaunchOptions in one left-to-right pass. The value helper consumes
 * the argument after a flag, so the loop index may move two places in one step. Integer parse
 * errors are kept only when no error was recorded yet. The end-of-list message and the
 * unknown-option message replace any earlier error. The numbers after --equipment-navi and --jv
 * are optional and are consumed only when they parse.
 */
#include "ui/frame/launch_options.h"

namespace qn::ui {

LaunchOptions parseLaunchOptions(const QStringList& arguments) {
  LaunchOptions o;
  // Index 0 is skipped, and plain arguments that do not start with "-" are ignored.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // This takes the next argument and advances i past it. At the end of the list it records an
    // error, replacing any earlier one, and returns an empty string.
    auto value = [&]() -> QString {
      if (i + 1 >= arguments.size()) {
        o.error = a + QStringLiteral(" の値がありません");
        return {};
      }
      return arguments[++i];
    };
    if (a == QStringLiteral("--home")) {
      const QString v = value();
      // An empty value leaves home unset.
      if (!v.isEmpty()) o.home = v.toStdString();
    } else if (a == QStringLiteral("--screenshot")) {
      o.screenshot = value();
    } else if (a == QStringLiteral("--open-selected")) {
      o.openSelected = true;
    } else if (a == QStringLiteral("--expand-all")) {
      o.expandAll = true;
    } else if (a == QStringLiteral("--show-options")) {
      o.showOptions = true;
    } else if (a == QStringLiteral("--tab")) {
      bool ok = false;
      const QString v = value();
      // On a parse failure toInt gives 0, so tab becomes 0 while the error is recorded.
      o.tab = v.toInt(&ok);
      if (!ok && o.error.isEmpty()) o.error = QStringLiteral("--tab の値が不正です: ") + v;
    } else if (a == QStringLiteral("--preview") || a == QStringLiteral("--graph")) {
      bool ok = false;
      const QString v = value();
      (a == QStringLiteral("--preview") ? o.preview : o.graph) = v.toInt(&ok);
      if (!ok && o.error.isEmpty()) o.error = a + QStringLiteral(" の値が不正です: ") + v;
    } else if (a == QStringLiteral("--break-even")) {
      o.breakEven = true;
    } else if (a == QStringLiteral("--journal")) {
      o.journal = true;
    } else if (a == QStringLiteral("--keishin-navi")) {
      o.keishinNavi = true;
    } else if (a == QStringLiteral("--navi-tab")) {
      bool ok = false;
      const QString v = value();
      o.naviTab = v.toInt(&ok);
      if (!ok && o.error.isEmpty()) o.error = QStringLiteral("--navi-tab の値が不正です: ") + v;
    } else if (a == QStringLiteral("--equipment-navi")) {
      o.equipmentNavi = 0;
      bool ok = false;
      // The mode is taken only if the next argument is an integer. For "--equipment-navi --tab 2",
      // the mode stays 0 and --tab is read next. An out-of-range mode such as 5 is still stored,
      // along with the error.
      const int mode = i + 1 < arguments.size() ? arguments[i + 1].toInt(&ok) : 0;
      if (ok) {
        o.equipmentNavi = mode;
        ++i;
        if ((mode < 0 || mode > 3) && o.error.isEmpty())
          o.error = a + QStringLiteral(" の値が不正です: ") + arguments[i];
      }
    } else if (a == QStringLiteral("--jv")) {
      o.jv = true;
      bool ok = false;
      // Without a number after it, --jv keeps jvMember at 0. A number below 1 is stored and also
      // reported.
      const int member = i + 1 < arguments.size() ? arguments[i + 1].toInt(&ok) : 0;
      if (ok) {
        o.jvMember = member;
        ++i;
        if (member < 1 && o.error.isEmpty())
          o.error = a + QStringLiteral(" の値が不正です: ") + arguments[i];
      }
    } else if (!a.startsWith(QStringLiteral("-platform")) && a.startsWith(QStringLiteral("-"))) {
      o.error = QStringLiteral("不明なオプション: ") + a;
    }
  }
  return o;
}

}  // namespace qn::ui
