// SPDX-License-Identifier: MIT
#pragma once

// The platform's label: a caption drawn on the parent, sizing itself to its text when
// AutoSize is on (the height only when it word-wraps or is docked to an edge, where the
// width is given). An empty caption is still one line high.

#include <QColor>
#include <QWidget>
#include <string>

#include "ui/control.h"

namespace quor {

class TCustomLabel : public QWidget, public TControl {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption NOTIFY CaptionChanged)
  Q_PROPERTY(quor::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TCustomLabel(QWidget* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  QString QCaption() const;
  void SetQCaption(const QString& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // An invalid colour (the default) lets the parent's background show through.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);

  int AlignedHeight(int width) const override;
  QSize sizeHint() const override { return size(); }

 Q_SIGNALS:
  void CaptionChanged();
  // After the font changed, its own or one passed on by the parent.
  void OnFontChange();

 protected:
  // Fits the size to the caption when AutoSize is on.
  void AdjustBounds();
  int TextFlags() const;
  QRect TextRect(int width) const;

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  QColor color_;
};

}  // namespace quor
