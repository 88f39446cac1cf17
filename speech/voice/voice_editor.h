#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "document/edit/edit_command.h"
#include "document/project_asset.h"
#include "document/timeline_document.h"
#include "speech/voice/async_task.h"

namespace kavro {

// What the voice job needs of the open editor: its selection and document, the local media files,
// its edit gate and media-item creation. The editor controller provides it.
class VoiceEditor {
public:
    virtual ~VoiceEditor() = default;

    virtual std::optional<TimelineClip> selectedClip() const = 0;
    virtual const TimelineDocument& currentDocument() const = 0;
    // The local file of a media item, when it has one.
    virtual std::optional<QString> mediaPathOf(const std::string& assetId) const = 0;
    virtual bool isEditingAllowed() const = 0;
    // A media item made from a file after probing it; a FormatError carries the refusal.
    virtual Async<ProjectAsset> createMediaAsset(QString path, std::string label) = 0;
    virtual void recordMediaPath(const std::string& assetId, const QString& path) = 0;
    // One edit through the editor's gate; a refusal becomes the editor's notice.
    virtual void applyEdit(const EditCommand& edit) = 0;
    // The editor's current notice (status message), if it holds one.
    virtual std::optional<std::string> editorNotice() const = 0;
};

// The media tool the voice job runs to cut a clip's audio.
class VoiceMediaTools {
public:
    virtual ~VoiceMediaTools() = default;
    // Runs ffmpeg with these arguments; yields its exit code (-1 when it could not run).
    virtual Async<int> runFfmpeg(QStringList arguments) = 0;
};

// The clock of the job's polling: its 1-second waits and its 30-minute deadline.
class VoiceClock {
public:
    virtual ~VoiceClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual Async<void> sleep(int ms) = 0;
};

// Where the job keeps its temporary audio and writes the downloaded results.
struct VoiceFolders {
    QString temporary;
    QString documents;
};

// Saves bytes to a file the user picks (suggested name, extension); a FormatError carries a refusal.
using VoiceFileSaver = std::function<Async<void>(QByteArray bytes, QString suggestedName, QString extension)>;

}  // namespace kavro
