// SPDX-License-Identifier: MIT
// The remaining pages and the program's start-up: the about box shown modally, the list of
// call templates, the HTML export, the pickers' wiring, and the splash before the window.

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include "catalogue/catalogue.h"
#include "catalogue/html_export.h"
#include "demo/about_form.h"
#include "demo/application.h"
#include "demo/tab_rows.h"
#include "demo_user.h"
#include "pickers/fn_combo_box.h"
#include "pickers/fn_group_combo.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"
#include "rtl/exceptions.h"

namespace quor::testing {
namespace {

using DemoPagesTest = DemoWindowTest;

// Searches QApplication::allWidgets(), which also holds hidden widgets and those without a parent,
// so a box that is closed but not yet deleted is still returned. An empty result therefore means
// that no box exists any more, not just that none is on screen. The pointers are raw and good only
// until their box is deleted.
std::vector<demo::TAboutFmt*> AboutBoxes() {
  std::vector<demo::TAboutFmt*> boxes;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* about = qobject_cast<demo::TAboutFmt*>(w)) boxes.push_back(about);
  return boxes;
}

// Closes every about box as soon as the event loop runs, noting what it found.
class AboutBoxCloser {
 public:
  AboutBoxCloser() {
    // With interval 0 the timer fires on each pass of whichever event loop is running, including
    // the nested one of a modal dialog. The closer must therefore exist before the click that
    // opens the box, because that click does not return until the box is closed.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (demo::TAboutFmt* about : AboutBoxes()) {
        // The timer keeps firing, so a box that is already rejected but still alive would be noted
        // a second time without this check.
        if (!about->isVisible()) continue;
        seen.emplace_back(about);
        // Noted before reject(), since a closed box is no longer the active modal widget.
        modal.push_back(QApplication::activeModalWidget() == about && about->isModal());
        about->reject();
      }
    });
    timer_.start();
  }
  // Filled in step with modal, so the same index means the same box in both. A QPointer turns null
  // when its box is deleted, which lets a test tell a freed box from a hidden one.
  std::vector<QPointer<demo::TAboutFmt>> seen;
  std::vector<bool> modal;

 private:
  // Declared last and so destroyed first: the timer and its connection are gone before the vectors
  // its lambda writes to.
  QTimer timer_;
};

