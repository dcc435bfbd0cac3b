// SPDX-License-Identifier: MIT
// The "TQuor" and "TQuorList" pages: the filter condition marks rows and counts records,
// calculated fields become the first columns, and a formula or condition that does not
// compile is reported while the window goes on.

#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "conditions/filter_navigator.h"
#include "db/table.h"
#include "demo_user.h"
#include "engine/quor.h"
#include "engine/quor_list.h"
#include "rtl/exceptions.h"

namespace quor::testing {
namespace {

using DemoQuorPageTest = DemoWindowTest;

const std::vector<int> kFiveToTen = {5, 6, 7, 8, 9, 10};

TEST_F(DemoQuorPageTest, SetFilterMarksTheRowsAndNumberOfRecordsCountsThem) {
  std::vector<int> progress;
  QObject::connect(form_->PB, &QProgressBar::valueChanged, [&](int v) { progress.push_back(v); });

  Type(form_->CF, "Between(Planet,5,10)");
  ClickOn(Form::pgQuor, "Set filter");
  EXPECT_EQ(form_->QUOR_FILTER->Expression(), "Between(Planet,5,10)");
  EXPECT_EQ(Marked(form_->GR1), kFiveToTen);
  EXPECT_EQ(Marked(form_->DBGrid1), kFiveToTen);
  EXPECT_TRUE(Marked(form_->GR2).empty());  // the history's grid follows its own condition

  ClickOn(Form::pgQuor, "Number of records");
  EXPECT_EQ(platform_.messages, std::vector<std::string>{"Records in filter : 6"});
  EXPECT_TRUE(form_->PB->isHidden());
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LE(progress.back(), 100);

  // An empty condition marks nothing and counts every record.
  Type(form_->CF, "");
  ClickOn(Form::pgQuor, "Set filter");
  EXPECT_EQ(form_->QUOR_FILTER->Expression(), "");
  EXPECT_TRUE(Marked(form_->GR1).empty());
  ClickOn(Form::pgQuor, "Number of records");
  ASSERT_EQ(platform_.messages.size(), 2u);
  EXPECT_EQ(platform_.messages[1], "Records in filter : 7099");
}

TEST_F(DemoQuorPageTest, AddFieldKeepsOneCalculatedFieldAtTheFirstColumn) {
  const int dataFields = form_->PLANETKY->FieldCount();
  Type(form_->EC, "Planet*2");
  ClickOn(Form::pgQuor, "Add field");
  Type(form_->EC, "UpperCase(Name)");
  ClickOn(Form::pgQuor, "Add field");

  TDataSet* table = form_->PLANETKY;
  ASSERT_EQ(table->FieldCount(), dataFields + 1);
  EXPECT_EQ(table->Fields(0)->FieldName(), "QuorCalc");
  int named = 0;
  for (int i = 0; i < table->FieldCount(); ++i) named += table->Fields(i)->FieldName() == "QuorCalc";
  EXPECT_EQ(named, 1);
  // Every grid of the window shows it as its first column, computed per row.
  for (TDBGrid* grid : Grids()) {
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "QuorCalc");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "CERES");
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "PALLAS");
  }

  // An empty formula makes no field and leaves the present one.
  Type(form_->EC, "");
  ClickOn(Form::pgQuor, "Add field");
  EXPECT_EQ(table->FieldCount(), dataFields + 1);
  EXPECT_EQ(form_->GR1->model()->index(0, 0).data().toString(), "CERES");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoQuorPageTest, TheSampleFormulasAndConditionsWorkOnTheSampleTable) {
  ASSERT_EQ(form_->EC->count(), 9);
  for (int i = 0; i < form_->EC->count(); ++i) {
    Pick(form_->EC, i);
    ClickOn(Form::pgQuor, "Add field");
    EXPECT_EQ(form_->PLANETKY->Fields(0)->FieldName(), "QuorCalc") << i;
    EXPECT_EQ(ToQString(form_->QUOR_CALC->Expression()), form_->EC->itemText(i));
  }
  // The discovery date of Ceres, through the sample formula's name for the Date field.
  Pick(form_->EC, 0);
  ClickOn(Form::pgQuor, "Add field");
  EXPECT_EQ(form_->GR1->model()->index(0, 0).data().toString(), "1801");

  ASSERT_EQ(form_->CF->count(), 6);
  for (int i = 0; i < form_->CF->count(); ++i) {
    Pick(form_->CF, i);
    ClickOn(Form::pgQuor, "Set filter");
    EXPECT_EQ(ToQString(form_->QUOR_FILTER->Expression()), form_->CF->itemText(i));
  }
  EXPECT_TRUE(platform_.messages.empty()) << platform_.messages.front();
  // The start items of the list page's box are those of the formula box.
  ASSERT_EQ(form_->CB2->count(), form_->EC->count());
  for (int i = 0; i < form_->EC->count(); ++i)
    EXPECT_EQ(form_->CB2->itemText(i), form_->EC->itemText(i));
}

