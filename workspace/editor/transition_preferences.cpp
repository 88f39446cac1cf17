#include "workspace/editor/transition_preferences.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <cmath>

namespace kavro {
namespace {

constexpr qint64 kMaxStoredBytes = 1024;
constexpr double kShortestMs = 34;
constexpr double kLongestMs = 5000;

bool isStoredKind(const QString& kind) {
    return kind == QLatin1String("dissolve") || kind == QLatin1String("dip") ||
           kind == QLatin1String("slide");
}

class FileTransitionPreferencesSource final : public TransitionPreferencesSource {
public:
    explicit FileTransitionPreferencesSource(QString folder)
        : path_(QDir(folder).filePath(QStringLiteral("transition-preferences.json"))) {}

    void load(std::function<void(std::optional<TransitionDefault>)> loaded) override {
        QFile file(path_);
        std::optional<TransitionDefault> result;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxStoredBytes) {
            result = parseTransitionPreferences(file.read(kMaxStoredBytes + 1));
        }
        // Answered from the event loop, like any other stored preference.
        QTimer::singleShot(0, [loaded = std::move(loaded), result] { loaded(result); });
    }

    // Written beside the file and moved over it, so a crash never leaves half a file.
    void save(const TransitionDefault& preference) override {
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(encodeTransitionPreferences(preference));
        file.commit();
    }

private:
    QString path_;
};

}  // namespace

TransitionPreferences::TransitionPreferences(std::shared_ptr<TransitionPreferencesSource> source,
                                             QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    if (!source_) return;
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

void TransitionPreferences::setDefaultTransition(const TransitionDefault& preference) {
    if (disposed_) return;
    kind_ = preference.kind;
    durationMs_ = preference.durationMs;
    setByUser_ = true;
    if (source_) source_->save(preference);
    emit changed();
}

std::optional<TransitionDefault> parseTransitionPreferences(const QByteArray& bytes) {
    if (bytes.size() > kMaxStoredBytes) return std::nullopt;
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.object();
    const QString kind = object.value(QStringLiteral("kind")).toString();
    const QJsonValue duration = object.value(QStringLiteral("durationMs"));
    if (!isStoredKind(kind) || !duration.isDouble()) return std::nullopt;
    const double ms = duration.toDouble();
    if (ms != std::floor(ms) || ms < kShortestMs || ms > kLongestMs) return std::nullopt;
    return TransitionDefault{kind, static_cast<qint64>(ms)};
}

QByteArray encodeTransitionPreferences(const TransitionDefault& preference) {
    QJsonObject object;
    object.insert(QStringLiteral("kind"), preference.kind);
    object.insert(QStringLiteral("durationMs"), static_cast<double>(preference.durationMs));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::shared_ptr<TransitionPreferencesSource> makeFileTransitionPreferencesSource(const QString& folder) {
    return std::make_shared<FileTransitionPreferencesSource>(folder);
}

}  // namespace kavro
