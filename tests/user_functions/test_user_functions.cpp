// SPDX-License-Identifier: MIT
// A function an application registers: it compiles, runs, shows in the pickers and the
// HTML list, works in threads, and cannot take a name that is already taken.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/function_registry.h"
#include "catalogue/html_export.h"
#include "engine/compiler.h"
#include "engine/quor.h"
#include "engine/run.h"
#include "pickers/catalogue_roles.h"
#include "pickers/fn_combo_box.h"
#include "pickers/fn_group_combo.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_group_model.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_list_model.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

Rows RowsOf(const QAbstractItemModel& model) {
  Rows rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, 0);
    rows.emplace_back(index.data().toString().toStdString(), index.data(TagRole).toInt());
  }
  return rows;
}

Rows RowsOf(const TItemList& items) {
  Rows rows;
  for (int i = 0; i < items.Count(); ++i) rows.emplace_back(items.Strings(i), items.Objects(i));
  return rows;
}

// Twice(x): 2x; a text that is no number is refused through the context.
void Twice(ExecContext& c) {
  double x;
  if (!c.failure.ReadReal(c.Arg(1), x)) return;
  c.result = Variant::FromReal(2 * x);
}

const FunctionDef& TwiceRow() {
  static const FunctionDef& row = [] () -> const FunctionDef& {
    FunctionDef def;
    def.name = "Twice";
    def.args = "R";
    def.result = 'R';
    def.group = fnNumber;
    def.description = "Twice the number";
    def.paramNames = "Number";
    def.compute = Twice;
    return RegisterFunction(def);
  }();
  return row;
}

class UserFunction : public ::testing::Test {
 protected:
  void SetUp() override { TwiceRow(); }
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_F(UserFunction, CompilesAndRuns) {
  TQuor quor;
  quor.SetExpression("twice(1.25) + 1");
  EXPECT_EQ(quor.AsFloat(), 3.5);
  quor.SetExpression("Twice('x')");
  EXPECT_TRUE(quor.AsVariant().IsEmpty());  // the failure is tolerated like a built-in's
  quor.SetNullOnCalcError(false);
  EXPECT_THROW(quor.AsVariant(), EQuorError);
  EXPECT_THROW(quor.SetExpression("Twice(1, 2)"), EQuorError);  // one argument only
}

TEST_F(UserFunction, ListedAfterTheBuiltInRows) {
  EXPECT_EQ(FunctionCount(), 191);
  TDefFun row;
  GetFunctionByIndex(191, row);
  EXPECT_EQ(row.Name, "Twice");
  EXPECT_EQ(row.Group, fnNumber);
  EXPECT_EQ(FunctionCallTemplate(191), "Twice(Real)");

  TQuorFnListBox list;
  list.SetFunctionType(fnNumber);
  std::vector<std::string> names;
  for (int i = 0; i < list.Items().Count(); ++i) names.push_back(list.Items().Strings(i));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "Twice");

  const std::vector<std::string> lines = FunctionHTMLLines(fnQuorHtmlTableWithCall);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Twice(Real)") != std::string::npos &&
           line.find("Twice the number") != std::string::npos;
  }));
}

// The catalogue models decide what the pickers list: the drop-down and the list-box form
// of each picker show the same rows as the model, an application's function among them.
TEST_F(UserFunction, TheCatalogueModelsDriveBothFormsOfThePickers) {
  TFnGroupModel groups;
  TQuorFnGroupCombo groupCombo;
  TQuorFnGroupList groupList;
  EXPECT_EQ(RowsOf(groupCombo.Items()), RowsOf(groups));
  EXPECT_EQ(RowsOf(groupList.Items()), RowsOf(groups));
  EXPECT_EQ(RowsOf(groupCombo.Model()), RowsOf(groups));
  EXPECT_EQ(groups.GroupAt(groups.RowOf(fnDate)), fnDate);

  TFnListModel functions;
  TQuorFnComboBox combo;
  TQuorFnListBox list;
  combo.HandleNeeded();
  list.HandleNeeded();
  for (TFnType group : {fnNumber, fnAll}) {
    SCOPED_TRACE(FunctionGroupName(group));
    functions.SetFunctionType(group);
    combo.SetFunctionType(group);
    list.SetFunctionType(group);
    const Rows rows = RowsOf(functions);
    EXPECT_EQ(RowsOf(combo.Items()), rows);
    EXPECT_EQ(RowsOf(list.Items()), rows);
    EXPECT_EQ(RowsOf(list.Model()), rows);
    // The application's function comes last, with its row, no code and its description.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), (std::pair<std::string, int>{"Twice", 191}));
    const QModelIndex last = functions.index(functions.rowCount() - 1, 0);
    EXPECT_EQ(last.data(CodeRole).toInt(), int(esNone));
    EXPECT_EQ(last.data(Qt::ToolTipRole).toString(), "Twice the number");
  }
  // Any Qt view shows the same model: one instance in a combo box and a list view at once.
  QComboBox plainCombo;
  QListView plainList;
  plainCombo.setModel(&functions);
  plainList.setModel(&functions);
  functions.SetFunctionType(fnNumber);
  ASSERT_GT(plainCombo.count(), 0);
  EXPECT_EQ(plainCombo.itemText(plainCombo.count() - 1), "Twice");
  EXPECT_EQ(plainList.model()->rowCount(), plainCombo.count());
  // A group no function belongs to lists nothing.
  functions.SetFunctionType(fnNone);
  EXPECT_EQ(functions.rowCount(), 0);
}

TEST_F(UserFunction, RunsInThreads) {
  class NoFields : public Bindings {
   public:
    int FieldSlot(const std::string&) override { return -1; }
    const Variant& FieldValue(int, Variant& scratch) const override { return scratch; }
  } none;
  const Program program = CompileFor("Twice(21)", none);
  std::vector<double> results(2);
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      Frame frame;
      Variant result;
      quor::Run(program, frame, result, false);
      results[t] = result.AsReal();
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(results, (std::vector<double>{42, 42}));
}

TEST_F(UserFunction, TakenNamesAreRefused) {
  FunctionDef def;
  def.compute = Twice;
  for (const char* name : {"TWICE", "copy", "and"}) {
    def.name = name;
    try {
      RegisterFunction(def);
      ADD_FAILURE() << name << " registered";
    } catch (const EQuorError& e) {
      EXPECT_EQ(e.Message(), std::string("Function \"") + name + "\" is already registered");
    }
  }
  EXPECT_EQ(FunctionCount(), 191);
  // The built-in keeps its meaning.
  TQuor quor;
  quor.SetExpression("Copy('abc', 2, 1)");
  EXPECT_EQ(quor.AsString(), "b");
}

}  // namespace
}  // namespace quor
