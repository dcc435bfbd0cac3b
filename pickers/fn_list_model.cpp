// SPDX-License-Identifier: MIT
#include "pickers/fn_list_model.h"

#include "catalogue/catalogue.h"
#include "pickers/catalogue_roles.h"
#include "pickers/catalogue_texts.h"
#include "ui/qt_text.h"

namespace quor {

// Lists one group's functions from a snapshot that SetFunctionType takes of the catalogue. An
// entry holds the name and, as tag, the catalogue row; descriptions and codes are looked up by
// that row on request.
TFnListModel::TFnListModel(QObject* parent) : QAbstractListModel(parent) {}

int TFnListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : functions_.Count();
}

QVariant TFnListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const TStrings::Item& function = functions_.Items()[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(function.Text);
    case Qt::ToolTipRole: {
      TDefFun row;
      GetFunctionByIndex(function.Tag, row);
      return TranslatedCatalogueText(row.Description);
    }
    case TagRole:
      return function.Tag;
    case CodeRole:
      return static_cast<int>(FunctionAt(index.row()));
    default:
      return {};
  }
}

void TFnListModel::SetFunctionType(TFnType group) {
  // The reset brackets the whole change, so views drop their old indexes and read the new rows
  // afterwards.
  beginResetModel();
  group_ = group;
  functions_.Clear();
  // Values from kFnTypeCount up never reach FnSet and leave the list empty.
  if (group < kFnTypeCount) FillFunctionNames(FnSet(group), functions_);
  endResetModel();
}

int TFnListModel::CatalogueRowAt(int row) const {
  return row >= 0 && row < functions_.Count() ? functions_.Objects(row) : 0;
}

TQuorSymbol TFnListModel::FunctionAt(int row) const {
  if (row < 0 || row >= functions_.Count()) return esNone;
  TDefFun def;
  // Model rows and catalogue rows differ: if a group's first function is catalogue row 40, model
  // row 0 fetches record 40.
  GetFunctionByIndex(CatalogueRowAt(row), def);
  return def.Code;
}

int TFnListModel::RowOf(TQuorSymbol code) const {
  for (int row = 0; row < functions_.Count(); ++row)
    if (FunctionAt(row) == code) return row;
  return -1;
}

}  // namespace quor
