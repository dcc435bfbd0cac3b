// SPDX-License-Identifier: MIT
// The parameter editor: the call texts it builds (quoting, defaults, operators), the list
// of fields and variables, the nested-function step and dialog, and the layout.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "conditions/quor_combo.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_edit.h"
#include "pickers/quor_label.h"
#include "pickers/quor_params.h"
#include "pickers/sub_function_form.h"
#include "tests/qt_user.h"
#include "rtl/datetime.h"
#include "ui/speed_button.h"

namespace quor {
namespace {

// An editor whose dialog answers with a prepared text instead of asking the user.
class ScriptedParams : public TQuorParams {
 public:
  // Text the next nested-function step receives; an empty one stands for a dialog that gave no
  // answer.
  std::string answer;
  int dialogs = 0;
  // Overrides the virtual step that a row button runs, so a click returns at once instead of
  // waiting in a modal loop. The arguments are ignored; `dialogs` lets a test tell a vetoed dialog
  // from one that answered with nothing.
  std::string ShowSubFunctionDialog(int level, TQuor* quor, int helpContext) override {
    ++dialogs;
    return answer;
  }
};

// Delivers the focus event straight to the box. sendEvent returns after the box has handled it, so
// the list is filled on return even though no window is shown or active, and the event can live on
// the stack.
void Enter(QWidget* box) {
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(box, &focus);
}

// The members are destroyed in reverse order: the editor first, then the TQuor it points to, then
// the dataset the TQuor points to. Reordering the fields would break that.
class ParamsTest : public ::testing::Test {
 protected:
  // The fields are defined before the dataset opens. It holds no records, as these tests need only
  // the names and labels.
  void SetUp() override {
    data.AddField("PLANET", TFieldType::ftInteger)->SetDisplayLabel("Planet number");
    data.AddField("Name", TFieldType::ftString, 20)->SetDisplayLabel("Planet name");
    data.Open();
    quor = std::make_unique<TQuor>();
    quor->SetDataSet(&data);
    params.SetQuor(quor.get());
  }
  void Type(int row, const char* text) {
    testing::TypeInto(*params.RowBox(row), QString::fromUtf8(text));
  }

  TDataSet data;
  std::unique_ptr<TQuor> quor;
  ScriptedParams params;
};

// One function, the texts typed into its rows, and the call text expected. A null `call` stands
// for the one text that depends on the current day and so can't be a constant.
struct CallCase {
  TQuorSymbol function;
  std::vector<const char*> typed;  // per row; nullptr leaves the row untouched
  const char* call;
};

TEST_F(ParamsTest, BuildsTheCallTextFromTheRows) {
  // The default argument of Year is today, written without leading zeros; the expected text is put
  // together from this at run time.
  const std::string today = FormatDateTime("d.M.yyyy", Now());
  // In a text parameter a word that names no field is quoted, with double quotes if it holds an
  // apostrophe. With both kinds inside, the text is cut into pieces: "It's" typed with its double
  // quotes becomes '"It' + "'s" + '"', in parentheses so that the sum stays one argument. An
  // untouched row gives its default in a call, but is left out between operators, so a, nothing, c
  // gives a + c.
  const CallCase cases[] = {
      {esCopy, {}, "Copy('',0,0)"},
      {esNumberToSpell, {}, "NumberToSpell(0)"},
      {esDate, {}, "Date"},
      {esCond, {}, "Cond(True,,)"},
      {esCopy, {"planet"}, "Copy(planet,0,0)"},  // a field, in any letter case
      {esCopy, {"Planets"}, "Copy('Planets',0,0)"},
      {esCopy, {"It's"}, "Copy(\"It's\",0,0)"},
      {esCopy, {"\"It's\""}, "Copy(('\"It'+\"'s\"+'\"'),0,0)"},  // both quote kinds
      {esPLUS, {"a", "b", "c"}, "a + b + c"},
      {esPLUS, {"a", nullptr, "c"}, "a + c"},
      {esAND, {"x", "y"}, "x and y"},
      {esNOT, {"x"}, "not x"},
      {esNOT, {}, "not "},
      {esXOR, {"a"}, "xor(a,0)"},
      {esYear, {}, nullptr},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.function));
    params.SetSelectedFunction(c.function);
    // `typed` may be shorter than the function's list of parameters; the rows after it stay at
    // their defaults, as the 0 in xor(a,0).
    for (size_t row = 0; row < c.typed.size(); ++row)
      if (c.typed[row]) Type(static_cast<int>(row), c.typed[row]);
    EXPECT_EQ(params.Expression(), c.call ? c.call : "Year({" + today + "})");
    // Makes the next selection a real change even when the function repeats. Otherwise the b typed
    // for "a + b + c" could still be in its row when the following case expects "a + c".
    params.SetSelectedFunction(esNone);
  }
}

