// SPDX-License-Identifier: MIT
#pragma once

// ConditionBuilder: edits a condition as a tree of groups and rules.
//
// A group holds all of, any of or none of its children; a rule compares a field with a
// value, another field or a list of values by an operator fit for the field's kind (equal,
// not equal, less, greater, between, in a list, is empty, and for texts contains, starts
// with, ends with, like, sounds like, within n errors). The builder writes the condition
// text, and reads any condition text back: the parts that have no shape in the tree stay
// as "expression" rules holding their text.
//
//   auto* builder = new quor::ConditionBuilder(this);
//   builder->setFilterModel(filter);  // fields from the filter's source model
//   connect(builder, &quor::ConditionBuilder::conditionChanged, ...);
//   builder->apply();                 // the filter takes the condition
//
// Keyboard: Tab moves through the editors; Ctrl+R adds a rule and Ctrl+G a group (inside
// the focused group, or after the focused rule), Ctrl+Delete removes the focused rule or
// group, Alt+Up and Alt+Down move it among its siblings (or drag it by its handle), and
// Ctrl+Return applies the condition.
//
// The number of matching rows is counted as the user edits, within countTimeLimit; a
// count that runs out of time shows "…".

#include <QString>
#include <QWidget>
#include <memory>

#include <quor/export.h>

class QAbstractItemModel;

namespace quor {

class FilterProxyModel;
class TQuor;

class QUOR_EXPORT ConditionBuilder : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString condition READ condition WRITE setCondition NOTIFY conditionChanged)
  Q_PROPERTY(int countTimeLimit READ countTimeLimit WRITE setCountTimeLimit)

 public:
  explicit ConditionBuilder(QWidget* parent = nullptr);
  ~ConditionBuilder() override;

  // The fields are the model's horizontal header texts (DisplayRole); their kinds come from
  // the values of the first rows (EditRole): numbers, dates, logical values, else texts.
  void setModel(QAbstractItemModel* model);
  QAbstractItemModel* model() const;
  // Binds the builder to the filter's source model and reads the filter's condition, and
  // each condition the filter takes later; apply() hands the condition to the filter.
  void setFilterModel(FilterProxyModel* filter);
  FilterProxyModel* filterModel() const;
  // Binds the builder to the component's dataset: its fields, counted by the component and
  // written as the component reads them; apply() sets the component's expression. The
  // link drops itself when the component is destroyed. A model bound too is not used.
  void setQuor(TQuor* quor);
  TQuor* quor() const;

  QString condition() const;
  // Reads the text into the tree; whatever has no shape in it stays as written.
  void setCondition(const QString& condition);

  // The milliseconds the live count may take (200 at first).
  int countTimeLimit() const;
  void setCountTimeLimit(int milliseconds);
  // The rows the condition keeps on the model; -1 when the count ran out of time, the text
  // does not compile or there is no model.
  int matchingRows() const;

 public slots:
  void addRule();
  void addGroup();
  void removeCurrent();
  void moveCurrentUp();
  void moveCurrentDown();
  // Sets the condition on the bound filter model.
  void apply();

 signals:
  void conditionChanged(const QString& condition);
  void matchingRowsChanged(int rows);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace quor
