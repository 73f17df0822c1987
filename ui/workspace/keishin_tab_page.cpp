/*
 * Lays out the keishin tab and reruns the evaluation when asked. The three radio groups read and
 * write the settings fields through choice(k), and every change hands the new choices to the
 * session and calls compute. compute commits the workspace edits, asks the session for a result
 * under the shown choices and fills the summary and scores sheets from it before redrawing the
 * grids.
 */
#include "ui/workspace/keishin_tab_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qn::ui {

KeishinTabPage::KeishinTabPage(session::Workspace& workspace, session::Session& session,
                               const keishin::Class経審Tables_Serach& tables,
                               StartupSettings& options, GridSet& grids, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      session_(session),
      tables_(tables),
      options_(options),
      grids_(grids) {
  // The navigators evaluate with the choices this tab shows.
  session_.setKeishinChoices(choicesShown());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grids_.add(workspace_.keishinSummary(), this), 3);

  auto* lower = new QHBoxLayout;
  auto* choices = new QVBoxLayout;
  // Each entry gives a group's object name, its box title and the captions of button ids 0 and 1.
  const struct {
    const char* name;
    const char* title;
    const char* off;
    const char* on;
  } pairs[] = {{"OptionGkanDaka", "完成工事高", "2年平均", "3年平均"},
               {"OptionJikosihon", "自己資本", "基準決算", "2期平均"},
               {"OptionShokuin", "職員数", "審査基準日", "2期平均"}};
  for (int k = 0; k < 3; ++k) {
    auto* box = new QGroupBox(QString::fromUtf8(pairs[k].title), this);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(pairs[k].name));
    int index = 0;
    for (const char* text : {pairs[k].off, pairs[k].on}) {
      auto* b = new QRadioButton(QString::fromUtf8(text), box);
      // Buttons are named after their group with suffix _0 or _1, matching their ids.
      b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(pairs[k].name)).arg(index));
      group->addButton(b, index++);
      row->addWidget(b);
    }
    // Any stored value other than 1 checks button 0.
    group->button(choice(k) == 1 ? 1 : 0)->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this, k](int id) {
      // Clicking the button already chosen does nothing; otherwise the settings take the new id
      // before the session and the evaluation see it.
      if (choice(k) == id) return;
      choice(k) = id;
      session_.setKeishinChoices(choicesShown());
      compute();
    });
    groups_[static_cast<std::size_t>(k)] = group;
    choices->addWidget(box);
  }
  choices->addStretch(1);
  auto* save = new QPushButton(QStringLiteral("エクセル保存"));
  save->setObjectName(QStringLiteral("CommandExcel"));
  connect(save, &QPushButton::clicked, this, &KeishinTabPage::workbookRequested);
  choices->addWidget(save);
  lower->addLayout(choices);
  lower->addWidget(grids_.add(scores_, this), 1);
  layout->addLayout(lower, 2);
}

// Index 0 maps to averaging, 1 to ownCapital and any other index to staffCount. The returned
// reference lets the click handler store into the settings directly.
int& KeishinTabPage::choice(int k) {
  switch (k) {
    case 0:
      return options_.averaging;
    case 1:
      return options_.ownCapital;
    default:
      return options_.staffCount;
  }
}

keishin::KeishinChoices KeishinTabPage::choicesShown() const {
  // Order is averaging, own capital, staff count, each narrowed to int16.
  return {static_cast<std::int16_t>(options_.averaging),
          static_cast<std::int16_t>(options_.ownCapital),
          static_cast<std::int16_t>(options_.staffCount)};
}

void KeishinTabPage::compute() {
  // The commit comes before session_.keishin so that the evaluation reads the edits made in the
  // grids and forms.
  workspace_.commit();
  const keishin::KeishinResult& r = session_.keishin(tables_, choicesShown());
  workspace_.keishinSummary().fill(r);
  // The scores grid has new rows: its model starts again.
  scores_.fill(r);
  if (GridModel* m = grids_.modelOf(scores_)) m->reset();
  // Every grid is redrawn and the columns are then fitted to the new texts.
  grids_.refreshAll();
  grids_.fitColumns();
}

}  // namespace qn::ui
