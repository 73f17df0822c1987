/*
 * Adapts a JvForm to the grid and form interfaces the window shows: the work-type sheet puts two
 * heading rows above the table's rows, the member list puts heading rows above one row per member
 * with a tick column, and the firm fields describe the controls beside the table. Each sheet reads
 * form_ on every call, so nothing is cached that could fall out of step with the form.
 */
#include "session/jv_form_sheets.h"

#include "app/number_formats.h"

namespace qn::session {

namespace {

// The heads of the columns; "完成工事高" stands over the three amounts in
// the first row, their own heads under it.
constexpr std::array<const char*, kJvColumnCount> kHeads = {
    "工事の種類", "申請",   "許可", "総合評点", "基準決算以前", "基準決算",
    "平  均",     "評点X1", "1級",  "2級",      "その他",       "評点Z"};
constexpr const char* kWorksHead = "完成工事高";
// The works head covers 基準決算以前, 基準決算 and 平均, columns 4 to 6.
constexpr int kFirstWorksColumn = static_cast<int>(JvColumn::基準決算以前);
constexpr int kWorksColumns = 3;

bool underWorksHead(int column) {
  return column >= kFirstWorksColumn && column < kFirstWorksColumn + kWorksColumns;
}

CellView numberCell(std::string text) {
  CellView c = textCell(std::move(text));
  c.numeric = true;
  return c;
}

}  // namespace

// ---- the work-type table

int JvWorkTypeSheet::rowCount() const {
  return kHeadRows + keishin::kJvRowCount;
}

std::vector<CellSpan> JvWorkTypeSheet::spans() const {
  std::vector<CellSpan> out;
  for (int c = 0; c < kJvColumnCount; ++c)
    if (!underWorksHead(c)) out.push_back({0, c, 2, 1});
  out.push_back({0, kFirstWorksColumn, 1, kWorksColumns});
  return out;
}

CellView JvWorkTypeSheet::cell(int row, int column) const {
  if (row < 0 || column < 0 || column >= kJvColumnCount) return {};
  if (row == 0) return headingCell(underWorksHead(column) ? kWorksHead : kHeads[column]);
  // Outside the works columns row 1 gets an empty heading, hidden under the span from row 0.
  if (row == 1) return headingCell(underWorksHead(column) ? kHeads[column] : "");
  // Rows past the table need no check here: the form gives empty text and no input outside its
  // rows.
  const int r = row - kHeadRows;
  const auto col = static_cast<JvColumn>(column);
  CellView c = col == JvColumn::工事の種類 || col == JvColumn::申請 || col == JvColumn::許可
                   ? textCell(form_.cellText(r, col))
                   : numberCell(form_.cellText(r, col));
  if (col == JvColumn::申請 || col == JvColumn::許可) c.centred = true;
  c.editable = form_.cellTakesInput(r, col);
  // Locking follows the fixed rule, so locked cells stay coloured in both modes while editable
  // follows the mode.
  if (JvForm::cellNeverTakesInput(r, col)) c.background = kLockedColour;
  if (c.editable && c.numeric) {
    // The editor opens on the figure without its separators.
    const std::string shown = c.text;
    std::string bare;
    for (char ch : shown)
      if (ch != ',') bare += ch;
    // A cell showing "1,234" opens its editor on "1234".
    c.editText = bare;
  }
  return c;
}

bool JvWorkTypeSheet::setCell(int row, int column, const std::string& text, UserDialogs& dialogs) {
  // Head rows and columns outside the table are refused before the row is shifted into the form's
  // numbering.
  if (row < kHeadRows || column < 0 || column >= kJvColumnCount) return false;
  return form_.setCell(row - kHeadRows, static_cast<JvColumn>(column), text, dialogs);
}

std::vector<std::string> JvWorkTypeSheet::cellChoices(int row, int column) const {
  if (row < kHeadRows || column < 0 || column >= kJvColumnCount) return {};
  return JvForm::cellChoices(row - kHeadRows, static_cast<JvColumn>(column));
}

// ---- the member list

int JvMemberListSheet::rowCount() const {
  return kHeadRows + static_cast<int>(form_.members().size());
}

CellView JvMemberListSheet::cell(int row, int column) const {
  static constexpr std::array<const char*, 7> kListHeads = {
      "選択", "No", "企業名", "最高P点", "評点Y", "自己資本額", "評点W"};
  if (column < 0 || column >= columnCount()) return {};
  // Row 0 carries the heads; member rows are mapped to indices by memberOfRow.
  if (row == 0) return headingCell(kListHeads[static_cast<std::size_t>(column)]);
  const int index = memberOfRow(row);
  if (index < 0 || index >= static_cast<int>(form_.members().size())) return {};
  const keishin::JvMember& m = form_.members()[static_cast<std::size_t>(index)];
  switch (column) {
    case kTickColumn: {
      CellView c;
      c.checked = form_.ticked(index);
      c.editable = true;
      return c;
    }
    case 1:
      return numberCell(std::to_string(index + 1));
    case 2:
      return textCell(m.企業名);
    case 3:
      return numberCell(fmtAmount(keishin::highestP(m)));
    case 4:
      return numberCell(fmtAmount(m.評点Y));
    case 5:
      return numberCell(fmtAmount(m.自己資本額));
    // The default serves the last column, 評点W, since columns past columnCount were refused above.
    default:
      return numberCell(fmtAmount(m.評点W));
  }
}

bool JvMemberListSheet::setChecked(int row, int column, bool on) {
  // Only the tick column is a check box; setTicked refuses any index outside the list.
  if (column != kTickColumn) return false;
  return form_.setTicked(memberOfRow(row), on);
}

// ---- the fields beside the table

JvFirmFields::JvFirmFields(JvForm& form) : form_(form) {
  using Kind = FormField::Kind;
  auto field = [this](std::string id, std::string label, std::string frame, Kind kind) {
    FormField f;
    f.id = std::move(id);
    f.label = std::move(label);
    f.frame = std::move(frame);
    f.kind = kind;
    fields_.push_back(std::move(f));
  };
  field(std::string(kJvNameField), "企業名:", "企業情報", Kind::Text);
  // The flag goes on the name field, the one appended just before.
  fields_.back().wideInput = true;
  field(std::string(kJvYField), "評点(Y)", "経営状況", Kind::Number);
  field(std::string(kJvCapitalField), "自己資本額", "自己資本額及び建設業従事職員数", Kind::Number);
  field(std::string(kJvStaffField), "建設業従事職員数", "自己資本額及び建設業従事職員数",
        Kind::Number);
  const char* social[] = {"労働福祉の状況", "工事安全成績", "営業年数評点", "建設業経理事務士等数",
                          "評点"};
  // Parts 0 to 3 are shown only, and part 4, W, is a number field, matching the single social
  // field JvForm accepts.
  for (int p = 0; p < 5; ++p)
    field(jvSocialField(p), social[p], "社会性等", p < 4 ? Kind::Computed : Kind::Number);
}

}  // namespace qn::session
