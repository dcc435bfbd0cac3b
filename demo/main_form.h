// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QTabWidget;

namespace quor {
class TComponent;
class TDataSource;
class TDBGrid;
class TQuor;
class TQuorDBNavigator;
class TQuorFnComboBox;
class TQuorFnGroupCombo;
class TQuorFnGroupList;
class TQuorFnListBox;
class TQuorFnPanel;
class TQuorHistoryCombo;
class TQuorList;
class TQuorParams;
class TQuorSimpleDesigner;
class TTable;
}  // namespace quor

namespace quor::demo {

class IntegralPage;
class ModelViewPage;
class ProgressRun;
class TabRows;

// The main window: one page per component of the library, all on the sample table.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  enum Page { pgAbout, pgQuor, pgQuorList, pgLists, pgHistory, pgFnPanel, pgDesigner,
              pgIntegral, pgOther, pgModelView, kPageCount };

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QTabWidget* Pages() const { return pages_; }
  TabRows* Tabs() const { return tabs_; }
  static const char* PageFileName(int page);  // for screenshots
  // The size the window opens at on a screen of `screen` (its free area) when it has not
  // been opened before: about two thirds of it, within the pages' `minimum`.
  static QSize OpeningSize(const QSize& screen, const QSize& minimum);
  // Where the window's size and page are kept between runs.
  static QString SettingsFile();
  // Whether the window's size and page are saved as it closes (not for screenshots).
  void SetRemembersState(bool remembers) { remembersState_ = remembers; }

  // --- handlers, as the controls call them -----------------------------------------------
  void AboutClick();
  void AddFieldClick();        // "TQuor" page
  void SetFilterClick();
  void NumberOfRecordsClick();
  void AddToHistoryClick();
  void AddListFieldClick();    // "TQuorList" page
  void GcChange();
  void GlClick();
  void FlClick();
  void HisChange();
  void SetOfConditionsClick(int item);
  void FnPanelChange();
  void ArgPositionClick(int item);
  void SmpQuorChange();
  void FilterStyleClick(int item);  // 0 "Color ", 1 "Filter"
  bool SimpleFilterRecord();        // the table's record filter under "Filter"
  void ShowHtmlClick();
  void ShowFunctionCallClick();

  // --- components and controls that handlers and tests reach --------------------------
  TTable* PLANETKY = nullptr;
  TDataSource* DataSource1 = nullptr;
  TQuor* QUOR_CALC = nullptr;
  TQuor* QUOR_FILTER = nullptr;
  TQuorList* EL = nullptr;
  TQuor* QUOR_FN = nullptr;
  TQuor* QUOR_HISTORY = nullptr;
  TQuor* QUOR_SIMPLE = nullptr;
  TQuor* QUOR_INTEGRAL = nullptr;
  int ListFieldCount = 0;

  TDBGrid* GR1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TDBGrid* GR2 = nullptr;
  TDBGrid* SimpleGRID = nullptr;
  TQuorDBNavigator* QuorDBNavigator1 = nullptr;
  TQuorDBNavigator* QuorDBNavigator2 = nullptr;
  TQuorDBNavigator* QuorDBNavigator3 = nullptr;
  TQuorDBNavigator* QuorDBNavigator4 = nullptr;
  QComboBox* EC = nullptr;
  QComboBox* CF = nullptr;
  QComboBox* CB2 = nullptr;
  QProgressBar* PB = nullptr;
  QLabel* LblFields = nullptr;
  TQuorFnGroupCombo* GC = nullptr;
  TQuorFnComboBox* FC = nullptr;
  TQuorFnGroupList* GL = nullptr;
  TQuorFnListBox* FL = nullptr;
  QLabel* LBL1 = nullptr;
  TQuorHistoryCombo* HIS = nullptr;
  QLabel* Label13 = nullptr;
  QButtonGroup* SetOfConditions = nullptr;
  TQuorFnPanel* FNPANEL = nullptr;
  QButtonGroup* ArgPosition = nullptr;
  TQuorParams* ARGS = nullptr;
  TQuorSimpleDesigner* SMP = nullptr;
  QLabel* SIMPLE_LABEL = nullptr;
  QLabel* SIMPLE_ERROR = nullptr;  // the designer's condition error, in red
  QButtonGroup* FilterStyle = nullptr;
  QButtonGroup* HtmlStyle = nullptr;
  QPlainTextEdit* ME = nullptr;
  IntegralPage* Integral = nullptr;
  ModelViewPage* ModelView = nullptr;
  // Raised at each progress report of a count while its dialog is up (tests use it).
  std::function<void(QProgressDialog&)> OnCountProgress;
  // Raised at each progress report of the designer's filter picking the table's records
  // (tests use it).
  std::function<void(QProgressDialog&)> OnFilterProgress;
  // Raised at each progress report of a navigator's search for a matching record (tests
  // use it).
  std::function<void(QProgressDialog&)> OnSearchProgress;

 private:
  void CreateComponents();
  QWidget* BuildAboutPage();
  QWidget* BuildQuorPage();
  QWidget* BuildQuorListPage();
  QWidget* BuildListsPage();
  QWidget* BuildHistoryPage();
  QWidget* BuildFnPanelPage();
  QWidget* BuildDesignerPage();
  QWidget* BuildOtherPage();
  // A filter navigator on the table stepping among the records `quor` accepts.
  TQuorDBNavigator* MakeNavigator(QWidget* parent, TQuor* quor);
  TDBGrid* MakeGrid(QWidget* parent, TQuor* highlight, bool onlyUnderColor = false);
  void CreationStep();
  void RestoreWindowState();
  void SaveWindowState() const;
  void OpenHistoryStore(const std::string& path);
  // Whether `formula` makes a column: it compiles as `quor` would compile it (else the
  // compile error is raised and marked in `box`), and it gives a value on at least one
  // record, that is neither an error nor empty (else that is told once and false comes
  // back).
  bool FormulaGivesAColumn(TQuor& quor, const std::string& formula, QComboBox* box);
  bool FailsOnEveryRecord(const TQuor& like, const std::string& formula, std::string& error);
  // CountRecords of `quor` under a progress dialog; none when the user cancelled.
  std::optional<int> CountWithProgress(TQuor& quor);
  // A navigator's `search` for a record `quor` accepts, under a progress dialog; when the
  // user cancels, the current record stays the one the search started from.
  void SearchWithProgress(TQuor& quor, const std::function<void()>& search);
  // Makes the table pick its records under the designer's condition again, through
  // `apply`, under a progress dialog; when the user cancels, `restore` puts the filter in
  // force before back in place.
  void FilterWithProgress(const std::function<void()>& apply,
                          const std::function<void()>& restore);
  void ShowConditionError();  // the designer's error under its grid  // the grids after the designer's condition changed

  std::unique_ptr<TComponent> components_;  // owns the table and the engine components
  QTabWidget* pages_ = nullptr;
  TabRows* tabs_ = nullptr;
  bool simpleFilterOn_ = false;
  bool remembersState_ = true;
  ProgressRun* filterRun_ = nullptr;  // while the designer's filter picks records
  int filterChecks_ = 0;              // the records it has checked meanwhile
  // Meanwhile, the condition's answer for each record of the table by store position,
  // computed for all of them at once (-1: to be computed when checked; empty: none).
  std::vector<int8_t> filterAnswers_;
};

}  // namespace quor::demo
