// A print job: the pages of one command onto the printer, one sheet per
// page, with the program's status texts and checks. Without any printer
// installed (the usual case on a fresh desktop) the job goes to a PDF file.
#pragma once

#include <QPageSize>
#include <QPrinter>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "reports/qt/sheet_render.h"

namespace qn::reports {

inline constexpr const char* kPaperCheckTitle = "ﾌﾟﾘﾝﾀｰ用紙のﾁｪｯｸ";
inline constexpr const char* kPaperCheckMessage =
    "用紙のｻｲｽﾞが違います。(A3,A4,B4を設定して下さい。)";
inline constexpr const char* kPrintDocumentName = "Q-Nordeｻﾏﾘｰ";

// A3, A4 (and A4 small) and B4 (JIS or ISO) are accepted; letter and every
// other size are not.
bool paperAccepted(const QPageSize& size);
bool paperIsB4(const QPageSize& size);

enum class PrintOutcome { Printed, WrongPaper, NoDevice, Failed };

// The print sequence on a printer already chosen and set up: the paper
// check, the job in landscape under the document name, each page drawn as
// a print job, the status texts ("印刷の開始", "印刷完了。", "印刷の終了" …)
// (the sequence on panel 1, the outcome on panel 2) and the messages
// through `dialogs`.
PrintOutcome printPages(QPrinter& printer, const std::vector<PageDrawer>& pages,
                        UserDialogs& dialogs, const QString& logoFile = {});

}  // namespace qn::reports
