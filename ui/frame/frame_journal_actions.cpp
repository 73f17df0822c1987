// The frame's journal items: "仕訳(&K)" of the simulation menu and its
// toolbar key, "仕訳" of the window menu, the journal window's place in the
// client area, and the workspace taking the figures of an approved slip.
#include "journal/samples.h"
#include "ui/journal/journal_window.h"
#include "ui/frame/main_frame.h"
#include "ui/own_window.h"

namespace qn::ui {

void ZenMainFrm::connectJournalActions() {
  connect(actions_.journal, &QAction::triggered, this, [this] { openJournalForm(false); });
  if (!actions_.forms.empty())
    connect(actions_.forms[0], &QAction::triggered, this,
            [this] { bringToFront(*client_, journalChild_); });
}

Form仕訳* ZenMainFrm::journalForm() const {
  return journalChild_ ? static_cast<Form仕訳*>(journalChild_->widget()) : nullptr;
}

journal::SampleLibrary* ZenMainFrm::sampleLibrary() {
  if (samples_) return samples_.get();
  const AppContext& ctx = s_.session.context();
  // The samples read at start-up; a program folder started without them
  // reads the source database now.
  if (!ctx.lookups.journalSamples.empty()) {
    samples_ = std::make_unique<journal::SampleLibrary>(
        ctx.lookups.journalSamples, ctx.sourceDatabase(), s_.session.password());
    return samples_.get();
  }
  auto loaded = journal::SampleLibrary::load(ctx.sourceDatabase(), s_.session.password());
  if (!loaded) {
    s_.dialogs.showMessage(std::string(journal::kSampleFillTitle), loaded.failure().message);
    return nullptr;
  }
  samples_ = std::make_unique<journal::SampleLibrary>(std::move(*loaded));
  return samples_.get();
}

Form仕訳* ZenMainFrm::openJournalForm(bool navigator, bool storeHandedOver) {
  // While the equipment navigator is being filled in, the journal opens
  // only for the slip it hands over.
  session::FrameState state = frameState();
  if (navigator) state.equipmentNavigatorBusy = false;
  if (!session::frameCommandEnabled(session::FrameCommand::Journal, state)) return nullptr;
  if (Form仕訳* open = journalForm()) {
    if (open->navigator() == navigator) {
      bringToFront(*client_, journalChild_);
      return open;
    }
    closeJournalForm();
  }
  // The slip starts from the figures as typed in the workspace so far.
  if (frame_.workspace() && frame_.workspace()->changed()) frame_.workspace()->commit();

  journal::JournalOptions options;
  options.extendedItems = s_.session.context().testCode;
  options.breakdownAlways = s_.startup.journalBreakdown == 1;
  options.navigator = navigator;
  options.storeHandedOver = storeHandedOver;
  JournalFormServices services{s_.session,
                               s_.dialogs,
                               options,
                               [this] { return sampleLibrary(); },
                               [this] { return reports_->print({reports::SheetId::JournalList}); },
                               [this] {
                                 if (frame_.workspace() && frame_.workspace()->changed()) frame_.workspace()->commit();
                               }};
  auto* form = new Form仕訳(std::move(services));
  if (auto opened = form->open(); !opened) {
    delete form;
    s_.dialogs.showMessage("仕訳", opened.failure().message);
    return nullptr;
  }
  form->onApproved([this](int) { reloadWorkspace(); });
  form->onClosed([this] {
    journalChild_ = nullptr;
    // Not from inside the closing window's own event.
    QMetaObject::invokeMethod(
        this, [this] { refreshMenuStates(); }, Qt::QueuedConnection);
  });
  QMdiSubWindow* child = client_->addSubWindow(form);
  child->setAttribute(Qt::WA_DeleteOnClose);
  child->setWindowTitle(form->windowTitle());
  child->setWindowIcon(actions_.journal->icon());
  // Every column and line in view where the client area allows it, centred.
  const QSize frame = child->sizeHint() - form->sizeHint();
  const QSize wanted =
      form->preferredSize() + QSize(std::max(0, frame.width()), std::max(0, frame.height()));
  const QSize room = client_->viewport()->size();
  const QSize size = wanted.boundedTo(room);
  child->resize(size);
  child->move(std::max(0, (room.width() - size.width()) / 2),
              std::max(0, (room.height() - size.height()) / 2));
  journalChild_ = child;
  // A window of its own size over the workspace, which stays maximised.
  child->showNormal();
  client_->setActiveSubWindow(child);
  refreshMenuStates();
  return form;
}

void ZenMainFrm::closeJournalForm() {
  if (!journalChild_) return;
  QMdiSubWindow* child = journalChild_;
  journalChild_ = nullptr;
  child->close();
}


}  // namespace qn::ui
