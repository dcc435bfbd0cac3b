// SPDX-License-Identifier: MIT
// Lists the custom widgets Qt Designer would find in an installation prefix, loading each
// plugin as Designer does: every module of the "designer" folder of the prefix's Qt plugin
// folder, which has the place relative to the prefix that Qt's own plugin folder has
// relative to Qt's prefix. One line per widget: its group, its class and the include file
// uic writes for it. Each widget is made once, so a plugin that loads but cannot create
// its widgets fails here too.
//
//   quor_designer_widgets PREFIX   (with QT_QPA_PLATFORM=offscreen when there is no screen)

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cstdio>

namespace {

// PREFIX/<Qt's plugin folder relative to Qt's prefix>/designer.
QString DesignerFolder(const QString& prefix) {
  const QString relative = QDir(QLibraryInfo::path(QLibraryInfo::PrefixPath))
                               .relativeFilePath(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  return QDir(prefix).filePath(relative + QStringLiteral("/designer"));
}

// Prints the widgets of one plugin; false when it is no Designer plugin or a widget fails.
bool ListPlugin(const QString& file) {
  QPluginLoader loader(file);
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  if (!collection) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(loader.errorString()));
    return false;
  }
  bool ok = true;
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    QWidget parent;
    QWidget* widget = w->createWidget(&parent);
    if (!widget || QString::fromLatin1(widget->metaObject()->className()) != w->name()) {
      std::fprintf(stderr, "%s: %s is not made\n", qPrintable(file), qPrintable(w->name()));
      ok = false;
    }
    std::printf("%s %s %s\n", qPrintable(w->group()), qPrintable(w->name()),
                qPrintable(w->includeFile()));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PREFIX\n", argv[0]);
    return 2;
  }
  const QDir folder(DesignerFolder(QString::fromLocal8Bit(argv[1])));
  const QStringList files = folder.entryList(QDir::Files, QDir::Name);
  if (files.isEmpty()) {
    std::fprintf(stderr, "no Designer plugin in %s\n", qPrintable(folder.path()));
    return 1;
  }
  bool ok = true;
  for (const QString& name : files) ok = ListPlugin(folder.filePath(name)) && ok;
  return ok ? 0 : 1;
}
