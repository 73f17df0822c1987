/*
 * Opens the manual or the reference PDF from the program folder's Doc folder, and shows the About
 * box. The file is checked first and a missing one is reported. Otherwise a file URL is built,
 * optionally with a named-destination fragment, and passed to the injected opener. A false result
 * from the opener is reported as a missing viewer.
 */
#include "ui/frame/help_documents.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/dialogs.h"

namespace qn::ui {

UrlOpener desktopOpener() {
  return [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
}

void openHelpDocument(const std::filesystem::path& programFolder, HelpDocument which,
                      UserDialogs& dialogs, const UrlOpener& open, const char* chapter) {
  const bool manual = which == HelpDocument::Manual;
  const char* title = manual ? "操作ガイトの表示" : "参考資料の表示";
  const std::filesystem::path file =
      programFolder / "Doc" / (manual ? "取り説.pdf" : "関連資料.pdf");
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    dialogs.showMessage(title, "ﾌｧｲﾙがありません。");
    return;
  }
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
  // For example, chapter "support" gives the fragment "nameddest=support". With no chapter, the
  // URL has no fragment.
  if (chapter) url.setFragment(QStringLiteral("nameddest=") + QString::fromLatin1(chapter));
  if (!open(url.toString()))
    dialogs.showMessage(title, "アクロバットリーダーがありません。");
}

void showAboutBox(QWidget* parent) {
  // The version text comes from the QN_VERSION macro, given at build time.
  QMessageBox::about(
      parent, QStringLiteral("バージョン情報"),
      QStringLiteral("<h3>Q-NORDE (Q_Norde2)</h3><p>バージョン %1</p>"
                     "<p>建設業の経営事項審査と経営戦略のシミュレーター。<br>"
                     "完成工事高・技術職員・社会性・決算書から経審の点数と税額を計算し、"
                     "シミュレーションで改善策を試します。</p>")
          .arg(QStringLiteral(QN_VERSION)));
}

}  // namespace qn::ui
