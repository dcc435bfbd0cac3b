// SPDX-License-Identifier: MIT
// Components of their own on threads of their own: each thread counts the records of its
// own table with its own TQuor. Neither touches the process's screen cursor, which belongs
// to the main thread.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/platform.h"

namespace quor {
namespace {

// A screen cursor that counts how it is used: any use from a worker is a race.
class CountingCursor : public PlatformServices {
 public:
  int ScreenCursor() const override { return 0; }
  void SetScreenCursor(int) override { ++changes_; }
  int changes_ = 0;
};

TEST(ThreadComponents, CountRecordsOnTwoThreads) {
  CountingCursor cursor;
  SetPlatformServices(&cursor);
  constexpr int kThreads = 2;
  constexpr int kRecords = 3000;
  std::vector<std::unique_ptr<TDataSet>> tables;
  std::vector<std::unique_ptr<TQuor>> quors;
  for (int t = 0; t < kThreads; ++t) {
    auto table = std::make_unique<TDataSet>();
    table->AddField("N", TFieldType::ftInteger);
    for (int i = 1; i <= kRecords; ++i) table->AppendRecord({Variant::FromInteger(i + t)});
    table->Open();
    auto quor = std::make_unique<TQuor>();  // made here: a new component reseeds Random
    quor->SetDataSet(table.get());
    quor->SetExpression("N mod 3 = 0");
    tables.push_back(std::move(table));
    quors.push_back(std::move(quor));
  }
  std::vector<int> counts(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] { counts[t] = quors[t]->CountRecords(); });
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(counts, (std::vector<int>{1000, 1000}));
  EXPECT_EQ(cursor.changes_, 0);
  // On the main thread the cursor shows the search and comes back.
  EXPECT_EQ(quors[0]->CountRecords(), 1000);
  EXPECT_EQ(cursor.changes_, 2);
  quors.clear();
  SetPlatformServices(nullptr);
}

}  // namespace
}  // namespace quor
