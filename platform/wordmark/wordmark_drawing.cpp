/*
 * Turns the wordmark text into coloured paths in two stages. WordmarkDrawing::read splits the text
 * at blanks and checks the four header tokens, then a CommandReader walks the remaining tokens
 * with one shared cursor and gathers path segments into a current group. An F command or the end
 * of reading moves that group to the result. How a command ends, read, truncated or unknown,
 * decides whether the group in progress is kept.
 */
#include "platform/wordmark/wordmark_drawing.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x00, 0xC9, 0xED);

// Decimal numbers as the format writes them: optional minus, digits, optional point and digits.
std::optional<double> readNumber(const QString& token) {
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!pattern.match(token).hasMatch()) return std::nullopt;
    const double value = token.toDouble();
    // A long run of digits passes the pattern but can overflow to infinity.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The match is case-sensitive, and a word other than "white" gives the accent instead of an error.
QColor colorNamed(const QString& word) { return word == QLatin1String("white") ? kWhite : kAccent; }

// Keeps a reference to the token list, which must outlive it, and adds to the same group list
// throughout, so one reader serves one pass.
class CommandReader {
public:
    explicit CommandReader(const QStringList& tokens) : tokens_(tokens) {}

    QList<WordmarkFillGroup> readFrom(qsizetype first) {
        next_ = first;
        current_.color = kWhite;
        // QPainterPath starts with the odd-even rule, so each new group's path has to be switched
        // to winding fill.
        current_.path.setFillRule(Qt::WindingFill);
        while (next_ < tokens_.size()) {
            const Step step = readCommand();
            // Returns without closeGroup(), which is what drops the group in progress.
            if (step == Step::Unknown) return groups_;
            if (step == Step::Truncated) break;
        }
        closeGroup();
        return groups_;
    }

private:
    enum class Step { Read, Truncated, Unknown };

    Step readCommand() {
        const QString command = tokens_[next_++];
        if (command == QLatin1String("F")) return readFill();
        if (command == QLatin1String("M"))
            return readPoints(1, [this](const QList<QPointF>& p) { current_.path.moveTo(p[0]); });
        if (command == QLatin1String("L"))
            return readPoints(1, [this](const QList<QPointF>& p) { current_.path.lineTo(p[0]); });
        if (command == QLatin1String("C")) {
            return readPoints(3,
                              [this](const QList<QPointF>& p) { current_.path.cubicTo(p[0], p[1], p[2]); });
        }
        if (command == QLatin1String("Z")) {
            current_.path.closeSubpath();
            return Step::Read;
        }
        return Step::Unknown;
    }

    Step readFill() {
        // Checked before closeGroup(): closing first and then stopping would leave the path in
        // current_, and readFrom would append it a second time.
        if (next_ >= tokens_.size()) return Step::Truncated;
        closeGroup();
        current_ = WordmarkFillGroup{colorNamed(tokens_[next_++]), QPainterPath()};
        current_.path.setFillRule(Qt::WindingFill);
        return Step::Read;
    }

    template <typename AddToPath>
    Step readPoints(int count, AddToPath addToPath) {
        // Points are collected first and added to the path together, so a C whose third point is
        // bad leaves no part of the curve behind.
        QList<QPointF> points;
        for (int i = 0; i < count; ++i) {
            // A point needs two tokens: with "L 5" at the end, next_ is the last index and next_ +
            // 1 equals the size.
            if (next_ + 1 >= tokens_.size()) return Step::Truncated;
            const std::optional<double> x = readNumber(tokens_[next_]);
            const std::optional<double> y = readNumber(tokens_[next_ + 1]);
            if (!x || !y) return Step::Truncated;
            points.append(QPointF(*x, *y));
            next_ += 2;
        }
        addToPath(points);
        return Step::Read;
    }

    // An empty group paints nothing, so it is not kept.
    void closeGroup() {
        // QPainterPath also counts a path holding a lone M as empty.
        if (!current_.path.isEmpty()) groups_.append(current_);
    }

    const QStringList& tokens_;
    qsizetype next_ = 0;
    WordmarkFillGroup current_;
    QList<WordmarkFillGroup> groups_;
};

}  // namespace

WordmarkDrawing WordmarkDrawing::read(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = text.split(blanks, Qt::SkipEmptyParts);
    WordmarkDrawing drawing;
    if (tokens.size() < 4 || tokens[0] != QLatin1String("KAVROPATH") || tokens[1] != QLatin1String("1")) {
        return drawing;
    }
    const std::optional<double> width = readNumber(tokens[2]);
    const std::optional<double> height = readNumber(tokens[3]);
    if (!width || !height || *width <= 0 || *height <= 0) return drawing;
    // Set only after both sides proved positive, so a drawing with groups has a size that can be
    // divided by.
    drawing.designSize_ = QSizeF(*width, *height);
    drawing.groups_ = CommandReader(tokens).readFrom(4);
    return drawing;
}
