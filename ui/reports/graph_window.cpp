/*
 * Shows one analysis graph in a window and lets the user enlarge part of it. DspForm2 builds the
 * toolbar, the status bar and the picture, fetches the graph's drawer from its services and holds
 * the zoom mode and the region on show. GraphPicture, its friend, reads those fields, renders the
 * drawer into a cached image at the window's size and turns a mouse drag into a new region. A
 * change of graph, region or size only empties the cache, and the next paint renders again.
 */
#include "ui/reports/graph_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "reports/canvas/sheet_canvas.h"
#include "reports/qt/qt_canvas.h"
#include "ui/own_window.h"

namespace qn::ui {

using reports::kPageHeight;
using reports::kPageWidth;

namespace {

// Captions for the combo box and the status bar; a kind not listed here gets an empty string.
QString kindCaption(reports::GraphKind k) {
  switch (k) {
    case reports::GraphKind::Indicators:
      return QStringLiteral("経営状況分析(Y点12指標)");
    case reports::GraphKind::Elements:
      return QStringLiteral("経営状況分析(Y点4要素)");
    case reports::GraphKind::Contribution:
      return QStringLiteral("経営状況分析(Y点12指標の寄与度)");
    case reports::GraphKind::Summary:
      return QStringLiteral("総合評点");
    case reports::GraphKind::CompletedWorks:
      return QStringLiteral("平均完成工事高(億円)");
    case reports::GraphKind::StaffPerWorkType:
      return QStringLiteral("(業種別技術職員数値)");
    case reports::GraphKind::OwnCapital:
      return QStringLiteral("(自己資本額数値)");
    case reports::GraphKind::Staff:
      return QStringLiteral("職員数値");
    case reports::GraphKind::CapitalAndStaff:
      return QStringLiteral("自己資本額及び職員数値");
  }
  return {};
}

}  // namespace

// The graph drawn at the picture's size (or its enlarged part), with the
// rectangle being dragged in zoom mode.
class GraphPicture final : public QWidget {
 public:
  explicit GraphPicture(DspForm2* form) : form_(form) {
    setMinimumSize(200, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void invalidate() {
    cache_ = QImage();
    update();
  }

 protected:
  // Renders only when the cache is empty or its size no longer matches, so repaints during a drag
  // only redraw the dotted rectangle over the cached image.
  void paintEvent(QPaintEvent*) override {
    if (cache_.isNull() || cache_.height() != height() || cache_.width() != pageWidth())
      cache_ = render();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(left(), 0, cache_);
    if (dragging_) {
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.drawRect(QRect(from_, to_).normalized());
    }
  }
  void resizeEvent(QResizeEvent*) override { cache_ = QImage(); }
  void mousePressEvent(QMouseEvent* e) override {
    if (!form_->zoomMode_ || e->button() != Qt::LeftButton) return;
    dragging_ = true;
    from_ = to_ = e->position().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    to_ = e->position().toPoint();
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    dragging_ = false;
    to_ = e->position().toPoint();
    // Shifting by left() puts the rectangle in the image's pixels rather than the widget's.
    const QRect r = QRect(from_, to_).normalized().translated(-left(), 0);
    // A drag under 8 pixels either way counts as a click, and the repaint only erases the dotted
    // rectangle.
    if (r.width() < 8 || r.height() < 8) {
      update();
      return;
    }
    // The dragged rectangle in the whole view's pixels.
    QRectF whole = r;
    // With a region already on show, the drag is in enlarged pixels and is scaled back. With the
    // region (100, 50, 200, 150) on a 400 by 300 picture, sx and sy are 0.5, so a drag of (40, 60,
    // 80, 100) becomes (120, 80, 40, 50). Zoom mode stays on, so the next drag enlarges further.
    if (form_->region_) {
      const QRectF cur = *form_->region_;
      const double sx = cur.width() / pageWidth(), sy = cur.height() / height();
      whole = QRectF(cur.x() + r.x() * sx, cur.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    }
    form_->enlarge(whole);
  }

 private:
  // The page is mapped onto 0.9 of the picture's width: a picture wider
  // than the window's height allows is narrowed (and centred), so the whole
  // page shows.
  int pageWidth() const {
    // The height less 40 pixels is turned into a width by the page's aspect and divided by 0.9;
    // the minimum of 1 keeps the image valid in a tiny window.
    const double fit = (height() - 40) * kPageWidth / (0.9 * kPageHeight);
    return std::max(1, std::min(width(), int(fit)));
  }
  int left() const { return (width() - pageWidth()) / 2; }

  QImage render() const {
    const QSize size(pageWidth(), std::max(1, height()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!form_->drawer_) return image;
    QPainter p(&image);
    if (form_->region_) {
      const QRectF r = *form_->region_;
      // One scale for both axes keeps the graph's proportions, so the region fills the image along
      // at least one side. A 200 by 100 region on a 400 by 300 image gets s = 2, spanning the full
      // width and 200 of the 300 rows. The translate moves the region's corner to the origin
      // before scaling.
      const double s = std::min(size.width() / r.width(), size.height() / r.height());
      p.scale(s, s);
      p.translate(-r.x(), -r.y());
    }
    const auto target = reports::Target::GraphWindow;
    // The canvas maps the page onto the whole image size, so the drawer always draws the whole
    // view and the painter's transform picks out the region.
    reports::QtCanvas c(p, target, reports::windowMapping(target, size.width(), size.height()),
                        {target, reports::kZoom50, {}}, form_->s_.logoFile);
    form_->drawer_(c);
    return image;
  }

  DspForm2* form_;
  QImage cache_;
  bool dragging_ = false;
  QPoint from_, to_;
};

DspForm2::DspForm2(GraphServices services, reports::GraphKind kind,
                   std::vector<reports::GraphKind> choices, QWidget* parent)
    : QWidget(parent), s_(std::move(services)), kind_(kind) {
  setWindowTitle(QStringLiteral("経営戦略グラフ表示"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto add = [this](const char* name, const char* caption) {
    QAction* a = toolbar_->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    return a;
  };
  connect(add("PRN", "印刷"), &QAction::triggered, this, &DspForm2::printGraph);
  connect(add("GSTN", "拡大表示"), &QAction::triggered, this, [this] { setZoomMode(true); });
  connect(add("GALL", "全表示"), &QAction::triggered, this, [this] {
    setZoomMode(false);
    region_.reset();
    redraw();
  });
  if (!choices.empty()) {
    auto* box = new QComboBox(toolbar_);
    box->setObjectName(QStringLiteral("GraphKind"));
    for (auto k : choices) box->addItem(kindCaption(k), int(k));
    // A kind missing from the choices selects the first entry. The index is set before the signal
    // is connected, so this does not call showGraph; the constructor's last line draws the graph.
    box->setCurrentIndex(std::max(0, box->findData(int(kind))));
    toolbar_->addSeparator();
    toolbar_->addWidget(box);
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box] { showGraph(reports::GraphKind(box->currentData().toInt())); });
  }
  toolbar_->addSeparator();
  connect(add("RTN", "閉じる"), &QAction::triggered, this, [this] { closeOwnWindow(this); });
  layout->addWidget(toolbar_);
  picture_ = new GraphPicture(this);
  picture_->setObjectName(QStringLiteral("ViewPadEx"));
  layout->addWidget(picture_, 1);
  status_ = new QStatusBar(this);
  layout->addWidget(status_);
  resize(800, 600);
  showGraph(kind);
}

DspForm2::~DspForm2() = default;

QWidget* DspForm2::picture() const {
  return picture_;
}

void DspForm2::showGraph(reports::GraphKind kind) {
  kind_ = kind;
  // A new graph always starts whole, and zoom mode is left as it was.
  region_.reset();
  drawer_ = s_.graphOf(kind);
  status_->showMessage(kindCaption(kind));
  redraw();
}

void DspForm2::setZoomMode(bool on) {
  zoomMode_ = on;
  picture_->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
  status_->showMessage(on ? QStringLiteral("拡大する範囲をマウスで囲んで下さい。")
                          : kindCaption(kind_));
}

void DspForm2::enlarge(const QRectF& region) {
  region_ = region;
  redraw();
}

void DspForm2::redraw() {
  // This only drops the cache; the picture renders again on its next paint.
  picture_->invalidate();
}

void DspForm2::printGraph() {
  // Nothing happens without a print service or a drawer; otherwise the graph goes out as a single
  // page.
  if (s_.print && drawer_) s_.print({drawer_});
}

}  // namespace qn::ui
