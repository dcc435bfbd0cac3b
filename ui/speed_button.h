// SPDX-License-Identifier: MIT
#pragma once

// The platform's speed button: a small flat button showing a glyph, that takes no focus.

#include <QPixmap>
#include <QToolButton>
#include <string>

#include "ui/control.h"

namespace quor {

class TSpeedButton : public QToolButton, public TControl {
  Q_OBJECT
  Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(QString Caption READ text WRITE SetQCaption)
  Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TSpeedButton(QWidget* parent = nullptr);

  QPixmap Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetQCaption(const QString& caption);
  bool Flat() const { return autoRaise(); }
  void SetFlat(bool flat) { setAutoRaise(flat); }
  // A line-art glyph (one colour on a transparent ground) is drawn in the palette's
  // button text colour rather than its own, so it stays seen on a dark palette.
  void SetGlyphIsLineArt(bool lineArt) {
    lineArt_ = lineArt;
    update();
  }

  // Presses the button as the user does.
  void Click();

 Q_SIGNALS:
  void OnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  // The glyph at its own size, centred, over the button's face (shifted when pressed).
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap glyph_;
  bool lineArt_ = false;
};

}  // namespace quor
