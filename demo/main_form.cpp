// SPDX-License-Identifier: MIT
#include "demo/main_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "catalogue/catalogue.h"
#include "catalogue/html_export.h"
#include "conditions/filter_navigator.h"
#include "conditions/history_combo.h"
#include "conditions/safe_compile.h"
#include "conditions/simple_designer.h"
#include "demo/about_form.h"
#include "demo/error_in_box.h"
#include "demo/files.h"
#include "demo/focus_frame.h"
#include "demo/guarded_connect.h"
#include "demo/integral_page.h"
#include "demo/maker.h"
#include "demo/model_view_page.h"
#include "demo/progress_run.h"
#include "demo/tab_rows.h"
#include "demo/widgets.h"
#include "db/dataset.h"
#include "db/table.h"
#include "engine/quor.h"
#include "engine/quor_field.h"
#include "engine/quor_list.h"
#include "pickers/fn_list_box.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_params.h"
#include "rtl/exceptions.h"
#include "rtl/platform.h"
#include "rtl/strutil.h"
#include "ui/data_source.h"
#include "ui/db_grid.h"
#include "ui/qt_text.h"
#include "ui/shown_messages.h"

namespace quor::demo {
namespace {

const QColor kHighlight(255, 255, 0);
constexpr const char* kListFieldsTitle = QT_TRANSLATE_NOOP("quor::demo::TForm1", "QuorList fields");

constexpr const char* kCountingText =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "Counting the records ...");
constexpr const char* kSearchingText =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "Searching for a matching record ...");
constexpr const char* SFormulaFailsEverywhere =
    QT_TRANSLATE_NOOP("quor::demo::TForm1",
                      "The formula gives no value on any record, so no column is added:\n%s");
constexpr const char* SEmptyOnEveryRecord =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "it is empty on every record");
constexpr const char* SHtmlWrittenTo =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "No browser could be opened. The page is in %s");
constexpr const char* SRecordsInFilter =
    QT_TRANSLATE_NOOP("quor::demo::TForm1", "Records in filter : %d");

// A text of the window in the installed language, as the library's Format takes it.
std::string Translated(const char* text) {
  return FromQString(QCoreApplication::translate("quor::demo::TForm1", text));
}

// The sample formulas name the table's discovery date as T.Date: Date alone is the function.
const QStringList kFormulas = {
    "Year(T.Date)",
    "Planet*2",
    "Autor+'/'+Name",
    "DayNameLong(T.Date)+'..'+Day(T.Date)+'..'+MonthNameLong(T.Date)+'..'+Year(T.Date)",
    "Century(T.Date)",
    "LowerCase(Name)",
    "UpperCase(Name)",
    "Copy(Source,2,3)",
    "WordCount(Autor)",
};
const QStringList kConditions = {
    "Between(Planet,5,10)",
    "Between(Planet,5,10) or Between(Planet,500,510)",
    "WordCount(Autor)>2",
    "Copy(Source,1,1)='E'",
    "Pos('ren',Name)>0",
    "Century(T.Date)=19",
};

// Display labels of the sample table's fields.
const struct { const char* field; const char* label; } kDisplayLabels[] = {
    {"PLANET", "Planet number"}, {"Peri", "Perihelium"},        {"DMOTION", "Daily motion"},
    {"Name", "Name of asteroid"}, {"Autor", "Autor's name"},    {"Date", "Date of discovery"},
};

// A filter navigator whose searches for a matching record (the moving buttons under a
// condition) run through `around`, which may show their progress and cancel them.
class SearchingNavigator : public TQuorDBNavigator {
 public:
  using Around = std::function<void(TQuor& quor, const std::function<void()>& search)>;
  SearchingNavigator(QWidget* parent, Around around)
      : TQuorDBNavigator(parent), around_(std::move(around)) {}

  void ButtonClick(TNavigateBtn button) override {
    TQuor* quor = QuorComp();
    const bool moving = button == TNavigateBtn::nbFirst || button == TNavigateBtn::nbPrior ||
                        button == TNavigateBtn::nbNext || button == TNavigateBtn::nbLast;
    // Only a move under a condition may have to pass over many records. Other buttons, an
    // unfiltered navigator and an empty condition go straight to the base class, without a dialog
    // or a bookmark.
    if (!moving || !Filtered() || !quor || quor->Expression().empty()) {
      TQuorDBNavigator::ButtonClick(button);
      return;
    }
    // The lambda refers to `button` on this call's stack, so `around_` has to run it before it
    // returns, as SearchWithProgress does, and must not keep it for later.
    around_(*quor, [&] { TQuorDBNavigator::ButtonClick(button); });
  }

