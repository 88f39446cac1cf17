#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>

namespace kavro::testing {

// A FIFO planted under a name a file operation uses. Opening one blocks until a peer opens the
// other end, so code that opens it unguarded hangs its thread for good.
inline bool plantFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Runs work on a thread of its own; true when it ends by itself. A run that passes ends at once; a
// run still blocked after a minute (far past any honest file operation on a loaded machine) is
// freed by opening the FIFO's ends over and over, so the test fails instead of hanging.
inline bool endsWithoutAPeer(const QString& fifo, std::function<void()> work) {
    auto running = std::async(std::launch::async, [work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // Refusals are for the caller's own checks; only whether it ended counts here.
        }
    });
    if (running.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return true;
    std::signal(SIGPIPE, SIG_IGN);  // the freed writer may find its reader gone
    while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int both = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
        if (both >= 0) ::close(both);
    }
    return false;
}

}  // namespace kavro::testing
