// SPDX-License-Identifier: MIT
// The condition builder and the filter row speak the language quor::InstallTranslations
// installed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "conditions/condition_builder.h"
#include "conditions/filter_row.h"
#include "models/filter_proxy_model.h"
#include "ui/translations.h"

namespace quor {
namespace {

// The digit in count comes from the test's three-row model, so the two change together.
struct Language {
  const char* locale;
  const char* allOf;
  const char* count;
  const char* builderButton;
};

class ConditionBuilderLanguage : public ::testing::TestWithParam<Language> {
 protected:
  // Runs even when an ASSERT leaves the test body early, so the installed language does not carry
  // over to a later test in the same process.
  void TearDown() override { InstallTranslations(QLocale::c()); }
};

TEST_P(ConditionBuilderLanguage, ShowsTheTextsOfTheLanguageInstalled) {
  const Language& language = GetParam();
  // Installed before either widget is built, so the texts checked are those of widgets created
  // under this language, not of live ones switched to it.
  ASSERT_TRUE(InstallTranslations(QLocale(QString::fromLatin1(language.locale))));
  QStandardItemModel model(3, 1);
  model.setHorizontalHeaderLabels({"Name"});
  ConditionBuilder builder;
  builder.setModel(&model);
  const auto* root = builder.findChild<QComboBox*>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->itemText(0).toStdString(), language.allOf);
  // No condition has been set, so all three rows of the model count as matching, though their
  // cells are empty.
  EXPECT_EQ(builder.findChild<QLabel*>("matchingRows")->text().toStdString(), language.count);

  FilterProxyModel filter;
  filter.setSourceModel(&model);
  FilterRow row;
  row.setFilterModel(&filter);
  EXPECT_EQ(row.findChild<QPushButton*>()->text().toStdString(), language.builderButton);
}

INSTANTIATE_TEST_SUITE_P(
    SlovakAndCzech, ConditionBuilderLanguage,
    ::testing::Values(Language{"sk_SK", "všetky z", "Vyhovujúce riadky: 3", "Návrhár…"},
                      Language{"cs_CZ", "všechny z", "Vyhovující řádky: 3", "Návrhář…"}));

}  // namespace
}  // namespace quor
