// The joint-venture window's grids and fields as the windows' grid and
// form interfaces: the work-type table, the member list with its ticks,
// and the firm-wide fields beside the table. Each only shows its JvForm
// and forwards edits to it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "session/grid_sheet.h"
#include "session/jv_form.h"

namespace qn::session {

// The work-type table: two head rows ("完成工事高" over its three amounts),
// then rows 0 … 32 of the member record. Spinner cells take their texts
// from a list; the figures only a registered member has, and the total
// row's sums, are light green.
class JvWorkTypeSheet final : public GridSheet {
 public:
  static constexpr int kHeadRows = 2;

  explicit JvWorkTypeSheet(JvForm& form) : form_(form) {}

  int rowCount() const override;
  int columnCount() const override { return kJvColumnCount; }
  CellView cell(int row, int column) const override;
  std::vector<CellSpan> spans() const override;
  int frozenRows() const override { return kHeadRows; }
  int frozenColumns() const override { return 1; }
  bool setCell(int row, int column, const std::string& text, UserDialogs& dialogs) override;
  std::vector<std::string> cellChoices(int row, int column) const override;

 private:
  JvForm& form_;
};

// "VList1": a head row, then one row per member with its tick, its number
// from 1, its name and its figures ("###,###,##0"). Names are not edited.
class JvMemberListSheet final : public GridSheet {
 public:
  static constexpr int kHeadRows = 1;
  static constexpr int kTickColumn = 0;
  // The columns' widths in twips.
  static constexpr std::array<int, 7> kColumnTwips = {800, 400, 3000, 1400, 1400, 1400, 1200};

  explicit JvMemberListSheet(JvForm& form) : form_(form) {}

  int rowCount() const override;
  int columnCount() const override { return static_cast<int>(kColumnTwips.size()); }
  CellView cell(int row, int column) const override;
  int frozenRows() const override { return kHeadRows; }
  bool setCell(int, int, const std::string&, UserDialogs&) override { return false; }
  bool setChecked(int row, int column, bool on) override;

  // The member a row of the list shows, −1 for the head row.
  static int memberOfRow(int row) { return row - kHeadRows; }

 private:
  JvForm& form_;
};

// The fields beside the table: "企業情報" with the name, "経営状況" with
// Y, "自己資本額及び建設業従事職員数" and "社会性等" (W's four parts shown
// only, and W).
class JvFirmFields final : public FormSheet {
 public:
  explicit JvFirmFields(JvForm& form);

  const std::vector<FormField>& fields() const override { return fields_; }
  std::string value(const std::string& id) const override { return form_.fieldText(id); }
  bool enabled(const std::string& id) const override { return form_.fieldTakesInput(id); }
  bool setValue(const std::string& id, const std::string& text, UserDialogs& dialogs) override {
    return form_.setField(id, text, dialogs);
  }

 private:
  JvForm& form_;
  std::vector<FormField> fields_;
};

}  // namespace qn::session
