// SPDX-License-Identifier: MIT
// The pages of the main window that show the pickers and the condition tools.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "catalogue/catalogue.h"
#include "conditions/filter_navigator.h"
#include "conditions/history_combo.h"
#include "conditions/safe_compile.h"
#include "conditions/simple_designer.h"
#include "db/table.h"
#include "demo/files.h"
#include "demo/guarded_connect.h"
#include "demo/main_form.h"
#include "demo/progress_run.h"
#include "demo/widgets.h"
#include "engine/quor.h"
#include "rtl/platform.h"
#include "rtl/strutil.h"
#include "pickers/catalogue_texts.h"
#include "pickers/fn_combo_box.h"
#include "pickers/fn_group_combo.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"
#include "ui/db_grid.h"
#include "ui/qt_text.h"
#include "ui/shown_messages.h"

namespace quor::demo {

namespace {
const char* const kSourceCaption =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "Condition - source code : ");
const char* const SHistoryUnreadable = QT_TRANSLATE_NOOP(
    "quor::demo::TForm1",
    "%s\nThe history of conditions cannot be read; the program starts without it, and "
    "conditions added now are not saved.");
// The designer's filter reports its progress after this many checked records.
constexpr int kFilterReportEvery = 100;
}

// --- page 4 -------------------------------------------------------------------------------

QWidget* TForm1::BuildListsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  grid->setSpacing(kPageMargin);
  auto* gcGroup = Group(page, tr("TQuorFnGroupCombo"), false);
  QVBoxLayout* gcColumn = GroupColumn(gcGroup);
  GC = new TQuorFnGroupCombo(gcGroup);
  GC->SetFunctionType(fnAll);
  gcColumn->addWidget(GC);
  gcColumn->addWidget(Text(
      gcGroup, tr("To serve for selection of class of class functions in a form of combobox.")));
  gcColumn->addStretch(1);

  auto* fcGroup = Group(page, tr("TQuorFnComboBox"), false);
  QVBoxLayout* fcColumn = GroupColumn(fcGroup);
  FC = new TQuorFnComboBox(fcGroup);
  FC->SetFunctionType(fnAll);
  FC->SetSelectedFunction(esNone);
  fcColumn->addWidget(FC);
  fcColumn->addWidget(Text(fcGroup, tr("To serve for selection one concrete function form elected "
                                       "selection of functions in a form listbox.")));
  fcColumn->addStretch(1);

  auto* glGroup = Group(page, tr("TQuorFnGroupList"), false);
  QVBoxLayout* glColumn = GroupColumn(glGroup);
  GL = new TQuorFnGroupList(glGroup);
  GL->SetFunctionType(fnAll);
  glColumn->addWidget(GL, 1);
  glColumn->addWidget(Text(glGroup, tr("Select group of functions.")));

  auto* flGroup = Group(page, tr("TQuorFnListBox"), false);
  QVBoxLayout* flColumn = GroupColumn(flGroup);
  FL = new TQuorFnListBox(flGroup);
  FL->SetFunctionType(fnDate);
  FL->SetSelectedFunction(esDate);
  flColumn->addWidget(FL, 1);
  flColumn->addWidget(
      Text(flGroup,
           tr("To serve for selection one concrete function from elected selecting functions.")));
  LBL1 = Text(flGroup, "");
  LBL1->setMinimumHeight(3 * LBL1->fontMetrics().lineSpacing());
  flColumn->addWidget(LBL1);

  grid->addWidget(gcGroup, 0, 0);
  grid->addWidget(fcGroup, 0, 1);
  grid->addWidget(glGroup, 1, 0);
  grid->addWidget(flGroup, 1, 1);
  grid->setRowStretch(1, 1);

  GuardedConnect(GC, &TComboBox::OnChange, this, &TForm1::GcChange);
  GuardedConnect(GL, &TListBox::OnClick, this, &TForm1::GlClick);
  GuardedConnect(FL, &TListBox::OnClick, this, &TForm1::FlClick);
  return page;
}

void TForm1::GcChange() { FC->SetFunctionType(GC->FunctionType()); }

void TForm1::GlClick() { FL->SetFunctionType(GL->FunctionType()); }

void TForm1::FlClick() {
  TDefFun row;
  GetFunctionByCode(FL->SelectedFunction(), row);
  LBL1->setText(TranslatedCatalogueText(row.Description));
}

// --- page 5 -------------------------------------------------------------------------------

