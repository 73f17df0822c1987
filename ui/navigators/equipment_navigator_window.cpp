/*
 * Mirrors one journal::EquipmentNavigatorSession in Qt controls. Each keystroke, spinner move,
 * mode choice and button press is forwarded to nav_, and refresh() then rewrites every edit,
 * spinner, computed label, frame and result row from the session, so the session alone decides
 * what is shown. refreshing_ is set while refresh() writes the controls, and the forwarding slots
 * ignore calls made in that time. figuresNeeded() is emitted before open() and before every result
 * run, so the owner can pass on the figures the workspace holds. Closing goes through the
 * enclosing QMdiSubWindow when there is one.
 */
#include "ui/navigators/equipment_navigator_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/values.h"
#include "ui/navigators/equipment_shortage_dialog.h"

namespace qn::ui {

using journal::Benefit;
using journal::EquipmentField;
using journal::Financing;
using F = EquipmentField;

namespace {

QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString amount(double v) {
  return qs(formatNumber(v, kAmountMask));
}

QString amount(const std::optional<double>& v) {
  return v ? amount(*v) : QString();
}

// The field each mode's choice gives the focus to.
constexpr F kMainField[4] = {F::Purchase, F::InstalmentAmount, F::LeaseYears, F::AnnualRental};

}  // namespace

// build() creates every control that refresh() dereferences (modes_, panels_, the maps, grid_), so
// it must run first. refresh() shows the session's state even before open() is called.
EquipmentNaviWindow::EquipmentNaviWindow(session::Session& session, UserDialogs& dialogs,
                                         QWidget* parent)
    : QWidget(parent), session_(session), dialogs_(dialogs), nav_(session, dialogs) {
  setObjectName(QStringLiteral("Form設備投資Navi"));
  setWindowTitle(qs(journal::kEquipmentWindowTitle));
  build();
  refresh();
}

// The signal goes out before nav_.open() so the session copies the figures the workspace holds
// now. refresh() runs even when opening failed, and the result is returned without being shown.
session::Result<void> EquipmentNaviWindow::open() {
  emit figuresNeeded();
  auto r = nav_.open();
  refresh();
  return r;
}

QRadioButton* EquipmentNaviWindow::modeButton(Financing mode) const {
  return modes_[static_cast<std::size_t>(mode)];
}

QRadioButton* EquipmentNaviWindow::benefitButton(Benefit benefit) const {
  return benefits_[static_cast<std::size_t>(benefit)];
}

// Null for a field kept in a spinner instead; chooseMode() relies on this to fall back to
// spinner().
QLineEdit* EquipmentNaviWindow::edit(F field) const {
  auto at = edits_.find(field);
  return at == edits_.end() ? nullptr : at->second;
}

QSpinBox* EquipmentNaviWindow::spinner(F field) const {
  auto at = spinners_.find(field);
  return at == spinners_.end() ? nullptr : at->second;
}

QSpinBox* EquipmentNaviWindow::percentSpinner(int source) const {
  return percents_.at(static_cast<std::size_t>(source));
}

QLineEdit* EquipmentNaviWindow::procuredField(int source) const {
  return procured_.at(static_cast<std::size_t>(source));
}

QPushButton* EquipmentNaviWindow::button(Command c) const {
  return buttons_[static_cast<std::size_t>(c)];
}

QGroupBox* EquipmentNaviWindow::frame(const char* name) const {
  auto at = frames_.find(name);
  return at == frames_.end() ? nullptr : at->second;
}

QString EquipmentNaviWindow::shownText(const char* name) const {
  auto at = shown_.find(name);
  if (at == shown_.end()) return {};
  if (auto* e = qobject_cast<QLineEdit*>(at->second)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(at->second)) return l->text();
  return {};
}

// ---- forwarding

void EquipmentNaviWindow::typed(F field, const QString& text) {
  // While refresh() writes the controls, calls here come from that writing, not from the user.
  // They are dropped so the session's own value is not typed back into it.
  if (refreshing_) return;
  // A refused keystroke leaves the field as the session has it.
  nav_.type(field, text.toStdString());
  refresh();
}

void EquipmentNaviWindow::percentMoved(int source, int percent) {
  if (refreshing_) return;
  // Above 100 in all: the spinner goes back to where it was.
  nav_.setPercentage(source, percent);
  refresh();
}

void EquipmentNaviWindow::chooseMode(Financing mode) {
  nav_.chooseMode(mode);
  refresh();
  // kMainField is indexed by the mode's value, so the mode with value 2, for instance, gives
  // F::LeaseYears. The focus goes to that field's edit, else its spinner, else nowhere.
  const F main = kMainField[static_cast<int>(mode)];
  if (QWidget* w = edit(main) ? static_cast<QWidget*>(edit(main)) : spinner(main)) w->setFocus();
}

void EquipmentNaviWindow::failed(const session::Result<void>& r) {
  if (!r && !r.failure().message.empty())
    dialogs_.showMessage(std::string(journal::kEquipmentWindowTitle), r.failure().message);
}

void EquipmentNaviWindow::run(Command c) {
  switch (c) {
    case ShowResults:
      // Every run starts from the figures the workspace holds now.
      emit figuresNeeded();
      if (auto r = nav_.showResults(); !r) {
        // The shortage is told apart from other failures by its caption alone; every other failure
        // goes to showFailure().
        if (r.failure().caption == journal::kShortageTitle) {
          // The warning lists the rows that run short.
          EquipmentShortageDialog dialog(qs(r.failure().caption), qs(r.failure().message),
                                         nav_.negativeRows(), this);
          // The dialog is a local that is destroyed at the end of this branch, so the hook must
          // finish with it before returning.
          if (shortageShown)
            shortageShown(dialog);
          else
            dialog.exec();
        } else {
          showFailure(dialogs_, r.failure(), std::string(journal::kEquipmentWindowTitle));
        }
      }
      break;
    case HandOver:
      // The button is disabled while the owner's callback runs; the refresh() after the switch
      // sets it again from handOverEnabled().
      if (nav_.handOverEnabled() && handOverToJournal) {
        button(HandOver)->setEnabled(false);
        handOverToJournal(nav_);
      }
      break;
    case Clear:
      nav_.clear();
      break;
    case Cancel:
      failed(nav_.cancel());
      emit dataSetChanged();
      // The workspace showed the restored figures; the navigator stays
      // open, in front.
      bringToFront();
      break;
    case Close:
      closeWindow();
      return;
  }
  refresh();
}

void EquipmentNaviWindow::journalClosed(const journal::JournalSession& journal) {
  failed(nav_.journalClosed(journal));
  // Still open after the journal closed means the slip was not approved, so the fields are shown
  // reset and the window comes forward.
  if (!nav_.isOpen()) {
    // Approved: the slip, its posting and its tax credit are in the file.
    emit dataSetChanged();
    closeWindow();
    return;
  }
  refresh();
  bringToFront();
}

void EquipmentNaviWindow::bringToFront() {
  // Inside an MDI area the subwindow, not this widget, is activated and raised.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
  } else {
    raise();
    activateWindow();
  }
}

