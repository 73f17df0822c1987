/*
 * Checks that GridModel turns a GridSheet's cells into Qt roles, flags and headers, and passes
 * edits to the sheet's setCell with a scripted dialog sink. It also checks that showGrid sets up a
 * QTableView for the sheet. Three in-memory sheets drive the tests: FakeSheet has amounts with a
 * derived total, ListSheet has a cell with choices, and CaptionedSheet has captions, tips, edit
 * texts and a row that is never entered. Each test builds a sheet, a ScriptedDialogs and a model
 * over both, then reads the sheet's fields back after edits.
 */
#include "ui/grid_model.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

#include "support/scripted_dialogs.h"

namespace {

using qn::session::CellView;

// Two amounts and their total, under a head row spanning all three
// columns: an edit of an amount moves the total; a text that is not a
// number is refused with a message.
class FakeSheet final : public qn::session::GridSheet {
 public:
  double a = 100, b = -30;
  int enteredRow = -1;
  int rowCount() const override { return 2; }
  int columnCount() const override { return 3; }
  CellView cell(int row, int column) const override {
    // The head row is built by aggregate initialisation, so its meaning depends on CellView's
    // field order. The tests read it as horizontally centred and not editable.
    if (row == 0) return CellView{column == 0 ? "完成工事高" : "", false, false, false, true, {}};
    // The third column is always a + b: 100 + -30 shows 70, and after a becomes 250 it shows 220.
    const double v = column == 0 ? a : column == 1 ? b : a + b;
    CellView c;
    // Going through long drops any fraction, so 250.7 would show as 250.
    c.text = std::to_string(static_cast<long>(v));
    c.numeric = true;
    c.negative = v < 0;
    c.editable = column < 2;
    // The tests expect this colour to come back as the total's BackgroundRole, 182/227/182.
    if (!c.editable) c.background = qn::session::kLockedColour;
    return c;
  }
  std::vector<qn::session::CellSpan> spans() const override { return {{0, 0, 1, 3}}; }
  // The row is ignored: column 0 writes a and any other column writes b. The model must stop the
  // locked total before it gets here.
  bool setCell(int, int column, const std::string& text, qn::UserDialogs& dialogs) override {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod leaves end on the first character it could not use, so "abc" or "12x" is refused. An
    // empty text is tested apart because strtod would read it as 0 with end already at the
    // terminator.
    if (text.empty() || *end) {
      dialogs.showMessage("入力エラー", "数値を入力して下さい。");
      return false;
    }
    (column == 0 ? a : b) = v;
    return true;
  }
  // Records the row so the view test can see that moving the current index reported row 1.
  void enterRow(int row) override { enteredRow = row; }
};

// A caption cell that takes its text from a list, beside free input.
class ListSheet final : public qn::session::GridSheet {
 public:
  std::string label = "交際費等の損金不算入額";
  int rowCount() const override { return 1; }
  int columnCount() const override { return 2; }
  CellView cell(int, int column) const override {
    CellView c;
    c.text = column == 0 ? label : "5";
    c.editable = true;
    return c;
  }
  // An empty list means the delegate gives the ordinary editor.
  std::vector<std::string> cellChoices(int, int column) const override {
    if (column != 0) return {};
    return {"交際費等の損金不算入額", "寄付金損金不算入額"};
  }
  bool setCell(int, int column, const std::string& text, qn::UserDialogs&) override {
    if (column == 0) label = text;
    return true;
  }
};

// A slip-like grid: a line with an amount edited without its separators,
// an account with its tip, and a totals row that is never entered; the
// view's headers are the sheet's captions.
class CaptionedSheet final : public qn::session::GridSheet {
 public:
  int rowCount() const override { return 2; }
  int columnCount() const override { return 2; }
  CellView cell(int row, int column) const override {
    CellView c;
    if (row == 1) {
      c.text = column == 0 ? "合　　計" : "1,200";
      c.centred = column == 0;
      c.numeric = column == 1;
      // Not enterable: the model's flags drop to ItemIsEnabled alone, and setData refuses the cell
      // without emitting cellEdited.
      c.enterable = false;
      return c;
    }
    c.editable = true;
    if (column == 0) {
      c.text = c.toolTip = "材料費";
    } else {
      c.text = "1,200";
      // EditRole gives this text while DisplayRole keeps the separators: "1200" against "1,200".
      c.editText = "1200";
      c.numeric = true;
    }
    return c;
  }
  bool setCell(int, int, const std::string&, qn::UserDialogs&) override { return true; }
  // nullopt lets the model fall back to Qt's default header, the 1-based section number.
  std::optional<std::string> columnCaption(int column) const override {
    return column == 0 ? std::optional<std::string>("借方科目") : std::nullopt;
  }
  std::optional<std::string> rowCaption(int row) const override {
    // Row 1 gets an empty string, not nullopt, so its header is blank rather than defaulted.
    return row == 0 ? std::to_string(row + 1) : std::string();
  }
};

}  // namespace

