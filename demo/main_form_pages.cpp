// SPDX-License-Identifier: MIT
// The pages of the main window that show the pickers and the condition tools.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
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

namespace quor::demo {

namespace {
const char* const kSourceCaption = "Condition - source code : ";
const char* const SHistoryUnreadable =
    "%s\nThe history of conditions cannot be read; the program starts without it, and "
    "conditions added now are not saved.";
// The designer's filter reports its progress after this many checked records.
constexpr int kFilterReportEvery = 100;
}

// --- page 4 -------------------------------------------------------------------------------

QWidget* TForm1::BuildListsPage() {
  auto* page = new QWidget;
  auto* gcGroup = Group(page, tr("TQuorFnGroupCombo"), 64, 8, 161, 121, false);
  GC = new TQuorFnGroupCombo(gcGroup);
  GC->setGeometry(8, 16, 145, GC->sizeHint().height());
  GC->SetFunctionType(fnAll);
  Text(gcGroup, tr("To serve for selection of class of class functions in a form of combobox."), 8,
       48, 145, 65);

  auto* fcGroup = Group(page, tr("TQuorFnComboBox"), 272, 8, 185, 121, false);
  FC = new TQuorFnComboBox(fcGroup);
  FC->setGeometry(8, 16, 169, FC->sizeHint().height());
  FC->SetFunctionType(fnAll);
  FC->SetSelectedFunction(esNone);
  Text(fcGroup,
       tr("To serve for selection one concrete function form elected selection of functions in a "
       "form listbox."),
       8, 48, 169, 65);

  auto* glGroup = Group(page, tr("TQuorFnGroupList"), 64, 136, 161, 241, false);
  GL = new TQuorFnGroupList(glGroup);
  GL->setGeometry(8, 16, 145, 170);
  GL->SetFunctionType(fnAll);
  Text(glGroup, tr("Select group of functions."), 8, 192, 145, 40);

  auto* flGroup = Group(page, tr("TQuorFnListBox"), 272, 136, 185, 241, false);
  FL = new TQuorFnListBox(flGroup);
  FL->setGeometry(8, 16, 169, 110);
  FL->SetFunctionType(fnDate);
  FL->SetSelectedFunction(esDate);
  Text(flGroup,
       tr("To serve for selection one concrete function from elected selecting functions."),
       8, 130, 169, 45);
  LBL1 = Text(flGroup, "", 8, 179, 169, 56);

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
  auto* group = Group(page, tr("TQuorHistoryCombo"), 0, 8, 553, 369, false);
  HIS = new TQuorHistoryCombo(group);
  HIS->setGeometry(8, 16, 401, HIS->sizeHint().height());
  HIS->SetItemHeight(16);
  HIS->SetQuor(QUOR_HISTORY);
  Label13 = Text(group, "", 8, 40, 401, 33);
  SetOfConditions =
      RadioGroup(group, tr("Set of conditions"), 416, 16, 129, 41, 3, {"#1", "#2", "#3"});
  Text(group,
       tr("Name a condition and save it for later: \"Add to history \" on the TQuor page asks for "
       "a caption and stores the condition under the set chosen here. Pick a saved condition "
       "in the box to apply it; the matching records below turn yellow. One store file holds "
       "several sets of conditions."),
       8, 72, 537, 97);

  auto* bottom = new QWidget(group);
  bottom->setGeometry(2, 369 - 2 - 167 - 25, 549, 167 + 25);
  auto* column = new QVBoxLayout(bottom);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QuorDBNavigator3 = MakeNavigator(bottom, QUOR_HISTORY);
  QuorDBNavigator3->SetVisibleButtons(
      {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast});
  column->addWidget(QuorDBNavigator3, 0, Qt::AlignLeft);
  GR2 = MakeGrid(bottom, QUOR_HISTORY);
  GR2->setFixedHeight(167);
  column->addWidget(GR2);

  GuardedConnect(HIS, &TComboBox::OnChange, this, &TForm1::HisChange);
  GuardedConnect(SetOfConditions, &QButtonGroup::idClicked, this, &TForm1::SetOfConditionsClick);
  return page;
}

void TForm1::HisChange() {
  Label13->setText(ToQString(std::string(kSourceCaption) + " " + HIS->SelectedExpression()));
  // The grid marks the rows of the new condition at once.
  GR2->viewport()->update();
}

void TForm1::SetOfConditionsClick(int item) {
  HIS->SetFileNameKey(FromQString(SetOfConditions->button(item)->text()));
  // Nothing of the set left stays in force: its source and its marked rows go.
  Label13->setText(kSourceCaption);
  QUOR_HISTORY->SetExpression(std::string());
  GR2->viewport()->update();
}

// --- page 6 -------------------------------------------------------------------------------

QWidget* TForm1::BuildFnPanelPage() {
  auto* page = new QWidget;
  auto* panelGroup = Group(page, tr("TQuorFnPanel"), 8, 0, 281, 377, false);
  Text(panelGroup,
       tr("To serve for selection concrete function, these are lucid according to a group."), 8,
       16, 265, 36);
  FNPANEL = new TQuorFnPanel(panelGroup);
  FNPANEL->setGeometry(8, 56, 265, 313);
  FNPANEL->SetFunctionType(fnConversion);
  FNPANEL->SetSelectedFunction(esDateTimeToString);

  auto* paramsGroup = Group(page, tr("TQuorParams"), 296, 0, 305, 377, false);
  Text(paramsGroup,
       tr("TQuorParams builds the call of the function chosen on the left: up to 6 parameters, "
       "each a constant or a field name picked from the list. The button beside a box opens "
       "a nested function whose call becomes the parameter."),
       8, 16, 289, 130);
  ArgPosition = RadioGroup(paramsGroup, tr("ArgPosition"), 8, 152, 289, 33, 2,
                           {tr("Field names"), tr("Display label")});
  ARGS = new TQuorParams(paramsGroup);
  ARGS->setGeometry(8, 192, 289, 177);
  ARGS->SetQuor(QUOR_FN);
  ARGS->SetSubBtnVisible(true);
  ARGS->SetLabelsVisible(true);
  ARGS->SetDistance(2);
  ARGS->SetListStyle(lsFieldNames);
  ARGS->SetSelectedFunction(esNumberToSpell);
  ARGS->SetExpression("NumberToSpell(0)");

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
  auto* group = Group(page, tr("TQuorSimpleDesigner"), 0, 0, 337, 377, false);
  Text(group,
       tr("Compose a condition row by row: pick a connective, a field, a comparison and a value "
       "(or a second field) in the cells. Every change rebuilds the condition shown below the "
       "grid. Under \"Color \" the matching records are marked in the grid; under \"Filter\" "
       "every grid of the window shows only them."),
       16, 16, 305, 120);
  FilterStyle =
      RadioGroup(group, tr("Filter style"), 16, 144, 305, 33, 2, {tr("Color "), tr("Filter")});
  SMP = new TQuorSimpleDesigner(group);
  SMP->setGeometry(16, 184, 305, 120);
  SMP->setToolTip("TQuorSimpleDesigner");
  SMP->SetQuor(QUOR_SIMPLE);
  SMP->SetSecondArgIsValue(false);
  SIMPLE_LABEL = Text(group, "", 16, 312, 305, 49);
  SIMPLE_LABEL->setStyleSheet("color: gray;");
  // A condition that does not compile is told here, in red under the grid, while the
  // last good one stays in force; typing is never interrupted by a message box.
  SIMPLE_ERROR = Text(group, "", 16, 312, 305, 49);
  QPalette red = SIMPLE_ERROR->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  SIMPLE_ERROR->setPalette(red);
  SIMPLE_ERROR->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  SIMPLE_ERROR->hide();

  auto* right = new QWidget(page);
  FillRightOf(page, right, 337);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QuorDBNavigator4 = MakeNavigator(right, QUOR_SIMPLE);
  column->addWidget(QuorDBNavigator4);
  SimpleGRID = MakeGrid(right, QUOR_SIMPLE, true);
  column->addWidget(SimpleGRID, 1);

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
  SIMPLE_ERROR->setText(ToQString(error));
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
    Platform().ShowError(Format(SHistoryUnreadable, e.what()));
    HIS->SetFileName(std::string());
  }
}

void TForm1::CreationStep() {
  ListFieldCount = 0;
  for (int i = 0; i < EC->count(); ++i) CB2->addItem(EC->itemText(i));
  CB2->setCurrentIndex(-1);
  Label13->setText(kSourceCaption);
  OpenHistoryStore(WritableFolder() + "FILTERS.HIS");
  const char* rows[3][4] = {{"", "PLANET", ">=", "5"},
                            {"and", "PLANET", "<=", "10"},
                            {"or", "PLANET", "=", "13"}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) SMP->SetCells(col, row, rows[row][col]);
  SMP->ComboChange(SMP);
}

}  // namespace quor::demo
