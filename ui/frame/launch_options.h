// The desktop program's command line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace qn::ui {

struct LaunchOptions {
  std::optional<std::string> home;  // --home DIR: the program folder
  QString screenshot;               // --screenshot FILE: save the frame and quit
  bool openSelected = false;        // --open-selected: open the start's data set first
  bool expandAll = false;           // --expand-all: the tree fully expanded
  bool showOptions = false;         // --show-options: the options window over the frame
  int tab = -1;                     // --tab N: that tab of the opened workspace
  int preview = -1;                 // --preview N: sheet N in the preview window
  int graph = -1;                   // --graph N: graph kind N in the graph window
  bool breakEven = false;           // --break-even: the break-even analysis form
  // --journal: the journal window on the selected simulation (the first
  // simulation of the selected year when the tree's node is its real data)
  bool journal = false;
  bool keishinNavi = false;  // --keishin-navi: the keishin navigator
  int naviTab = -1;          // --navi-tab N: that tab of the keishin navigator
  QString error;             // an option the program does not know
  // --equipment-navi [MODE]: the equipment navigator over the opened
  // simulation, showing financing mode MODE (0 自己資金 … 3 レンタル).
  int equipmentNavi = -1;
  // --jv [N]: the joint-venture window, showing member N (from 1) of its
  // list when given.
  bool jv = false;
  int jvMember = 0;
};

LaunchOptions parseLaunchOptions(const QStringList& arguments);

}  // namespace qn::ui
