/*
 * Answers voice service requests from memory. handle checks the caller and passes the request to
 * route, which finds the import and hands it to the step asked for. An import is uploaded first,
 * then processed, and moves on only when its state is fetched; its audio can be read once it has
 * succeeded. Dubbing also needs a translate run followed by a saved review. Jobs, voices and the
 * revision counter are shared without a lock, so calls must not overlap.
 */
#include "backend/voice/voice_backend.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#include "backend/voice/voice_media.h"

namespace kavro::backend {
namespace {

const QString kImportsPath = "/v1/media/imports";

VoiceReply json(int status, const QJsonObject& body) {
    return {status, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

VoiceReply refusal(int status, const QString& message) { return json(status, {{"error", message}}); }

// The content type must match exactly, so "application/json; charset=utf-8" is refused like a
// wrong type. Valid JSON that is not an object, such as an array, gives nullopt too.
std::optional<QJsonObject> jsonBody(const RecordedVoiceRequest& request) {
    if (request.header("content-type") != "application/json") return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// A fresh upload is "queued" as well, before any processing was asked for. Callers that need a job
// really under way must also check that processBody is not empty.
bool isActive(const QJsonObject& state) {
    const QString status = state.value("status").toString();
    return status == "queued" || status == "running";
}

QJsonArray voiceList(std::initializer_list<std::pair<const char*, const char*>> voices,
                     const char* locale = nullptr) {
    QJsonArray list;
    for (const auto& [id, name] : voices) {
        QJsonObject voice{{"id", id}, {"name", name}, {"provider", "Tembrin Studio"}};
        // Without a locale the key is left out rather than set to null.
        if (locale) voice.insert("locale", locale);
        list.append(voice);
    }
    return list;
}

QJsonObject defaultCapabilities() {
    QJsonArray dubbing = voiceList({{"dub-en-1", "Ava (anglais)"}}, "en-US");
    // first() takes the voice out of its one-element list; appending the list itself would nest an
    // array inside the array.
    dubbing.append(voiceList({{"dub-fr-1", "Louise (français)"}}, "fr-FR").first());
    return {{"contract", "tembrin_dubbing_v1"},
            {"translation_available", true},
            {"dubbing_available", true},
            {"translation_review_supported", true},
            {"voices", voiceList({{"conv-1", "Camille"}, {"conv-2", "Hugo"}})},
            {"dubbing_voices", dubbing},
            {"synthesis_voices", voiceList({{"syn-1", "Léa"}})}};
}

// The service's units for an audio of that length: two halves with their recognised text.
QJsonArray translationUnits(qint64 audioMs, const QString& target) {
    // Dividing by 2000 turns milliseconds into seconds and halves them at once: 3000 ms gives 1.5,
    // so the units run 0 to 1.5 and 1.5 to 3. Audio of length 0 gives two units of no length.
    const double half = static_cast<double>(audioMs) / 2000.0;
    const bool english = target == "en";
    return {QJsonObject{{"id", "u1"},
                        {"start", 0.0},
                        {"end", half},
                        {"source", "Bonjour à tous."},
                        {"text", english ? "Hello everyone." : "Bonjour à tous."}},
            QJsonObject{{"id", "u2"},
                        {"start", half},
                        {"end", half * 2},
                        {"source", "Merci d’être là."},
                        {"text", english ? "Thank you for being here." : "Merci d’être là."}}};
}

// Five members in total and five named members of the right type together leave no room for an
// extra key. A value that is not an object reads as an empty one and fails.
bool hasExactUnitKeys(const QJsonValue& value) {
    const QJsonObject unit = value.toObject();
    return value.isObject() && unit.size() == 5 && unit.value("id").isString() &&
           unit.value("start").isDouble() && unit.value("end").isDouble() &&
           unit.value("source").isString() && unit.value("text").isString();
}

}  // namespace

QByteArray RecordedVoiceRequest::header(const QByteArray& name) const {
    // Names compare without case and the first match wins; an absent header and an empty one look
    // the same to callers.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

VoiceBackend::VoiceBackend(VoiceAccessCheck access)
    : access_(std::move(access)),
      capabilities_(defaultCapabilities()),
      synthesisVoices_(voiceList({{"syn-1", "Léa"}, {"syn-2", "Marc"}})) {}

// Looking at an import this way does not count as a poll, so it never moves the job on.
QJsonObject VoiceBackend::importState(const QString& id) const {
    const auto found = imports_.find(id);
    return found == imports_.end() ? QJsonObject() : found->second.state;
}

std::vector<QString> VoiceBackend::importIds() const {
    std::vector<QString> ids;
    // The map is ordered by id, and ids are random UUIDs, so this order says nothing about upload
    // order.
    for (const auto& [id, job] : imports_) ids.push_back(id);
    return ids;
}

VoiceReply VoiceBackend::handle(const RecordedVoiceRequest& request) {
    // Recording comes before the access check, so requests refused with 401 or 403 are recorded as
    // well.
    if (recording_) requests_.push_back(request);
    const QByteArray authorization = request.header("authorization");
    const QString token =
        authorization.startsWith("Bearer ") ? QString::fromUtf8(authorization.mid(7)) : QString();
    const QString workspace = QString::fromUtf8(request.header("x-workspace-id"));
    // With no bearer token the access check is not called at all: a default VoiceCaller carries
    // badToken, which ends in the 401 below.
    const VoiceCaller caller = token.isEmpty() ? VoiceCaller{} : access_(token, workspace);
    switch (caller.access) {
        case VoiceAccess::badToken:
            return refusal(401, kVoiceSignedOutMessage);
        case VoiceAccess::notMember:
            return refusal(403, "Accès à cet espace de travail refusé.");
        case VoiceAccess::allowed:
            break;
    }
    return route(request, caller, workspace);
}

VoiceReply VoiceBackend::route(const RecordedVoiceRequest& request, const VoiceCaller& caller,
                               const QString& workspace) {
    const QString& method = request.method;
    if (request.path == "/v1/media/capabilities" && method == "GET") return json(200, capabilities_);
    if (request.path == "/v1/voices" && method == "GET") return json(200, {{"voices", synthesisVoices_}});
    if (request.path == kImportsPath && method == "POST") return upload(request, caller, workspace);

    // Captures the id and an optional lower-case action: "/v1/media/imports/abc/content" gives
    // "abc" and "content", and without an action the second capture is empty. Methods other than
    // POST on the bare imports path do not match and get the 404.
    static const QRegularExpression importPath("^/v1/media/imports/([^/]+)(?:/([a-z]+))?$");
    const auto match = importPath.match(request.path);
    if (!match.hasMatch()) return refusal(404, "Route Tembrin inconnue.");
    // Another member's import answers as an unknown one: its id tells nothing.
    const auto found = imports_.find(match.captured(1));
    if (found == imports_.end() || found->second.ownerId != caller.userId ||
        found->second.workspaceId != workspace) {
        return refusal(404, "Import Tembrin introuvable.");
    }
    // A reference into the map, so what the steps below change is kept for the next request.
    Import& job = found->second;
    const QString action = match.captured(2);

    if (action.isEmpty() && method == "GET") {
        // This is the one place where a job moves. The step is taken before replying, so the poll
        // that completes a job already returns its result.
        advance(job);
        return json(200, job.state);
    }
    if (action == "content" && method == "GET") return content(job);
    if (action == "subtitles" && method == "GET") return subtitles(job, request);
    // The valid GETs are answered above, so what remains must carry a JSON body. Refusing other
    // methods here keeps a wrong GET from being reported as a missing body.
    if (action.isEmpty() || (method != "POST" && method != "PUT"))
        return refusal(405, "Méthode non prise en charge.");
    const auto body = jsonBody(request);
    if (!body) return refusal(400, "Corps JSON attendu.");
    if (action == "process" && method == "POST") return process(job, *body);
    if (action == "translation" && method == "PUT") return saveTranslation(job, *body);
    if (action == "cancel" && method == "POST") {
        // Cancelling a job that has already ended changes nothing and still answers 200 with its
        // state. A cancelled import is no longer active, so it can be processed again.
        if (isActive(job.state)) job.state.insert("status", "cancelled");
        return json(200, job.state);
    }
    return refusal(405, "Méthode non prise en charge.");
}

VoiceReply VoiceBackend::upload(const RecordedVoiceRequest& request, const VoiceCaller& caller,
                                const QString& workspace) {
    // Consent is checked before the type and size of the body, so a request that fails several
    // checks reports the missing consent.
    if (QUrlQuery(request.query).queryItemValue("consent") != "true") {
        return refusal(400, "Accord requis pour traiter cet audio.");
    }
    if (request.header("content-type") != "application/octet-stream")
        return refusal(415, "Audio brut attendu.");
    // A body of exactly kMaxVoiceUploadBytes is still accepted.
    if (request.body.isEmpty() || request.body.size() > kMaxVoiceUploadBytes) {
        return refusal(413, kVoiceUploadTooLargeMessage);
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Import job;
    job.ownerId = caller.userId;
    job.workspaceId = workspace;
    // The import stays "queued" until process gives it a body, however often it is polled. The
    // error and result keys exist from the start, as null.
    job.state = {{"id", id}, {"status", "queued"}, {"error", QJsonValue::Null}, {"result", QJsonValue::Null}};
    // Bytes that are not a readable 16-bit PCM WAV give 0 here, and the import is accepted all the
    // same.
    job.audioMs = wavDurationMs(request.body);
    imports_[id] = job;
    return json(200, job.state);
}

bool VoiceBackend::isKnownVoice(const QString& operation, const QString& voiceId) const {
    // Conversion and dubbing voices come from the capabilities, so setCapabilities changes what is
    // accepted. Any other operation is checked against the list that /v1/voices returns.
    const QJsonArray voices = operation == "convert" ? capabilities_.value("voices").toArray()
                              : operation == "dub"   ? capabilities_.value("dubbing_voices").toArray()
                                                     : synthesisVoices_;
    for (const auto& voice : voices) {
        if (voice.toObject().value("id").toString() == voiceId) return true;
    }
    return false;
}

// Checks run from the request's shape to the job's state, and nothing in the job changes until all
// have passed, so a refused request leaves an earlier result intact.
VoiceReply VoiceBackend::process(Import& job, const QJsonObject& body) {
    static const QStringList operations{"transcribe", "convert", "synthesize", "translate", "dub"};
    const QString operation = body.value("operation").toString();
    // Consent must be the JSON value true; the string "true" or a missing member is refused.
    if (!operations.contains(operation) || body.value("consent") != QJsonValue(true) ||
        body.value("format") != QJsonValue("wav")) {
        return refusal(400, "Demande de traitement incomplète.");
    }
    // The processBody test lets the first request through, since a fresh upload is already
    // "queued". Ended jobs may run again, which is how one import goes from translate to dub.
    if (isActive(job.state) && !job.processBody.isEmpty()) {
        return refusal(409, "Un traitement est déjà en cours.");
    }
    const bool needsVoice = operation != "transcribe" && operation != "translate";
    if (needsVoice && !isKnownVoice(operation, body.value("voice_id").toString())) {
        return refusal(400, "Voix Tembrin inconnue.");
    }
    // The revision must be the one given by the last save: translate yields, say, rev-1
    // unreviewed, the save makes it rev-2, and dub must then send rev-2. With no translation,
    // reviewed reads as false and the request is refused.
    if (operation == "dub" && (!job.translation.value("reviewed").toBool() ||
                               body.value("translation_revision") != job.translation.value("revision"))) {
        return refusal(409, "Relisez la dernière version de la traduction avant le doublage.");
    }
    job.processBody = body;
    // The job keeps its own copy, so a later setScript affects only processing requests accepted
    // after it.
    job.script = script_;
    job.polls = 0;
    // Status, error and result are reset together so nothing of an earlier run shows while this
    // one is pending. The translation is left alone because dub depends on it.
    job.state.insert("status", "queued");
    job.state.insert("error", QJsonValue::Null);
    job.state.insert("result", QJsonValue::Null);
    return json(200, job.state);
}

void VoiceBackend::advance(Import& job) {
    if (!isActive(job.state) || job.processBody.isEmpty()) return;
    ++job.polls;
    // The end is tested first, so a pollsUntilDone no greater than pollsUntilRunning skips
    // "running". With the default 1 and 2, the first poll shows "running" and the second ends the
    // job.
    if (job.polls >= job.script.pollsUntilDone) {
        finish(job);
    } else if (job.polls >= job.script.pollsUntilRunning) {
        job.state.insert("status", "running");
    }
}

// Ends the job as its script says. The error and cancelled endings return before any result is
// built and leave an earlier translation as it was.
void VoiceBackend::finish(Import& job) {
    switch (job.script.ending) {
        case VoiceScript::Ending::error:
            job.state.insert("status", "error");
            job.state.insert("error", QJsonObject{{"message", "Le moteur vocal a échoué."}});
            job.state.insert("result", QJsonValue::Null);
            return;
        case VoiceScript::Ending::cancelled:
            job.state.insert("status", "cancelled");
            job.state.insert("result", QJsonValue::Null);
            return;
        case VoiceScript::Ending::finish:
            break;
    }
    const QJsonObject& body = job.processBody;
    const QString operation = body.value("operation").toString();
    QJsonObject result{
        {"text", operation == "synthesize" ? body.value("text").toString() : "Bonjour à tous."}};
    QString status = "succeeded";
    if (operation == "transcribe") {
        status = "transcribed";
    } else if (operation == "translate") {
        status = "translated";
        // A new translation replaces the old one, review included, so dubbing is refused again
        // until this revision has been saved through saveTranslation.
        job.translation = {
            {"source_language", body.value("source_language")},
            {"target_language", body.value("target_language")},
            {"revision", QString("rev-%1").arg(++revisions_)},
            {"reviewed", false},
            {"warnings", QJsonArray{"Unité 2 : formule de politesse adaptée."}},
            {"units", translationUnits(job.audioMs, body.value("target_language").toString())}};
        // Only the result lacks the translation; the job still holds it, so subtitles and
        // saveTranslation keep working.
        if (!job.script.omitTranslation) result.insert("translation", job.translation);
    } else {
        const bool dub = operation == "dub";
        result.insert("background", body.value("background"));
        result.insert("translation_reviewed", dub);
        result.insert("synthetic_voice", true);
        // Agrees with toneWav, which cuts at kMaxToneMs (655359): 600000 ms of audio plus 60000
        // extra is 660000, so the result is marked truncated.
        result.insert("truncated", job.audioMs + job.script.resultExtraMs > kMaxToneMs);
        result.insert("full_decode", true);
        result.insert("original_gain", body.value("original_gain"));
    }
    // Laid on last so that an override wins over the value computed above. Overrides reach neither
    // the status nor the stored translation.
    for (auto it = job.script.resultOverrides.begin(); it != job.script.resultOverrides.end(); ++it) {
        result.insert(it.key(), it.value());
    }
    job.state.insert("status", status);
    job.state.insert("result", result);
}

// The body must hold exactly "revision" and "units", with as many units as the stored translation.
// Shape is checked before the revision, so a malformed stale request gets 400, not 409.
VoiceReply VoiceBackend::saveTranslation(Import& job, const QJsonObject& body) {
    if (job.translation.isEmpty()) return refusal(409, "Aucune traduction à relire.");
    const QJsonArray units = body.value("units").toArray();
    if (body.size() != 2 || !body.value("revision").isString() || !body.value("units").isArray() ||
        units.size() != job.translation.value("units").toArray().size() ||
        !std::all_of(units.begin(), units.end(), hasExactUnitKeys)) {
        return refusal(400, "Unités de traduction invalides.");
    }
    // Guards against lost edits: if two clients both hold rev-1, the first save makes it rev-2 and
    // the second is told to reload.
    if (body.value("revision") != job.translation.value("revision")) {
        return refusal(409, "Cette traduction a changé. Rechargez son état.");
    }
    job.translation.insert("units", units);
    job.translation.insert("reviewed", true);
    // The counter is shared by all imports, so revisions are unique across them but may skip
    // numbers within one.
    job.translation.insert("revision", QString("rev-%1").arg(++revisions_));
    return json(200, job.translation);
}

VoiceReply VoiceBackend::content(const Import& job) const {
    // Transcribed and translated jobs end under other statuses and so have no audio. Processing an
    // import again also withdraws its audio until the new run succeeds.
    if (job.state.value("status") != "succeeded") return refusal(409, "Aucun résultat audio disponible.");
    // These are filler bytes, not a WAV file; they let a script choose the exact size of the
    // reply.
    if (job.script.contentBytes) return {200, "audio/wav", QByteArray(*job.script.contentBytes, 'R')};
    return {200, "audio/wav", toneWav(job.audioMs + job.script.resultExtraMs)};
}

VoiceReply VoiceBackend::subtitles(const Import& job, const RecordedVoiceRequest& request) const {
    if (QUrlQuery(request.query).queryItemValue("format") != "srt")
        return refusal(400, "Format de sous-titres inconnu.");
    // Depends on the translation alone, not on the job's status or on a review, so subtitles
    // remain available while a later dub is running.
    if (job.translation.isEmpty()) return refusal(409, "Aucune traduction disponible.");
    if (job.script.subtitleBytes)
        return {200, "application/x-subrip", QByteArray(*job.script.subtitleBytes, 'S')};
    return {200, "application/x-subrip", unitsToSrt(job.translation.value("units").toArray())};
}

}  // namespace kavro::backend
