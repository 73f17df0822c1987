/*
 * Turns the data-file catalogue into explorer nodes and back. explorerTree builds file, year and
 * simulation nodes that carry 1-based catalogue indices and keys made of two-digit indices.
 * nodeOfSelection, clickOn and commandsFor take those indices back to the catalogue: they find the
 * node of the current selection, the panels and position a click sets, and the commands a node
 * offers.
 */
#include "session/explorer_tree.h"

#include "app/values.h"
#include "store/data_set_title.h"

namespace qn::session {

namespace {

// Two digits, as the mask "00" writes an index.
std::string twoDigits(int n) {
  // Keys are built from these: file 3, year 2, simulation 1 gives "03b0_02_01".
  return formatNumber(n, "00");
}

}  // namespace

std::string yearPanelText(int businessYear) {
  return " [第" + std::to_string(businessYear) + "期]";
}

ExplorerNode explorerTree(const store::DataFileCatalogue& catalogue) {
  ExplorerNode root;
  root.kind = NodeKind::Root;
  root.text = kRootText;
  root.key = "n00";
  // An empty catalogue gets a lone Empty node keyed "00b0", which clickOn ignores and which gets
  // no commands.
  if (catalogue.files.empty()) {
    ExplorerNode none;
    none.kind = NodeKind::Empty;
    none.text = kNoDataFileText;
    none.key = "00b0";
    none.image = kFileImage;
    root.children.push_back(std::move(none));
    return root;
  }
  for (std::size_t i = 0; i < catalogue.files.size(); ++i) {
    const auto& f = catalogue.files[i];
    const int fi = static_cast<int>(i) + 1;
    ExplorerNode file;
    file.kind = NodeKind::File;
    file.text = f.baseName;
    file.key = twoDigits(fi) + "b0";
    file.image = kFileImage;
    file.file = fi;
    // -2 never equals a year count, so a file node never counts as the last year in commandsFor.
    file.year = file.simulation = -2;
    for (std::size_t j = 0; j < f.years.size(); ++j) {
      const auto& y = f.years[j];
      const int yj = static_cast<int>(j) + 1;
      ExplorerNode year;
      year.kind = NodeKind::Year;
      year.text = std::to_string(y.事業年度) + "期 " + std::string(store::kRealDataTitle);
      year.key = file.key + "_" + twoDigits(yj);
      year.image = kDataSetImage;
      year.file = fi;
      year.year = yj;
      year.simulation = 0;
      for (std::size_t k = 0; k < y.simulations.size(); ++k) {
        // A number without a row (a file edited by hand) has no node.
        if (y.simulations[k].dataLabel.empty()) continue;
        // The number stays the catalogue's 1-based index past skipped entries, so unlabelled entry
        // 2 leaves nodes 1 and 3, and clickOn's lookup by node.simulation still finds the right
        // entry.
        const int sk = static_cast<int>(k) + 1;
        ExplorerNode sim;
        sim.kind = NodeKind::Simulation;
        sim.text = y.simulations[k].dataLabel;
        sim.key = year.key + "_" + twoDigits(sk);
        sim.image = kDataSetImage;
        sim.file = fi;
        sim.year = yj;
        sim.simulation = sk;
        year.children.push_back(std::move(sim));
      }
      file.children.push_back(std::move(year));
    }
    root.children.push_back(std::move(file));
  }
  return root;
}

std::optional<NodeAddress> nodeOfSelection(const store::DataFileCatalogue& catalogue,
                                           const CurrentSelection& selection) {
  for (std::size_t i = 0; i < catalogue.files.size(); ++i) {
    const auto& f = catalogue.files[i];
    // Only the first file of that name is searched: a year missing from it gives nothing, even if
    // a later file of that name has it.
    if (f.baseName != selection.DB) continue;
    for (std::size_t j = 0; j < f.years.size(); ++j) {
      if (f.years[j].SeqNo != selection.SeqNo) continue;
      NodeAddress at{static_cast<int>(i) + 1, static_cast<int>(j) + 1, 0};
      // Mode 0 or SymNo 0 addresses the year node; otherwise SymNo is taken as the 1-based
      // simulation index and must exist.
      if (selection.Mode != 0 && selection.SymNo > 0) {
        if (!catalogue.simulation(at.file, at.year, selection.SymNo)) return std::nullopt;
        at.simulation = selection.SymNo;
      }
      return at;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<NodeClick> clickOn(const store::DataFileCatalogue& catalogue,
                                 const ExplorerNode& node) {
  // A node without text is never clickable, whatever its kind.
  if (node.text.empty()) return std::nullopt;
  const store::DataFileEntry* file = catalogue.file(node.file);
  switch (node.kind) {
    case NodeKind::Root:
    case NodeKind::Empty:
      return std::nullopt;
    case NodeKind::File:
      if (!file) return std::nullopt;
      // A file click sets only the file panel; the year and title panels clear and the current
      // position stays.
      return NodeClick{file->baseName, {}, {}, std::nullopt};
    case NodeKind::Year:
    case NodeKind::Simulation:
      break;
  }
  const store::FiscalYearEntry* year = catalogue.year(node.file, node.year);
  if (!file || !year) return std::nullopt;
  std::string title(store::kRealDataTitle);
  if (node.kind == NodeKind::Simulation) {
    const store::SimulationEntry* sim = catalogue.simulation(node.file, node.year, node.simulation);
    if (!sim) return std::nullopt;
    title = sim->dataLabel;
  }
  // A year node's position has simulation 0 and the real-data title; a simulation's label is both
  // its title panel and its position title.
  return NodeClick{
      file->baseName, yearPanelText(year->事業年度), title,
      store::CataloguePosition{node.file, node.year,
                               node.kind == NodeKind::Simulation ? node.simulation : 0, title}};
}

NodeCommands commandsFor(const store::DataFileCatalogue& catalogue, const ExplorerNode& node) {
  NodeCommands c;
  const store::DataFileEntry* file = catalogue.file(node.file);
  // An unknown file or one without years offers nothing; Root and Empty fall to default and offer
  // nothing either.
  if (!file || file->years.empty()) return c;
  // Carry-over always starts from the file's last year.
  const bool lastYear = node.year == static_cast<int>(file->years.size());
  switch (node.kind) {
    case NodeKind::File:
      c.carryOverReal = true;
      break;
    case NodeKind::Year:
      c.select = c.addSimulation = c.deleteYear = c.carryOverReal = c.registerJv = true;
      break;
    case NodeKind::Simulation:
      c.select = c.addSimulation = c.deleteSimulation = c.renameSimulation = true;
      c.carryOverReal = c.registerJv = true;
      c.carryOverSimulation = lastYear;
      break;
    default:
      break;
  }
  return c;
}

}  // namespace qn::session
