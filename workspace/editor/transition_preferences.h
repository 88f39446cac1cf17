#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "workspace/editor/editor_services.h"

namespace kavro {

// The default transition of one editor: "dissolve" for 500 ms until the stored preference loads or
// the user picks another. A stored preference that arrives after the user's choice is dropped.
class TransitionPreferences : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kShortestMs = 34;
    static constexpr qint64 kLongestMs = 5000;

    explicit TransitionPreferences(std::shared_ptr<TransitionPreferencesSource> source,
                                   QObject* parent = nullptr);

    const QString& kind() const { return kind_; }
    qint64 durationMs() const { return durationMs_; }
    bool isSetByUser() const { return setByUser_; }

    // The user's choice, kept for this editor and saved after the saves before it, whatever their
    // outcome, so the file ends with the last choice. The future tells whether this save was
    // written. Refuses a kind that is not a preset or a duration outside 34 .. 5000 ms with
    // "Transition par défaut invalide." (a FormatError), changing nothing.
    QFuture<bool> setDefaultTransition(const TransitionDefault& preference);
    void dispose() { disposed_ = true; }

signals:
    void changed();

private:
    void applyLoaded(const std::optional<TransitionDefault>& loaded);

    std::shared_ptr<TransitionPreferencesSource> source_;
    QString kind_ = QStringLiteral("dissolve");
    qint64 durationMs_ = 500;
    bool setByUser_ = false;
    bool disposed_ = false;
    QFuture<bool> saveChain_;
};

// The stored form: a JSON object of at most 1024 bytes with "kind" "dissolve", "dip" or "slide" and
// an integer "durationMs" from 34 to 5000; anything else is no preference.
std::optional<TransitionDefault> parseTransitionPreferences(const QByteArray& bytes);
// {"kind":"dip","durationMs":800}: compact, the kind first.
QByteArray encodeTransitionPreferences(const TransitionDefault& preference);

// "transition-preferences.json" in the given folder (the application support folder), created
// with its parents when first saved.
std::shared_ptr<TransitionPreferencesSource> makeFileTransitionPreferencesSource(const QString& folder);

}  // namespace kavro
