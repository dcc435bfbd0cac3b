// SPDX-License-Identifier: MIT
// A window over an SQLite table: the records in a grid, the function panel a user picks
// functions from, and the condition designer that builds a condition row by row. Each
// change of the condition counts the records it holds for.
//
//   designer_window FILE TABLE          the window, until it is closed
//   designer_window FILE TABLE --quit   fills two rows of the designer, prints what they
//                                       give and ends (for a run without a screen, with
//                                       QT_QPA_PLATFORM=offscreen)

#include <quor/widgets.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: %s FILE TABLE [--quit]\n", argv[0]);
    return 2;
  }
  const bool quit = args.contains("--quit");

  try {
    quor::TTable table;
    table.SetDatabaseName(args[1].toStdString());
    table.SetTableName(args[2].toStdString());
    table.SetReadOnly(true);
    table.Open();
    quor::TDataSource source;
    source.SetDataSet(&table);
    quor::TQuor condition;
    condition.SetDataSet(&table);

    QWidget window;
    window.setWindowTitle("Quor: condition designer");
    auto* grid = new quor::TDBGrid;
    grid->SetDataSource(&source);
    auto* panel = new quor::TQuorFnPanel;
    auto* designer = new quor::TQuorSimpleDesigner;
    designer->SetQuor(&condition);
    designer->Loaded();
    QObject::connect(designer, &quor::TQuorSimpleDesigner::OnQuorChange, [&] {
      condition.SetExpression(designer->Expression());
      std::printf("%s: %d records\n", condition.Expression().c_str(), condition.CountRecords());
    });

    auto* tools = new QHBoxLayout;
    tools->addWidget(designer, 2);
    tools->addWidget(panel, 1);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(tools);
    layout->addWidget(grid, 1);
    window.resize(900, 600);
    window.show();

    if (quit) {
      // What a user does by hand: a field, an operator and a value per row.
      designer->SetCells(1, 0, "PLANET");
      designer->SetCells(2, 0, ">=");
      designer->SetCells(3, 0, "5");
      designer->SetCells(0, 1, "and");
      designer->SetCells(1, 1, "PLANET");
      designer->SetCells(2, 1, "<=");
      designer->SetCells(3, 1, "10");
      designer->ComboChange(designer);
      panel->SetFunctionType(quor::fnNumber);
      std::printf("function panel: %s\n", panel->isVisible() ? "shown" : "hidden");
      QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
  } catch (const quor::Exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
}