QWidget* TForm1::BuildHistoryPage() {
  auto* page = new QWidget;
  auto* pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  auto* group = Group(page, tr("TQuorHistoryCombo"), false);
  pageColumn->addWidget(group);
  QVBoxLayout* column = GroupColumn(group);
  HIS = new TQuorHistoryCombo(group);
  HIS->SetItemHeight(16);
  HIS->SetQuor(QUOR_HISTORY);
  auto* hisLabel = new QLabel(tr("Saved &condition:"), group);
  hisLabel->setBuddy(HIS);
  auto* hisColumn = new QVBoxLayout;
  hisColumn->addWidget(hisLabel);
  hisColumn->addWidget(HIS);
  Label13 = Text(group, "");
  // The source of the chosen condition, away from the frame's edge with room for two lines.
  Label13->setMargin(2);
  Label13->setMinimumHeight(2 * Label13->fontMetrics().lineSpacing() + 4);
  hisColumn->addWidget(Label13);
  hisColumn->addStretch(1);
  SetOfConditions = RadioGroup(group, tr("Set of conditions"), 3, {"#&1", "#&2", "#&3"});
  auto* top = new QHBoxLayout;
  top->addLayout(hisColumn, 1);
  top->addWidget(RadioBox(SetOfConditions), 0, Qt::AlignTop);
  column->addLayout(top);
  column->addWidget(Text(
      group,
      tr("Name a condition and save it for later: \"Add to history \" on the TQuor page asks for "
         "a caption and stores the condition under the set chosen here. Pick a saved condition "
         "in the box to apply it; the matching records below turn yellow. One store file holds "
         "several sets of conditions.")));
  QuorDBNavigator3 = MakeNavigator(group, QUOR_HISTORY);
  QuorDBNavigator3->SetVisibleButtons(
      {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast});
  column->addWidget(QuorDBNavigator3, 0, Qt::AlignLeft);
  GR2 = MakeGrid(group, QUOR_HISTORY);
  column->addWidget(GR2, 1);

  GuardedConnect(HIS, &TComboBox::OnChange, this, &TForm1::HisChange);
  GuardedConnect(SetOfConditions, &QButtonGroup::idClicked, this, &TForm1::SetOfConditionsClick);
  return page;
}

void TForm1::HisChange() {
  Label13->setText(tr(kSourceCaption) + " " + ToQString(HIS->SelectedExpression()));
  // The grid marks the rows of the new condition at once.
  GR2->viewport()->update();
}

void TForm1::SetOfConditionsClick(int item) {
  // The set's key is the item's caption without its mnemonic's mark.
  HIS->SetFileNameKey(FromQString(SetOfConditions->button(item)->text().remove('&')));
  // Nothing of the set left stays in force: its source and its marked rows go.
  Label13->setText(tr(kSourceCaption));
  QUOR_HISTORY->SetExpression(std::string());
  GR2->viewport()->update();
}

// --- page 6 -------------------------------------------------------------------------------

QWidget* TForm1::BuildFnPanelPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(kPageMargin, 0, kPageMargin, kPageMargin);
  row->setSpacing(kPageMargin);
  auto* panelGroup = Group(page, tr("TQuorFnPanel"), false);
  QVBoxLayout* panelColumn = GroupColumn(panelGroup);
  panelColumn->addWidget(Text(
      panelGroup,
      tr("To serve for selection concrete function, these are lucid according to a group.")));
  FNPANEL = new TQuorFnPanel(panelGroup);
  FNPANEL->SetFunctionType(fnConversion);
  FNPANEL->SetSelectedFunction(esDateTimeToString);
  FNPANEL->setMinimumSize(240, 200);
  panelColumn->addWidget(FNPANEL, 1);

  auto* paramsGroup = Group(page, tr("TQuorParams"), false);
  QVBoxLayout* paramsColumn = GroupColumn(paramsGroup);
  paramsColumn->addWidget(Text(
      paramsGroup,
      tr("TQuorParams builds the call of the function chosen on the left: up to 6 parameters, "
         "each a constant or a field name picked from the list. The button beside a box opens "
         "a nested function whose call becomes the parameter.")));
  ArgPosition = RadioGroup(paramsGroup, tr("ArgPosition"), 2,
                           {tr("Field &names"), tr("Display &label")});
  paramsColumn->addWidget(RadioBox(ArgPosition));
  ARGS = new TQuorParams(paramsGroup);
  ARGS->SetQuor(QUOR_FN);
  ARGS->SetSubBtnVisible(true);
  ARGS->SetLabelsVisible(true);
  ARGS->SetDistance(2);
  ARGS->SetListStyle(lsFieldNames);
  ARGS->SetSelectedFunction(esNumberToSpell);
  ARGS->SetExpression("NumberToSpell(0)");
  ARGS->setMinimumSize(240, 177);
  paramsColumn->addWidget(ARGS, 1);
  row->addWidget(panelGroup, 1);
  row->addWidget(paramsGroup, 1);

  GuardedConnect(FNPANEL, &TQuorFnPanel::OnFunctionChange, this, &TForm1::FnPanelChange);
  GuardedConnect(ArgPosition, &QButtonGroup::idClicked, this, &TForm1::ArgPositionClick);
  return page;
}

