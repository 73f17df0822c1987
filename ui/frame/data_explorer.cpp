/*
 * Builds and drives the explorer tree. DbView rebuilds every item from session::explorerTree and
 * stores each node's fields in item data roles, so nodeOf can rebuild an ExplorerNode from any
 * item without a catalogue lookup. itemAt walks root, file, year and simulation by those roles;
 * DbView and markOpened use it to move the open-data-set image. The building_ flag is set around
 * each programmatic change to item text or data so that onItemChanged reports only edits the user
 * made.
 */
#include "ui/frame/data_explorer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace qn::ui {

using session::ExplorerNode;
using session::NodeAddress;
using session::NodeKind;

namespace {

// Three image numbers have icons of their own; every other number shows the style's plain file
// icon.
QIcon imageIcon(int image) {
  QStyle* s = QApplication::style();
  switch (image) {
    case session::kRootImage:
      return s->standardIcon(QStyle::SP_DriveHDIcon);
    case session::kFileImage:
      return s->standardIcon(QStyle::SP_DirIcon);
    case session::kOpenDataSetImage:
      return s->standardIcon(QStyle::SP_DialogApplyButton);
    default:
      return s->standardIcon(QStyle::SP_FileIcon);
  }
}

}  // namespace

DataExplorer::DataExplorer(QWidget* parent) : QWidget(parent) {
  setObjectName("ZenMainPic");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(3);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  close_ = new QToolButton(this);
  close_->setObjectName("cmdClose");
  close_->setText(QStringLiteral("×"));
  close_->setToolTip(QStringLiteral("データエクスプローラを閉じる"));
  close_->setAutoRaise(true);
  top->addWidget(close_);
  layout->addLayout(top);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("TreeView1");
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Editing starts only on a click on the already selected item or on the edit key, and double
  // clicks do not expand by themselves, so the handler below decides what a double click does.
  tree_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  tree_->setExpandsOnDoubleClick(false);
  layout->addWidget(tree_, 1);

  connect(close_, &QToolButton::clicked, this, &DataExplorer::closeRequested);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (auto n = nodeOf(item)) emit nodeClicked(*n);
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    auto n = nodeOf(item);
    if (!n) return;
    // A data set opens; the levels above it only fold and unfold.
    if (n->kind == NodeKind::Root || n->kind == NodeKind::File)
      item->setExpanded(!item->isExpanded());
    // Emitted for every kind of node, after any fold or unfold.
    emit nodeActivated(*n);
  });
  connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // A right click on empty space does nothing; on an item it makes the item current and reports
    // it as clicked first, so the menu acts on the node the frame now holds as selected.
    QTreeWidgetItem* item = tree_->itemAt(pos);
    if (!item) return;
    tree_->setCurrentItem(item);
    if (auto n = nodeOf(item)) {
      emit nodeClicked(*n);
      emit nodeMenuRequested(*n, tree_->viewport()->mapToGlobal(pos));
    }
  });
  connect(tree_, &QTreeWidget::itemChanged, this, &DataExplorer::onItemChanged);
}

// Recursive: the item and all its descendants are built, as a top-level item when `parent` is
// null.
QTreeWidgetItem* DataExplorer::addItem(const ExplorerNode& node, QTreeWidgetItem* parent) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  const QString text = QString::fromStdString(node.text);
  item->setText(0, text);
  item->setData(0, kFileRole, node.file);
  item->setData(0, kYearRole, node.year);
  item->setData(0, kSimulationRole, node.simulation);
  item->setData(0, kKindRole, static_cast<int>(node.kind));
  item->setData(0, kKeyRole, QString::fromStdString(node.key));
  // The text as built, kept so a later edit can be compared with it and undone by restoreLabel.
  item->setData(0, kLabelRole, text);
  setImage(item, node.image);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only a simulation's label is the user's to change.
  if (node.kind == NodeKind::Simulation) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  for (const auto& child : node.children) addItem(child, item);
  return item;
}

void DataExplorer::setImage(QTreeWidgetItem* item, int image) {
  // The number is stored beside the icon so nodeOf can report which image is shown.
  item->setData(0, kImageRole, image);
  item->setIcon(0, imageIcon(image));
}

