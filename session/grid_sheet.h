// What a window shows of a grid or a form of the data-entry workspace, and
// how an edit reaches the engine. The workspace's engine objects implement
// these; the Qt models and form widgets only show them and forward edits, so
// every rule (what is editable, what an edit recomputes, which message it
// gives) is tested without a display.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs.h"

namespace qn::session {

struct Rgb {
  int r = 255, g = 255, b = 255;
  bool operator==(const Rgb&) const = default;
};

// Colours the workspace gives cells and fields.
inline constexpr Rgb kLockedColour{182, 227, 182};    // a locked amount cell
inline constexpr Rgb kHighlightColour{36, 255, 135};  // the row being worked on
inline constexpr Rgb kRequiredColour{192, 255, 255};  // an empty required field

struct CellView {
  std::string text;  // as shown: amounts with thousands separators
  bool editable = false;
  bool numeric = false;           // right-aligned
  bool negative = false;          // shown in red
  bool heading = false;           // a caption cell (bold, centred)
  std::optional<Rgb> background;  // nothing: white
  bool centred = false;           // centred without being a caption (a totals label)
  // False for a cell the cursor never stands on (a totals row).
  bool enterable = true;
  // What an editor opens with when it is not the text shown (an amount
  // without its separators); nothing: the text.
  std::optional<std::string> editText{};
  std::string toolTip{};  // empty: none
  // A cell with a check box, ticked or not (a list's selection column);
  // nothing: no check box. It is ticked through setChecked when editable.
  std::optional<bool> checked{};
  bool operator==(const CellView&) const = default;
};

// A cell that only shows its text, and a caption cell.
inline CellView textCell(std::string text) {
  CellView c;
  c.text = std::move(text);
  return c;
}
inline CellView headingCell(std::string text) {
  CellView c = textCell(std::move(text));
  c.heading = true;
  return c;
}

// A rectangle of cells shown as one (the two-row heads).
struct CellSpan {
  int row = 0, column = 0, rows = 1, columns = 1;
  bool operator==(const CellSpan&) const = default;
};

// A grid. Rows and columns count from 0; head rows are ordinary rows whose
// cells are headings, so a grid lays out exactly as its sheet does.
class GridSheet {
 public:
  virtual ~GridSheet() = default;
  virtual int rowCount() const = 0;
  virtual int columnCount() const = 0;
  virtual CellView cell(int row, int column) const = 0;
  virtual std::vector<CellSpan> spans() const { return {}; }
  // Rows the view keeps in place while the rest scrolls (head rows) and
  // columns likewise (captions).
  virtual int frozenRows() const { return 0; }
  virtual int frozenColumns() const { return 0; }
  // The user finished typing `text` into a cell. False when the text is
  // refused (the cell keeps what it showed); a message, if any, has gone
  // through `dialogs`. Any cell may change after an edit (totals, linked
  // rows), so a view redraws the whole grid.
  virtual bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) = 0;
  // The user ticked or unticked a check-box cell. False when refused.
  virtual bool setChecked(int /*row*/, int /*column*/, bool /*on*/) { return false; }
  // The current cell moved to `row` (the highlighted row of some grids).
  virtual void enterRow(int /*row*/) {}
  // The texts a cell takes from a list (a drop-down); empty for free input.
  virtual std::vector<std::string> cellChoices(int /*row*/, int /*column*/) const { return {}; }
  // Captions of the view's own headers, for a grid whose head is no row of
  // its own (the slip grids); nothing: the view's default.
  virtual std::optional<std::string> columnCaption(int /*column*/) const { return std::nullopt; }
  virtual std::optional<std::string> rowCaption(int /*row*/) const { return std::nullopt; }

  // For the CSV exchange: the column of each row's caption (−1: the grid
  // is not exchanged) and the first column of the period amounts, which run
  // to the last column. Columns between the two are taken as they stand.
  virtual int labelColumn() const { return -1; }
  virtual int firstPeriodColumn() const { return -1; }
};

// A field of a form tab (the company and social tabs).
struct FormField {
  enum class Kind {
    Text,        // free text
    Number,      // parsed when the field is left, shown with separators
    Choice,      // a fixed list
    OpenChoice,  // a list that also takes typing (checked when left)
    Check,       // a check box: "1" ticked, "0" not
    Computed,    // shown, never edited
  };
  std::string id;     // the control's name (txtConame, ComboCokubun, …)
  std::string label;  // the caption beside it
  std::string frame;  // the group it sits in ("法人情報", "許可番号", …)
  Kind kind = Kind::Text;
  std::vector<std::string> choices;  // Choice and OpenChoice
  bool required = false;             // highlighted when empty
  bool wideInput = false;            // names and addresses: the input method on
  bool spinner = false;              // a count with up and down buttons (FormSheet::spin)
  bool besideNext = false;           // shown left of the next field, on its line (an era)
};

class FormSheet {
 public:
  virtual ~FormSheet() = default;
  virtual const std::vector<FormField>& fields() const = 0;
  virtual std::string value(const std::string& id) const = 0;
  virtual bool enabled(const std::string& /*id*/) const { return true; }
  // The user left the field with `text` in it. False when refused; the
  // value shown afterwards is value(id) (a number rewritten, a prefecture
  // not in the list cleared). Other fields may change (決算月数).
  virtual bool setValue(const std::string& id, const std::string& text, UserDialogs& dialogs) = 0;
  // A field's spinner was clicked: the count moves by `delta`. False when
  // the field has none.
  virtual bool spin(const std::string& /*id*/, int /*delta*/) { return false; }
};

}  // namespace qn::session
