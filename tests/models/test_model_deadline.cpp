// SPDX-License-Identifier: MIT
// The models keep to a deadline inside the long computation of one row: a new condition
// of FilterProxyModel and a cell of a calculated column of ColumnsProxyModel stop soon
// after it with "Computation timed out".

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <chrono>
#include <string>

#include "engine/run_limits.h"
#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"
#include "tests/sanitized_build.h"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;

// As in the engine's deadline tests: the work between two looks at the clock takes
// microseconds; sanitizers make letting go of the texts built several times slower.
#if defined(QUOR_TEST_SANITIZED)
constexpr double kMarginSeconds = 0.5;
#else
constexpr double kMarginSeconds = 0.1;
#endif

// Seconds of work on one row without a deadline.
QString LongExpression() {
  QString out = "Length(StringOfChar(Name, 60000000))";
  for (int i = 1; i < 12; ++i) out += " + Length(StringOfChar(Name, 60000000))";
  return out;
}

double SecondsSince(Clock::time_point due) {
  return std::chrono::duration<double>(Clock::now() - due).count();
}

class ModelDeadline : public ::testing::Test {
 protected:
  void SetUp() override {
    source_.setHorizontalHeaderLabels({"Name"});
    for (const char* name : {"a", "b", "c"}) source_.appendRow(new QStandardItem(name));
  }
  QStandardItemModel source_;
};

TEST_F(ModelDeadline, ANewConditionStopsAtTheDeadlineAndTheOneBeforeStays) {
  FilterProxyModel filter;
  filter.setSourceModel(&source_);
  ASSERT_TRUE(filter.setCondition("Name <> 'b'"));
  QSignalSpy errors(&filter, &FilterProxyModel::conditionError);
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(50);
  filter.setDeadline(due);
  EXPECT_FALSE(filter.setCondition(LongExpression() + " > 0"));
  EXPECT_LT(SecondsSince(due), kMarginSeconds);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toString().toStdString(), SQuorTimedOut);
  EXPECT_EQ(filter.condition(), "Name <> 'b'");
  EXPECT_EQ(filter.rowCount(), 2);
  // Without the deadline a short condition is computed again.
  filter.clearDeadline();
  EXPECT_TRUE(filter.setCondition("Name = 'b'"));
  EXPECT_EQ(filter.rowCount(), 1);
}

TEST_F(ModelDeadline, ACalculatedCellStopsAtTheDeadline) {
  ColumnsProxyModel columns;
  columns.setSourceModel(&source_);
  ASSERT_TRUE(columns.addColumn("Long", LongExpression()));
  ASSERT_TRUE(columns.addColumn("Short", "Length(Name) + 1"));
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(50);
  columns.setDeadline(due);
  const QModelIndex cell = columns.index(0, 1);
  EXPECT_FALSE(columns.data(cell).isValid());
  EXPECT_LT(SecondsSince(due), kMarginSeconds);
  EXPECT_EQ(columns.data(cell, Qt::ToolTipRole).toString().toStdString(), SQuorTimedOut);
  columns.clearDeadline();
  EXPECT_EQ(columns.data(columns.index(0, 2)).toInt(), 2);
}

}  // namespace
}  // namespace quor
