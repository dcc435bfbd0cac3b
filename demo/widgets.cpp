// SPDX-License-Identifier: MIT
#include "demo/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "ui/event_guard.h"

namespace quor::demo {

// Makes the fonts, panels and controls of pages laid out in fixed pixels. Each builder creates its
// control under the parent passed in, so Qt's parent ownership frees it and callers keep plain
// pointers. RadioGroup builds on Group for its frame, and ActOnEnter adds key handling to a combo
// box that must already be editable, as one from EditCombo is.
QFont DesignFont() {
  QFont font;
  font.setPixelSize(11);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

QFont TitleFont() {
  QFont font("Arial");
  font.setBold(true);
  font.setPixelSize(48);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

void DockLeft(QWidget* page, QWidget* panel, int width) {
  panel->setFixedWidth(width);
  // A widget holds one layout at a time, so a page takes either this or FillRightOf, not both.
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(panel);
  // The stretch takes the remaining width, which keeps the panel against the left edge.
  row->addStretch(1);
}

void FillRightOf(QWidget* page, QWidget* panel, int left) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(left, 0, 0, 0);
  row->addWidget(panel);
}

QGroupBox* Group(QWidget* parent, const QString& title, int left, int top, int width,
                 int height, bool silver) {
  auto* g = new QGroupBox(title, parent);
  g->setGeometry(left, top, width, height);
  if (silver) {
    // A child widget does not paint its Window colour by itself; without this the silver set below
    // would not fill the box.
    g->setAutoFillBackground(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    g->setPalette(p);
  }
  return g;
}

QLabel* Text(QWidget* parent, const QString& text, int left, int top, int width, int height,
             bool centred) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(left, top, width, height);
  l->setWordWrap(true);
  l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(left, top, width, height);
  return b;
}

QComboBox* EditCombo(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  // Enter acts (the owner connects it); it does not add the typed text to the list.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  // Adding items to an empty box selects the first one; -1 undoes that, so the edit starts without
  // text.
  c->setCurrentIndex(-1);
  c->setGeometry(left, top, width, c->sizeHint().height());
  return c;
}

QButtonGroup* RadioGroup(QWidget* parent, const QString& title, int left, int top, int width,
                         int height, int columns, const QStringList& items) {
  auto* box = Group(parent, title, left, top, width, height, false);
  // Owned by the box, so the group goes when the box does.
  auto* group = new QButtonGroup(box);
  // Rounds up, so 5 items in 2 columns give (5 + 1) / 2 = 3 rows; `columns` must be at least 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  const int cellWidth = (width - 8) / columns;
  const int cellHeight = (height - 20) / std::max(rows, 1);
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    // Items run down each column before the next: with 3 rows, item 4 stands in column 1, row 1. A
    // cell lower than 17 pixels still gets a button of 17.
    r->setGeometry(6 + (i / rows) * cellWidth, 16 + (i % rows) * cellHeight, cellWidth,
                   std::max(cellHeight, 17));
    // The id is the item's index, which the choice of button 0 below relies on.
    group->addButton(r, i);
  }
  // Without items there is no button 0 to check.
  if (!items.isEmpty()) group->button(0)->setChecked(true);
  return group;
}

}  // namespace quor::demo

namespace quor::demo {

namespace {

// Catches Enter in an editable combo box. The box hands keys on to its edit, which lets
// Enter go back to the box: a plain returnPressed connection would act twice.
class EnterKey : public QObject {
 public:
  EnterKey(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    GuardEvent(action_);
    // True ends the key here, so neither the edit nor the box handles it further and one press
    // runs the action once.
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void ActOnEnter(QComboBox* box, std::function<void()> action) {
  // The key comes to the box, which has the focus, or to its edit when that has it.
  auto* filter = new EnterKey(box, std::move(action));
  // One filter serves both objects and belongs to the box, so it lives as long as the box.
  box->installEventFilter(filter);
  box->lineEdit()->installEventFilter(filter);
}

}  // namespace quor::demo
