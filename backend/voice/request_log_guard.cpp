/*
 * Installs a process-wide Qt logging filter that runs the earlier filter first and then switches
 * off debug and info for categories starting with qt.httpserver.
 */
#include "backend/voice/request_log_guard.h"

#include <QLoggingCategory>
#include <mutex>

namespace kavro::backend {
namespace {

QLoggingCategory::CategoryFilter previousFilter = nullptr;

void withoutRequestDumps(QLoggingCategory* category) {
    if (previousFilter) previousFilter(category);
    if (qstrncmp(category->categoryName(), "qt.httpserver", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

}  // namespace

void keepRequestsOutOfTheLog() {
    // Once only: a second installation would return this same filter as the previous one, and it
    // would then call itself without end.
    static std::once_flag installed;
    std::call_once(installed, [] { previousFilter = QLoggingCategory::installFilter(withoutRequestDumps); });
}

}  // namespace kavro::backend