 private:
  // Has to hold a callable: calling an empty std::function throws std::bad_function_call.
  Around around_;
};

// A text on the button face across a panel, as the pages' explanations are shown.
QLabel* Explanation(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  l->setMargin(kSpacing);
  ShowAsPanel(l);
  return l;
}

// The pages that show the table: a column with an explanation at its top, where the
// navigator and the grid go, taking the space the controls on its right leave; the
// controls go into the returned right column.
struct TablePage {
  QWidget* left;
  QVBoxLayout* column;  // the table's column
  QVBoxLayout* right;   // the controls beside it
};

TablePage MakeTablePage(QWidget* page, const QString& explanation) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, kPageMargin, 0);
  row->setSpacing(kPageMargin);
  auto* left = new QWidget(page);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Explanation(left, explanation));
  row->addWidget(left, 3);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, kPageMargin, 0, kPageMargin);
  right->setSpacing(kPageMargin);
  row->addLayout(right, 1);
  return {left, column, right};
}

// A box with its label before it on one row; the label's mnemonic goes to the box.
QHBoxLayout* LabelledBox(const QString& caption, QWidget* box) {
  auto* label = new QLabel(caption, box->parentWidget());
  label->setBuddy(box);
  auto* row = new QHBoxLayout;
  row->setSpacing(kSpacing);
  row->addWidget(label);
  row->addWidget(box, 1);
  return row;
}

// A column of the right side keeps the width its texts need, up to a reading width.
void KeepReadingWidth(QWidget* widget) {
  widget->setMinimumWidth(290);
  widget->setMaximumWidth(360);
}

QPixmap Logo() {
  QPixmap pixmap(375, 66);
  QPainter painter(&pixmap);
  QLinearGradient gradient(0, 0, 375, 0);
  gradient.setColorAt(0, QColor(0, 64, 128));
  gradient.setColorAt(1, QColor(0, 160, 160));
  // A new QPixmap has undefined contents, so the gradient has to cover the whole rectangle.
  painter.fillRect(pixmap.rect(), gradient);
  const QString text = "Quor  =  f(text, record)";
  QFont font("DejaVu Sans");
  font.setBold(true);
  // The largest size up to 30 pixels at which the text fits the picture with a margin.
  for (int size = 30; size > 8; --size) {
    font.setPixelSize(size);
    // The margin is 24 pixels in all, so the text may be 351 wide in the 375 pixel picture. If no
    // size fits, the loop runs out with 9 set, and the text is drawn at that size.
    if (QFontMetrics(font).horizontalAdvance(text) <= pixmap.width() - 24) break;
  }
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
  return pixmap;
}

}  // namespace

