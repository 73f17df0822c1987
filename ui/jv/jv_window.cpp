/*
 * Builds and drives the joint-venture window as a Qt face over session::JvForm. The work-type
 * sheet, the member-list sheet and the firm fields are all built over that one form: the sheets
 * are shown through two GridModels, and the fields through line edits kept in fields_ by id. Each
 * step goes one way. A finished edit, a grid edit or a button call reaches the form, then
 * refresh() copies every value, read-only state and button state back from it. The refreshing_
 * flag makes fieldLeft ignore anything raised while refresh rewrites the edits. The constructor is
 * private, so open() is the way in: it reads the file and does the first refresh once every widget
 * exists.
 */
#include "ui/jv/jv_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/grid_model.h"

namespace qn::ui {

namespace {

using session::FormField;
using session::JvColumn;
using session::JvWorkTypeSheet;

// fromStdString reads the bytes as UTF-8, so the engine's Japanese labels and values come through
// intact.
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// A view need not end in a null, so exactly size() bytes are read.
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Window sizes are kept in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

// The light green of the fields that never take input.
QString lockedStyle() {
  // Only the QLineEdit background is styled, so text colour and frame keep the platform look.
  const auto c = session::kLockedColour;
  return QStringLiteral("QLineEdit { background-color: rgb(%1,%2,%3); }")
      .arg(c.r)
      .arg(c.g)
      .arg(c.b);
}

}  // namespace

// A failed read is reported but the window is still built and returned. The list model is then
// reset, every widget is filled by refresh, and the name field takes the focus.
FormJvDataIn* FormJvDataIn::open(JvWindowServices services, QWidget* parent) {
  auto* w = new FormJvDataIn(std::move(services), parent);
  if (auto read = w->form_.open(); !read)
    showFailure(w->s_.dialogs, read.failure(), std::string(session::kJvWindowTitle));
  // Reset as after save and delete, so the list view takes up the rows the form now holds.
  w->listModel_->reset();
  w->refresh();
  w->field(std::string(session::kJvNameField))->setFocus(Qt::OtherFocusReason);
  return w;
}

// s_ is declared first, so it is moved in before form_ takes its store, tables and context. The
// three views are declared after form_, so each is built over a form that already exists.
FormJvDataIn::FormJvDataIn(JvWindowServices services, QWidget* parent)
    : QWidget(parent),
      s_(std::move(services)),
      form_(s_.store, s_.tables, s_.context),
      workTypeSheet_(form_),
      listSheet_(form_),
      firmFields_(form_) {
  setObjectName(QStringLiteral("FormJvDataIn"));
  setWindowTitle(qs(session::kJvWindowTitle));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(buildFirmFields());
  left->addWidget(buildWorkTypes(), 1);
  top->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  // Each pair is an object name and a caption. A firm field lands in a box only when its frame
  // string equals that caption exactly.
  const std::pair<const char*, const char*> frames[] = {
      {"Frame3", "経営状況"}, {"Frame4", "自己資本額及び建設業従事職員数"}, {"Frame2", "社会性等"}};
  for (const auto& [name, frame] : frames) {
    auto* box = new QGroupBox(QString::fromUtf8(frame), this);
    box->setObjectName(QString::fromLatin1(name));
    auto* rows = new QFormLayout(box);
    for (const FormField& f : firmFields_.fields())
      if (f.frame == frame) rows->addRow(qs(f.label), makeField(f, box));
    right->addWidget(box);
  }
  right->addWidget(buildDataButtons());
  right->addStretch(1);
  top->addLayout(right);
  // With stretches 3 and 1, the upper part takes three quarters of any spare height.
  layout->addLayout(top, 3);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buildMemberList(), 1);
  auto* buttons = new QVBoxLayout;
  calculate_ = new QPushButton(QStringLiteral("(&G)JV 計算"), this);
  calculate_->setObjectName(QStringLiteral("ComJvCal0"));
  close_ = new QPushButton(QStringLiteral("(&C)閉じる"), this);
  close_->setObjectName(QStringLiteral("ComJvCal1"));
  for (QPushButton* b : {calculate_, close_}) {
    // Enter finishes a typed field rather than pressing a button.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  bottom->addLayout(buttons);
  layout->addLayout(bottom, 1);

  connect(calculate_, &QPushButton::clicked, this, &FormJvDataIn::calculate);
  connect(close_, &QPushButton::clicked, this, &FormJvDataIn::closeWindow);
}

QWidget* FormJvDataIn::buildFirmFields() {
  auto* box = new QGroupBox(QStringLiteral("企業情報"), this);
  box->setObjectName(QStringLiteral("Frame1"));
  auto* row = new QHBoxLayout(box);
  for (const FormField& f : firmFields_.fields()) {
    if (f.frame != "企業情報") continue;
    row->addWidget(new QLabel(qs(f.label), box));
    row->addWidget(makeField(f, box), 1);
  }
  return box;
}

// Figure fields are right-aligned, have the input method off, and are capped at the width of
// "9,999,999,999" plus 16 px. The id is copied into the lambda so the slot does not depend on f
// outliving this call.
QLineEdit* FormJvDataIn::makeField(const FormField& f, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(qs(f.id));
  const std::string id = f.id;
  if (f.kind == FormField::Kind::Text) {
    // Names are typed through the input method; figures never are.
    edit->setAttribute(Qt::WA_InputMethodEnabled, f.wideInput);
  } else {
    edit->setAlignment(Qt::AlignRight);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999")) +
                          16);
  }
  // Only the look is set here; whether an edit is read-only is decided by refresh from
  // firmFields_.enabled().
  if (f.kind == FormField::Kind::Computed) edit->setStyleSheet(lockedStyle());
  connect(edit, &QLineEdit::editingFinished, this, [this, id] { fieldLeft(id); });
  fields_[id] = edit;
  return edit;
}

