/*
 * Reads and writes the export preferences as a small JSON file. Reading never fails: whatever
 * can't be used falls back to the default settings. Writing does fail, through an exception that
 * ends up in the returned future. The store sends both through a pool with a single thread, which
 * is what keeps requests in order.
 */
#include "media/export_settings/export_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "document/format_error.h"
#include "media/tools/background_task.h"

namespace kavro {
namespace {

constexpr qint64 maxPreferenceFileBytes = 4096;

// JSON numbers arrive as doubles. The range is tested before the cast because converting an
// out-of-range double to int is undefined; 1e300 stops there, and 1280.5 stops because it differs
// from its truncation, 1280.
std::optional<int> integerField(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) ||
        number != std::trunc(number)) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<ExportSettings> parsePreferences(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const auto width = integerField(object, "width");
    const auto height = integerField(object, "height");
    const auto fps = integerField(object, "fps");
    if (!width || !height || !fps) return std::nullopt;
    // The saved "preset" is not read back: `fast` is set whatever the file says.
    const ExportSettings settings{*width, *height, *fps, true};
    try {
        validateExportSettings(settings);
    } catch (const FormatError&) {
        return std::nullopt;
    }
    return settings;
}

void writePreferences(const QString& path, const ExportSettings& settings) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the preference folder");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the export preferences");
    // The result of write() needs no check here: QSaveFile remembers a write error and commit()
    // then returns false, leaving the old file in place.
    file.write(QJsonDocument(exportPresetMap(settings)).toJson(QJsonDocument::Indented));
    if (!file.commit()) throw std::runtime_error("cannot write the export preferences");
}

}  // namespace

QString defaultExportPreferencesPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath("export-preferences.json");
}

ExportSettings readExportPreferences(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ExportSettings{};
    // Read one byte past the limit rather than trusting a size taken before the read.
    const QByteArray bytes = file.read(maxPreferenceFileBytes + 1);
    // A file of exactly 4096 bytes is still parsed; the extra byte read shows that a longer one is
    // over the limit.
    if (bytes.size() > maxPreferenceFileBytes) return ExportSettings{};
    return parsePreferences(bytes).value_or(ExportSettings{});
}

ExportPreferencesStore::ExportPreferencesStore(QString path) : path_(std::move(path)) {
    // More than one thread would let a load overtake an earlier save, or two saves finish out of
    // order.
    queue_.setMaxThreadCount(1);
    queue_.setExpiryTimeout(-1);
}

ExportPreferencesStore::~ExportPreferencesStore() { queue_.waitForDone(); }

QFuture<ExportSettings> ExportPreferencesStore::load() {
    // The task holds its own copy of the path, so it doesn't reach into the store from the other
    // thread.
    return runInBackground<ExportSettings>(queue_, [path = path_] { return readExportPreferences(path); });
}

QFuture<void> ExportPreferencesStore::save(const ExportSettings& settings) {
    try {
        validateExportSettings(settings);
    } catch (const FormatError&) {
        // The refusal is handed over in the future rather than thrown at the caller, and nothing
        // is queued, so the file isn't touched.
        return QtFuture::makeExceptionalFuture(std::current_exception());
    }
    return runInBackground<void>(queue_, [path = path_, settings] { writePreferences(path, settings); });
}

}  // namespace kavro
