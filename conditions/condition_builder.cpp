// SPDX-License-Identifier: MIT
#include "conditions/condition_builder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <functional>

#include "conditions/condition_tree.h"
#include "conditions/model_fields.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/component.h"
#include "rtl/exceptions.h"
#include "models/filter_proxy_model.h"
#include "models/row_expression.h"

namespace quor {

namespace {


using Kind = ConditionFieldKind;

// The operators the builder offers, in this order, and the field kinds they fit.
struct OperatorRow {
  // The label is kept untranslated and goes through Tr when a row is built. The four flags are
  // filled by position in kOperators, so their order here must not change alone.
  ConditionOperator op;
  const char* label;
  bool number, text, date, logical;
};

// "equals" stands first and fits every kind: a combo box that cannot find a rule's operator falls
// back to index 0, which is then this one.
const OperatorRow kOperators[] = {
    {ConditionOperator::Equal, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "equals"), true, true, true, true},
    {ConditionOperator::NotEqual, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "does not equal"), true, true, true, true},
    {ConditionOperator::Less, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is less than"), true, true, true, false},
    {ConditionOperator::LessOrEqual, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is at most"), true, true, true, false},
    {ConditionOperator::Greater, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is greater than"), true, true, true, false},
    {ConditionOperator::GreaterOrEqual, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is at least"), true, true, true, false},
    {ConditionOperator::Between, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is between"), true, true, true, false},
    {ConditionOperator::InList, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is one of"), true, true, true, false},
    {ConditionOperator::IsEmpty, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is empty"), true, true, true, true},
    {ConditionOperator::Contains, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "contains"), false, true, false, false},
    {ConditionOperator::StartsWith, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "starts with"), false, true, false, false},
    {ConditionOperator::EndsWith, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "ends with"), false, true, false, false},
    {ConditionOperator::Like, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "is like (? and *)"), false, true, false, false},
    {ConditionOperator::SoundsLike, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "sounds like"), false, true, false, false},
    {ConditionOperator::WithinErrors, QT_TRANSLATE_NOOP("quor::ConditionBuilder", "contains with errors"), false, true, false, false},
};

// GroupRow casts the combo box's index to ConditionGroupKind and back, so these labels must stand
// in the order of that enum.
const char* const kGroupLabels[] = {
    QT_TRANSLATE_NOOP("quor::ConditionBuilder", "all of"),
    QT_TRANSLATE_NOOP("quor::ConditionBuilder", "any of"),
    QT_TRANSLATE_NOOP("quor::ConditionBuilder", "none of"),
};

bool Fits(const OperatorRow& row, Kind kind) {
  switch (kind) {
    case Kind::Number: return row.number;
    case Kind::Date: return row.date;
    case Kind::Logical: return row.logical;
    case Kind::Text: break;
  }
  return row.text;
}

// The texts marked above for translation, in the language installed.
QString Tr(const char* text) { return QCoreApplication::translate("quor::ConditionBuilder", text); }

// The values a text's completer offers at most.
constexpr int kCompletionValues = 500;

// The value a new rule starts with, or a rule whose old value no longer fits: 0, today, true or an
// empty text.
ConditionValue DefaultValue(Kind kind) {
  switch (kind) {
    case Kind::Number: return ConditionValue::Number(0);
    case Kind::Date: {
      const QDate today = QDate::currentDate();
      return ConditionValue::Date(today.year(), today.month(), today.day());
    }
    case Kind::Logical: return ConditionValue::Logical(true);
    case Kind::Text: break;
  }
  return ConditionValue::Text(std::string());
}

// A value as the list editor shows it, and back.
QString ListItemText(const ConditionValue& value) {
  switch (value.kind) {
    // Fifteen significant digits keep the noise of binary fractions out of the editor: 0.1 shows
    // as 0.1 in a locale with a decimal point.
    case ConditionValue::Kind::Number: return QLocale().toString(value.number, 'g', 15);
    case ConditionValue::Kind::Date: return QDate(value.year, value.month, value.day).toString(Qt::ISODate);
    case ConditionValue::Kind::Logical: return value.logical ? QStringLiteral("True") : QStringLiteral("False");
    default: return QString::fromStdString(value.text);
  }
}

ConditionValue ListItemValue(const QString& item, Kind kind) {
  switch (kind) {
    case Kind::Number: {
      bool ok = false;
      // The user's locale is tried first, then the C locale with its decimal point. A text neither
      // can read, such as a lone minus sign while typing, counts as 0.
      double number = QLocale().toDouble(item, &ok);
      if (!ok) number = QLocale::c().toDouble(item, &ok);
      return ConditionValue::Number(ok ? number : 0);
    }
    case Kind::Date: {
      const QDate date = QDate::fromString(item, Qt::ISODate);
      // A text that is no ISO date becomes today's date, so the rule still holds a date.
      return date.isValid() ? ConditionValue::Date(date.year(), date.month(), date.day()) : DefaultValue(kind);
    }
    // Anything but "False", in any case, reads as true. The words match those ListItemText writes,
    // which are not translated, so a value survives the trip there and back.
    case Kind::Logical: return ConditionValue::Logical(item.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0);
    case Kind::Text: break;
  }
  return ConditionValue::Text(item.toStdString());
}

using Path = std::vector<int>;

// Child indexes from the root down, joined by slashes: {0, 2}, the third child of the root's first
// child, is "0/2". The root is the empty text.
QString PathText(const Path& path) {
  QStringList parts;
  for (int index : path) parts << QString::number(index);
  return parts.join('/');
}

Path PathOf(const QString& text) {
  Path path;
  // Without this the root would be lost: splitting an empty text gives one empty part, which toInt
  // reads as 0, so the path would name the first child.
  if (text.isEmpty()) return path;
  for (const QString& part : text.split('/')) path.push_back(part.toInt());
  return path;
}

// Watch stores a node's path under this property and CurrentPath reads it back; the MIME type
// below carries the same text in a drag.
const char* const kPathProperty = "quorConditionPath";
const char* const kPathMime = "application/x-quor-condition-path";

// The handle a rule or group is dragged by: the drag carries the node's path.
class DragGrip : public QLabel {
 public:
  DragGrip(const Path& path, QWidget* owner) : QLabel(QStringLiteral("\u2261")), path_(path), owner_(owner) {
    setCursor(Qt::OpenHandCursor);
    setToolTip(ConditionBuilder::tr("Drag to move (or Alt+Up, Alt+Down)"));
  }

 protected:
  // The base class is not called, so the press stays accepted and the moves that follow come to
  // this label.
  void mousePressEvent(QMouseEvent* event) override { pressed_ = event->position().toPoint(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    // A drag starts once the left button is held and the pointer has gone the platform's start
    // distance from the press, so a plain click or a small slip moves nothing.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
      return;
    // The builder is the drag's source, not this label: the label belongs to a row that the drop
    // will replace, while the builder outlives the rebuild.
    auto* drag = new QDrag(owner_);
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kPathMime), PathText(path_).toUtf8());
    drag->setMimeData(mime);
    drag->setPixmap(parentWidget()->grab());
    drag->exec(Qt::MoveAction);
  }

 private:
  Path path_;
  QWidget* owner_;
  QPoint pressed_;
};

// A row that takes a dragged node: into its group, or before its rule.
class DropRow : public QWidget {
 public:
  DropRow(const Path& path, std::function<void(const Path& from, const Path& onto)> drop)
      : path_(path), drop_(std::move(drop)) {
    setAcceptDrops(true);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    // A drag without a node path is not accepted, so text or files dragged over the row do not
    // reach dropEvent.
    if (event->mimeData()->hasFormat(QLatin1String(kPathMime))) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    // Read now, since the event and its data are gone by the time the queued call runs. The call
    // holds its own copies of both paths and of the callback.
    const Path from = PathOf(QString::fromUtf8(event->mimeData()->data(QLatin1String(kPathMime))));
    event->acceptProposedAction();
    // The rows are rebuilt by the move: after the drop has finished with this one.
    QMetaObject::invokeMethod(this, [drop = drop_, from, onto = path_] { drop(from, onto); },
                              Qt::QueuedConnection);
  }

