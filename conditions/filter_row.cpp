// SPDX-License-Identifier: MIT
#include "conditions/filter_row.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "conditions/condition_builder.h"
#include "conditions/condition_tree.h"
#include "conditions/model_fields.h"
#include "conditions/quick_condition.h"
#include "models/filter_proxy_model.h"

namespace quor {

// Turns what is typed into one edit box per model column into a single condition, and keeps those
// boxes aligned with the columns of a table view. MakeBoxes creates the boxes from the source
// model's fields, Place lays them out, and Build reads them all again on each edit, hands the text
// to the proxy and emits conditionChanged. The same index in boxes and fields means the same model
// column, so the two are refilled together.
struct FilterRow::Private {
  FilterRow* self = nullptr;
  QPointer<FilterProxyModel> filter;
  QPointer<QTableView> view;
  std::vector<ConditionField> fields;
  std::vector<QLineEdit*> boxes;
  QWidget* strip = nullptr;
  QLabel* textLabel = nullptr;
  QString text;
  std::vector<QMetaObject::Connection> connections;

  void MakeBoxes();
  void Place();
  void Build();
};

// Typed texts are carried over by position, not by field name: the text of box 2 goes into the new
// box 2 whatever that column now holds, and texts beyond the new column count are dropped.
void FilterRow::Private::MakeBoxes() {
  std::vector<QString> typed;
  for (QLineEdit* box : boxes) {
    typed.push_back(box->text());
    delete box;
  }
  boxes.clear();
  fields = ModelFields(filter ? filter->sourceModel() : nullptr);
  for (size_t i = 0; i < fields.size(); ++i) {
    auto* box = new QLineEdit(strip);
    box->setPlaceholderText(FilterRow::tr("filter"));
    box->setAccessibleName(FilterRow::tr("Filter of %1").arg(QString::fromStdString(fields[i].name)));
    box->setToolTip(FilterRow::tr(">100  <>0  =  2020..2021  Ceres*  or a value"));
    // Set before textChanged is connected, so restoring texts does not run Build on a half-filled
    // row; setFilterModel runs it once afterwards.
    if (i < typed.size()) box->setText(typed[i]);
    QObject::connect(box, &QLineEdit::textChanged, self, [this] { Build(); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    box->show();
    boxes.push_back(box);
  }
  strip->setFixedHeight(boxes.empty() ? 0 : boxes.front()->sizeHint().height());
  Place();
}

void FilterRow::Private::Place() {
  QHeaderView* header = view ? view->horizontalHeader() : nullptr;
  for (size_t i = 0; i < boxes.size(); ++i) {
    QLineEdit* box = boxes[i];
    const int column = static_cast<int>(i);
    if (!header) {
      // Without a view the boxes share the strip equally: 4 boxes in 602 pixels get 150 each, and
      // the 2 left over stay empty at the right.
      const int width = strip->width() / std::max<int>(1, static_cast<int>(boxes.size()));
      box->setGeometry(column * width, 0, width, strip->height());
      continue;
    }
    // The header sits inside the view's frame, right of the row numbers.
    const int left = header->mapToGlobal(QPoint(0, 0)).x() - strip->mapToGlobal(QPoint(0, 0)).x();
    box->setVisible(!header->isSectionHidden(column));
    // The section position already allows for scrolling and moved columns, so the model's column
    // index is enough here. With the header 30 pixels into the strip and the section at 200, the
    // box starts at 230.
    box->setGeometry(left + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                     strip->height());
  }
}

// Rules are joined with "and" in column order. A box that gives no rule is skipped while the
// others still apply; with no rules at all the text is empty, shown as "(every row)".
void FilterRow::Private::Build() {
  ConditionNode root = ConditionNode::Group(ConditionGroupKind::AllOf);
  // toLatin1 gives 0 for a decimal sign outside Latin-1; the point is then used instead.
  const char separator = QLocale().decimalPoint().at(0).toLatin1();
  for (size_t i = 0; i < boxes.size() && i < fields.size(); ++i) {
    ConditionNode rule;
    const QString typed = boxes[i]->text();
    const bool taken = ReadQuickCondition(typed.toStdString(), fields[i], rule, separator ? separator : '.');
    if (taken) root.children.push_back(rule);
    // A box the column cannot take is marked; it adds nothing to the condition.
    boxes[i]->setStyleSheet(taken || typed.trimmed().isEmpty() ? QString()
                                                               : QStringLiteral("color: #b00020"));
  }
  text = QString::fromStdString(WriteCondition(root));
  textLabel->setText(text.isEmpty() ? FilterRow::tr("(every row)") : text);
  if (filter) filter->setCondition(text);
  emit self->conditionChanged(text);
}

FilterRow::FilterRow(QWidget* parent) : QWidget(parent), d_(std::make_unique<Private>()) {
  d_->self = this;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Has no parent yet; adding it to the layout makes this widget its owner.
  d_->strip = new QWidget;
  layout->addWidget(d_->strip);
  auto* line = new QHBoxLayout;
  d_->textLabel = new QLabel(FilterRow::tr("(every row)"));
  d_->textLabel->setObjectName(QStringLiteral("conditionText"));
  d_->textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  d_->textLabel->setWordWrap(true);
  line->addWidget(d_->textLabel, 1);
  auto* open = new QPushButton(FilterRow::tr("Builder…"));
  open->setToolTip(FilterRow::tr("Edit this condition as a tree of groups and rules"));
  connect(open, &QPushButton::clicked, this, &FilterRow::openInBuilder);
  line->addWidget(open);
  layout->addLayout(line);
}

FilterRow::~FilterRow() = default;

// Build must follow MakeBoxes, so that the carried-over texts are read against the new model's
// fields.
void FilterRow::setFilterModel(FilterProxyModel* filter) {
  d_->filter = filter;
  d_->MakeBoxes();
  d_->Build();
}

FilterProxyModel* FilterRow::filterModel() const { return d_->filter; }

void FilterRow::setView(QTableView* view) {
  // Otherwise the previous view's header would go on triggering Place.
  for (const auto& connection : d_->connections) disconnect(connection);
  d_->connections.clear();
  d_->view = view;
  if (view) {
    QHeaderView* header = view->horizontalHeader();
    auto place = [this] { d_->Place(); };
    d_->connections = {
        connect(header, &QHeaderView::sectionResized, this, place),
        connect(header, &QHeaderView::sectionMoved, this, place),
        connect(header, &QHeaderView::geometriesChanged, this, place),
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, place),
    };
  }
  d_->Place();
}

QString FilterRow::columnText(int column) const {
  return column >= 0 && column < static_cast<int>(d_->boxes.size()) ? d_->boxes[static_cast<size_t>(column)]->text()
                                                                    : QString();
}

// Goes through textChanged, so a different text rebuilds the condition at once, while an equal
// text or a column out of range does nothing.
void FilterRow::setColumnText(int column, const QString& text) {
  if (column >= 0 && column < static_cast<int>(d_->boxes.size())) d_->boxes[static_cast<size_t>(column)]->setText(text);
}

QString FilterRow::condition() const { return d_->text; }

void FilterRow::openInBuilder() {
  QDialog dialog(this);
  dialog.setWindowTitle(FilterRow::tr("Condition"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* builder = new ConditionBuilder;
  builder->setModel(d_->filter ? d_->filter->sourceModel() : nullptr);
  builder->setCondition(d_->text);
  layout->addWidget(builder);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(720, 400);
  // The proxy is checked after exec, since it can be destroyed while the dialog runs its event
  // loop; the QPointer is then null.
  if (dialog.exec() == QDialog::Accepted && d_->filter) d_->filter->setCondition(builder->condition());
}

void FilterRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d_->Place();
}

}  // namespace quor
