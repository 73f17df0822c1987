// qnorde render: the sheets and graphs of a data set as PDF (the page's true
// size, fonts embedded) or PNG files, through the same sheet dispatcher the
// preview and the printer use.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/clock.h"
#include "cli/data_files.h"
#include "cli/jv_members.h"
#include "cli/score_tables_cli.h"
#include "reports/qt/sheet_render.h"
#include "reports/sheet_dispatcher.h"
#include "reports/sheets/keishin_notice_sheet.h"

namespace qn::cli {

namespace {

constexpr const char* kUsage =
    "render NAME --year N [--sim K] (--sheet ID | --graph KIND) --out FILE.pdf|FILE.png "
    "[--dpi D] | render NAME --year N [--sim K] --all --out DIR";

// Qt's own notes ("QPainter::begin(): Returned false", the runtime folder
// it had to choose, a missing font) are not for the user of a command: a
// failure is told once, in the command's words, by the code that saw it.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  std::fputs(message.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

// The painter needs a GUI application; without a display it draws offscreen.
void ensureGuiApplication() {
  if (QGuiApplication::instance()) return;
  qInstallMessageHandler(quietQtMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "qnorde";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// The resolution of a PNG, within what writePng draws.
long dpiOption(Invocation& inv) {
  return rangedOption(inv, "--dpi", reports::kPngDpiMin, reports::kPngDpiMax, 150);
}

enum class Format { Pdf, Png };

Format formatOf(const std::filesystem::path& out) {
  std::string ext = out.extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".pdf") return Format::Pdf;
  if (ext == ".png") return Format::Png;
  throw CommandError{out.string() + ": 出力は .pdf か .png のファイルです", 2};
}

// Pages into one file; a PNG holds one page, the further pages of a sheet
// go to NAME-2.png, NAME-3.png …
void writePages(const std::vector<reports::PageDrawer>& pages, const std::filesystem::path& out,
                int dpi, const QString& logo) {
  if (pages.empty()) throw CommandError{"描画するページがありません"};
  std::string error;
  if (formatOf(out) == Format::Pdf) {
    error = reports::writePdf(out, pages, logo);
  } else {
    for (std::size_t i = 0; i < pages.size() && error.empty(); ++i) {
      auto file = out;
      if (i > 0) {
        file = out.parent_path() / out.stem();
        file += "-" + std::to_string(i + 1) + ".png";
      }
      error = reports::writePng(file, pages[i], dpi, logo);
    }
  }
  if (!error.empty()) throw CommandError{error};
}

int renderCommand(Invocation& inv) {
  const long year = selectionOption(inv, "--year", std::nullopt);
  const long sim = selectionOption(inv, "--sim", 0);
  const bool all = inv.takeFlag("--all");
  // Sheet and graph numbers have two digits at most; -1 stands for "not
  // given".
  const long sheetNumber = rangedOption(inv, "--sheet", 1, 99, -1);
  const long graphNumber = rangedOption(inv, "--graph", 1, 99, -1);
  const auto out = inv.takeOption("--out");
  const long dpi = dpiOption(inv);
  inv.expectArgs(1, kUsage);
  if (!out) throw CommandError{"--out を指定して下さい", 2};
  if (int(all) + int(sheetNumber >= 0) + int(graphNumber >= 0) != 1)
    throw CommandError{std::string("使い方: qnorde ") + kUsage, 2};
  std::optional<reports::SheetId> sheet;
  std::optional<reports::GraphKind> graph;
  if (sheetNumber >= 0) {
    sheet = reports::sheetOf(int(sheetNumber));
    if (!sheet)
      throw CommandError{std::to_string(sheetNumber) +
                             ": 帳票番号は 7, 8, 9, 10, 11, 12, 13, 17, 19 のいずれかです",
                         2};
    if (*sheet == reports::SheetId::JvNotice)
      throw CommandError{"JVの経審結果は qnorde jv notice で出力します", 2};
  }
  if (graphNumber >= 0) {
    graph = reports::graphOf(int(graphNumber));
    if (!graph)
      throw CommandError{
          std::to_string(graphNumber) + ": グラフは 1, 2, 3, 4, 62, 63, 71, 72, 73 のいずれかです",
          2};
  }
  if (!all) formatOf(*out);

  session::Session& s = openDataSet(inv, inv.args[0], year, sim);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  SystemClock clock;
  reports::SheetSources src{s, tables, clock};
  src.extendedItems = inv.ctx.testCode;
  ensureGuiApplication();
  const QString logo = reports::logoFileIn(inv.ctx.programFolder);
  const int resolution = int(dpi);

  if (!all) {
    const std::filesystem::path file(*out);
    if (sheet)
      if (auto given = reports::checkSheetData(*sheet, s); !given)
        throw CommandError{given.failure().message};
    if (sheet) writePages(reports::sheetPages(*sheet, src), file, resolution, logo);
    if (graph) writePages({reports::graphPage(*graph, src)}, file, resolution, logo);
    inv.out << file.string() << "\n";
    return 0;
  }
  const std::filesystem::path dir(*out);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) throw CommandError{dir.string() + " に書き込めません。"};
  auto both = [&](const std::vector<reports::PageDrawer>& pages, std::string_view stem) {
    for (const char* ext : {".pdf", ".png"}) {
      const auto file = dir / (std::string(stem) + ext);
      writePages(pages, file, resolution, logo);
      inv.out << file.string() << "\n";
    }
  };
  for (reports::SheetId id : reports::dataSetSheets()) {
    // Journal slips exist only in simulations.
    if (id == reports::SheetId::JournalList && !s.dataSet().isSimulation()) continue;
    // A sheet the data set cannot give is left out, with the reason.
    if (auto given = reports::checkSheetData(id, s); !given) {
      inv.err << "qnorde: " << reports::sheetStem(id) << ": " << given.failure().message << "\n";
      continue;
    }
    both(reports::sheetPages(id, src), reports::sheetStem(id));
  }
  for (reports::GraphKind k : reports::graphKinds())
    both({reports::graphPage(k, src)}, reports::graphStem(k));
  return 0;
}

constexpr const char* kJvNoticeUsage =
    "jv notice MEMBER... --out FILE.pdf|FILE.png [--dpi D] [--former-standard]";

// The keishin result notice of the venture of the members named.
int jvNoticeCommand(Invocation& inv) {
  const bool former = inv.takeFlag("--former-standard");
  const auto out = inv.takeOption("--out");
  const long dpi = dpiOption(inv);
  inv.expectNoOptions();
  if (!out) throw CommandError{"--out を指定して下さい", 2};
  const std::filesystem::path file(*out);
  formatOf(file);
  const auto members = selectedJvMembers(inv, inv.args);
  keishin::Class経審Tables_Serach tables;
  loadScoreTables(inv, tables);
  const auto venture = keishin::evaluateJv(tables, members, !former);
  if (!venture) throw CommandError{std::string(keishin::kJvNoSelectionMessage)};
  SystemClock clock;
  auto inputs = std::make_shared<const reports::KeishinNoticeInputs>(
      reports::jvNoticeInputsOf(*venture, clock, !former));
  ensureGuiApplication();
  writePages(
      {[inputs](reports::SheetCanvas& c) { return reports::drawKeishinNoticeSheet(*inputs, c); }},
      file, int(dpi), reports::logoFileIn(inv.ctx.programFolder));
  inv.out << file.string() << "\n";
  return 0;
}

}  // namespace

void addRenderCommands(std::vector<Command>& out) {
  out.push_back(Command{{"render"}, kUsage, renderCommand});
  out.push_back(Command{{"jv", "notice"}, kJvNoticeUsage, jvNoticeCommand});
}

}  // namespace qn::cli
