/*
 * Talks HTTP to the voice service: JSON calls, capped downloads and one streamed upload at a time.
 * Calls other than the upload pass through sendJson or download to send, which builds an
 * authorized request and hands the reply to receive; decodeVoiceResponse turns a JSON answer into
 * an object or an error for the user. The upload uses a network manager of its own, so it can be
 * closed without touching the other calls. shutdown ends both paths.
 */
#include "speech/voice/voice_service_client.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include "document/format_error.h"
#include "document/json_decode.h"
#include "speech/voice/qt_awaiters.h"
#include "speech/voice/upload_body_device.h"
#include "speech/voice/voice_messages.h"

namespace kavro {
namespace {

constexpr char kServicePath[] = "/functions/v1/tembrin";
constexpr std::int64_t kMaxJsonBytes = 8 << 20;
// How far the network thread reads ahead of us: past it the sender waits, so a body that passes its
// cap is cut near the cap, however late we get to read it.
constexpr qint64 kReadAheadBytes = 256 * 1024;
constexpr int kMaxErrorLength = 350;

// Accepts the name localhost or a literal loopback IP. Other names are not resolved: QHostAddress
// is null for them, so they count as remote.
bool isLoopbackHost(const QString& host) {
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Clear text only where it cannot leave the machine.
bool isAllowedAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == "https" || (url.scheme() == "http" && isLoopbackHost(url.host())));
}

// Ids end up inside URL paths, so each public call that takes one checks it here before importPath
// inserts it.
void requireValidId(const std::string& id) {
    if (!isValidImportId(id)) throw FormatError(voice_text::kBadId);
}

QString importPath(const std::string& id, const char* tail = "") {
    return "/v1/media/imports/" + QString::fromStdString(id) + tail;
}

QByteArray encode(const Json& value) { return QByteArray::fromStdString(value.dump()); }

// Stops a reply that is no longer awaited and frees it; nothing it emits afterwards reaches anyone.
struct ReplyRelease {
    QPointer<QNetworkReply> reply;
    ~ReplyRelease() {
        if (!reply) return;
        // Disconnecting comes before abort, because abort itself emits finished and would
        // otherwise wake code that no longer waits.
        QObject::disconnect(reply.data(), nullptr, nullptr, nullptr);
        if (!reply->isFinished()) reply->abort();
        // Freed from the event loop, as this can run inside one of the reply's own signals.
        reply->deleteLater();
    }
};

struct ReceivedBody {
    int status = 0;
    QByteArray body;
};

// Awaits the reply's end, gathering its body and aborting it as soon as the body passes `cap`.
Async<ReceivedBody> receive(QPointer<QNetworkReply> reply, std::int64_t cap, const char* tooLarge) {
    // Declared first and so destroyed last: when it aborts the reply, reader is already gone, and
    // with it the connection of the lambda below, which holds references to these locals.
    ReplyRelease release{reply};
    QByteArray body;
    bool overflow = false;
    QObject reader;
    QObject::connect(reply.data(), &QNetworkReply::readyRead, &reader, [&] {
        body += reply->readAll();
        // Checked after each chunk, not only at the end, so an endless answer is stopped early
        // instead of filling memory.
        if (body.size() > cap) {
            overflow = true;
            reply->abort();
        }
    });
    // A reply that has already finished will not emit finished again, and awaiting it would hang.
    if (!reply->isFinished()) {
        auto finished = nextSignal(reply.data(), &QNetworkReply::finished);
        co_await finished;
    }
    // Destroying the network manager deletes its replies, which can happen during the wait.
    if (!reply) throw VoiceTransportError("the request was closed");
    // Collects bytes left over since the last readyRead; the size is tested again because of them.
    if (!overflow) body += reply->readAll();
    if (overflow || body.size() > cap) throw FormatError(tooLarge);
    // Without a status no HTTP answer came, as after a refused connection. A 404 does have one and
    // goes back to the caller with its body.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw VoiceTransportError("no answer from the voice service");
    co_return ReceivedBody{status.toInt(), std::move(body)};
}

}  // namespace

std::string cutServiceError(const std::string& text) {
    QString message = QString::fromStdString(text);
    if (message.size() <= kMaxErrorLength) return text;
    // Counted in UTF-16 units: with a high surrogate at index 349, 349 units are kept instead of
    // 350.
    int length = kMaxErrorLength;
    if (message.at(length - 1).isHighSurrogate()) --length;  // never half a character
    return message.left(length).toStdString();
}