QWidget* FormJvDataIn::buildWorkTypes() {
  workTypes_ = new QTableView(this);
  workTypes_->setObjectName(QStringLiteral("PictureDics"));
  workTypeModel_ = new GridModel(workTypeSheet_, s_.dialogs, this);
  showGrid(*workTypes_, *workTypeModel_);
  workTypes_->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFontMetrics fm = workTypes_->fontMetrics();
  workTypes_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
  workTypes_->verticalHeader()->setMinimumSectionSize(fm.height() + 4);
  const int amount = fm.horizontalAdvance(QStringLiteral("999,999,999")) + 14;
  const int score = fm.horizontalAdvance(QStringLiteral("総合評点")) + 14;
  const int staff = fm.horizontalAdvance(QStringLiteral("9,999")) + 14;
  const int spinner = fm.horizontalAdvance(QStringLiteral("申請")) + 30;
  // The first column as wide as its head and the longest row label.
  int labels = fm.horizontalAdvance(QStringLiteral("工事の種類"));
  // Head rows are skipped, so only the work-type labels compete with the header text for the first
  // column's width.
  for (int r = JvWorkTypeSheet::kHeadRows; r < workTypeSheet_.rowCount(); ++r)
    labels = std::max(labels, fm.horizontalAdvance(qs(workTypeSheet_.cell(r, 0).text)));
  // One width per column in JvColumn order. Each is the text's advance plus padding, so the widths
  // follow the font in use.
  const int widths[session::kJvColumnCount] = {
      labels + 14,
      spinner,
      spinner,
      score,
      std::max(amount, fm.horizontalAdvance(QStringLiteral("基準決算以前")) + 14),
      amount,
      amount,
      score,
      staff,
      staff,
      std::max(staff, fm.horizontalAdvance(QStringLiteral("その他")) + 14),
      score};
  // For example, a frame width of 1, a scroll bar extent of 16 and the 4 px give a starting total
  // of 2+16+4 = 22 before the columns are added.
  int total = 2 * workTypes_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  for (int c = 0; c < session::kJvColumnCount; ++c) {
    workTypes_->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  workTypes_->setMinimumWidth(total);
  // Width to spare goes to the three amounts.
  for (JvColumn c : {JvColumn::基準決算以前, JvColumn::基準決算, JvColumn::平均})
    workTypes_->horizontalHeader()->setSectionResizeMode(static_cast<int>(c), QHeaderView::Stretch);
  // The minimum width already holds every column, so no horizontal bar is needed.
  workTypes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A grid edit can change the totals, the ticks and the buttons, so the whole window is shown
  // again.
  connect(workTypeModel_, &GridModel::cellEdited, this, [this] { refresh(); });
  return workTypes_;
}

// Each entry carries the tip, icon and slot, in DataButton order. That way data_[NewData],
// data_[SaveData] and data_[DeleteData] match the buttons that refresh enables.
QWidget* FormJvDataIn::buildDataButtons() {
  auto* box = new QGroupBox(QStringLiteral("企業データ"), this);
  box->setObjectName(QStringLiteral("Frame6"));
  auto* row = new QHBoxLayout(box);
  const struct {
    const char* tip;
    QStyle::StandardPixmap icon;
    void (FormJvDataIn::*slot)();
  } buttons[] = {{"新規企業データ入力", QStyle::SP_FileIcon, &FormJvDataIn::newData},
                 {"データ保存", QStyle::SP_DialogSaveButton, &FormJvDataIn::saveData},
                 {"データ削除", QStyle::SP_TrashIcon, &FormJvDataIn::deleteData}};
  // The loop runs over data_.size(), which is 3, one button per table entry. The object names come
  // out as CommNewData0, 1 and 2.
  for (std::size_t i = 0; i < data_.size(); ++i) {
    auto* b = new QToolButton(box);
    b->setObjectName(QStringLiteral("CommNewData%1").arg(i));
    b->setIcon(style()->standardIcon(buttons[i].icon));
    b->setText(QString::fromUtf8(buttons[i].tip));
    b->setToolTip(QString::fromUtf8(buttons[i].tip));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Clicked, it takes the focus, so a field being typed into is left first.
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &QToolButton::clicked, this, buttons[i].slot);
    row->addWidget(b);
    data_[i] = b;
  }
  return box;
}

