// The history page: "Add to history " saves the filter condition under the key chosen in
// "Set of conditions"; the box shows the entries of that key only; choosing an entry
// marks its records in the page's grid and shows its source.

#include <QButtonGroup>
#include <QFile>
#include <QLabel>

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

}  // namespace
}  // namespace quor::testing
