// SPDX-License-Identifier: MIT
// Renders the function panel, the parameter editor and the nested-function dialog to PNG
// files in build/screenshots, so that their look can be checked by eye.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "db/dataset.h"
#include "engine/quor.h"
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

// Saves the widget's picture; true when it holds more than one colour.
bool Render(QWidget& widget, const QString& name) {
  const QImage image = widget.grab().toImage();
  EXPECT_TRUE(image.save(ScreenshotPath(name)));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
  return false;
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
  EXPECT_TRUE(Render(panel, "function_panel.png"));

  TQuorParams params;
  params.SetQuor(&quor);
  params.show();
  params.SetSelectedFunction(esCopy);
  testing::TypeInto(*params.RowBox(0), "Name");
  testing::TypeInto(*params.RowBox(1), "2");
  EXPECT_TRUE(Render(params, "parameter_editor.png"));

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
  EXPECT_TRUE(Render(dialog, "nested_function_dialog.png"));
}

}  // namespace
}  // namespace quor
