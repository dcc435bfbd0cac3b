// SPDX-License-Identifier: MIT
// Renders the function panel, the parameter editor and the nested-function dialog to PNG
// files in build/screenshots, so that their look can be checked by eye, and checks in the
// pictures that the selected function and the typed parameters show where they belong.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QListWidgetItem>
#include <QPainter>
#include <QPixmap>

#include "db/dataset.h"
#include "engine/quor.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"
#include "pickers/sub_function_form.h"
#include "pickers/subfunction_glyph.h"
#include "conditions/quor_combo.h"
#include "tests/qt_user.h"
#include "ui/speed_button.h"

namespace quor {
namespace {

QString ScreenshotPath(const QString& name) {
  const QString bin = qEnvironmentVariable("QUOR_BIN_DIR");
  QDir dir(bin.isEmpty() ? QDir::currentPath() : bin + "/..");
  dir.mkpath("screenshots");
  return dir.filePath("screenshots/" + name);
}

// Saves the widget's picture and gives it.
QImage Render(QWidget& widget, const QString& name) {
  const QImage image = widget.grab().toImage();
  EXPECT_TRUE(image.save(ScreenshotPath(name)));
  return image;
}

// The part of the picture of `widget` that `part` (a widget inside it, or the viewport of
// one) covers, or the rectangle `inPart` of it.
QImage PartOf(const QImage& picture, const QWidget& widget, const QWidget& part,
              QRect inPart = QRect()) {
  if (inPart.isNull()) inPart = part.rect();
  const QRect r(part.mapTo(&widget, inPart.topLeft()), inPart.size());
  const qreal ratio = picture.devicePixelRatio();
  return picture.copy(QRect((r.topLeft() * ratio), r.size() * ratio));
}

// How many pixels of `image` are dark: the strokes of a text drawn in a dark colour.
int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += image.pixelColor(x, y).lightness() < 110;
  return dark;
}

// The picture shows the function list's current item, the one `name` names, on the
// selection's colour, and the item above or below it on another.
void ExpectSelectedFunctionShown(const QImage& picture, const QWidget& widget,
                                 const TQuorFnListBox& list, const char* name) {
  const QListWidgetItem* item = list.currentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), name);
  const QRect itemRect = list.visualItemRect(item);
  ASSERT_TRUE(list.viewport()->rect().contains(itemRect.center()));
  const QColor selection = list.palette().color(QPalette::Active, QPalette::Highlight);
  auto hasSelectionColour = [&](const QRect& r) {
    const QImage part = PartOf(picture, widget, *list.viewport(), r);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        if (part.pixelColor(x, y) == selection) return true;
    return false;
  };
  EXPECT_TRUE(hasSelectionColour(itemRect));
  const int row = list.row(item);
  const QListWidgetItem* other = list.item(row > 0 ? row - 1 : row + 1);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(hasSelectionColour(list.visualItemRect(other)));
}

TEST(Screenshots, PanelEditorAndDialog) {
  TDataSet data;
  data.AddField("PLANET", TFieldType::ftInteger);
  data.AddField("Name", TFieldType::ftString, 20);
  data.Open();
  TQuor quor;
  quor.SetDataSet(&data);

  TQuorFnPanel panel;
  panel.show();
  panel.SetSelectedFunction(esPosWithError);
  ExpectSelectedFunctionShown(Render(panel, "function_panel.png"), panel,
                              *panel.FunctionList(), "PosWithError");

  TQuorParams params;
  params.SetQuor(&quor);
  params.show();
  params.SetSelectedFunction(esCopy);
  testing::TypeInto(*params.RowBox(0), "Name");
  testing::TypeInto(*params.RowBox(1), "2");
  const QImage editor = Render(params, "parameter_editor.png");
  // The two texts typed show in their boxes; the third box, empty, has less ink than either.
  const int empty = DarkPixels(PartOf(editor, params, *params.RowBox(2)));
  EXPECT_GT(DarkPixels(PartOf(editor, params, *params.RowBox(0))), empty + 10);
  EXPECT_GT(DarkPixels(PartOf(editor, params, *params.RowBox(1))), empty + 3);
  EXPECT_NE(PartOf(editor, params, *params.RowBox(0)), PartOf(editor, params, *params.RowBox(1)));

  // The glyph on a white ground, eight times enlarged, and one button close up.
  QImage glyph(16, 16, QImage::Format_ARGB32);
  glyph.fill(Qt::white);
  {
    QPainter painter(&glyph);
    painter.drawPixmap(0, 0, SubfunctionGlyph());
  }
  EXPECT_TRUE(glyph.scaled(128, 128).save(ScreenshotPath("subfunction_glyph.png")));
  EXPECT_TRUE(params.RowButton(0)->grab().toImage().scaled(160, 160).save(
      ScreenshotPath("subfunction_button.png")));

  TSubFunctionFmt dialog;
  dialog.SetCaption("Nested function (2)");
  dialog.FN()->SetSelectedFunction(esBetween);
  dialog.show();
  ExpectSelectedFunctionShown(Render(dialog, "nested_function_dialog.png"), dialog,
                              *dialog.FN()->FunctionList(), "Between");
}

}  // namespace
}  // namespace quor
