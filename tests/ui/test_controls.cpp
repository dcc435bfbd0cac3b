// SPDX-License-Identifier: MIT
// The platform stand-ins: tagged items, which actions raise events and which do not, the
// window-creation moment, docking, self-sizing labels, modal forms, the desktop services
// and the exception boundary.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/platform.h"
#include "tests/qt_user.h"
#include "ui/combo_box.h"
#include "ui/event_guard.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/panel.h"
#include "ui/qt_platform.h"
#include "ui/qt_text.h"
#include "ui/string_grid.h"

namespace quor {
namespace {

using namespace quor::testing;  // ClickAt, ClickItem, PickItem, TypeInto

// These bytes are not valid UTF-8 and are read as code page 1250. The trip back does not restore
// them: five bytes go in and eight come out, because three of the characters take two bytes each
// in UTF-8.
TEST(QtText, ConvertsCodePage1250AtTheEdge) {
  const std::string cp1250 = "\x9A\xE1l \x8E";  // "šál Ž"
  const QString text = ToQString(cp1250);
  EXPECT_EQ(text, QString::fromUtf8("\xC5\xA1\xC3\xA1l \xC5\xBD"));
  EXPECT_EQ(FromQString(text), "\xC5\xA1\xC3\xA1l \xC5\xBD");  // back as UTF-8
}

// A plain QComboBox makes the first item added to an empty box current; here the index has to stay
// at -1 until SetItemIndex is called.
TEST(ComboBox, KeepsTagsAndNeverSelectsByItself) {
  TComboBox box;
  box.Items().Add("one", 10);
  box.Items().Add("two", 20);
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Items().Objects(1), 20);
  EXPECT_EQ(box.Items().IndexOfTag(10), 0);
  EXPECT_THROW(box.Items().Strings(2), EListError);
  box.SetItemIndex(1);
  EXPECT_EQ(box.Text(), "two");
}

TEST(ComboBox, UserActionsRaiseEventsAndCodeDoesNot) {
  TComboBox box;
  box.Items().Add("one", 1);
  box.Items().Add("two", 2);
  std::vector<std::string> events;
  QObject::connect(&box, &TComboBox::OnClick, [&] { events.push_back("click"); });
  QObject::connect(&box, &TComboBox::OnChange, [&] { events.push_back("change"); });

  box.SetItemIndex(0);
  box.SetText("typed");
  box.Items().Clear();
  EXPECT_TRUE(events.empty());

  box.Items().Add("one", 1);
  box.Items().Add("two", 2);
  PickItem(box, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
  EXPECT_EQ(box.ItemIndex(), 1);

  // Typing replaces the pick: the selection goes, the text stays.
  events.clear();
  // The typed text begins with the whole of item "two", which must not be enough to keep that item
  // selected. The entry gives one change and no click.
  TypeInto(box, "twox");
  EXPECT_EQ(events, (std::vector<std::string>{"change"}));
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "twox");
}

// Emptying the list takes the index to -1 but must leave the text that the selected item had put
// in the box.
TEST(ComboBox, ClearingItemsKeepsTheTypedText) {
  TComboBox box;
  box.Items().Add("field", 0);
  box.SetItemIndex(0);
  box.Items().Clear();
  EXPECT_EQ(box.Text(), "field");
  EXPECT_EQ(box.ItemIndex(), -1);
}

TEST(ComboBox, WritingAnotherTextDropsTheSelection) {
  TComboBox box;
  box.Items().Add("a", 0);
  box.SetItemIndex(0);
  box.SetText("a");
  EXPECT_EQ(box.ItemIndex(), 0);
  box.SetText("Sin(0)");
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Text(), "Sin(0)");
}

TEST(ListBox, ClicksRaiseOnClickAlsoOnTheSelectedItem) {
  TListBox list;
  list.resize(120, 200);
  list.show();
  for (const char* text : {"a", "b", "c"}) list.Items().Add(text);
  std::vector<int> clicks;  // the selection each click's handler sees
  QObject::connect(&list, &TListBox::OnClick, [&] { clicks.push_back(list.ItemIndex()); });

  // Selecting from code moves the selection to item 2 silently. The first click then logs 1 and
  // not 2, so the selection has moved before the handler runs; the second click changes nothing
  // and is still reported.
  list.SetItemIndex(2);
  EXPECT_TRUE(clicks.empty());
  ClickItem(list, 1);
  ClickItem(list, 1);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
}

// Records when each control's window is created.
std::vector<std::string>* creations = nullptr;

class RecordingPanel : public TPanel {
 public:
  using TPanel::TPanel;
 protected:
  void CreateWnd() override { creations->push_back("panel"); }
};

class RecordingList : public TListBox {
 public:
  using TListBox::TListBox;
 protected:
  // Filling the list here calls Items() while the window is still being created, which must not
  // start another creation: the test expects a single "list" in the log.
  void CreateWnd() override {
    creations->push_back("list");
    Items().Add("filled at creation");
  }
};

