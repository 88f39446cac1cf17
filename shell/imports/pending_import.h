#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// One video waiting to be imported, with every request id that asked for it.
struct PendingImport {
    QString path;
    QString key;
    QStringList requestIds;  // in arrival order, each once
    bool done = false;
};

}  // namespace kavro
