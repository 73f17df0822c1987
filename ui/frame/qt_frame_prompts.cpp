/*
 * Answers the frame's questions with modal Qt dialogs parented to parent_: a simulation-title
 * dialog, and open and save file dialogs built from a FileQuestion. Each returns nullopt when the
 * user cancels or picks nothing, otherwise the answer.
 */
#include "ui/frame/qt_frame_prompts.h"

#include <QDir>
#include <QFileDialog>

#include "ui/frame/simulation_title_dialog.h"

namespace qn::ui {

namespace {

std::optional<std::filesystem::path> chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

// With folder "data" and proposed "a.dat" the dialog starts at "data/a.dat"; an empty proposed
// name starts at the folder itself.
QString startPath(const FileQuestion& q) {
  return q.proposed.isEmpty() ? q.folder : QDir(q.folder).filePath(q.proposed);
}

}  // namespace

std::optional<SimulationTitleAnswer> QtFramePrompts::simulationTitle(
    const std::vector<std::string>& labels, const std::vector<CopySource>& sources,
    UserDialogs& dialogs) {
  SimulationTitleDialog dialog(labels, sources, dialogs, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

std::optional<std::filesystem::path> QtFramePrompts::openFile(const FileQuestion& q) {
  QFileDialog dialog(parent_, q.title, startPath(q));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Only a file that already exists can be chosen.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(q.filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().front());
}

std::optional<std::filesystem::path> QtFramePrompts::saveFile(const FileQuestion& q) {
  QFileDialog dialog(parent_, q.title, startPath(q));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(q.filters);
  dialog.setDefaultSuffix(q.suffix);
  // Qt's own overwrite question appears only when the question asks for it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !q.confirmOverwrite);
  // Pre-fills the name box; the suffix set above is appended when the typed name has none.
  if (!q.proposed.isEmpty()) dialog.selectFile(q.proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().front());
}

}  // namespace qn::ui
