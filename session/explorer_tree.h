// The data explorer's tree as plain nodes: data files → fiscal years →
// real data and simulations, with the texts, keys and images the tree
// shows and the catalogue indices each node stands for. The window only
// turns these into tree items, so what a click selects is decided here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "store/catalogue.h"

namespace qn::session {

enum class NodeKind { Root, File, Year, Simulation, Empty };

// Image numbers of the tree's image list.
inline constexpr int kRootImage = 9;
inline constexpr int kFileImage = 10;
inline constexpr int kDataSetImage = 2;
inline constexpr int kOpenDataSetImage = 13;  // the data set the workspace shows

inline constexpr const char* kRootText = "Q_Nordeデータベース";
inline constexpr const char* kNoDataFileText = "・・登録されていません";

struct ExplorerNode {
  NodeKind kind = NodeKind::Root;
  std::string text;
  std::string key;
  int image = kRootImage;
  // Catalogue indices (1-based, as the catalogue position): the root
  // carries −9999 everywhere, a file node −2 for year and simulation, a
  // year node simulation 0.
  int file = -9999, year = -9999, simulation = -9999;
  std::vector<ExplorerNode> children;
};

// The whole tree of the catalogue; an empty catalogue gives the root with
// the single child "・・登録されていません".
ExplorerNode explorerTree(const store::DataFileCatalogue& catalogue);

// The indices of the node that shows the selection: the file named DB, the
// year of its SeqNo, the real data (Mode 0) or simulation SymNo. Nothing
// when the catalogue has no such entry.
struct NodeAddress {
  int file = 0, year = 0, simulation = 0;
  bool operator==(const NodeAddress&) const = default;
};
std::optional<NodeAddress> nodeOfSelection(const store::DataFileCatalogue& catalogue,
                                           const CurrentSelection& selection);

// The three status panels a click on a node sets (data-file name, " [第N期]",
// data-set title) and the catalogue position it makes current. A root or an
// empty node changes nothing (nullopt); a file node clears panels 3 and 4
// and leaves the position.
struct NodeClick {
  std::string fileName, yearText, title;
  std::optional<store::CataloguePosition> position;
};
std::optional<NodeClick> clickOn(const store::DataFileCatalogue& catalogue,
                                 const ExplorerNode& node);

// " [第30期]": the year panel of the status bar.
std::string yearPanelText(int businessYear);

// Which data commands a node offers (the data menu's items for it).
struct NodeCommands {
  bool select = false;         // open the data set
  bool addSimulation = false;  // to the node's year
  bool deleteSimulation = false;
  bool renameSimulation = false;
  bool carryOverReal = false;        // the file's last year, from its real data
  bool carryOverSimulation = false;  // from this simulation of the last year
  bool deleteYear = false;
  bool registerJv = false;
};
NodeCommands commandsFor(const store::DataFileCatalogue& catalogue, const ExplorerNode& node);

}  // namespace qn::session