TEST_F(ParamsTest, DefaultCallsCompile) {
  // No row is touched here, so each text consists of defaults alone, and the compiler has to
  // accept it as it stands.
  for (TQuorSymbol f : {esYear, esCopy, esXOR, esEncodeDate, esIncDays}) {
    SCOPED_TRACE(std::to_string(f));
    params.SetSelectedFunction(f);
    EXPECT_NO_THROW(quor->SetExpression(params.Expression())) << params.Expression();
  }
  // Typed texts of every shape compile and give back what was typed.
  params.SetSelectedFunction(esTrim);
  // An apostrophe, double quotes, both kinds in two orders, and a comma with a parenthesis, which
  // would end the argument early if it were not quoted.
  for (const char* typed : {"It's", "say \"hi\"", "\"It's\"", "'\"'\"", "a,b)"}) {
    Type(0, typed);
    // Stops the test on a failure, since the value read next would then not belong to this text.
    ASSERT_NO_THROW(quor->SetExpression(params.Expression())) << params.Expression();
    // None of the texts begins or ends with a space, so Trim has to return them unchanged.
    EXPECT_EQ(quor->AsString(), typed) << params.Expression();
  }
}

TEST_F(ParamsTest, APickedFieldNamedLikeAFunctionIsWrittenAsTheField) {
  TDataSet dated;
  dated.AddField("Date", TFieldType::ftDate);
  dated.Open();
  // The year 1801 can't be mistaken for the result of the Date function, which would give the
  // current year.
  dated.AppendRecord({Variant::FromDate(EncodeDate(1801, 1, 1))});
  quor->SetDataSet(&dated);
  params.SetSelectedFunction(esYear);
  // The list is filled on entering, so this has to come before an item can be picked.
  Enter(params.RowBox(0));
  testing::PickItem(*params.RowBox(0), 0);
  // A bare Date would be read as the function, so the field is written with the T. prefix.
  EXPECT_EQ(params.Expression(), "Year(T.Date)");
  quor->SetExpression(params.Expression());
  EXPECT_EQ(quor->AsInteger(), 1801);
  // `dated` is local and goes before the fixture's TQuor does, so the TQuor has to let go of it
  // here.
  quor->SetDataSet(nullptr);
}

TEST_F(ParamsTest, TypedTextIsQuotedOnlyWithADataset) {
  data.Close();
  quor->SetDataSet(nullptr);
  params.SetSelectedFunction(esCopy);
  Type(0, "abc");
  EXPECT_EQ(params.Expression(), "Copy(abc,0,0)");
  // Without any TQuor the result is the same as with one that has no dataset. The new text differs
  // from the last, so an expression left over from before would not pass.
  params.SetQuor(nullptr);
  Type(0, "abd");
  EXPECT_EQ(params.Expression(), "Copy(abd,0,0)");
}

TEST_F(ParamsTest, VariablesAreNotQuoted) {
  quor->AddVariable("Limit", Variant::FromInteger(5));
  params.SetSelectedFunction(esConcat);
  // The name matches regardless of letter case and is written as typed, not as it was declared.
  Type(0, "limit");
  EXPECT_EQ(params.Expression(), "Concat(limit,'','')");
}

