// SPDX-License-Identifier: MIT
#pragma once

// The library's widgets in Qt Designer's widget box, under "Quor".

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "designer/widget_catalogue.h"

namespace quor::designer {

// One widget of the catalogue as Designer sees it.
class WidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)
 public:
  WidgetPlugin(const WidgetEntry& entry, QObject* parent);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override { return initialized_; }
  // The form editor is not used; the call only sets the flag that isInitialized reports.
  void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
  QString domXml() const override;

 private:
  // A reference, not a copy: the entry must outlive this object and stay at its place in memory.
  const WidgetEntry& entry_;
  bool initialized_ = false;
};

// The object Qt's plugin loader creates, found through the metadata below. Its constructor fills
// the list at once, so customWidgets only hands out what is already there.
class DesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
 public:
  explicit DesignerPlugin(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

 private:
  // Holds plain pointers; the plugins are freed as QObject children of this object, not by the
  // list.
  QList<QDesignerCustomWidgetInterface*> widgets_;
};

}  // namespace quor::designer
