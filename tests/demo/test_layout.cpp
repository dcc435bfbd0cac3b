// SPDX-License-Identifier: MIT
// The window's texts fit their places: no label, button, radio item or group title of
// any page (or of the about box) is cut off or sticks out of its parent. The fixed pixel
// positions come from the window's design; the font must leave the texts room in them.

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QScreen>
#include <QSettings>

#include "demo/about_form.h"
#include "demo/files.h"
#include "demo/tab_rows.h"
#include "demo_user.h"
#include "ui/qt_text.h"
#include "ui/translations.h"

namespace quor::testing {
namespace {

using DemoLayoutTest = DemoWindowTest;

std::string Name(const QWidget* w, const QString& text) {
  return std::string(w->metaObject()->className()) + " \"" + text.left(40).toStdString() + "\"";
}

// Every text control under `root` whose text does not fit, with the reason.
std::vector<std::string> CutTexts(QWidget* root) {
  std::vector<std::string> cut;
  auto inside = [&](QWidget* w, const QString& text) {
    QWidget* parent = w->parentWidget();
    if (parent && !parent->rect().contains(w->geometry()))
      cut.push_back(Name(w, text) + " leaves its parent");
  };
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(root) || l->text().isEmpty()) continue;
    inside(l, l->text());
    const QSize need = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width()))
                                     : l->sizeHint();
    if (need.width() > l->width() || need.height() > l->height())
      cut.push_back(Name(l, l->text()) + " needs " + std::to_string(need.width()) + "x" +
                    std::to_string(need.height()) + ", has " + std::to_string(l->width()) +
                    "x" + std::to_string(l->height()));
  }
  for (QPushButton* b : root->findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(root) || b->text().isEmpty()) continue;
    inside(b, b->text());
    // The mnemonic's mark is not drawn: it underlines its letter.
    const int need = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 8;
    if (need > b->width())
      cut.push_back(Name(b, b->text()) + " needs " + std::to_string(need) + ", has " +
                    std::to_string(b->width()));
  }
  for (QRadioButton* r : root->findChildren<QRadioButton*>()) {
    if (!r->isVisibleTo(root)) continue;
    inside(r, r->text());
    if (r->sizeHint().width() > r->width())
      cut.push_back(Name(r, r->text()) + " needs " + std::to_string(r->sizeHint().width()) +
                    ", has " + std::to_string(r->width()));
  }
  for (QGroupBox* g : root->findChildren<QGroupBox*>()) {
    if (!g->isVisibleTo(root)) continue;
    inside(g, g->title());
    if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
      cut.push_back(Name(g, g->title()) + " title is wider than the group");
  }
  // A memo without scroll bars shows all its lines whole.
  for (QPlainTextEdit* m : root->findChildren<QPlainTextEdit*>()) {
    if (!m->isVisibleTo(root) || m->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) continue;
    const QStringList lines = m->toPlainText().split('\n');
    const int margin = 2 * static_cast<int>(m->document()->documentMargin());
    for (const QString& line : lines)
      if (m->fontMetrics().horizontalAdvance(line) + margin > m->viewport()->width())
        cut.push_back(Name(m, line) + " is wider than the memo");
    if (lines.size() * m->fontMetrics().lineSpacing() + margin > m->viewport()->height())
      cut.push_back(Name(m, lines[0]) + " has more lines than the memo shows");
  }
  return cut;
}

TEST_F(DemoLayoutTest, EveryTextFitsItsPlace) {
  for (int page = 0; page < Form::kPageCount; ++page) {
    QWidget* shown = ShowPage(page);
    QApplication::processEvents();
    for (const std::string& problem : CutTexts(shown))
      ADD_FAILURE() << Form::PageFileName(page) << ": " << problem;
  }
  // Every tab shows its whole caption; the tabs take two rows, which leaves the pages the
  // height they were designed for.
  demo::TabRows* tabs = form_->Tabs();
  EXPECT_EQ(tabs->RowCount(), 2);
  for (int i = 0; i < form_->Pages()->count(); ++i) {
    const QRect r = tabs->TabRect(i);
    EXPECT_TRUE(tabs->rect().contains(r)) << form_->Pages()->tabText(i).toStdString();
    EXPECT_GE(r.width(), tabs->TabWidth(i)) << form_->Pages()->tabText(i).toStdString();
  }
  EXPECT_GE(form_->Pages()->currentWidget()->height(), 377);

  demo::TAboutFmt about;
  about.show();
  QApplication::processEvents();
  for (const std::string& problem : CutTexts(&about)) ADD_FAILURE() << "about box: " << problem;
}


// The rectangle, in `page`'s coordinates, that the page's visible controls cover.
QRect Covered(QWidget* page) {
  QRect covered;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page) || w->isWindow()) continue;
    covered |= QRect(w->mapTo(page, QPoint(0, 0)), w->size());
  }
  return covered;
}

