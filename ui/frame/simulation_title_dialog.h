// "ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀのﾀｲﾄﾙ設定": the new simulation's title and the data set it
// is copied from. OK checks the title as the store does and keeps the
// dialog open on a refused one.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>

#include "ui/frame/frame_prompts.h"

namespace qn::ui {

class SimulationTitleDialog : public QDialog {
  Q_OBJECT
 public:
  SimulationTitleDialog(std::vector<std::string> labels, const std::vector<CopySource>& sources,
                        UserDialogs& dialogs, QWidget* parent = nullptr);

  SimulationTitleAnswer answer() const;
  QLineEdit* titleEdit() const { return title_; }
  QListWidget* sourceList() const { return sources_; }

  void accept() override;

 private:
  std::vector<std::string> labels_;
  UserDialogs& dialogs_;
  QLineEdit* title_;
  QListWidget* sources_;
};

}  // namespace qn::ui
