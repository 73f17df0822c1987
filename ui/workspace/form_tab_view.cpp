/*
 * Builds the widgets of a form sheet and keeps them in step with it. The constructor walks the
 * sheet's fields in order, opens one group box per distinct frame name and asks makeControl for
 * each field's widget, which is recorded in controls_ under the field id. Every user edit goes
 * through forward, which hands changed text to the sheet; refresh then redraws every field,
 * because setting one value may rewrite others. While refresh writes into the controls it sets
 * refreshing_, so the signals those writes raise are not sent back to the sheet.
 */
#include "ui/workspace/form_tab_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qn::ui {

using session::FormField;

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// A list of numbers only (months, days), blanks allowed.
bool isNumberList(const std::vector<std::string>& choices) {
  // A list of only blanks, or an empty list, leaves any false and is not numeric; e.g. {"", "1",
  // "12"} gives true, while {"1", "Jan"} gives false.
  bool any = false;
  for (const std::string& c : choices) {
    const QString t = qs(c).trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    t.toInt(&ok);
    if (!ok) return false;
    any = true;
  }
  return any;
}

// A fixed list whose shown entry stands at the right edge of the box.
class RightAlignedCombo final : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Paints the box with its current text cleared, so the style draws no left-aligned label. It
  // then draws the saved text right-aligned inside the edit field rectangle, in the button-text
  // colour of the enabled or disabled palette.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString text = opt.currentText;
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                QStyle::SC_ComboBoxEditField, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
    // The insets of 2 pixels on the left and 4 on the right keep the text off the edges of the
    // field.
    p.drawText(field.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  }
};

}  // namespace

FormView::FormView(session::FormSheet& sheet, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), sheet_(sheet), dialogs_(dialogs) {
  auto* layout = new QVBoxLayout(this);
  // beside holds a control flagged besideNext until the following field arrives to share its row.
  std::map<std::string, QFormLayout*> frames;
  QWidget* beside = nullptr;
  for (const FormField& field : sheet_.fields()) {
    // The reference is null for a frame name not seen before, which creates its box; boxes
    // therefore appear in the order their frames first occur.
    QFormLayout*& form = frames[field.frame];
    if (!form) {
      auto* box = new QGroupBox(qs(field.frame), this);
      form = new QFormLayout(box);
      layout->addWidget(box);
    }
    QWidget* control = makeControl(field, form->parentWidget());
    if (field.besideNext) {
      // Waits for the next field, whose line it opens.
      beside = control;
      continue;
    }
    // The waiting control and this one share one row widget, and only this one takes the stretch.
    if (beside) {
      auto* line = new QWidget(form->parentWidget());
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(0, 0, 0, 0);
      // The waiting control was created with the group box as parent, so it is moved under the row
      // widget that now holds it.
      beside->setParent(line);
      row->addWidget(beside);
      row->addWidget(control, 1);
      control = line;
      beside = nullptr;
    }
    // A check box carries its own caption, so its row gets an empty label.
    if (field.kind == FormField::Kind::Check)
      form->addRow(QString(), control);
    else
      form->addRow(qs(field.label), control);
  }
  // The stretch keeps the boxes at the top; refresh then fills every control with the sheet's
  // current values.
  layout->addStretch(1);
  refresh();
}

