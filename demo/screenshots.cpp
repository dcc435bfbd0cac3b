// SPDX-License-Identifier: MIT
#include "demo/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QTabWidget>
#include <cstdio>

#include "demo/about_form.h"
#include "demo/integral_page.h"
#include "demo/main_form.h"
#include "demo/model_view_page.h"
#include "editor/expression_edit.h"
#include "rtl/platform.h"
#include "ui/qt_text.h"
#include "ui/translations.h"

namespace quor::demo {
namespace {

bool Save(QWidget* widget, const QDir& dir, const QString& name) {
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  if (!widget->grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s\n", path.toLocal8Bit().constData());
  return true;
}

// Shows each message in a message box and saves its picture instead of waiting for a click.
class MessagePicture : public PlatformServices {
 public:
  MessagePicture(const QDir& dir, QString name) : dir_(dir), name_(std::move(name)) {}
  void ShowMessage(const std::string& text) override {
    QMessageBox box(QMessageBox::Information, "quor-demo", ToQString(text), QMessageBox::Ok);
    box.show();
    ok = Save(&box, dir_, name_);
  }
  bool ok = false;

 private:
  QDir dir_;
  QString name_;
};

// The window under the progress dialog of a long integral, which is then cancelled.
bool SaveIntegralProgress(TForm1& form, const QDir& dir, const QString& name) {
  IntegralPage* page = form.Integral;
  const QString steps = page->Steps()->text();
  page->Steps()->setText("10000000");
  bool ok = false;
  page->OnProgressShown = [&](QProgressDialog& progress) {
    // Taken once the bar has moved a good way: at the first report it still shows 0%.
    if (progress.value() < progress.maximum() / 4) return;
    QApplication::processEvents();
    QPixmap picture = form.grab();
    {
      QPainter painter(&picture);
      painter.drawPixmap(form.mapFromGlobal(progress.mapToGlobal(QPoint(0, 0))), progress.grab());
    }
    const QString path = dir.filePath(name + ".png");
    ok = picture.save(path);
    std::printf("%s\n", path.toLocal8Bit().constData());
    progress.cancel();
  };
  page->Compute();
  page->OnProgressShown = nullptr;
  page->Steps()->setText(steps);
  return ok;
}

// Every page of a window of `size`, in the language installed now.
bool TakePages(const QDir& dir, const QSize& size) {
  bool ok = true;
  TForm1 form;
  form.SetRemembersState(false);
  form.resize(size);
  form.show();
  for (int page = 0; page < TForm1::kPageCount; ++page) {
    form.Pages()->setCurrentIndex(page);
    if (page == TForm1::pgDesigner) {
      ok &= Save(&form, dir, QString(TForm1::PageFileName(page)) + "-color");
      form.FilterStyleClick(1);
      ok &= Save(&form, dir, QString(TForm1::PageFileName(page)) + "-filter");
      form.FilterStyleClick(0);
    } else {
      ok &= Save(&form, dir, TForm1::PageFileName(page));
    }
    if (page == TForm1::pgModelView) {
      // A condition that does not compile: the error underlined, the table as it was.
      const QString condition = form.ModelView->Condition()->text();
      form.ModelView->Condition()->setText("Century(T.Date)=19 and Pos('a',Nme)>0");
      ok &= Save(&form, dir, QString(TForm1::PageFileName(page)) + "-error");
      form.ModelView->Condition()->setText(condition);
    }
    if (page == TForm1::pgIntegral) {
      // The start values computed, as the "Compute" button shows them.
      PlatformServices& previous = Platform();
      MessagePicture picture(dir, QString(TForm1::PageFileName(page)) + "-result");
      SetPlatformServices(&picture);
      form.Integral->Compute();
      SetPlatformServices(&previous);
      ok &= picture.ok;
      ok &= SaveIntegralProgress(form, dir, QString(TForm1::PageFileName(page)) + "-progress");
    }
  }
  return ok;
}

// The window's sizes on a small, a middle and a large screen.
const QSize kSizes[] = {{800, 600}, {1280, 900}, {1920, 1080}};

int TakeAll(const QDir& dir, const QStringList& languages) {
  bool ok = true;
  for (const QString& language : languages) {
    if (!InstallTranslations(QLocale(language))) {
      std::fprintf(stderr, "no translation for %s\n", language.toLocal8Bit().constData());
      ok = false;
      continue;
    }
    const QDir languageDir(dir.filePath(language));
    QDir().mkpath(languageDir.absolutePath());
    {
      TAboutFmt about;
      about.show();
      ok &= Save(&about, languageDir, "0-about-box");
    }
    for (const QSize& size : kSizes) {
      const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
      QDir().mkpath(languageDir.filePath(name));
      ok &= TakePages(QDir(languageDir.filePath(name)), size);
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

int TakeScreenshots(const char* folder, const QStringList& languages) {
  QDir dir(QString::fromLocal8Bit(folder));
  if (!QDir().mkpath(dir.absolutePath())) {
    std::fprintf(stderr, "cannot make %s\n", folder);
    return 1;
  }
  try {
    return TakeAll(dir, languages);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", ToQString(e.what()).toLocal8Bit().constData());
    return 1;
  }
}

}  // namespace quor::demo