TEST_F(DemoLayoutTest, EveryPageFillsTheWindowAtEachSize) {
  for (const QSize size : {QSize(800, 600), QSize(1280, 900), QSize(1920, 1080)}) {
    form_->resize(size);
    for (int page = 0; page < Form::kPageCount; ++page) {
      SCOPED_TRACE(std::string(Form::PageFileName(page)) + " at " +
                   std::to_string(size.width()) + "x" + std::to_string(size.height()));
      QWidget* shown = ShowPage(page);
      QApplication::processEvents();
      EXPECT_GE(form_->width(), size.width());
      const QRect covered = Covered(shown);
      // The controls reach across the page, leaving no more than a margin free.
      EXPECT_GE(covered.right(), shown->width() - 24)
          << covered.right() << " of " << shown->width();
      // A page with a grid, list or text area gives it the height; the integral's form
      // keeps its few rows at the top.
      if (page != Form::pgIntegral)
        EXPECT_GE(covered.bottom(), shown->height() - 24)
            << covered.bottom() << " of " << shown->height();
      for (const std::string& problem : CutTexts(shown)) ADD_FAILURE() << problem;
      if (HasFailure()) return;
    }
  }
}

TEST_F(DemoLayoutTest, TheWindowOpensAtTwoThirdsOfTheScreenWithinItsMinimum) {
  struct Case {
    QSize screen, minimum, expected;
  };
  const Case cases[] = {
      {{1280, 900}, {641, 423}, {853, 600}},
      {{1920, 1080}, {641, 423}, {1280, 720}},
      {{800, 600}, {641, 423}, {641, 423}},     // two thirds would cut the pages
      {{600, 400}, {641, 423}, {600, 400}},     // never larger than the screen
  };
  for (const Case& c : cases)
    EXPECT_EQ(Form::OpeningSize(c.screen, c.minimum), c.expected)
        << c.screen.width() << "x" << c.screen.height();
  // The window opens so on the screen it is shown on.
  Form fresh;
  const QSize screen = fresh.screen()->availableGeometry().size();
  EXPECT_EQ(fresh.size(), Form::OpeningSize(screen, fresh.minimumSize()));
}

TEST_F(DemoLayoutTest, TheWindowRemembersItsSizeAndPage) {
  form_->resize(777, 555);
  ShowPage(Form::pgHistory);
  form_.reset();  // the window closes

  form_ = std::make_unique<Form>();
  form_->show();
  QApplication::processEvents();
  EXPECT_EQ(form_->size(), QSize(777, 555));
  EXPECT_EQ(form_->Pages()->currentIndex(), Form::pgHistory);

  // A page number the settings should not hold opens the first table page.
  {
    QSettings settings(ToQString(demo::WritableFolder()) + "quor-demo.ini", QSettings::IniFormat);
    settings.setValue("window/page", 99);
  }
  form_ = std::make_unique<Form>();
  EXPECT_EQ(form_->Pages()->currentIndex(), Form::pgQuor);
}


// Whether the widget's parts are Qt's own (a combo box's edit, a scroll area's bars and
// viewport), which Qt places as it must.
bool IsComposite(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Every visible widget under `root` that sticks out of its parent or overlaps a sibling.
void FindOverlaps(QWidget* root, std::vector<std::string>& problems) {
  std::vector<QWidget*> shown;
  for (QObject* child : root->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow() || !w->isVisibleTo(root)) continue;
    shown.push_back(w);
  }
  auto name = [](const QWidget* w) {
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    QWidget* w = shown[i];
    if (!root->rect().contains(w->geometry()))
      problems.push_back(name(w) + " leaves its parent " + name(root));
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (w->geometry().intersects(shown[j]->geometry()))
        problems.push_back(name(w) + " overlaps " + name(shown[j]) + " in " + name(root));
    if (!IsComposite(w)) FindOverlaps(w, problems);
  }
}

TEST_F(DemoLayoutTest, NothingOverlapsOrIsCutInAnyLanguageAtAnySize) {
  for (const char* language : {"en", "sk", "cs"}) {
    form_.reset();
    InstallTranslations(QLocale(QString::fromLatin1(language)));
    {
      demo::TAboutFmt about;
      about.show();
      QApplication::processEvents();
      std::vector<std::string> problems = CutTexts(&about);
      FindOverlaps(&about, problems);
      for (const std::string& problem : problems)
        ADD_FAILURE() << language << " about box: " << problem;
    }
    form_ = std::make_unique<Form>();
    form_->show();
    for (const QSize size :
         {QSize(641, 423), QSize(800, 600), QSize(1280, 900), QSize(1920, 1080)}) {
      form_->resize(size);
      for (int page = 0; page < Form::kPageCount; ++page) {
        SCOPED_TRACE(std::string(language) + " " + Form::PageFileName(page) + " at " +
                     std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget* shown = ShowPage(page);
        QApplication::processEvents();
        std::vector<std::string> problems = CutTexts(shown);
        FindOverlaps(shown, problems);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        if (HasFailure()) break;
      }
    }
  }
  InstallTranslations(QLocale(QLocale::English));
}

}  // namespace
}  // namespace quor::testing
