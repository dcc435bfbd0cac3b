// The "Integral" page: a formula in X summed over Steps samples from the lower bound, the
// result shown as "Výsledok : %10.4f" with the system's decimal separator, and every bad
// input ending in "Chybná vstupná hodnota".

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "demo/integral_page.h"
#include "demo_user.h"
#include "rtl/format_settings.h"

namespace quor::testing {
namespace {

using DemoIntegralPageTest = DemoWindowTest;

constexpr const char* kBadInput = "Chybn\xE1 vstupn\xE1 hodnota";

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
      {"X", "0", "1", "0", "V\xFDsledok :     0.4995"},  // below 1: 1000 steps
      {"X", "0", "1", "-5", "V\xFDsledok :     0.4995"},
      {"-X", "0", "2", "2", "V\xFDsledok :    -1.0000"},
      // Equal or reversed bounds give 0 without compiling the formula.
      {"(X", "5", "5", "10", "V\xFDsledok :     0.0000"},
      {"(X", "5", "4", "10", "V\xFDsledok :     0.0000"},
      {"X", "a", "3", "2", kBadInput},
      {"X", "1", "three", "2", kBadInput},
      {"X", "1", "3", "1.5", kBadInput},
      {"X", "1", "3", "", kBadInput},
      {"Y*2", "1", "3", "2", kBadInput},
      {"(X", "1", "3", "2", kBadInput},
      {"1/X", "0", "1", "10", kBadInput},  // the first sample divides by zero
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

}  // namespace
}  // namespace quor::testing
