// SPDX-License-Identifier: MIT
#include "designer/widget_catalogue.h"

#include <QCoreApplication>

#include "conditions/condition_builder.h"
#include "conditions/filter_row.h"
#include "conditions/history_combo.h"
#include "conditions/simple_designer.h"
#include "editor/expression_edit.h"
#include "pickers/fn_combo_box.h"
#include "pickers/fn_group_combo.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"

namespace quor::designer {
namespace {

// Describes the widgets offered in Qt Designer as a fixed table, with a factory function in each
// row. A caller walks the rows from WidgetCatalogue() and calls a row's create pointer with a
// parent, which runs the Make instance for that row's class. Being a template without state, Make
// yields plain function pointers that fit WidgetEntry.
template <typename W>
QWidget* Make(QWidget* parent) {
  // W must be complete here, have a constructor taking a QWidget* and derive from QWidget, so a
  // new row also needs its class's header included above.
  return new W(parent);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers to its rows.
const std::vector<WidgetEntry>& WidgetCatalogue() {
  // Values go by position: className, header, toolTip, container, create. QT_TRANSLATE_NOOP only
  // marks a tool tip for extraction and leaves the source text in the row, so whoever shows it has
  // to translate it in the context "quor::designer".
  static const std::vector<WidgetEntry> entries = {
      {"quor::TQuorFnGroupCombo", "<quor/pickers/fn_group_combo.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Function groups in a combo box"), false,
       Make<TQuorFnGroupCombo>},
      {"quor::TQuorFnComboBox", "<quor/pickers/fn_combo_box.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Functions of a group in a combo box"), false,
       Make<TQuorFnComboBox>},
      {"quor::TQuorFnGroupList", "<quor/pickers/fn_group_list.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Function groups in a list"), false,
       Make<TQuorFnGroupList>},
      {"quor::TQuorFnListBox", "<quor/pickers/fn_list_box.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Functions of a group in a list"), false,
       Make<TQuorFnListBox>},
      {"quor::TQuorFnPanel", "<quor/pickers/fn_panel.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Function groups and their functions"), false,
       Make<TQuorFnPanel>},
      {"quor::TQuorParams", "<quor/pickers/quor_params.h>",
       QT_TRANSLATE_NOOP("quor::designer", "The parameters of a function call"), false,
       Make<TQuorParams>},
      {"quor::TQuorHistoryCombo", "<quor/conditions/history_combo.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Saved conditions"), false,
       Make<TQuorHistoryCombo>},
      {"quor::TQuorSimpleDesigner", "<quor/conditions/simple_designer.h>",
       QT_TRANSLATE_NOOP("quor::designer", "A condition composed row by row"), false,
       Make<TQuorSimpleDesigner>},
      {"quor::ConditionBuilder", "<quor/conditions/condition_builder.h>",
       QT_TRANSLATE_NOOP("quor::designer", "A condition as a tree of groups and rules"), false,
       Make<ConditionBuilder>},
      {"quor::FilterRow", "<quor/conditions/filter_row.h>",
       QT_TRANSLATE_NOOP("quor::designer", "Quick conditions per column of a table view"), false,
       Make<FilterRow>},
      {"quor::ExpressionEdit", "<quor/editor/expression_edit.h>",
       QT_TRANSLATE_NOOP("quor::designer", "A line editor for expressions"), false,
       Make<ExpressionEdit>},
  };
  return entries;
}

}  // namespace quor::designer
