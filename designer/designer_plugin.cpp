// SPDX-License-Identifier: MIT
#include "designer/designer_plugin.h"

#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

namespace quor::designer {

// Presents the widget catalogue to Qt Designer: the collection makes one plugin object for each
// catalogue entry, and that object answers Designer from the entry. Entries are held by reference,
// which works because the catalogue is a static vector.
WidgetPlugin::WidgetPlugin(const WidgetEntry& entry, QObject* parent)
    : QObject(parent), entry_(entry) {}

QString WidgetPlugin::name() const { return QString::fromLatin1(entry_.className); }

QString WidgetPlugin::group() const { return QStringLiteral("Quor"); }

QString WidgetPlugin::toolTip() const {
  // The catalogue only marks its texts for translation; the lookup happens here, under the same
  // context name.
  return QCoreApplication::translate("quor::designer", entry_.toolTip);
}

QString WidgetPlugin::whatsThis() const { return toolTip(); }

QString WidgetPlugin::includeFile() const { return QString::fromLatin1(entry_.header); }

QIcon WidgetPlugin::icon() const { return QIcon(); }

bool WidgetPlugin::isContainer() const { return entry_.container; }

QWidget* WidgetPlugin::createWidget(QWidget* parent) { return entry_.create(parent); }

QString WidgetPlugin::domXml() const {
  // The object name Designer gives a new widget: the class name without its namespace,
  // starting in lower case.
  QString objectName = name().section(QStringLiteral("::"), -1);
  // "quor::TQuorParams" becomes "tQuorParams"; the class name must not be empty, since its first
  // character is replaced.
  objectName[0] = objectName[0].toLower();
  return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\"/></ui>")
      .arg(name(), objectName);
}

DesignerPlugin::DesignerPlugin(QObject* parent) : QObject(parent) {
  // The collection is the parent of each plugin and so deletes them.
  for (const WidgetEntry& entry : WidgetCatalogue()) widgets_.append(new WidgetPlugin(entry, this));
}

}  // namespace quor::designer
