#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kavro::backend {

// How the stand-in voice service runs the next processing requests. Each status poll moves a job
// one step: queued, then running from `pollsUntilRunning`, then its ending from `pollsUntilDone`.
struct VoiceScript {
    enum class Ending { finish, error, cancelled };
    int pollsUntilRunning = 1;
    int pollsUntilDone = 2;
    Ending ending = Ending::finish;
    // Members laid over a finished job's result (to make a dubbing result fail its check).
    QJsonObject resultOverrides;
    // Added to the uploaded audio's length for the result audio.
    qint64 resultExtraMs = 0;
    // The result content or the subtitles as that many bytes instead of real audio or SRT.
    std::optional<qint64> contentBytes;
    std::optional<qint64> subtitleBytes;
    // A translation that finishes without its translation object.
    bool omitTranslation = false;
};

// The service's refusals that its front door may also give, before a body is received.
inline constexpr char kVoiceSignedOutMessage[] = "Session Molvane expirée. Reconnectez-vous.";
inline constexpr char kVoiceUploadTooLargeMessage[] = "Import Tembrin limité à 40 Mo.";

enum class VoiceAccess { allowed, badToken, notMember };
// Who calls: whether the bearer token is a valid session of a member of the workspace, and whose.
struct VoiceCaller {
    VoiceAccess access = VoiceAccess::badToken;
    QString userId;
};
using VoiceAccessCheck = std::function<VoiceCaller(const QString& token, const QString& workspaceId)>;

struct RecordedVoiceRequest {
    QString method;
    QString path;  // below the service address
    QString query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
};

struct VoiceReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// The voice service's behaviour behind the loopback backend: media imports, scripted processing,
// translation review, result audio and subtitles. It keeps everything in memory. Tests may have it
// record every request (in memory only, headers and bodies included); nothing is ever logged.
class VoiceBackend {
public:
    explicit VoiceBackend(VoiceAccessCheck access);

    void setScript(const VoiceScript& script) { script_ = script; }
    void setRecording(bool recording) { recording_ = recording; }
    void setCapabilities(const QJsonObject& capabilities) { capabilities_ = capabilities; }
    const std::vector<RecordedVoiceRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // The import as the service sees it now (empty when unknown).
    QJsonObject importState(const QString& id) const;
    std::vector<QString> importIds() const;

    VoiceReply handle(const RecordedVoiceRequest& request);

private:
    struct Import {
        // Only the member who uploaded it, in the workspace it was uploaded to, sees the import.
        QString ownerId;
        QString workspaceId;
        QJsonObject state;
        qint64 audioMs = 0;
        QJsonObject processBody;
        VoiceScript script;
        int polls = 0;
        QJsonObject translation;
    };

    VoiceReply route(const RecordedVoiceRequest& request, const VoiceCaller& caller,
                     const QString& workspace);
    VoiceReply upload(const RecordedVoiceRequest& request, const VoiceCaller& caller,
                      const QString& workspace);
    VoiceReply process(Import& job, const QJsonObject& body);
    VoiceReply saveTranslation(Import& job, const QJsonObject& body);
    VoiceReply content(const Import& job) const;
    VoiceReply subtitles(const Import& job, const RecordedVoiceRequest& request) const;
    void advance(Import& job);
    void finish(Import& job);
    bool isKnownVoice(const QString& operation, const QString& voiceId) const;

    VoiceAccessCheck access_;
    VoiceScript script_;
    QJsonObject capabilities_;
    QJsonArray synthesisVoices_;
    std::map<QString, Import> imports_;
    std::vector<RecordedVoiceRequest> requests_;
    int revisions_ = 0;
    bool recording_ = false;
};

}  // namespace kavro::backend
