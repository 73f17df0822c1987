#include "ui/frame/q_norde_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "session/program_startup.h"
#include "ui/frame/application_setup.h"
#include "ui/frame/splash_window.h"

namespace qn::ui {

QNordeApp::QNordeApp(LaunchOptions options) : options_(std::move(options)) {}

QNordeApp::~QNordeApp() {
  // The frame writes its placement as it closes; the file gets it now.
  frame_.reset();
  settings_.sync();
}

int QNordeApp::start() {
  std::error_code ec;
  setFolders(ctx_,
             resolveProgramFolder(options_.home, std::getenv("QNORDE_HOME"), executableFolder()));
  ctx_.startFolder = std::filesystem::current_path(ec);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    installJapaneseQtTexts(*app);
    guardWheelOverUnfocusedInputs(*app);
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Window sizes are kept in twips, 15 to a pixel at 96 dpi.
    const QSize s = screen->size();
    ctx_.screen = ScreenMetrics{s.width(), s.height(), s.width() * 15, s.height() * 15};
  }

  SplashWindow splash;
  splash.showCentred();
  splash.setText(QStringLiteral("起動しています・・・"));
  dialogs_.setParent(&splash);
  dialogs_.setProgressSink([&splash](int percent) { splash.SetProgressBer(percent); });

  jv_ = std::make_unique<keishin::ClassJV経審>(ctx_.programFolder);
  session::StartupPorts ports{settings_, dialogs_, clock_, instance_};
  session::StartupResult started = session::runProgramStartup(ctx_, ports, tables_, *jv_);
  if (started.exitCode != 0) return started.exitCode;
  if (started.splashShowsUpdate) splash.showUpdate(true);

  splash.setText(QStringLiteral("データベースを開いています・・・"));
  tax_ = session::readTaxSwitches(settings_);
  session_ = std::make_unique<session::Session>(ctx_, dataPassword(ctx_));
  session_->setTaxLinkage(tax_.linkSimulation != 0);
  session_->setTaxManual(tax_.manual != 0);
  // The start-up read the catalogue just now; the session takes it over.
  session_->adoptCatalogue(std::move(started.catalogue));
  if (!ctx_.noData) {
    // The start-up validated this data set; the session holds it from here.
    (void)session_->open(ctx_.currentDataFile, ctx_.selection.NenDo, 0);
  }

  frame_ = std::make_unique<ZenMainFrm>(
      FrameServices{*session_, settings_, dialogs_, prompts_, ctx_.startup, tax_, tables_, *jv_});
  dialogs_.setProgressSink({});
  dialogs_.setParent(frame_.get());
  dialogs_.setStatusBar(frame_->statusPanels());
  prompts_.setParent(frame_.get());
  if (options_.expandAll) frame_->DbView(true);
  frame_->show();
  splash.close();
  return 0;
}

}  // namespace qn::ui
