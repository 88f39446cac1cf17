/*
 * Paints small wordmark texts into transparent images and reads single pixels back, so most checks
 * cover the reader and the painter together. The paintWordmark helpers do the setup; the test of
 * the shipped asset also inspects the parsed groups directly, and two tests make a painter object
 * of their own. The sampled pixels are ones a shape covers wholly or not at all, because
 * antialiasing blends the pixels an edge runs through.
 */
#include "platform/wordmark/wordmark_painter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <limits>

namespace {

// The whole design box as one square path: what is painted shows where the box lands.
const QString kFullBox =
    QStringLiteral("KAVROPATH 1 5688 1545\r\nM 0 0\r\nL 5688 0\r\nL 5688 1545\r\nL 0 1545\r\nZ\r\n");
// Exact comparison with pixel() works because these are fully opaque or fully transparent: the
// premultiplied image format rounds colour only at partial alpha.
const QRgb kWhite = qRgba(255, 255, 255, 255);
const QRgb kAccent = qRgba(0, 0xC9, 0xED, 255);
const QRgb kNothing = qRgba(0, 0, 0, 0);

// The image size and the area are separate so that a test can hand the painter an unusable area
// and still have a valid image to look at.
QImage paintWordmark(const QString& text, QSize imageSize, QSizeF area) {
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the blank checks would read
    // random pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    WordmarkPainter(text).paint(painter, area);
    return image;
}

QImage paintWordmark(const QString& text, QSize size = QSize(200, 100)) {
    return paintWordmark(text, size, QSizeF(size));
}

// Looks at alpha alone, so even a faint antialiased trace of a shape counts as painted.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) return false;
        }
    }
    return true;
}

// A failed open is recorded but does not stop the caller: the text is then empty, the drawing has
// no groups, and the ASSERT on the group count ends that test.
QString readAsset() {
    QFile file(QStringLiteral(KAVRO_WORDMARK_ASSET));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromLatin1(file.readAll());
}

// The three areas cover the cases of the fit: limited by width with a wide and with a square area,
// then limited by height. An edge rarely falls on a pixel boundary. In the first case the top is
// at about 22.84, so row 22 is partly covered; the samples are row 21, which is untouched, and row
// 24, which is full.
TEST(WordmarkPainter, FitsTheDesignBoxIntoTheAreaAndCentresIt) {
    // The edges of the painted box, a pixel inside and a pixel outside each of them.
    const struct {
        const char* what;
        QSize area;
        QList<QPoint> inside;
        QList<QPoint> outside;
    } cases[] = {
        // s = 200 / 5688 ≈ 0.035162: 200 wide, about 54.32 high, shifted about 22.84 down.
        {"wide area", QSize(200, 100), {{100, 24}, {0, 50}, {199, 50}, {100, 76}}, {{100, 21}, {100, 78}}},
        // s ≈ 0.070323: shifted about 145.68 down, 108.65 high, no horizontal shift.
        {"square area",
         QSize(400, 400),
         {{200, 147}, {0, 200}, {399, 200}, {200, 253}},
         {{200, 144}, {200, 256}}},
        // s = 100 / 1545: 368.16 wide, shifted 15.92 right.
        {"flat area", QSize(400, 100), {{17, 50}, {382, 50}, {200, 0}, {200, 99}}, {{14, 50}, {385, 50}}},
    };
    for (const auto& c : cases) {
        const QImage image = paintWordmark(kFullBox, c.area);
        for (const QPoint& p : c.inside)
            EXPECT_EQ(image.pixel(p), kWhite) << c.what << " " << p.x() << "," << p.y();
        for (const QPoint& p : c.outside)
            EXPECT_EQ(image.pixel(p), kNothing) << c.what << " " << p.x() << "," << p.y();
    }
}

