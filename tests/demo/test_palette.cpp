// SPDX-License-Identifier: MIT
// The window follows the desktop's palette: the panels are drawn in the button face, and
// the line-art glyph of the nested-function buttons in the button text's colour, so a dark
// palette gives dark panels with light glyphs.

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "demo_user.h"
#include "pickers/quor_params.h"

namespace quor::testing {
namespace {

using DemoPaletteTest = DemoWindowTest;

QPalette Dark() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(50, 50, 60));
  dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  return dark;
}

TEST_F(DemoPaletteTest, PanelsAndGlyphsFollowADarkPalette) {
  form_->setPalette(Dark());
  ShowPage(Form::pgQuor);
  QApplication::processEvents();
  // The explanation above the grid is a panel in the button face.
  QLabel* explanation = nullptr;
  for (QLabel* l : form_->GR1->parentWidget()->findChildren<QLabel*>())
    if (l->autoFillBackground()) explanation = l;
  ASSERT_NE(explanation, nullptr);
  const QImage panel = explanation->grab().toImage();
  EXPECT_EQ(QColor(panel.pixel(1, 1)), QColor(50, 50, 60));
  // The group beside it too.
  for (QGroupBox* g : ShowPage(Form::pgQuor)->findChildren<QGroupBox*>())
    if (g->autoFillBackground())
      EXPECT_EQ(g->palette().color(g->backgroundRole()), QColor(50, 50, 60));

  // The f(x) glyph is drawn light on the dark button.
  ShowPage(Form::pgFnPanel);
  QApplication::processEvents();
  QToolButton* button = nullptr;
  for (QToolButton* b : form_->ARGS->findChildren<QToolButton*>())
    if (b->isVisibleTo(form_.get()) && !button) button = b;
  ASSERT_NE(button, nullptr);
  const QImage glyph = button->grab().toImage();
  int light = 0;
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x) light += QColor(glyph.pixel(x, y)).lightness() > 200;
  EXPECT_GT(light, 10);
}

}  // namespace
}  // namespace quor::testing
