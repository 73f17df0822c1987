/*
 * Checks the explorer tree built from a data-file catalogue, what a click on each node puts into
 * the panels, how a current selection maps back to a node address, and which commands each node
 * kind offers. Every test starts from twoFiles(), so the expected keys and indices follow its
 * layout: files, years and simulations are numbered from 1 in catalogue order, and a year node
 * carries simulation 0.
 */
#include "session/explorer_tree.h"

#include <gtest/gtest.h>

namespace {

using namespace qn::session;
using qn::store::DataFileCatalogue;

// Two files: 甲建設 with years 30 (two simulations) and 31, 乙工業 with 5.
DataFileCatalogue twoFiles() {
  // Only year 30 of 甲建設 has simulations; years 30 and 31 get SeqNo 0 and 1, which
  // TheSelectionFindsItsNode uses to reach them, while 乙工業's one year keeps its default fields.
  DataFileCatalogue c;
  qn::store::DataFileEntry a;
  a.baseName = "甲建設";
  qn::store::FiscalYearEntry y30;
  y30.事業年度 = 30;
  y30.SeqNo = 0;
  // The list order fixes the child order: 案A is children[0] with simulation 1 and 案B is
  // children[1] with simulation 2.
  y30.simulations = {{"案A", {}}, {"案B", {}}};
  y30.simulationCount = 2;
  qn::store::FiscalYearEntry y31;
  y31.事業年度 = 31;
  y31.SeqNo = 1;
  a.years = {y30, y31};
  qn::store::DataFileEntry b;
  b.baseName = "乙工業";
  qn::store::FiscalYearEntry y5;
  y5.事業年度 = 5;
  b.years = {y5};
  c.files = {a, b};
  return c;
}

TEST(ExplorerTree, NodesCarryTextsKeysImagesAndIndices) {
  const auto root = explorerTree(twoFiles());
  EXPECT_EQ(root.text, "Q_Nordeデータベース");
  EXPECT_EQ(root.key, "n00");
  EXPECT_EQ(root.image, 9);
  EXPECT_EQ(root.file, -9999);
  ASSERT_EQ(root.children.size(), 2u);
  const auto& file = root.children[0];
  const auto& year = file.children[0];
  const auto& sim = year.children[1];
  // Each row names a node and the values expected on it. The key gains one _NN segment per level:
  // 01b0 is file 1, 01b0_01 its first year, and 01b0_01_02 that year's second simulation.
  struct Case {
    const ExplorerNode* node;
    NodeKind kind;
    const char *text, *key;
    int image, file, year, simulation;
  } cases[] = {
      {&file, NodeKind::File, "甲建設", "01b0", 10, 1, -2, -2},
      {&year, NodeKind::Year, "30期 実データ", "01b0_01", 2, 1, 1, 0},
      {&sim, NodeKind::Simulation, "案B", "01b0_01_02", 2, 1, 1, 2},
      {&file.children[1], NodeKind::Year, "31期 実データ", "01b0_02", 2, 1, 2, 0},
      {&root.children[1].children[0], NodeKind::Year, "5期 実データ", "02b0_01", 2, 2, 1, 0},
  };
  // The << text tags each failing check with the node's text, since the integer fields alone would
  // not say which case failed.
  for (const auto& c : cases) {
    EXPECT_EQ(c.node->kind, c.kind) << c.text;
    EXPECT_EQ(c.node->text, c.text);
    EXPECT_EQ(c.node->key, c.key);
    EXPECT_EQ(c.node->image, c.image) << c.text;
    EXPECT_EQ(c.node->file, c.file) << c.text;
    EXPECT_EQ(c.node->year, c.year) << c.text;
    EXPECT_EQ(c.node->simulation, c.simulation) << c.text;
  }
}

TEST(ExplorerTree, AnEmptyCatalogueShowsTheNotRegisteredNodeThatDoesNothing) {
  DataFileCatalogue empty;
  const auto root = explorerTree(empty);
  ASSERT_EQ(root.children.size(), 1u);
  const auto& none = root.children[0];
  EXPECT_EQ(none.kind, NodeKind::Empty);
  EXPECT_EQ(none.text, "・・登録されていません");
  EXPECT_EQ(none.key, "00b0");
  EXPECT_EQ(none.image, 10);
  EXPECT_FALSE(clickOn(empty, none));
  EXPECT_FALSE(commandsFor(empty, none).select);
}

TEST(ExplorerTree, ClicksSetThePanelsAndThePosition) {
  const auto c = twoFiles();
  const auto root = explorerTree(c);
  auto file = clickOn(c, root.children[0]);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->fileName, "甲建設");
  EXPECT_EQ(file->yearText, "") << "a file node clears the year panel";
  EXPECT_EQ(file->title, "");
  EXPECT_FALSE(file->position);
  // children[0].children[0].children[0] is 案A under 30期 of 甲建設, so its position reads file 1, year
  // 1, simulation 1, with the simulation's name.
  auto sim = clickOn(c, root.children[0].children[0].children[0]);
  ASSERT_TRUE(sim && sim->position);
  EXPECT_EQ(sim->yearText, " [第30期]");
  EXPECT_EQ(sim->title, "案A");
  EXPECT_EQ(*sim->position, (qn::store::CataloguePosition{1, 1, 1, "案A"}));
  auto year = clickOn(c, root.children[1].children[0]);
  ASSERT_TRUE(year && year->position);
  EXPECT_EQ(year->fileName, "乙工業");
  // A year node's position carries simulation 0 and the name 実データ.
  EXPECT_EQ(*year->position, (qn::store::CataloguePosition{2, 1, 0, "実データ"}));
  EXPECT_FALSE(clickOn(c, root));
}

