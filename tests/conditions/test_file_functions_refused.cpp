// SPDX-License-Identifier: MIT
// Every widget and model that takes a condition typed by a user refuses the functions with
// files, disks and the system once its allowFileFunctions setting is off, as TQuor does;
// with the setting on (the default) the same text goes through.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "conditions/history_combo.h"
#include "conditions/simple_designer.h"
#include "db/dataset.h"
#include "editor/expression_edit.h"
#include "engine/quor.h"
#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

constexpr const char* kTyped = "FileExists('/etc/passwd')";
// The position holds for a text that begins with kTyped, even when more follows it.
constexpr const char* kRefused = "Error in position 10  : Function not allowed: FileExists";
// The part without a position, for widgets that put the typed text inside a longer one: the
// designer's "(PLANET=" moves the function further along.
constexpr const char* kRefusedAnywhere = "Function not allowed: FileExists";

// A history combo whose entry is chosen by the test as the user's click chooses it.
class ChoosingCombo : public TQuorHistoryCombo {
 public:
  using TQuorHistoryCombo::Change;
};

// A table of one number column, "PLANET", the field the designer's row compares.
class FileFunctionsRefused : public ::testing::Test {
 protected:
  // The same three planets are set up twice: source_ feeds the models and the expression edit,
  // table_ feeds the widgets that work through a TQuor.
  void SetUp() override {
    source_.setHorizontalHeaderLabels({"PLANET"});
    for (int planet : {1, 2, 3}) source_.appendRow(new QStandardItem(QString::number(planet)));
    table_.AddField("PLANET", TFieldType::ftInteger);
    for (int planet : {1, 2, 3}) table_.AppendRecord({Variant::FromInteger(planet)});
    table_.Open();
    quor_.SetDataSet(&table_);  // allows the file functions itself
  }

  // What each widget answers when the text is typed into it: empty when it took the text,
  // else the message it refused it with.
  struct Widget {
    const char* name;
    // Receives the fixture and the setting to apply. Each call builds its own widget, so no
    // setting carries over from the call before, but quor_ is shared by the calls of one test.
    std::function<std::string(FileFunctionsRefused& t, bool allow)> type;
  };
  static const std::vector<Widget>& Widgets() {
    // Built once and shared by the tests, so the lambdas hold no fixture and take it as an
    // argument; googletest makes a new one for each test. Being written inside a member function
    // gives them access to its protected members.
    static const std::vector<Widget> widgets = {
        {"FilterProxyModel",
         [](FileFunctionsRefused& t, bool allow) {
           FilterProxyModel filter;
           filter.setSourceModel(&t.source_);
           filter.setAllowFileFunctions(allow);
           // The spy must be connected before the condition is set, or the error signal would be
           // missed.
           QSignalSpy errors(&filter, &FilterProxyModel::conditionError);
           if (filter.setCondition(kTyped)) return std::string();
           // The "?" stands for a refusal without a signal. It is neither empty nor the expected
           // message, so the test fails with either setting.
           return errors.isEmpty() ? std::string("?") : errors.last()[0].toString().toStdString();
         }},
        {"ColumnsProxyModel",
         [](FileFunctionsRefused& t, bool allow) {
           ColumnsProxyModel columns;
           columns.setSourceModel(&t.source_);
           columns.setAllowFileFunctions(allow);
           QSignalSpy errors(&columns, &ColumnsProxyModel::expressionError);
           if (columns.addColumn("Exists", kTyped)) return std::string();
           return errors.isEmpty() ? std::string("?") : errors.last()[0].toString().toStdString();
         }},
        {"ExpressionEdit",
         [](FileFunctionsRefused& t, bool allow) {
           ExpressionEdit edit;
           edit.setModel(&t.source_);
           edit.setCurrentRow(0);
           // Set before typing, because the edit receives the text key by key.
           edit.setAllowFileFunctions(allow);
           QTest::keyClicks(&edit, kTyped);
           // The typed text stays in the box even when it is refused; only the error tells the two
           // cases apart.
           EXPECT_EQ(edit.text(), kTyped);
           if (!edit.errorMessage().isEmpty()) {
             EXPECT_TRUE(edit.preview().isEmpty());
           }
           return edit.errorMessage().toStdString();
         }},
        {"TQuorHistoryCombo, an entry added",
         [](FileFunctionsRefused& t, bool allow) {
           TQuorHistoryCombo box;
           box.SetQuor(&t.quor_);
           box.SetAllowFileFunctions(allow);
           try {
             // Here the refusal comes as an exception, whose text is the answer.
             box.AddHistory(kTyped);
           } catch (const std::exception& e) {
             return std::string(e.what());
           }
           return std::string();
         }},
        {"TQuorHistoryCombo, an entry chosen",
         [](FileFunctionsRefused& t, bool allow) {
           ChoosingCombo box;
           // The entry is stored before the box has a TQuor or the setting, so the refusal looked
           // for is the one made when the entry is chosen.
           box.AddHistoryItem(kTyped, "Saved");
           box.SetQuor(&t.quor_);
           box.SetAllowFileFunctions(allow);
           // Puts a known condition in force, so the test can see that a refused choice leaves it
           // alone. It also replaces what an earlier, allowed call left in the shared quor_.
           t.quor_.SetExpression("PLANET > 1");
           box.SetItemIndex(0);
           try {
             // Setting the index only selects the entry; Change is called to act on it.
             box.Change();
           } catch (const std::exception& e) {
             EXPECT_EQ(t.quor_.Expression(), "PLANET > 1") << "the condition before stays";
             return std::string(e.what());
           }
           EXPECT_EQ(t.quor_.Expression(), kTyped);
           return std::string();
         }},
        {"TQuorSimpleDesigner, a value typed for a number field",
         [](FileFunctionsRefused& t, bool allow) {
           TQuorSimpleDesigner designer;
           designer.SetQuor(&t.quor_);
           designer.Loaded();
           designer.SetAllowFileFunctions(allow);
           QSignalSpy changes(&designer, &TQuorSimpleDesigner::OnQuorChange);
           // Cells are addressed by column, then row: column 1 is the field, 2 the operator and 3
           // the value.
           designer.SetCells(1, 0, "PLANET");
           designer.SetCells(2, 0, "=");
           designer.SetCells(3, 0, kTyped);
           designer.ComboChange(nullptr);
           // The expression is built in both cases, giving (PLANET=FileExists('/etc/passwd')); a
           // refusal shows in ConditionError and in the missing change signal.
           EXPECT_EQ(designer.Expression(), std::string("(PLANET=") + kTyped + ")");
           if (designer.ConditionError().empty()) {
             EXPECT_EQ(changes.count(), 1);
             return std::string();
           }
           EXPECT_EQ(changes.count(), 0) << "the owner is not handed a refused condition";
           return designer.ConditionError();
         }},
    };
    return widgets;
  }

