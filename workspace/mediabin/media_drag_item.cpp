#include "workspace/mediabin/media_drag_item.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "document/text_rules.h"

namespace kavro {

MediaDragItem mediaDragItemFor(const ProjectAsset& item) {
    constexpr std::int64_t kImageClipMs = 5000;
    return MediaDragItem{item.kind, item.id, item.kind == ClipKind::image ? kImageClipMs : item.durationMs,
                         item.label, 0};
}

std::unique_ptr<QMimeData> mediaDragMimeData(const MediaDragItem& item) {
    const QJsonObject json{{"kind", QString::fromUtf8(clipKindName(item.kind).data())},
                           {"assetId", QString::fromStdString(item.assetId)},
                           {"lengthMs", static_cast<qint64>(item.lengthMs)},
                           {"label", QString::fromStdString(item.label)},
                           {"sourceOffsetMs", static_cast<qint64>(item.sourceOffsetMs)}};
    auto data = std::make_unique<QMimeData>();
    data->setData(kMediaDragMimeType, QJsonDocument(json).toJson(QJsonDocument::Compact));
    return data;
}

std::optional<MediaDragItem> mediaDragItemOf(const QMimeData& data) {
    if (!data.hasFormat(kMediaDragMimeType)) return std::nullopt;
    const QJsonObject json = QJsonDocument::fromJson(data.data(kMediaDragMimeType)).object();
    const auto kind = clipKindFromName(json.value("kind").toString().toStdString());
    const std::string assetId = json.value("assetId").toString().toStdString();
    if (!kind || !isIdentifier(assetId)) return std::nullopt;
    return MediaDragItem{*kind, assetId, json.value("lengthMs").toInteger(),
                         json.value("label").toString().toStdString(),
                         json.value("sourceOffsetMs").toInteger()};
}

}  // namespace kavro
