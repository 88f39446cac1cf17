#pragma once

#include <QAbstractButton>

// The installer's owner-drawn button: a rounded face (corner diameter a third of the height) on
// the screen's background, its label centred on one line, a dotted focus frame inset by 4.
// The primary button is the accent-coloured one.
class InstallerButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Kind { Primary, Secondary };

    InstallerButton(const QString& label, Kind kind, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor faceColor() const;
    QColor labelColor() const;

    Kind kind_;
};
