#pragma once

#include <QFrame>
#include <QString>

class QVBoxLayout;

namespace kavro {

// The frame of one workspace panel: its title above a body. The panels' own content is set into
// the body by whoever builds that panel; until then the body stays empty.
class PanelFrame : public QFrame {
    Q_OBJECT
public:
    explicit PanelFrame(const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    // Puts `content` in the body, replacing what was there.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

private:
    QString title_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
};

}  // namespace kavro
