// SPDX-License-Identifier: MIT
#include "demo/about_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "demo/maker.h"
#include "demo/widgets.h"
#include "rtl/platform.h"

namespace quor::demo {

namespace {

// "QUOR library." in the title face, grey and a few pixels down and right of it in
// yellow above, as a shadow; one widget, so the layouts give it the room of both.
class ShadowTitleWidget : public QWidget {
 public:
  ShadowTitleWidget(QWidget* parent, QPoint shadowOffset)
      : QWidget(parent), offset_(shadowOffset) {
    setFont(TitleFont());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // The text's width plus the shadow's shift in either direction and 2 pixels more: an offset of
  // (-4, -3) asks for 6 pixels over the text's width and 3 over the font's height.
  QSize sizeHint() const override {
    const QFontMetrics m(font());
    return QSize(m.horizontalAdvance(kTitle) + std::abs(offset_.x()) + 2,
                 m.height() + std::abs(offset_.y()));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    const int ascent = QFontMetrics(font()).ascent();
    // The baseline origin of the grey copy. A negative offset moves the yellow copy left or up, so
    // the grey one starts that much further in: (-4, -3) puts grey at x 4 and yellow at 0, while
    // (3, 3) puts grey at 0 and yellow at 3.
    const QPoint gray(std::max(0, -offset_.x()), std::max(0, -offset_.y()) + ascent);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(gray, kTitle);
    // Yellow is painted second, so it covers the grey where the two overlap.
    painter.setPen(QColor(255, 255, 0));
    painter.drawText(gray + offset_, kTitle);
  }

 private:
  static constexpr const char* kTitle = "QUOR library.";
  QPoint offset_;
};

}  // namespace

QWidget* ShadowTitle(QWidget* parent, QPoint shadowOffset) {
  return new ShadowTitleWidget(parent, shadowOffset);
}

// Takes the top left corner of each copy and places the widget at the smaller of each coordinate:
// 50, 16 and 53, 19 give the offset (3, 3) and a widget at (50, 16).
void AddShadowTitle(QWidget* parent, int grayLeft, int grayTop, int yellowLeft, int yellowTop) {
  QWidget* title = ShadowTitle(parent, QPoint(yellowLeft - grayLeft, yellowTop - grayTop));
  // No layout holds this widget, so it takes its size from the size hint here.
  title->adjustSize();
  title->move(std::min(grayLeft, yellowLeft), std::min(grayTop, yellowTop));
}

TAboutFmt::TAboutFmt(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutFmt");
  setWindowTitle("AboutFmt");
  setFixedSize(413, 214);
  setFont(DesignFont());

  AddShadowTitle(this, 50, 16, 53, 19);
  auto line = [this](int top, const QString& text) {
    auto* label = new QLabel(text, this);
    label->adjustSize();
    label->move(96, top);
    return label;
  };
  line(88, tr("Quor library, version 2.0"));
  line(112, tr("Expressions typed by users, computed at run time."));
  label3_ = line(136, QString("EMail : ") + kMakerMail);
  label4_ = line(160, QString("WEB : ") + kMakerWeb);
  for (QLabel* link : {label3_, label4_}) {
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
}

bool TAboutFmt::eventFilter(QObject* watched, QEvent* event) {
  if (watched != label3_ && watched != label4_) return QDialog::eventFilter(watched, event);
  // A link click opens the link and leaves the box open: neither half of it reaches the
  // box.
  if (event->type() == QEvent::MouseButtonPress) return true;
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == label3_) Label3Click();
    if (watched == label4_) Label4Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutFmt::mousePressEvent(QMouseEvent* event) {
  // A press of another button clears the flag.
  pressed_ = event->button() == Qt::LeftButton;
  QDialog::mousePressEvent(event);
}

void TAboutFmt::mouseReleaseEvent(QMouseEvent* event) {
  // A click anywhere else closes the box, which has no button of its own.
  const QPoint at = event->position().toPoint();
  // The box keeps the mouse from press to release, so a press on it that is let go over a link
  // still arrives here. The labels are direct children, so their geometry is in the same
  // coordinates as `at`.
  const bool onLink = label3_->geometry().contains(at) || label4_->geometry().contains(at);
  // Only a left release reaches the exchange, which clears the flag even over a link; without a
  // left press on the box before it, a release closes nothing.
  if (event->button() == Qt::LeftButton && std::exchange(pressed_, false) && !onLink) {
    accept();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void TAboutFmt::Label3Click() { Platform().ShellOpen(std::string("mailto:") + kMakerMail); }

void TAboutFmt::Label4Click() { Platform().ShellOpen(kMakerWeb); }

}  // namespace quor::demo
