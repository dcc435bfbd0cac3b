// SPDX-License-Identifier: MIT
// The Designer plugin loaded as Designer loads it: every widget it lists is made, is of the
// class it names, and is described to Designer consistently.

#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>
#include <set>
#include <string>

namespace {

TEST(DesignerPluginTest, CreatesEveryWidgetItLists) {
  QPluginLoader loader(QStringLiteral(QUOR_DESIGNER_PLUGIN));
  QObject* instance = loader.instance();
  ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
  ASSERT_NE(collection, nullptr);

  std::set<std::string> names;
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    const QString name = w->name();
    SCOPED_TRACE(name.toStdString());
    names.insert(name.toStdString());
    QWidget parent;
    QWidget* widget = w->createWidget(&parent);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), name);
    EXPECT_EQ(widget->parentWidget(), &parent);
    EXPECT_TRUE(w->domXml().contains("class=\"" + name + "\""));
    EXPECT_FALSE(w->includeFile().isEmpty());
    EXPECT_EQ(w->group(), "Quor");
    widget->show();  // a widget made by Designer is shown at once
  }
  const std::set<std::string> expected = {
      "quor::TQuorFnGroupCombo", "quor::TQuorFnComboBox",   "quor::TQuorFnGroupList",
      "quor::TQuorFnListBox",    "quor::TQuorFnPanel",      "quor::TQuorParams",
      "quor::TQuorHistoryCombo", "quor::TQuorSimpleDesigner", "quor::ExpressionEdit"};
  EXPECT_EQ(names, expected);
}

}  // namespace
