/*
 * Shows a sheet's pages as images inside a scroll area and runs the preview toolbar. DapForm asks
 * its services for a sheet's page drawers and renders the current page into PreviewPicture at the
 * viewport's width times the zoom. On sheets with more than one page it steps forward one page per
 * confirmation. The loading_ flag holds back drawing until the constructor has chosen the zoom.
 * The maximised state is stored under one settings section and read back from it.
 */
#include "ui/reports/preview_window.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include "ui/own_window.h"

namespace qn::ui {

namespace {

// This settings section is shared by startsMaximized and closeEvent.
constexpr const char* kSection = "DapForm";
constexpr const char* kNextPageTitle = "仕訳伝票のプレビュー";
constexpr const char* kNextPageText = "次ページを表示します。";

}  // namespace

// The drawn page, shown as a picture of its own size inside the container.
class PreviewPicture final : public QWidget {
 public:
  using QWidget::QWidget;
  void setImage(QImage image) {
    image_ = std::move(image);
    // Fixing the widget to the image's size makes the scroll area scroll rather than squeeze the
    // page.
    setFixedSize(image_.size());
    update();
  }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }

 private:
  QImage image_;
};

DapForm::DapForm(PreviewServices services, reports::SheetId first, QWidget* parent)
    : QWidget(parent), s_(std::move(services)), sheet_(first) {
  setWindowTitle(QStringLiteral("プレビュー"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  layout->addWidget(toolbar_);
  container_ = new QScrollArea(this);
  container_->setObjectName(QStringLiteral("sViewBase"));
  container_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  container_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  container_->setAlignment(Qt::AlignCenter);
  container_->setBackgroundRole(QPalette::Dark);
  picture_ = new PreviewPicture;
  picture_->setObjectName(QStringLiteral("ViewPad1"));
  container_->setWidget(picture_);
  layout->addWidget(container_, 1);
  buildToolbar();
  // About 9735 twips wide at the page's ratio.
  resize(660, int(660 * reports::PageSetup{}.size().ratio) + 60);
  // The diagnosis sheets open at 50 %, and every other first sheet opens at 100 %.
  zoom_ = (first == reports::SheetId::DiagnosisBs || first == reports::SheetId::DiagnosisPl)
              ? reports::kZoom50
              : reports::kZoom100;
  // Until this point redraw and resizeEvent do nothing, so no page is drawn before the zoom is
  // set; showSheet then draws the first page.
  loading_ = false;
  showSheet(first);
}

bool DapForm::startsMaximized(const SettingsStore& settings) {
  // A missing value counts as "2", so the first preview opens maximised; any other stored value
  // means not maximised.
  return settings.value(kSection, "WindowState").value_or("2") == "2";
}

DapForm::~DapForm() = default;

QWidget* DapForm::picture() const {
  return picture_;
}

QAction* DapForm::key(const char* name) const {
  const auto it = keys_.find(name);
  return it == keys_.end() ? nullptr : it->second;
}

void DapForm::buildToolbar() {
  auto add = [this](const char* name, const char* caption) {
    QAction* a = toolbar_->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    // Each key is registered under its object name, which key() and the enabling at the end look
    // up.
    keys_[name] = a;
    return a;
  };
  connect(add("PRN", "印刷"), &QAction::triggered, this, &DapForm::printSheet);
  toolbar_->addSeparator();
  const std::pair<const char*, const char*> captions[] = {
      {"BSPL", "分析決算書"}, {"CFLOW", "ｷｬｯｼｭ･ﾌﾛｰ"}, {"ZEIMU", "税額表"},
      {"KESIN", "経審結果"},  {"GEKI", "激変緩和"},   {"SIWAKE", "仕訳伝票"}};
  const reports::SheetId ids[] = {reports::SheetId::Analysis,   reports::SheetId::CashFlow,
                                  reports::SheetId::TaxTable,   reports::SheetId::Notice,
                                  reports::SheetId::Mitigation, reports::SheetId::JournalList};
  for (std::size_t i = 0; i < std::size(captions); ++i) {
    const reports::SheetId id = ids[i];
    connect(add(captions[i].first, captions[i].second), &QAction::triggered, this,
            [this, id] { showSheet(id); });
  }
  toolbar_->addSeparator();
  QAction* scale = add("SCALE", "ｽｹｰﾙ");
  auto* menu = new QMenu(this);
  QAction* g100 = menu->addAction(QStringLiteral("100%"));
  g100->setObjectName(QStringLiteral("G100"));
  QAction* g50 = menu->addAction(QStringLiteral("50%"));
  g50->setObjectName(QStringLiteral("G50"));
  keys_["G100"] = g100;
  keys_["G50"] = g50;
  scale->setMenu(menu);
  // The popup opens on a plain click, because the scale key has no handler of its own.
  if (auto* b = qobject_cast<QToolButton*>(toolbar_->widgetForAction(scale)))
    b->setPopupMode(QToolButton::InstantPopup);
  connect(g100, &QAction::triggered, this, [this] { setZoom(reports::kZoom100); });
  connect(g50, &QAction::triggered, this, [this] { setZoom(reports::kZoom50); });
  toolbar_->addSeparator();
  connect(add("CLOSE", "閉じる"), &QAction::triggered, this, [this] { closeOwnWindow(this); });

  keys_["SIWAKE"]->setEnabled(!s_.realData);
  // With the joint-venture form open, KESIN and SIWAKE are the only sheet keys left on, and SIWAKE
  // also depends on realData.
  for (const char* k : {"BSPL", "CFLOW", "GEKI", "ZEIMU"}) keys_[k]->setEnabled(!s_.jvOpen);
}

void DapForm::showSheet(reports::SheetId id) {
  sheet_ = id;
  page_ = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pages_ = s_.pagesOf(id);
  QApplication::restoreOverrideCursor();
  redraw();
  // The call is queued so that the first page is painted before the modal question appears.
  if (pages_.size() > 1) QTimer::singleShot(0, this, &DapForm::offerNextPage);
}

void DapForm::offerNextPage() {
  // The chain stops at the last page, and a Cancel ends it. With three pages, page 0 is drawn, an
  // OK shows page 1 and another OK shows page 2, after which no question follows.
  if (page_ + 1 >= int(pages_.size())) return;
  if (!s_.dialogs.confirmOkCancel(messageCaption(kNextPageTitle), kNextPageText, Icon::Question))
    return;
  ++page_;
  redraw();
  if (page_ + 1 < int(pages_.size())) QTimer::singleShot(0, this, &DapForm::offerNextPage);
}

void DapForm::setZoom(int zoom) {
  zoom_ = zoom;
  redraw();
}

void DapForm::redraw() {
  if (loading_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The zoom multiplies the viewport width: a 640-pixel viewport gives a 1280-pixel page at 100 %
  // and a 640-pixel page at 50 %.
  const int width = std::max(1, container_->viewport()->width()) * zoom_;
  // A blank page is drawn when there are no pages or the index is past the end.
  const reports::PageDrawer empty = [](reports::SheetCanvas&) { return true; };
  const auto& page = page_ < int(pages_.size()) ? pages_[std::size_t(page_)] : empty;
  picture_->setImage(reports::renderPreview(page, width, zoom_, s_.logoFile));
  for (QScrollBar* bar : {container_->horizontalScrollBar(), container_->verticalScrollBar()}) {
    const int size =
        bar == container_->horizontalScrollBar() ? picture_->width() : picture_->height();
    // The steps follow the picture: 10 % per page step and 5 % per arrow, never below 1, so a
    // 1280-pixel picture gets 128 and 64. Every redraw, including those for a resize or a zoom
    // change, returns to the top-left.
    bar->setPageStep(std::max(1, int(std::lround(size * 0.10))));
    bar->setSingleStep(std::max(1, int(std::lround(size * 0.05))));
    bar->setValue(0);
  }
  QApplication::restoreOverrideCursor();
}

void DapForm::printSheet() {
  // Every page of the current sheet is printed, not only the one on show.
  if (!s_.print || pages_.empty()) return;
  s_.print(pages_);
}

void DapForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The container takes its new size when the layout runs; the picture
  // follows it then, once for a burst of resizes.
  if (loading_ || isMinimized() || redrawPending_) return;
  redrawPending_ = true;
  QTimer::singleShot(0, this, [this] {
    redrawPending_ = false;
    redraw();
  });
}

void DapForm::closeEvent(QCloseEvent* e) {
  // As a child of the frame the window's state is its sub-window's.
  const QWidget* w = parentWidget() ? parentWidget() : this;
  // "2" is what startsMaximized treats as maximised; any other state is stored as "0".
  s_.settings.setValue(kSection, "WindowState", w->isMaximized() ? "2" : "0");
  QWidget::closeEvent(e);
}

}  // namespace qn::ui
