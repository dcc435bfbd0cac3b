// SPDX-License-Identifier: MIT
// The designer page: the sample condition built at start, its rows marked under "Color ",
// and "Filter", which leaves only the matching records in every grid of the window.

#include <QDir>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "conditions/simple_designer.h"
#include "demo_user.h"
#include "engine/quor.h"

namespace quor::testing {
namespace {

using DemoDesignerPageTest = DemoWindowTest;

const std::vector<int> kSample = {5, 6, 7, 8, 9, 10, 13};

// What a user's typing into a cell of the designer does.
void TypeInCell(TQuorSimpleDesigner& designer, int col, int row, const QString& text) {
  designer.FocusCell(col, row);
  Type(designer.EditorCombo()->lineEdit(), text);
}

TEST_F(DemoDesignerPageTest, TheSampleConditionIsBuiltAndMarkedAtStart) {
  EXPECT_EQ(form_->Pages()->currentIndex(), Form::pgQuor);
  EXPECT_TRUE(form_->windowTitle().startsWith("QUOR Library demo."));
  ShowPage(Form::pgDesigner);
  EXPECT_EQ(form_->SIMPLE_LABEL->text(), "(PLANET>=5) and(PLANET<=10) or(PLANET=13)");
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=10) or(PLANET=13)");
  EXPECT_TRUE(ButtonOn(Form::pgDesigner, "Color ")->isChecked());
  EXPECT_EQ(Marked(form_->SimpleGRID), kSample);
  EXPECT_EQ(form_->SimpleGRID->RowCount(), 7099);
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoDesignerPageTest, FilterLeavesOnlyTheMatchingRecordsInEveryGrid) {
  ClickOn(Form::pgDesigner, "Filter");
  EXPECT_TRUE(form_->PLANETKY->Filtered());
  for (TDBGrid* grid : Grids()) EXPECT_EQ(Shown(grid), kSample);
  // Under "Filter" the designer's grid draws plainly.
  EXPECT_TRUE(Marked(form_->SimpleGRID).empty());
  const int current = form_->PLANETKY->FieldByName("PLANET")->AsInteger();
  EXPECT_NE(std::find(kSample.begin(), kSample.end(), current), kSample.end());

  // Another condition picks the records again.
  TypeInCell(*form_->SMP, 3, 1, "7");
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=7) or(PLANET=13)");
  for (TDBGrid* grid : Grids()) EXPECT_EQ(Shown(grid), (std::vector<int>{5, 6, 7, 13}));

  // A condition that does not compile is told under the grid; the last good one stays in
  // force, and so do the records it picked.
  TypeInCell(*form_->SMP, 3, 0, "'5");
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=7) or(PLANET=13)");
  EXPECT_EQ(form_->SimpleGRID->RowCount(), 4);
  TypeInCell(*form_->SMP, 3, 0, "5");
  EXPECT_EQ(form_->GR1->RowCount(), 4);

  // "Color " brings every record back and marks the matching ones again.
  ClickOn(Form::pgDesigner, "Color ");
  EXPECT_FALSE(form_->PLANETKY->Filtered());
  for (TDBGrid* grid : Grids()) EXPECT_EQ(grid->RowCount(), 7099);
  EXPECT_EQ(Marked(form_->SimpleGRID), (std::vector<int>{5, 6, 7, 13}));
}

