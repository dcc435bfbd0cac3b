// SPDX-License-Identifier: MIT
// ExpressionEdit's own texts (the placeholder, a logical preview) follow the language
// quor::InstallTranslations installed, like the other widgets' texts.

#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardItemModel>

#include "editor/expression_edit.h"
#include "ui/translations.h"

namespace quor {
namespace {

// Each case installs one language, then builds an ExpressionEdit over a two-row model and compares
// its placeholder and its preview of a true and a false condition with the expected texts. The
// installed language outlives a test, so the fixture resets it afterwards.
struct EditLanguageCase {
  const char* locale;
  const char* placeholder;
  const char* truePreview;
  const char* falsePreview;
};

class ExpressionEditLanguageTest : public ::testing::TestWithParam<EditLanguageCase> {
 protected:
  // Runs even when a failed ASSERT ends the test early, so the next test does not start in this
  // case's language.
  void TearDown() override { InstallTranslations(QLocale::c()); }
};

TEST_P(ExpressionEditLanguageTest, PlaceholderAndPreviewFollowTheLanguage) {
  const EditLanguageCase& c = GetParam();
  ASSERT_TRUE(InstallTranslations(QLocale(QString::fromLatin1(c.locale))));
  QStandardItemModel model;
  model.setHorizontalHeaderLabels({"Size"});
  // One row for each outcome of "Size > 7": row 0 holds 10 and gives the true text, row 1 holds 5
  // and gives the false one.
  for (int size : {10, 5}) {
    auto* item = new QStandardItem;
    item->setData(size, Qt::EditRole);
    model.appendRow(item);
  }
  ExpressionEdit edit;
  edit.setModel(&model);
  EXPECT_EQ(edit.placeholderText(), QString::fromUtf8(c.placeholder));
  edit.setText("Size > 7");
  edit.setCurrentRow(0);
  EXPECT_EQ(edit.preview(), QString::fromUtf8(c.truePreview));
  edit.setCurrentRow(1);
  EXPECT_EQ(edit.preview(), QString::fromUtf8(c.falsePreview));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ExpressionEditLanguageTest,
    ::testing::Values(EditLanguageCase{"sk_SK", "Výraz", "Pravda", "Nepravda"},
                      EditLanguageCase{"cs_CZ", "Výraz", "Pravda", "Nepravda"},
                      EditLanguageCase{"en_GB", "Expression", "True", "False"}));

}  // namespace
}  // namespace quor
