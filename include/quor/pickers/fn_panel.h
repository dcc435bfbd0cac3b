// SPDX-License-Identifier: MIT
#pragma once

// The function panel: the groups on the left, the functions of the chosen group on the
// right, captions above both, and under them the chosen function's call template (the
// example label) and description (the hint label), both docked to the bottom edge.
//
// Events, with the panel as sender: OnFunctionChange at the start of every reaction to a
// function choice (the new choice is already readable), OnFunctionGroupChange after the
// user clicked a group and the function list followed. When its window is created the
// panel wires its children and starts on the text functions.

#include <quor/export.h>
#include <quor/catalogue/symbols.h>
#include <quor/ui/panel.h>

namespace quor {

class TQuorFnListBox;
class TQuorFnGroupList;
class TQuorLabel;

class QUOR_EXPORT TQuorFnPanel : public TPanel {
  Q_OBJECT
  Q_PROPERTY(int Distance READ Distance)
  Q_PROPERTY(quor::TFnType FunctionType READ FunctionType WRITE SetFunctionType)
  Q_PROPERTY(quor::TQuorSymbol SelectedFunction READ SelectedFunction WRITE SetSelectedFunction)

 public:
  explicit TQuorFnPanel(QWidget* parent = nullptr);
  ~TQuorFnPanel() override;

  int Distance() const { return distance_; }
  TFnType FunctionType() const;
  void SetFunctionType(TFnType value);
  TQuorSymbol SelectedFunction() const;
  void SetSelectedFunction(TQuorSymbol value);

  // Places the captions and lists above the docked labels.
  void ArrangeControls();

  // The size it is designed for (315 x 225), or more when its fonts need it; at least the
  // captions, a few entries of each list side by side and the labels under them.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The children, in the order they are created.
  TQuorFnListBox* FunctionList() const { return functionList_; }
  TQuorFnGroupList* GroupList() const { return groupList_; }
  TQuorLabel* HintLabel() const { return hintLabel_; }
  TQuorLabel* ExampleLabel() const { return exampleLabel_; }
  TQuorLabel* GroupCaption() const { return groupCaption_; }
  TQuorLabel* FunctionCaption() const { return functionCaption_; }

 Q_SIGNALS:
  void OnFunctionGroupChange();
  void OnFunctionChange();

 protected:
  void CreateWnd() override;
  void Resize() override;

 private:
  void GroupReaction();
  void FunctionReaction();
  void FontReaction();

  TQuorFnListBox* functionList_ = nullptr;
  TQuorFnGroupList* groupList_ = nullptr;
  TQuorLabel* hintLabel_ = nullptr;
  TQuorLabel* exampleLabel_ = nullptr;
  TQuorLabel* groupCaption_ = nullptr;
  TQuorLabel* functionCaption_ = nullptr;
  int distance_ = 2;
};

}  // namespace quor
