// SPDX-License-Identifier: MIT
#include "demo/about_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <utility>

#include "demo/maker.h"
#include "demo/widgets.h"
#include "rtl/platform.h"

namespace quor::demo {

// Builds an about box of fixed size from plain labels and turns mouse clicks into one of two
// outcomes: opening a link or closing the box. The box filters the events of its two link labels,
// so clicks on them end in eventFilter. Clicks elsewhere reach the press and release handlers,
// which share pressed_ to recognise a full click.
void AddShadowTitle(QWidget* parent, int grayLeft, int grayTop, int yellowLeft, int yellowTop) {
  const QFont font = TitleFont();
  auto makeTitle = [&](int left, int top, const char* color) {
    auto* label = new QLabel("QUOR library.", parent);
    label->setFont(font);
    label->setStyleSheet(QString("color: %1; background: transparent;").arg(color));
    // Sized after the font is set, because no layout does it and the text's extent depends on the
    // font.
    label->adjustSize();
    label->move(left, top);
    return label;
  };
  makeTitle(grayLeft, grayTop, "gray");
  makeTitle(yellowLeft, yellowTop, "yellow")->raise();
}

TAboutFmt::TAboutFmt(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutFmt");
  setWindowTitle("AboutFmt");
  setFixedSize(413, 214);
  setFont(DesignFont());

  // Yellow lies 3 pixels right of and below gray, leaving gray visible at the upper left.
  AddShadowTitle(this, 50, 16, 53, 19);
  auto line = [this](int top, const QString& text) {
    auto* label = new QLabel(text, this);
    label->adjustSize();
    label->move(96, top);
    return label;
  };
  line(88, "Quor library, version 2.0");
  line(112, "Expressions typed by users, computed at run time.");
  label3_ = line(136, QString("EMail : ") + kMakerMail);
  label4_ = line(160, QString("WEB : ") + kMakerWeb);
  // Both pointers must be set before either filter is installed, since eventFilter compares
  // against both.
  for (QLabel* link : {label3_, label4_}) {
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
}

// Returning true matters: a plain label ignores mouse presses, and Qt would then offer them to the
// box.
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
  pressed_ = event->button() == Qt::LeftButton;
  QDialog::mousePressEvent(event);
}

void TAboutFmt::mouseReleaseEvent(QMouseEvent* event) {
  // A click anywhere else closes the box, which has no button of its own.
  const QPoint at = event->position().toPoint();
  const bool onLink = label3_->geometry().contains(at) || label4_->geometry().contains(at);
  // A left release clears pressed_ even over a link, so a press on the box released there leaves
  // it open.
  if (event->button() == Qt::LeftButton && std::exchange(pressed_, false) && !onLink) {
    accept();
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

void TAboutFmt::Label3Click() { Platform().ShellOpen(std::string("mailto:") + kMakerMail); }

void TAboutFmt::Label4Click() { Platform().ShellOpen(kMakerWeb); }

}  // namespace quor::demo
