// SPDX-License-Identifier: MIT
// The page "Qt model/view": the condition typed in its editor filters Qt's table model of
// the sample table; one that does not compile leaves the rows and says why.

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTest>
#include <algorithm>
#include <QTableView>

#include "demo_user.h"
#include "demo/model_view_page.h"
#include "editor/expression_edit.h"
#include "engine/quor.h"
#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"

namespace quor::testing {
namespace {

using DemoModelViewTest = DemoWindowTest;

// What the engine counts on the demo's own table for the condition.
int Count(TTable* table, const std::string& condition) {
  TQuor quor;
  quor.SetDataSet(table);
  quor.SetExpression(condition);
  return quor.CountRecords();
}

TEST_F(DemoModelViewTest, TheTypedConditionFiltersTheTable) {
  ShowPage(Form::pgModelView);
  demo::ModelViewPage* page = form_->ModelView;
  ExpressionEdit* edit = page->Condition();
  EXPECT_EQ(page->View()->model()->rowCount(), Count(form_->PLANETKY, FromQString(edit->text())));

  edit->setText("Between(Planet,5,10) or T.Discovered=1850");
  const int expected = Count(form_->PLANETKY, "Between(Planet,5,10) or Year(T.Date)=1850");
  EXPECT_EQ(page->View()->model()->rowCount(), expected);
  EXPECT_EQ(page->Status()->text(), QString("%1 of 7099 records").arg(expected));

  edit->setText("Between(Planet,5,10) or T.Discovered=");
  EXPECT_EQ(page->View()->model()->rowCount(), expected);
  EXPECT_EQ(page->Status()->text(), "Error in position 38  : Missing operand.");
  EXPECT_EQ(page->Filter()->condition(), "Between(Planet,5,10) or T.Discovered=1850");
  EXPECT_GT(edit->errorLength(), 0);
}

TEST_F(DemoModelViewTest, FilteringShowsProgressAndCancelKeepsTheFilterBefore) {
  ActivateWindow();
  ShowPage(Form::pgModelView);
  demo::ModelViewPage* page = form_->ModelView;
  ExpressionEdit* edit = page->Condition();
  edit->setText("Planet>0 and Planet<1");
  ASSERT_EQ(page->Filter()->condition(), "Planet>0 and Planet<1");
  ASSERT_EQ(page->View()->model()->rowCount(), 0);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_End);

  // The dialog is up while the filter computes the new condition; Cancel ends it.
  std::vector<int> values;
  page->OnFilterProgress = [&](QProgressDialog& progress) {
    values.push_back(progress.value());
    EXPECT_NE(progress.windowModality(), Qt::NonModal);
    EXPECT_EQ(progress.maximum(), 7099);
    EXPECT_EQ(progress.labelText(), "Filtering the records ...");
    if (values.size() == 3) {
      progress.show();
      QPushButton* cancel = progress.findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr);
      EXPECT_EQ(cancel->text(), "Cancel");
      QTest::mouseClick(cancel, Qt::LeftButton);
    }
  };
  QTest::keyClicks(edit, "0");
  EXPECT_EQ(edit->text(), "Planet>0 and Planet<10");
  EXPECT_EQ(values.size(), 3u) << "the filtering ends at the next report";
  EXPECT_EQ(page->Filter()->condition(), "Planet>0 and Planet<1");
  EXPECT_EQ(page->View()->model()->rowCount(), 0);
  EXPECT_EQ(page->Status()->text(),
            "0 of 7099 records (filtering cancelled: the condition before stays in force)");
  EXPECT_TRUE(platform_.messages.empty());

  // Without Cancel the new condition filters, reporting as it goes.
  values.clear();
  page->OnFilterProgress = [&](QProgressDialog& progress) { values.push_back(progress.value()); };
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(page->Filter()->condition(), "Planet>0 and Planet<15");
  EXPECT_EQ(page->View()->model()->rowCount(), 14);
  EXPECT_EQ(page->Status()->text(), "14 of 7099 records");
  EXPECT_EQ(values.size(), 2u * (7099 / 500));  // "...<1", then "...<15"
  EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + 7099 / 500));
}

}  // namespace
}  // namespace quor::testing