void EquipmentNaviWindow::closeWindow() {
  // In the frame's client area the child window closes with it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void EquipmentNaviWindow::closeEvent(QCloseEvent* event) {
  // A data set that has gone (deleted under the window) keeps nothing to
  // write back.
  if (session_.hasDataSet()) failed(nav_.close());
  event->accept();
  emit closed();
}

// ---- showing the session

void EquipmentNaviWindow::refresh() {
  // Set before any control changes, so any slot reached from the writes below is ignored.
  refreshing_ = true;
  const Financing mode = nav_.mode();
  modes_[static_cast<std::size_t>(mode)]->setChecked(true);
  panels_->setCurrentIndex(static_cast<int>(mode));

  for (auto& [field, e] : edits_) {
    const QString t = qs(nav_.text(field));
    // Only texts that differ are rewritten, so the edit being typed in keeps its cursor; a
    // rewritten edit gets its cursor at the end.
    if (e->text() != t) {
      e->setText(t);
      e->setCursorPosition(static_cast<int>(t.size()));
    }
  }
  for (auto& [field, s] : spinners_) {
    const int v = static_cast<int>(nav_.value(field));
    if (s->value() != v) s->setValue(v);
  }
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Percentages are set only when they differ, while the procured amounts of the three sources
    // are rewritten each time.
    if (percents_[k]->value() != nav_.percentage(i)) percents_[k]->setValue(nav_.percentage(i));
    procured_[k]->setText(amount(nav_.procured(i)));
  }
  // shown_.at() throws std::out_of_range for a name not in shown_.
  auto show = [this](const char* name, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(shown_.at(name)))
      e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(shown_.at(name)))
      l->setText(text);
  };
  show("Label割賦利率", qs(nav_.feeRateText()));
  show("Text当期支払金額", amount(nav_.currentPayment()));
  show("Text当期リース金額", amount(nav_.currentLease()));
  show("Textリース支払総額", amount(nav_.leaseTotal()));
  show("Text通償却_0", amount(nav_.normalFirstYear()));
  show("Text通償却_1", amount(nav_.normalNextYear()));
  show("Text特償却_0", amount(nav_.specialFirstYear()));
  show("Text特償却_1", amount(nav_.specialNextYear()));
  const auto& credit = nav_.credit();
  show("Label法控除_0", credit ? amount(credit->corporate) : QString());
  show("Label法控除_1", credit ? amount(credit->corporateCarried) : QString());
  show("Label地控除_0", credit ? amount(credit->local) : QString());
  show("Label地控除_1", credit ? amount(credit->localCarried) : QString());

  benefitFrame_->setVisible(nav_.benefitsShown());
  for (int b = 0; b < 3; ++b)
    benefits_[static_cast<std::size_t>(b)]->setEnabled(
        nav_.benefitEnabled(static_cast<Benefit>(b)));
  benefitButton(nav_.benefit())->setChecked(true);
  frame("Frame通常減価償却")->setVisible(nav_.normalFrameShown());
  frame("Frame特別償却")->setVisible(nav_.specialFrameShown());
  frame("Frame税額控除")->setVisible(nav_.creditFrameShown());

  button(HandOver)->setEnabled(nav_.handOverEnabled());
  refreshResults();
  refreshing_ = false;
}

void EquipmentNaviWindow::refreshResults() {
  // kResultRows keeps 16 rows in the grid even when the session has fewer result rows; for
  // example, 5 rows leave 11 empty.
  fillEquipmentResults(*grid_, nav_.resultRows(), kResultRows);
}

}  // namespace qn::ui
