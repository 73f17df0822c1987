// The company tab of the data-entry workspace: the fields of the company
// record in their frames "法人情報", "許可番号" and "その他", each under the
// name of its control.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "session/grid_sheet.h"
#include "session/workspace_context.h"

namespace qn::session {

class CompanyForm final : public FormSheet {
 public:
  // `edited` is called after every accepted edit that changes the record.
  explicit CompanyForm(WorkspaceContext& ctx, std::function<void()> edited = {});
  // The fields' rules refer to the form itself: it stays where it was made.
  CompanyForm(const CompanyForm&) = delete;
  CompanyForm& operator=(const CompanyForm&) = delete;

  const std::vector<FormField>& fields() const override { return fields_; }
  std::string value(const std::string& id) const override;
  bool enabled(const std::string& id) const override;
  bool setValue(const std::string& id, const std::string& text, UserDialogs& dialogs) override;

  // Shows the company record again (after a load or a change made elsewhere).
  void refresh();

  // The required fields that are empty now, in field order: the fields the
  // workspace's timer colours kRequiredColour.
  std::vector<std::string> requiredEmpty() const;

  // A period number typed into TextJnendo (up to 1000) that is not the open
  // year's asks for that fiscal year; the session switches and reloads.
  void onYearRequested(std::function<void(int year)> handler) {
    yearRequested_ = std::move(handler);
  }

  // While the company name is typed: `reading` is the reading the input
  // method reports for the latest composition. It is appended to the
  // reading field when it differs from the one appended last; an empty name
  // empties the reading. Leaving the name field forgets the last reading.
  void nameComposing(std::string_view name, std::string_view reading);

  // The permit authority lists: an empty entry, then code + two spaces +
  // name per authority, 北海道's sub-offices (code = prefecture code +
  // office code) right after 北海道's own entry.
  static std::vector<std::string> authorityChoices(const LookupLists& lookups);

 private:
  using Accept = std::function<std::optional<std::string>(std::string_view)>;
  struct Binding {
    std::function<std::string(const store::CompanyRecord&)> show;  // the record as text
    std::function<void(store::CompanyRecord&)> store;              // the text into the record
    Accept accept;  // what a left field keeps; nothing refuses the text
  };
  void add(FormField field, std::function<std::string(const store::CompanyRecord&)> show,
           std::function<void(store::CompanyRecord&)> store, Accept accept);
  int indexOf(const std::string& id) const;
  void recomputeMonths();
  std::string authorityText(const std::string& code) const;

  WorkspaceContext& ctx_;
  std::function<void()> edited_;
  std::function<void(int)> yearRequested_;
  std::vector<FormField> fields_;
  std::vector<Binding> bindings_;
  std::vector<std::string> authorities_;
  std::map<std::string, std::string> texts_;  // what each control shows
  std::string lastReading_;
};

}  // namespace qn::session
