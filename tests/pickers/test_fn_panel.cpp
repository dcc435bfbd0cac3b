// SPDX-License-Identifier: MIT
// The function panel: its start on the text functions, the order and count of its events,
// the labels, and the layout to the pixel.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_label.h"
#include "tests/qt_user.h"

namespace quor {
namespace {

// Drives a shown panel by clicks and setters and compares the events it reports, its labels and
// its geometry with exact values. Both handlers append to one vector, so a test sees the order of
// function and group events together, and a function event carries the code selected at the moment
// it fires. Tests that act more than once clear the vector in between. The expected list height is
// worked out from the panel's other parts, so it follows the height of the labels. The last test
// needs no events and puts a panel of its own into a window's layout.
class FnPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&panel, &TQuorFnPanel::OnFunctionChange, [this] {
      events.push_back("function " + std::to_string(panel.SelectedFunction()));
    });
    QObject::connect(&panel, &TQuorFnPanel::OnFunctionGroupChange,
                     [this] { events.push_back("group"); });
    panel.show();
    // Drops whatever was reported up to here, so a test's record holds only what the test itself
    // causes.
    events.clear();
  }
  std::string Fn(TQuorSymbol code) { return "function " + std::to_string(code); }
  int ListHeight() {
    // The 3 is the gap of 2 between the lists and the example label plus the 1 pixel left under
    // the hint. The sum holds only while both labels show.
    return panel.Height() - panel.GroupList()->Top() - 3 - panel.ExampleLabel()->Height() -
           panel.HintLabel()->Height();
  }

  TQuorFnPanel panel;
  std::vector<std::string> events;
};

TEST_F(FnPanelTest, StartsOnTheTextFunctions) {
  EXPECT_EQ(panel.FunctionType(), fnString);
  EXPECT_EQ(panel.SelectedFunction(), esContain);
  EXPECT_EQ(panel.GroupList()->Items().Strings(panel.GroupList()->ItemIndex()), "Text functions");
  // The expected hint is read from the catalogue, so rewording the description there does not
  // break this test.
  TDefFun contain;
  GetFunctionByCode(esContain, contain);
  EXPECT_EQ(panel.HintLabel()->Caption(), contain.Description);
  EXPECT_EQ(panel.ExampleLabel()->Caption(), "Contain(String,String)");
  EXPECT_EQ(panel.GroupCaption()->Caption(), "Group of functions");
  EXPECT_EQ(panel.FunctionCaption()->Caption(), "Function");
  EXPECT_EQ(panel.Caption(), " ");
  EXPECT_EQ(panel.Distance(), 2);
}

TEST_F(FnPanelTest, ClickingAGroupListsItThenReportsTheGroup) {
  testing::ClickItem(*panel.GroupList(), 4);  // Date & Time
  // Listing a group selects its first function, here esDate, and that is reported before the group
  // itself.
  EXPECT_EQ(events, (std::vector<std::string>{Fn(esDate), "group"}));
  EXPECT_EQ(panel.FunctionList()->FunctionType(), fnDate);
  events.clear();
  testing::ClickItem(*panel.GroupList(), 4);  // already listed
  // The function selected stays as it was, so no function event comes with the group's.
  EXPECT_EQ(events, std::vector<std::string>{"group"});
}

TEST_F(FnPanelTest, ClickingAFunctionShowsItsDescriptionAndTemplate) {
  testing::ClickItem(*panel.FunctionList(), 4);  // Copy
  EXPECT_EQ(events, std::vector<std::string>{Fn(esCopy)});
  EXPECT_EQ(panel.HintLabel()->Caption(), "Copy returns a substring of a string.");
  EXPECT_EQ(panel.ExampleLabel()->Caption(), "Copy(String,Integer,Integer)");
}

TEST_F(FnPanelTest, SelectingAFunctionReactsOnceOrTwice) {
  panel.SetSelectedFunction(esCopy);  // listed group
  EXPECT_EQ(events, std::vector<std::string>{Fn(esCopy)});
  events.clear();
  panel.SetSelectedFunction(esYear);  // another group: its first function, then the choice
  EXPECT_EQ(events, (std::vector<std::string>{Fn(esDate), Fn(esYear)}));
  EXPECT_EQ(panel.FunctionType(), fnDate);
  EXPECT_EQ(panel.ExampleLabel()->Caption(), "Year(DateTime)");
  events.clear();
  panel.SetSelectedFunction(esYear);
  // Writing the function already selected is silent.
  EXPECT_TRUE(events.empty());
}

TEST_F(FnPanelTest, SelectingNoneEmptiesTheFunctionsAndClearsTheLabels) {
  panel.SetSelectedFunction(esNone);
  // Two reports come, and both already read esNone: no handler sees a function of the emptied list
  // in between.
  EXPECT_EQ(events, (std::vector<std::string>{Fn(esNone), Fn(esNone)}));
  EXPECT_EQ(panel.FunctionType(), fnString);
  EXPECT_EQ(panel.FunctionList()->Items().Count(), 0);
  EXPECT_EQ(panel.HintLabel()->Caption(), "");
  EXPECT_EQ(panel.ExampleLabel()->Caption(), "");
}

TEST_F(FnPanelTest, WritingTheShownGroupDoesNothing) {
  // Changes the list behind the panel's back: the panel still counts fnString as its group, so
  // writing fnString below returns early and the list stays on fnNumber.
  panel.FunctionList()->SetFunctionType(fnNumber);
  events.clear();
  panel.SetFunctionType(fnString);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(panel.FunctionList()->FunctionType(), fnNumber);
  panel.SetFunctionType(fnFile);  // reported as a function change, not as a group change
  EXPECT_EQ(events, std::vector<std::string>{Fn(esChangeFileExt)});
}

