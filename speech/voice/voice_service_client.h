#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/json_fields.h"
#include "speech/voice/async_task.h"
#include "speech/voice/voice_audio_stream.h"
#include "speech/voice/voice_objects.h"

class QNetworkReply;

namespace kavro {

// A failure that is not meant for the user as it stands (network, time-out, a closed client): the
// caller shows its own generic message. Failures for the user are FormatErrors.
class VoiceTransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VoiceServiceConfig {
    QUrl backendAddress;  // https, or http to a loopback host
    // The signed-in user's access token, read afresh for every request; none when nobody is signed in.
    std::function<std::optional<QString>()> accessToken;
    QString workspaceId;
};

struct VoiceServiceLimits {
    std::int64_t maxUploadBytes = 41'943'040;
    std::int64_t maxResultBytes = 83'886'080;
    std::int64_t maxSubtitleBytes = 1'048'576;
    int jsonTimeoutMs = 40'000;
    int contentTimeoutMs = 120'000;
};

struct TranslationUnit {
    Json id;
    Json start;
    Json end;
    std::string source;
    std::string text;
};

// The editor's client of the Tembrin voice service. It keeps no job state. Every request carries the
// bearer token and the workspace id; neither they nor any body are logged. Redirects are not followed.
class VoiceServiceClient {
public:
    explicit VoiceServiceClient(VoiceServiceConfig config, VoiceServiceLimits limits = {});
    ~VoiceServiceClient();
    VoiceServiceClient(const VoiceServiceClient&) = delete;
    VoiceServiceClient& operator=(const VoiceServiceClient&) = delete;

    Async<Json> getMediaCapabilities();
    Async<std::vector<VoiceOption>> listSynthesisVoices();
    Async<Json> uploadMediaImport(std::unique_ptr<VoiceAudioStream> audio, std::int64_t byteLength,
                                  std::function<void(double)> progress);
    Async<Json> getMediaImport(std::string id);
    Async<Json> processMediaImport(std::string id, Json body);
    Async<Json> cancelMediaImport(std::string id);
    Async<Json> saveTranslation(std::string id, std::string revision, std::vector<TranslationUnit> units);
    Async<QByteArray> downloadResultContent(std::string id);
    Async<QByteArray> downloadTranslatedSubtitles(std::string id);

    // Aborts a running upload (it then fails) and forgets its client; never fails.
    void closeVoiceServiceClient();
    // Closes the upload client and the shared client: running requests fail, later ones fail at once.
    void shutdown();

    const VoiceServiceLimits& limits() const { return limits_; }

private:
    struct Response {
        int status = 0;
        QByteArray body;
    };
    struct Request {
        QByteArray verb;
        QString path;
        QString query;
        std::optional<QByteArray> jsonBody;
        int timeoutMs = 0;
        std::int64_t cap = 0;
        const char* tooLarge = nullptr;
    };

    QNetworkRequest buildRequest(const QString& path, const QString& query, const QByteArray& contentType,
                                 int timeoutMs) const;
    Async<Response> send(Request request);
    Async<Json> sendJson(QByteArray verb, QString path, std::optional<QByteArray> body);
    Async<QByteArray> download(QString path, QString query, int timeoutMs, std::int64_t cap,
                               const char* tooLarge);

    VoiceServiceConfig config_;
    VoiceServiceLimits limits_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<QNetworkAccessManager> uploadNetwork_;
    std::vector<QPointer<QNetworkReply>> running_;
    QPointer<QNetworkReply> uploadReply_;
};

// Decodes a JSON answer: an object from a 2xx status, else the service's error for the user.
Json decodeVoiceResponse(int status, const QByteArray& body);

// The service's error text cut to its first 350 characters.
std::string cutServiceError(const std::string& text);

}  // namespace kavro
