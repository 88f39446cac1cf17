#pragma once

#include <QWidget>
#include <vector>

namespace kavro {

// Columns of a grid of cards: as many as fit with each at most `maxColumnWidth` wide, at least one.
int mediaGridColumns(int width, int maxColumnWidth, int spacing, int margin);

// Lays its tiles out in rows of equal columns, each at most `maxColumnWidth` wide and exactly
// `tileHeight` high, `spacing` apart with `spacing` around; its height follows its width.
class MediaTileGrid : public QWidget {
    Q_OBJECT

public:
    MediaTileGrid(int maxColumnWidth, int tileHeight, QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    const std::vector<QWidget*>& tiles() const { return tiles_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int maxColumnWidth_;
    int tileHeight_;
    std::vector<QWidget*> tiles_;
};

}  // namespace kavro
