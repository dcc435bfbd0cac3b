// SPDX-License-Identifier: MIT
// The Designer plugin loaded as Designer loads it: every widget it lists is made, is of the
// class it names, and is described to Designer consistently.

#include <gtest/gtest.h>

#include <QFileInfo>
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
      "quor::TQuorHistoryCombo", "quor::TQuorSimpleDesigner", "quor::ExpressionEdit",
      "quor::ConditionBuilder",  "quor::FilterRow"};
  EXPECT_EQ(names, expected);
}

// The code uic generates for a form includes includeFile() as it stands; an application
// that uses the form has the installed public headers only, so each widget's include must
// be a <quor/...> header of include/ (every file there is installed).
TEST(DesignerPluginTest, IncludesAPublicHeaderForEveryWidget) {
  QPluginLoader loader(QStringLiteral(QUOR_DESIGNER_PLUGIN));
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
  ASSERT_FALSE(collection->customWidgets().isEmpty());
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
    const QString include = w->includeFile();
    SCOPED_TRACE(w->name().toStdString() + " includes " + include.toStdString());
    ASSERT_TRUE(include.startsWith(QStringLiteral("<quor/")) && include.endsWith('>'));
    const QString header = include.mid(1, include.size() - 2);
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(QUOR_PUBLIC_INCLUDE_DIR) + u'/' + header).isFile());
  }
}

}  // namespace
