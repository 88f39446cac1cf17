#pragma once

#include <QPointer>
#include <QWidget>

#include "workspace/editor_screen/editor_layout.h"
#include "workspace/editor_screen/panel_sheet.h"

class QPushButton;

namespace kavro {

class PanelSheet;
class PanelSplitter;

// The four panels of the workspace arranged by computeEditorLayout each time the widget is laid
// out. In the narrow layout the inspector and the media bin are hidden and open on demand in a
// bottom sheet through the "Paramètres" and "Projet" buttons.
class EditorLayoutWidget : public QWidget {
    Q_OBJECT
public:
    struct Panels {
        QWidget* inspector;
        QWidget* monitor;
        QWidget* mediaBin;
        QWidget* timeline;
    };

    explicit EditorLayoutWidget(Panels panels, QWidget* parent = nullptr);

    const EditorLayoutSizes& sizes() const { return sizes_; }
    const EditorLayout& currentLayout() const { return layout_; }
    PanelSheet* openSheet() const { return sheet_; }
    QPushButton* inspectorButton() const { return inspectorButton_; }
    QPushButton* mediaBinButton() const { return mediaBinButton_; }

    // Opens the inspector or the media bin in a bottom sheet over the window (narrow layout).
    void openPanelSheet(QWidget* panel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* sheetButton(const QString& label, QWidget* panel);
    void setSizes(const EditorLayoutSizes& sizes);
    void applyLayout();
    void takeBack(QWidget* panel);

    Panels panels_;
    EditorLayoutSizes sizes_;
    EditorLayout layout_;
    PanelSplitter* leftSplitter_;
    PanelSplitter* rightSplitter_;
    PanelSplitter* rowSplitter_;
    QWidget* buttonRow_;
    QPushButton* inspectorButton_;
    QPushButton* mediaBinButton_;
    QPointer<PanelSheet> sheet_;
};

}  // namespace kavro
