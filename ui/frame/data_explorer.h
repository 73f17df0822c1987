// The data explorer: the pane left of the frame's client area with the
// tree of data files, fiscal years and simulations and a small close
// button. It shows session::explorerTree and reports clicks, double
// clicks, right clicks and the end of a label edit as nodes.
#pragma once

#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <optional>

#include "session/explorer_tree.h"

namespace qn::ui {

class DataExplorer : public QWidget {
  Q_OBJECT
 public:
  explicit DataExplorer(QWidget* parent = nullptr);

  // DbView: rebuilds the tree and selects the node at `select` (when it is
  // in the tree). With `expandAll` every node is expanded, otherwise only
  // the way to the selected one. The tree scrolls to its top left.
  void DbView(const store::DataFileCatalogue& catalogue,
              const std::optional<session::NodeAddress>& select, bool expandAll);

  // The node of an item (the current one when none is given).
  std::optional<session::ExplorerNode> nodeOf(QTreeWidgetItem* item) const;
  std::optional<session::ExplorerNode> currentNode() const;
  QTreeWidgetItem* itemAt(const session::NodeAddress& at) const;

  // Marks the data set the workspace shows (image 13); the node marked
  // before gets its own image back. Nothing: no mark.
  void markOpened(const std::optional<session::NodeAddress>& at);
  // Starts editing the current node's label (simulations only).
  void editCurrentLabel();
  // Puts a node's label back after a refused rename.
  void restoreLabel(QTreeWidgetItem* item);

  QTreeWidget* tree() const { return tree_; }
  QToolButton* closeButton() const { return close_; }

  // Roles of the items' data.
  static constexpr int kFileRole = Qt::UserRole;
  static constexpr int kYearRole = Qt::UserRole + 1;
  static constexpr int kSimulationRole = Qt::UserRole + 2;
  static constexpr int kKindRole = Qt::UserRole + 3;
  static constexpr int kKeyRole = Qt::UserRole + 4;
  static constexpr int kLabelRole = Qt::UserRole + 5;  // the text as built
  static constexpr int kImageRole = Qt::UserRole + 6;  // the image number shown

 signals:
  void nodeClicked(const qn::session::ExplorerNode& node);
  void nodeActivated(const qn::session::ExplorerNode& node);
  void nodeMenuRequested(const qn::session::ExplorerNode& node, const QPoint& globalPos);
  void labelEdited(const qn::session::ExplorerNode& node, const QString& text,
                   QTreeWidgetItem* item);
  void closeRequested();

 private:
  QTreeWidgetItem* addItem(const session::ExplorerNode& node, QTreeWidgetItem* parent);
  void setImage(QTreeWidgetItem* item, int image);
  void onItemChanged(QTreeWidgetItem* item, int column);

  QTreeWidget* tree_;
  QToolButton* close_;
  bool building_ = false;
  std::optional<session::NodeAddress> opened_;
};

}  // namespace qn::ui