// Creates the widget for one field by its kind, wires its edit signal to forward and records it
// under the field id. For a spinner field it returns a wrapper box with up and down buttons, while
// controls_ keeps the inner widget.
QWidget* FormView::makeControl(const FormField& field, QWidget* parent) {
  // The id is copied so that the lambdas below own their own copy rather than referring to the
  // field.
  const std::string id = field.id;
  QWidget* w = nullptr;
  switch (field.kind) {
    case FormField::Kind::Check: {
      auto* box = new QCheckBox(qs(field.label), parent);
      connect(box, &QCheckBox::clicked, this,
              [this, id](bool on) { forward(id, on ? QStringLiteral("1") : QStringLiteral("0")); });
      w = box;
      break;
    }
    case FormField::Kind::Choice:
    case FormField::Kind::OpenChoice: {
      // Only a fixed list of numbers is right-aligned; an open list stays a plain editable combo.
      auto* combo = field.kind == FormField::Kind::Choice && isNumberList(field.choices)
                        ? new RightAlignedCombo(parent)
                        : new QComboBox(parent);
      for (const auto& c : field.choices) combo->addItem(qs(c));
      // An editable list forwards when its text is finished. A fixed list forwards on activated,
      // which Qt emits for user choices only, not for setCurrentText during refresh.
      if (field.kind == FormField::Kind::OpenChoice) {
        combo->setEditable(true);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, id, combo] { forward(id, combo->currentText()); });
      } else {
        connect(combo, &QComboBox::activated, this,
                [this, id, combo] { forward(id, combo->currentText()); });
      }
      w = combo;
      break;
    }
    // Every other kind is a line edit; numbers are right-aligned, and computed fields are read
    // only with no connection, so they change only through refresh.
    default: {
      auto* edit = new QLineEdit(parent);
      if (field.kind == FormField::Kind::Number) edit->setAlignment(Qt::AlignRight);
      if (field.kind == FormField::Kind::Computed) {
        edit->setReadOnly(true);
      } else {
        // Left (or Return pressed): the sheet takes the text.
        connect(edit, &QLineEdit::editingFinished, this,
                [this, id, edit] { forward(id, edit->text()); });
      }
      w = edit;
      break;
    }
  }
  // The object name equals the id, so the control can be found by name as well as through
  // control().
  w->setObjectName(qs(id));
  controls_[id] = w;
  if (field.kind == FormField::Kind::Choice && isNumberList(field.choices)) {
    // Months and days read from the right, in the box and in its list.
    auto* combo = static_cast<QComboBox*>(w);
    for (int i = 0; i < combo->count(); ++i)
      combo->setItemData(i, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
  }
  if (!field.spinner) return w;
  // A count with its spinner: the text typed so far is taken first.
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(w, 1);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(0);
  // Each arrow button is half the control's height, at least 8 pixels; e.g. a 24-pixel edit gives
  // buttons 12 high and 16 wide.
  const int half = std::max(8, w->sizeHint().height() / 2);
  for (const int delta : {1, -1}) {
    auto* b = new QToolButton(box);
    b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setObjectName(qs(id) + (delta > 0 ? QStringLiteral("_Up") : QStringLiteral("_Down")));
    b->setFixedSize(half + 4, half);
    b->setFocusPolicy(Qt::NoFocus);
    // Holding a button down repeats the step.
    b->setAutoRepeat(true);
    connect(b, &QToolButton::clicked, this, [this, id, delta, w] {
      if (auto* edit = qobject_cast<QLineEdit*>(w)) forward(id, edit->text());
      // The view is redrawn only when sheet_.spin reports a change.
      if (sheet_.spin(id, delta)) refresh();
    });
    buttons->addWidget(b);
  }
  row->addLayout(buttons);
  return box;
}

QWidget* FormView::control(const std::string& id) const {
  auto it = controls_.find(id);
  // Null for an id with no control.
  return it == controls_.end() ? nullptr : it->second;
}

void FormView::forward(const std::string& id, const QString& text) {
  // Drops the signals raised while refresh writes values, and text equal to the sheet's value, so
  // leaving a field unchanged never calls setValue.
  if (refreshing_) return;
  if (text.toStdString() == sheet_.value(id)) return;
  sheet_.setValue(id, text.toStdString(), dialogs_);
  refresh();
}

void FormView::showValue(const FormField& field) {
  QWidget* w = control(field.id);
  const QString value = qs(sheet_.value(field.id));
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    // A check is on only for "1"; any other value clears it.
    box->setChecked(value == QStringLiteral("1"));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    combo->setCurrentText(value);
    // A fixed list whose value matches no entry shows no selection (index -1) rather than a
    // leftover entry.
    if (!combo->isEditable() && combo->findText(value) < 0) combo->setCurrentIndex(-1);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(value);
  }
  w->setEnabled(sheet_.enabled(field.id));
  // A required field that is blank after trimming gets the required colour.
  colour(w, field.required && value.trimmed().isEmpty());
}

void FormView::colour(QWidget* w, bool empty) {
  // The style string is built once, on first use, from session::kRequiredColour.
  static const QString required = [] {
    const auto c = session::kRequiredColour;
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(c.r).arg(c.g).arg(c.b);
  }();
  const QString sheet = empty ? required : QString();
  // Setting the same style again would repolish the control on every tick.
  if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
}

void FormView::markEmpty(const std::vector<std::string>& ids) {
  // Every recorded control is coloured by whether its id is listed; values are not written, so
  // text being typed survives. For a spinner field the inner control gets the colour.
  for (const auto& [id, w] : controls_)
    colour(w, std::find(ids.begin(), ids.end(), id) != ids.end());
}

void FormView::refresh() {
  // The flag brackets the loop so that forward ignores the signals these writes set off.
  refreshing_ = true;
  for (const FormField& field : sheet_.fields()) showValue(field);
  refreshing_ = false;
}

}  // namespace qn::ui