void TForm1::FnPanelChange() { ARGS->SetSelectedFunction(FNPANEL->SelectedFunction()); }

void TForm1::ArgPositionClick(int item) {
  ARGS->SetListStyle(item == 0 ? lsFieldNames : lsFieldLabels);
}

// --- page 7 -------------------------------------------------------------------------------

QWidget* TForm1::BuildDesignerPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(kPageMargin, 0, 0, kPageMargin);
  row->setSpacing(kPageMargin);
  auto* group = Group(page, tr("TQuorSimpleDesigner"), false);
  group->setMinimumWidth(300);
  group->setMaximumWidth(480);
  QVBoxLayout* column = GroupColumn(group);
  column->addWidget(Text(
      group,
      tr("Compose a condition row by row: pick a connective, a field, a comparison and a value "
         "(or a second field) in the cells. Every change rebuilds the condition shown below the "
         "grid. Under \"Color \" the matching records are marked in the grid; under \"Filter\" "
         "every grid of the window shows only them.")));
  FilterStyle = RadioGroup(group, tr("Filter style"), 2, {tr("C&olor "), tr("&Filter")});
  column->addWidget(RadioBox(FilterStyle));
  SMP = new TQuorSimpleDesigner(group);
  SMP->setMinimumHeight(120);
  SMP->setToolTip("TQuorSimpleDesigner");
  SMP->SetQuor(QUOR_SIMPLE);
  SMP->SetSecondArgIsValue(false);
  column->addWidget(SMP, 1);
  SIMPLE_LABEL = Text(group, "");
  SIMPLE_LABEL->setForegroundRole(QPalette::PlaceholderText);
  SIMPLE_LABEL->setMinimumHeight(2 * SIMPLE_LABEL->fontMetrics().lineSpacing());
  column->addWidget(SIMPLE_LABEL);
  // A condition that does not compile is told here, in red under the condition's text,
  // while the last good one stays in force; typing is never interrupted by a message box.
  SIMPLE_ERROR = Text(group, "");
  QPalette red = SIMPLE_ERROR->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  SIMPLE_ERROR->setPalette(red);
  SIMPLE_ERROR->hide();
  column->addWidget(SIMPLE_ERROR);
  row->addWidget(group, 2);

  auto* right = new QWidget(page);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(0);
  QuorDBNavigator4 = MakeNavigator(right, QUOR_SIMPLE);
  rightColumn->addWidget(QuorDBNavigator4);
  SimpleGRID = MakeGrid(right, QUOR_SIMPLE, true);
  rightColumn->addWidget(SimpleGRID, 1);
  row->addWidget(right, 3);

  // The owner's compile error travels back to the designer, which shows it beside the grid.
  connect(SMP, &TQuorSimpleDesigner::OnQuorChange, this, &TForm1::SmpQuorChange);
  GuardedConnect(SMP, &TQuorSimpleDesigner::OnConditionError, this, &TForm1::ShowConditionError);
  GuardedConnect(FilterStyle, &QButtonGroup::idClicked, this, &TForm1::FilterStyleClick);
  return page;
}

void TForm1::SmpQuorChange() {
  SIMPLE_LABEL->setText(ToQString(SMP->Expression()));
  // A condition that fails to compile leaves the last good one in force; the designer
  // tells the error under the grid.
  const std::string previous = QUOR_SIMPLE->Expression();
  SetExpressionKeepingLastGood(*QUOR_SIMPLE, SMP->Expression());
  // Under "Filter" the table picks its records again (and a current record among them);
  // under "Color " a repaint marks the new rows.
  if (!PLANETKY->Filtered()) {
    PLANETKY->DataEvent();
    return;
  }
  FilterWithProgress([this] { PLANETKY->Refilter(); },
                     [this, previous] {
                       QUOR_SIMPLE->SetExpression(previous);
                       PLANETKY->Refilter();
                     });
}

