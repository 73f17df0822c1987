// Form仕訳, "仕訳": the journal-slip window over the journal session. The
// slip's title, its 20 lines in SpreadSiwake with their totals, the slip
// counter and the spin button to browse the slips, the totals and the
// difference, the status panels of the cell being edited, and the buttons
// (approve, clear, new slip, reverse, print, close, choose a sample,
// register the slip as a sample). Every check, message and state is the
// session's; the window shows it and forwards the clicks.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "journal/journal_session.h"
#include "journal/samples.h"
#include "reports/qt/print_job.h"
#include "ui/grid_model.h"
#include "ui/journal/qt_journal_prompts.h"
#include "ui/journal/slip_grid.h"

namespace qn::ui {

struct JournalFormServices {
  session::Session& session;
  UserDialogs& dialogs;
  journal::JournalOptions options;
  // The samples of "(&A)自動仕訳の選択" and "(&T)任意仕訳登録"; nothing when
  // they cannot be read (the reason has been shown).
  std::function<journal::SampleLibrary*()> samples;
  // "(&P)印刷": the slip list on the printer; nothing when nothing was
  // printed (no printer file chosen, no page).
  std::function<std::optional<reports::PrintOutcome>()> printList;
  // Runs just before a slip is approved (the workspace hands over its edits).
  std::function<void()> beforeApproval;
};

inline constexpr std::string_view kPrintTitle = "仕訳一覧伝票";
inline constexpr std::string_view kPrinterErrorMessage = "プリンタ異常。";

class Form仕訳 final : public QWidget {
 public:
  explicit Form仕訳(JournalFormServices services, QWidget* parent = nullptr);
  ~Form仕訳() override;

  // Reads the slips of the open data set and shows the last one. A
  // failure's message is the caller's to show.
  session::Result<void> open();

  // ---- for the windows that open the journal (the navigators)
  journal::JournalSession& journal() { return *journal_; }
  // Opened for a navigator's slips.
  bool navigator() const { return s_.options.navigator; }
  // Shows the session's state again after a change made outside the window
  // (a slip handed over).
  void refresh();
  // Told the slip number after each approval.
  void onApproved(std::function<void(int slip)> listener);
  // Told once when the window closes.
  void onClosed(std::function<void()> listener);

  // ---- the buttons
  void approve();         // "(&K)伝票の承認"
  void clearSlip();       // "(&C)クリア"
  void newSlip();         // "(&S)伝票の起票"
  void reverse();         // "(&R)逆仕訳"
  void print();           // "(&P)印刷"
  void chooseSample();    // "(&A)自動仕訳の選択"
  void registerSample();  // "(&T)任意仕訳登録"
  void showNext();        // SpinButton1 up
  void showPrevious();    // SpinButton1 down

  // The size that shows every column and line without scrolling.
  QSize preferredSize() const;

  // ---- the controls
  SlipGridView* grid() const { return grid_; }
  GridModel* model() const { return model_; }
  QLineEdit* titleBox() const { return title_; }
  QLabel* counter() const { return counter_; }
  QLabel* sumLabel() const { return sum_; }
  QLabel* differenceLabel() const { return difference_; }
  // StatusBar1's panels 1–9.
  QLabel* statusPanel(int n) const { return panels_[std::size_t(n - 1)]; }
  QPushButton* command1(int k) const { return command1_[std::size_t(k)]; }
  QPushButton* command3(int k) const { return command3_[std::size_t(k)]; }
  QPushButton* buttonSelc(int k) const { return buttonSelc_[std::size_t(k)]; }
  QToolButton* spinUp() const { return spinUp_; }
  QToolButton* spinDown() const { return spinDown_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* addButton(const char* name, const char* caption);
  void showStatus();
  void sizeColumns();

  JournalFormServices s_;
  QtJournalPrompts prompts_;
  std::unique_ptr<journal::JournalSession> journal_;
  std::unique_ptr<journal::JournalSlipGrid> sheet_;
  GridModel* model_ = nullptr;
  SlipGridView* grid_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLabel* counter_ = nullptr;
  QLabel* sum_ = nullptr;
  QLabel* difference_ = nullptr;
  QToolButton* spinUp_ = nullptr;
  QToolButton* spinDown_ = nullptr;
  std::array<QLabel*, 9> panels_{};
  std::array<QPushButton*, 4> command1_{};
  std::array<QPushButton*, 2> command3_{};
  std::array<QPushButton*, 2> buttonSelc_{};
  std::vector<std::function<void(int)>> approvedListeners_;
  std::vector<std::function<void()>> closedListeners_;
  bool closed_ = false;
};

}  // namespace qn::ui
