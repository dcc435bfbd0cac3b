// SPDX-License-Identifier: MIT
// The data-aware grid over a small memory dataset: columns, the filter, following the
// current record, and the cell-drawing hook reading other records without moving.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <algorithm>
#include <tuple>
#include <vector>

#include "db/dataset.h"
#include "engine/quor.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"

namespace quor {
namespace {

// Record positions count from 0 in the order of the rows below: Ceres 0, Iris 1, Juno 2, Flora 3,
// Egeria 4. The tests use them beside the planet numbers, so record 3 is planet 8. The grid is
// declared last and therefore destroyed first, before the source and the dataset it shows.
class DBGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.AddField("PLANET", TFieldType::ftInteger)->SetDisplayLabel("Planet number");
    ds_.AddField("Name", TFieldType::ftString, 17);
    ds_.Open();
    const std::vector<std::pair<int, const char*>> rows = {
        {1, "Ceres"}, {7, "Iris"}, {3, "Juno"}, {8, "Flora"}, {13, "Egeria"}};
    for (auto& [planet, name] : rows)
      ds_.AppendRecord({Variant::FromInteger(planet), Variant::FromText(name)});
    ds_.First();
    source_.SetDataSet(&ds_);
    grid_ = std::make_unique<TDBGrid>();
    grid_->resize(400, 200);
    grid_->SetDataSource(&source_);
  }

  // Reads through the dataset's active record, so inside a filter or drawing handler it gives the
  // record being tested or drawn, which need not be the current one.
  int Planet() { return ds_.FieldByName("PLANET")->AsInteger(); }

  TDataSet ds_;
  TDataSource source_;
  std::unique_ptr<TDBGrid> grid_;
};

TEST_F(DBGridTest, ShowsFieldsInOrderWithDisplayLabels) {
  QAbstractItemModel* model = grid_->model();
  ASSERT_EQ(model->columnCount(), 2);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Planet number");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Name");
  ASSERT_EQ(model->rowCount(), 5);
  EXPECT_EQ(model->index(2, 0).data().toString(), "3");
  EXPECT_EQ(model->index(2, 1).data().toString(), "Juno");
}

TEST_F(DBGridTest, ShowsOnlyTheRecordsTheFilterAccepts) {
  ds_.OnFilterRecord = [this](TDataSet*, bool& accept) { accept = Planet() >= 5; };
  ds_.SetFiltered(true);
  ASSERT_EQ(grid_->RowCount(), 3);
  // Planets 7, 8 and 13 pass, which are records 1, 3 and 4, so grid rows and record positions no
  // longer agree: row 2 shows record 4.
  EXPECT_EQ(grid_->RecordOfRow(0), 1);
  EXPECT_EQ(grid_->RecordOfRow(2), 4);
  EXPECT_EQ(grid_->model()->index(1, 1).data().toString(), "Flora");
  EXPECT_EQ(grid_->RowOfRecord(2), -1);  // Juno is filtered out

  ds_.SetFiltered(false);
  EXPECT_EQ(grid_->RowCount(), 5);
}

// A posted edit shows or hides its own row; the filter meets that record alone again.
TEST_F(DBGridTest, APostedEditRefiltersOnlyItsRecord) {
  std::vector<int> asked;  // the planets of the records the filter was asked about
  ds_.OnFilterRecord = [&](TDataSet*, bool& accept) {
    asked.push_back(Planet());
    accept = Planet() >= 5;
  };
  ds_.SetFiltered(true);
  ASSERT_EQ(grid_->RowCount(), 3);  // Iris 7, Flora 8, Egeria 13
  ds_.First();  // Iris, record 1
  // Planet 2 hides Iris and leaves two rows that start with Flora, record 3; planet 9 brings it
  // back, giving three rows that start with record 1.
  for (const auto& [planet, rows, first] : {std::tuple{2, 2, 3}, std::tuple{9, 3, 1}}) {
    ds_.Edit();
    ds_.FieldByName("PLANET")->SetAsVariant(Variant::FromInteger(planet));
    // Cleared after the edit has begun, so that the list holds just what Post makes the filter
    // look at.
    asked.clear();
    ds_.Post();
    EXPECT_EQ(grid_->RowCount(), rows) << planet;
    EXPECT_EQ(grid_->RecordOfRow(0), first) << planet;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), planet), static_cast<long>(asked.size()))
        << "only the edited record is asked about";
    // The first edit leaves record 1 outside the filter; going there by position makes it current
    // again for the second edit.
    ds_.SetRecordIndex(1);
  }
}

TEST_F(DBGridTest, FollowsTheCurrentRecordBothWays) {
  ds_.Next();
  ds_.Next();
  EXPECT_EQ(grid_->currentIndex().row(), 2);

  // Picking a row in the view moves the dataset.
  grid_->setCurrentIndex(grid_->model()->index(4, 1));
  EXPECT_EQ(ds_.RecordIndex(), 4);
  EXPECT_EQ(Planet(), 13);
}