// The names follow the order of the addTab calls in the constructor, so a page that is added or
// moved there needs the same change here. The index counts from 0 while the names count from 1:
// page 0 gives "1-about-library". There is no range check; `page` must be from 0 to kPageCount -
// 1.
const char* TForm1::PageFileName(int page) {
  static const char* const names[kPageCount] = {
      "1-about-library", "2-tquor", "3-tquorlist", "4-lists-and-comboboxes",
      "5-tquorhistorycombo", "6-tquorfnpanel", "7-tquorsimpledesigner", "8-integral",
      "9-another-functions", "10-qt-model-view"};
  return names[page];
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(tr("QUOR Library demo.") + "   " + kMakerWeb + "   " + kMakerMail);
  setFont(DesignFont());
  // The size the window was designed at is the smallest at which every page shows all its
  // controls and texts whole.
  setMinimumSize(641, 423);
  // Grids and lists show that they have the focus, as the edits do.
  new FocusFrame(this);
  CreateComponents();

  pages_ = new QTabWidget(this);
  pages_->setDocumentMode(false);
  pages_->addTab(BuildAboutPage(), tr("About library"));
  pages_->addTab(BuildQuorPage(), tr("TQuor"));
  pages_->addTab(BuildQuorListPage(), tr("TQuorList"));
  pages_->addTab(BuildListsPage(), tr("List&&Comboboxes"));
  pages_->addTab(BuildHistoryPage(), tr("TQuorHistoryCombo"));
  pages_->addTab(BuildFnPanelPage(), tr("TQuorFnPanel"));
  pages_->addTab(BuildDesignerPage(), tr("TQuorSimpleDesigner"));
  Integral = new IntegralPage(QUOR_INTEGRAL);
  pages_->addTab(Integral, tr("Integral"));
  pages_->addTab(BuildOtherPage(), tr("Another functions && procedures"));
  ModelView = new ModelViewPage(ToQString(ProgramFolder() + "PLANETKY.DB"));
  pages_->addTab(ModelView, tr("Qt model/view"));
  pages_->setCurrentIndex(pgQuor);
  // The tabs in several rows above the pages.
  tabs_ = new TabRows(pages_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(pages_, 1);
  CreationStep();
  RestoreWindowState();
}

QSize TForm1::OpeningSize(const QSize& screen, const QSize& minimum) {
  // About two thirds of the screen, never less than the pages need, never more than the
  // screen holds.
  const QSize third = screen * 2 / 3;
  return third.expandedTo(minimum).boundedTo(screen);
}

namespace {
constexpr const char* kSizeKey = "window/size";
constexpr const char* kPageKey = "window/page";
}  // namespace

QString TForm1::SettingsFile() { return ToQString(WritableFolder()) + "quor-demo.ini"; }

void TForm1::RestoreWindowState() {
  const QSettings settings(SettingsFile(), QSettings::IniFormat);
  const QSize screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())
                           ->availableGeometry()
                           .size();
  const QSize saved = settings.value(kSizeKey).toSize();
  resize(saved.isValid() ? saved.expandedTo(minimumSize()).boundedTo(screen)
                         : OpeningSize(screen, minimumSize()));
  bool ok = false;
  const int page = settings.value(kPageKey).toInt(&ok);
  pages_->setCurrentIndex(ok && page >= 0 && page < kPageCount ? page : int(pgQuor));
}

void TForm1::SaveWindowState() const {
  QSettings settings(SettingsFile(), QSettings::IniFormat);
  settings.setValue(kSizeKey, size());
  settings.setValue(kPageKey, pages_->currentIndex());
}

TForm1::~TForm1() {
  if (remembersState_) SaveWindowState();
  // Widgets go first: they hold links to the components, which they drop as they go.
  delete tabs_;
  tabs_ = nullptr;
  delete pages_;
  pages_ = nullptr;
  components_.reset();
}

void TForm1::CreateComponents() {
  components_ = std::make_unique<TComponent>();
  // Each component made below gets this owner, so components_.reset() in the destructor frees them
  // together. The form's own pointers to them are plain links and must not be deleted.
  TComponent* owner = components_.get();
  PLANETKY = new TTable(owner);
  PLANETKY->SetName("PLANETKY");
  PLANETKY->SetDatabaseName(ProgramFolder() + "PLANETKY.DB");
  PLANETKY->SetTableName("PLANETKY");
  DataSource1 = new TDataSource(owner);
  DataSource1->SetDataSet(PLANETKY);

  auto makeQuor = [owner, this](const char* name, bool withTable) {
    auto* q = new TQuor(owner);
    q->SetName(name);
    if (withTable) q->SetDataSet(PLANETKY);
    return q;
  };
  QUOR_CALC = makeQuor("QUOR_CALC", true);
  QUOR_FILTER = makeQuor("QUOR_FILTER", true);
  QUOR_FN = makeQuor("QUOR_FN", true);
  QUOR_HISTORY = makeQuor("QUOR_HISTORY", true);
  QUOR_SIMPLE = makeQuor("QUOR_SIMPLE", true);
  // The only calculator here without a table: the integral's formula depends on X, not on a
  // record.
  QUOR_INTEGRAL = makeQuor("QUOR_INTEGRAL", false);
  EL = new TQuorList(owner);
  EL->SetName("EL");
  EL->SetDataSet(PLANETKY);
  // Set before BuildQuorPage makes the bar, hence the test of the pointer. ScanUnderProgress keeps
  // this handler and calls it besides its own dialog.
  QUOR_FILTER->OnProgress = [this](TComponent*, int position) {
    if (PB) PB->setValue(position);
  };

  // An error raised here leaves the constructor; at a normal start RunMainWindow then shows it and
  // returns 1.
  PLANETKY->Open();
  // A name for which FindField gives no field is skipped, so its label is simply not set.
  for (const auto& d : kDisplayLabels)
    if (TField* f = PLANETKY->FindField(d.field)) f->SetDisplayLabel(d.label);
}