 private:
  Path path_;
  std::function<void(const Path&, const Path&)> drop_;
};

}  // namespace

// Holds the condition as a tree, from which everything shown is derived. Editors keep the path of
// their node, not a pointer, because the nodes live in vectors that move them. An edit of a value
// changes the tree and calls Changed, which writes the text, counts and emits, and leaves the
// editors and the focus alone. An edit that adds, removes or moves nodes makes the captured paths
// stale, so it also calls Rebuild, which makes all rows anew.
struct ConditionBuilder::Private {
  ConditionBuilder* self = nullptr;
  // The QPointers become null when the model or the filter is destroyed, so neither is owned here
  // and both are tested before use.
  QPointer<QAbstractItemModel> model;
  QPointer<FilterProxyModel> filter;
  ComponentRef<TQuor> quor;
  std::vector<ConditionField> fields;
  // The root has to be a group. Insert and a rule's Remove button step from a rule to its parent,
  // and the root's empty path has none.
  ConditionNode root = ConditionNode::Group(ConditionGroupKind::AllOf);
  // The tree as WriteCondition last wrote it; Changed sets it. Count, apply and setModel work from
  // this text, so it must be brought up to date after each change of the tree.
  QString text;
  int countTimeLimit = 200;
  // -1 stands for a count that is not known: out of time, a condition that fails, or nothing to
  // count on.
  int matching = -1;
  QScrollArea* scroll = nullptr;
  QWidget* content = nullptr;
  QLabel* textLabel = nullptr;
  QLabel* countLabel = nullptr;
  std::vector<QMetaObject::Connection> modelConnections;
  QMetaObject::Connection filterConnection;

  // The indexes are not checked, so the path must come from the present tree. The reference holds
  // until a children vector on the way is changed.
  ConditionNode& NodeAt(const Path& path) {
    ConditionNode* node = &root;
    for (int index : path) node = &node->children[static_cast<size_t>(index)];
    return *node;
  }
  // A name that is not among the fields counts as text, so a rule on an unknown field still gets
  // operators and an editor.
  Kind FieldKind(const std::string& name) const {
    for (const ConditionField& field : fields)
      if (field.name == name) return field.kind;
    return Kind::Text;
  }

  void ReadFields();
  QStringList DistinctValues(const std::string& field) const;

  // The tree changed: new text, new count.
  void Changed();
  void Count();
  // The tree's shape changed: new editors, the focus on the part `focusPath` names.
  void Rebuild(const Path& focusPath);
  void AddRows(QVBoxLayout* layout, const Path& path, int depth);
  QWidget* GroupRow(const Path& path, int depth);
  QWidget* RuleRow(const Path& path, int depth);
  // The editors of the rule's values, between `before` and `after` in the tab order.
  void FillValueEditors(QHBoxLayout* layout, const Path& path, QWidget* before, QWidget* after);
  QWidget* ValueEditor(const Path& path, size_t index, Kind kind);
  void Watch(QWidget* widget, const Path& path);
  // The node the focused editor belongs to; the root when none.
  Path CurrentPath() const;
  void Insert(bool group);
  QWidget* DropRowFor(const Path& path) {
    return new DropRow(path, [this](const Path& from, const Path& onto) {
      Path moved;
      // A move that is refused leaves tree and editors as they were. Otherwise `moved` is where
      // the node now stands, and the focus follows it there.
      if (!MoveConditionNode(root, from, onto, moved)) return;
      Rebuild(moved);
      Changed();
    });
  }
};

