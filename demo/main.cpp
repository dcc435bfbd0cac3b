// SPDX-License-Identifier: MIT
// The demonstration application: the about box as a splash while the main window is
// made, then the window with one page per component.
//
//   quor-demo                   shows the window
//   quor-demo --screenshot DIR  writes a picture of the about box and of every page to DIR,
//                               at three window sizes, in English, Slovak and Czech (or in
//                               LANG alone when --lang is given)
//   quor-demo --lang LANG       shows the texts in LANG (sk, cs, en, ...) instead of the
//                               system's language

#include <cstdio>
#include <cstring>
#include <memory>

#include "demo/application.h"
#include "demo/main_form.h"
#include "demo/screenshots.h"
#include "rtl/format_settings.h"
#include "ui/qt_platform.h"
#include "ui/translations.h"

int main(int argc, char** argv) {
  const char* screenshotDir = nullptr;
  const char* language = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshotDir = argv[++i];
    } else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
      language = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: quor-demo [--screenshot DIR] [--lang LANG]\n");
      return 0;
    } else {
      std::fprintf(stderr, "usage: quor-demo [--screenshot DIR] [--lang LANG]\n");
      return 2;
    }
  }
  if (screenshotDir && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  quor::demo::QuorApplication app(argc, argv);
  quor::LoadSettingsFromEnvironment();
  quor::InstallQtPlatformServices();
  const QLocale locale = language ? QLocale(QString::fromLocal8Bit(language)) : QLocale::system();
  if (!quor::InstallTranslations(locale) && language)
    std::fprintf(stderr, "quor-demo: no translation for \"%s\", the texts stay English\n",
                 language);

  if (screenshotDir) {
    const QStringList languages = language ? QStringList{QString::fromLocal8Bit(language)}
                                           : QStringList{"en", "sk", "cs"};
    return quor::demo::TakeScreenshots(screenshotDir, languages);
  }

  return quor::demo::RunMainWindow([] { return std::make_unique<quor::demo::TForm1>(); });
}