TQuorDBNavigator* TForm1::MakeNavigator(QWidget* parent, TQuor* quor) {
  auto* navigator =
      new SearchingNavigator(parent, [this](TQuor& q, const std::function<void()>& search) {
        SearchWithProgress(q, search);
      });
  navigator->SetDataSource(DataSource1);
  navigator->SetQuorComp(quor);
  // Switched on from the start. While the condition is still empty the buttons move plainly, since
  // ButtonClick tests for that as well.
  navigator->SetFiltered(true);
  return navigator;
}

TDBGrid* TForm1::MakeGrid(QWidget* parent, TQuor* highlight, bool onlyUnderColor) {
  auto* grid = new TDBGrid(parent);
  grid->SetDataSource(DataSource1);
  // The handler keeps the bare `highlight` pointer. That holds because the destructor deletes the
  // grids before the components.
  connect(grid, &TDBGrid::OnDrawColumnCell, this, [this, highlight, onlyUnderColor](
                                                     const TDrawCellInfo&, QColor& background) {
    // The flag is read at each drawing, so a change of it shows only after the grid repaints.
    if (onlyUnderColor && simpleFilterOn_) return;
    if (highlight->Expression().empty()) return;
    try {
      // The condition is evaluated on the table's current record, so this relies on the table
      // standing on the row being drawn. For the same reason a scan must not be interrupted by
      // painting.
      if (highlight->AsBoolean()) background = kHighlight;
    } catch (const std::exception&) {
      // A condition that fails on a record marks nothing; painting goes on.
    }
  });
  return grid;
}

// --- page 1 -------------------------------------------------------------------------------

QWidget* TForm1::BuildAboutPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(8);
  column->addWidget(ShadowTitle(page, QPoint(-4, -3)), 0, Qt::AlignHCenter);
  column->addWidget(
      Text(page,
           tr("Quor is a library of components that calculate expressions and conditions which the "
              "user of an application types at run time: alone, or once for every record of a "
              "table. Visual components let the user compose expressions and conditions without "
              "knowing their syntax, and a history component saves named conditions for reuse.")));

  auto* memo = new QPlainTextEdit(page);
  memo->setObjectName("ComponentList");
  memo->setFrameStyle(QFrame::NoFrame);
  memo->setReadOnly(true);
  memo->setTabChangesFocus(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->document()->setDocumentMargin(2);
  QFont memoFont = DesignFont();
  memoFont.setBold(true);
  memo->setFont(memoFont);
  // The list of components in the highlighted colours of the palette, as a list is marked.
  memo->setBackgroundRole(QPalette::Highlight);
  memo->setForegroundRole(QPalette::HighlightedText);
  QPalette marked = memo->palette();
  marked.setColor(QPalette::Base, marked.color(QPalette::Highlight));
  marked.setColor(QPalette::Text, marked.color(QPalette::HighlightedText));
  memo->setPalette(marked);
  memo->setPlainText(
      "TQuor\nTQuorList\nTQuorFnGroupCombo\nTQuorFnGroupList\nTQuorFnComboBox\n"
      "TQuorFnListBox\nTQuorHistoryCombo\nTQuorParams\nTQuorFnPanel\nTQuorDBNavigator\n"
      "TQuorSimpleDesigner");
  // The list shows all its lines whole, and no more room than they need.
  memo->setFixedSize(memo->fontMetrics().horizontalAdvance("TQuorSimpleDesigner") + 16,
                     11 * memo->fontMetrics().lineSpacing() + 12);
  auto* about = Button(page, tr("&About library"));
  GuardedConnect(about, &QPushButton::clicked, this, &TForm1::AboutClick);
  auto* left = new QVBoxLayout;
  left->setSpacing(8);
  // The list at the top and the button at the bottom of the page, as designed.
  left->addWidget(memo);
  left->addStretch(1);
  left->addWidget(about);

  auto* logo = new QLabel(page);
  logo->setPixmap(Logo());
  logo->setAlignment(Qt::AlignCenter);
  auto* maker = Text(page, QString(kMakerName) + "\n" + kMakerWeb + "\n" + kMakerMail, true);
  QFont bold = maker->font();
  bold.setBold(true);
  maker->setFont(bold);
  auto* right = new QVBoxLayout;
  right->setSpacing(16);
  right->addWidget(logo);
  right->addStretch(1);
  right->addWidget(maker);

  auto* row = new QHBoxLayout;
  row->setSpacing(24);
  row->addLayout(left);
  row->addLayout(right, 1);
  column->addLayout(row, 1);
  return page;
}

