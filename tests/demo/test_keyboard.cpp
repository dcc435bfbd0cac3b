// SPDX-License-Identifier: MIT
// The keyboard reaches everything: Tab cycles through every control of each page, the
// grid, the navigator and the tab bar included; Enter in a formula box acts; after a
// compile error the box has the focus back with the offending token selected, and the
// error is shown with the error icon.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "conditions/filter_navigator.h"
#include "conditions/simple_designer.h"
#include "pickers/fn_group_list.h"
#include "pickers/quor_params.h"
#include "db/dataset.h"
#include "db/table.h"
#include "demo/integral_page.h"
#include "demo/tab_rows.h"
#include "demo_user.h"
#include "engine/quor.h"
#include "engine/quor_list.h"
#include "ui/qt_platform.h"
#include "ui/translations.h"

namespace quor::testing {
namespace {

using DemoKeyboardTest = DemoWindowTest;

// The widgets that Tab visits, from the tab bar round to it again (empty when the round
// never comes back).
std::vector<QWidget*> TabRound(demo::TabRows* tabs) {
  std::vector<QWidget*> visited;
  tabs->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 300; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (focus == tabs) return visited;
    visited.push_back(focus);
  }
  return {};
}

bool Reaches(const std::vector<QWidget*>& round, QWidget* target) {
  for (QWidget* w : round)
    if (w == target || target->isAncestorOf(w)) return true;
  return false;
}

TEST_F(DemoKeyboardTest, TabGoesRoundEveryControlOfEachPageAndTheTabBar) {
  ActivateWindow();
  for (int page = 0; page < Form::kPageCount; ++page) {
    SCOPED_TRACE(Form::PageFileName(page));
    ShowPage(page);
    const std::vector<QWidget*> round = TabRound(form_->Tabs());
    ASSERT_FALSE(round.empty()) << "Tab never comes back to the tab bar";
    // Every control of the page that takes the focus with Tab is on the round.
    for (QWidget* w : form_->Pages()->widget(page)->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(form_.get()) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        continue;
      if (qobject_cast<QAbstractButton*>(w) && qobject_cast<QAbstractButton*>(w)->isCheckable() &&
          !qobject_cast<QAbstractButton*>(w)->isChecked())
        continue;  // radio items: Tab stops at the chosen one
      if (w->focusProxy()) continue;
      EXPECT_TRUE(Reaches(round, w)) << w->metaObject()->className() << " "
                                     << w->objectName().toStdString();
    }
  }
  // The grids and navigators in particular.
  ShowPage(Form::pgQuor);
  const std::vector<QWidget*> round = TabRound(form_->Tabs());
  EXPECT_TRUE(Reaches(round, form_->GR1));
  EXPECT_TRUE(Reaches(round, form_->QuorDBNavigator1));
  EXPECT_TRUE(Reaches(round, form_->CF));

  // With the focus on the tab bar, the arrows choose the pages.
  form_->Tabs()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form_->Tabs(), Qt::Key_Right);
  EXPECT_EQ(form_->Pages()->currentIndex(), Form::pgQuorList);
  QTest::keyClick(form_->Tabs(), Qt::Key_Left);
  QTest::keyClick(form_->Tabs(), Qt::Key_Left);
  EXPECT_EQ(form_->Pages()->currentIndex(), Form::pgAbout);
}

