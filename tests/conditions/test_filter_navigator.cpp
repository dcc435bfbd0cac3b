// SPDX-License-Identifier: MIT
// The filter navigator: the four moving buttons step among the records that satisfy the
// linked condition; every other button, and every button without a condition, acts as
// on the plain navigator.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>
#include <string>
#include <vector>

#include "conditions/filter_navigator.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/platform.h"
#include "ui/data_source.h"

namespace quor {
namespace {

using B = TNavigateBtn;

class RecordingPlatform : public PlatformServices {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class FilterNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.AddField("PLANET", TFieldType::ftInteger);
    ds_.Open();
    for (int planet : kPlanets) ds_.AppendRecord({Variant::FromInteger(planet)});
    ds_.First();
    source_.SetDataSet(&ds_);
    nav_.SetDataSource(&source_);
    quor_ = std::make_unique<TQuor>();
    quor_->SetDataSet(&ds_);
    quor_->SetExpression("PLANET>=5");
    nav_.SetQuorComp(quor_.get());
    SetPlatformServices(&platform_);
  }
  void TearDown() override { SetPlatformServices(nullptr); }

  int Planet() { return ds_.FieldByName("PLANET")->AsInteger(); }
  void Click(B button) { nav_.Button(button)->click(); }

  static constexpr int kPlanets[] = {1, 7, 3, 8, 2, 12, 4};
  TDataSet ds_;
  TDataSource source_;
  TQuorDBNavigator nav_;
  std::unique_ptr<TQuor> quor_;
  RecordingPlatform platform_;
};

TEST_F(FilterNavigatorTest, StartsFilteredWithoutALink) {
  TQuorDBNavigator fresh;
  EXPECT_TRUE(fresh.Filtered());
  EXPECT_EQ(fresh.QuorComp(), nullptr);
}

TEST_F(FilterNavigatorTest, MovingButtonsLandOnMatchingRecords) {
  // Starts on the last record: at the first one the first and prior buttons are disabled,
  // as on the plain navigator.
  ds_.Last();
  struct Step { B button; int planet; };
  const Step steps[] = {
      {B::nbFirst, 7},   // the first record (1) does not match
      {B::nbNext, 8},    // 3 is skipped
      {B::nbNext, 12},   // 2 is skipped
      {B::nbNext, 4},    // nothing after 12 matches: the last record, unmatched
      {B::nbPrior, 12},
      {B::nbPrior, 8},
      {B::nbLast, 12},   // the last record (4) does not match
      {B::nbPrior, 8},
      {B::nbPrior, 7},
      {B::nbPrior, 1},   // nothing before 7 matches: the first record
  };
  for (const Step& step : steps) {
    Click(step.button);
    EXPECT_EQ(Planet(), step.planet) << "button " << static_cast<int>(step.button);
  }
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(FilterNavigatorTest, WithoutAConditionTheButtonsArePlain) {
  auto checkPlain = [&](const char* label) {
    ds_.First();
    Click(B::nbNext);
    EXPECT_EQ(Planet(), 7) << label;
    Click(B::nbNext);
    EXPECT_EQ(Planet(), 3) << label;
    Click(B::nbLast);
    EXPECT_EQ(Planet(), 4) << label;
    Click(B::nbPrior);
    EXPECT_EQ(Planet(), 12) << label;
    Click(B::nbFirst);
    EXPECT_EQ(Planet(), 1) << label;
  };
  nav_.SetFiltered(false);
  checkPlain("not filtered");
  nav_.SetFiltered(true);
  quor_->SetExpression("");
  checkPlain("empty expression");
  quor_->SetExpression("PLANET>=5");
  quor_.reset();  // destroying the component drops the link
  EXPECT_EQ(nav_.QuorComp(), nullptr);
  checkPlain("component destroyed");
}

TEST_F(FilterNavigatorTest, InsertAndDeleteNeverConsultTheCondition) {
  // A condition that fails on every record: any test of it would raise.
  quor_->SetNullOnCalcError(false);
  quor_->SetExpression("1 div (PLANET-PLANET) = 0");
  nav_.SetConfirmDelete(false);

  Click(B::nbInsert);
  EXPECT_EQ(ds_.State(), TDataSetState::dsInsert);
  Click(B::nbCancel);
  EXPECT_EQ(ds_.State(), TDataSetState::dsBrowse);
  Click(B::nbDelete);
  EXPECT_EQ(ds_.RecordCount(), 6);
  EXPECT_TRUE(platform_.messages.empty());

  // A moving button does test it; the error reaches the user as a message.
  Click(B::nbNext);
  EXPECT_EQ(platform_.messages.size(), 1u);
  EXPECT_THROW(nav_.ButtonClick(B::nbNext), EDivByZero);
}

TEST_F(FilterNavigatorTest, ConditionChangesTakeEffectAtTheNextClick) {
  ds_.Last();
  Click(B::nbFirst);
  EXPECT_EQ(Planet(), 7);
  quor_->SetExpression("PLANET<3");
  Click(B::nbNext);
  EXPECT_EQ(Planet(), 2);
}

}  // namespace
}  // namespace quor