void TForm1::AboutClick() {
  // The dialog can live on the stack because exec() returns only once it is closed. The splash at
  // start-up is shown without waiting and so has to be kept on the heap.
  TAboutFmt about(this);
  about.exec();
}

// --- page 2 -------------------------------------------------------------------------------

QWidget* TForm1::BuildQuorPage() {
  auto* page = new QWidget;
  const TablePage sides =
      MakeTablePage(page, tr("TQuor computes an expression for the current record. Add "
                             "a calculated field with a formula, or set a condition: "
                             "the records that satisfy it are marked in yellow, and the "
                             "navigator steps among them."));
  QuorDBNavigator1 = MakeNavigator(sides.left, QUOR_FILTER);
  sides.column->addWidget(QuorDBNavigator1);
  GR1 = MakeGrid(sides.left, QUOR_FILTER);
  sides.column->addWidget(GR1, 1);

  auto* calc = Group(page, tr("Quor calculated field"));
  KeepReadingWidth(calc);
  QVBoxLayout* calcColumn = GroupColumn(calc);
  calcColumn->addWidget(
      Text(calc, tr("Write a formula or take it from the list. Than press button to add the "
                    "field. Desired value displays like a first column in the grid.")));
  EC = EditCombo(calc, "EC", kFormulas);
  calcColumn->addLayout(LabelledBox(tr("F&ormula:"), EC));
  auto* addField = Button(calc, tr("A&dd field"));
  calcColumn->addWidget(addField);
  GuardedConnect(addField, &QPushButton::clicked, this, &TForm1::AddFieldClick);
  ActOnEnter(EC, [this] { AddFieldClick(); });
  sides.right->addWidget(calc);

  auto* filter = Group(page, tr("Quor filter"));
  KeepReadingWidth(filter);
  QVBoxLayout* filterColumn = GroupColumn(filter);
  filterColumn->addWidget(
      Text(filter, tr("Write condition or take it from the list. Than press pushbutton to "
                      "regulate afilter. In the gride are display emphasized these lines, which "
                      "discharges condition For navigation on emphasized lines use "
                      "DBNavigator.")));
  CF = EditCombo(filter, "CF", kConditions);
  filterColumn->addLayout(LabelledBox(tr("&Condition:"), CF));
  ActOnEnter(CF, [this] { SetFilterClick(); });
  auto* setFilter = Button(filter, tr("Set &filter"));
  GuardedConnect(setFilter, &QPushButton::clicked, this, &TForm1::SetFilterClick);
  auto* count = Button(filter, tr("&Number of records"));
  GuardedConnect(count, &QPushButton::clicked, this, &TForm1::NumberOfRecordsClick);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kSpacing);
  buttons->addWidget(setFilter);
  buttons->addWidget(count, 1);
  filterColumn->addLayout(buttons);
  auto* add = Button(filter, tr("Add to &history "));
  add->setToolTip(ToQString("Prid\xE1 pr\xE1ve nastaven\xFA podmienku do history combo boxu "
                            "(m\xF4\x9E" "ete pozrie\x9D na z\xE1lo\x9Eke TQuorHistoryCombo)"));
  GuardedConnect(add, &QPushButton::clicked, this, &TForm1::AddToHistoryClick);
  filterColumn->addWidget(add);
  PB = new QProgressBar(filter);
  PB->setRange(0, 100);
  PB->setTextVisible(false);
  PB->setFixedHeight(13);
  PB->hide();
  filterColumn->addWidget(PB);
  sides.right->addWidget(filter);
  sides.right->addStretch(1);
  return page;
}

void TForm1::AddFieldClick() {
  const std::string formula = FromQString(EC->currentText());
  // A formula that cannot give a column leaves the one shown before.
  if (!formula.empty() && !FormulaGivesAColumn(*QUOR_CALC, formula, EC)) return;
  // An empty formula arrives here unchecked. The result may be null, and then there is no field to
  // move to the front of the grid.
  TQuorField* field = QUOR_CALC->CreateCalcField("QuorCalc", 20, formula);
  if (field) field->SetIndex(0);
}

