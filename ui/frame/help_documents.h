// The help menu's documents and pages, and the About box.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

namespace qn {
class UserDialogs;
}

namespace qn::ui {

enum class HelpDocument { Manual, Reference };

// Opens the function given a URL; false when nothing could show it. The
// program passes QDesktopServices::openUrl; tests pass their own.
using UrlOpener = std::function<bool(const QString& url)>;
UrlOpener desktopOpener();

// programFolder/Doc/取り説.pdf or 関連資料.pdf in the PDF viewer: "ﾌｧｲﾙがありません。"
// when it is missing, "アクロバットリーダーがありません。" when no viewer opens
// it (titles "操作ガイトの表示" and "参考資料の表示"). `chapter` names a
// chapter of the manual (its heading's id: "frame", "workspace", "support");
// viewers that follow a named destination open it there.
void openHelpDocument(const std::filesystem::path& programFolder, HelpDocument which,
                      UserDialogs& dialogs, const UrlOpener& open, const char* chapter = nullptr);

// The manual's chapter the support item opens.
inline constexpr const char* kSupportChapter = "support";

// "バージョン情報": the program's title, version and what it does.
void showAboutBox(QWidget* parent);

}  // namespace qn::ui
