// SPDX-License-Identifier: MIT
#pragma once

// The functions of one group as an item model: in catalogue order, the built-in ones and
// then those the application registered, under their names; TagRole holds a function's
// catalogue row, CodeRole its code, the tool tip its description in the application's
// language. fnAll lists every function; fnNone and values outside the enumeration list
// none. The catalogue is read when the group is set and on Refresh, so functions the
// application registers in between appear then. The function pickers show it as a
// drop-down list or as a list box.

#include <QAbstractListModel>

#include "catalogue/symbols.h"
#include "rtl/string_list.h"

namespace quor {

class TFnListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(quor::TFnType FunctionType READ FunctionType WRITE SetFunctionType)

 public:
  explicit TFnListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  TFnType FunctionType() const { return group_; }
  // Lists another group, or the same one anew (a reset of the model either way).
  void SetFunctionType(TFnType group);
  void Refresh() { SetFunctionType(group_); }

  int CatalogueRowAt(int row) const;         // 0, the empty record, outside the rows
  TQuorSymbol FunctionAt(int row) const;     // esNone outside the rows
  int RowOf(TQuorSymbol code) const;         // the first row with the code, -1 when none

 private:
  TFnType group_ = fnNone;
  TStrings functions_;  // names, tagged with their catalogue rows
};

}  // namespace quor
