// 科目サンプルfrm, "自動仕訳　科目サンプルの設定と追加": the journal window's
// chooser of journal samples. Six category buttons, the titles of the
// pressed category, the shown sample's debit and credit accounts, and
// "採用" which hands them to the slip. Typing the maintenance code into the
// title box shows "登録" and "削除" and makes the account cells drop-downs.
// Modal over the journal window; every decision is the sample session's.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "journal/sample_session.h"

namespace qn::ui {

class 科目サンプルfrm final : public QDialog {
 public:
  科目サンプルfrm(journal::SampleSession& session, QWidget* parent = nullptr);

  journal::SampleSession& session() { return session_; }
  QAbstractButton* categoryButton(int k) const { return categories_->button(k); }
  QComboBox* titleBox() const { return title_; }
  QTableWidget* grid() const { return grid_; }
  // 0 "採用", 1 "登録", 2 "クリア", 3 "削除".
  QPushButton* button(int k) const { return buttons_[std::size_t(k)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void showTitles();
  void showGrid();
  void showMaintenance();

  journal::SampleSession& session_;
  QButtonGroup* categories_;
  QComboBox* title_;
  QTableWidget* grid_;
  std::array<QPushButton*, 4> buttons_{};
  bool filling_ = false;
};

}  // namespace qn::ui
