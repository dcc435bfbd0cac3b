// SPDX-License-Identifier: MIT
#include "demo/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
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

void ShowAsPanel(QWidget* widget) {
  widget->setBackgroundRole(QPalette::Button);
  widget->setAutoFillBackground(true);
}

QGroupBox* Group(QWidget* parent, const QString& title, bool silver) {
  auto* g = new QGroupBox(title, parent);
  if (silver) ShowAsPanel(g);
  return g;
}

QVBoxLayout* GroupColumn(QGroupBox* group) {
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  column->setSpacing(kSpacing);
  return column;
}

QLabel* Text(QWidget* parent, const QString& text, bool centred) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  return l;
}

QPushButton* Button(QWidget* parent, const QString& caption) {
  return new QPushButton(caption, parent);
}

QComboBox* EditCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  // Enter acts (the owner connects it); it does not add the typed text to the list.
  c->setInsertPolicy(QComboBox::NoInsert);
  // The formulas are long: the box takes the width its column gives it, not theirs.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(12);
  c->addItems(items);
  c->setCurrentIndex(-1);
  return c;
}

QButtonGroup* RadioGroup(QWidget* parent, const QString& title, int columns,
                         const QStringList& items) {
  auto* box = Group(parent, title, false);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  grid->setSpacing(kSpacing);
  auto* group = new QButtonGroup(box);
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* r = new QRadioButton(items[i], box);
    grid->addWidget(r, i % rows, i / rows);
    group->addButton(r, i);
  }
  if (!items.isEmpty()) group->button(0)->setChecked(true);
  return group;
}

QGroupBox* RadioBox(QButtonGroup* group) { return static_cast<QGroupBox*>(group->parent()); }

}  // namespace quor::demo

namespace quor::demo {

namespace {

// Catches Enter in an editable combo box, and an Alt+letter that is no mnemonic. The box
// hands keys on to its edit, which lets Enter go back to the box: a plain returnPressed
// connection would act twice.
class EnterKey : public QObject {
 public:
  EnterKey(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    // Alt with a letter is a mnemonic; one that belongs to no control types nothing.
    if ((press->modifiers() & Qt::AltModifier) && !(press->modifiers() & Qt::ControlModifier) &&
        !press->text().isEmpty())
      return true;
    const int key = press->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    GuardEvent(action_);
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

void ActOnEnterIn(QWidget* widget, std::function<void()> action) {
  widget->installEventFilter(new EnterKey(widget, std::move(action)));
}

}  // namespace quor::demo
