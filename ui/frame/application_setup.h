// What the desktop program sets up on its QApplication before the first
// window: Qt's own texts in Japanese and the mouse wheel's manners.
#pragma once

class QApplication;
class QObject;

namespace qn::ui {

// Qt's own texts (the buttons of message boxes, the file dialogs) in
// Japanese, from the Qt translations installed with the program. False
// when they are not installed: the texts stay Qt's English.
bool installJapaneseQtTexts(QApplication& app);

// Combo boxes and spin boxes take the mouse wheel only when they have the
// focus; otherwise the wheel scrolls the page they stand on, so a turn of
// the wheel over a form never changes a value unseen. The filter belongs
// to `app`.
QObject* guardWheelOverUnfocusedInputs(QApplication& app);

}  // namespace qn::ui
