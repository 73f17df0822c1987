// Typing into a grid cell as a user does: open the cell's editor, type or
// choose, press Enter.
#pragma once

#include <QComboBox>
#include <QTableView>
#include <QtTest>

namespace qn::testing {

// Types `text` into the cell and commits it with Enter (or leaves the editor
// open when `enter` is false); false when the cell opens no editor or keeps
// it open after Enter.
inline bool typeIntoCell(QTableView& view, int row, int column, const QString& text,
                         bool enter = true) {
  const QModelIndex index = view.model()->index(row, column);
  view.setCurrentIndex(index);
  view.edit(index);
  QWidget* editor = view.indexWidget(index);
  if (!editor) return false;
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const int at = box->findText(text);
    if (at < 0) return false;
    box->setCurrentIndex(at);
  } else {
    QTest::keyClicks(editor, text);
  }
  if (!enter) return true;
  QTest::keyClick(editor, Qt::Key_Return);
  // The view commits the editor's data in a queued call.
  QCoreApplication::processEvents();
  return !view.indexWidget(index);
}

inline QString cellText(const QTableView& view, int row, int column) {
  return view.model()->index(row, column).data().toString();
}

}  // namespace qn::testing
