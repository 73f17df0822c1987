/*
 * Exports and imports one CSV table of the workspace. Both functions map the table number to a
 * CsvTable and its info, which supplies the dialog title, filter and proposed name, and both leave
 * folder set to the folder of the last file chosen. Export commits the edits, asks for a path, has
 * the engine render the table's grids and writes the bytes. Import keeps reopening the file dialog
 * until a file is accepted and imported, or the dialog is cancelled.
 */
#include "ui/workspace/workspace_csv.h"

#include <fstream>
#include <iterator>

#include "session/csv_exchange.h"

namespace qn::ui {

using session::CsvTable;

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// "Q-Norde完工高(*.csv)|*.csv": the part before the bar is Qt's filter.
QString qtFilter(const std::string& filter) {
  // With no bar, find gives npos and the whole string is used as the filter.
  return qs(filter.substr(0, filter.find('|')));
}

QString folderOf(const std::filesystem::path& file) {
  return QString::fromStdString(file.parent_path().string());
}

}  // namespace

bool exportWorkspaceCsv(session::Workspace& workspace, int table, FramePrompts& prompts,
                        UserDialogs& dialogs, QString& folder) {
  const auto t = static_cast<CsvTable>(table);
  const session::CsvTableInfo& info = session::csvTableInfo(t);
  workspace.commit();
  FileQuestion q{
      qs(info.exportTitle), folder, qs(info.proposedName + ".csv"), {qtFilter(info.filter)}};
  q.suffix = QStringLiteral("csv");
  q.confirmOverwrite = true;
  const auto path = prompts.saveFile(q);
  if (!path) return false;
  folder = folderOf(*path);
  // The engine takes const sheets, so the grid list is copied as const pointers.
  std::vector<const session::GridSheet*> grids;
  for (session::GridSheet* g : workspace.csvGrids(table)) grids.push_back(g);
  const std::string bytes = session::exportCsv(t, grids);
  // Binary mode and trunc write the bytes exactly as produced and replace any old content; close
  // flushes before the stream state is checked, so a failed flush is reported too.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    dialogs.showMessage(info.exportTitle, path->filename().string() + " に書き込めませんでした。");
    return false;
  }
  dialogs.setStatus(1, "完了");
  return true;
}

bool importWorkspaceCsv(session::Workspace& workspace, int table, FramePrompts& prompts,
                        UserDialogs& dialogs, QString& folder) {
  const auto t = static_cast<CsvTable>(table);
  const session::CsvTableInfo& info = session::csvTableInfo(t);
  // Each rejection below continues the loop, reopening the dialog in the folder of the rejected
  // file.
  for (;;) {
    const FileQuestion q{qs(info.importCaption),
                         folder,
                         QString(),
                         {qtFilter(info.filter), QStringLiteral("*.csv")}};
    const auto path = prompts.openFile(q);
    if (!path) return false;
    folder = folderOf(*path);
    if (!session::csvFileNameAccepted(t, path->filename().string(), dialogs)) continue;
    std::ifstream in(*path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching eof after reading the whole file is expected; any other failed state counts as a
    // read error.
    if (!in.good() && !in.eof()) {
      dialogs.showMessage("ｲﾝﾎﾟｰﾄ", "入力ﾃﾞｰﾀの読み込みが失敗しました。");
      continue;
    }
    if (auto r = session::importCsv(t, bytes, workspace.csvGrids(table), workspace.data());
        !r) {
      showFailure(dialogs, r.failure(), "ｲﾝﾎﾟｰﾄ");
      continue;
    }
    // The totals after the imported rows, and a save is due.
    workspace.pl().recompute();
    workspace.markChanged();
    return true;
  }
}

}  // namespace qn::ui
