// A form tab of the workspace (session::FormSheet) as widgets: one group
// box per frame, each field a labelled line edit, list or check box. A
// field's text goes to the sheet when the field is left; then every field
// is shown again, since the sheet may have rewritten it or others.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "session/grid_sheet.h"

namespace qn::ui {

class FormView : public QWidget {
  Q_OBJECT
 public:
  FormView(session::FormSheet& sheet, UserDialogs& dialogs, QWidget* parent = nullptr);

  // Shows every value and enabled state of the sheet again.
  void refresh();
  // The timer's colouring: the fields named get kRequiredColour, every
  // other field white. Texts being typed stay as they are.
  void markEmpty(const std::vector<std::string>& ids);
  // The control of a field, by its id (also its object name).
  QWidget* control(const std::string& id) const;

 private:
  QWidget* makeControl(const session::FormField& field, QWidget* parent);
  void forward(const std::string& id, const QString& text);
  void showValue(const session::FormField& field);
  void colour(QWidget* w, bool empty);

  session::FormSheet& sheet_;
  UserDialogs& dialogs_;
  std::map<std::string, QWidget*> controls_;
  bool refreshing_ = false;
};

}  // namespace qn::ui