// The kind of each dataset field type.
struct DataTypeKind {
  TFieldType type;
  Kind kind;
};
// A type missing here leaves the field with the kind a new ConditionField starts with. Times are
// handled as dates.
const DataTypeKind kDataTypeKinds[] = {
    {TFieldType::ftSmallint, Kind::Number}, {TFieldType::ftInteger, Kind::Number},
    {TFieldType::ftWord, Kind::Number},     {TFieldType::ftFloat, Kind::Number},
    {TFieldType::ftCurrency, Kind::Number}, {TFieldType::ftBCD, Kind::Number},
    {TFieldType::ftAutoInc, Kind::Number},  {TFieldType::ftBoolean, Kind::Logical},
    {TFieldType::ftDate, Kind::Date},       {TFieldType::ftTime, Kind::Date},
    {TFieldType::ftDateTime, Kind::Date},
};

void ConditionBuilder::Private::ReadFields() {
  // The dataset of the TQuor component goes before the model: the model's columns are read only
  // when there is no component or it has no dataset.
  TDataSet* data = quor ? quor->DataSet() : nullptr;
  if (!data) {
    fields = ModelFields(model);
    return;
  }
  fields.clear();
  for (int i = 0; i < data->FieldCount(); ++i) {
    ConditionField field;
    field.name = data->Fields(i)->FieldName();
    for (const DataTypeKind& row : kDataTypeKinds)
      if (row.type == data->Fields(i)->DataType()) field.kind = row.kind;
    fields.push_back(field);
  }
}

// The field's position in `fields` is taken as the model's column, so both must run in the same
// order. An unknown name gives no values.
QStringList ConditionBuilder::Private::DistinctValues(const std::string& name) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return ModelColumnValues(model, static_cast<int>(i), kCompletionValues);
  return QStringList();
}

void ConditionBuilder::Private::Changed() {
  // The text comes first, because Count evaluates it and the signal carries it. Listeners
  // therefore hear matchingRowsChanged, if the count differs, before conditionChanged.
  text = QString::fromStdString(WriteCondition(root, quor.Get()));
  textLabel->setText(text.isEmpty() ? ConditionBuilder::tr("(every row)") : text);
  Count();
  emit self->conditionChanged(text);
}

// The component counts on its dataset by its own fast path, its expression and deadline
// restored afterwards.
int CountWithQuor(TQuor& quor, const QString& text, int milliseconds, bool& outOfTime) {
  // The component is borrowed: its own expression is put back before returning, whether the count
  // succeeds or throws. The count stays -1 unless CountRecords returns.
  const std::string before = quor.Expression();
  int count = -1;
  try {
    quor.SetExpression(text.toStdString());
    quor.SetDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
    count = quor.CountRecords();
  } catch (const EQuorError& error) {
    // Running out of time is told from other errors by the message alone. Any other failure, such
    // as a condition that does not compile, leaves outOfTime false.
    outOfTime = std::string(error.what()).find(SQuorTimedOut) != std::string::npos;
  } catch (const std::exception&) {
  }
  // Outside the try, so a count that threw does not leave its deadline on the component for later
  // runs.
  quor.ClearDeadline();
  // The earlier expression may itself be refused. That must not escape from here, since the count
  // is already settled.
  try {
    quor.SetExpression(before);
  } catch (const std::exception&) {
  }
  return count;
}

void ConditionBuilder::Private::Count() {
  int count = -1;
  bool outOfTime = false;
  // A component whose dataset is not active cannot count, so the model is used then, if there is
  // one.
  if (quor && quor->DataSetActive()) {
    count = CountWithQuor(*quor.Get(), text, countTimeLimit, outOfTime);
  } else if (model) {
    RowExpression expression;
    ExpressionError error;
    // A condition that does not compile leaves the count at -1, which shows as a dash. That is
    // usual while an expression is being typed.
    if (expression.Compile(text, model, Qt::DisplayRole, Qt::EditRole, {}, error)) {
      RunCancellation stop;
      stop.hasDeadline = true;
      stop.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(countTimeLimit);
      expression.SetCancellation(&stop);
      count = 0;
      const int rows = model->rowCount();
      for (int row = 0; row < rows; ++row) {
        if (expression.Accepts(row, {})) ++count;
        // Out of time before the last row: the count is not known.
        if (row + 1 < rows && stop.Due()) {
          outOfTime = true;
          break;
        }
      }
      // The matches found so far are only part of the answer, so they are dropped rather than
      // shown as the count.
      if (outOfTime) count = -1;
    }
  }
  if (outOfTime)
    countLabel->setText(ConditionBuilder::tr("Matching rows: …"));
  else if (count < 0)
    countLabel->setText(model || quor ? ConditionBuilder::tr("Matching rows: —") : QString());
  else
    countLabel->setText(ConditionBuilder::tr("Matching rows: %1").arg(count));
  // Emitted on a change of the number only. Going from out of time to a condition that fails
  // changes the label but not the signal, as both are -1.
  if (count != matching) {
    matching = count;
    emit self->matchingRowsChanged(count);
  }
}

void ConditionBuilder::Private::Watch(QWidget* widget, const Path& path) {
  // CurrentPath finds the node of the focused editor by this property, and eventFilter gets its
  // shortcut keys by the filter below. An editor that is not watched would have neither.
  widget->setProperty(kPathProperty, PathText(path));
  widget->installEventFilter(self);
}


