// SPDX-License-Identifier: MIT
#include "demo/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/qt_text.h"

namespace quor::demo {
namespace {

// A folder as the library takes paths: code page 1250 text ending with a separator.
std::string AsLibraryFolder(const QString& folder) {
  QString path = QDir::toNativeSeparators(folder);
  // The separator is added only when it is missing, so a root folder "/" does not become "//".
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  return FromQString(path);
}

}  // namespace

std::string ProgramFolder() { return AsLibraryFolder(QCoreApplication::applicationDirPath()); }

std::string WritableFolder() {
  const QString chosen = qEnvironmentVariable("QUOR_DEMO_DATA_DIR");
  if (!chosen.isEmpty()) {
    QDir().mkpath(chosen);
    // A relative value is resolved against the current directory, so the library gets a full path.
    return AsLibraryFolder(QDir(chosen).absolutePath());
  }
  const QString program = QCoreApplication::applicationDirPath();
  if (QFileInfo(program).isWritable()) return AsLibraryFolder(program);
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // An unset and an empty XDG_DATA_HOME are treated alike: both lead to .local/share/quor in the
  // home folder.
  if (data.isEmpty()) data = QDir::homePath() + "/.local/share";
  const QString folder = data + "/quor";
  QDir().mkpath(folder);
  return AsLibraryFolder(folder);
}

}  // namespace quor::demo
