/*
 * Keeps one editor's default transition in memory and mirrors it in a small JSON file. At
 * construction a load is started, and its answer reaches applyLoaded, which takes it only while
 * nothing has been chosen or disposed. setDefaultTransition changes the memory and signals first,
 * then appends a write to a chain of futures, so writes never overlap or swap places. One validity
 * check guards both directions, so what cannot be chosen cannot be read back either.
 */
#include "workspace/editor/transition_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "workspace/editor/transition_presets.h"

namespace kavro {
namespace {

constexpr qint64 kMaxStoredBytes = 1024;

bool isValidDefault(const TransitionDefault& preference) {
    return isTransitionPresetKind(preference.kind) &&
           preference.durationMs >= TransitionPreferences::kShortestMs &&
           preference.durationMs <= TransitionPreferences::kLongestMs;
}

std::optional<TransitionDefault> readStoredDefault(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxStoredBytes) return std::nullopt;
    // Asks for one byte more than the limit: a file that grew after the size check comes back as
    // 1025 bytes and is refused by the parser, instead of being parsed as a cut-off text.
    return parseTransitionPreferences(file.read(kMaxStoredBytes + 1));
}

class FileTransitionPreferencesSource final : public TransitionPreferencesSource {
public:
    explicit FileTransitionPreferencesSource(QString folder)
        : path_(QDir(folder).filePath(QStringLiteral("transition-preferences.json"))) {}

    // Read off the UI thread, answered on it, and never before load returns: a read that ends before
    // its continuation is attached would otherwise answer at once, inside the caller.
    void load(std::function<void(std::optional<TransitionDefault>)> loaded) override {
        // The worker gets its own copy of the path, so it does not depend on this object still
        // existing when the read runs.
        QtConcurrent::run([path = path_] { return readStoredDefault(path); })
            .then(QCoreApplication::instance(), [loaded = std::move(loaded)](
                                                    std::optional<TransitionDefault> result) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [loaded, result] { loaded(result); }, Qt::QueuedConnection);
            });
    }

    // Written beside the file and moved over it, so a crash never leaves half a file.
    bool save(const TransitionDefault& preference) override {
        if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) return false;
        // The result of the write needs no check here: QSaveFile remembers a failed write, and
        // commit then returns false and leaves the previous file in place.
        file.write(encodeTransitionPreferences(preference));
        return file.commit();
    }

private:
    QString path_;
};

}  // namespace

TransitionPreferences::TransitionPreferences(std::shared_ptr<TransitionPreferencesSource> source,
                                             QObject* parent)
    : QObject(parent), source_(std::move(source)), saveChain_(QtFuture::makeReadyFuture(true)) {
    // Without a source the built-in default stays in effect, and later choices live in memory
    // only.
    if (!source_) return;
    // The answer may come after this object is gone; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<TransitionPreferences> self(this);
    source_->load([self](std::optional<TransitionDefault> loaded) {
        if (self) self->applyLoaded(loaded);
    });
}

void TransitionPreferences::applyLoaded(const std::optional<TransitionDefault>& loaded) {
    if (disposed_ || setByUser_ || !loaded) return;
    kind_ = loaded->kind;
    durationMs_ = loaded->durationMs;
    emit changed();
}

QFuture<bool> TransitionPreferences::setDefaultTransition(const TransitionDefault& preference) {
    // Checked before anything else, so an invalid value throws even after dispose.
    if (!isValidDefault(preference)) throw FormatError("Transition par défaut invalide.");
    if (disposed_) return QtFuture::makeReadyFuture(false);
    kind_ = preference.kind;
    durationMs_ = preference.durationMs;
    // Set before changed() goes out, so a slot that asks isSetByUser already sees the new state,
    // and a load answered from now on is ignored.
    setByUser_ = true;
    emit changed();
    // The choice is in effect all the same; false only says that nothing was written.
    if (!source_) return QtFuture::makeReadyFuture(false);
    // Taking the previous future rather than its value lets this save run even when the one before
    // it ended with an exception. The lambda holds a share of the source and a copy of the choice,
    // and nothing of this object.
    saveChain_ = saveChain_.then(QtFuture::Launch::Async, [source = source_, preference](QFuture<bool>) {
        try {
            return source->save(preference);
        } catch (...) {
            return false;
        }
    });
    return saveChain_;
}

std::optional<TransitionDefault> parseTransitionPreferences(const QByteArray& bytes) {
    if (bytes.size() > kMaxStoredBytes) return std::nullopt;
    try {
        const auto json =
            decodeJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!json.is_object()) return std::nullopt;
        const auto kind = json.find("kind");
        const auto duration = json.find("durationMs");
        // An integer only: 500.0 is a real number, not a duration in milliseconds.
        if (kind == json.end() || duration == json.end() || !kind->is_string() ||
            !duration->is_number_integer())
            return std::nullopt;
        const TransitionDefault stored{QString::fromStdString(kind->get<std::string>()),
                                       duration->get<qint64>()};
        // Well-formed text can still be refused here: a "dip" of 20 ms is below the shortest
        // duration, so it gives no preference.
        return isValidDefault(stored) ? std::optional<TransitionDefault>(stored) : std::nullopt;
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
}

// The kind is inserted without JSON escaping, so callers must pass a preset kind, as
// setDefaultTransition ensures.
QByteArray encodeTransitionPreferences(const TransitionDefault& preference) {
    return QStringLiteral(R"({"kind":"%1","durationMs":%2})")
        .arg(preference.kind)
        .arg(preference.durationMs)
        .toUtf8();
}

std::shared_ptr<TransitionPreferencesSource> makeFileTransitionPreferencesSource(const QString& folder) {
    return std::make_shared<FileTransitionPreferencesSource>(folder);
}

}  // namespace kavro