QWidget* ConditionBuilder::Private::ValueEditor(const Path& path, size_t index, Kind kind) {
  // The rule must already hold a value at `index`. A copy is enough here: later edits go through
  // `store`, which looks the node up again by path.
  const ConditionValue value = NodeAt(path).values[index];
  auto store = [this, path, index](ConditionValue v) {
    ConditionNode& node = NodeAt(path);
    // The handlers for operators and fields replace the list of values, so an editor made for an
    // earlier list may point past its end. Its value is then dropped.
    if (index < node.values.size()) node.values[index] = std::move(v);
    Changed();
  };
  QWidget* editor = nullptr;
  switch (kind) {
    case Kind::Number: {
      auto* edit = new QLineEdit(ListItemText(value));
      auto* validator = new QDoubleValidator(edit);
      validator->setNotation(QDoubleValidator::StandardNotation);
      edit->setValidator(validator);
      // textEdited fires for typing alone. The initial text is set before any connection, here and
      // in the other editors, so building a row does not count as an edit.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [store](const QString& text) {
        store(ListItemValue(text, Kind::Number));
      });
      editor = edit;
      break;
    }
    case Kind::Date: {
      auto* edit = new QDateEdit(QDate(value.year, value.month, value.day));
      edit->setCalendarPopup(true);
      edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      QObject::connect(edit, &QDateEdit::dateChanged, edit, [store](const QDate& date) {
        store(ConditionValue::Date(date.year(), date.month(), date.day()));
      });
      editor = edit;
      break;
    }
    case Kind::Logical: {
      auto* box = new QCheckBox(ConditionBuilder::tr("true"));
      box->setChecked(value.logical);
      QObject::connect(box, &QCheckBox::toggled, box, [store](bool on) {
        store(ConditionValue::Logical(on));
      });
      editor = box;
      break;
    }
    case Kind::Text: {
      auto* edit = new QLineEdit(QString::fromStdString(value.text));
      auto* completer = new QCompleter(DistinctValues(NodeAt(path).field), edit);
      completer->setCaseSensitivity(Qt::CaseInsensitive);
      edit->setCompleter(completer);
      // textChanged rather than textEdited: a completion picked from the list is set by program,
      // and textEdited would miss it.
      QObject::connect(edit, &QLineEdit::textChanged, edit, [store](const QString& text) {
        store(ConditionValue::Text(text.toStdString()));
      });
      editor = edit;
      break;
    }
  }
  Watch(editor, path);
  return editor;
}

void ConditionBuilder::Private::FillValueEditors(QHBoxLayout* layout, const Path& path,
                                                 QWidget* before, QWidget* after) {
  // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
  // Without the loop the editors of the former operator would stay beside the new ones.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the focus chain now; deleted once the event that led here is done.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  ConditionNode& node = NodeAt(path);
  const Kind kind = FieldKind(node.field);
  switch (node.op) {
    case ConditionOperator::IsEmpty: break;
    case ConditionOperator::Between:
      layout->addWidget(ValueEditor(path, 0, kind));
      layout->addWidget(new QLabel(ConditionBuilder::tr("and")));
      layout->addWidget(ValueEditor(path, 1, kind));
      break;
    case ConditionOperator::InList: {
      QStringList items;
      for (const ConditionValue& value : node.values) items << ListItemText(value);
      auto* edit = new QLineEdit(items.join(QStringLiteral("; ")));
      edit->setPlaceholderText(ConditionBuilder::tr("values separated by ;"));
      // The whole list is replaced on each edit, so its length follows the text. For numbers, "1;
      // 2;; 3" splits into three parts, the empty one skipped, and gives 1, 2 and 3.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, path, kind](const QString& text) {
        std::vector<ConditionValue> values;
        for (const QString& item : text.split(';', Qt::SkipEmptyParts))
          values.push_back(ListItemValue(item.trimmed(), kind));
        NodeAt(path).values = std::move(values);
        Changed();
      });
      Watch(edit, path);
      layout->addWidget(edit);
      break;
    }
    case ConditionOperator::WithinErrors: {
      // The first value is a text and the second the number of errors; both must be present, which
      // the handlers in RuleRow see to by setting the pair together.
      layout->addWidget(ValueEditor(path, 0, Kind::Text));
      layout->addWidget(new QLabel(ConditionBuilder::tr("errors at most")));
      auto* errors = new QSpinBox;
      errors->setRange(0, 20);
      // A count read from a typed text may be anything; the box shows what it can hold.
      errors->setValue(static_cast<int>(std::clamp(node.values[1].number, 0.0, 20.0)));
      QObject::connect(errors, &QSpinBox::valueChanged, errors, [this, path](int value) {
        NodeAt(path).values[1] = ConditionValue::Number(value);
        Changed();
      });
      Watch(errors, path);
      layout->addWidget(errors);
      break;
    }
    default: {
      QWidget* editor = ValueEditor(path, 0, kind);
      // Relies on the enum declaring the comparisons, from Equal to GreaterOrEqual, ahead of the
      // other operators.
      if (node.op <= ConditionOperator::GreaterOrEqual) {
        // A comparison may take another field of the same kind instead of a value.
        auto* source = new QComboBox;
        // This item carries no data, and the handler below takes the empty name for "a value, not
        // a field".
        source->addItem(ConditionBuilder::tr("the value"));
        for (const ConditionField& field : fields)
          if (field.kind == kind && field.name != node.field)
            source->addItem(ConditionBuilder::tr("the field %1").arg(QString::fromStdString(field.name)),
                            QString::fromStdString(field.name));
        if (node.values[0].kind == ConditionValue::Kind::Field) {
          // findData gives -1 when the field is gone or is of another kind; the box then shows its
          // first item.
          source->setCurrentIndex(std::max(0, source->findData(QString::fromStdString(node.values[0].text))));
          editor->hide();
        }
        QObject::connect(source, &QComboBox::currentIndexChanged, source,
                         [this, path, source, editor, kind](int index) {
          const QString name = source->itemData(index).toString();
          NodeAt(path).values[0] = name.isEmpty() ? DefaultValue(kind) : ConditionValue::Field(name.toStdString());
          editor->setVisible(name.isEmpty());
          Changed();
        });
        Watch(source, path);
        layout->addWidget(source);
      }
      layout->addWidget(editor);
    }
  }
  layout->addStretch();
  // Shown now, not once events run, and in the tab order where they stand: the focus may
  // move to them at once, and new widgets would otherwise come last in the window's order.
  QWidget* previous = before;
  for (int i = 0; i < layout->count(); ++i)
    if (QWidget* widget = layout->itemAt(i)->widget()) {
      // An editor hidden on purpose, because a field stands in its place, has the explicit flag
      // set and stays hidden. The others are new and have not been shown yet.
      if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->show();
      if (widget->focusPolicy() == Qt::NoFocus) continue;
      // Links each editor behind the one before it. For "is between" the order becomes operator,
      // first value, second value, Remove; the label between them takes no focus and is passed
      // over.
      QWidget::setTabOrder(previous, widget);
      previous = widget;
    }
  QWidget::setTabOrder(previous, after);
}