TEST_F(ParamsTest, ANewFunctionRaisesOneEventAfterTheRowsAreReady) {
  std::vector<std::string> seen;
  // The handler reads the call text and a label at the moment of the event, so it would record
  // stale values if the event came before the rows were set up.
  QObject::connect(&params, &TQuorParams::OnFunctionChange, [&] {
    seen.push_back(params.Expression() + " / " + params.RowLabel(1)->Caption());
  });
  params.SetSelectedFunction(esCopy);
  // Selecting the function that is already selected raises nothing, so `seen` still has one entry.
  params.SetSelectedFunction(esCopy);
  EXPECT_EQ(seen, std::vector<std::string>{"Copy('',0,0) / From position"});
  // Going back to no function is a change too and raises the second event.
  params.SetSelectedFunction(esNone);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ParamsTest, ANewFunctionEmptiesTheRowsAndRelabelsThem) {
  params.SetSelectedFunction(esCopy);
  Type(0, "PLANET");
  params.SetSelectedFunction(esInsert);
  // PLANET must not carry over into the first parameter of Insert.
  EXPECT_EQ(params.RowBox(0)->Text(), "");
  EXPECT_EQ(params.RowLabel(0)->Caption(), "Text");
  EXPECT_EQ(params.RowLabel(1)->Caption(), "Inserted text");
  EXPECT_EQ(params.RowLabel(2)->Caption(), "To position");
  // Insert takes three parameters, so the fourth row has no caption.
  EXPECT_EQ(params.RowLabel(3)->Caption(), "");
  EXPECT_EQ(params.Expression(), "Insert('','',0)");
}

TEST_F(ParamsTest, EnteringABoxListsFieldsAndVariables) {
  quor->AddVariable("X", Variant::FromInteger(1));
  params.SetSelectedFunction(esCopy);
  TQuorCombo* box = params.RowBox(0);
  Enter(box);
  // Two fields and one variable. The checks below index into the list, hence the assertion.
  ASSERT_EQ(box->Items().Count(), 3);
  EXPECT_EQ(box->Items().Strings(0), "PLANET");
  // The item of Name carries its position among the fields, while a variable carries a tag of its
  // own; this tells the two apart when an item is picked.
  EXPECT_EQ(box->Items().Objects(1), 1);
  EXPECT_EQ(box->Items().Strings(2), "X");
  EXPECT_EQ(box->Items().Objects(2), kVariableItemTag);
  testing::PickItem(*box, 2);
  EXPECT_EQ(params.Expression(), "Copy(X,0,0)");
}

TEST_F(ParamsTest, APickedLabelContributesTheFieldNameUntilTheBoxIsEnteredAgain) {
  // The list now shows the display labels, but a call needs the field's real name, so the box has
  // to remember which item was picked.
  params.SetListStyle(lsFieldLabels);
  params.SetSelectedFunction(esCopy);
  TQuorCombo* box = params.RowBox(0);
  Enter(box);
  EXPECT_EQ(box->Items().Strings(1), "Planet name");
  testing::PickItem(*box, 1);
  EXPECT_EQ(params.Expression(), "Copy(Name,0,0)");
  Enter(box);  // refilled: the text stays, the pick goes
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Text(), "Planet name");
  // Typed by hand the label is mere text: no field is called "Planet name", so it is quoted.
  Type(0, "Planet name");
  EXPECT_EQ(params.Expression(), "Copy('Planet name',0,0)");
}

TEST_F(ParamsTest, ANestedCallIsNotQuotedUntilTheUserTypes) {
  params.answer = "Sin(0)";
  params.SetSelectedFunction(esCopy);
  params.RowButton(0)->Click();
  EXPECT_EQ(params.Expression(), "Copy(Sin(0),0,0)");
  // The tag marks the text as a nested call, which is why it went unquoted above. Typing clears
  // the mark, so the very same characters are quoted as text below.
  EXPECT_EQ(params.RowBox(0)->Tag(), 1);
  Type(0, "Sin(0)");
  EXPECT_EQ(params.Expression(), "Copy('Sin(0)',0,0)");
}

