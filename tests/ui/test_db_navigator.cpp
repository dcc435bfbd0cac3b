// SPDX-License-Identifier: MIT
// The record navigator: what each button does, when it is enabled, and the question
// before deleting.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "ui/data_source.h"
#include "ui/db_navigator.h"

namespace quor {
namespace {

using B = TNavigateBtn;

// Four records with PLANET 1 to 4, the cursor on the first, reach the navigator through a data
// source. The tests click or query the navigator and then read the dataset, so they cover the
// whole path from button to record.
class DBNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.AddField("PLANET", TFieldType::ftInteger);
    ds_.Open();
    for (int planet : {1, 2, 3, 4}) ds_.AppendRecord({Variant::FromInteger(planet)});
    ds_.First();
    source_.SetDataSet(&ds_);
    nav_.SetDataSource(&source_);
  }

  int Planet() { return ds_.FieldByName("PLANET")->AsInteger(); }
  // One flag per button, indexed by the enum value, so the expected vectors below must list the
  // buttons in the enum's order.
  std::vector<bool> Enabled() {
    std::vector<bool> result;
    for (int i = 0; i < kNavigateButtonCount; ++i)
      result.push_back(nav_.ButtonEnabled(static_cast<B>(i)));
    return result;
  }

  // Destruction runs in reverse order: the navigator goes first, then the source, then the dataset
  // both of them lead to.
  TDataSet ds_;
  TDataSource source_;
  TDBNavigator nav_;
};

TEST_F(DBNavigatorTest, MovingButtonsMoveTheDataset) {
  struct Step { B button; int planet; };
  // The steps share one dataset, so each expected planet builds on the step before. At the last
  // record nbNext leaves 4 in place, and at the first nbPrior leaves 1.
  const Step steps[] = {{B::nbNext, 2}, {B::nbNext, 3}, {B::nbPrior, 2},
                        {B::nbLast, 4}, {B::nbNext, 4}, {B::nbFirst, 1}, {B::nbPrior, 1}};
  for (const Step& step : steps) {
    nav_.Button(step.button)->click();
    EXPECT_EQ(Planet(), step.planet) << static_cast<int>(step.button);
  }
}

TEST_F(DBNavigatorTest, EnabledStatesFollowPositionAndState) {
  //                     first  prior  next   last   insert delete edit   post   cancel refresh
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true, true, true, true, false, false, true}));
  ds_.Last();
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, true, true, true, false, false, true}));
  // Editing on the last record turns edit off and post and cancel on; the moving buttons keep the
  // states they had.
  ds_.Edit();
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false, true, true, false, true, true, true}));
  ds_.Cancel();
  ds_.Close();
  EXPECT_EQ(Enabled(), std::vector<bool>(kNavigateButtonCount, false));
  source_.SetDataSet(nullptr);
  EXPECT_EQ(Enabled(), std::vector<bool>(kNavigateButtonCount, false));
}

TEST_F(DBNavigatorTest, DeleteAsksFirstAndObeysTheAnswer) {
  std::vector<std::string> asked;
  bool answer = false;
  // The lambda captures answer by reference, so assigning it later changes the next reply without
  // a new connection. The reply travels back through the confirmed reference.
  QObject::connect(&nav_, &TDBNavigator::OnConfirm, [&](const QString& question, bool& confirmed) {
    asked.push_back(question.toStdString());
    confirmed = answer;
  });
  nav_.Button(B::nbDelete)->click();
  EXPECT_EQ(ds_.RecordCount(), 4);
  answer = true;
  nav_.Button(B::nbDelete)->click();
  EXPECT_EQ(ds_.RecordCount(), 3);
  // Planet 1 is gone and the cursor stands on the record that followed it.
  EXPECT_EQ(Planet(), 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"Delete record?", "Delete record?"}));

  nav_.SetConfirmDelete(false);
  nav_.Button(B::nbDelete)->click();
  EXPECT_EQ(ds_.RecordCount(), 2);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(DBNavigatorTest, EditingButtonsDriveTheDatasetState) {
  nav_.Button(B::nbEdit)->click();
  EXPECT_EQ(ds_.State(), TDataSetState::dsEdit);
  ds_.FieldByName("PLANET")->SetAsVariant(Variant::FromInteger(10));
  // Cancel drops the pending 10, so the record reads 1 again; the same edit ended with nbPost
  // below keeps it.
  nav_.Button(B::nbCancel)->click();
  EXPECT_EQ(ds_.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Planet(), 1);

  nav_.Button(B::nbEdit)->click();
  ds_.FieldByName("PLANET")->SetAsVariant(Variant::FromInteger(10));
  nav_.Button(B::nbPost)->click();
  EXPECT_EQ(ds_.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Planet(), 10);

  nav_.Button(B::nbInsert)->click();
  EXPECT_EQ(ds_.State(), TDataSetState::dsInsert);
  ds_.FieldByName("PLANET")->SetAsVariant(Variant::FromInteger(20));
  nav_.Button(B::nbPost)->click();
  EXPECT_EQ(ds_.RecordCount(), 5);
  EXPECT_EQ(Planet(), 20);
}

TEST_F(DBNavigatorTest, OnlyTheChosenButtonsAreShown) {
  nav_.SetVisibleButtons({B::nbFirst, B::nbPrior, B::nbNext, B::nbLast});
  EXPECT_EQ(nav_.VisibleButtons(), (std::vector<B>{B::nbFirst, B::nbPrior, B::nbNext, B::nbLast}));
  // The navigator itself is not shown here, so isVisible() would be false for every button;
  // isHidden() tells which ones were hidden on purpose.
  EXPECT_TRUE(nav_.Button(B::nbDelete)->isHidden());
  EXPECT_EQ(nav_.sizeHint().width(), 4 * 24);
}

}  // namespace
}  // namespace quor
