// SPDX-License-Identifier: MIT
// One language at a time: in Slovak and in Czech every text the window shows is in that
// language (names of components, formulas and the page's Slovak texts aside), and so are
// its messages, the engine's included, and the buttons of its prompts and message boxes.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "demo/integral_page.h"
#include "demo/maker.h"
#include "demo/model_view_page.h"
#include "demo/tab_rows.h"
#include "demo_user.h"
#include "rtl/resources.h"
#include "ui/qt_platform.h"
#include "ui/shown_messages.h"
#include "ui/translations.h"

namespace quor::testing {
namespace {

// The texts of every page's labels, buttons and group titles, and of the tabs, in the
// order the window makes them.
QStringList ShownTexts(demo::TForm1& form) {
  QStringList texts;
  for (int i = 0; i < form.Pages()->count(); ++i) texts << form.Pages()->tabText(i);
  for (int page = 0; page < form.Pages()->count(); ++page) {
    QWidget* shown = form.Pages()->widget(page);
    for (QWidget* w : shown->findChildren<QWidget*>()) {
      if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    }
  }
  return texts;
}

// A text in words of a language (not a name such as TQuorFnPanel or a formula).
bool IsWords(const QString& text) {
  static const QRegularExpression words(
      QStringLiteral("\\b[A-Za-z][a-z]{2,}\\s+[A-Za-z]?[a-z]{2,}\\b"));
  return words.match(QString(text).remove('&')).hasMatch();
}

class DemoLanguageTest : public DemoWindowTest {
 protected:
  void TearDown() override {
    form_.reset();
    InstallTranslations(QLocale(QLocale::English));
    DemoWindowTest::TearDown();
  }
  void ShowIn(const char* language) {
    form_.reset();
    ASSERT_TRUE(InstallTranslations(QLocale(QString::fromLatin1(language))));
    form_ = std::make_unique<Form>();
    form_->show();
    QApplication::processEvents();
  }
};

TEST_F(DemoLanguageTest, EveryTextOfTheWindowIsInTheChosenLanguage) {
  const QStringList english = ShownTexts(*form_);
  for (const char* language : {"sk", "cs"}) {
    SCOPED_TRACE(language);
    ShowIn(language);
    const QStringList shown = ShownTexts(*form_);
    ASSERT_EQ(shown.size(), english.size());
    for (int i = 0; i < shown.size(); ++i)
      // The maker's name and addresses are names in every language.
      if (IsWords(english[i]) && shown[i] == english[i] && !english[i].startsWith(demo::kMakerName))
        ADD_FAILURE() << "stays English: " << english[i].toStdString();
  }
}

TEST_F(DemoLanguageTest, TheIntegralPageAndTheModelViewPageSpeakEachLanguage) {
  struct Case {
    const char* language;
    const char* lowLabel;
    const char* badSteps;
    const char* records;
  };
  const Case cases[] = {
      {"sk", "Dolná hranica", "Chybná vstupná hodnota : Počet krokov", "záznamov"},
      {"cs", "Dolní mez", "Chybná vstupní hodnota : Počet kroků", "záznamů"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ShowIn(c.language);
    QStringList labels;
    for (QLabel* l : form_->Integral->findChildren<QLabel*>()) labels << l->text().remove('&');
    EXPECT_TRUE(labels.contains(QString::fromUtf8(c.lowLabel))) << labels.join('|').toStdString();
    platform_.messages.clear();
    form_->Integral->Steps()->setText("0");
    form_->Integral->Compute();
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(ToQString(platform_.messages[0]), QString::fromUtf8(c.badSteps));
    auto* status = form_->ModelView->findChild<QLabel*>("ModelViewStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains(QString::fromUtf8(c.records)))
        << status->text().toStdString();
  }
}

TEST_F(DemoLanguageTest, TheWindowsMessagesAndTheEnginesAreShownInTheLanguage) {
  struct Case {
    const char* language;
    const char* records;
    const char* engine;  // "Error in position 1  : Unknown identifier "Y"" shown
  };
  const Case cases[] = {
      {"sk", "Záznamov vo filtri : 6", "Chyba na pozícii 1  : Neznámy identifikátor \"Y\""},
      {"cs", "Záznamů ve filtru : 6", "Chyba na pozici 1  : Neznámý identifikátor \"Y\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ShowIn(c.language);
    platform_.messages.clear();
    Type(form_->CF, "Between(Planet,5,10)");
    Click(form_->CF->parentWidget()->findChildren<QPushButton*>()[0]);  // set the filter
    form_->NumberOfRecordsClick();
    EXPECT_EQ(platform_.messages, std::vector<std::string>{c.records});
    // The engine keeps its English text; where it is shown, it is in the language.
    EXPECT_EQ(ShownMessage(ToQString("Error in position 1  : Unknown identifier \"Y\"")),
              QString::fromUtf8(c.engine));
    EXPECT_EQ(ShownMessage("not a message of the library"), "not a message of the library");
    // A message on a line of its own under a caption.
    EXPECT_EQ(ShownMessage("Caption ...\nError in position 1  : Unknown identifier \"Y\""),
              "Caption ...\n" + QString::fromUtf8(c.engine));
  }
  // In English, the engine's texts are shown as they are.
  InstallTranslations(QLocale(QLocale::English));
  EXPECT_EQ(ShownMessage("Error in position 1  : Missing comma."),
            "Error in position 1  : Missing comma.");
}

// The prompt for a caption and a message box: their buttons in the language, the message
// in it too.
TEST_F(DemoLanguageTest, PromptsAndMessageBoxesSpeakTheLanguage) {
  ShowIn("cs");
  InstallQtPlatformServices();
  QStringList buttons;
  QString message;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
      buttons << b->text().remove('&');
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      message = box->text();
      box->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  });
  closer.start();
  std::string value;
  EXPECT_FALSE(Platform().InputQuery("caption", "prompt", value));
  EXPECT_TRUE(buttons.contains(QString::fromUtf8("Zrušit"))) << buttons.join('|').toStdString();
  buttons.clear();
  Platform().ShowError("Error in position 2  : Missing right parenthesis.");
  closer.stop();
  SetPlatformServices(&platform_);
  EXPECT_EQ(message, QString::fromUtf8("Chyba na pozici 2  : Chybí pravá závorka."));
}

}  // namespace
}  // namespace quor::testing
