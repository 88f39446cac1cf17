/*
 * Sends drag, drop and leave events straight to the overlay and checks its dragging state and what
 * reaches its drop callback. The fixture's helpers share one set of file URLs. A delivered drop is
 * recorded in a list, and a flag answers the overlay's question whether its screen is the current
 * one.
 */
#include "shell/app/drop_import_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace kavro {
namespace {

struct Drop {
    QStringList paths;
    QPointF position;
};

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        mime.setUrls({QUrl::fromLocalFile("/v/a.mp4"), QUrl::fromLocalFile("/v/b.wav")});
        overlay.resize(400, 300);
    }

    // sendEvent returns once the overlay has handled the event, so its answer can be read at once.
    bool dragEnter() {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&overlay, &event);
        return event.isAccepted();
    }

    void drop(QPointF at) {
        QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&overlay, &event);
    }

    // The data, the list and the flag are declared before the overlay, so they outlive it and its
    // callbacks.
    QMimeData mime;
    std::vector<Drop> drops;
    bool current = true;
    DropImportOverlay overlay{new QLabel("corps"),
                              [this](const QStringList& p, QPointF at) {
                                  drops.push_back({p, at});
                              },
                              [this] { return current; }};
};

TEST_F(OverlayTest, DropGivesThePathsInOrderAndThePosition) {
    EXPECT_TRUE(dragEnter());
    EXPECT_TRUE(overlay.dragging());
    drop({120, 80});
    EXPECT_FALSE(overlay.dragging());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].paths, (QStringList{"/v/a.mp4", "/v/b.wav"}));
    EXPECT_EQ(drops[0].position, QPointF(120, 80));
}

// The layer shows only during a drag, over the body, also once the window is on screen.
TEST_F(OverlayTest, TheLayerCoversTheBodyOnlyWhileADragIsOver) {
    overlay.show();
    QApplication::processEvents();
    auto* layer = overlay.findChild<QLabel*>("dropLayer");
    QLabel* body = nullptr;
    for (QLabel* label : overlay.findChildren<QLabel*>())
        if (label->text() == "corps") body = label;
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(body, nullptr);
    // isVisible is true only when the parents are shown too, so the overlay had to be shown first
    // for this to mean anything.
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(body->isVisible());
    dragEnter();
    QApplication::processEvents();
    EXPECT_TRUE(layer->isVisible());
    // Qt paints siblings in list order, so the last child lies on top.
    EXPECT_EQ(overlay.children().last(), layer);  // drawn over the body
}

TEST_F(OverlayTest, LeavingEndsTheHighlight) {
    dragEnter();
    QDragLeaveEvent leave;
    QApplication::sendEvent(&overlay, &leave);
    EXPECT_FALSE(overlay.dragging());
}

TEST_F(OverlayTest, RefusedWhileDisabledOrCoveredByAnotherScreen) {
    overlay.setDropEnabled(false);
    EXPECT_FALSE(dragEnter());
    // A drop is sent although the drag was refused, to show that the drop itself is refused too.
    drop({1, 1});
    // Enabled again, so the second refusal can come only from the other screen.
    overlay.setDropEnabled(true);
    current = false;
    EXPECT_FALSE(dragEnter());
    EXPECT_FALSE(overlay.dragging());
    drop({1, 1});
    EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace kavro
