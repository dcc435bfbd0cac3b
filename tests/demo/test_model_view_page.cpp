// SPDX-License-Identifier: MIT
// The page "Qt model/view": the condition typed in its editor filters Qt's table model of
// the sample table; one that does not compile leaves the rows and says why.

#include <QLabel>
#include <QSqlTableModel>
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

}  // namespace
}  // namespace quor::testing
