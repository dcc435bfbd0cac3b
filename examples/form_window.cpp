// SPDX-License-Identifier: MIT
// A form drawn in Qt Designer with every Quor widget of its widget box (form_window.ui,
// compiled by uic), shown in the language of the system: quor::InstallTranslations gives
// the widgets the library's texts for it (Slovak and Czech; English otherwise).
//
//   form_window          shows the form until it is closed
//   form_window --quit   prints the form's Quor widgets and two of their texts, and ends
//                        (for a run without a screen, with QT_QPA_PLATFORM=offscreen)

#include <quor/widgets.h>

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>

#include "ui_form_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quor::InstallTranslations(QLocale::system());

  QWidget window;
  Ui::FormWindow form;
  form.setupUi(&window);
  window.show();

  if (app.arguments().contains("--quit")) {
    for (int i = 0; i < form.layout->count(); ++i) {
      const QWidget* widget = form.layout->itemAt(i)->widget();
      std::printf("%s: %s\n", qPrintable(widget->objectName()), widget->metaObject()->className());
    }
    const QComboBox* groups = form.groupCombo;
    std::printf("groups: %s ... %s\n", qPrintable(groups->itemText(0)),
                qPrintable(groups->itemText(groups->count() - 1)));
    std::printf("expression: %s\n", qPrintable(form.expressionEdit->placeholderText()));
    QTimer::singleShot(0, &app, &QApplication::quit);
  }
  return app.exec();
}
