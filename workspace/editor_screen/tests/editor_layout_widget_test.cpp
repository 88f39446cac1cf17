/*
 * Drives the editor layout through real Qt widgets and checks what a user would see. Each test
 * builds its own rig, sizes the window, sends clicks, drags or keys, then reads widths, visibility
 * and parent widgets. Panels count as lent or returned by whose child they are at that moment.
 */
#include "workspace/editor_screen/editor_layout_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/testing/test_application_environment.h"
#include "workspace/editor_screen/panel_frame.h"
#include "workspace/editor_screen/panel_sheet.h"

KAVRO_QT_TEST_APPLICATION(QApplication);

namespace kavro {
namespace {

// Members initialise in declaration order, so the window and the four panels must stand above the
// layout, whose constructor receives them.
struct LayoutRig {
    QWidget window;
    PanelFrame* inspector = new PanelFrame("Paramètres");
    PanelFrame* monitor = new PanelFrame("Moniteur");
    PanelFrame* mediaBin = new PanelFrame("Projet");
    PanelFrame* timeline = new PanelFrame("Timeline");
    EditorLayoutWidget* layout = new EditorLayoutWidget({inspector, monitor, mediaBin, timeline}, &window);

    // Sets the layout's geometry by hand, since the window has no layout manager to do it.
    // Processing events delivers the pending show and resize work before a test reads any
    // geometry.
    void resize(int width, int height) {
        window.resize(width, height);
        layout->setGeometry(0, 0, width, height);
        window.show();
        QApplication::processEvents();
    }
};

TEST(EditorLayoutWidget, SwitchesBetweenWideAndNarrowAtTheWidth) {
    LayoutRig rig;
    rig.resize(1050, 800);
    EXPECT_TRUE(rig.inspector->isVisible());
    EXPECT_TRUE(rig.mediaBin->isVisible());
    EXPECT_FALSE(rig.layout->inspectorButton()->isVisible());
    EXPECT_EQ(rig.inspector->width(), 270);
    EXPECT_EQ(rig.mediaBin->width(), 300);

    // One pixel below 1050 is already narrow: the side panels go and the monitor takes the full
    // 1049.
    rig.resize(1049, 800);
    EXPECT_FALSE(rig.inspector->isVisible());
    EXPECT_FALSE(rig.mediaBin->isVisible());
    EXPECT_TRUE(rig.layout->inspectorButton()->isVisible());
    EXPECT_EQ(rig.layout->mediaBinButton()->text(), "Projet");
    EXPECT_EQ(rig.monitor->width(), 1049);
}

TEST(EditorLayoutWidget, DraggingTheLeftSplitterWidensTheInspectorUpToItsLimit) {
    LayoutRig rig;
    rig.resize(1600, 900);
    auto* splitter = rig.layout->findChild<QWidget*>("leftSplitter");
    ASSERT_NE(splitter, nullptr);
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(4, 50));
    // From x = 4 to x = 34 is a drag of 30, so the inspector grows from 270 to 300.
    QTest::mouseMove(splitter, QPoint(34, 50));
    EXPECT_EQ(rig.inspector->width(), 300);
    // This drag asks for far more than the limit, so the width stops at 420.
    QTest::mouseMove(splitter, QPoint(400, 50));
    EXPECT_EQ(rig.inspector->width(), 420);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(400, 50));
    EXPECT_EQ(rig.layout->sizes().leftWidth, 420);
}

TEST(EditorLayoutWidget, ANarrowSheetLendsThePanelAndGivesItBack) {
    LayoutRig rig;
    rig.resize(800, 900);
    rig.layout->inspectorButton()->click();
    PanelSheet* sheet = rig.layout->openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(rig.inspector->parentWidget(), sheet);
    EXPECT_TRUE(rig.inspector->isVisible());
    EXPECT_EQ(sheet->sheetRect().height(), 675);  // 75 % of the window

    // A second button press while the sheet is open opens nothing more.
    rig.layout->mediaBinButton()->click();
    EXPECT_EQ(rig.mediaBin->parentWidget(), rig.layout);

    QTest::keyClick(sheet, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(rig.inspector->parentWidget(), rig.layout);
    EXPECT_FALSE(rig.inspector->isVisible());  // still narrow
    // Widening must bring back the panel that the sheet borrowed, without another click.
    rig.resize(1200, 900);
    EXPECT_TRUE(rig.inspector->isVisible());
}

}  // namespace
}  // namespace kavro