// Two routes lead to creation, and in both the panel's window comes before that of the list inside
// it: asking the list for its items while nothing is shown, and showing the panel.
TEST(WindowCreation, ComesWithTheFirstItemAccessOrShowParentFirst) {
  std::vector<std::string> log;
  creations = &log;
  {
    RecordingPanel panel;
    auto* list = new RecordingList(&panel);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "list"}));
    panel.show();
    EXPECT_EQ(log.size(), 2u);
    // Recreating runs CreateWnd once more over the item kept from before, so its text is added a
    // second time.
    list->RecreateWnd();
    EXPECT_EQ(list->Items().Count(), 2);
  }
  log.clear();
  {
    RecordingPanel panel;
    new RecordingList(&panel);
    panel.show();
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "list"}));
  }
  creations = nullptr;
}

TEST(Panel, DocksBottomLabelsFirstCreatedLowest) {
  TPanel panel;
  panel.SetBounds(0, 0, 200, 100);
  auto* first = new TCustomLabel(&panel);
  first->SetCaption("first");
  first->SetAlign(alBottom);
  auto* second = new TCustomLabel(&panel);
  second->SetCaption("second");
  second->SetAlign(alBottom);
  // Inside the one-pixel bevel.
  EXPECT_EQ(first->Left(), 1);
  EXPECT_EQ(first->Width(), 198);
  EXPECT_EQ(first->Top() + first->Height(), 99);
  EXPECT_EQ(second->Top() + second->Height(), first->Top());
  panel.SetBounds(0, 0, 300, 150);
  EXPECT_EQ(first->Width(), 298);
  EXPECT_EQ(first->Top() + first->Height(), 149);
}

// Every edge docked at once: the strips and the client area at two sizes, before and after
// Qt's own layout pass on show, and with a wider border.
TEST(Panel, DocksEveryEdgeAroundTheClientArea) {
  TPanel panel;
  auto child = [&](int width, int height) {
    auto* c = new TPanel(&panel);
    c->SetBounds(0, 0, width, height);
    return c;
  };
  TPanel* top = child(50, 10);
  TPanel* outerBottom = child(50, 8);  // created first: at the edge
  TPanel* innerBottom = child(50, 6);
  TPanel* left = child(20, 50);
  TPanel* right = child(30, 50);
  TPanel* client = child(5, 5);
  TPanel* hidden = child(40, 40);
  TPanel* free = child(7, 9);
  free->SetBounds(3, 4, 7, 9);
  innerBottom->SetAlign(alBottom);  // docked before the one created earlier
  outerBottom->SetAlign(alBottom);
  // The client area is asked for before the sides and the top, yet it must get what they leave
  // over: the order of the SetAlign calls does not decide the layout.
  client->SetAlign(alClient);
  right->SetAlign(alRight);
  left->SetAlign(alLeft);
  top->SetAlign(alTop);
  // A hidden control takes no room: were its 40 pixels counted at the top, the sides and the
  // client area would start lower.
  hidden->SetVisible(false);
  hidden->SetAlign(alTop);

  struct Case {
    QSize size;
    int border;
    QRect top, outerBottom, innerBottom, left, right, client;
  };
  // In the first case the bevel leaves 1 to 199 across and 1 to 99 down. Top takes 10 and ends at
  // 11; the bottoms take 8 and 6 and start at 91 and 85. The sides get the 85 - 11 = 74 between,
  // and the client runs from 21 to 199 - 30 = 169, which is 148 wide. A border of 3 moves each
  // outer edge in by 3 more.
  const Case cases[] = {
      {{200, 100}, 0, {1, 1, 198, 10}, {1, 91, 198, 8}, {1, 85, 198, 6}, {1, 11, 20, 74},
       {169, 11, 30, 74}, {21, 11, 148, 74}},
      {{320, 150}, 0, {1, 1, 318, 10}, {1, 141, 318, 8}, {1, 135, 318, 6}, {1, 11, 20, 124},
       {289, 11, 30, 124}, {21, 11, 268, 124}},
      {{200, 100}, 3, {4, 4, 192, 10}, {4, 88, 192, 8}, {4, 82, 192, 6}, {4, 14, 20, 68},
       {166, 14, 30, 68}, {24, 14, 142, 68}},
  };
  for (bool shown : {false, true}) {
    if (shown) panel.show();
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height() << " border "
                                        << c.border << (shown ? " shown" : " hidden"));
      panel.SetBorderWidth(c.border);
      panel.SetBounds(0, 0, c.size.width(), c.size.height());
      // Qt puts off layout work to the event loop; letting it run here shows that it does not undo
      // the docking.
      if (shown) QApplication::processEvents();
      EXPECT_EQ(top->geometry(), c.top);
      EXPECT_EQ(outerBottom->geometry(), c.outerBottom);
      EXPECT_EQ(innerBottom->geometry(), c.innerBottom);
      EXPECT_EQ(left->geometry(), c.left);
      EXPECT_EQ(right->geometry(), c.right);
      EXPECT_EQ(client->geometry(), c.client);
      EXPECT_EQ(free->geometry(), QRect(3, 4, 7, 9));
    }
  }
  // Undocked, a control keeps the place it had; the others close up.
  top->SetAlign(alNone);
  // The last case left a border of 3 at 200x100. Top stays where it was, while left moves up from
  // 14 to 4 and grows by those 10 pixels, from 68 to 78.
  EXPECT_EQ(top->geometry(), QRect(4, 4, 192, 10));
  EXPECT_EQ(left->geometry(), QRect(4, 4, 20, 78));
}