TEST_F(ParamsTest, ANestedCallReplacesAPickedField) {
  params.SetSelectedFunction(esCopy);
  Enter(params.RowBox(0));
  testing::PickItem(*params.RowBox(0), 0);
  params.answer = "Trim(Name)";
  params.RowButton(0)->Click();
  // The pick has to be dropped along with the text; if it stayed, the row would still give PLANET.
  EXPECT_EQ(params.Expression(), "Copy(Trim(Name),0,0)");
}

TEST_F(ParamsTest, NoAnswerOrAVetoLeavesTheBoxAlone) {
  params.SetSelectedFunction(esCopy);
  Type(0, "PLANET");
  params.answer = "";  // cancelled, or OK with nothing chosen
  params.RowButton(0)->Click();
  EXPECT_EQ(params.RowBox(0)->Text(), "PLANET");

  params.answer = "Sin(0)";
  int asked = 0;
  // A handler can fill the box itself and veto the dialog by setting `dialog` to false.
  QObject::connect(&params, &TQuorParams::OnSubfunction, [&](TComboBox* box, bool& dialog) {
    ++asked;
    EXPECT_EQ(box, params.RowBox(1));
    box->SetText("7");
    dialog = false;
  });
  params.RowButton(1)->Click();
  EXPECT_EQ(asked, 1);
  // Still the one dialog of the first click; the vetoed click opened none.
  EXPECT_EQ(params.dialogs, 1);
  EXPECT_EQ(params.Expression(), "Copy(PLANET,0,0)");  // the 7 waits for the next change
}

TEST_F(ParamsTest, ExpressionWritesTheCallTextOnly) {
  params.SetSelectedFunction(esCopy);
  // Replaces the call text and leaves the rows and the function alone. The next change in a row
  // builds the text anew from the rows, so 'x' is lost and Copy('',0,3) appears.
  params.SetExpression("'x'");
  EXPECT_EQ(params.Expression(), "'x'");
  EXPECT_EQ(params.SelectedFunction(), esCopy);
  Type(2, "3");
  EXPECT_EQ(params.Expression(), "Copy('',0,3)");
}

TEST_F(ParamsTest, ALostTQuorIsNoTQuor) {
  params.SetSelectedFunction(esCopy);
  Enter(params.RowBox(0));
  testing::PickItem(*params.RowBox(0), 0);
  // Destroys the TQuor while the editor still refers to it; the editor has to notice and answer
  // null instead of a dangling pointer.
  quor.reset();
  EXPECT_EQ(params.Quor(), nullptr);
  params.BuildExpression();
  EXPECT_EQ(params.Expression(), "Copy('',0,0)");  // the pick leads nowhere: the default
  // With no TQuor left there are no fields to tell from text, so the word is written unquoted.
  Type(0, "abc");
  EXPECT_EQ(params.Expression(), "Copy(abc,0,0)");
}

TEST_F(ParamsTest, Layout) {
  params.show();
  EXPECT_EQ(params.Width(), 315);
  EXPECT_EQ(params.Height(), 155);
  // A new editor shows the call-text box only.
  EXPECT_TRUE(params.CallTextBox()->Visible());
  for (int i = 0; i < kMaxParams; ++i) EXPECT_FALSE(params.RowBox(i)->Visible());

  params.SetSelectedFunction(esCopy);
  // A margin of 2, the call-text box, then a gap of 3. Across, label 105, button 20 and box 186
  // add up to 311, which with a margin of 2 on both sides makes the width of 315.
  const int top = 2 + params.CallTextBox()->Height() + 3;
  EXPECT_EQ(params.CallTextBox()->geometry(), QRect(2, 2, 311, params.CallTextBox()->Height()));
  EXPECT_EQ(params.RowLabel(0)->geometry(), QRect(2, top, 105, params.RowLabel(0)->Height()));
  EXPECT_EQ(params.RowButton(0)->geometry(), QRect(107, top, 20, 20));
  EXPECT_EQ(params.RowBox(0)->geometry(), QRect(127, top, 186, params.RowBox(0)->Height()));
  // Rows follow each other without a gap, each as high as its box.
  EXPECT_EQ(params.RowBox(1)->Top(), top + params.RowBox(0)->Height());
  for (int i = 0; i < kMaxParams; ++i) {
    EXPECT_EQ(params.RowBox(i)->Visible(), i < 3);
    EXPECT_EQ(params.RowButton(i)->Visible(), i < 3);
    EXPECT_EQ(params.RowLabel(i)->Visible(), i < 3);
  }

  // The box takes over the room of what is hidden: 186 + 20 = 206 without buttons, and 206 + 105 =
  // 311 without labels as well. With the buttons back it starts at 2 + 20 = 22.
  params.SetSubBtnVisible(false);
  EXPECT_EQ(params.RowBox(0)->Left(), 107);
  EXPECT_EQ(params.RowBox(0)->Width(), 206);
  EXPECT_FALSE(params.RowButton(0)->Visible());
  params.SetLabelsVisible(false);
  EXPECT_EQ(params.RowBox(0)->Left(), 2);
  EXPECT_EQ(params.RowBox(0)->Width(), 311);
  params.SetSubBtnVisible(true);
  EXPECT_EQ(params.RowBox(0)->Left(), 22);

  // Hiding the call-text box moves the rows up to the margin.
  params.CallTextBox()->SetVisible(false);
  EXPECT_EQ(params.RowBox(0)->Top(), 2);
}