// The body is parsed before the status is looked at. A 502 with an HTML page therefore gives
// kUnavailable, a 403 whose "error" is a text gives that text, and a 403 with an empty object
// gives kRefused.
Json decodeVoiceResponse(int status, const QByteArray& body) {
    Json object;
    try {
        object = decodeJson(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    } catch (const JsonDecodeError&) {
        throw FormatError(voice_text::kUnavailable);
    }
    if (!object.is_object()) throw FormatError(voice_text::kUnavailable);
    if (status >= 200 && status <= 299) return object;
    throw FormatError(cutServiceError(jsonText(object, "error").value_or(voice_text::kRefused)));
}

VoiceServiceClient::VoiceServiceClient(VoiceServiceConfig config, VoiceServiceLimits limits)
    : config_(std::move(config)), limits_(limits), network_(std::make_unique<QNetworkAccessManager>()) {}

VoiceServiceClient::~VoiceServiceClient() { shutdown(); }

QNetworkRequest VoiceServiceClient::buildRequest(const QString& path, const QString& query,
                                                 const QByteArray& contentType, int timeoutMs) const {
    const auto token = config_.accessToken ? config_.accessToken() : std::nullopt;
    if (!token || token->isEmpty()) throw FormatError(voice_text::kSignedOut);
    if (!isAllowedAddress(config_.backendAddress))
        throw VoiceTransportError("the backend address is not allowed");
    QUrl url = config_.backendAddress;
    // Trailing slashes are dropped so the join has just one: base path "/base/" with "/v1/voices"
    // gives "/base/functions/v1/tembrin/v1/voices".
    QString base = url.path();
    while (base.endsWith('/')) base.chop(1);
    url.setPath(base + kServicePath + path);
    // A null QString removes the query altogether, including one in the configured address; an
    // empty but non-null one would leave a bare question mark.
    url.setQuery(query.isEmpty() ? QString() : query);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    request.setRawHeader("X-Workspace-Id", config_.workspaceId.toUtf8());
    if (!contentType.isEmpty()) request.setRawHeader("Content-Type", contentType);
    // A redirect comes back as its 3xx status, which ends as an error, and the bearer token does
    // not travel on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Zero sets no time-out, which the upload asks for.
    if (timeoutMs > 0) request.setTransferTimeout(timeoutMs);
    return request;
}

Async<VoiceServiceClient::Response> VoiceServiceClient::send(Request request) {
    const QNetworkRequest built =
        buildRequest(request.path, request.query,
                     request.jsonBody ? QByteArray("application/json") : QByteArray(), request.timeoutMs);
    // network_ is null once shutdown has run.
    if (!network_) throw VoiceTransportError("the voice client is closed");
    QPointer<QNetworkReply> reply = request.jsonBody
                                        ? network_->sendCustomRequest(built, request.verb, *request.jsonBody)
                                        : network_->sendCustomRequest(built, request.verb);
    reply->setReadBufferSize(kReadAheadBytes);
    // Replies are deleted after use, which nulls their entries; sweeping them here keeps the list
    // from growing with each request.
    std::erase_if(running_, [](const QPointer<QNetworkReply>& item) { return item.isNull(); });
    running_.push_back(reply);
    auto receiving = receive(reply, request.cap, request.tooLarge);
    auto received = co_await std::move(receiving);
    co_return Response{received.status, std::move(received.body)};
}

Async<Json> VoiceServiceClient::sendJson(QByteArray verb, QString path, std::optional<QByteArray> body) {
    // An answer over the JSON cap gets the same user text as one that cannot be decoded.
    auto sending = send(
        {verb, path, {}, std::move(body), limits_.jsonTimeoutMs, kMaxJsonBytes, voice_text::kUnavailable});
    const auto response = co_await std::move(sending);
    co_return decodeVoiceResponse(response.status, response.body);
}

Async<QByteArray> VoiceServiceClient::download(QString path, QString query, int timeoutMs, std::int64_t cap,
                                               const char* tooLarge) {
    auto sending = send({"GET", path, query, std::nullopt, timeoutMs, cap, tooLarge});
    auto response = co_await std::move(sending);
    // Any 2xx answer is the content, like 200; anything else carries the service's error.
    if (response.status < 200 || response.status > 299) decodeVoiceResponse(response.status, response.body);
    // Reached only with a 2xx status, since decodeVoiceResponse throws for any other.
    co_return std::move(response.body);
}

Async<Json> VoiceServiceClient::getMediaCapabilities() {
    auto sending = sendJson("GET", "/v1/media/capabilities", std::nullopt);
    co_return co_await std::move(sending);
}

Async<std::vector<VoiceOption>> VoiceServiceClient::listSynthesisVoices() {
    auto sending = sendJson("GET", "/v1/voices", std::nullopt);
    const Json answer = co_await std::move(sending);
    // answer is an object here, as decodeVoiceResponse rejects anything else. A missing list
    // counts as no voices, not as an error.
    const auto list = answer.find("voices");
    co_return list == answer.end() ? std::vector<VoiceOption>{} : voiceOptionsFrom(*list);
}

Async<Json> VoiceServiceClient::getMediaImport(std::string id) {
    requireValidId(id);
    auto sending = sendJson("GET", importPath(id), std::nullopt);
    co_return co_await std::move(sending);
}

Async<Json> VoiceServiceClient::processMediaImport(std::string id, Json body) {
    requireValidId(id);
    auto sending = sendJson("POST", importPath(id, "/process"), encode(body));
    co_return co_await std::move(sending);
}

Async<Json> VoiceServiceClient::cancelMediaImport(std::string id) {
    requireValidId(id);
    auto sending = sendJson("POST", importPath(id, "/cancel"), QByteArray("{}"));
    co_return co_await std::move(sending);
}

Async<Json> VoiceServiceClient::saveTranslation(std::string id, std::string revision,
                                                std::vector<TranslationUnit> units) {
    requireValidId(id);
    Json list = Json::array();
    for (const auto& unit : units) {
        // id, start and end are Json values and go out in whatever JSON type they hold.
        list.push_back({{"id", unit.id},
                        {"start", unit.start},
                        {"end", unit.end},
                        {"source", unit.source},
                        {"text", unit.text}});
    }
    auto sending =
        sendJson("PUT", importPath(id, "/translation"), encode({{"revision", revision}, {"units", list}}));
    co_return co_await std::move(sending);
}

Async<QByteArray> VoiceServiceClient::downloadResultContent(std::string id) {
    requireValidId(id);
    // Audio has its own time-out and cap, by default 120 s and 80 MiB, against 40 s and 1 MiB for
    // the subtitles.
    auto downloading = download(importPath(id, "/content"), {}, limits_.contentTimeoutMs,
                                limits_.maxResultBytes, voice_text::kResultTooLarge);
    co_return co_await std::move(downloading);
}

Async<QByteArray> VoiceServiceClient::downloadTranslatedSubtitles(std::string id) {
    requireValidId(id);
    auto downloading = download(importPath(id, "/subtitles"), "format=srt", limits_.jsonTimeoutMs,
                                limits_.maxSubtitleBytes, voice_text::kSubtitlesTooLarge);
    co_return co_await std::move(downloading);
}

Async<Json> VoiceServiceClient::uploadMediaImport(std::unique_ptr<VoiceAudioStream> audio,
                                                  std::int64_t byteLength,
                                                  std::function<void(double)> progress) {
    // Tested before anything is closed, so a refused upload leaves a running one alone.
    // buildRequest, which throws when nobody is signed in, comes first for the same reason.
    if (byteLength < 1 || byteLength > limits_.maxUploadBytes) throw FormatError(voice_text::kUploadLimit);
    QNetworkRequest request =
        buildRequest("/v1/media/imports", "consent=true", "application/octet-stream", 0);
    request.setHeader(QNetworkRequest::ContentLengthHeader, QVariant::fromValue<qint64>(byteLength));

    // A previous upload is aborted here, and its own caller sees the failure.
    closeVoiceServiceClient();
    uploadNetwork_ = std::make_unique<QNetworkAccessManager>();
    // Kept as an identity: uploadNetwork_ may hold a later upload's manager by the time this one
    // ends.
    QNetworkAccessManager* const uploadClient = uploadNetwork_.get();
    auto* body = new UploadBodyDevice(std::move(audio), byteLength, std::move(progress));
    body->open(QIODevice::ReadOnly);
    QPointer<QNetworkReply> reply = uploadClient->post(request, body);
    body->setParent(reply.data());  // QNetworkAccessManager reads it until the reply is gone
    body->attach(reply.data());
    uploadReply_ = reply;
    // The body is the reply's child and goes with it, hence a guarded pointer for the size check
    // after the wait.
    QPointer<UploadBodyDevice> watchedBody = body;

    struct ForgetUploadClient {
        VoiceServiceClient* client;
        QNetworkAccessManager* uploadClient;
        ~ForgetUploadClient() {
            // If upload B replaced A during A's wait, A's end finds B's manager here and must
            // leave it open.
            if (client->uploadNetwork_.get() == uploadClient) client->closeVoiceServiceClient();
        }
    } forget{this, uploadClient};

    std::optional<ReceivedBody> received;
    // Held back rather than rethrown at once, so that the size check below comes first: a stream
    // of the wrong length is reported as such, not as whatever failure accompanied it.
    std::exception_ptr failure;
    try {
        auto receiving = receive(reply, kMaxJsonBytes, voice_text::kUnavailable);
        received = co_await std::move(receiving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (watchedBody && watchedBody->hasWrongSize()) throw FormatError(voice_text::kWrongUploadSize);
    if (failure) std::rethrow_exception(failure);
    co_return decodeVoiceResponse(received->status, received->body);
}

void VoiceServiceClient::closeVoiceServiceClient() {
    if (uploadReply_ && !uploadReply_->isFinished()) uploadReply_->abort();
    uploadReply_.clear();
    // The slot is emptied at once for the next upload, but the manager is deleted from the event
    // loop, since this call may come from inside one of its signals.
    if (uploadNetwork_) uploadNetwork_.release()->deleteLater();
}

// Can run twice, as the destructor calls it again: the second pass finds null pointers and an
// empty list.
void VoiceServiceClient::shutdown() {
    closeVoiceServiceClient();
    for (const auto& reply : running_) {
        if (reply && !reply->isFinished()) reply->abort();
    }
    running_.clear();
    // Deletes the manager together with the replies it owns, which is why receive tests its
    // pointer after waiting.
    network_.reset();
}

}  // namespace kavro