// Picking the records under "Filter" reports its progress in a window-modal dialog whose
// Cancel brings back the filter in force before, quietly.
TEST_F(DemoDesignerPageTest, FilteringShowsProgressAndCancelKeepsThePreviousFilter) {
  ShowPage(Form::pgDesigner);
  ActivateWindow();
  int reports = 0;
  int cancelAt = 0;  // 0: never
  form_->OnFilterProgress = [&](QProgressDialog& progress) {
    ++reports;
    EXPECT_EQ(progress.windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress.labelText(), "Filtering the records ...");
    EXPECT_FALSE(form_->Pages()->updatesEnabled()) << "no grid paints while records are picked";
    if (reports != cancelAt) return;
    progress.show();
    QPushButton* cancel = progress.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
  };
  const std::string sample = form_->QUOR_SIMPLE->Expression();

  // Cancelled on the way to "Filter": "Color " stays, every record with it.
  cancelAt = 3;
  ClickOn(Form::pgDesigner, "Filter");
  EXPECT_EQ(reports, 3) << "no report after Cancel";
  EXPECT_TRUE(ButtonOn(Form::pgDesigner, "Color ")->isChecked());
  EXPECT_FALSE(form_->PLANETKY->Filtered());
  for (TDBGrid* grid : Grids()) EXPECT_EQ(grid->RowCount(), 7099);
  EXPECT_EQ(Marked(form_->SimpleGRID), kSample);
  EXPECT_TRUE(form_->Pages()->updatesEnabled());

  // Left alone, it goes through every grid.
  reports = 0;
  cancelAt = 0;
  ClickOn(Form::pgDesigner, "Filter");
  EXPECT_GE(reports, 7099 / 100);
  EXPECT_TRUE(form_->PLANETKY->Filtered());
  for (TDBGrid* grid : Grids()) EXPECT_EQ(Shown(grid), kSample);

  // Cancelled on the way to another condition: the one before stays in force.
  reports = 0;
  cancelAt = 1;
  TypeInCell(*form_->SMP, 3, 1, "7");
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), sample);
  EXPECT_TRUE(form_->PLANETKY->Filtered());
  EXPECT_TRUE(ButtonOn(Form::pgDesigner, "Filter")->isChecked());
  for (TDBGrid* grid : Grids()) EXPECT_EQ(Shown(grid), kSample);
  EXPECT_TRUE(form_->Pages()->updatesEnabled());
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoDesignerPageTest, TypingIsNeverInterruptedAndAnErrorShowsInRedUnderTheGrid) {
  ShowPage(Form::pgDesigner);
  ActivateWindow();
  TQuorSimpleDesigner* smp = form_->SMP;
  // The first click on a cell takes the keys typed after it.
  QTest::mouseClick(smp->viewport(), Qt::LeftButton, {}, smp->CellRect(3, 2).center());
  SelectAllAndType("'13");
  EXPECT_EQ(smp->Cells(3, 2), "'13");
  EXPECT_TRUE(platform_.messages.empty()) << "no box interrupts the typing";
  EXPECT_EQ(form_->SIMPLE_LABEL->text(), "(PLANET>=5) and(PLANET<=10) or(PLANET='13)");
  ASSERT_TRUE(form_->SIMPLE_ERROR->isVisible());
  EXPECT_TRUE(form_->SIMPLE_ERROR->text().startsWith("Error in condition ...\n"));
  EXPECT_TRUE(form_->SIMPLE_ERROR->text().contains("Error in position"));
  // Red, and under the grid.
  EXPECT_EQ(form_->SIMPLE_ERROR->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_GE(form_->SIMPLE_ERROR->geometry().top(), smp->geometry().bottom());
  // Apart from the condition's text, and whole.
  QApplication::processEvents();
  EXPECT_FALSE(form_->SIMPLE_ERROR->geometry().intersects(form_->SIMPLE_LABEL->geometry()));
  EXPECT_GE(form_->SIMPLE_ERROR->height(),
            form_->SIMPLE_ERROR->heightForWidth(form_->SIMPLE_ERROR->width()));
  // The last good condition stays in force.
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=10) or(PLANET=13)");
  EXPECT_EQ(Marked(form_->SimpleGRID), kSample);
  {
    // A picture of the page in this state, to be checked by eye.
    const QString bin = qEnvironmentVariable("QUOR_BIN_DIR");
    QDir dir(bin.isEmpty() ? QDir::currentPath() : bin + "/..");
    dir.mkpath("screenshots");
    EXPECT_TRUE(form_->grab().save(dir.filePath("screenshots/designer_condition_error.png")));
  }

  // Mending the value takes the new condition and the red text goes.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(smp->Cells(3, 2), "13");
  EXPECT_FALSE(form_->SIMPLE_ERROR->isVisible());
  QTest::mouseClick(smp->viewport(), Qt::LeftButton, {}, smp->CellRect(3, 1).center());
  SelectAllAndType("7");
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=7) or(PLANET=13)");
  EXPECT_EQ(Marked(form_->SimpleGRID), (std::vector<int>{5, 6, 7, 13}));
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoDesignerPageTest, RecordsOnWhichTheConditionFailsAreLeftOut) {
  // The division fails on every record where it runs: only the records that the range
  // decides before it, 5 to 10, are marked, and under "Filter" the grids show just those;
  // nothing is raised.
  TypeInCell(*form_->SMP, 3, 2, "1/0");
  EXPECT_EQ(form_->QUOR_SIMPLE->Expression(), "(PLANET>=5) and(PLANET<=10) or(PLANET=1/0)");
  EXPECT_EQ(Marked(form_->SimpleGRID), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  ClickOn(Form::pgDesigner, "Filter");
  for (TDBGrid* grid : Grids()) EXPECT_EQ(grid->RowCount(), 6);
  TypeInCell(*form_->SMP, 3, 1, "7");
  for (TDBGrid* grid : Grids()) EXPECT_EQ(grid->RowCount(), 3);
  ClickOn(Form::pgDesigner, "Color ");
  EXPECT_EQ(form_->SimpleGRID->RowCount(), 7099);
  EXPECT_EQ(Marked(form_->SimpleGRID), (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(platform_.messages.empty());
}


// The designer's grid opens at its first row, at every window size.
TEST_F(DemoDesignerPageTest, TheGridOpensAtItsFirstRow) {
  for (const QSize size : {QSize(641, 423), QSize(1280, 900)}) {
    form_->resize(size);
    ShowPage(Form::pgDesigner);
    QApplication::processEvents();
    TQuorSimpleDesigner* smp = form_->SMP;
    EXPECT_EQ(smp->verticalScrollBar()->value(), 0);
    const QRect first = smp->CellRect(0, 0);
    EXPECT_TRUE(smp->viewport()->rect().contains(first.topLeft())) << first.y();
  }
}

}  // namespace
}  // namespace quor::testing
