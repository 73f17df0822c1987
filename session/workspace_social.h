// The social tab of the data-entry workspace: the welfare answers, the
// safety record and the accounting clerks of the social record. Every field
// of the tab is required.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "session/grid_sheet.h"
#include "session/workspace_context.h"

namespace qn::session {

class SocialForm final : public FormSheet {
 public:
  // `edited` is called after every accepted edit.
  explicit SocialForm(WorkspaceContext& ctx, std::function<void()> edited = {});

  const std::vector<FormField>& fields() const override { return fields_; }
  std::string value(const std::string& id) const override;
  // Answers take an entry of their list; counts are read when the field is
  // left (a text that is no number, or is too large, clears the field; a
  // negative count becomes 0).
  bool setValue(const std::string& id, const std::string& text, UserDialogs& dialogs) override;

  // The spinner beside a count: changes it by `delta`, never below 0.
  // False for a field that is not a count.
  bool spin(const std::string& id, int delta) override;

  // Shows the social record again.
  void refresh();
  // The fields that are empty now, in field order.
  std::vector<std::string> requiredEmpty() const;

  // The answer lists: insurance (雇用保険, 健康保険及び厚生年金) and the
  // schemes (退職金共済, 退職一時金, 企業年金, 法定外労災補償).
  static const std::vector<std::string>& insuranceChoices();
  static const std::vector<std::string>& schemeChoices();

 private:
  int indexOf(const std::string& id) const;
  void store(std::size_t field, const std::string& text);

  WorkspaceContext& ctx_;
  std::function<void()> edited_;
  std::vector<FormField> fields_;
  std::vector<std::string> texts_;  // what each field shows, in field order
};

}  // namespace qn::session
