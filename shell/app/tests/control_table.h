#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdio>

namespace kavro::test {

// The rows of an assembled-editor test: which control, what the test did with it and what came of
// it, printed as one table when the test ends so that a run shows every control's effect.
class ControlTable {
public:
    explicit ControlTable(QString title) : title_(std::move(title)) {}
    ~ControlTable() {
        std::printf("\n%s\n| control | what the test does | observed effect |\n|---|---|---|\n",
                    qPrintable(title_));
        for (const QString& row : rows_) std::printf("%s\n", qPrintable(row));
    }

    // Records the row; a control without an effect fails the test.
    void row(const QString& control, const QString& action, bool effectSeen, const QString& effect) {
        EXPECT_TRUE(effectSeen) << control.toStdString() << ": " << effect.toStdString();
        // At once too, so that a run that stalls later still shows how far it came.
        std::fprintf(stderr, "control %s: %s\n", qPrintable(control), effectSeen ? "seen" : "NOT SEEN");
        rows_ << QStringLiteral("| %1 | %2 | %3%4 |")
                     .arg(control, action, effectSeen ? QString() : QStringLiteral("NOT SEEN: "), effect);
    }

private:
    QString title_;
    QStringList rows_;
};

}  // namespace kavro::test