TEST_F(DemoPagesTest, AboutLibraryShowsANewModalAboutBoxEachTime) {
  AboutBoxCloser closer;
  ClickOn(Form::pgAbout, "About library");
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_TRUE(closer.modal[0]);
  EXPECT_TRUE(closer.seen[0].isNull()) << "freed when closed";

  ClickOn(Form::pgAbout, "About library");
  // The closer keeps its notes from the first press, so 2 means exactly one more box, found at
  // index 1.
  ASSERT_EQ(closer.seen.size(), 2u);
  EXPECT_TRUE(closer.modal[1]);
  EXPECT_TRUE(closer.seen[1].isNull());
  EXPECT_TRUE(AboutBoxes().empty());
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(DemoPagesTest, AboutBoxLinksOpenMailAndWeb) {
  demo::TAboutFmt about;
  EXPECT_EQ(about.objectName(), "AboutFmt");
  EXPECT_EQ(about.windowTitle(), "AboutFmt");
  ClickAt(about.Label3(), about.Label3()->rect().center());
  ClickAt(about.Label4(), about.Label4()->rect().center());
  ASSERT_EQ(platform_.opened.size(), 2u);
  // rfind with start position 0 can match only at the very beginning, so this is a test for the
  // prefix.
  EXPECT_EQ(platform_.opened[0].rfind("mailto:", 0), 0u);
  // The expected targets come from the labels themselves: mid(8) and mid(6) drop the leading
  // characters of each text and keep the rest.
  EXPECT_EQ(ToQString(platform_.opened[0]), "mailto:" + about.Label3()->text().mid(8));
  EXPECT_EQ(ToQString(platform_.opened[1]), about.Label4()->text().mid(6));
}

TEST_F(DemoPagesTest, ShowFunctionCallListsEveryTemplate) {
  ClickOn(Form::pgOther, "Show function call");
  QTextDocument* memo = form_->ME->document();
  // A text document has one block per line, so a trailing line break would give 191. Function
  // indexes start at 1: template 1 is in the first block and template 190 in the last.
  ASSERT_EQ(memo->blockCount(), 190);
  TDefFun first;
  GetFunctionByIndex(1, first);
  EXPECT_EQ(first.Name, "+");
  EXPECT_EQ(memo->firstBlock().text(), ToQString(FunctionCallTemplate(1)));
  EXPECT_EQ(memo->lastBlock().text(), ToQString(FunctionCallTemplate(190)));
  // A second press replaces the lines.
  ClickOn(Form::pgOther, "Show function call");
  EXPECT_EQ(form_->ME->document()->blockCount(), 190);
}

TEST_F(DemoPagesTest, ShowHtmlWritesThePageOfTheChosenStyleAndOpensIt) {
  ClickOn(Form::pgOther, "fnQuorHtmlList");
  ClickOn(Form::pgOther, "Show HTML");
  const std::string path = DataFile("fn.html");
  EXPECT_EQ(platform_.opened, std::vector<std::string>{path});
  QFile page(ToQString(path));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  std::string expected;
  // The last line ends in a line break as well. The file is opened without QIODevice::Text, so the
  // comparison sees the "\r\n" pairs unconverted.
  for (const std::string& line : FunctionHTMLLines(fnQuorHtmlList)) expected += line + "\r\n";
  EXPECT_EQ(page.readAll().toStdString(), expected);
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoPagesTest, ShowHtmlSaysWhereThePageIsWhenNoBrowserOpensIt) {
  platform_.shellOpens = false;
  ClickOn(Form::pgOther, "Show HTML");
  const std::string path = DataFile("fn.html");
  // The attempt is recorded even though the opening fails.
  EXPECT_EQ(platform_.opened, std::vector<std::string>{path});
  EXPECT_EQ(platform_.messages,
            std::vector<std::string>{"No browser could be opened. The page is in " + path});
  EXPECT_TRUE(QFile::exists(ToQString(path)));
}

TEST_F(DemoPagesTest, TheFirstClickOnAGroupListsItsFunctions) {
  ShowPage(Form::pgLists);
  ActivateWindow();
  for (TFnType group : {fnNumber, fnString, fnAll}) {
    const int index = form_->GL->Items().IndexOfTag(group);
    // Scrolling comes first because visualItemRect() gives viewport coordinates, and the click
    // needs a point that is in view.
    form_->GL->scrollToItem(form_->GL->item(index));
    QTest::mouseClick(form_->GL->viewport(), Qt::LeftButton, {},
                      form_->GL->visualItemRect(form_->GL->item(index)).center());
    EXPECT_EQ(form_->FL->FunctionType(), group) << FunctionGroupName(group);
  }
  // And the first click on a function describes it.
  QTest::mouseClick(form_->FL->viewport(), Qt::LeftButton, {},
                    form_->FL->visualItemRect(form_->FL->item(2)).center());
  TDefFun chosen;
  GetFunctionByCode(form_->FL->SelectedFunction(), chosen);
  EXPECT_EQ(form_->LBL1->text(), ToQString(chosen.Description));
}

// The very first mouse click on the group list of a fresh window, which the list has never
// had the focus of, lists the group: on the selected group as on another, with the window
// active or not.
TEST_F(DemoPagesTest, TheVeryFirstMouseClickOnAGroupListsItsFunctions) {
  struct Case {
    TFnType group;
    bool activate;
  };
  for (const Case& c : {Case{fnAll, true}, Case{fnNumber, true}, Case{fnMisc, true},
                        Case{fnAll, false}, Case{fnNumber, false}}) {
    SCOPED_TRACE(FunctionGroupName(c.group) + (c.activate ? ", active" : ", inactive"));
    // Each case needs a window whose list has not been clicked yet. The new form is built before
    // the assignment destroys the old one, so for a moment both exist.
    form_ = std::make_unique<Form>();
    form_->show();
    QApplication::processEvents();
    ShowPage(Form::pgLists);
    if (c.activate) ActivateWindow();
    TQuorFnGroupList* groups = form_->GL;
    ASSERT_FALSE(groups->hasFocus());
    // If the function list already showed this group, the checks after the click would pass
    // without the click doing anything.
    ASSERT_NE(form_->FL->FunctionType(), c.group);
    const int index = groups->Items().IndexOfTag(c.group);
    groups->scrollToItem(groups->item(index));
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                      groups->visualItemRect(groups->item(index)).center());
    EXPECT_EQ(groups->FunctionType(), c.group);
    EXPECT_EQ(form_->FL->FunctionType(), c.group);
    TStrings names;
    FillFunctionNames(FnSet(c.group), names);
    // Shows that the list was refilled and not only its type changed; only the number of names is
    // compared.
    EXPECT_EQ(form_->FL->Items().Count(), names.Count());
  }
}

