#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace kavro {

// Wraps a screen's body and takes files dropped on it: while a drag is over it a frame and a
// translucent layer with "Déposer pour importer dans le montage" cover the child. Drops are
// accepted only while enabled and while the screen is the top-most one.
class DropImportOverlay : public QWidget {
    Q_OBJECT
public:
    using FilesDropped = std::function<void(const QStringList& paths, QPointF position)>;
    using IsCurrentScreen = std::function<bool()>;

    DropImportOverlay(QWidget* child, FilesDropped onFilesDropped, IsCurrentScreen isCurrentScreen = {},
                      QWidget* parent = nullptr);

    void setDropEnabled(bool enabled) { enabled_ = enabled; }
    bool dragging() const { return dragging_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrops() const;
    void setDragging(bool dragging);

    FilesDropped onFilesDropped_;
    IsCurrentScreen isCurrentScreen_;
    QWidget* layer_;
    bool enabled_ = true;
    bool dragging_ = false;
};

}  // namespace kavro