// Builds the widgets for a value rule and for an expression rule side by side, and showRule shows
// the set that fits. So turning a rule into an expression, or back, needs no Rebuild and the focus
// stays in the field box.
QWidget* ConditionBuilder::Private::RuleRow(const Path& path, int depth) {
  auto* row = DropRowFor(path);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(24 * depth, 0, 0, 0);
  layout->addWidget(new DragGrip(path, self));
  ConditionNode& node = NodeAt(path);

  auto* fieldBox = new QComboBox;
  // Marks the one widget of a row that Rebuild gives the focus to; GroupRow marks its kind box
  // likewise.
  fieldBox->setProperty("quorFirst", true);
  for (const ConditionField& field : fields) fieldBox->addItem(QString::fromStdString(field.name));
  fieldBox->addItem(ConditionBuilder::tr("expression"));
  // The fields come first, in the order of `fields`, so an index below this one is also an index
  // into that vector.
  const int expressionIndex = fieldBox->count() - 1;
  fieldBox->setCurrentIndex(node.op == ConditionOperator::Expression ? expressionIndex
                                                      : std::max(0, fieldBox->findText(QString::fromStdString(node.field))));
  Watch(fieldBox, path);
  layout->addWidget(fieldBox);

  auto* opBox = new QComboBox;
  Watch(opBox, path);
  layout->addWidget(opBox);
  // The expression editor proper lives in a layer that uses this one; a line edit holds
  // the text here.
  auto* expression = new QLineEdit(QString::fromStdString(node.expression));
  expression->setPlaceholderText(ConditionBuilder::tr("any condition"));
  Watch(expression, path);
  layout->addWidget(expression, 1);
  auto* values = new QWidget;
  auto* valueLayout = new QHBoxLayout(values);
  valueLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(values, 1);

  auto* remove = new QToolButton;
  remove->setText(ConditionBuilder::tr("Remove"));
  remove->setToolTip(ConditionBuilder::tr("Remove this rule (Ctrl+Delete)"));
  Watch(remove, path);
  layout->addWidget(remove);

  // The operators fit for the rule's field, and the editors of their values.
  auto showRule = [this, path, opBox, expression, values, valueLayout, remove]() {
    ConditionNode& rule = NodeAt(path);
    const bool isExpression = rule.op == ConditionOperator::Expression;
    opBox->setVisible(!isExpression);
    values->setVisible(!isExpression);
    expression->setVisible(isExpression);
    // Clearing and refilling the box moves its current index. Unblocked, that would run the
    // operator's handler below and overwrite the rule with whichever operator was passed on the
    // way.
    const QSignalBlocker blocker(opBox);
    opBox->clear();
    if (isExpression) return;
    const Kind kind = FieldKind(rule.field);
    for (const OperatorRow& row : kOperators)
      if (Fits(row, kind)) opBox->addItem(Tr(row.label), static_cast<int>(row.op));
    // An operator missing from the list gives -1 from findData, and the box then shows "equals".
    opBox->setCurrentIndex(std::max(0, opBox->findData(static_cast<int>(rule.op))));
    FillValueEditors(valueLayout, path, opBox, remove);
  };
  showRule();

  QObject::connect(fieldBox, &QComboBox::currentIndexChanged, fieldBox,
                   [this, path, expressionIndex, showRule](int index) {
    ConditionNode& rule = NodeAt(path);
    if (index == expressionIndex) {
      if (rule.op != ConditionOperator::Expression) {
        // The rule is written out while it still has its operator, so the expression starts as the
        // same condition in text. Setting `op` first would lose what to write.
        rule.expression = WriteConditionRule(rule, quor.Get());
        rule.op = ConditionOperator::Expression;
      }
    } else {
      rule.field = fields[static_cast<size_t>(index)].name;
      const Kind kind = FieldKind(rule.field);
      bool fits = false;
      // The operator is kept if it fits the new field: "is less than" survives a change from a
      // number to a date, "contains" does not and becomes "equals". Expression is not in the
      // table, so a rule coming back from it starts as "equals" too.
      for (const OperatorRow& row : kOperators) fits = fits || (row.op == rule.op && Fits(row, kind));
      if (!fits) rule.op = ConditionOperator::Equal;
      // The old values may be of another kind than the new field, so they are replaced by defaults
      // and not converted.
      rule.values.clear();
      const int count = ConditionOperatorValueCount(rule.op);
      for (int i = 0; i < count; ++i) rule.values.push_back(DefaultValue(kind));
      // Here the two values differ in kind, which the loop above cannot give: an empty text and
      // one error allowed.
      if (rule.op == ConditionOperator::WithinErrors) rule.values = {DefaultValue(Kind::Text), ConditionValue::Number(1)};
    }
    showRule();
    Changed();
  });
  QObject::connect(opBox, &QComboBox::currentIndexChanged, opBox,
                   [this, path, opBox, valueLayout, remove](int index) {
    // An index of -1 means no item is chosen, and itemData would then yield operator 0 without
    // anyone having picked it.
    if (index < 0) return;
    ConditionNode& rule = NodeAt(path);
    rule.op = static_cast<ConditionOperator>(opBox->itemData(index).toInt());
    const Kind kind = FieldKind(rule.field);
    const int count = ConditionOperatorValueCount(rule.op);
    // Values are carried over by position. "Between 3 and 7" changed to "is less than" keeps 3;
    // changed back, it has 3 and the default 0, as 7 is gone.
    std::vector<ConditionValue> kept = rule.values;
    rule.values.clear();
    // A negative count marks an operator without a fixed number of values; such a rule starts with
    // one.
    for (int i = 0; i < std::max(count, count < 0 ? 1 : 0); ++i) {
      // A reference to another field is not carried over, since the new operator may have no box
      // to choose a field; the default value takes its place.
      const bool keep = static_cast<size_t>(i) < kept.size() && kept[static_cast<size_t>(i)].kind != ConditionValue::Kind::Field;
      rule.values.push_back(keep ? kept[static_cast<size_t>(i)] : DefaultValue(kind));
    }
    if (rule.op == ConditionOperator::WithinErrors) rule.values = {ConditionValue::Text(kept.empty() ? std::string() : kept[0].text), ConditionValue::Number(1)};
    FillValueEditors(valueLayout, path, opBox, remove);
    Changed();
  });
  QObject::connect(expression, &QLineEdit::textEdited, expression, [this, path](const QString& text) {
    ConditionNode& rule = NodeAt(path);
    // The line edit exists for value rules too, though hidden, and must not write into one.
    if (rule.op != ConditionOperator::Expression) return;
    rule.expression = text.toStdString();
    Changed();
  });
  QObject::connect(remove, &QToolButton::clicked, remove, [this, path] {
    ConditionNode& parent = NodeAt(Path(path.begin(), path.end() - 1));
    // The siblings after the erased rule each move down by one, so the paths their editors
    // captured are wrong until Rebuild has run. It therefore comes before anything else is edited.
    parent.children.erase(parent.children.begin() + path.back());
    Rebuild(Path(path.begin(), path.end() - 1));
    Changed();
  });
  return row;
}