TEST_F(DemoPagesTest, TheAboutBoxClosesOnAClickButNotOnALink) {
  {
    // Lives in its own block, so it is gone before the modal part, where AboutBoxes() must come
    // back empty.
    demo::TAboutFmt about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.Label3(), Qt::LeftButton, {}, about.Label3()->rect().center());
    QTest::mouseClick(about.Label4(), Qt::LeftButton, {}, about.Label4()->rect().center());
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(platform_.opened.size(), 2u);
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(20, 190));
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
  }

  // Shown modally from the first page, a click ends it too.
  QTimer::singleShot(0, [] {
    // Queued before ClickOn, which blocks while the box is up; the nested event loop runs this. A
    // failed ASSERT here leaves only the lambda.
    auto* box = qobject_cast<demo::TAboutFmt*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(300, 100));
  });
  ClickOn(Form::pgAbout, "About library");
  EXPECT_TRUE(AboutBoxes().empty());
}

TEST_F(DemoPagesTest, NoControlIsOutOfReachAtTheSmallestSize) {
  form_->resize(200, 150);
  QApplication::processEvents();
  // Qt does not let resize() go below a widget's minimum size, so the 200 by 150 asked for ends at
  // no less than 641 by 423.
  EXPECT_GE(form_->width(), 641);
  EXPECT_GE(form_->height(), 423);
  for (int page = 0; page < Form::kPageCount; ++page) {
    QWidget* shown = ShowPage(page);
    QApplication::processEvents();
    for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
      // Passes over buttons that are hidden even when the form is shown.
      if (!b->isVisibleTo(form_.get())) continue;
      // The button's rectangle in form coordinates. It must fit as a whole: in a form 641 wide, a
      // button 50 wide starting at x = 600 would fail.
      const QRect r(b->mapTo(form_.get(), QPoint(0, 0)), b->size());
      EXPECT_TRUE(form_->rect().contains(r)) << Form::PageFileName(page) << " "
                                             << b->text().toStdString();
    }
  }
}

