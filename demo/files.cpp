#include "demo/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace quor::demo {

std::string ProgramFolder() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString() + "/";
}

std::string WritableFolder() {
  const std::string program = ProgramFolder();
  if (access(program.c_str(), W_OK) == 0) return program;
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty()) data = QDir::homePath() + "/.local/share";
  const QString folder = data + "/quor";
  QDir().mkpath(folder);
  return folder.toStdString() + "/";
}

}  // namespace quor::demo