TEST_F(DemoQuorPageTest, AConditionThatDoesNotCompileIsReportedAndTheWindowGoesOn) {
  Type(form_->CF, "Between(Planet,5,10)");
  ClickOn(Form::pgQuor, "Set filter");
  ASSERT_EQ(Marked(form_->GR1), kFiveToTen);

  // The handler raises the component's error ...
  Type(form_->CF, "Between(Planet,5");
  EXPECT_THROW(form_->SetFilterClick(), EQuorError);
  EXPECT_EQ(form_->QUOR_FILTER->Expression(), "");
  EXPECT_TRUE(Marked(form_->GR1).empty());

  // ... which a user's click shows through the application's handler.
  ClickOn(Form::pgQuor, "Set filter");
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].rfind("Error in position ", 0), 0u) << platform_.messages[0];

  // The window goes on.
  EXPECT_TRUE(form_->isVisible());
  Type(form_->CF, "Planet=13");
  ClickOn(Form::pgQuor, "Set filter");
  EXPECT_EQ(Marked(form_->GR1), std::vector<int>{13});
  ClickOn(Form::pgQuor, "Number of records");
  EXPECT_EQ(platform_.messages.back(), "Records in filter : 1");

  // The same for a formula of either page.
  const int fields = form_->PLANETKY->FieldCount();
  Type(form_->EC, "Year(");
  ClickOn(Form::pgQuor, "Add field");
  Type(form_->CB2, "(Planet*2");
  ClickOn(Form::pgQuorList, "Add field");
  ASSERT_EQ(platform_.messages.size(), 4u);
  EXPECT_EQ(platform_.messages[2].rfind("Error in position ", 0), 0u);
  EXPECT_EQ(platform_.messages[3].rfind("Error in position ", 0), 0u);
  EXPECT_EQ(form_->ListFieldCount, 0);
  EXPECT_EQ(form_->EL->Count(), 0);
  EXPECT_EQ(form_->LblFields->text(), "QuorList fields");
  // A field whose formula failed is taken away again; no other field appears.
  EXPECT_LE(form_->PLANETKY->FieldCount(), fields + 1);
}

TEST_F(DemoQuorPageTest, AFailedAddFieldKeepsThePreviousColumn) {
  ActivateWindow();
  ShowPage(Form::pgQuor);
  TDataSet* table = form_->PLANETKY;
  auto addField = [&](const char* formula) {
    form_->EC->setFocus();
    SelectAllAndType(formula);
    QTest::mouseClick(ButtonOn(Form::pgQuor, "Add field"), Qt::LeftButton);
  };
  addField("Planet*2");
  const int fields = table->FieldCount();
  const int columns = form_->GR1->model()->columnCount();
  const int width = form_->GR1->columnWidth(1);
  ASSERT_EQ(form_->GR1->model()->index(1, 0).data().toString(), "4");

  struct Case { const char* formula; const char* message; };
  const Case cases[] = {
      {"Year(T.Date))", "Error in position "},  // does not compile
      {"Planeta*2", "Error in position "},
      // computes on no record: said once, not a blank column
      {"PLANET/0", "The formula gives no value on any record, so no column is added:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    platform_.messages.clear();
    addField(c.formula);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0].rfind(c.message, 0), 0u) << platform_.messages[0];
    EXPECT_EQ(table->FieldCount(), fields);
    EXPECT_EQ(table->Fields(0)->FieldName(), "QuorCalc");
    EXPECT_EQ(form_->QUOR_CALC->Expression(), "Planet*2");
    EXPECT_EQ(form_->GR1->model()->columnCount(), columns);
    EXPECT_EQ(form_->GR1->model()->index(1, 0).data().toString(), "4");
    EXPECT_EQ(form_->GR1->columnWidth(1), width) << "the other columns keep their width";
  }

  // The same on the list page: no field, no number used up.
  ShowPage(Form::pgQuorList);
  platform_.messages.clear();
  form_->CB2->setFocus();
  SelectAllAndType("PLANET/0");
  QTest::mouseClick(ButtonOn(Form::pgQuorList, "Add field"), Qt::LeftButton);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(form_->ListFieldCount, 0);
  EXPECT_EQ(form_->EL->Count(), 0);
  // A formula that fails on some records only makes its field.
  form_->CB2->setFocus();
  SelectAllAndType("10/(PLANET-1)");
  QTest::mouseClick(ButtonOn(Form::pgQuorList, "Add field"), Qt::LeftButton);
  EXPECT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(form_->ListFieldCount, 1);
}

