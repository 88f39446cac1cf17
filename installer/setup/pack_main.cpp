// Build tool: packs the files the setup program installs.
//   kavro_pack <archive> <name>=<file>...
// <name> is the path under the installed version folder; a file that its owner may run is
// installed as a program.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "installer/setup/payload_archive.h"

namespace {

bool addEntry(const QString& argument, QList<PayloadEntry>& entries) {
    const qsizetype split = argument.indexOf(QLatin1Char('='));
    const QString name = argument.left(split);
    QFile file(argument.mid(split + 1));
    if (split <= 0 || !payload_archive::isSafeEntryName(name) || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kavro_pack: cannot pack %s\n", qPrintable(argument));
        return false;
    }
    entries.append(PayloadEntry{name, file.readAll(), QFileInfo(file).isExecutable()});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: kavro_pack <archive> <name>=<file>...\n");
        return 2;
    }
    QList<PayloadEntry> entries;
    for (const QString& argument : arguments.mid(2)) {
        if (!addEntry(argument, entries)) return 1;
    }
    QSaveFile archive(arguments[1]);
    if (!archive.open(QIODevice::WriteOnly) || archive.write(payload_archive::write(entries)) < 0 ||
        !archive.commit()) {
        std::fprintf(stderr, "kavro_pack: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
