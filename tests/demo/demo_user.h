// SPDX-License-Identifier: MIT
#pragma once

// The main window under test, driven as a user drives it: typing into boxes, clicking
// buttons and radio items, picking list items. Mouse clicks go through the application
// object, so an error raised by a handler reaches the application's handler and is shown
// as a message, as in the program. Messages, prompts and shell requests are recorded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "db/table.h"
#include "demo/main_form.h"
#include "rtl/platform.h"
#include "ui/db_grid.h"
#include "tests/qt_user.h"
#include "ui/qt_text.h"

namespace quor::testing {

class RecordingPlatform : public PlatformServices {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Answers the prompts with `answers` in turn; cancels when none is left.
  bool InputQuery(const std::string& caption, const std::string& prompt,
                  std::string& value) override {
    prompts.push_back(caption + " / " + prompt);
    if (answers.empty()) return false;
    value = answers.front();
    answers.pop_front();
    return true;
  }
  bool ShellOpen(const std::string& target) override {
    opened.push_back(target);
    return shellOpens;
  }
  bool shellOpens = true;  // whether a program was there to open the target

  std::vector<std::string> messages;
  std::vector<std::string> prompts;
  std::vector<std::string> opened;
  std::deque<std::string> answers;
};

// A button's click; a radio item is clicked on its round mark.
inline void Click(QAbstractButton* button) {
  const QRect r = button->rect();
  ClickAt(button, qobject_cast<QRadioButton*>(button) ? QPoint(r.height() / 2, r.center().y())
                                                      : r.center());
}

inline void ClickItem(QListWidget* list, int index) {
  list->scrollToItem(list->item(index));
  ClickAt(list->viewport(), list->visualItemRect(list->item(index)).center());
}

// Typing: the edit's text is selected and the keys replace it.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  if (text.isEmpty()) {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
  } else {
    QKeyEvent keys(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &keys);
  }
}
inline void Type(QComboBox* box, const QString& text) { Type(box->lineEdit(), text); }

// Choosing an item from a combo box's list.
inline void Pick(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}
inline void Pick(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0) throw std::logic_error("no item " + text.toStdString());
  Pick(box, index);
}

// The main window on the sample table next to the test program, with a history store and
// HTML page of its own in a fresh folder whose name goes beyond ASCII.
class DemoWindowTest : public ::testing::Test {
 protected:
  using Form = demo::TForm1;

  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    dataDir_ = root_.path() + QString::fromUtf8("/d\xC3\xA1ta");
    savedDataDir_ = qgetenv("QUOR_DEMO_DATA_DIR");
    qputenv("QUOR_DEMO_DATA_DIR", dataDir_.toUtf8());
    SetPlatformServices(&platform_);
    form_ = std::make_unique<Form>();
    form_->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    form_.reset();
    SetPlatformServices(nullptr);
    qputenv("QUOR_DEMO_DATA_DIR", savedDataDir_);
  }

  // Makes the window the active one, so that keys go to its focus widget.
  void ActivateWindow() {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  // The keys of `text` typed into the widget that has the focus, after Ctrl+A selected
  // what it held.
  static void SelectAllAndType(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, text);
  }

  QWidget* ShowPage(int page) {
    form_->Pages()->setCurrentIndex(page);
    return form_->Pages()->widget(page);
  }

  // The button or radio item with the caption on a page (which becomes the page shown);
  // the caption is read without its mnemonic's mark.
  QAbstractButton* ButtonOn(int page, const QString& caption) {
    for (QAbstractButton* b : ShowPage(page)->findChildren<QAbstractButton*>())
      if (QString(b->text()).remove(QLatin1Char('&')) == caption) return b;
    throw std::logic_error("no button " + caption.toStdString());
  }
  void ClickOn(int page, const QString& caption) { Click(ButtonOn(page, caption)); }

  // PLANET of the record on a grid row.
  int PlanetOfRow(TDBGrid* grid, int row) {
    const int column = form_->PLANETKY->FieldByName("PLANET")->Index();
    return grid->model()->index(row, column).data().toInt();
  }
  // PLANET of every row a grid shows.
  std::vector<int> Shown(TDBGrid* grid) {
    std::vector<int> planets;
    for (int row = 0; row < grid->RowCount(); ++row) planets.push_back(PlanetOfRow(grid, row));
    return planets;
  }
  // PLANET of the rows among the first `rows` whose cells are painted yellow (every
  // column of a marked row is checked, and no column of an unmarked one may be yellow).
  std::vector<int> Marked(TDBGrid* grid, int rows = 40) {
    std::vector<int> planets;
    const int columns = grid->model()->columnCount();
    for (int row = 0; row < std::min(rows, grid->RowCount()); ++row) {
      int yellow = 0;
      for (int column = 0; column < columns; ++column)
        yellow += grid->CellBackground(row, column) == QColor(255, 255, 0);
      if (yellow == columns) planets.push_back(PlanetOfRow(grid, row));
      else EXPECT_EQ(yellow, 0) << "row " << row << " is marked in part";
    }
    return planets;
  }
  std::vector<TDBGrid*> Grids() const {
    return {form_->GR1, form_->DBGrid1, form_->GR2, form_->SimpleGRID};
  }

  // The history store as the library names it: code page 1250.
  std::string DataFile(const char* name) const { return FromQString(dataDir_ + "/" + name); }

  QTemporaryDir root_;
  QString dataDir_;
  QByteArray savedDataDir_;
  RecordingPlatform platform_;
  std::unique_ptr<Form> form_;
};

}  // namespace quor::testing