TEST(Label, SizesItselfToItsText) {
  TCustomLabel label;
  label.SetCaption("x");
  label.SetCaption("");
  const int lineHeight = label.Height();
  EXPECT_GT(lineHeight, 0);  // an empty caption still takes one line
  label.SetCaption("A somewhat longer caption");
  EXPECT_EQ(label.Height(), lineHeight);
  const int oneLineWidth = label.Width();
  label.SetWordWrap(true);
  label.SetWidth(oneLineWidth / 3);
  // This text is longer than the one that filled oneLineWidth, so at a third of that width it
  // needs at least three lines. The width stays as set and the label grows in height.
  label.SetCaption("A somewhat longer caption that wraps");
  EXPECT_EQ(label.Width(), oneLineWidth / 3);
  EXPECT_GE(label.Height(), 3 * lineHeight);

  TCustomLabel fixed;
  fixed.SetAutoSize(false);
  fixed.SetCaption("A caption far wider than the default size");
  EXPECT_EQ(fixed.Width(), 65);
  EXPECT_EQ(fixed.Height(), 17);
}

TEST(Form, ShowModalAnswersTheButtonsModalResult) {
  for (auto [kind, expected] : {std::pair{bkOK, int(mrOk)}, std::pair{bkCancel, int(mrCancel)}}) {
    TForm form;
    auto* button = new TBitBtn(&form);
    button->SetKind(kind);
    // ShowModal does not return until the form is closed, so the click is queued first and runs
    // inside the modal loop.
    QTimer::singleShot(0, button, [button] { button->Click(); });
    EXPECT_EQ(form.ShowModal(), expected);
  }
  TForm form;
  QTimer::singleShot(0, &form, [&form] { form.reject(); });  // Escape or the close box
  EXPECT_EQ(form.ShowModal(), int(mrCancel));
}

TEST(Form, HelpButtonShowsItsTopic) {
  int shown = -1;
  SetHelpHandler([&](int topic) { shown = topic; });
  TBitBtn help;
  help.SetKind(bkHelp);
  help.SetHelpContext(42);
  help.Click();
  SetHelpHandler(nullptr);
  EXPECT_EQ(shown, 42);
}

TEST(StringGrid, AsksSelectCellAlsoForTheCurrentCell) {
  TStringGrid grid;
  grid.SetColCount(4);
  grid.SetRowCount(3);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetCells(2, 1, "x");
  EXPECT_EQ(grid.Cells(2, 1), "x");
  EXPECT_EQ(grid.Cells(9, 9), "");
  grid.show();
  std::vector<std::pair<int, int>> asked;
  bool allow = true;
  QObject::connect(&grid, &TStringGrid::OnSelectCell, [&](int c, int r, bool& can) {
    asked.push_back({c, r});
    can = allow;
  });
  ClickAt(grid.ClientWidget(), grid.CellRect(2, 1).center());
  ClickAt(grid.ClientWidget(), grid.CellRect(2, 1).center());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}}));
  allow = false;
  // Cell (3, 2) exists, so it is the handler's false in can that refuses the move. FocusCell
  // reports that, and the current cell stays at (2, 1).
  EXPECT_FALSE(grid.FocusCell(3, 2));
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.Row(), 1);
}

TEST(EventGuard, ErrorsOfUserActionsGoToTheApplicationHandler) {
  std::string caught;
  SetApplicationExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const Exception& error) {
      caught = error.Message();
    }
  });
  TComboBox box;
  box.Items().Add("x");
  // An exception must not travel out through Qt's event handling, so the one thrown by this slot
  // is caught on the way and passed on as an exception_ptr, which the handler above rethrows to
  // read its message.
  QObject::connect(&box, &TComboBox::OnChange, [] { throw EConvertError("bad"); });
  PickItem(box, 0);
  SetApplicationExceptionHandler(nullptr);
  EXPECT_EQ(caught, "bad");
}

TEST(QtPlatform, ScreenCursorBecomesTheOverrideCursor) {
  InstallQtPlatformServices();
  {
    ScopedScreenCursor wait(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  // The cursor has to come off Qt's override stack, not be replaced by an arrow: with an override
  // left over, widgets could not show cursors of their own.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Platform().ScreenCursor(), crDefault);
  SetPlatformServices(nullptr);
}

}  // namespace
}  // namespace quor
