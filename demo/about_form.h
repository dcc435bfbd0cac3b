// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;

namespace quor::demo {

// The about box; shown without waiting as the splash at start-up and modally from the
// first page of the main window. A click on it, away from the two links, closes it, as
// does Escape.
class TAboutFmt : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutFmt(QWidget* parent = nullptr);

  QLabel* Label3() const { return label3_; }
  QLabel* Label4() const { return label4_; }

  // The link labels: a new mail message to the maker, the maker's web page.
  void Label3Click();
  void Label4Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label3_;
  QLabel* label4_;
  bool pressed_ = false;  // the left button went down on the box, away from the links
};

// The title "QUOR library." drawn twice, grey below and yellow above, as a shadow: a
// widget for a layout, and one placed at fixed positions (the about box).
QWidget* ShadowTitle(QWidget* parent, QPoint shadowOffset);
void AddShadowTitle(QWidget* parent, int grayLeft, int grayTop, int yellowLeft, int yellowTop);

}  // namespace quor::demo