// Each text but the first two carries a square that would show if its header were accepted. The
// magic word and the version are compared as text, so lower case and "1.0" both fail. The 400
// nines match the number pattern but overflow a double to infinity, which the reader refuses
// separately. A width of -10 does read as a number and is turned down by the positive size rule.
TEST(WordmarkPainter, TextsThatAreShortOrMalformedDrawNothing) {
    const QString shape = QStringLiteral(" M 0 0 L 10 0 L 10 10 L 0 10 Z");
    const QStringList texts = {
        QString(),
        QStringLiteral("KAVROPATH 1 10"),
        QStringLiteral("KAVROPATX 1 10 10") + shape,
        QStringLiteral("kavropath 1 10 10") + shape,
        QStringLiteral("KAVROPATH 2 10 10") + shape,
        QStringLiteral("KAVROPATH 1.0 10 10") + shape,
        QStringLiteral("KAVROPATH 1 0 10") + shape,
        QStringLiteral("KAVROPATH 1 10 0") + shape,
        QStringLiteral("KAVROPATH 1 -10 10") + shape,
        QStringLiteral("KAVROPATH 1 nan 10") + shape,
        QStringLiteral("KAVROPATH 1 inf 10") + shape,
        QStringLiteral("KAVROPATH 1 10 1e3") + shape,
        QStringLiteral("KAVROPATH 1 ") + QString(400, QLatin1Char('9')) + QStringLiteral(" 10") + shape,
    };
    for (const QString& text : texts)
        EXPECT_TRUE(isBlank(paintWordmark(text, QSize(20, 20)))) << text.left(60).toStdString();
}

// The text is valid here, so a blank image can come only from the area check. Zero and negative
// sides fail the comparison with 0. An infinite height needs the finite check: the scale would
// still be 200 / 5688, but the vertical shift would be infinite.
TEST(WordmarkPainter, AnAreaOfZeroOrNonFiniteSizeDrawsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const QSizeF area :
         {QSizeF(0, 100), QSizeF(200, 0), QSizeF(-200, 100), QSizeF(nan, 100), QSizeF(200, inf)}) {
        EXPECT_TRUE(isBlank(paintWordmark(kFullBox, QSize(200, 100), area)))
            << area.width() << " x " << area.height();
    }
}

// Pins the order of the groups as well as their colours, since the painter fills them in list
// order. The bounding boxes must stay inside the design box because the painter does not clip, and
// a shape beyond it would spill over the fitted area.
TEST(WordmarkPainter, TheShippedWordmarkHasWhiteLettersThenTheAccent) {
    const WordmarkDrawing drawing = WordmarkDrawing::read(readAsset());
    EXPECT_EQ(drawing.designSize(), QSizeF(5688, 1545));
    ASSERT_EQ(drawing.groups().size(), 2);
    EXPECT_EQ(drawing.groups()[0].color, QColor(255, 255, 255));
    EXPECT_EQ(drawing.groups()[1].color, QColor(0, 0xC9, 0xED));
    EXPECT_EQ(drawing.groups()[0].path.fillRule(), Qt::WindingFill);
    const QRectF box(0, 0, 5688, 1545);
    for (const WordmarkFillGroup& group : drawing.groups())
        EXPECT_TRUE(box.contains(group.path.boundingRect()));

    const QImage image = paintWordmark(readAsset(), QSize(404, 124));
    EXPECT_FALSE(isBlank(image));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // no background
}

// In the last case the first F opens a cyan group that gets no path before the second F replaces
// it, so it is dropped and the square is white.
TEST(WordmarkPainter, ColoursFollowTheFillWords) {
    const QString square = QStringLiteral(" M 0 0 L 10 0 L 10 10 L 0 10 Z");
    struct Case {
        QString commands;
        QRgb expected;
    } cases[] = {
        {square, kWhite},                              // no F at all: white
        {QStringLiteral("F white") + square, kWhite},  // F first fills an empty path: nothing shows
        {QStringLiteral("F cyan") + square, kAccent},
        {QStringLiteral("F black") + square, kAccent},  // any other word is the accent, not black
        {QStringLiteral("F cyan F white") + square, kWhite},
    };
    for (const Case& c : cases) {
        const QImage image = paintWordmark(QStringLiteral("KAVROPATH 1 10 10 ") + c.commands, QSize(10, 10));
        EXPECT_EQ(image.pixel(5, 5), c.expected) << c.commands.toStdString();
    }
}

// The cyan half covers x from 0 to 5 on top of the full white square: x = 2 lies under both groups
// and shows the later one, x = 7 lies in the white one alone.
TEST(WordmarkPainter, LaterGroupsPaintOverEarlierOnes) {
    const QImage image = paintWordmark(
        QStringLiteral(
            "KAVROPATH 1 10 10 F white M 0 0 L 10 0 L 10 10 L 0 10 Z F cyan M 0 0 L 5 0 L 5 10 L 0 10 Z"),
        QSize(10, 10));
    EXPECT_EQ(image.pixel(2, 5), kAccent);
    EXPECT_EQ(image.pixel(7, 5), kWhite);
}