bool TForm1::FormulaGivesAColumn(TQuor& quor, const std::string& formula, QComboBox* box) {
  MarkingCompileErrorIn(box->lineEdit(), [&] { CheckCompiles(quor, formula); });
  std::string error;
  if (FailsOnEveryRecord(quor, formula, error)) {
    // The engine's error inside the window's message is shown in the window's language.
    error = error.empty() ? Translated(SEmptyOnEveryRecord)
                          : FromQString(ShownMessage(ToQString(error)));
    Platform().ShowError(Format(Translated(SFormulaFailsEverywhere).c_str(), error.c_str()));
    return false;
  }
  return true;
}

// Tries the formula on a separate calculator, so the expression set in `like` is not disturbed;
// only its variables are taken over. One record with a value is enough to accept the formula, but
// refusing it takes a pass through the whole table. `error` receives the first message met, even
// when a later record succeeds.
bool TForm1::FailsOnEveryRecord(const TQuor& like, const std::string& formula,
                                std::string& error) {
  TQuor probe;
  probe.SetDataSet(PLANETKY);
  // Added before the expression is set, so that a formula that uses these variables finds them in
  // the probe too.
  for (int i = 0; i < like.VariableCount(); ++i)
    probe.AddVariable(like.VariableName(i), like.GetVariable(i));
  probe.SetExpression(formula);
  // An empty table proves nothing against the formula, so it passes. Without this line the loop
  // would not run and failsEverywhere would stay true.
  if (PLANETKY->IsEmpty()) return false;
  // The first record on which the formula gives a value ends the search; the table is
  // left on the record it was on.
  TBookmark bookmark = PLANETKY->GetBookmark();
  // Keeps the linked grids and navigators from following the loop record by record. Each way out
  // from here on has to enable them again, so the closing steps stand both in the catch below and
  // after it.
  PLANETKY->DisableControls();
  bool failsEverywhere = true;
  try {
    // With records that give an error, a null and then 7, the loop notes the error's text, skips
    // the null, stops at the third record and the function returns false.
    for (PLANETKY->First(); !PLANETKY->Eof(); PLANETKY->Next()) {
      try {
        const Variant value = probe.AsVariant();
        if (value.IsNull() || value.IsEmpty()) continue;
        failsEverywhere = false;
        break;
      } catch (const std::exception& e) {
        // A failure on one record is expected and ends here. Only the first text is kept, as one
        // reason is enough for the message.
        if (error.empty()) error = e.what();
      }
    }
  } catch (...) {
    // Reached when moving through the table fails; the formula's own errors are taken by the inner
    // catch. The bookmark is tested first, since the table may no longer be able to return to it.
    if (PLANETKY->BookmarkValid(bookmark)) PLANETKY->GotoBookmark(bookmark);
    PLANETKY->FreeBookmark(bookmark);
    PLANETKY->EnableControls();
    throw;
  }
  if (PLANETKY->BookmarkValid(bookmark)) PLANETKY->GotoBookmark(bookmark);
  PLANETKY->FreeBookmark(bookmark);
  PLANETKY->EnableControls();
  return failsEverywhere;
}

void TForm1::SetFilterClick() {
  // A condition that does not compile leaves the component empty: the grids repaint
  // unmarked before the error goes on to the user, and the box shows where it went wrong.
  try {
    MarkingCompileErrorIn(CF->lineEdit(),
                          [&] { QUOR_FILTER->SetExpression(FromQString(CF->currentText())); });
  } catch (...) {
    PLANETKY->DataEvent();
    throw;
  }
  // The condition is held by QUOR_FILTER and not by the table, so the table has to notify its
  // grids; their drawing handlers then read the new condition.
  PLANETKY->DataEvent();
}

void TForm1::NumberOfRecordsClick() {
  PB->show();
  std::optional<int> n = CountWithProgress(*QUOR_FILTER);
  PB->hide();
  if (n) Platform().ShowMessage(Format(Translated(SRecordsInFilter).c_str(), *n));
}