TEST_F(DBGridTest, StaysStillWhileControlsAreSuspended) {
  ds_.DisableControls();
  // The dataset moves at once while the grid stays on row 0; EnableControls makes it catch up with
  // the move it missed.
  ds_.Last();
  EXPECT_EQ(grid_->currentIndex().row(), 0);
  ds_.EnableControls();
  EXPECT_EQ(grid_->currentIndex().row(), 4);
}

TEST_F(DBGridTest, DrawingHookSeesTheDrawnRecordWithoutMovingTheCurrentOne) {
  ds_.Next();  // current: Iris
  std::vector<int> seen;
  QObject::connect(grid_.get(), &TDBGrid::OnDrawColumnCell,
                   [&](const TDrawCellInfo& cell, QColor& background) {
                     if (cell.Column == 0) seen.push_back(Planet());
                     if (Planet() >= 5 && Planet() <= 10) background = QColor(255, 255, 0);
                   });
  EXPECT_EQ(grid_->CellBackground(3, 1), QColor(255, 255, 0));  // Flora, 8
  // Iris, the current record, would itself qualify for yellow, so a Juno that is not yellow shows
  // that the hook reads the drawn record.
  EXPECT_NE(grid_->CellBackground(2, 1), QColor(255, 255, 0));  // Juno, 3
  EXPECT_EQ(ds_.RecordIndex(), 1);

  // A real paint runs the hook for every visible row.
  seen.clear();
  grid_->show();
  QImage image = grid_->grab().toImage();
  EXPECT_EQ(ds_.RecordIndex(), 1);
  EXPECT_EQ(Planet(), 7);
  std::vector<int> expected = {1, 7, 3, 8, 13};
  for (int planet : expected)
    EXPECT_NE(std::find(seen.begin(), seen.end(), planet), seen.end()) << planet;
  // Flora's second cell is painted yellow.
  QRect cell = grid_->visualRect(grid_->model()->index(3, 1));
  // visualRect is relative to the viewport, whereas the image covers the whole grid, so the point
  // is mapped. It lies about 5 pixels in from the right edge of the cell, away from the short
  // text.
  QPoint inside = grid_->viewport()->mapTo(grid_.get(), cell.center() + QPoint(cell.width() / 2 - 5, 0));
  EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(255, 255, 0));
}

TEST_F(DBGridTest, AQuorConditionTestedInTheHookSeesTheDrawnRow) {
  TQuor quor;
  quor.SetDataSet(&ds_);
  quor.SetExpression("Between(PLANET,5,10) or PLANET=13");
  QObject::connect(grid_.get(), &TDBGrid::OnDrawColumnCell,
                   [&](const TDrawCellInfo&, QColor& background) {
                     if (quor.AsBoolean()) background = QColor(255, 255, 0);
                   });
  // The current record, planet 13, meets the condition. Were it tested in place of the drawn row,
  // all five rows would come out yellow; those of planets 1 and 3 must not.
  ds_.Last();
  std::vector<bool> yellow;
  for (int row = 0; row < grid_->RowCount(); ++row)
    yellow.push_back(grid_->CellBackground(row, 0) == QColor(255, 255, 0));
  EXPECT_EQ(yellow, (std::vector<bool>{false, true, false, true, true}));
  EXPECT_EQ(ds_.RecordIndex(), 4);
}

TEST_F(DBGridTest, ADataSourceWithoutDatasetShowsNothing) {
  source_.SetDataSet(nullptr);
  EXPECT_EQ(grid_->RowCount(), 0);
  EXPECT_EQ(grid_->model()->columnCount(), 0);
  source_.SetDataSet(&ds_);
  EXPECT_EQ(grid_->RowCount(), 5);
}

// What is pointed to goes first here: the dataset dies while the source still refers to it, then
// the source while the grid does. Each holder has to drop its pointer in time, and the grid must
// still paint with nothing behind it.
TEST(DBGridLifetime, OutlivesItsDatasetAndSource) {
  TDBGrid grid;
  auto source = std::make_unique<TDataSource>();
  {
    TDataSet ds;
    ds.AddField("A", TFieldType::ftInteger);
    ds.Open();
    ds.AppendRecord({Variant::FromInteger(1)});
    source->SetDataSet(&ds);
    grid.SetDataSource(source.get());
    EXPECT_EQ(grid.RowCount(), 1);
  }
  EXPECT_EQ(source->DataSet(), nullptr);
  EXPECT_EQ(grid.RowCount(), 0);
  source.reset();
  EXPECT_EQ(grid.DataSource(), nullptr);
  grid.grab();
}

}  // namespace
}  // namespace quor
