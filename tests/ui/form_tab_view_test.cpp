#include "ui/workspace/form_tab_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>
#include <map>

#include "support/scripted_dialogs.h"

namespace {

using qn::session::FormField;

// A company form: a name, an amount the sheet rewrites with separators and
// that feeds a computed field, a fixed list, a check box.
class FakeForm final : public qn::session::FormSheet {
 public:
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
    };
  }
  const std::vector<FormField>& fields() const override { return fields_; }
  std::string value(const std::string& id) const override {
    auto it = values.find(id);
    return it == values.end() ? std::string() : it->second;
  }
  bool enabled(const std::string& id) const override { return id != "chkTokusyukubunA" || on; }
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
    emit capital->editingFinished();
    QCOMPARE(form.edits.size(), size_t(1));
    QCOMPARE(capital->text(), QStringLiteral("1,234"));
    QCOMPARE(qobject_cast<QLineEdit*>(view.control("txtTotal"))->text(), QStringLiteral("1,234"));
    emit capital->editingFinished();
    QCOMPARE(form.edits.size(), size_t(1));  // unchanged text: nothing to tell

    auto* name = qobject_cast<QLineEdit*>(view.control("txtConame"));
    name->setText(QStringLiteral("甲建設"));
    emit name->editingFinished();
    QVERIFY(name->styleSheet().isEmpty());

    form.on = true;
    view.refresh();
    auto* check = qobject_cast<QCheckBox*>(view.control("chkTokusyukubunA"));
    QVERIFY(check->isEnabled());
    check->click();
    QCOMPARE(form.edits.back(), (std::pair<std::string, std::string>{"chkTokusyukubunA", "1"}));
  }
};

QTEST_MAIN(FormViewTest)
#include "form_tab_view_test.moc"