QWidget* FormJvDataIn::buildMemberList() {
  list_ = new QTableView(this);
  list_->setObjectName(QStringLiteral("VList1"));
  listModel_ = new GridModel(listSheet_, s_.dialogs, this);
  showGrid(*list_, *listModel_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  const auto& twips = session::JvMemberListSheet::kColumnTwips;
  // Twips are divided by 15, so a 1500-twip column becomes 100 px; integer division drops any
  // remainder.
  for (std::size_t c = 0; c < twips.size(); ++c)
    list_->setColumnWidth(static_cast<int>(c), twips[c] / kTwipsPerPixel);
  // Three-digit numbers fit; the names take the width left over, as a
  // data set's member name is long.
  const QFontMetrics fm = list_->fontMetrics();
  list_->setColumnWidth(
      1, std::max(list_->columnWidth(1), fm.horizontalAdvance(QStringLiteral("999")) + 12));
  list_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  // Clicks on the tick column are left to the model's own editing, so a tick does not also switch
  // the member shown.
  connect(list_, &QTableView::clicked, this, [this](const QModelIndex& at) {
    // The tick column ticks; the others show the member.
    if (at.column() != session::JvMemberListSheet::kTickColumn) memberClicked(at.row());
  });
  connect(listModel_, &GridModel::cellEdited, this, [this] { refresh(); });
  return list_;
}

// Returns null for an id that has no edit.
QLineEdit* FormJvDataIn::field(const std::string& id) const {
  const auto it = fields_.find(id);
  return it == fields_.end() ? nullptr : it->second;
}

// Leaving a field whose text matches the form's value does nothing. A changed value goes to the
// form, which may report through the dialogs, and then refresh shows the value as the form now
// keeps it.
void FormJvDataIn::fieldLeft(const std::string& id) {
  if (refreshing_) return;
  QLineEdit* edit = field(id);
  const std::string text = edit->text().toStdString();
  if (text == firmFields_.value(id)) return;
  firmFields_.setValue(id, text, s_.dialogs);
  refresh();
}

// The flag spans the whole rewrite, so setText and setReadOnly on the edits cannot call back into
// fieldLeft.
void FormJvDataIn::refresh() {
  refreshing_ = true;
  for (const FormField& f : firmFields_.fields()) {
    QLineEdit* edit = field(f.id);
    edit->setText(qs(firmFields_.value(f.id)));
    edit->setReadOnly(!firmFields_.enabled(f.id));
  }
  workTypeModel_->refresh();
  listModel_->refresh();
  // New is always offered. Save, Delete and JV calculation follow the form's current state.
  data_[NewData]->setEnabled(true);
  data_[SaveData]->setEnabled(form_.saveEnabled());
  data_[DeleteData]->setEnabled(form_.deleteEnabled());
  calculate_->setEnabled(form_.calculateEnabled());
  refreshing_ = false;
}

// When the form declines the row, for example the head row, nothing is redrawn.
void FormJvDataIn::memberClicked(int row) {
  if (!form_.showMember(session::JvMemberListSheet::memberOfRow(row))) return;
  refresh();
}

void FormJvDataIn::newData() {
  form_.newEntry();
  refresh();
  // Focus goes to the name field so a new entry starts with the name.
  field(std::string(session::kJvNameField))->setFocus(Qt::OtherFocusReason);
}

// When save is reached while a field still has the focus, that field's editingFinished has not
// come yet. Running fieldLeft here hands its text to the form first.
void FormJvDataIn::saveData() {
  // A field still being typed into is left first, so its value counts.
  if (QWidget* typing = focusWidget()) {
    for (const auto& [id, edit] : fields_)
      if (edit == typing) fieldLeft(id);
  }
  auto saved = form_.save();
  // The save's box has a full title of its own ("Q_Norde JVデータ 保存"),
  // shown as it stands.
  if (!saved && saved.reason() != Reason::Cancelled && !saved.failure().message.empty())
    s_.dialogs.showMessageBox(std::string(keishin::kJvSaveTitle), saved.failure().message,
                              Icon::Warning);
  // The list is shown again (without ticks) after a save.
  listModel_->reset();
  refresh();
}

void FormJvDataIn::deleteData() {
  auto deleted = form_.deleteShown(s_.dialogs);
  // The list is reset and the window refreshed whether or not the delete succeeded.
  if (!deleted) showFailure(s_.dialogs, deleted.failure(), "JVデータ 削除");
  listModel_->reset();
  refresh();
}

// A failure is reported under the no-selection title and nothing is shown. A result goes to
// showNotice together with the context's newStandard, but only when the services supplied one.
void FormJvDataIn::calculate() {
  auto venture = form_.calculate();
  if (!venture) {
    showFailure(s_.dialogs, venture.failure(), std::string(keishin::kJvNoSelectionTitle));
    return;
  }
  if (s_.showNotice) s_.showNotice(*venture, form_.context().newStandard);
}

// Inside the MDI area the sub-window is closed, so its frame goes too; otherwise the widget closes
// itself.
void FormJvDataIn::closeWindow() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

}  // namespace qn::ui
