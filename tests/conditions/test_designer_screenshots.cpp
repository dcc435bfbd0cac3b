// SPDX-License-Identifier: MIT
// Renders the designer with the demonstration's three rows, and a data-aware grid whose
// rows matching the designer's condition are highlighted, to PNG files in
// build/screenshots, for a person to look at.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "conditions/filter_navigator.h"
#include "conditions/simple_designer.h"
#include "db/table.h"
#include "engine/quor.h"
#include "rtl/format_settings.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"

namespace quor {
namespace {

// Builds one dataset, links it to a condition object, and drives two widgets from them in turn.
// The designer's cells become the expression that the condition object holds, and the grid page
// then uses that same object both to step between records and to colour rows. Each widget is
// shown, grabbed as an image, searched for one telling colour and saved as a PNG. The designer
// half must run first, since the grid half has no condition of its own.
QString ScreenshotDir() {
  QDir dir(QCoreApplication::applicationDirPath() + "/../screenshots");
  dir.mkpath(".");
  return dir.absolutePath();
}

// The sample table when the build has made it, a few records of it otherwise.
std::unique_ptr<TDataSet> SampleTable() {
  const QString path = QCoreApplication::applicationDirPath() + "/PLANETKY.DB";
  if (QFile::exists(path)) {
    auto table = std::make_unique<TTable>();
    table->SetTableName(path.toStdString());
    table->SetReadOnly(true);
    table->Open();
    return table;
  }
  auto ds = std::make_unique<TDataSet>();
  ds->AddField("PLANET", TFieldType::ftInteger);
  ds->AddField("Name", TFieldType::ftString, 17);
  ds->Open();
  const char* names[] = {"Ceres", "Pallas", "Juno", "Vesta", "Astraea", "Hebe", "Iris",
                         "Flora", "Metis", "Hygiea", "Parthenope", "Victoria", "Egeria",
                         "Irene", "Eunomia"};
  // Keys run from 1 to 15, one for each name, so the condition built in the test matches 5 to 10
  // and 13.
  for (int i = 0; i < 15; ++i)
    ds->AppendRecord({Variant::FromInteger(i + 1), Variant::FromText(names[i])});
  ds->First();
  return ds;
}

// The colour of the picture of `widget` at the point `at` of `part` (a widget inside it).
QColor ColourAt(const QImage& picture, const QWidget& widget, const QWidget& part, QPoint at) {
  const QPoint p = part.mapTo(&widget, at) * picture.devicePixelRatio();
  return picture.pixelColor(p);
}

// A point of a cell's background, clear of its text: left-aligned texts end before the
// cell's right side, numbers start after its left side, so its middle column of pixels at
// the very right or left, whichever the text leaves.
QPoint BackgroundPoint(const QRect& cell, bool rightAligned) {
  return QPoint(rightAligned ? cell.left() + 2 : cell.right() - 2, cell.center().y());
}

TEST(DesignerScreenshots, DesignerAndHighlightedGrid) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  std::unique_ptr<TDataSet> table = SampleTable();
  TQuor quor;
  quor.SetDataSet(table.get());

  TQuorSimpleDesigner designer;
  designer.SetQuor(&quor);
  designer.resize(305, 120);
  QObject::connect(&designer, &TQuorSimpleDesigner::OnQuorChange,
                   [&] { quor.SetExpression(designer.Expression()); });
  const char* rows[3][4] = {{"", "PLANET", ">=", "5"}, {"and", "PLANET", "<=", "10"},
                            {"or", "PLANET", "=", "13"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) designer.SetCells(c, r, rows[r][c]);
  designer.SetCells(0, 4, "Or");  // an incomplete row, to show the warning colour
  designer.ComboChange(&designer);
  ASSERT_EQ(quor.Expression(), "(PLANET>=5) and(PLANET<=10) or(PLANET=13)");
  designer.show();
  designer.FocusCell(2, 1);  // the in-cell editor over the second row's operator
  const QImage designerImage = designer.grab().toImage();
  EXPECT_TRUE(designerImage.save(ScreenshotDir() + "/simple_designer.png"));
  // The incomplete row is painted in the warning colour, the complete ones are not; the
  // empty value cell of each row shows its background alone.
  QWidget& cells = *designer.ClientWidget();
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    const QRect cell = designer.CellRect(3, r);
    ASSERT_FALSE(cell.isEmpty());
    const QColor colour = ColourAt(designerImage, designer, cells, BackgroundPoint(cell, false));
    if (r == 4) {
      EXPECT_EQ(colour, designer.BadRowColor()) << colour.name().toStdString();
    } else {
      EXPECT_NE(colour, designer.BadRowColor());
    }
  }

  TDataSource source;
  source.SetDataSet(table.get());
  QWidget page;
  page.resize(433, 300);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* navigator = new TQuorDBNavigator(&page);
  navigator->SetDataSource(&source);
  navigator->SetQuorComp(&quor);
  navigator->setFixedHeight(25);
  auto* grid = new TDBGrid(&page);
  grid->SetDataSource(&source);
  QObject::connect(grid, &TDBGrid::OnDrawColumnCell, [&](const TDrawCellInfo&, QColor& background) {
    if (!quor.Expression().empty() && quor.AsBoolean()) background = QColor(255, 255, 0);
  });
  layout->addWidget(navigator, 0, Qt::AlignLeft);
  layout->addWidget(grid);
  page.show();
  navigator->ButtonClick(TNavigateBtn::nbNext);  // onto the first matching record
  const QImage gridImage = page.grab().toImage();
  EXPECT_TRUE(gridImage.save(ScreenshotDir() + "/db_grid_highlight.png"));
  // Exactly the rows of the records with PLANET from 5 to 10 or 13 are highlighted: the
  // background of their PLANET cell (a number, on the cell's right), beside the current
  // record's, whose row shows the selection.
  QWidget& view = *grid->viewport();
  const int planetColumn = table->FieldByName("PLANET")->Index();
  int highlighted = 0, shown = 0;
  for (int row = 0; row < grid->RowCount(); ++row) {
    const int record = grid->RecordOfRow(row);
    const QRect cell =
        grid->visualRect(grid->model()->index(row, planetColumn)).intersected(view.rect());
    if (record < 0 || row == grid->CurrentRow() || cell.height() < 4 || cell.width() < 8)
      continue;
    SCOPED_TRACE(record);
    TDataSet::ActiveRecordScope on(*table, record);
    const int planet = table->FieldByName("PLANET")->AsInteger();
    const bool matches = (planet >= 5 && planet <= 10) || planet == 13;
    const QColor colour = ColourAt(gridImage, page, view, BackgroundPoint(cell, true));
    EXPECT_EQ(colour == QColor(255, 255, 0), matches)
        << "PLANET " << planet << ": " << colour.name().toStdString();
    highlighted += matches;
    ++shown;
  }
  // The picture shows highlighted and other rows both.
  ASSERT_GT(grid->RowCount(), 0);
  EXPECT_GE(highlighted, 5);
  EXPECT_GT(shown, highlighted);
}

}  // namespace
}  // namespace quor