TEST_F(FnPanelTest, DefaultLayout) {
  EXPECT_EQ(panel.Width(), 315);
  EXPECT_EQ(panel.Height(), 225);
  // Half the width after 7 pixels of margins and gap: (315 - 7) / 2 = 154.
  const int half = 154;
  EXPECT_EQ(panel.GroupCaption()->geometry(), QRect(2, 2, half, 17));
  EXPECT_EQ(panel.FunctionCaption()->geometry(), QRect(158, 2, half, 17));
  EXPECT_EQ(panel.GroupList()->geometry(), QRect(2, 21, half, ListHeight()));
  // The list starts at 2 + 154 + 1 = 157, one pixel to the left of its caption.
  EXPECT_EQ(panel.FunctionList()->geometry(), QRect(157, 21, half, ListHeight()));
  // The docked labels span the inner width, the hint at the very bottom.
  EXPECT_EQ(panel.HintLabel()->geometry().bottom(), 225 - 2);
  EXPECT_EQ(panel.HintLabel()->Left(), 1);
  EXPECT_EQ(panel.HintLabel()->Width(), 313);
  // QRect's bottom() is the last row inside the rectangle, so the next widget's top is one more.
  EXPECT_EQ(panel.ExampleLabel()->geometry().bottom() + 1, panel.HintLabel()->Top());
}

TEST_F(FnPanelTest, ALongDescriptionWrapsAndShortensBothLists) {
  // The example stays on one line, which makes its height the unit for the hint's.
  const int oneLine = panel.ExampleLabel()->Height();
  const int listBefore = panel.GroupList()->Height();
  panel.SetSelectedFunction(esPos);  // a description far wider than the panel
  EXPECT_GE(panel.HintLabel()->Height(), 2 * oneLine);
  // Only the hint's growth beyond its first line is taken from the lists: if lines are 17 high, a
  // hint of 34 costs them 17.
  EXPECT_EQ(panel.GroupList()->Height(), listBefore - (panel.HintLabel()->Height() - oneLine));
  EXPECT_EQ(panel.FunctionList()->Height(), panel.GroupList()->Height());
}

TEST_F(FnPanelTest, HiddenLabelsGiveTheirRoomToTheLists) {
  panel.GroupCaption()->SetVisible(false);
  EXPECT_EQ(panel.GroupList()->Top(), 21);  // one caption still shows
  panel.FunctionCaption()->SetVisible(false);
  // With both captions hidden the lists move up by 19, the caption's 17 and the gap of 2.
  EXPECT_EQ(panel.GroupList()->Top(), 2);
  EXPECT_EQ(panel.FunctionList()->Top(), 2);
  // Measured after the captions are gone, so that the difference below is the hint's room alone.
  const int hint = panel.HintLabel()->Height();
  const int before = panel.GroupList()->Height();
  panel.HintLabel()->SetVisible(false);
  EXPECT_EQ(panel.GroupList()->Height(), before + hint);
  EXPECT_EQ(panel.ExampleLabel()->geometry().bottom(), 225 - 2);  // now at the bottom
}

TEST_F(FnPanelTest, ResizingAndFontChangesRearrange) {
  panel.SetBounds(0, 0, 401, 300);
  // The same rule as for the default width: (401 - 7) / 2 = 197.
  EXPECT_EQ(panel.FunctionList()->geometry(), QRect(2 + 197 + 1, 21, 197, ListHeight()));
  QFont big = panel.font();
  big.setPointSize(big.pointSize() * 2);
  panel.setFont(big);
  EXPECT_GT(panel.ExampleLabel()->Height(), 17);
  // ListHeight() reads the labels as they are now, so this holds for whatever height the larger
  // font gives them.
  EXPECT_EQ(panel.GroupList()->Height(), ListHeight());
}

// In a layout the panel keeps room for its captions, a few entries of each list and its
// labels, however small the window is made.
TEST(FnPanelInALayout, KeepsItsContentsReadable) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* above = new QLabel("Functions");
  layout->addWidget(above);
  auto* panel = new TQuorFnPanel;
  // Adding to the layout makes the window the parent, which deletes its children at the end of the
  // test.
  layout->addWidget(panel->Widget());
  window.show();
  panel->SetSelectedFunction(esPos);  // a description of two lines or more
  for (const QSize size : {QSize(50, 40), QSize(315, 120), QSize(600, 500)}) {
    SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    window.resize(size);
    // The layout may rearrange only when its events are handled, so the geometry is read after
    // this.
    QCoreApplication::processEvents();
    // For 50x40 the layout's minimum wins over the size asked for.
    EXPECT_GE(panel->Height(), panel->minimumSizeHint().height());
    const int line = panel->GroupList()->fontMetrics().height();
    EXPECT_GE(panel->GroupList()->Height(), 3 * line) << "a few entries show";
    EXPECT_GE(panel->GroupList()->Width(), 6 * panel->GroupList()->fontMetrics().averageCharWidth());
    EXPECT_LE(panel->GroupCaption()->geometry().bottom(), panel->GroupList()->Top());
    EXPECT_LE(panel->GroupList()->geometry().bottom(), panel->ExampleLabel()->Top());
    EXPECT_LE(panel->ExampleLabel()->geometry().bottom(), panel->HintLabel()->Top());
    EXPECT_LE(panel->HintLabel()->geometry().bottom(), panel->Height());
    EXPECT_LE(above->geometry().bottom(), panel->geometry().top());
  }
  EXPECT_GE(panel->sizeHint().width(), 315);
  EXPECT_GE(panel->sizeHint().height(), 225);
}

}  // namespace
}  // namespace quor