QWidget* ConditionBuilder::Private::GroupRow(const Path& path, int depth) {
  auto* row = DropRowFor(path);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(24 * depth, 0, 0, 0);
  // The root has no parent to move within, so it gets no grip, and no Remove button further down.
  if (!path.empty()) layout->addWidget(new DragGrip(path, self));
  auto* kindBox = new QComboBox;
  kindBox->setProperty("quorFirst", true);
  for (const char* label : kGroupLabels) kindBox->addItem(Tr(label));
  kindBox->setCurrentIndex(static_cast<int>(NodeAt(path).group));
  Watch(kindBox, path);
  layout->addWidget(kindBox);
  QObject::connect(kindBox, &QComboBox::currentIndexChanged, kindBox, [this, path](int index) {
    // The shape of the tree is the same, so Changed is enough and the rows stay.
    NodeAt(path).group = static_cast<ConditionGroupKind>(index);
    Changed();
  });
  struct Button { const char* text; const char* tip; void (ConditionBuilder::*slot)(); };
  const Button buttons[] = {
      {QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Add rule"),
       QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Add a rule to this group (Ctrl+R)"), &ConditionBuilder::addRule},
      {QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Add group"),
       QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Add a group to this group (Ctrl+G)"), &ConditionBuilder::addGroup},
      {QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Remove"),
       QT_TRANSLATE_NOOP("quor::ConditionBuilder", "Remove this group (Ctrl+Delete)"), &ConditionBuilder::removeCurrent},
  };
  for (const Button& spec : buttons) {
    if (path.empty() && spec.slot == &ConditionBuilder::removeCurrent) continue;
    auto* button = new QToolButton;
    button->setText(Tr(spec.text));
    button->setToolTip(Tr(spec.tip));
    Watch(button, path);
    // A click acts on this group: it takes the focus first.
    QObject::connect(button, &QToolButton::clicked, button, [this, button, slot = spec.slot] {
      // The slots act on CurrentPath, which starts at the focused widget. A tool button may be
      // clicked without taking the focus, and the rule would then land wherever the focus was.
      button->setFocus();
      (self->*slot)();
    });
    layout->addWidget(button);
  }
  layout->addStretch();
  return row;
}

// Goes depth first, a group before its children, so the rows stand in the order of the written
// condition. Each level is indented one step more, the root at depth 0.
void ConditionBuilder::Private::AddRows(QVBoxLayout* layout, const Path& path, int depth) {
  const ConditionNode& node = NodeAt(path);
  if (!node.isGroup) {
    layout->addWidget(RuleRow(path, depth));
    return;
  }
  layout->addWidget(GroupRow(path, depth));
  for (size_t i = 0; i < node.children.size(); ++i) {
    Path child = path;
    child.push_back(static_cast<int>(i));
    AddRows(layout, child, depth + 1);
  }
}

void ConditionBuilder::Private::Rebuild(const Path& focusPath) {
  // The old editors may be handling the event that led here: they go once it is done.
  if (QWidget* old = scroll->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  // Made from the tree alone, so the tree must be in its final state when Rebuild is called. Text
  // and count are not touched; callers follow up with Changed.
  content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(4, 4, 4, 4);
  AddRows(layout, Path(), 0);
  layout->addStretch();
  scroll->setWidget(content);
  // A widget put into a scroll area that is already visible is not shown by itself, and the focus
  // set below needs a visible one.
  content->show();
  const QString wanted = PathText(focusPath);
  // Looks for the marked widget of the row whose path is wanted. If the path names no row, the
  // focus is left alone.
  for (QWidget* widget : content->findChildren<QWidget*>())
    if (widget->property("quorFirst").toBool() && widget->property(kPathProperty).toString() == wanted) {
      widget->setFocus(Qt::OtherFocusReason);
      break;
    }
}

// Climbs from the focused widget to the nearest one with a path. The root's path is an empty text,
// which is still a valid QVariant, unlike a property that was not set. Widgets outside the present
// content, such as rows already replaced, are passed over, as their paths may be stale.
Path ConditionBuilder::Private::CurrentPath() const {
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (widget == self) break;
    const QVariant path = widget->property(kPathProperty);
    if (path.isValid() && content && content->isAncestorOf(widget)) return PathOf(path.toString());
  }
  return Path();
}

void ConditionBuilder::Private::Insert(bool group) {
  Path at = CurrentPath();
  Path parent = at;
  size_t index = 0;
  // In a group the new node goes to the end; on a rule it goes right after it. With the focus on
  // {0, 1} the parent is {0} and the index 2, so the new node is {0, 2}.
  if (NodeAt(at).isGroup) {
    index = NodeAt(at).children.size();
  } else {
    parent.pop_back();
    index = static_cast<size_t>(at.back()) + 1;
  }
  ConditionNode node;
  if (group) {
    node = ConditionNode::Group(ConditionGroupKind::AllOf);
  } else if (fields.empty()) {
    // Without fields there is nothing to compare, so the rule begins as an empty expression.
    node = ConditionNode::ExpressionRule(std::string());
  } else {
    const ConditionField& field = fields.front();
    node = ConditionNode::Rule(field.name, ConditionOperator::Equal, {DefaultValue(field.kind)});
  }
  std::vector<ConditionNode>& children = NodeAt(parent).children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
  // From here on `parent` is the path of the new node, which Rebuild gives the focus.
  parent.push_back(static_cast<int>(index));
  Rebuild(parent);
  Changed();
}

ConditionBuilder::ConditionBuilder(QWidget* parent) : QWidget(parent), d_(std::make_unique<Private>()) {
  // Set before anything else, since Rebuild installs `self` as event filter and Changed emits
  // through it. Both also use the scroll area and the labels, so they come last.
  d_->self = this;
  auto* layout = new QVBoxLayout(this);
  d_->scroll = new QScrollArea;
  d_->scroll->setWidgetResizable(true);
  layout->addWidget(d_->scroll, 1);
  d_->textLabel = new QLabel;
  d_->textLabel->setWordWrap(true);
  d_->textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(d_->textLabel);
  d_->textLabel->setObjectName(QStringLiteral("conditionText"));
  d_->countLabel = new QLabel;
  d_->countLabel->setObjectName(QStringLiteral("matchingRows"));
  layout->addWidget(d_->countLabel);
  d_->Rebuild(Path());
  d_->Changed();
}

ConditionBuilder::~ConditionBuilder() {
  // d_ is destroyed with the members, before QObject's destructor drops the remaining connections,
  // and these slots use d_.
  for (const auto& connection : d_->modelConnections) disconnect(connection);
}

void ConditionBuilder::setModel(QAbstractItemModel* model) {
  // The connections to the former model go first; otherwise its signals would still recount and
  // rebuild after the change.
  for (const auto& connection : d_->modelConnections) disconnect(connection);
  d_->modelConnections.clear();
  d_->model = model;
  d_->ReadFields();
  if (model) {
    // Changes to the rows alter the count alone, so the text and the editors stay. A change of
    // columns or a reset may alter the fields, which the boxes of each row list, so `refields`
    // builds the rows anew.
    auto recount = [this] { d_->Count(); };
    auto refields = [this] {
      d_->ReadFields();
      d_->Rebuild(Path());
      d_->Changed();
    };
    d_->modelConnections = {
        connect(model, &QAbstractItemModel::rowsInserted, this, recount),
        connect(model, &QAbstractItemModel::rowsRemoved, this, recount),
        connect(model, &QAbstractItemModel::dataChanged, this, recount),
        connect(model, &QAbstractItemModel::modelReset, this, refields),
        connect(model, &QAbstractItemModel::headerDataChanged, this, refields),
        connect(model, &QAbstractItemModel::columnsInserted, this, refields),
        connect(model, &QAbstractItemModel::columnsRemoved, this, refields),
    };
  }
  // The tree is read again: names that are fields now may not have been before.
  d_->root = ReadCondition(d_->text.toStdString(), d_->fields);
  d_->Rebuild(Path());
  d_->Changed();
}

QAbstractItemModel* ConditionBuilder::model() const { return d_->model; }

void ConditionBuilder::setFilterModel(FilterProxyModel* filter) {
  disconnect(d_->filterConnection);
  d_->filter = filter;
  // The builder works on the source model, so it counts among all rows and not just those the
  // filter now lets through. The model also comes before the condition, which is read against its
  // fields.
  setModel(filter ? filter->sourceModel() : nullptr);
  if (!filter) return;
  setCondition(filter->condition());
  // A condition the filter takes from elsewhere shows here; the builder's own comes back
  // unchanged and leaves the editors, and the focus, as they are.
  d_->filterConnection = connect(filter, &FilterProxyModel::conditionChanged, this, [this](const QString& condition) {
    if (condition != d_->text) setCondition(condition);
  });
}

FilterProxyModel* ConditionBuilder::filterModel() const { return d_->filter; }

void ConditionBuilder::setQuor(TQuor* quor) {
  // Set before ReadFields, which asks the component for its dataset. With a null component the
  // present text is kept and read again with the fields then found.
  d_->quor.Set(quor);
  d_->ReadFields();
  d_->root = ReadCondition(quor ? quor->Expression() : d_->text.toStdString(), d_->fields);
  d_->Rebuild(Path());
  d_->Changed();
}

TQuor* ConditionBuilder::quor() const { return d_->quor.Get(); }

QString ConditionBuilder::condition() const { return d_->text; }

void ConditionBuilder::setCondition(const QString& condition) {
  // The text is written anew from the tree by Changed, so condition() may return another spelling
  // of the same condition.
  d_->root = ReadCondition(condition.toStdString(), d_->fields);
  d_->Rebuild(Path());
  d_->Changed();
}

int ConditionBuilder::countTimeLimit() const { return d_->countTimeLimit; }
// At least 1 millisecond, so zero or a negative limit does not put the deadline at or before the
// start.
void ConditionBuilder::setCountTimeLimit(int milliseconds) { d_->countTimeLimit = std::max(1, milliseconds); }
int ConditionBuilder::matchingRows() const { return d_->matching; }

void ConditionBuilder::addRule() { d_->Insert(false); }
void ConditionBuilder::addGroup() { d_->Insert(true); }

void ConditionBuilder::removeCurrent() {
  const Path at = d_->CurrentPath();
  // The root cannot be removed, and it is also what CurrentPath gives when the focus is elsewhere,
  // so the key then does nothing.
  if (at.empty()) return;
  Path parent(at.begin(), at.end() - 1);
  std::vector<ConditionNode>& children = d_->NodeAt(parent).children;
  children.erase(children.begin() + at.back());
  Path focus = parent;
  // The focus goes to the node that took the removed one's place, or to the last one left:
  // removing index 2 of 3 leaves 2 children and gives min(2, 1) = 1. An emptied group gets the
  // focus itself.
  if (!children.empty()) focus.push_back(std::min(at.back(), static_cast<int>(children.size()) - 1));
  d_->Rebuild(focus);
  d_->Changed();
}

namespace {

// Swaps a node with its neighbour in the same group and does not cross into another: {1, 2} moved
// up becomes {1, 1}. At either end, or for the root, the tree is unchanged and `moved` is the old
// path, so the focus stays.
void Move(ConditionNode& root, const Path& at, int step, Path& moved) {
  moved = at;
  if (at.empty()) return;
  ConditionNode* parent = &root;
  for (size_t i = 0; i + 1 < at.size(); ++i) parent = &parent->children[static_cast<size_t>(at[i])];
  const int to = at.back() + step;
  if (to < 0 || to >= static_cast<int>(parent->children.size())) return;
  std::swap(parent->children[static_cast<size_t>(at.back())], parent->children[static_cast<size_t>(to)]);
  moved.back() = to;
}

}  // namespace

void ConditionBuilder::moveCurrentUp() {
  Path moved;
  Move(d_->root, d_->CurrentPath(), -1, moved);
  d_->Rebuild(moved);
  d_->Changed();
}

void ConditionBuilder::moveCurrentDown() {
  Path moved;
  Move(d_->root, d_->CurrentPath(), +1, moved);
  d_->Rebuild(moved);
  d_->Changed();
}

void ConditionBuilder::apply() {
  // The filter reports the change back through conditionChanged; the text equals the builder's own
  // there, so the editors are not rebuilt.
  if (d_->filter) d_->filter->setCondition(d_->text);
  if (d_->quor) {
    try {
      d_->quor->SetExpression(d_->text.toStdString());
    } catch (const std::exception&) {
      // Every text the builder writes compiles; an expression rule typed wrong does not,
      // and the count already shows that it has no answer.
    }
  }
}

bool ConditionBuilder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifiers are masked out, as Enter on the keypad comes with the keypad modifier and
    // would not match. The three kept must match exactly, so Ctrl+Shift+R adds no rule.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The keys that edit the tree, whichever editor has the focus.
    struct Chord { Qt::KeyboardModifiers mods; int key; void (ConditionBuilder::*slot)(); };
    const Chord chords[] = {
        {Qt::ControlModifier, Qt::Key_R, &ConditionBuilder::addRule},
        {Qt::ControlModifier, Qt::Key_G, &ConditionBuilder::addGroup},
        {Qt::ControlModifier, Qt::Key_Delete, &ConditionBuilder::removeCurrent},
        {Qt::AltModifier, Qt::Key_Up, &ConditionBuilder::moveCurrentUp},
        {Qt::AltModifier, Qt::Key_Down, &ConditionBuilder::moveCurrentDown},
        {Qt::ControlModifier, Qt::Key_Return, &ConditionBuilder::apply},
        {Qt::ControlModifier, Qt::Key_Enter, &ConditionBuilder::apply},
    };
    for (const Chord& chord : chords)
      if (mods == chord.mods && key->key() == chord.key) {
        (this->*chord.slot)();
        // The key ends here, so the editor does not act on it as well. The slot may have replaced
        // that editor, but Rebuild deletes the old ones later, so `watched` still exists at this
        // point.
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quor