void DataExplorer::DbView(const store::DataFileCatalogue& catalogue,
                          const std::optional<NodeAddress>& select, bool expandAll) {
  // Set so the items filled in during the rebuild are not taken for label edits.
  building_ = true;
  tree_->clear();
  QTreeWidgetItem* root = addItem(session::explorerTree(catalogue), nullptr);
  root->setExpanded(true);
  if (expandAll) tree_->expandAll();
  if (select) {
    if (QTreeWidgetItem* item = itemAt(*select)) {
      // Every ancestor of the selected item is expanded so the item can be seen.
      for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
      item->setExpanded(true);
      tree_->setCurrentItem(item);
    }
  }
  // The open mark survives a rebuild only while its node still exists; otherwise it is forgotten
  // so a deleted data set leaves no mark behind.
  if (opened_) {
    if (QTreeWidgetItem* item = itemAt(*opened_))
      setImage(item, session::kOpenDataSetImage);
    else
      opened_.reset();
  }
  tree_->scrollToTop();
  tree_->horizontalScrollBar()->setValue(0);
  building_ = false;
}

std::optional<ExplorerNode> DataExplorer::nodeOf(QTreeWidgetItem* item) const {
  if (!item) return std::nullopt;
  ExplorerNode n;
  n.kind = static_cast<NodeKind>(item->data(0, kKindRole).toInt());
  // The text comes from kLabelRole, not from the displayed text, so a node under edit reports its
  // built label.
  n.text = item->data(0, kLabelRole).toString().toStdString();
  n.key = item->data(0, kKeyRole).toString().toStdString();
  n.image = item->data(0, kImageRole).toInt();
  n.file = item->data(0, kFileRole).toInt();
  n.year = item->data(0, kYearRole).toInt();
  n.simulation = item->data(0, kSimulationRole).toInt();
  return n;
}

std::optional<ExplorerNode> DataExplorer::currentNode() const {
  return nodeOf(tree_->currentItem());
}

QTreeWidgetItem* DataExplorer::itemAt(const NodeAddress& at) const {
  // Only the first top-level item is searched. Simulation 0 names the year itself: {2, 3, 0}
  // returns the year-3 item under the file-2 item, while {2, 3, 1} returns that year's child whose
  // simulation is 1; no match gives null.
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    QTreeWidgetItem* file = root->child(i);
    if (file->data(0, kFileRole).toInt() != at.file) continue;
    for (int j = 0; j < file->childCount(); ++j) {
      QTreeWidgetItem* year = file->child(j);
      if (year->data(0, kYearRole).toInt() != at.year) continue;
      if (at.simulation == 0) return year;
      for (int k = 0; k < year->childCount(); ++k)
        if (year->child(k)->data(0, kSimulationRole).toInt() == at.simulation)
          return year->child(k);
    }
  }
  return nullptr;
}

void DataExplorer::markOpened(const std::optional<NodeAddress>& at) {
  building_ = true;
  // The node marked before gets the plain data-set image back only if its item is still in the
  // tree.
  if (opened_)
    if (QTreeWidgetItem* before = itemAt(*opened_)) setImage(before, session::kDataSetImage);
  opened_ = at;
  if (opened_) {
    if (QTreeWidgetItem* item = itemAt(*opened_)) {
      setImage(item, session::kOpenDataSetImage);
      // Expanded so the open data set's simulations show.
      item->setExpanded(true);
    }
  }
  building_ = false;
}

void DataExplorer::editCurrentLabel() {
  QTreeWidgetItem* item = tree_->currentItem();
  // Does nothing for items without the editable flag, which addItem gives only to simulations.
  if (item && (item->flags() & Qt::ItemIsEditable)) tree_->editItem(item, 0);
}

void DataExplorer::restoreLabel(QTreeWidgetItem* item) {
  building_ = true;
  // building_ keeps this reset from coming back as a new edit.
  item->setText(0, item->data(0, kLabelRole).toString());
  building_ = false;
}

void DataExplorer::onItemChanged(QTreeWidgetItem* item, int column) {
  // Only a user edit of column 0 counts; changes made while building_ is set are skipped.
  if (building_ || column != 0) return;
  auto node = nodeOf(item);
  if (!node || node->kind != NodeKind::Simulation) return;
  const QString text = item->text(0);
  // Committing the built label unchanged emits nothing.
  if (text == item->data(0, kLabelRole).toString()) return;
  // The item goes with the signal so the receiver can call restoreLabel on it when it refuses the
  // rename.
  emit labelEdited(*node, text, item);
}

}  // namespace qn::ui
