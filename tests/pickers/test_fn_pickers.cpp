// SPDX-License-Identifier: MIT
// The group and function pickers: what they list, which writes refill and raise OnClick,
// and the window-creation defaults.

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "pickers/fn_combo_box.h"
#include "pickers/fn_group_combo.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "tests/qt_user.h"

namespace quor {
namespace {

// Copies the item texts in list order, so a whole list can be compared at once and printed on
// failure.
std::vector<std::string> Texts(const TItemList& items) {
  std::vector<std::string> out;
  for (int i = 0; i < items.Count(); ++i) out.push_back(items.Strings(i));
  return out;
}

// Empty on purpose: the typed tests create their own picker from TypeParam, so the same
// expectations run on the combo and on the list.
template <class Picker>
class GroupPickerTest : public ::testing::Test {};
using GroupPickers = ::testing::Types<TQuorFnGroupCombo, TQuorFnGroupList>;
TYPED_TEST_SUITE(GroupPickerTest, GroupPickers);

TYPED_TEST(GroupPickerTest, ListsTheTenGroupsWithAllSelected) {
  TypeParam picker;
  ASSERT_EQ(picker.Items().Count(), 10);
  EXPECT_EQ(picker.Items().Strings(0), "All functions");
  // Items 0 to 9 carry the group numbers 1 to 10, so the number is one more than the position.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(picker.Items().Objects(i), i + 1);
  EXPECT_EQ(picker.Items().Strings(4), "Date & Time");
  EXPECT_EQ(picker.FunctionType(), fnAll);
}

// Writing from code differs from a user's click in that it raises no OnClick. A group that is not
// listed leaves the selection as it was.
TYPED_TEST(GroupPickerTest, WritingSelectsWithoutEventAndIgnoresUnknownGroups) {
  TypeParam picker;
  int clicks = 0;
  QObject::connect(&picker, &TypeParam::OnClick, [&] { ++clicks; });
  picker.SetFunctionType(fnDate);
  EXPECT_EQ(picker.FunctionType(), fnDate);
  // Both sides of the valid range are tried: fnNone below it, 11 just past the ten groups, and 200
  // far beyond.
  for (TFnType unknown : {fnNone, static_cast<TFnType>(11), static_cast<TFnType>(200)}) {
    picker.SetFunctionType(unknown);
    EXPECT_EQ(picker.FunctionType(), fnDate);
  }
  EXPECT_EQ(clicks, 0);
  picker.SetItemIndex(-1);
  // The group is read from the selected item, so clearing the selection gives fnNone, although
  // writing fnNone was ignored above.
  EXPECT_EQ(picker.FunctionType(), fnNone);
}

TEST(GroupCombo, IsAListOnlyBox) {
  TQuorFnGroupCombo combo;
  // Creates the window, so the style is checked as it stands after creation.
  combo.HandleNeeded();
  EXPECT_EQ(combo.Style(), csDropDownList);
  EXPECT_FALSE(combo.isEditable());
}

// Shared by the list box and the combo box. The connection is made in the constructor, so clicks
// counts from the first write, including any raised while the window is created. The tests reach
// the members through this->, as the base class depends on the template parameter.
template <class Picker>
class FunctionPickerTest : public ::testing::Test {
 protected:
  FunctionPickerTest() {
    QObject::connect(&picker, &Picker::OnClick, [this] { ++clicks; });
  }
  Picker picker;
  int clicks = 0;
};
using FunctionPickers = ::testing::Types<TQuorFnListBox, TQuorFnComboBox>;
TYPED_TEST_SUITE(FunctionPickerTest, FunctionPickers);

TYPED_TEST(FunctionPickerTest, ANewGroupRefillsSelectsTheFirstAndClicksOnce) {
  // Creating the window first gets its default group out of the way. Otherwise the default could
  // replace the group written next and the second write would not be a repetition.
  this->picker.HandleNeeded();
  this->picker.SetFunctionType(fnDate);
  this->picker.SetFunctionType(fnDate);  // listed now: nothing more happens
  // Filling selects the first item and raises a click even though no user acted; the repeated
  // write adds none.
  EXPECT_EQ(this->clicks, 1);
  EXPECT_EQ(this->picker.Items().Count(), 24);
  EXPECT_EQ(this->picker.Items().Strings(0), "Date");
  EXPECT_EQ(this->picker.ItemIndex(), 0);
  EXPECT_EQ(this->picker.SelectedFunction(), esDate);
}

// The number attached to an item is its row in the catalogue, not its position in the list. The
// two differ as soon as a group leaves rows out: "not" is item 13 but row 16.
TYPED_TEST(FunctionPickerTest, ItemsAreCatalogueNamesTaggedWithRowNumbers) {
  this->picker.HandleNeeded();
  this->picker.SetFunctionType(fnOperators);
  const std::vector<std::string> texts = Texts(this->picker.Items());
  ASSERT_EQ(texts.size(), 16u);
  EXPECT_EQ(texts[0], "+");
  EXPECT_EQ(texts[4], "and");
  EXPECT_EQ(texts[12], "<>");
  EXPECT_EQ(this->picker.Items().Objects(13), 16);  // not, row 16
  this->picker.SetFunctionType(fnMisc);
  EXPECT_EQ(Texts(this->picker.Items()),
            (std::vector<std::string>{"Between", "BetweenStrings", "Cond", "SysErrorMessage",
                                      "GetLocaleStr"}));
  // Cond is the third item of its group and row 178 of the catalogue.
  EXPECT_EQ(this->picker.Items().Objects(2), 178);
  this->picker.SetFunctionType(fnAll);
  EXPECT_EQ(this->picker.Items().Count(), 190);
}

// A written group is compared with the stored one first, so fnNone does nothing on a fresh picker.
// After a group has been listed it counts as a change, and emptying the list raises a click like a
// refill.
TYPED_TEST(FunctionPickerTest, NoneEmptiesAListedGroupButNotAFreshPicker) {
  this->picker.SetFunctionType(fnNone);  // the stored group is fnNone already
  EXPECT_EQ(this->clicks, 0);
  this->picker.SetFunctionType(fnNumber);
  this->picker.SetFunctionType(fnNone);
  // One click for listing the numbers, one for emptying the list.
  EXPECT_EQ(this->clicks, 2);
  EXPECT_EQ(this->picker.Items().Count(), 0);
  EXPECT_EQ(this->picker.SelectedFunction(), esNone);
}

TYPED_TEST(FunctionPickerTest, WritingTheSelectedFunctionAgainDoesNothing) {
  this->picker.SetFunctionType(fnDate);
  this->picker.SetSelectedFunction(esYear);
  // Taken after the setup, so the test does not depend on how many clicks the two writes above
  // raised.
  const int clicks = this->clicks;
  this->picker.SetSelectedFunction(esYear);
  EXPECT_EQ(this->clicks, clicks);
  EXPECT_EQ(this->picker.SelectedFunction(), esYear);
}

TYPED_TEST(FunctionPickerTest, ItemsAreNeverStored) {
  const QMetaObject* meta = this->picker.metaObject();
  const QMetaProperty items = meta->property(meta->indexOfProperty("Items"));
  // A property that does not exist would also read as not stored. This check makes sure that Items
  // was found.
  ASSERT_TRUE(items.isValid());
  EXPECT_FALSE(items.isStored());
  // SelectedFunction comes before FunctionType, so a form applies it first.
  EXPECT_LT(meta->indexOfProperty("SelectedFunction"), meta->indexOfProperty("FunctionType"));
}

TEST(GroupPickersItems, AreNeverStored) {
  TQuorFnGroupCombo combo;
  TQuorFnGroupList list;
  for (const QMetaObject* meta : {combo.metaObject(), list.metaObject()})
    EXPECT_FALSE(meta->property(meta->indexOfProperty("Items")).isStored());
}

// The window's default sets the stored group but lists nothing. Writing that same group is then
// taken as a repetition and ignored, so the list stays empty until another group is written.
TEST(FnListBox, WindowCreationStoresTheTextGroupWithoutFilling) {
  TQuorFnListBox list;
  int clicks = 0;
  QObject::connect(&list, &TQuorFnListBox::OnClick, [&] { ++clicks; });
  // Reading the group does not create the window, so the default is not yet in place.
  EXPECT_EQ(list.FunctionType(), fnNone);
  EXPECT_EQ(list.Items().Count(), 0);  // this creates the window
  EXPECT_EQ(list.FunctionType(), fnString);
  list.SetFunctionType(fnString);
  EXPECT_EQ(list.Items().Count(), 0);
  EXPECT_EQ(clicks, 0);
}

TEST(FnListBox, SelectingAFunctionOfAnotherGroupSwitchesTheGroupFirst) {
  TQuorFnListBox list;
  list.SetFunctionType(fnDate);
  list.SetFunctionType(fnString);
  std::vector<TQuorSymbol> seen;
  // Records the selection at the time of each click. It shows that the click belongs to the change
  // of group, and that moving on from esDate to esYear raises none.
  QObject::connect(&list, &TQuorFnListBox::OnClick,
                   [&] { seen.push_back(list.SelectedFunction()); });
  list.SetSelectedFunction(esYear);
  EXPECT_EQ(seen, std::vector<TQuorSymbol>{esDate});  // one click, for the group's first
  EXPECT_EQ(list.FunctionType(), fnDate);
  EXPECT_EQ(list.SelectedFunction(), esYear);
  EXPECT_EQ(list.Items().Strings(list.ItemIndex()), "Year");
}

TEST(FnListBox, SelectingNoneEmptiesTheList) {
  TQuorFnListBox list;
  list.SetFunctionType(fnDate);
  int clicks = 0;
  QObject::connect(&list, &TQuorFnListBox::OnClick, [&] { ++clicks; });
  // Selecting none is carried out as a change to the group fnNone, and the click comes from
  // emptying the list.
  list.SetSelectedFunction(esNone);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.FunctionType(), fnNone);
  EXPECT_EQ(list.Items().Count(), 0);
  list.SetSelectedFunction(esNone);  // nothing selected: nothing happens
  EXPECT_EQ(clicks, 1);
}

// The items and the stored group can disagree after the first write: the date functions are
// listed, but the window created on the way has stored fnAll. Calling HandleNeeded() first, as
// other tests do, avoids this.
TEST(FnComboBox, WindowCreationDefaultCanOverwriteTheFirstWrittenGroup) {
  TQuorFnComboBox combo;
  combo.SetFunctionType(fnDate);  // filling creates the window, which stores fnAll
  EXPECT_EQ(combo.Items().Strings(0), "Date");
  EXPECT_EQ(combo.FunctionType(), fnAll);
  EXPECT_EQ(combo.Style(), csDropDownList);
  int clicks = 0;
  QObject::connect(&combo, &TQuorFnComboBox::OnClick, [&] { ++clicks; });
  // The same write works now: the window exists and the stored fnAll differs from fnDate, so the
  // list is refilled with one click and the group stays.
  combo.SetFunctionType(fnDate);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo.FunctionType(), fnDate);
}

