// The journal slip's own windows in the desktop program: the breakdown
// dialog, the completed-works distribution dialog and the profit-
// appropriation window, each modal over the journal window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "journal/journal_prompts.h"

namespace qn::ui {

class QtJournalPrompts final : public journal::JournalPrompts {
 public:
  explicit QtJournalPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  std::optional<double> askBreakdown(const journal::BreakdownRequest& request) override;
  keishin::CompletedWorksDistribution::Outcome distribute(
      keishin::CompletedWorksDistribution& dialog, store::WorkTypeRecord& works) override;
  bool appropriate(journal::AppropriationSession& session) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace qn::ui
