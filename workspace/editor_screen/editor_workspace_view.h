#pragma once

#include <QWidget>
#include <functional>

#include "workspace/editor_screen/editor_header.h"
#include "workspace/export_dialogs/export_status.h"
#include "workspace/export_dialogs/export_status_panel.h"

namespace kavro {

class EditorController;
class EditorLayoutWidget;
class EditorStatusLine;
class PanelFrame;

// The editor screen's body as the user sees it: the header on top, then a column of the status
// line and the workspace of four panels laid out by window size. The export status card floats
// over the monitor's upper right corner, so it never pushes the layout past the window. The column
// can be wrapped (the drop target goes around it).
class EditorWorkspaceView : public QWidget {
    Q_OBJECT
public:
    using WrapColumn = std::function<QWidget*(QWidget* column)>;

    EditorWorkspaceView(EditorController& controller, EditorHeaderActions actions,
                        std::function<void()> cancelExport, const WrapColumn& wrapColumn = {},
                        QWidget* parent = nullptr);

    EditorHeader& header() const { return *header_; }
    EditorStatusLine& statusLine() const { return *statusLine_; }
    EditorLayoutWidget& layoutWidget() const { return *layout_; }
    ExportStatusPanel& exportPanel() const { return *exportPanel_; }
    PanelFrame& inspector() const { return *inspector_; }
    PanelFrame& monitor() const { return *monitor_; }
    PanelFrame& mediaBin() const { return *mediaBin_; }
    PanelFrame& timeline() const { return *timeline_; }

    void setExportState(const ExportStatus& state, const ExportTimeReading& times);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorHeader* header_;
    EditorStatusLine* statusLine_;
    PanelFrame* inspector_;
    PanelFrame* monitor_;
    PanelFrame* mediaBin_;
    PanelFrame* timeline_;
    EditorLayoutWidget* layout_;
    ExportStatusPanel* exportPanel_;

    void placeExportPanel();
};

}  // namespace kavro
