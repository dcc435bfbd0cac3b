// SPDX-License-Identifier: MIT
// The history page: "Add to history " saves the filter condition under the key chosen in
// "Set of conditions"; the box shows the entries of that key only; choosing an entry
// marks its records in the page's grid and shows its source.

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <QLabel>
#include <QTest>

#include "conditions/history_combo.h"
#include "demo_user.h"
#include "engine/quor.h"

namespace quor::testing {
namespace {

using DemoHistoryPageTest = DemoWindowTest;

std::vector<std::string> Captions(const TQuorHistoryCombo& box) {
  std::vector<std::string> captions;
  for (int i = 0; i < box.count(); ++i) captions.push_back(box.CaptionOf(i));
  return captions;
}

TEST_F(DemoHistoryPageTest, EntriesAreSavedAndShownUnderTheChosenKey) {
  TQuorHistoryCombo* his = form_->HIS;
  EXPECT_EQ(his->FileNameKey(), "#1");
  EXPECT_EQ(his->FileName(), DataFile("FILTERS.HIS"));
  EXPECT_EQ(his->count(), 0);
  EXPECT_EQ(form_->Label13->text(), "Condition - source code : ");

  // Saved under "#1", the key at start.
  platform_.answers = {"five to ten"};
  Type(form_->CF, "Between(Planet,5,10)");
  ClickOn(Form::pgQuor, "Add to history ");
  ASSERT_EQ(platform_.prompts.size(), 1u);
  EXPECT_EQ(Captions(*his), std::vector<std::string>{"five to ten"});

  // "#2" shows none of them; a save now goes under "#2".
  ClickOn(Form::pgHistory, "#2");
  EXPECT_EQ(his->FileNameKey(), "#2");
  EXPECT_EQ(his->count(), 0);
  platform_.answers = {"thirteen"};
  Type(form_->CF, "Planet=13");
  ClickOn(Form::pgQuor, "Add to history ");
  EXPECT_EQ(Captions(*his), std::vector<std::string>{"thirteen"});

  // Both lines are in the store of the data folder.
  QFile store(dataDir_ + "/FILTERS.HIS");
  ASSERT_TRUE(store.open(QIODevice::ReadOnly));
  EXPECT_EQ(store.readAll(),
            "#1|five to ten|Between(Planet,5,10)\r\n#2|thirteen|Planet=13\r\n");

  // Back on "#1", choosing the entry hands it to the page's component.
  ClickOn(Form::pgHistory, "#1");
  ASSERT_EQ(Captions(*his), std::vector<std::string>{"five to ten"});
  Pick(his, 0);
  EXPECT_EQ(form_->QUOR_HISTORY->Expression(), "Between(Planet,5,10)");
  EXPECT_EQ(form_->Label13->text(), "Condition - source code :  Between(Planet,5,10)");
  EXPECT_EQ(Marked(form_->GR2), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(Marked(form_->GR1).empty());  // the filter page's condition is still empty

  // A cancelled prompt saves nothing.
  Type(form_->CF, "Planet=1");
  ClickOn(Form::pgQuor, "Add to history ");
  EXPECT_EQ(his->count(), 1);
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(DemoHistoryPageTest, AStoreThatCannotBeReadIsToldAndTheProgramStartsWithoutIt) {
  const QString store = dataDir_ + "/FILTERS.HIS";
  // A folder and a FIFO (which would wait for a writer for ever) are each told once; the
  // window then starts with an empty history.
  const std::vector<std::function<void()>> makers = {
      [&] { QDir().mkdir(store); },
      [&] { ASSERT_EQ(mkfifo(store.toUtf8().constData(), 0600), 0); },
  };
  for (const auto& make : makers) {
    form_.reset();
    QFile::remove(store);
    QDir().rmdir(store);
    make();
    platform_.messages.clear();
    form_ = std::make_unique<Form>();
    form_->show();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_NE(platform_.messages[0].find("The history of conditions cannot be read"),
              std::string::npos)
        << platform_.messages[0];
    EXPECT_EQ(form_->HIS->FileName(), "");
    EXPECT_EQ(form_->HIS->count(), 0);
    // The program goes on: saving keeps the entry for this run and touches no file.
    platform_.answers = {"thirteen"};
    Type(form_->CF, "Planet=13");
    ClickOn(Form::pgQuor, "Add to history ");
    EXPECT_EQ(form_->HIS->count(), 1);
    EXPECT_EQ(platform_.messages.size(), 1u);
    EXPECT_FALSE(QFileInfo(store).isFile());
  }
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(DemoHistoryPageTest, SavesWhatItSaysAndShowsWhatItPicks) {
  TQuorHistoryCombo* his = form_->HIS;
  ActivateWindow();

  // An empty caption files the entry under its own condition.
  platform_.answers = {""};
  ShowPage(Form::pgQuor);
  form_->CF->setFocus();
  SelectAllAndType("Between(Planet,5,10)");
  ClickOn(Form::pgQuor, "Add to history ");
  // A condition that does not compile is refused with its error, before any caption is
  // asked for.
  form_->CF->setFocus();
  SelectAllAndType("Planeta>1");
  ClickOn(Form::pgQuor, "Add to history ");
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0], "Error in position 7  : Unknown identifier \"Planeta\"");
  EXPECT_EQ(platform_.prompts.size(), 1u);
  platform_.answers = {"thirteen"};
  form_->CF->setFocus();
  SelectAllAndType("Planet=13");
  ClickOn(Form::pgQuor, "Add to history ");
  EXPECT_EQ(Captions(*his), (std::vector<std::string>{"Between(Planet,5,10)", "thirteen"}));

  // A broken entry that came into the store from elsewhere.
  {
    QFile store(dataDir_ + "/FILTERS.HIS");
    ASSERT_TRUE(store.open(QIODevice::Append));
    store.write("#1|broken|Planet=(13\r\n");
  }
  ClickOn(Form::pgHistory, "#2");
  ClickOn(Form::pgHistory, "#1");
  ASSERT_EQ(his->count(), 3);
  platform_.messages.clear();

  // Picking an entry with the keyboard marks its rows at once.
  PaintCounter paints(form_->GR2->viewport());
  his->setFocus();
  QTest::keyClick(his, Qt::Key_Down);
  QTest::keyClick(his, Qt::Key_Down);
  EXPECT_EQ(his->Caption(), "thirteen");
  EXPECT_EQ(form_->QUOR_HISTORY->Expression(), "Planet=13");
  QApplication::processEvents();
  EXPECT_GT(paints.paints, 0) << "the grid repaints without waiting for another action";
  EXPECT_EQ(Marked(form_->GR2), std::vector<int>{13});

  // The broken entry reports its error and leaves the condition in force as it was.
  QTest::keyClick(his, Qt::Key_Down);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].rfind("Error in position", 0), 0u);
  EXPECT_EQ(form_->QUOR_HISTORY->Expression(), "Planet=13");
  EXPECT_EQ(his->Caption(), "thirteen");
  EXPECT_EQ(form_->Label13->text(), "Condition - source code :  Planet=13");
  EXPECT_EQ(Marked(form_->GR2), std::vector<int>{13});

  // Another set clears the source shown and the marks of the set left.
  paints.paints = 0;
  ClickOn(Form::pgHistory, "#3");
  EXPECT_EQ(form_->Label13->text(), "Condition - source code : ");
  EXPECT_EQ(form_->QUOR_HISTORY->Expression(), "");
  QApplication::processEvents();
  EXPECT_GT(paints.paints, 0);
  EXPECT_TRUE(Marked(form_->GR2).empty());
}

}  // namespace
}  // namespace quor::testing
