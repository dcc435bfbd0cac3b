// SPDX-License-Identifier: MIT
// The embedded translations: the panel's captions, the catalogue's group names and the
// parameter editor's hint follow the installed language, and English comes back.

#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "pickers/fn_group_list.h"
#include "pickers/fn_panel.h"
#include "pickers/quor_label.h"
#include "pickers/quor_params.h"
#include "ui/qt_text.h"
#include "ui/speed_button.h"
#include "ui/translations.h"

namespace quor {
namespace {

// Installs the embedded translation for a locale, then builds a function panel and a parameter
// editor and compares their texts with the expected ones. The translation has to be installed
// before the widgets are made. Each LanguageCase becomes one test, and its `found` is the expected
// answer of InstallTranslations: false for a language that has no translation, where the English
// texts are expected.
struct LanguageCase {
  const char* locale;
  bool found;
  const char* groupCaption;
  const char* firstGroup;
  const char* lastGroup;
  const char* nestedHint;
};

class TranslationTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  // The installed language outlives the test, so the C locale puts English back for the tests that
  // run after it in the same program.
  void TearDown() override { InstallTranslations(QLocale::c()); }
};

TEST_P(TranslationTest, CaptionsAndGroupNamesFollowTheLanguage) {
  const LanguageCase& c = GetParam();
  EXPECT_EQ(InstallTranslations(QLocale(QString::fromLatin1(c.locale))), c.found);
  TQuorFnPanel panel;
  panel.HandleNeeded();
  EXPECT_EQ(panel.GroupCaption()->QCaption(), QString::fromUtf8(c.groupCaption));
  const TItemList& groups = panel.GroupList()->Items();
  // Guards the two lookups below, which take the first and the last of the ten groups.
  ASSERT_EQ(groups.Count(), 10);
  EXPECT_EQ(ToQString(groups.Strings(0)), QString::fromUtf8(c.firstGroup));
  EXPECT_EQ(ToQString(groups.Strings(9)), QString::fromUtf8(c.lastGroup));
  TQuorParams params;
  EXPECT_EQ(params.RowButton(0)->toolTip(), QString::fromUtf8(c.nestedHint));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationTest,
    ::testing::Values(
        LanguageCase{"sk_SK", true, "Skupina funkcií", "Všetky funkcie", "Rôzne funkcie",
                     "Vnorená funkcia"},
        LanguageCase{"cs_CZ", true, "Skupina funkcí", "Všechny funkce", "Různé funkce",
                     "Vnořená funkce"},
        LanguageCase{"en_GB", true, "Group of functions", "All functions",
                     "Different functions", "Nested function"},
        // A language without a translation keeps the English texts.
        LanguageCase{"de_DE", false, "Group of functions", "All functions",
                     "Different functions", "Nested function"}));

}  // namespace
}  // namespace quor