TEST_F(DemoQuorPageTest, CountingShowsProgressAndCanBeCancelled) {
  ActivateWindow();
  ShowPage(Form::pgQuor);
  form_->CF->setFocus();
  SelectAllAndType("Planet>0");
  QTest::keyClick(form_->CF->lineEdit(), Qt::Key_Return);
  form_->PLANETKY->First();
  form_->PLANETKY->Next();
  const int current = form_->PLANETKY->FieldByName("PLANET")->AsInteger();

  // The dialog is up while the count runs; its Cancel ends the count.
  std::vector<int> values;
  bool cancelled = false;
  form_->OnCountProgress = [&](QProgressDialog& progress) {
    values.push_back(progress.value());
    EXPECT_TRUE(progress.isModal() || progress.windowModality() != Qt::NonModal);
    EXPECT_FALSE(form_->Pages()->updatesEnabled()) << "no grid paints under the count";
    if (values.size() == 3) {
      progress.show();
      QPushButton* cancel = progress.findChild<QPushButton*>();
      ASSERT_NE(cancel, nullptr);
      EXPECT_EQ(cancel->text(), "Cancel");
      QTest::mouseClick(cancel, Qt::LeftButton);
      cancelled = true;
    }
  };
  QTest::mouseClick(ButtonOn(Form::pgQuor, "Number of records"), Qt::LeftButton);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(values.size(), 3u) << "the count ends at the next report";
  EXPECT_TRUE(platform_.messages.empty()) << "a cancelled count reports no number";
  EXPECT_TRUE(form_->PB->isHidden());
  EXPECT_TRUE(form_->Pages()->updatesEnabled());
  EXPECT_EQ(form_->PLANETKY->FieldByName("PLANET")->AsInteger(), current);

  // Without Cancel the count runs to its end, with the same number as before.
  values.clear();
  form_->OnCountProgress = [&](QProgressDialog& progress) { values.push_back(progress.value()); };
  const int expected = form_->QUOR_FILTER->CountRecords();
  QTest::mouseClick(ButtonOn(Form::pgQuor, "Number of records"), Qt::LeftButton);
  EXPECT_EQ(platform_.messages,
            std::vector<std::string>{"Records in filter : " + std::to_string(expected)});
  EXPECT_EQ(values.size(), 70u);  // a report every hundred records
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(DemoQuorPageTest, NavigatorSearchesShowProgressAndCancelBackToTheirRecord) {
  ActivateWindow();
  ShowPage(Form::pgQuor);
  TDataSet* table = form_->PLANETKY;
  const int records = table->RecordCount();
  // The middle record, from where each search passes over half of the table at least.
  auto toMiddle = [&] {
    table->First();
    for (int i = 0; i < records / 2; ++i) table->Next();
    return table->FieldByName("PLANET")->AsInteger();
  };
  form_->CF->setFocus();
  SelectAllAndType("1=0");  // no record matches: every search runs to the table's end
  QTest::keyClick(form_->CF->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(form_->QUOR_FILTER->Expression(), "1=0");

  const struct {
    const char* name;
    TNavigateBtn button;
  } cases[] = {{"first", TNavigateBtn::nbFirst},
               {"prior", TNavigateBtn::nbPrior},
               {"next", TNavigateBtn::nbNext},
               {"last", TNavigateBtn::nbLast}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int middle = toMiddle();
    std::vector<int> values;
    form_->OnSearchProgress = [&](QProgressDialog& progress) {
      values.push_back(progress.value());
      EXPECT_NE(progress.windowModality(), Qt::NonModal);
      EXPECT_FALSE(form_->Pages()->updatesEnabled()) << "no grid paints under the search";
      if (values.size() == 3) {
        progress.show();
        QPushButton* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    };
    QTest::mouseClick(form_->QuorDBNavigator1->Button(c.button), Qt::LeftButton);
    EXPECT_EQ(values.size(), 3u) << "the search ends at the next record";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_TRUE(platform_.messages.empty()) << "a cancelled search is no error";
    EXPECT_TRUE(form_->Pages()->updatesEnabled());
    EXPECT_EQ(table->FieldByName("PLANET")->AsInteger(), middle);
  }

  // Without Cancel a search goes on to the matching record, far from where it started.
  ActivateWindow();  // the dialogs took the activation
  form_->CF->setFocus();
  SelectAllAndType("Planet=1");
  QTest::keyClick(form_->CF->lineEdit(), Qt::Key_Return);
  toMiddle();
  std::vector<int> values;
  form_->OnSearchProgress = [&](QProgressDialog& progress) { values.push_back(progress.value()); };
  QTest::mouseClick(form_->QuorDBNavigator1->Button(TNavigateBtn::nbPrior), Qt::LeftButton);
  EXPECT_EQ(table->FieldByName("PLANET")->AsInteger(), 1);
  EXPECT_GE(values.size(), 10u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoQuorPageTest, QuorListFieldsAreNumberedAndListed) {
  Type(form_->CB2, "Planet*2");
  ClickOn(Form::pgQuorList, "Add field");
  Type(form_->CB2, "Autor+'/'+Name");
  ClickOn(Form::pgQuorList, "Add field");

  EXPECT_EQ(form_->LblFields->text(),
            "QuorList fields\r\nEC0 - Planet*2\r\nEC1 - Autor+'/'+Name");
  EXPECT_EQ(form_->ListFieldCount, 2);
  ASSERT_EQ(form_->EL->Count(), 2);
  TField* ec0 = form_->PLANETKY->FindField("EC0");
  ASSERT_NE(ec0, nullptr);
  ASSERT_NE(form_->PLANETKY->FindField("EC1"), nullptr);
  const int column = ec0->Index();
  EXPECT_EQ(form_->DBGrid1->model()->index(2, column).data().toString(), "6");
  EXPECT_TRUE(platform_.messages.empty());
}

}  // namespace
}  // namespace quor::testing