TEST(ExplorerTree, TheSelectionFindsItsNode) {
  const auto c = twoFiles();
  qn::CurrentSelection s;
  s.DB = "甲建設";
  s.SeqNo = 1;
  // With Mode left at its default, SeqNo picks the year and the address is the year node itself;
  // SeqNo 1 is 31期, the second year.
  EXPECT_EQ(nodeOfSelection(c, s), (NodeAddress{1, 2, 0}));
  s.SeqNo = 0;
  s.Mode = 1;
  s.SymNo = 2;
  // Mode 1 makes SymNo the simulation index, so SymNo 2 under year 30 lands on 案B; SymNo 3 is past
  // both simulations and gives no address.
  EXPECT_EQ(nodeOfSelection(c, s), (NodeAddress{1, 1, 2}));
  s.SymNo = 3;
  EXPECT_FALSE(nodeOfSelection(c, s));
  s.DB = "丙";
  EXPECT_FALSE(nodeOfSelection(c, s));
}

TEST(ExplorerTree, EachNodeKindOffersItsCommands) {
  const auto c = twoFiles();
  const auto root = explorerTree(c);
  const auto& file = root.children[0];
  auto f = commandsFor(c, file);
  EXPECT_TRUE(f.carryOverReal);
  EXPECT_FALSE(f.select || f.addSimulation || f.deleteYear || f.deleteSimulation);
  auto y = commandsFor(c, file.children[0]);
  EXPECT_TRUE(y.select && y.addSimulation && y.deleteYear);
  EXPECT_FALSE(y.deleteSimulation || y.renameSimulation || y.carryOverSimulation);
  auto s = commandsFor(c, file.children[0].children[0]);
  EXPECT_TRUE(s.select && s.deleteSimulation && s.renameSimulation && s.addSimulation);
  EXPECT_FALSE(s.carryOverSimulation) << "year 30 is not the file's last year";
  EXPECT_FALSE(s.deleteYear);
  auto r = commandsFor(c, root);
  EXPECT_FALSE(r.select || r.carryOverReal);
}

}  // namespace