class GridModelTest : public QObject {
  Q_OBJECT
 private slots:
  // A cell with a list is edited with a drop-down of that list; the chosen
  // entry goes to the sheet. A cell without one gets the ordinary editor.
  void aListCellIsEditedWithADropDown() {
    ListSheet sheet;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::GridModel m(sheet, dialogs);
    QTableView view;
    qn::ui::showGrid(view, m);
    QCOMPARE(m.data(m.index(0, 0), qn::ui::GridModel::kChoicesRole).toStringList().size(), 2);
    QVERIFY(m.data(m.index(0, 1), qn::ui::GridModel::kChoicesRole).toStringList().isEmpty());
    QAbstractItemDelegate* d = view.itemDelegate();
    // The delegate that showGrid installs gives a QComboBox only when kChoicesRole holds entries.
    QWidget* editor = d->createEditor(view.viewport(), QStyleOptionViewItem(), m.index(0, 0));
    auto* box = qobject_cast<QComboBox*>(editor);
    QVERIFY(box);
    d->setEditorData(box, m.index(0, 0));
    QCOMPARE(box->currentText(), QStringLiteral("交際費等の損金不算入額"));
    box->setCurrentIndex(1);
    // The chosen entry is written back through the model's setData, which reaches the sheet's
    // setCell.
    d->setModelData(box, &m, m.index(0, 0));
    QCOMPARE(sheet.label, std::string("寄付金損金不算入額"));
    delete editor;
    QWidget* plain = d->createEditor(view.viewport(), QStyleOptionViewItem(), m.index(0, 1));
    QVERIFY(!qobject_cast<QComboBox*>(plain));
    delete plain;
  }

  void rolesComeFromTheSheet() {
    FakeSheet sheet;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::GridModel m(sheet, dialogs);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 3);
    // Column 1 holds -30, which is negative, so its foreground is red; column 2 is the locked
    // total.
    const QModelIndex amount = m.index(1, 0), negative = m.index(1, 1), total = m.index(1, 2);
    QCOMPARE(m.data(amount).toString(), QStringLiteral("100"));
    QCOMPARE(m.data(amount, Qt::EditRole).toString(), QStringLiteral("100"));
    QVERIFY(m.data(amount, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    QVERIFY(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);
    QCOMPARE(m.data(negative, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(!m.data(amount, Qt::ForegroundRole).isValid());
    QCOMPARE(m.data(total, Qt::BackgroundRole).value<QBrush>().color(), QColor(182, 227, 182));
    QVERIFY(!m.data(amount, Qt::BackgroundRole).isValid());
    QVERIFY(m.flags(amount) & Qt::ItemIsEditable);
    QVERIFY(!(m.flags(total) & Qt::ItemIsEditable));
    QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
  }

  // An accepted edit redraws the whole grid (the total moved); a refused
  // one keeps the value and its message went through the dialogs.
  void editsGoToTheSheet() {
    FakeSheet sheet;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::GridModel m(sheet, dialogs);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // 250 replaces a, so the total becomes 250 + -30 = 220. The single dataChanged ends at (1, 2),
    // which covers the whole grid.
    QVERIFY(m.setData(m.index(1, 0), QStringLiteral("250")));
    QCOMPARE(m.data(m.index(1, 2)).toString(), QStringLiteral("220"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toModelIndex(), m.index(1, 2));
    // "abc" is refused: b keeps -30 and exactly one message reaches the dialogs.
    QVERIFY(!m.setData(m.index(1, 1), QStringLiteral("abc")));
    QCOMPARE(sheet.b, -30.0);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QVERIFY(!m.setData(m.index(1, 2), QStringLiteral("5")));
    // A locked cell never reaches the sheet.
    QCOMPARE(dialogs.shown.size(), size_t(1));
  }

  void captionsTipsEditTextsAndCellsNeverEntered() {
    CaptionedSheet sheet;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::GridModel m(sheet, dialogs);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("借方科目"));
    // With no caption the model's header is the default section number, 1 + 1 = 2.
    QCOMPARE(m.headerData(1, Qt::Horizontal).toInt(), 2);  // the view's own default
    QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QCOMPARE(m.headerData(1, Qt::Vertical).toString(), QString());
    const QModelIndex account = m.index(0, 0), amount = m.index(0, 1), total = m.index(1, 0);
    QCOMPARE(m.data(account, Qt::ToolTipRole).toString(), QStringLiteral("材料費"));
    QVERIFY(!m.data(amount, Qt::ToolTipRole).isValid());
    QCOMPARE(m.data(amount).toString(), QStringLiteral("1,200"));
    QCOMPARE(m.data(amount, Qt::EditRole).toString(), QStringLiteral("1200"));
    QCOMPARE(m.data(account, Qt::EditRole).toString(), QStringLiteral("材料費"));
    QVERIFY(m.data(amount, qn::ui::GridModel::kNumericRole).toBool());
    QVERIFY(!m.data(account, qn::ui::GridModel::kNumericRole).toBool());
    QCOMPARE(m.data(total, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(Qt::AlignCenter));
    // Exactly ItemIsEnabled, so the totals row is neither selectable nor editable.
    QCOMPARE(m.flags(total), Qt::ItemFlags(Qt::ItemIsEnabled));
    QVERIFY(m.flags(account) & Qt::ItemIsSelectable);
    QSignalSpy edited(&m, &qn::ui::GridModel::cellEdited);
    // cellEdited fires once for each accepted edit and not for a refused one.
    QVERIFY(m.setData(amount, QStringLiteral("5")));
    QCOMPARE(edited.count(), 1);
    QVERIFY(!m.setData(total, QStringLiteral("5")));
    QCOMPARE(edited.count(), 1);
  }

  void theViewHelperAppliesSpansAndReportsTheRow() {
    FakeSheet sheet;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::GridModel m(sheet, dialogs);
    QTableView view;
    qn::ui::showGrid(view, m);
    // The sheet's span {0, 0, 1, 3} makes the head cell cover all three columns, while row 1 stays
    // unspanned.
    QCOMPARE(view.columnSpan(0, 0), 3);
    QCOMPARE(view.columnSpan(1, 0), 1);
    // Moving the current index makes the model call the sheet's enterRow with the new row.
    view.setCurrentIndex(m.index(1, 1));
    QCOMPARE(sheet.enteredRow, 1);
  }
};

QTEST_MAIN(GridModelTest)
#include "grid_model_test.moc"
