/*
 * Tests FormView, the widget that lays out a form sheet's fields, against FakeForm, an in-memory
 * sheet that records every edit and spin it receives. The view builds one group box per distinct
 * frame name, picks a control for each field by its kind, and reads values and enabled states back
 * from the sheet. Each test drives the controls by emitting editingFinished, clicking or calling
 * refresh, then checks both what the sheet recorded and what the controls now show.
 */
#include "ui/workspace/form_tab_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "support/scripted_dialogs.h"

namespace {

using qn::session::FormField;

// A company form: a name, an amount the sheet rewrites with separators and
// that feeds a computed field, a fixed list, a check box.
class FakeForm final : public qn::session::FormSheet {
 public:
  // Each entry gives id, caption, frame, kind and choices, then flags: txtConame alone sets the
  // first two and is the field highlighted while empty, and TextChingin alone adds an eighth flag
  // and is the only field that gets Up/Down buttons.
  FakeForm() {
    fields_ = {
        {"txtConame", "会社名", "法人情報", FormField::Kind::Text, {}, true, true},
        {"txtCapital", "資本金", "法人情報", FormField::Kind::Number, {}, false, false},
        {"txtTotal", "合計", "法人情報", FormField::Kind::Computed, {}, false, false},
        {"ComboCokubun",
         "区分",
         "許可番号",
         FormField::Kind::Choice,
         {"法人", "個人"},
         false,
         false},
        {"chkTokusyukubunA", "特定", "許可番号", FormField::Kind::Check, {}, false, false},
        {"ComboKithuki0", "月", "法人情報", FormField::Kind::Choice, {"", "  1", " 12"}, false, false},
        {"TextChingin", "件数", "法人情報", FormField::Kind::Number, {}, false, false, true},
    };
  }
  // An empty value counts as 0, so with "4" stored a delta of 1 stores "5"; every call is logged
  // in spins first.
  bool spin(const std::string& id, int delta) override {
    spins.emplace_back(id, delta);
    values[id] = std::to_string(std::stoi(values[id].empty() ? "0" : values[id]) + delta);
    return true;
  }
  std::vector<std::pair<std::string, int>> spins;
  const std::vector<FormField>& fields() const override { return fields_; }
  std::string value(const std::string& id) const override {
    auto it = values.find(id);
    return it == values.end() ? std::string() : it->second;
  }
  // Only the check box can be off, and it follows `on`, so a test flips `on` and calls refresh to
  // enable it.
  bool enabled(const std::string& id) const override { return id != "chkTokusyukubunA" || on; }
  // Every call is logged before it is stored; txtCapital stands in for a sheet that reformats
  // input ("1234" becomes "1,234") and copies it into the computed txtTotal, while other fields
  // are kept as typed.
  bool setValue(const std::string& id, const std::string& text, qn::UserDialogs&) override {
    edits.emplace_back(id, text);
    if (id == "txtCapital") {
      values[id] = text == "1234" ? "1,234" : text;
      values["txtTotal"] = values[id];
      return true;
    }
    values[id] = text;
    return true;
  }

  // The combo starts with "法人" so the view has a preselected entry to show; ids not in the map
  // read as empty.
  std::map<std::string, std::string> values{{"ComboCokubun", "法人"}};
  std::vector<std::pair<std::string, std::string>> edits;
  bool on = false;

 private:
  std::vector<FormField> fields_;
};

}  // namespace

class FormViewTest : public QObject {
  Q_OBJECT
 private slots:
  void buildsOneGroupPerFrameWithTheFieldsControls() {
    FakeForm form;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormView view(form, dialogs);
    QStringList groups;
    for (auto* g : view.findChildren<QGroupBox*>()) groups << g->title();
    QCOMPARE(groups, (QStringList{"法人情報", "許可番号"}));
    QVERIFY(qobject_cast<QLineEdit*>(view.control("txtConame")));
    QVERIFY(qobject_cast<QLineEdit*>(view.control("txtTotal"))->isReadOnly());
    auto* combo = qobject_cast<QComboBox*>(view.control("ComboCokubun"));
    QVERIFY(combo && !combo->isEditable());
    QCOMPARE(combo->currentText(), QStringLiteral("法人"));
    auto* check = qobject_cast<QCheckBox*>(view.control("chkTokusyukubunA"));
    QVERIFY(check);
    // Disabled because `on` starts false.
    QVERIFY(!check->isEnabled());
    // The empty required name is highlighted.
    QVERIFY(view.control("txtConame")->styleSheet().contains(QStringLiteral("192,255,255")));
  }

