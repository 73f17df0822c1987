// FormJvDataIn ("経常JV"): the joint-venture window over its engine form
// (session::JvForm). The firm's fields ("企業情報", "経営状況",
// "自己資本額及び建設業従事職員数", "社会性等"), the work-type table, the
// "企業データ" buttons, the member list with its ticks and the two buttons
// "(&G)JV 計算" and "(&C)閉じる". Every check, message and figure is the
// form's: the window shows it and forwards what is typed and clicked.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#ifndef Q_MOC_RUN
#include "app/dialogs.h"
#include "keishin/jv_evaluation.h"
#include "keishin/jv_store.h"
#include "keishin/score_tables.h"
#include "session/jv_form.h"
#include "session/jv_form_sheets.h"
#endif

namespace qn::ui {

class GridModel;

struct JvWindowServices {
  keishin::ClassJV経審& store;
  const keishin::Class経審Tables_Serach& tables;
  UserDialogs& dialogs;
  // The year and X1 scale the data set on show gives.
  session::JvDataSetContext context;
  // "(&G)JV 計算": the venture's keishin result notice in the preview window.
  std::function<void(const keishin::JvEvaluation&, bool newStandard)> showNotice;
};

class FormJvDataIn final : public QWidget {
 public:
  // The "企業データ" buttons, in their order.
  enum DataButton { NewData, SaveData, DeleteData };

  // The window with the list read from its file again (a file that cannot
  // be read is reported and the list stays empty).
  static FormJvDataIn* open(JvWindowServices services, QWidget* parent = nullptr);

  session::JvForm& form() { return form_; }
  QTableView* workTypes() const { return workTypes_; }
  QTableView* memberList() const { return list_; }
  // A firm-wide field by its control's name (TextComName, TextYTan,
  // TextX2_0, TextX2_1, Text社会性_0 … 4).
  QLineEdit* field(const std::string& id) const;
  QToolButton* dataButton(DataButton b) const { return data_[static_cast<std::size_t>(b)]; }
  QPushButton* calculateButton() const { return calculate_; }
  QPushButton* closeButton() const { return close_; }

  // Every text, state and tick shown again from the form.
  void refresh();
  // A click on row `row` of the member list (the head row is row 0).
  void memberClicked(int row);
  // The buttons.
  void newData();
  void saveData();
  void deleteData();
  void calculate();

 private:
  FormJvDataIn(JvWindowServices services, QWidget* parent);
  QWidget* buildFirmFields();
  QWidget* buildWorkTypes();
  QWidget* buildDataButtons();
  QWidget* buildMemberList();
  QLineEdit* makeField(const session::FormField& f, QWidget* parent);
  void fieldLeft(const std::string& id);
  void closeWindow();

  JvWindowServices s_;
  session::JvForm form_;
  session::JvWorkTypeSheet workTypeSheet_;
  session::JvMemberListSheet listSheet_;
  session::JvFirmFields firmFields_;
  GridModel* workTypeModel_ = nullptr;
  GridModel* listModel_ = nullptr;
  QTableView* workTypes_ = nullptr;
  QTableView* list_ = nullptr;
  std::map<std::string, QLineEdit*> fields_;
  std::array<QToolButton*, 3> data_{};
  QPushButton* calculate_ = nullptr;
  QPushButton* close_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace qn::ui
