// SPDX-License-Identifier: MIT
// The "Integral" page: a formula in X summed over Steps samples from the lower bound, the
// result shown as "Výsledok : %10.4f" with the system's decimal separator, and every bad
// input ending in "Chybná vstupná hodnota".

#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QTest>
#include <cstring>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>

#include "demo/integral_page.h"
#include "demo/sliced_integral.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"
#include "demo_user.h"
#include "rtl/format_settings.h"
#include "ui/qt_platform.h"

namespace quor::testing {
namespace {

using DemoIntegralPageTest = DemoWindowTest;

constexpr const char* kBadInput = "Chybn\xE1 vstupn\xE1 hodnota";
constexpr const char* kBadSteps = "Chybn\xE1 vstupn\xE1 hodnota : Number of steps";
constexpr const char* kBadLow = "Chybn\xE1 vstupn\xE1 hodnota : Down level";
constexpr const char* kBadHigh = "Chybn\xE1 vstupn\xE1 hodnota : Up level";

struct IntegralCase {
  const char* formula;
  const char* low;
  const char* high;
  const char* steps;
  std::string shown;
};

TEST_F(DemoIntegralPageTest, ComputeShowsTheSumOrTheBadInputMessage) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  demo::IntegralPage* page = form_->Integral;
  ShowPage(Form::pgIntegral);
  EXPECT_EQ(page->Formula()->currentText(), "X*Sin(X)+2/X");
  EXPECT_EQ(page->Formula()->count(), 0);

  // The start values first, as the page shows them.
  Click(page->ComputeButton());
  EXPECT_EQ(platform_.messages, std::vector<std::string>{"V\xFDsledok :    11.6123"});

