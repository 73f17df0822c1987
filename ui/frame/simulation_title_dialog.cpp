/*
 * Asks for a new simulation's title and the data set to copy from. Each source's number is kept as
 * its list item's user data, so answer() returns the typed title with the chosen number. accept()
 * checks the title against labels_ before closing, so exec reports Accepted only for a title the
 * check passed.
 */
#include "ui/frame/simulation_title_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "store/add_simulation.h"

namespace qn::ui {

SimulationTitleDialog::SimulationTitleDialog(std::vector<std::string> labels,
                                             const std::vector<CopySource>& sources,
                                             UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), labels_(std::move(labels)), dialogs_(dialogs) {
  setObjectName("frmSymTitle");
  setWindowTitle(QStringLiteral("ｼﾐｭﾚｰｼｮﾝﾃﾞｰﾀのﾀｲﾄﾙ設定"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙ"), this));
  title_ = new QLineEdit(this);
  title_->setObjectName("txtTitle");
  layout->addWidget(title_);
  layout->addWidget(new QLabel(QStringLiteral("コピー元データ"), this));
  sources_ = new QListWidget(this);
  sources_->setObjectName("lstSource");
  for (const auto& s : sources) {
    auto* item = new QListWidgetItem(QString::fromStdString(s.label), sources_);
    item->setData(Qt::UserRole, s.number);
  }
  // Preselects the first source; with no sources there is no current item and answer leaves source
  // at its default.
  sources_->setCurrentRow(0);
  layout->addWidget(sources_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(360, 300);
}

SimulationTitleAnswer SimulationTitleDialog::answer() const {
  SimulationTitleAnswer a;
  a.title = title_->text().toStdString();
  if (const QListWidgetItem* item = sources_->currentItem())
    a.source = item->data(Qt::UserRole).toInt();
  return a;
}

void SimulationTitleDialog::accept() {
  // checked converts to false on a refusal and then carries the message shown to the user; focus
  // returns to the title for another try.
  if (auto checked = store::checkSimulationTitle(answer().title, labels_); !checked) {
    dialogs_.showMessage("ｼﾐｭﾚｰｼｮﾝﾀｲﾄﾙの設定", checked.failure().message);
    title_->setFocus();
    return;
  }
  // Only a passing title reaches here, which is what QtFramePrompts relies on when it reads
  // answer().
  QDialog::accept();
}

}  // namespace qn::ui
