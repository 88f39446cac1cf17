/*
 * Sends typed text out as changed copies of the clip and takes text from outside back in, without
 * letting the two directions trigger each other.
 */
#include "workspace/inspector/clip_text_field.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include "workspace/inspector/inspector_style.h"

namespace kavro {

ClipTextField::ClipTextField(const TimelineClip& clip, bool editable, ClipChangeCallback onChange,
                             QWidget* parent)
    : QPlainTextEdit(parent), clip_(clip), onChange_(std::move(onChange)) {
    setObjectName("clipTextField");
    setPlaceholderText("Votre texte");
    setFont(inspectorFont(12));
    setFixedHeight(84);
    setPlainText(QString::fromStdString(clip.text));
    moveCursor(QTextCursor::End);
    setEnabled(editable);
    // Connected after the first fill, so that showing the clip's text does not count as an edit.
    connect(this, &QPlainTextEdit::textChanged, this, &ClipTextField::onTextEdited);
}

void ClipTextField::setClip(const TimelineClip& clip, bool editable) {
    const QString text = QString::fromStdString(clip.text);
    const bool otherClip = clip.id != clip_.id;
    // Our own edits come back equal to the field; a blank field keeps its blank while the clip
    // keeps its last text.
    const bool changedElsewhere = clip.text != clip_.text && text != toPlainText();
    // Replaced even when the text stays as it is: the next edit copies clip_, and an outdated copy
    // would bring back old values of the clip's other properties.
    clip_ = clip;
    setEnabled(editable);
    if (!otherClip && !changedElsewhere) return;
    // Without this, setPlainText would emit textChanged and send the incoming text back as a new
    // edit.
    const QSignalBlocker quiet(this);
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void ClipTextField::onTextEdited() {
    const QString text = toPlainText();
    if (text.trimmed().isEmpty() || !onChange_) return;
    onChange_(copyClipWith(clip_, {.text = text.toStdString()}));
}

}  // namespace kavro
