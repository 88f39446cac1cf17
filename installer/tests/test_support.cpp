#include "installer/tests/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace installer_test {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

bool waitUntil(const std::function<bool()>& condition, int limitMs) {
  const QDeadlineTimer deadline(limitMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

void ensureApplication() {
  static int argc = 1;
  static char name[] = "kavro_installer_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  Q_UNUSED(application);
}

QByteArray realSetupProgram() { return readAll(QStringLiteral(KAVRO_SETUP_PROGRAM)); }

QByteArray steppedSetupProgram() {
  return "#!/bin/sh\n"
         "printf '%s\\n' \"$@\" > args.txt\n"
         "pwd > cwd.txt\n"
         "while [ ! -e release ]; do sleep 0.02; done\n"
         "exit \"$(cat exit-code 2>/dev/null || echo 0)\"\n";
}

}  // namespace installer_test