void TForm1::ShowConditionError() {
  const std::string& error = SMP->ConditionError();
  SIMPLE_ERROR->setText(ShownMessage(ToQString(error)));
  SIMPLE_ERROR->setVisible(!error.empty());
}

void TForm1::FilterWithProgress(const std::function<void()>& apply,
                                const std::function<void()>& restore) {
  // Every grid of the window checks each record against the condition: the number of
  // checks is not known beforehand, so the bar only shows that the work goes on. As for
  // a count, the window does not repaint meanwhile. The filter in force before comes back
  // without a dialog: the grids went through it once already.
  ProgressRun run(this, tr("Filtering the records ..."), QStringLiteral("FilterProgress"), 0,
                  kProgressDelayMs);
  run.OnReport = OnFilterProgress;
  filterRun_ = &run;
  filterChecks_ = 0;
  // The grids check the same records with the same condition: it is computed for every
  // record of the table at once, on every core where it can be, and the checks look up
  // the answers. They go when the pass is over: a record checked later, as a grid
  // scrolls or after an edit, is computed then.
  filterAnswers_.clear();
  if (QUOR_SIMPLE->DataSet() == PLANETKY) {
    try {
      filterAnswers_ = QUOR_SIMPLE->RecordAnswers();
    } catch (const std::exception&) {
      // Each record is computed as it is checked, which tells what fails.
    }
  }
  pages_->setUpdatesEnabled(false);
  struct Done {
    TForm1& form;
    ~Done() {
      form.filterRun_ = nullptr;
      form.filterAnswers_.clear();
      form.pages_->setUpdatesEnabled(true);
    }
  };
  {
    Done done{*this};
    apply();
  }
  if (run.Cancelled()) restore();
}

bool TForm1::SimpleFilterRecord() {
  if (QUOR_SIMPLE->Expression().empty()) return true;
  if (filterRun_) {
    // Once the user cancelled, the records left are let through unchecked: the pass ends
    // at once and the filter before comes back.
    if (filterRun_->Cancelled()) return true;
    if (++filterChecks_ % kFilterReportEvery == 0 && filterRun_->Report(filterChecks_))
      return true;
  }
  const int record = PLANETKY->ActiveRecordIndex();
  if (record >= 0 && static_cast<size_t>(record) < filterAnswers_.size() &&
      filterAnswers_[static_cast<size_t>(record)] >= 0)
    return filterAnswers_[static_cast<size_t>(record)] == 1;
  try {
    return QUOR_SIMPLE->AsBoolean();
  } catch (const std::exception&) {
    // A record on which the condition fails (a division by zero in a typed value) is left
    // out, as the grids leave it unmarked under "Color "; raising here would fail every
    // read of the table's records.
    return false;
  }
}

void TForm1::FilterStyleClick(int item) {
  if (FilterStyle->checkedId() != item) FilterStyle->button(item)->setChecked(true);
  simpleFilterOn_ = item == 1;
  if (simpleFilterOn_) {
    PLANETKY->OnFilterRecord = [this](TDataSet*, bool& accept) { accept = SimpleFilterRecord(); };
    FilterWithProgress([this] { PLANETKY->SetFiltered(true); }, [this] { FilterStyleClick(0); });
  } else {
    PLANETKY->SetFiltered(false);
    PLANETKY->OnFilterRecord = nullptr;
  }
}

// --- creation step ------------------------------------------------------------------------

void TForm1::OpenHistoryStore(const std::string& path) {
  // A store that cannot be read (a folder, a FIFO, a file without read rights) is told,
  // and the program goes on without a history: nothing is saved over it.
  try {
    HIS->SetFileName(path);
  } catch (const std::exception& e) {
    Platform().ShowError(Format(FromQString(tr(SHistoryUnreadable)).c_str(),
                                FromQString(ShownMessage(ToQString(e.what()))).c_str()));
    HIS->SetFileName(std::string());
  }
}

void TForm1::CreationStep() {
  ListFieldCount = 0;
  for (int i = 0; i < EC->count(); ++i) CB2->addItem(EC->itemText(i));
  CB2->setCurrentIndex(-1);
  Label13->setText(tr(kSourceCaption));
  OpenHistoryStore(WritableFolder() + "FILTERS.HIS");
  const char* rows[3][4] = {{"", "PLANET", ">=", "5"},
                            {"and", "PLANET", "<=", "10"},
                            {"or", "PLANET", "=", "13"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) SMP->SetCells(col, row, rows[row][col]);
  SMP->ComboChange(SMP);
}

}  // namespace quor::demo
