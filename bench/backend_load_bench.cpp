// kavro-backend under hostile loads on loopback, each beside the same measure without the load, in
// one run: a sign-in after 1,030 idle connections (the server's descriptor limit 1,024), other
// users' requests while 16 password guessers run, and the server's memory while 8 clients send
// 100 MB bodies without the key. Bounded: every phase has its count and a deadline.
//   build/bench/backend_load_bench

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "backend/testing/backend_process.h"

namespace {

using kavro::testing::BackendProcess;

constexpr int kIdleConnections = 1030;
constexpr int kGuessers = 16;
constexpr int kMemberRequests = 100;
constexpr int kSenders = 8;
constexpr qint64 kBodyBytes = 100LL * 1000 * 1000;

template <class Condition>
bool runUntil(Condition condition, int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

QByteArray request(const QByteArray& method, const QByteArray& target, const QByteArray& body = {},
                   const QByteArray& bearer = {}) {
    QByteArray text = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                      QByteArray(kavro::testing::kTestPublicKey) + "\r\n";
    if (!bearer.isEmpty()) text += "Authorization: Bearer " + bearer + "\r\n";
    if (!body.isEmpty())
        text +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

QByteArray signIn(const QByteArray& email, const QByteArray& password) {
    return request("POST", "/auth/v1/token?grant_type=password",
                   R"({"email":")" + email + R"(","password":")" + password + "\"}");
}

// One request on its own connection; the answer is complete when the server closes it.
struct Exchange {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray answer;
    QElapsedTimer clock;
    double elapsedMs = -1;

    Exchange(quint16 port, const QByteArray& text) {
        clock.start();
        QObject::connect(socket.get(), &QTcpSocket::connected, [this, text] { socket->write(text); });
        QObject::connect(socket.get(), &QTcpSocket::readyRead, [this] { answer += socket->readAll(); });
        QObject::connect(socket.get(), &QTcpSocket::disconnected, [this] { finish(); });
        QObject::connect(socket.get(), &QTcpSocket::errorOccurred, [this] { finish(); });
        socket->connectToHost(QHostAddress::LocalHost, port);
    }
    void finish() {
        if (elapsedMs < 0) elapsedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    bool done() const { return elapsedMs >= 0; }
    QByteArray status() const { return answer.left(answer.indexOf("\r\n")); }
};

double timedExchangeMs(quint16 port, const QByteArray& text, QByteArray* answer = nullptr) {
    Exchange exchange(port, text);
    runUntil([&] { return exchange.done(); }, 60'000);
    if (answer) *answer = exchange.answer;
    return exchange.elapsedMs;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

qint64 residentKilobytes(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

void setOpenFileLimit(rlim_t soft) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

QByteArray accessToken(quint16 port) {
    QByteArray answer;
    timedExchangeMs(port, signIn(kavro::testing::kDemoEmail, kavro::testing::kDemoPassword), &answer);
    const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    return QJsonDocument::fromJson(body).object()["access_token"].toString().toLatin1();
}

void idleConnections(const BackendProcess& backend) {
    const QByteArray signInText = signIn(kavro::testing::kDemoEmail, kavro::testing::kDemoPassword);
    const double alone = timedExchangeMs(backend.port(), signInText);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < kIdleConnections; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, backend.port());
    }
    runUntil(
        [&] {
            return std::all_of(idle.begin(), idle.end(), [](const auto& s) {
                return s->state() != QAbstractSocket::ConnectingState &&
                       s->state() != QAbstractSocket::HostLookupState;
            });
        },
        30'000);
    QByteArray answer;
    const double beside = timedExchangeMs(backend.port(), signInText, &answer);
    // The server closes the oldest idle ones to stay within its descriptors.
    const auto stillOpen = [&] {
        return static_cast<int>(std::count_if(idle.begin(), idle.end(), [](const auto& s) {
            return s->state() == QAbstractSocket::ConnectedState;
        }));
    };
    runUntil([&] { return stillOpen() < kIdleConnections; }, 10'000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    std::printf(
        "idle connections: %d opened, %d left open by the server; sign-in alone %.1f ms, beside them "
        "%.1f ms (%s)\n",
        kIdleConnections, stillOpen(), alone, beside, answer.left(answer.indexOf("\r\n")).constData());
}

// A signed-in member's requests, one every 20 ms, so that they spread over the guessing.
std::vector<double> memberRequests(quint16 port, const QByteArray& token, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(timedExchangeMs(port, request("GET", "/auth/v1/user", {}, token)));
        const QDeadlineTimer pause(20);
        runUntil([&] { return pause.hasExpired(); }, 1000);
    }
    return times;
}

void passwordGuessers(const BackendProcess& backend, const QByteArray& token) {
    const double alone = median(memberRequests(backend.port(), token, kMemberRequests));
    std::vector<std::unique_ptr<Exchange>> guesses;
    int sent = 0, refused = 0, checked = 0;
    bool guessing = true;
    const auto guess = [&](int guesser) {
        guesses.push_back(std::make_unique<Exchange>(
            backend.port(), signIn("guesser-" + QByteArray::number(guesser) + "@kavro.local",
                                   "guess-" + QByteArray::number(sent++))));
    };
    for (int g = 0; g < kGuessers; ++g) guess(g);
    QTimer refill;
    QObject::connect(&refill, &QTimer::timeout, [&] {
        int finished = 0;
        for (auto& exchange : guesses) {
            if (!exchange->done()) continue;
            (exchange->status().contains("429") ? refused : checked)++;
            exchange.reset();
            ++finished;
        }
        std::erase(guesses, nullptr);
        for (int i = 0; i < finished && guessing; ++i) guess(sent % kGuessers);
    });
    refill.start(1);
    runUntil([&] { return checked + refused >= 3 * kGuessers; }, 60'000);  // the guessing is under way
    const double beside = median(memberRequests(backend.port(), token, kMemberRequests));
    guessing = false;
    refill.stop();
    runUntil(
        [&] { return std::all_of(guesses.begin(), guesses.end(), [](const auto& e) { return e->done(); }); },
        60'000);
    std::printf(
        "16 password guessers: %d guesses (%d checked, %d refused as too many); member request median "
        "alone %.1f ms, beside them %.1f ms\n",
        sent, checked, refused, alone, beside);
}

void keylessBodies(const BackendProcess& backend) {
    const qint64 before = residentKilobytes(backend.processId());
    qint64 most = before;
    std::vector<std::unique_ptr<QTcpSocket>> senders;
    std::vector<qint64> written(kSenders, 0);
    const QByteArray chunk(256 * 1024, 'x');
    for (int i = 0; i < kSenders; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        QObject::connect(raw, &QTcpSocket::connected, [raw] {
            raw->write(
                "POST /rest/v1/rpc/kavro_save_project_v1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Content-Type: application/json\r\nContent-Length: " +
                QByteArray::number(kBodyBytes) + "\r\n\r\n");
        });
        QObject::connect(raw, &QTcpSocket::bytesWritten, [raw, &written, &chunk, i] {
            if (raw->bytesToWrite() == 0 && written[i] < kBodyBytes) written[i] += raw->write(chunk);
        });
        raw->connectToHost(QHostAddress::LocalHost, backend.port());
        senders.push_back(std::move(socket));
    }
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout,
                     [&] { most = std::max(most, residentKilobytes(backend.processId())); });
    sample.start(20);
    runUntil(
        [&] {
            return std::all_of(senders.begin(), senders.end(),
                               [](const auto& s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        60'000);
    sample.stop();
    qint64 total = 0;
    for (const qint64 bytes : written) total += bytes;
    std::printf(
        "8 keyless 100 MB bodies: %.1f MB written before the server closed them; server memory %.1f MB "
        "before, at most %.1f MB during\n",
        static_cast<double>(total) / 1e6, static_cast<double>(before) / 1024.0,
        static_cast<double>(most) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The server starts with 1,024 descriptors; this program keeps more for its own connections.
    setOpenFileLimit(1024);
    BackendProcess backend;
    setOpenFileLimit(4096);
    const QByteArray token = accessToken(backend.port());
    idleConnections(backend);
    passwordGuessers(backend, token);
    keylessBodies(backend);
    return 0;
}