// The overlap of the squares runs from 40 to 60 on both axes, so (50, 50) has winding number 2;
// the odd-even rule would leave a hole there. The curve peaks halfway at y = (100 + 3 * 70 + 3 *
// 70 + 100) / 8 = 77.5, so (15, 90) is under it and (2, 75) above it.
TEST(WordmarkPainter, CurvesAndWindingFillSubPathsOfOneGroup) {
    // Two sub-paths with the same direction overlap: non-zero winding keeps the overlap filled.
    const QImage image = paintWordmark(
        QStringLiteral(
            "KAVROPATH 1 100 100 M 0 0 L 60 0 L 60 60 L 0 60 Z M 40 40 L 100 40 L 100 100 L 40 100 Z "
            "M 0 100 C 0 70 30 70 30 100 Z"),
        QSize(100, 100));
    EXPECT_EQ(image.pixel(50, 50), kWhite);
    EXPECT_EQ(image.pixel(80, 20), kNothing);
    EXPECT_EQ(image.pixel(15, 90), kWhite);  // inside the curve's bulge
    EXPECT_EQ(image.pixel(2, 75), kNothing);
}

// Line ends, tabs and leading or trailing blanks must not yield empty tokens, which would shift
// the header positions and the coordinate pairs.
TEST(WordmarkPainter, BlanksBetweenTokensChangeNothing) {
    const QString compact = QStringLiteral("KAVROPATH 1 10 10 F cyan M 0 0 L 10 0 L 5 10 Z");
    const QString spread = QStringLiteral(
        "\t KAVROPATH\r\n1   10\t10\n\n\r\n  F  cyan\r\nM 0 0\t\tL 10 0\n\n L 5 10 \r\n Z \r\n\r\n");
    EXPECT_EQ(paintWordmark(compact), paintWordmark(spread));
}

// "F cyan" closes the white left half before the unknown X is met, so the white group is kept,
// while the cyan right half is still in progress and is lost.
TEST(WordmarkPainter, AnUnknownCommandDropsTheGroupInProgressAndRestoresThePainter) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    WordmarkPainter(
        QStringLiteral(
            "KAVROPATH 1 10 10 M 0 0 L 5 0 L 5 10 L 0 10 Z F cyan M 5 0 L 10 0 L 10 10 L 5 10 Z X 1 2"))
        .paint(painter, QSizeF(10, 10));
    EXPECT_TRUE(painter.transform().isIdentity());
    painter.fillRect(QRectF(0, 0, 1, 1), Qt::red);  // later painting is not scaled
    painter.end();
    EXPECT_EQ(image.pixel(2, 5), kWhite);
    EXPECT_EQ(image.pixel(7, 5), kNothing);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), kWhite);
}

// The white square after the bad number would cover the cyan one if reading went on, so a cyan
// pixel shows both that reading stopped and that the open group was kept. The gathered outline has
// no Z, but filling closes it implicitly.
TEST(WordmarkPainter, ANumberThatDoesNotReadEndsReadingButFillsWhatWasGathered) {
    const QString cyanSquare = QStringLiteral("KAVROPATH 1 10 10 F cyan M 0 0 L 10 0 L 10 10 L 0 10 ");
    const QString whiteSquare = QStringLiteral(" F white M 0 0 L 10 0 L 10 10 L 0 10 Z");
    for (const QString& stop : {QStringLiteral("L 5 x"), QStringLiteral("L 5 -"),
                                QStringLiteral("C 1 2 3 4 5 .5"), QStringLiteral("M 1,5 2")}) {
        const QImage image = paintWordmark(cyanSquare + stop + whiteSquare, QSize(10, 10));
        EXPECT_EQ(image.pixel(2, 8), kAccent) << stop.toStdString();
    }
    // Here the text simply ends inside a command. A lone F without its colour word must leave the
    // current group as it is.
    for (const QString& end : {QStringLiteral("L 5"), QStringLiteral("C 1 2 3"), QStringLiteral("F")}) {
        const QImage image = paintWordmark(cyanSquare + end, QSize(10, 10));
        EXPECT_EQ(image.pixel(2, 8), kAccent) << end.toStdString();
    }
}

// The comparison is by text, not by drawing: the trailing blank changes no token, yet it asks for
// a repaint.
TEST(WordmarkPainter, RepaintsOnlyWhenTheTextDiffers) {
    const WordmarkPainter painter(kFullBox);
    EXPECT_FALSE(painter.shouldRepaint(WordmarkPainter(kFullBox)));
    EXPECT_TRUE(painter.shouldRepaint(WordmarkPainter(kFullBox + QStringLiteral(" "))));
}

}  // namespace
