// SPDX-License-Identifier: MIT
#pragma once

// What every stand-in control shares with the platform's control classes: the integer
// tag, the help topic, docking to an edge of the parent, the Visible flag of the control
// itself, and the moment its native window is created.
//
// The platform creates a control's window on first need and runs the control's
// CreateWnd then; a parent's window always exists before its children's. Qt widgets have
// no such moment that code can rely on, so a control here creates its "window" when it is
// first shown or when it asks for it with HandleNeeded(), which the item and selection
// accessors of the list controls do. CreateWnd runs once per creation; RecreateWnd runs
// it again.

#include <QWidget>
#include <cstdint>
#include <string>

#include <quor/export.h>

namespace quor {

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

class TControl;

// A parent that places its docked children (the panel).
class QUOR_EXPORT TAlignHost {
 public:
  virtual ~TAlignHost() = default;
  // A child's Align changed: it docks to its new edge, or leaves the docking with alNone.
  virtual void AlignChanged(TControl& /*control*/) { AlignControls(); }
  // Places the docked children now.
  virtual void AlignControls() = 0;
};

class QUOR_EXPORT TControl {
 public:
  explicit TControl(QWidget* self) : self_(self) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  QWidget* Widget() const { return self_; }

  // Position and size in the parent's coordinates.
  int Left() const { return self_->x(); }
  int Top() const { return self_->y(); }
  int Width() const { return self_->width(); }
  int Height() const { return self_->height(); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // Moves and sizes the control at once; controls that arrange their children react
  // immediately, whether or not they are on screen.
  void SetBounds(int left, int top, int width, int height);

  // The control's own visibility flag: true unless the control was hidden, whatever its
  // parents show.
  bool Visible() const;
  void SetVisible(bool visible) { self_->setVisible(visible); }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int topic) { helpContext_ = topic; }
  std::string Hint() const;
  void SetHint(const std::string& hint);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  // The height the control wants at the given width when docked to a top or bottom edge.
  virtual int AlignedHeight(int /*width*/) const { return Height(); }

  bool HandleAllocated() const { return created_; }
  // Creates the window (and first the parents' windows) unless it exists.
  void HandleNeeded();
  void RecreateWnd();

 protected:
  // Runs when the window has just been created.
  virtual void CreateWnd() {}
  // Runs after SetBounds has moved or sized the control.
  virtual void BoundsSet() {}
  // Asks the parent to place its docked children again.
  void RequestAlign();

  // Hooks for the Qt event handlers of the derived widgets.
  void HandleShowEvent();

 private:
  QWidget* self_;
  int tag_ = 0;
  int helpContext_ = 0;
  TAlign align_ = alNone;
  bool created_ = false;
};

}  // namespace quor
