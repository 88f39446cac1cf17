/*
 * Turns a drag item into compact JSON under the application's own MIME type and back. Reading
 * checks the format, the JSON object, the kind and both times before it builds an item, and a
 * failure of one of these gives an empty result. The label and the ids may be missing without a
 * refusal.
 */
#include "workspace/timeline/timeline_drag_mime.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "document/clip_kind.h"
#include "document/time_limits.h"

namespace kavro {

void writeDragItem(QMimeData& data, const TimelineDragItem& item) {
    QJsonObject object{
        {"kind", QString::fromUtf8(clipKindName(item.kind).data())},
        {"lengthMs", static_cast<double>(item.lengthMs)},
        {"label", QString::fromStdString(item.label)},
        {"grabOffsetMs", static_cast<double>(item.grabOffsetMs)},
    };
    // An absent id is left out of the object instead of being written empty, so reading gives back
    // an empty optional.
    if (item.clipId) object.insert("clipId", QString::fromStdString(*item.clipId));
    if (item.assetId) object.insert("assetId", QString::fromStdString(*item.assetId));
    data.setData(kTimelineDragItemMime, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<TimelineDragItem> dragItemFromMime(const QMimeData& data) {
    if (!data.hasFormat(kTimelineDragItemMime)) return std::nullopt;
    const QJsonDocument json = QJsonDocument::fromJson(data.data(kTimelineDragItemMime));
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.object();
    const std::optional<ClipKind> kind = clipKindFromName(object.value("kind").toString().toStdString());
    // A missing or non-numeric value reads as -1 and fails the test, while 0 passes. The upper
    // bound is tested on the double, before the casts below turn it into an integer.
    const auto isTime = [&object](const char* key) {
        const double value = object.value(key).toDouble(-1);
        return value >= 0 && value <= static_cast<double>(kMaxTimelineMs);
    };
    if (!kind || !isTime("lengthMs") || !isTime("grabOffsetMs")) return std::nullopt;
    TimelineDragItem item;
    item.kind = *kind;
    item.lengthMs = static_cast<std::int64_t>(object.value("lengthMs").toDouble());
    item.grabOffsetMs = static_cast<std::int64_t>(object.value("grabOffsetMs").toDouble());
    item.label = object.value("label").toString().toStdString();
    if (object.value("clipId").isString()) item.clipId = object.value("clipId").toString().toStdString();
    if (object.value("assetId").isString()) item.assetId = object.value("assetId").toString().toStdString();
    return item;
}

}  // namespace kavro