TEST(FnComboBox, ListingAllKeepsItsListWhenAFunctionIsSelected) {
  TQuorFnComboBox combo;
  combo.HandleNeeded();
  combo.SetFunctionType(fnNumber);
  // Creating the window has stored fnAll, so writing it at once would be ignored and list nothing.
  // The detour through the numbers makes it a real change.
  combo.SetFunctionType(fnAll);
  int clicks = 0;
  QObject::connect(&combo, &TQuorFnComboBox::OnClick, [&] { ++clicks; });
  // The function is already among the 190 items, so the selection moves without a change of group,
  // a refill or a click.
  combo.SetSelectedFunction(esYear);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(combo.Items().Count(), 190);
  EXPECT_EQ(combo.SelectedFunction(), esYear);
  // Unlike the list box, which empties itself on esNone, a combo that lists everything ignores it.
  combo.SetSelectedFunction(esNone);  // no row has it: list and selection stay
  EXPECT_EQ(combo.Items().Count(), 190);
  EXPECT_EQ(combo.SelectedFunction(), esYear);
  EXPECT_EQ(clicks, 0);
}

TEST(FnComboBox, AUserPickRaisesClickAndChangeOnly) {
  TQuorFnComboBox combo;
  combo.HandleNeeded();
  // Done before the handlers are connected, so the click of the refill is not in the log.
  combo.SetFunctionType(fnDate);
  std::vector<std::string> events;
  QObject::connect(&combo, &TQuorFnComboBox::OnClick, [&] { events.push_back("click"); });
  QObject::connect(&combo, &TQuorFnComboBox::OnChange, [&] { events.push_back("change"); });
  // Acts as a user choosing item 3. The pick raises each event once, click first, and leaves the
  // group alone.
  testing::PickItem(combo, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
  EXPECT_EQ(combo.FunctionType(), fnDate);
}

}  // namespace
}  // namespace quor