TEST_F(DemoKeyboardTest, EnterInTheFilterBoxFiltersAndInTheFieldBoxAddsTheField) {
  ActivateWindow();
  ShowPage(Form::pgQuor);
  form_->CF->setFocus();
  SelectAllAndType("Between(Planet,5,10)");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(form_->QUOR_FILTER->Expression(), "Between(Planet,5,10)");
  EXPECT_EQ(Marked(form_->GR1), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(form_->CF->count(), 6) << "Enter adds nothing to the list";

  form_->EC->setFocus();
  SelectAllAndType("Planet*2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  TField* field = form_->PLANETKY->FindField("QuorCalc");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Index(), 0);

  ShowPage(Form::pgQuorList);
  form_->CB2->setFocus();
  SelectAllAndType("Planet*3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(form_->LblFields->text(), "QuorList fields\r\nEC0 - Planet*3");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoKeyboardTest, AfterACompileErrorTheBoxHasTheFocusAndTheTokenSelected) {
  ActivateWindow();
  struct Case {
    QComboBox* Form::*box;
    int page;
    const char* text;
    const char* selected;
    int caret;
  };
  const Case cases[] = {
      {&Form::CF, Form::pgQuor, "Between(Planet,5,10) or Planeta>2", "Planeta", 31},
      {&Form::CF, Form::pgQuor, "Copy(Name,1,2)='E' and Nme='x'", "Nme", 26},
      {&Form::EC, Form::pgQuor, "Year(Dat)+1", "Dat", 8},
      {&Form::CB2, Form::pgQuorList, "Planet*2)", ")", 9},
      {&Form::CF, Form::pgQuor, "Pos('ren,Name)>0", "", 16},  // past the end: the caret there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform_.messages.clear();
    QComboBox* box = form_.get()->*c.box;
    ShowPage(c.page);
    box->setFocus();
    SelectAllAndType(c.text);
    form_->Tabs()->setFocus();  // the user goes on elsewhere, then presses Enter in the box
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].rfind("Error in position", 0), 0u) << platform_.messages[0];
    EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit());
    EXPECT_EQ(box->lineEdit()->selectedText().toStdString(), c.selected);
    EXPECT_EQ(box->lineEdit()->cursorPosition(), c.caret);
  }
  EXPECT_EQ(form_->PLANETKY->FindField("QuorCalc"), nullptr);
  EXPECT_EQ(form_->EL->Count(), 0);
}

TEST_F(DemoKeyboardTest, ACompileErrorIsShownWithTheErrorIcon) {
  InstallQtPlatformServices();
  std::vector<QMessageBox::Icon> icons;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      icons.push_back(box->icon());
      box->accept();
    }
  });
  closer.start();
  ActivateWindow();
  ShowPage(Form::pgQuor);
  form_->CF->setFocus();
  SelectAllAndType("Planeta>2");
  QTest::keyClick(form_->CF->lineEdit(), Qt::Key_Return);
  closer.stop();
  SetPlatformServices(&platform_);
  EXPECT_EQ(icons, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
}


