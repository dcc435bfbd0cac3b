// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// The Quor widgets (Qt 6 Widgets): controls that let users compose expressions and
/// conditions without knowing the syntax, and data-aware views of a table. Link
/// Quor::Widgets (pkg-config: quor-widgets).
///
/// - quor::TQuorFnPanel: the function panel, groups and functions with their descriptions;
///   its parts on their own: quor::TQuorFnGroupCombo, quor::TQuorFnComboBox,
///   quor::TQuorFnGroupList, quor::TQuorFnListBox; quor::TQuorParams, the parameters of a
///   function call.
/// - quor::TQuorSimpleDesigner: the condition designer over a dataset.
/// - quor::ConditionBuilder: a condition as a tree of groups and rules over any item model,
///   read back from any condition text; quor::FilterRow: quick conditions per column of a
///   table view, feeding a FilterProxyModel.
/// - quor::TQuorEdit, quor::TQuorCombo, quor::TQuorHistoryCombo, quor::TQuorDBNavigator.
/// - quor::TDataSource, quor::TDBGrid, quor::TDBNavigator: a table on screen.
/// - quor::FilterProxyModel, quor::ColumnsProxyModel: conditions and calculated columns over
///   any Qt item model; quor::ExpressionEdit: a line editor for expressions.
/// - quor::InstallTranslations: the widgets' texts in the application's language.

#include <quor/conditions/condition_builder.h>
#include <quor/conditions/filter_navigator.h>
#include <quor/conditions/filter_row.h>
#include <quor/conditions/history_combo.h>
#include <quor/conditions/quor_combo.h>
#include <quor/conditions/simple_designer.h>
#include <quor/editor/expression_edit.h>
#include <quor/models/columns_proxy_model.h>
#include <quor/models/filter_proxy_model.h>
#include <quor/pickers/fn_combo_box.h>
#include <quor/pickers/fn_group_combo.h>
#include <quor/pickers/fn_group_list.h>
#include <quor/pickers/fn_list_box.h>
#include <quor/pickers/fn_panel.h>
#include <quor/pickers/quor_edit.h>
#include <quor/pickers/quor_params.h>
#include <quor/quor.h>
#include <quor/ui/data_source.h>
#include <quor/ui/db_grid.h>
#include <quor/ui/db_navigator.h>
#include <quor/ui/translations.h>