namespace {

// While a long scan of `quor` runs under `run`: its progress reaches the dialog besides the
// handler already set, Cancel stops it at the next record, and the window does not repaint,
// as painting a grid would move the table under the scan. All is put back at the end.
class ScanUnderProgress {
 public:
  ScanUnderProgress(TQuor& quor, ProgressRun& run, QWidget* pages)
      : quor_(quor), saved_(quor.OnProgress), pages_(pages) {
    // The handler holds `this` and `run` by reference. The object therefore cannot be copied, and
    // it has to be declared after `run`, so that it is destroyed first and takes the handler away
    // in time.
    quor.OnProgress = [this, &run](TComponent* sender, int position) {
      if (saved_) saved_(sender, position);
      run.Report(position);
    };
    quor.SetCancelFlag(run.CancelFlag());
    pages_->setUpdatesEnabled(false);
  }
  // Runs on an exception too, so a cancelled or failed scan also gets its handler back and the
  // pages repaint again. The flag is cleared because it comes from `run`, which ends soon after.
  ~ScanUnderProgress() {
    quor_.SetCancelFlag(nullptr);
    quor_.OnProgress = saved_;
    pages_->setUpdatesEnabled(true);
  }
  ScanUnderProgress(const ScanUnderProgress&) = delete;
  ScanUnderProgress& operator=(const ScanUnderProgress&) = delete;

 private:
  TQuor& quor_;
  // May be empty, hence the test before it is called. For QUOR_FILTER it is the handler that moves
  // the progress bar PB.
  TProgressEvent saved_;
  QWidget* pages_;
};

}  // namespace

std::optional<int> TForm1::CountWithProgress(TQuor& quor) {
  // The count reports its progress every hundred records; a long one shows a dialog whose
  // Cancel ends it at the next record.
  ProgressRun run(this, tr(kCountingText), QStringLiteral("CountProgress"), 100, kProgressDelayMs);
  run.OnReport = OnCountProgress;
  ScanUnderProgress scan(quor, run, pages_);
  try {
    // A cancelled count and a failed one both leave as EQuorError; only run.Cancelled() tells them
    // apart.
    return quor.CountRecords();
  } catch (const EQuorError&) {
    if (run.Cancelled()) return std::nullopt;  // the engine stopped where it was asked to
    throw;
  }
}

void TForm1::SearchWithProgress(TQuor& quor, const std::function<void()>& search) {
  // As a count: the search reports the share of the records it passed over, and a long one
  // shows a dialog whose Cancel stops it at the next record. A cancelled search puts the
  // record back where it started from.
  TDataSet* ds = quor.DataSet();
  ProgressRun run(this, tr(kSearchingText), QStringLiteral("SearchProgress"), 100,
                  kProgressDelayMs);
  run.OnReport = OnSearchProgress;
  // Frees the bookmark on every way out, including the rethrow below. Without a data set there is
  // no bookmark to free.
  struct StartingRecord {
    TDataSet* ds;
    TBookmark bookmark;
    ~StartingRecord() {
      if (ds) ds->FreeBookmark(bookmark);
    }
  } start{ds, ds ? ds->GetBookmark() : TBookmark()};
  ScanUnderProgress scan(quor, run, pages_);
  try {
    search();
  } catch (const EQuorError&) {
    if (!run.Cancelled()) throw;
    // Only a cancelled search goes back, because it stopped on some record along the way. A
    // finished one stays on the record it found, and another error goes on to the caller with the
    // table where it is.
    if (ds && ds->BookmarkValid(start.bookmark)) ds->GotoBookmark(start.bookmark);
  }
}

void TForm1::AddToHistoryClick() {
  // The error is marked in CF, where the text was typed, not in HIS, which only receives it.
  MarkingCompileErrorIn(CF->lineEdit(), [&] { HIS->AddHistory(FromQString(CF->currentText())); });
}

// --- page 3 -------------------------------------------------------------------------------

QWidget* TForm1::BuildQuorListPage() {
  auto* page = new QWidget;
  const TablePage sides =
      MakeTablePage(page, tr("Component TQuorLIST is extension of TQuor component, so "
                             "it can work with collection of components or conditions."));
  QuorDBNavigator2 = MakeNavigator(sides.left, QUOR_FILTER);
  sides.column->addWidget(QuorDBNavigator2);
  DBGrid1 = MakeGrid(sides.left, QUOR_FILTER);
  sides.column->addWidget(DBGrid1, 1);

  auto* group = Group(page, tr("Quor calculated fields"));
  KeepReadingWidth(group);
  QVBoxLayout* column = GroupColumn(group);
  column->addWidget(
      Text(group, tr("Add as many calculated fields as you like: each press of the button adds "
                     "one more column computed by the formula in the box.")));
  CB2 = EditCombo(group, "CB2", {});
  column->addLayout(LabelledBox(tr("F&ormula:"), CB2));
  auto* addField = Button(group, tr("A&dd field"));
  GuardedConnect(addField, &QPushButton::clicked, this, &TForm1::AddListFieldClick);
  ActOnEnter(CB2, [this] { AddListFieldClick(); });
  column->addWidget(addField);
  sides.right->addWidget(group);
  LblFields = Text(page, tr(kListFieldsTitle));
  LblFields->setObjectName("LblFields");
  LblFields->setTextInteractionFlags(Qt::TextSelectableByMouse);
  KeepReadingWidth(LblFields);
  sides.right->addWidget(LblFields);
  sides.right->addStretch(1);
  return page;
}