// The letter after a mnemonic's mark in `text` (0 without one; "&&" is a plain "&").
QChar Mnemonic(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

// Every push button, radio item and labelled box of each page has a mnemonic, none two
// alike on a page, in each language; Alt with the letter reaches the control.
TEST_F(DemoKeyboardTest, EveryButtonAndLabelledBoxHasItsOwnMnemonicOnItsPage) {
  for (const char* language : {"en", "sk", "cs"}) {
    SCOPED_TRACE(language);
    form_.reset();
    InstallTranslations(QLocale(QString::fromLatin1(language)));
    form_ = std::make_unique<Form>();
    form_->show();
    ActivateWindow();
    for (int page = 0; page < Form::kPageCount; ++page) {
      SCOPED_TRACE(Form::PageFileName(page));
      QWidget* shown = ShowPage(page);
      QApplication::processEvents();
      std::map<QChar, QString> taken;
      auto take = [&](const QString& text, QWidget* target) {
        const QChar letter = Mnemonic(text);
        if (letter.isNull()) {
          ADD_FAILURE() << "no mnemonic: " << text.toStdString();
          return;
        }
        const auto [at, added] = taken.emplace(letter, text);
        if (!added)
          ADD_FAILURE() << "mnemonic " << QString(letter).toStdString() << " twice: "
                        << at->second.toStdString() << ", " << text.toStdString();
        (void)target;
      };
      for (QAbstractButton* b : shown->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(shown) && !b->text().isEmpty() && !qobject_cast<QToolButton*>(b))
          take(b->text(), b);
      for (QLabel* l : shown->findChildren<QLabel*>())
        if (l->isVisibleTo(shown) && l->buddy()) take(l->text(), l->buddy());
    }
  }
  InstallTranslations(QLocale(QLocale::English));
  form_ = std::make_unique<Form>();
  form_->show();
  ActivateWindow();

  // Alt with a label's letter puts the focus in its box; with a button's, presses it.
  ShowPage(Form::pgIntegral);
  QTest::keyClick(form_.get(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form_->Integral->Steps());
  ShowPage(Form::pgQuor);
  form_->CF->setFocus();
  QTest::keyClick(form_.get(), Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(form_->EC->hasFocus() || form_->EC->lineEdit()->hasFocus());
  // A letter that is no mnemonic types nothing into the box.
  form_->CF->setFocus();
  Type(form_->CF, "Planet>2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(form_->CF->currentText(), "Planet>2");
}

// The nested-function buttons of the parameters take Tab focus: the nested dialog is
// reached by keyboard.
TEST_F(DemoKeyboardTest, TheNestedFunctionButtonsAreReachedByTab) {
  ActivateWindow();
  ShowPage(Form::pgFnPanel);
  const std::vector<QWidget*> round = TabRound(form_->Tabs());
  int buttons = 0;
  for (QToolButton* b : form_->ARGS->findChildren<QToolButton*>()) {
    if (!b->isVisibleTo(form_.get())) continue;
    ++buttons;
    EXPECT_TRUE(Reaches(round, b)) << b->objectName().toStdString();
  }
  EXPECT_GT(buttons, 0);

  // Space on the button opens the nested function's dialog over the window, in the
  // window's font.
  QToolButton* first = nullptr;
  for (QToolButton* b : form_->ARGS->findChildren<QToolButton*>())
    if (b->isVisibleTo(form_.get()) && !first) first = b;
  ASSERT_NE(first, nullptr);
  first->setFocus(Qt::TabFocusReason);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    seen = true;
    const QPoint off = dialog->frameGeometry().center() - form_->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 8) << dialog->x() << "," << dialog->y();
    EXPECT_EQ(dialog->font().pixelSize(), form_->font().pixelSize());
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::keyClick(first, Qt::Key_Space);
  EXPECT_TRUE(seen);
}

// Grids and lists show that they have the focus: the frame of a focused view is drawn
// otherwise than without it.
TEST_F(DemoKeyboardTest, GridsAndListsShowTheFocus) {
  ActivateWindow();
  for (const auto& [page, view] : std::vector<std::pair<int, QAbstractItemView*>>{
           {Form::pgQuor, form_->GR1},
           {Form::pgLists, static_cast<QAbstractItemView*>(form_->GL)}}) {
    ShowPage(page);
    form_->Tabs()->setFocus();
    QApplication::processEvents();
    const QImage unfocused = view->grab().toImage();
    view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = view->grab().toImage();
    // The frame's edge, away from the current cell, changes.
    bool differs = false;
    for (int x = 0; x < focused.width() && !differs; ++x)
      differs =
          focused.pixel(x, focused.height() - 1) != unfocused.pixel(x, unfocused.height() - 1);
    EXPECT_TRUE(differs) << view->metaObject()->className();
  }
}


// Tab goes through each page in reading order: down a column, and left to right along a
// row; it never steps back up the same column or leftwards along the same row. Alt with a
// label's letter puts the focus in the label's box on every page.
TEST_F(DemoKeyboardTest, TabGoesInReadingOrderAndEveryLabelsMnemonicReachesItsBox) {
  ActivateWindow();
  for (int page = 0; page < Form::kPageCount; ++page) {
    SCOPED_TRACE(Form::PageFileName(page));
    QWidget* shown = ShowPage(page);
    QApplication::processEvents();
    std::vector<std::pair<QWidget*, QRect>> stops;
    for (QWidget* w : TabRound(form_->Tabs())) {
      if (!shown->isAncestorOf(w)) continue;
      // A box's own edit stands for the box.
      QWidget* control = w;
      if (auto* box = qobject_cast<QComboBox*>(w->parentWidget())) control = box;
      stops.emplace_back(control, QRect(control->mapTo(shown, QPoint(0, 0)), control->size()));
    }
    for (size_t i = 1; i < stops.size(); ++i) {
      const QRect& a = stops[i - 1].second;
      const QRect& b = stops[i].second;
      const bool sameColumn = b.left() < a.right() && a.left() < b.right();
      const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
      const bool backUp = sameColumn && b.bottom() < a.top();
      const bool leftwards = sameRow && b.right() < a.left();
      EXPECT_FALSE(backUp || leftwards)
          << stops[i - 1].first->metaObject()->className() << " then "
          << stops[i].first->metaObject()->className();
    }
    for (QLabel* l : shown->findChildren<QLabel*>()) {
      if (!l->isVisibleTo(shown) || !l->buddy()) continue;
      form_->Tabs()->setFocus();
      const QChar letter = Mnemonic(l->text());
      QTest::keyClick(form_.get(), letter.toLatin1(), Qt::AltModifier);
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus == l->buddy() || l->buddy()->isAncestorOf(focus))
          << l->text().toStdString();
    }
  }
}

}  // namespace
}  // namespace quor::testing