TEST_F(DemoPagesTest, PickersAreWiredAsTheirPagesSay) {
  // Lists and combo boxes.
  ShowPage(Form::pgLists);
  Pick(form_->GC, ToQString(FunctionGroupName(fnString)));
  EXPECT_EQ(form_->FC->FunctionType(), fnString);
  ClickItem(form_->GL, form_->GL->Items().IndexOfTag(fnNumber));
  EXPECT_EQ(form_->FL->FunctionType(), fnNumber);
  ClickItem(form_->FL, 1);
  TDefFun chosen;
  GetFunctionByCode(form_->FL->SelectedFunction(), chosen);
  EXPECT_EQ(form_->LBL1->text(), ToQString(chosen.Description));
  // Without this, two empty texts would satisfy the comparison above.
  EXPECT_FALSE(chosen.Description.empty());

  // The function panel drives the parameter editor.
  ShowPage(Form::pgFnPanel);
  EXPECT_EQ(form_->ARGS->SelectedFunction(), esNumberToSpell);
  ClickItem(form_->FNPANEL->FunctionList(), 0);
  EXPECT_EQ(form_->ARGS->SelectedFunction(), form_->FNPANEL->SelectedFunction());
  // Proves that the click changed the function, as the editor started with esNumberToSpell.
  EXPECT_NE(form_->ARGS->SelectedFunction(), esNumberToSpell);
  ClickOn(Form::pgFnPanel, "Display label");
  EXPECT_EQ(form_->ARGS->ListStyle(), lsFieldLabels);
  ClickOn(Form::pgFnPanel, "Field names");
  EXPECT_EQ(form_->ARGS->ListStyle(), lsFieldNames);
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoPagesTest, ClickingATabChoosesItsPageAndLeavesEveryTabInPlace) {
  demo::TabRows* tabs = form_->Tabs();
  // With a single row, the step from one row to the next, checked at the end, would never occur.
  ASSERT_GT(tabs->RowCount(), 1);
  std::vector<QRect> places;
  for (int i = 0; i < form_->Pages()->count(); ++i) places.push_back(tabs->TabRect(i));
  for (int i = form_->Pages()->count() - 1; i >= 0; --i) {
    // Clicks where the tab was at the start, so a row that moved after an earlier click would put
    // the wrong page in front.
    ClickAt(tabs, places[i].center());
    EXPECT_EQ(form_->Pages()->currentIndex(), i);
    // The tab under the mouse, and every other one, stays where it was.
    for (int k = 0; k < form_->Pages()->count(); ++k) EXPECT_EQ(tabs->TabRect(k), places[k]) << i;
  }
  // The tabs keep their order along a row, and the rows their order down the window.
  for (int i = 1; i < form_->Pages()->count(); ++i) {
    if (tabs->RowOfTab(i) == tabs->RowOfTab(i - 1)) {
      EXPECT_LT(tabs->TabRect(i - 1).left(), tabs->TabRect(i).left());
    } else {
      // A tab that is not in its predecessor's row must be in the very next one, so no row is
      // skipped.
      EXPECT_EQ(tabs->RowOfTab(i), tabs->RowOfTab(i - 1) + 1);
    }
  }
}

// --- start-up -------------------------------------------------------------------------------

TEST(DemoStartUpTest, TheSplashShowsWhileTheWindowIsMadeAndIsGoneWhenItShows) {
  RecordingPlatform platform;
  SetPlatformServices(&platform);
  bool splashWhileMaking = false;
  bool windowShown = false;
  bool splashGone = false;
  QPointer<QWidget> window;
  QTimer check;  // stops with the test, whatever happened
  check.setSingleShot(true);
  QObject::connect(&check, &QTimer::timeout, [&] {
    // The QPointer is tested first because the window may already be deleted.
    windowShown = window && window->isVisible();
    splashGone = AboutBoxes().empty();
    if (window) window->close();
  });
  const int result = demo::RunMainWindow([&] {
    // The splash is itself a TAboutFmt, so AboutBoxes() finds it while the window is being made.
    for (demo::TAboutFmt* about : AboutBoxes()) splashWhileMaking |= about->isVisible();
    auto made = std::make_unique<demo::TForm1>();
    // The unique_ptr owns the window; deletion on close as well would free it twice.
    made->setAttribute(Qt::WA_DeleteOnClose, false);
    window = made.get();
    // Started only here, so the check cannot run before there is a window; it fires when events
    // are next processed.
    check.start(0);
    return made;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(splashWhileMaking);
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(splashGone);
  EXPECT_TRUE(window.isNull()) << "the window is freed when the loop ends";
  EXPECT_TRUE(platform.messages.empty());
  // The platform object is local to the test, so it is unregistered before it goes out of scope.
  SetPlatformServices(nullptr);
}

TEST(DemoStartUpTest, AnErrorWhileTheWindowIsMadeIsShownAndEndsTheProgram) {
  RecordingPlatform platform;
  SetPlatformServices(&platform);
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  const int result = demo::RunMainWindow([]() -> std::unique_ptr<QWidget> {
    throw EDatabaseError("Cannot open PLANETKY.DB");
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(platform.messages, std::vector<std::string>{"Cannot open PLANETKY.DB"});
  // The splash has to go on the failing path too, where no window ever takes its place.
  EXPECT_TRUE(AboutBoxes().empty());
  SetPlatformServices(nullptr);
}

}  // namespace
}  // namespace quor::testing