  QStandardItemModel source_;
  TDataSet table_;
  // Declared after table_, so it is destroyed first, while the data set it is linked to still
  // exists.
  TQuor quor_;
};

TEST_F(FileFunctionsRefused, EveryWidgetRefusesThemWithTheSettingOff) {
  for (const Widget& w : Widgets()) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.type(*this, true), "") << "allowed at first, as by TQuor";
    // Searches for the message instead of comparing it whole, since the widgets may put a position
    // or other words around it.
    EXPECT_NE(w.type(*this, false).find(kRefusedAnywhere), std::string::npos);
  }
}

TEST_F(FileFunctionsRefused, TheModelsDropAConditionInForceThatCallsThem) {
  FilterProxyModel filter;
  filter.setSourceModel(&source_);
  // The condition starts with kTyped, so the position in kRefused still fits. It relies on the
  // file being there: FileExists is then true, and PLANET > 1 leaves 2 and 3, two rows.
  ASSERT_TRUE(filter.setCondition(std::string(kTyped).append(" and PLANET > 1").c_str()));
  EXPECT_EQ(filter.rowCount(), 2);
  QSignalSpy errors(&filter, &FilterProxyModel::conditionError);
  // Only the setting changes here; the model must check the condition it already has and report
  // the refusal itself.
  filter.setAllowFileFunctions(false);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toString().toStdString(), kRefused);
  EXPECT_EQ(filter.rowCount(), 3) << "no condition is computed: every row shows";

  ColumnsProxyModel columns;
  columns.setSourceModel(&source_);
  ASSERT_TRUE(columns.addColumn("Exists", kTyped));
  // Column 0 is the source's PLANET, so the added column is 1.
  EXPECT_TRUE(columns.index(0, 1).data().toBool());
  columns.setAllowFileFunctions(false);
  // An invalid QVariant is expected and not false, because false would still be an answer computed
  // by the function.
  EXPECT_FALSE(columns.index(0, 1).data().isValid());
}

}  // namespace
}  // namespace quor
