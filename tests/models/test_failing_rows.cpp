// SPDX-License-Identifier: MIT
// A condition whose computation fails on rows tells how many, the first of them and why;
// those rows are hidden (at first) or shown, as the filter's setting says.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>

#include "engine/quor.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

// What TQuor says of the same computation on one record.
std::string MessageOfTQuor(const std::string& expression) {
  TQuor quor;
  quor.AddVariable("amount", Variant::FromInteger(12));
  quor.AddVariable("kind", Variant::FromInteger(0));
  quor.SetExpression(expression);
  try {
    quor.AsBoolean();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no failure";
}

class FailingRows : public ::testing::Test {
 protected:
  void SetUp() override {
    source_.setHorizontalHeaderLabels({"amount", "kind"});
    // kind is 0 on the rows 1 and 3.
    for (int kind : {2, 0, 4, 0, 1}) {
      auto* amount = new QStandardItem;
      amount->setData(12, Qt::EditRole);
      auto* k = new QStandardItem;
      k->setData(kind, Qt::EditRole);
      source_.appendRow({amount, k});
    }
    filter_.setSourceModel(&source_);
  }
  QStandardItemModel source_;
  FilterProxyModel filter_;
};

TEST_F(FailingRows, ANewConditionThatFailsOnRowsTellsHowManyTheFirstAndWhy) {
  const struct {
    const char* condition;
    int count;
    int firstRow;
    int hidden;  // rows shown while failing rows are hidden
  } cases[] = {
      {"amount / 0 > 1", 5, 0, 0},
      {"amount / kind > 1", 2, 1, 3},  // 6, 3 and 12 pass
      {"amount / kind > 5", 2, 1, 2},
      {"'x' + kind", 5, 0, 0},  // values that are not logical fail too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    for (bool shown : {false, true}) {
      filter_.setShowFailingRows(shown);
      QSignalSpy failures(&filter_, &FilterProxyModel::conditionFailedOnRows);
      QSignalSpy errors(&filter_, &FilterProxyModel::conditionError);
      filter_.setCondition("");
      ASSERT_TRUE(filter_.setCondition(c.condition));
      EXPECT_EQ(errors.count(), 0) << "it compiled";
      ASSERT_EQ(failures.count(), 1);
      EXPECT_EQ(failures[0][0].toInt(), c.count);
      EXPECT_EQ(failures[0][1].toInt(), c.firstRow);
      EXPECT_EQ(failures[0][2].toString().toStdString(), MessageOfTQuor(c.condition));
      EXPECT_EQ(filter_.rowCount(), shown ? c.hidden + c.count : c.hidden);
    }
  }
}

TEST_F(FailingRows, TheSettingTurnsOnTheRowsOfTheConditionInForce) {
  ASSERT_TRUE(filter_.setCondition("amount / kind > 5"));
  EXPECT_EQ(filter_.rowCount(), 2);
  QSignalSpy changes(&filter_, &FilterProxyModel::showFailingRowsChanged);
  filter_.setShowFailingRows(true);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(filter_.rowCount(), 4);
  // A row changed afterwards is computed again under the same setting.
  source_.setData(source_.index(0, 1), 0, Qt::EditRole);
  EXPECT_EQ(filter_.rowCount(), 4);
  filter_.setShowFailingRows(false);
  EXPECT_EQ(filter_.rowCount(), 1);
}

TEST_F(FailingRows, AConditionThatFailsNowhereTellsNothing) {
  QSignalSpy failures(&filter_, &FilterProxyModel::conditionFailedOnRows);
  ASSERT_TRUE(filter_.setCondition("amount > kind"));
  EXPECT_EQ(failures.count(), 0);
  EXPECT_EQ(filter_.rowCount(), 5);
}

}  // namespace
}  // namespace quor
