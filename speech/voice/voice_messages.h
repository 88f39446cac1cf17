/*
 * Gathers the French texts shown to the user as named constants. They reach the screen either
 * directly, when the controller stores one in its status, or as the message of a FormatError that
 * the controller catches and copies there. Being inline constexpr, they can be included in several
 * source files without duplicate definitions.
 */
#pragma once

namespace kavro::voice_text {

// What the voice service's client, its job and the translation review tell the user, in one place
// so the same situation always reads the same.

// The service's answers, as the client reads them.
inline constexpr char kSignedOut[] = "Reconnectez votre compte Molvane.";
inline constexpr char kBadId[] = "Réponse Tembrin invalide.";
inline constexpr char kUnavailable[] = "Réponse Tembrin indisponible.";
inline constexpr char kRefused[] = "Accès ou traitement Tembrin refusé.";
// The figure is plain text and does not follow a limit set elsewhere.
inline constexpr char kUploadLimit[] = "Import Tembrin limité à 40 Mo.";
inline constexpr char kWrongUploadSize[] = "Taille d’import invalide.";
inline constexpr char kResultTooLarge[] = "Résultat Tembrin trop volumineux.";
inline constexpr char kSubtitlesTooLarge[] = "Sous-titres trop volumineux.";

// Before a job starts.
inline constexpr char kUnreachable[] =
    "Le moteur Tembrin n’est pas joignable. La transcription locale reste disponible.";
inline constexpr char kCheckExisting[] = "Vérifiez le traitement existant avant d’en démarrer un autre.";
// One text for several refusals of voiceStartRefusal: the wrong kind of clip, an impossible dub or
// an unknown voice.
inline constexpr char kChooseClip[] =
    "Choisissez un clip audio ou vidéo, une opération disponible et une voix compatible.";
// States the limit that kMaxClipMs enforces, so the two must change together.
inline constexpr char kFiveMinutes[] = "Sélectionnez un clip de cinq minutes maximum pour Tembrin.";

// While it runs and when it ends.
inline constexpr char kPreparing[] = "Préparation locale de l’audio sélectionné…";
inline constexpr char kProcessing[] = "Traitement par le moteur Tembrin…";
// Thrown when polling passes its 30-minute deadline. The job is still active then, so a new start
// is refused until a check or a cancel settles it.
inline constexpr char kStillRunning[] =
    "Le traitement continue côté Tembrin. Vérifiez le résultat avant de relancer.";
inline constexpr char kFailed[] = "Le traitement Tembrin n’a pas abouti.";
inline constexpr char kTranslated[] =
    "Traduction préparée. Relisez toutes les unités avant de générer le doublage.";
inline constexpr char kTranscribed[] = "Transcription Tembrin reçue. Relisez le texte avant génération.";
inline constexpr char kAudioReady[] = "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.";
// For a job that ended without an error but in a state the controller has no use for.
inline constexpr char kNoResult[] = "Le résultat Tembrin n’est pas disponible.";
// Covers the failures of a start that bring no message of their own.
inline constexpr char kServiceDown[] = "Traitement Tembrin indisponible. Aucun droit n’a été modifié.";
inline constexpr char kMixNotConfirmed[] =
    "Le moteur n’a pas confirmé le mixage avec la bande originale. Le montage est conservé.";

// Checking on a job, and cancelling it.
inline constexpr char kStillActive[] = "Traitement encore en cours. Aucun nouvel import n’est envoyé.";
inline constexpr char kRefreshed[] = "État Tembrin actualisé.";
// The check itself failed, so the job's last known state and any doubt about it remain.
inline constexpr char kNotConfirmed[] = "État non confirmé. Aucun traitement n’est relancé.";
// Speaks of a request because it also appears when the service did not answer the cancel.
inline constexpr char kCancelled[] = "Annulation demandée. Aucun résultat n’est ajouté automatiquement.";

// Adding and saving the result.
inline constexpr char kNotEditable[] = "Le montage n’est pas modifiable actuellement.";
inline constexpr char kClipChanged[] =
    "Le clip ou sa source a changé. Recommencez depuis sa nouvelle découpe.";
// Shown when the asset and the clip differ by more than kLengthToleranceMs; no edit has been
// applied at that point.
inline constexpr char kLengthMismatch[] =
    "La durée audio ne correspond pas au clip. Le montage original est conservé.";
inline constexpr char kVoiceAdded[] = "Voix ajoutée sur une piste dédiée. Le fichier source est conservé.";
inline constexpr char kAddFailed[] = "Impossible d’ajouter ce résultat. Le montage original est conservé.";
// Used for every failure of the subtitle download or save, whatever its cause.
inline constexpr char kSubtitlesNotSaved[] = "Enregistrement des sous-titres impossible.";

// The translation review.
inline constexpr char kMissingDraft[] = "Brouillon de traduction absent. Vérifiez le traitement existant.";
inline constexpr char kUnreviewed[] = "Relisez et validez la traduction avant de générer la voix.";
inline constexpr char kNotSaved[] = "La traduction n’a pas été enregistrée. Rechargez son état.";

}  // namespace kavro::voice_text
