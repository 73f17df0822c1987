// Program folders, scripted prompts and a main frame over them, for the
// window tests.
#pragma once

#include <QTreeWidget>
#include <deque>
#include <memory>

#include "app/settings.h"
#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/options_model.h"
#include "session/session.h"
#include "store/demo.h"
#include "store/source_db.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/frame/frame_prompts.h"
#include "ui/frame/main_frame.h"

namespace qn::testing {

// Answers from queues; an empty queue answers "cancel".
class ScriptedPrompts final : public ui::FramePrompts {
 public:
  // Queued answers for simulationTitle, taken from the front one per call; when the queue is empty
  // the call returns nullopt, which the frame reads as cancel.
  std::deque<ui::SimulationTitleAnswer> titles;
  // One queue serves both openFile and saveFile, so a test pushes one path per expected file
  // question, in the order the questions come.
  std::deque<std::filesystem::path> files;
  // Every file question asked, including those answered with nullopt, so tests can check its title
  // and proposed name through asked.back().
  std::vector<ui::FileQuestion> asked;
  // The copy sources of each simulationTitle call, recorded before the queue is checked, so a
  // cancelled prompt still leaves its offer here.
  std::vector<std::vector<ui::CopySource>> sourcesOffered;

  std::optional<ui::SimulationTitleAnswer> simulationTitle(const std::vector<std::string>&,
                                                           const std::vector<ui::CopySource>& s,
                                                           UserDialogs&) override {
    sourcesOffered.push_back(s);
    if (titles.empty()) return std::nullopt;
    auto a = titles.front();
    titles.pop_front();
    return a;
  }
  std::optional<std::filesystem::path> openFile(const ui::FileQuestion& q) override {
    return next(q);
  }
  std::optional<std::filesystem::path> saveFile(const ui::FileQuestion& q) override {
    return next(q);
  }

 private:
  // Records the question first, then pops the front path; an empty queue gives nullopt.
  std::optional<std::filesystem::path> next(const ui::FileQuestion& q) {
    asked.push_back(q);
    if (files.empty()) return std::nullopt;
    auto p = files.front();
    files.pop_front();
    return p;
  }
};

// A program folder laid out as `qnorde init` does, with the demonstration
// company when asked for.
struct UiProgramFolder {
  TempDir dir;
  AppContext ctx;
  std::string password;
  // The password is read only after the folder is initialised, and the demonstration data file is
  // created with it; any failure ends the run through qFatal.
  explicit UiProgramFolder(bool demo) {
    setFolders(ctx, dir.path());
    auto r = store::initProgramFolder(ctx, false);
    if (!r.ok()) qFatal("init: %s", r.failure().message.c_str());
    password = dataPassword(ctx);
    if (demo) {
      auto d = store::createDemoDataFile(ctx, password);
      if (!d) qFatal("demo: %s", d.failure().message.c_str());
    }
  }
};

// The main frame over a session of the folder, with every port scripted.
struct FrameUnderTest {
  // Declared first so it is constructed before jv and session, whose initialisers read folder.ctx
  // and folder.password.
  UiProgramFolder folder;
  MemorySettings settings;
  ScriptedDialogs dialogs;
  ScriptedPrompts prompts;
  StartupSettings startup;
  session::TaxSwitches tax;
  keishin::Class経審Tables_Serach tables;
  keishin::ClassJV経審 jv{folder.ctx.programFolder};
  session::Session session{folder.ctx, folder.password};
  std::unique_ptr<ui::ZenMainFrm> frame;

  // The catalogue is loaded before the frame is built over the session; failure ends the run
  // through qFatal.
  explicit FrameUnderTest(bool demo) : folder(demo) {
    if (!session.loadCatalogue(dialogs)) qFatal("catalogue");
    frame = std::make_unique<ui::ZenMainFrm>(
        ui::FrameServices{session, settings, dialogs, prompts, startup, tax, tables, jv});
  }

  QTreeWidget* tree() const { return frame->explorer()->tree(); }
  // The item whose text is `text`, anywhere in the tree.
  QTreeWidgetItem* item(const QString& text) const {
    // Only the first match is returned, so duplicate texts resolve to whichever item findItems
    // lists first.
    auto found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  void click(QTreeWidgetItem* it) const {
    tree()->setCurrentItem(it);
    emit tree()->itemClicked(it, 0);
  }
  // The item is made current and the signal emitted directly, so the frame's handler runs at once
  // without mouse events.
  void doubleClick(QTreeWidgetItem* it) const {
    tree()->setCurrentItem(it);
    emit tree()->itemDoubleClicked(it, 0);
  }
  QString panel(int n) const { return frame->statusPanels()->panel(n); }
};

}  // namespace qn::testing