  const IntegralCase cases[] = {
      {"X", "1", "3", "2", "V\xFDsledok :     3.0000"},
      {"X*X", "0", "2", "1", "V\xFDsledok :     0.0000"},
      // A step count must be a whole number from 1 to 2147483647; the message names the
      // box of a number that is not valid.
      {"X", "0", "1", "0", kBadSteps},
      {"X", "0", "1", "-5", kBadSteps},
      {"X", "0", "1", "2147483648", kBadSteps},
      {"X", "0", "1", "99999999999", kBadSteps},
      {"X", "0", "1", "ten", kBadSteps},
      {"X", "0", "1", "2147483647x", kBadSteps},
      {"-X", "0", "2", "2", "V\xFDsledok :    -1.0000"},
      // Equal or reversed bounds give 0 without compiling the formula.
      {"(X", "5", "5", "10", "V\xFDsledok :     0.0000"},
      {"(X", "5", "4", "10", "V\xFDsledok :     0.0000"},
      {"X", "a", "3", "2", kBadLow},
      {"X", "1", "three", "2", kBadHigh},
      {"X", "1", "3", "1.5", kBadSteps},
      {"X", "1", "3", "", kBadSteps},
      {"X", "a", "b", "0", kBadSteps},  // the steps are read first
      // A formula that does not compile or fails: the engine's message after the page's.
      {"Y*2", "1", "3", "2",
       std::string(kBadInput) + "\nError in position 1  : Unknown identifier \"Y\""},
      {"(X", "1", "3", "2",
       std::string(kBadInput) + "\nError in position 3  : Missing right parenthesis."},
      {"1/X", "0", "1", "10", std::string(kBadInput) + "\nFloating point division by zero"},
  };
  for (const IntegralCase& c : cases) {
    platform_.messages.clear();
    Type(page->Formula(), c.formula);
    Type(page->Low(), c.low);
    Type(page->High(), c.high);
    Type(page->Steps(), c.steps);
    Click(page->ComputeButton());
    EXPECT_EQ(platform_.messages, std::vector<std::string>{c.shown})
        << c.formula << " from " << c.low << " to " << c.high << " in " << c.steps;
    // The boxes keep what was typed.
    EXPECT_EQ(page->Formula()->currentText(), c.formula);
    EXPECT_EQ(page->Steps()->text(), c.steps);
  }
}

TEST_F(DemoIntegralPageTest, BoundsAndResultUseTheSystemDecimalSeparator) {
  FormatSettings comma = FormatSettings::UsEnglish();
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = ' ';
  ScopedFormatSettings guard(comma);
  demo::IntegralPage* page = form_->Integral;
  Click(page->ComputeButton());
  Type(page->Formula(), "X");
  Type(page->Low(), "0,5");
  Type(page->High(), "1,5");
  Type(page->Steps(), "4");
  Click(page->ComputeButton());
  // Samples 0.5, 0.75, 1, 1.25 of width 0.25.
  EXPECT_EQ(platform_.messages,
            (std::vector<std::string>{"V\xFDsledok :    11,6123", "V\xFDsledok :     0,8750"}));
}

TEST(SlicedIntegral, GivesTheComponentsSumToTheLastBitInAnySlices) {
  struct Case { const char* formula; double low, high; int32_t steps; };
  const Case cases[] = {
      {"X*Sin(X)+2/X", 5, 10, 1000},           // a formula on reals
      {"X*Sin(X)+2/X", 0.1, 1e3, 99991},
      {"X*X-3*X+1/3", -2.5, 7.25, 1234},
      {"Exp(-X*X)", -3, 3, 4097},
      {"Sqrt(Abs(X))+Length('ab')", -1, 1, 777},  // through the general run loop
      {"Cond(X>0.5, 1, 0)", 0, 1, 1001},
      {"Frac(X*7)", 0.3, 0.9, 3},
      {"X", 1, 3, 2},
      {"X", 5, 5, 10},                          // equal bounds: 0, formula not compiled
      {"X", 0, 1, 0},                           // below 1 step: 1000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    TQuor whole;
    const double expected = whole.Integral(c.formula, "X", c.low, c.high, c.steps);
    for (int slice : {1, 7, 1000, 1 << 16}) {
      TQuor quor;
      demo::SlicedIntegral sum(quor, c.formula, "X", c.low, c.high, c.steps);
      while (!sum.Done()) sum.Step(slice);
      const double got = sum.Result();
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
          << slice << ": " << got << " against " << expected;
    }
  }
  // A formula that does not compile fails as the component's Integral fails.
  TQuor quor;
  EXPECT_THROW(demo::SlicedIntegral(quor, "Y*2", "X", 0, 1, 10), EQuorError);
  EXPECT_THROW(demo::SlicedIntegral(quor, "(X", "X", 0, 1, 10), EQuorError);
}

// Every formula, on reals or not (a text function, a condition: computed through the
// general run loop per sample), runs in slices under the dialog and stops on Cancel.
TEST_F(DemoIntegralPageTest, ALongSumShowsItsProgressAndCanBeCancelled) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  demo::IntegralPage* page = form_->Integral;
  ShowPage(Form::pgIntegral);
  ActivateWindow();
  const int32_t steps = demo::IntegralPage::kSliceSamples * 4 + 5;
  page->Steps()->setFocus();
  SelectAllAndType(QString::number(steps));
  for (const char* formula :
       {"X*Sin(X)+2/X", "Sqrt(Abs(X))+Length('ab')", "Cond(X>7.5, 1, 0)+X"}) {
    SCOPED_TRACE(formula);
    platform_.messages.clear();
    ActivateWindow();  // the dialog of the formula before took the focus with it
    page->Formula()->setFocus();
    SelectAllAndType(formula);

    // Cancel in the second slice: nothing is shown, the page goes on.
    std::vector<int> values;
    page->OnProgressShown = [&](QProgressDialog& progress) {
      values.push_back(progress.value());
      EXPECT_TRUE(progress.isVisible());
      EXPECT_EQ(progress.labelText(), "Computing the integral ...");
      EXPECT_EQ(progress.windowModality(), Qt::WindowModal);
      if (values.size() == 2) {
        QPushButton* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    };
    QTest::mouseClick(page->ComputeButton(), Qt::LeftButton);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_TRUE(platform_.messages.empty());

    // Left alone, it ends with the component's own result.
    values.clear();
    page->OnProgressShown = [&](QProgressDialog& progress) { values.push_back(progress.value()); };
    QTest::mouseClick(page->ComputeButton(), Qt::LeftButton);
    EXPECT_EQ(values, (std::vector<int>{249, 499, 749, 999, 1000}));
    TQuor quor;
    const double r = quor.Integral(formula, "X", 5, 10, steps);
    EXPECT_EQ(platform_.messages, std::vector<std::string>{Format("V\xFDsledok : %10.4f", r)});
  }
}

TEST_F(DemoIntegralPageTest, TheProgressDialogInAScreenshot) {
  demo::IntegralPage* page = form_->Integral;
  ShowPage(Form::pgIntegral);
  page->Steps()->setText("1000000");
  bool taken = false;
  page->OnProgressShown = [&](QProgressDialog& progress) {
    if (taken) return;
    taken = true;
    QApplication::processEvents();
    // The window with the dialog over it, where the dialog stands.
    QPixmap picture = form_->grab();
    {
      QPainter painter(&picture);
      painter.drawPixmap(form_->mapFromGlobal(progress.mapToGlobal(QPoint(0, 0))), progress.grab());
    }
    const QString bin = qEnvironmentVariable("QUOR_BIN_DIR");
    QDir dir(bin.isEmpty() ? QDir::currentPath() : bin + "/..");
    dir.mkpath("screenshots");
    EXPECT_TRUE(picture.save(dir.filePath("screenshots/integral_progress.png")));
    EXPECT_TRUE(progress.isVisible());
    progress.cancel();
  };
  Click(page->ComputeButton());
  EXPECT_TRUE(taken);
  EXPECT_TRUE(platform_.messages.empty());
}


// A formula that does not compile is an error: shown with the error icon, and the formula
// box has the focus back with the caret where the engine stopped. Enter in any box of the
// page computes.
TEST_F(DemoIntegralPageTest, ABrokenFormulaIsAnErrorWithTheCaretWhereItStopped) {
  InstallQtPlatformServices();
  std::vector<QMessageBox::Icon> icons;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      icons.push_back(box->icon());
      box->accept();
    }
  });
  ActivateWindow();
  ShowPage(Form::pgIntegral);
  demo::IntegralPage* page = form_->Integral;
  struct Case {
    const char* formula;
    int caret;
  };
  for (const Case c : {Case{"Sin(X", 5}, Case{"Y*2", 1}}) {
    SCOPED_TRACE(c.formula);
    icons.clear();
    page->Formula()->setEditText(c.formula);
    page->Steps()->setFocus();
    closer.start();
    QTest::keyClick(page->Steps(), Qt::Key_Return);  // Enter computes
    closer.stop();
    EXPECT_EQ(icons, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
    // The window's focus, which it has again once the message is gone.
    EXPECT_TRUE(form_->focusWidget() == page->Formula() ||
                form_->focusWidget() == page->Formula()->lineEdit());
    EXPECT_EQ(page->Formula()->lineEdit()->cursorPosition(), c.caret);
  }
  SetPlatformServices(&platform_);
}

}  // namespace
}  // namespace quor::testing
