// SPDX-License-Identifier: MIT
#pragma once

// The platform's panel: a container with a raised bevel and a centred caption that docks
// the children whose Align is set (top edges first, then bottom, left, right, client;
// among children docked to the same edge, the one created first sits at the edge). A
// layout of its own places them inside the bevels and the border, at once whenever the
// panel's bounds or a docked child change, also while the panel is hidden.
// Resize() runs after every change of its size or position, at once also while hidden.

#include <QFrame>
#include <string>

#include <quor/export.h>
#include <quor/ui/control.h>

namespace quor {

class TDockLayout;

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

class QUOR_EXPORT TPanel : public QFrame, public TControl, public TAlignHost {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ QCaption WRITE SetQCaption NOTIFY CaptionChanged)
  Q_PROPERTY(quor::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
  Q_PROPERTY(quor::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
  Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
  Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  explicit TPanel(QWidget* parent = nullptr);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  QString QCaption() const;
  void SetQCaption(const QString& caption);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  // The area inside the bevels and the border, where docked children go.
  QRect ClientRect() const;
  void AlignChanged(TControl& control) override;
  void AlignControls() override;

 Q_SIGNALS:
  // After every change of size or position, at once also while hidden.
  void OnResize();
  void CaptionChanged();

 protected:
  // After a change of size or position; raises OnResize.
  virtual void Resize();
  void BoundsSet() override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void childEvent(QChildEvent* event) override;

 private:
  void BoundsChanged();
  int Inset() const;  // the bevels and the border, on each side
  // The bevels and the border changed: the docked children get the new inner area.
  void InsetChanged();

  std::string caption_;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TDockLayout* dock_;
  bool aligning_ = false;
};

}  // namespace quor
