/*
 * Places tiles in a grid whose column count follows the width. heightForWidth and resizeEvent must
 * count columns the same way, or the height given to the grid would not match the rows placed in
 * it.
 */
#include "workspace/mediabin/media_tile_grid.h"

#include <algorithm>

namespace kavro {
namespace {

constexpr int kSpacing = 6;

}  // namespace

int mediaGridColumns(int width, int maxColumnWidth, int spacing, int margin) {
    const int inner = width - 2 * margin;
    // n columns of at most maxColumnWidth need n * max + (n - 1) * spacing >= inner.
    const int step = maxColumnWidth + spacing;
    // Width 400 with columns of at most 150, spacing and margin 6: inner is 388, step 156, and 549
    // / 156 gives 3 columns. A width too small for the margins still gives one.
    return std::max(1, (inner + spacing + step - 1) / step);
}

MediaTileGrid::MediaTileGrid(int maxColumnWidth, int tileHeight, QWidget* parent)
    : QWidget(parent), maxColumnWidth_(maxColumnWidth), tileHeight_(tileHeight) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MediaTileGrid::addTile(QWidget* tile) {
    // setParent() hides the tile; resizeEvent shows it once it has its place.
    tile->setParent(this);
    tiles_.push_back(tile);
    updateGeometry();
}

int MediaTileGrid::heightForWidth(int width) const {
    const int columns = mediaGridColumns(width, maxColumnWidth_, kSpacing, kSpacing);
    // Rounded up: 7 tiles in 3 columns take 3 rows.
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    return rows == 0 ? 0 : 2 * kSpacing + rows * tileHeight_ + (rows - 1) * kSpacing;
}

QSize MediaTileGrid::sizeHint() const {
    return QSize(maxColumnWidth_ + 2 * kSpacing, heightForWidth(maxColumnWidth_));
}

void MediaTileGrid::resizeEvent(QResizeEvent*) {
    const int columns = mediaGridColumns(width(), maxColumnWidth_, kSpacing, kSpacing);
    const int tileWidth = std::max(1, (width() - 2 * kSpacing - (columns - 1) * kSpacing) / columns);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        tiles_[i]->setGeometry(kSpacing + column * (tileWidth + kSpacing),
                               kSpacing + row * (tileHeight_ + kSpacing), tileWidth, tileHeight_);
        tiles_[i]->show();
    }
}

}  // namespace kavro