  // Leaving a field hands its text to the sheet; what the sheet made of it
  // (and of the fields it moved) shows afterwards.
  void editsGoToTheSheetWhenTheFieldIsLeft() {
    FakeForm form;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormView view(form, dialogs);
    auto* capital = qobject_cast<QLineEdit*>(view.control("txtCapital"));
    capital->setText(QStringLiteral("1234"));
    QVERIFY(form.edits.empty());
    // Only leaving the field reaches the sheet; the setText above sent nothing.
    emit capital->editingFinished();
    QCOMPARE(form.edits.size(), size_t(1));
    QCOMPARE(capital->text(), QStringLiteral("1,234"));
    QCOMPARE(qobject_cast<QLineEdit*>(view.control("txtTotal"))->text(), QStringLiteral("1,234"));
    // The text now equals the sheet's own value "1,234", so the view has nothing new to send.
    emit capital->editingFinished();
    QCOMPARE(form.edits.size(), size_t(1));  // unchanged text: nothing to tell

    auto* name = qobject_cast<QLineEdit*>(view.control("txtConame"));
    name->setText(QStringLiteral("甲建設"));
    emit name->editingFinished();
    // A non-empty name drops the highlight.
    QVERIFY(name->styleSheet().isEmpty());

    form.on = true;
    // refresh reads enabled states from the sheet again.
    view.refresh();
    auto* check = qobject_cast<QCheckBox*>(view.control("chkTokusyukubunA"));
    QVERIFY(check->isEnabled());
    check->click();
    // A checked box reaches the sheet as "1".
    QCOMPARE(form.edits.back(), (std::pair<std::string, std::string>{"chkTokusyukubunA", "1"}));
  }

  // A count's spinner takes the text typed so far, then steps the count;
  // a list of months shows its entries at the right edge.
  void spinnersAndNumberLists() {
    FakeForm form;
    qn::testing::ScriptedDialogs dialogs;
    qn::ui::FormView view(form, dialogs);
    auto* count = qobject_cast<QLineEdit*>(view.control("TextChingin"));
    QVERIFY(count);
    auto* up = view.findChild<QToolButton*>(QStringLiteral("TextChingin_Up"));
    auto* down = view.findChild<QToolButton*>(QStringLiteral("TextChingin_Down"));
    QVERIFY(up && down);
    QVERIFY(!view.findChild<QToolButton*>(QStringLiteral("txtCapital_Up")));
    count->setText(QStringLiteral("4"));
    up->click();
    // The click first hands over the typed "4" through setValue, and only then asks the sheet to
    // spin by +1.
    QCOMPARE(form.edits.back(), (std::pair<std::string, std::string>{"TextChingin", "4"}));
    QCOMPARE(form.spins.back(), (std::pair<std::string, int>{"TextChingin", 1}));
    QCOMPARE(count->text(), QStringLiteral("5"));
    down->click();
    QCOMPARE(count->text(), QStringLiteral("4"));

    auto* month = qobject_cast<QComboBox*>(view.control("ComboKithuki0"));
    QVERIFY(month);
    // Entries of the padded month list are aligned right; the plain list below carries no
    // alignment data at all.
    QCOMPARE(month->itemData(1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    auto* kind = qobject_cast<QComboBox*>(view.control("ComboCokubun"));
    QVERIFY(!kind->itemData(0, Qt::TextAlignmentRole).isValid());
  }
};

QTEST_MAIN(FormViewTest)
#include "form_tab_view_test.moc"