// The real dialog, driven from a timer while it runs modally.
TEST(SubFunctionDialog, NestsWithItsLevelInTheTitleAndAnswersWithItsCallText) {
  TQuorParams params;
  params.SetHelpContext(7);
  params.SetSelectedFunction(esCopy);
  std::vector<std::string> seen;
  // The click below doesn't return until the dialog closes, so the steps inside have to be queued
  // before it; the timer fires in the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TSubFunctionFmt*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen.push_back(dialog->Caption());
    seen.push_back(dialog->HelpButton()->Visible() ? "help" : "no help");
    // The panel starts on all functions, every one listed and none chosen, the editor
    // empty.
    seen.push_back(dialog->FN()->GroupList()->Items().Strings(dialog->FN()->GroupList()->ItemIndex()));
    seen.push_back(std::to_string(dialog->FN()->FunctionList()->Items().Count()));
    seen.push_back(std::to_string(dialog->FN()->FunctionList()->ItemIndex()));
    seen.push_back(dialog->AR()->Expression());
    // Copy gives the dialog's editor rows, and with them a button that can open a further level.
    dialog->FN()->SetSelectedFunction(esCopy);
    QTimer::singleShot(0, [&] {
      auto* inner = dynamic_cast<TSubFunctionFmt*>(QApplication::activeModalWidget());
      ASSERT_NE(inner, nullptr);
      seen.push_back(inner->Caption());
      seen.push_back(inner->HelpButton()->Visible() ? "help" : "no help");
      inner->FN()->SetSelectedFunction(esSin);
      inner->CancelButton()->Click();
    });
    // Blocks until the inner dialog is cancelled by the timer set just above; only then is Sin
    // chosen and OK clicked at the outer level.
    dialog->AR()->RowButton(0)->Click();
    dialog->FN()->SetSelectedFunction(esSin);
    dialog->OkButton()->Click();
  });
  params.RowButton(2)->Click();
  // The editor itself counts as level 1, so the dialogs are 2 and 3. The help context set on the
  // editor shows the help button in the first dialog but is not handed on to the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"Nested function (2)", "help", "All functions", "190", "-1", "",
                                            "Nested function (3)", "no help"}));
  EXPECT_EQ(params.Expression(), "Copy('',0,Sin(0))");
}

TEST(SubFunctionDialog, CancelLeavesTheBox) {
  TQuorParams params;
  params.SetSelectedFunction(esCopy);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TSubFunctionFmt*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // No help context was set on this editor, so there is no help to offer.
    EXPECT_FALSE(dialog->HelpButton()->Visible());
    dialog->FN()->SetSelectedFunction(esSin);
    dialog->CancelButton()->Click();
  });
  params.RowButton(0)->Click();
  // Sin was chosen in the dialog, but Cancel throws the choice away and the row keeps its default.
  EXPECT_EQ(params.Expression(), "Copy('',0,0)");
}

}  // namespace
}  // namespace quor
