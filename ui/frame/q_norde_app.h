// The application object of the desktop program: it owns what the program
// has once (the context, the settings, the dialogs, the score tables, the
// joint-venture list, the session) and hands them to the windows by
// reference. start() runs the start-up under the splash window and shows
// the main frame.
#pragma once

#include <memory>

#include "app/clock.h"
#include "app/context.h"
#include "app/single_instance.h"
#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/options_model.h"
#include "session/session.h"
#include "ui/frame/launch_options.h"
#include "ui/frame/qt_dialogs.h"
#include "ui/frame/qt_frame_prompts.h"
#include "ui/frame/qt_settings_store.h"
#include "ui/frame/main_frame.h"

namespace qn::ui {

class QNordeApp {
 public:
  explicit QNordeApp(LaunchOptions options);
  ~QNordeApp();

  // 0 when the main frame is showing; otherwise the exit code (the
  // message has been shown).
  int start();
  ZenMainFrm* frame() const { return frame_.get(); }
  const AppContext& context() const { return ctx_; }

 private:
  LaunchOptions options_;
  AppContext ctx_;
  QtSettingsStore settings_;
  QtDialogs dialogs_;
  QtFramePrompts prompts_;
  SystemClock clock_;
  SingleInstance instance_;
  keishin::Class経審Tables_Serach tables_;
  std::unique_ptr<keishin::ClassJV経審> jv_;
  session::TaxSwitches tax_;
  std::unique_ptr<session::Session> session_;
  std::unique_ptr<ZenMainFrm> frame_;
};

}  // namespace qn::ui