void TForm1::AddListFieldClick() {
  const std::string formula = FromQString(CB2->currentText());
  if (!formula.empty()) {
    TQuor like;
    like.SetDataSet(PLANETKY);
    if (!FormulaGivesAColumn(like, formula, CB2)) return;
  }
  EL->AddCalcField("EC" + std::to_string(ListFieldCount), 20, formula);
  ++ListFieldCount;
  std::string text = FromQString(tr(kListFieldsTitle));
  for (int i = 0; i < EL->Count(); ++i) {
    TQuor* q = EL->Items(i);
    text += "\r\n";
    text += q->CalcField() ? q->CalcField()->FieldName() : std::string("(no field)");
    text += " - " + q->Expression();
  }
  LblFields->setText(ToQString(text));
}

// --- page 9 -------------------------------------------------------------------------------

QWidget* TForm1::BuildOtherPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  column->setSpacing(kPageMargin);
  auto* html = Group(page, tr("Export to HTML"), false);
  auto* htmlRow = new QHBoxLayout(html);
  htmlRow->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  auto* htmlLeft = new QVBoxLayout;
  htmlLeft->addWidget(Text(html, tr("procedure CreateFunctionHTML(FileName : string; Style : "
                                    "TQuorHtml);\n\nExport function list to HTML file.")));
  auto* showHtml = Button(html, tr("Show &HTML"));
  GuardedConnect(showHtml, &QPushButton::clicked, this, &TForm1::ShowHtmlClick);
  htmlLeft->addStretch(1);
  htmlLeft->addWidget(showHtml, 0, Qt::AlignRight);
  htmlRow->addLayout(htmlLeft, 1);
  HtmlStyle = RadioGroup(html, tr("TQuorHtml"), 1,
                         {"fnQuorHtml&Table", "fnQuorHtmlTable&WithCall", "fnQuorHtml&List",
                          "fnQuorHtmlT&ext"});
  htmlRow->addWidget(RadioBox(HtmlStyle));
  column->addWidget(html);

  ME = new QPlainTextEdit(page);
  ME->setObjectName("ME");
  ME->setLineWrapMode(QPlainTextEdit::NoWrap);
  ME->setTabChangesFocus(true);  // Tab goes on to the next control
  auto* showCall = Button(page, tr("Show function &call"));
  GuardedConnect(showCall, &QPushButton::clicked, this, &TForm1::ShowFunctionCallClick);
  auto* callRow = new QHBoxLayout;
  callRow->addWidget(ME, 1);
  auto* callButtons = new QVBoxLayout;
  callButtons->addWidget(showCall);
  callButtons->addStretch(1);
  callRow->addLayout(callButtons);
  column->addLayout(callRow, 1);
  return page;
}

void TForm1::ShowHtmlClick() {
  const std::string path = WritableFolder() + "fn.html";
  CreateFunctionHTML(path, static_cast<TQuorHtml>(HtmlStyle->checkedId()));
  // Without a browser to open it, the user learns where the page is.
  if (!Platform().ShellOpen(path))
    Platform().ShowMessage(Format(Translated(SHtmlWrittenTo).c_str(), path.c_str()));
}

void TForm1::ShowFunctionCallClick() {
  ME->clear();
  QStringList lines;
  // Rows count from 1, so the last one is FunctionCount() itself. The lines are gathered first and
  // set in one go, which spares the edit a new layout for each function.
  for (int row = 1; row <= FunctionCount(); ++row) lines << ToQString(FunctionCallTemplate(row));
  ME->setPlainText(lines.join('\n'));
}

}  // namespace quor::demo
