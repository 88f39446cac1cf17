/*
 * Builds the column of row headers beside the lanes and handles their resizing, toggles and track
 * menu. TrackHeaderColumn::relayout() receives the computed rows, rebuilds the headers if the
 * existing ones no longer match, then sizes and places them. A header works on its own copy of the
 * track and sends changes to the editor. A resize drag likewise only writes the stored height; the
 * header itself grows when the next relayout calls setRowHeight(). Keeping the header alive
 * through that relayout is what lets the drag continue.
 */
#include "workspace/timeline/track_headers.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

namespace {

// Heights in pixels of the grab zones at the bottom of a track header and of a linked audio
// header.
constexpr double kHeaderResizeStrip = 5.0;
constexpr double kLinkedResizeStrip = 6.0;

QIcon flagIcon(const QString& glyph, bool on) {
    // 30 device pixels at ratio 2 make a 15 x 15 drawing area, matching the toggles' icon size.
    QPixmap pixmap(30, 30);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(on ? kAmberColour : kTrackHeaderTextColour);
    painter.drawText(QRectF(0, 0, 15, 15), Qt::AlignCenter, glyph);
    painter.end();
    return QIcon(pixmap);
}

bool askDeleteTrack(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Supprimer la piste ?"), text, QMessageBox::NoButton,
                    parent);
    box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    QPushButton* confirm = box.addButton(QStringLiteral("Supprimer la piste"), QMessageBox::AcceptRole);
    box.exec();
    // Only the confirm button counts as consent; cancelling or closing the box with Escape returns
    // false.
    return box.clickedButton() == confirm;
}

}  // namespace

RowHeader::RowHeader(TimelineEditor& editor, std::string heightKey, double height, double stripHeight,
                     QWidget* parent)
    : QWidget(parent), editor_(editor), heightKey_(std::move(heightKey)), stripHeight_(stripHeight) {
    setFixedSize(static_cast<int>(kTimelineHeaderWidth), static_cast<int>(height));
    // Without tracking, Qt sends move events only while a button is held, and the resize cursor
    // would not appear on hover.
    setMouseTracking(true);
}

void RowHeader::setRowHeight(double height) { setFixedHeight(static_cast<int>(height)); }

void RowHeader::mousePressEvent(QMouseEvent* event) {
    // For a 60 px header with a 5 px strip, a press from y = 55 down starts the drag.
    if (event->button() == Qt::LeftButton && inResizeStrip(event->position().y())) {
        resizeStartY_ = event->globalPosition().y();
        resizeStartHeight_ = editor_.trackHeightFor(heightKey_);
    }
}

void RowHeader::mouseMoveEvent(QMouseEvent* event) {
    if (resizeStartY_) {
        // The height is worked out from the start of the drag, not from the previous move, so
        // rounding doesn't add up. A press at global y 300 on a 60 px row, moved to 325, asks for
        // 85. Global coordinates keep this right even if the header moves or grows under the
        // mouse.
        editor_.setTrackHeight(heightKey_, resizeStartHeight_ + event->globalPosition().y() - *resizeStartY_);
        return;
    }
    setCursor(inResizeStrip(event->position().y()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void RowHeader::mouseReleaseEvent(QMouseEvent*) { resizeStartY_.reset(); }

TrackHeader::TrackHeader(TimelineEditor& editor, const TimelineTrack& track, double rowHeight,
                         QWidget* parent)
    : RowHeader(editor, track.id, rowHeight, kHeaderResizeStrip, parent), track_(track) {
    // Default menu and confirmation box; both are public members, so the column can replace them
    // after construction.
    menus = popupMenuPresenter(this);
    confirmDelete = [this](const QString& text) { return askDeleteTrack(this, text); };
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    labelSpace_ = new QSpacerItem(0, 0);
    layout->addSpacerItem(labelSpace_);
    mute_ = addToggle(track.muted ? QStringLiteral("Activer le son") : QStringLiteral("Couper le son"),
                      track.muted, [this] { return TrackChanges{.muted = !track_.muted}; });
    // Other kinds of track have no visibility toggle, so hide_ and hideButton() stay null for
    // them.
    if (track.kind == TrackKind::video) {
        hide_ = addToggle(QStringLiteral("Afficher / masquer la piste"), track.hidden,
                          [this] { return TrackChanges{.hidden = !track_.hidden}; });
    }
    lock_ = addToggle(QStringLiteral("Verrouiller / déverrouiller"), track.locked,
                      [this] { return TrackChanges{.locked = !track_.locked}; });
    mute_->setIcon(flagIcon(track.muted ? QStringLiteral("M") : QStringLiteral("♪"), track.muted));
    if (hide_) hide_->setIcon(flagIcon(QStringLiteral("◉"), track.hidden));
    lock_->setIcon(flagIcon(QStringLiteral("L"), track.locked));
    layout->addStretch(1);
    // Runs last because it needs the layout and the label spacer; the base constructor has set the
    // size but not the margins.
    setRowHeight(rowHeight);
}

bool TrackHeader::labelOnOwnLine() const { return height() >= 58; }

void TrackHeader::setRowHeight(double height) {
    // The base call comes first, since labelOnOwnLine() reads the new height. Fractions are cut
    // off there: 57.9 becomes 57 and keeps the label on the buttons' line.
    RowHeader::setRowHeight(height);
    // From 58 px the label has its own line above the buttons; below, it comes first on theirs.
    layout()->setContentsMargins(6, labelOnOwnLine() ? 22 : 0, 6, 0);
    // The 24 px match the width paintEvent() gives the label in a low row, so the buttons start
    // right after it.
    labelSpace_->changeSize(labelOnOwnLine() ? 0 : 24, 0);
    // A layout does not notice a spacer's changed size until it is invalidated.
    layout()->invalidate();
    update();
}

QToolButton* TrackHeader::addToggle(const QString& tooltip, bool on, std::function<TrackChanges()> change) {
    auto* button = new QToolButton(this);
    button->setFixedSize(26, 25);
    button->setIconSize(QSize(15, 15));
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setChecked(on);
    button->setToolTip(tooltip);
    button->setFocusPolicy(Qt::NoFocus);
    // Set once, at construction. The column rebuilds its headers when the editing permission
    // changes, which is how the toggles follow it.
    button->setEnabled(editor_.isEditingAllowed());
    // change() runs at click time and flips the flag held in track_, the header's copy of the
    // track.
    connect(button, &QToolButton::clicked, this, [this, change = std::move(change)] {
        applyTrackChange(editor_, copyTrackWith(track_, change()));
    });
    static_cast<QHBoxLayout*>(layout())->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void TrackHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kTrackHeaderColour);
    painter.fillRect(QRectF(width() - 3, 0, 3, height()),
                     track_.kind == TrackKind::video ? kAccentColour : kAudioTrackEdgeColour);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), kLaneDividerColour);
    painter.setPen(Qt::white);
    const QString label = QString::fromStdString(track_.label);
    if (labelOnOwnLine()) {
        painter.setFont(textFont(12, true));
        painter.drawText(QRectF(6, 4, width() - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
    } else {
        painter.setFont(textFont(10));
        painter.drawText(QRectF(6, 0, 24, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

void TrackHeader::mousePressEvent(QMouseEvent* event) {
    // A right press goes no further, so it can't reach the resize handling in the base class.
    if (event->button() == Qt::RightButton) {
        openTrackMenu(event->globalPosition().toPoint());
        return;
    }
    RowHeader::mousePressEvent(event);
}

void TrackHeader::openTrackMenu(QPoint globalPos) {
    const bool editable = editor_.isEditingAllowed();
    const std::optional<std::string> chosen = menus(trackMenuEntries(editable, track_.locked), globalPos);
    // An empty result, when nothing was chosen, also differs from "remove" and ends here.
    if (chosen != "remove") return;
    // The callback may outlive the header, for example after a rebuild; the guard is then null and
    // the answer is no.
    QPointer<TrackHeader> guard(this);
    removeTrackWithConfirmation(editor_, track_.id,
                                [guard](const QString& text) { return guard && guard->confirmDelete(text); });
}

LinkedAudioLaneHeader::LinkedAudioLaneHeader(TimelineEditor& editor, const TimelineTrack& track,
                                             double laneHeight, QWidget* parent)
    : RowHeader(editor, linkedAudioLaneKey(track.id), laneHeight, kLinkedResizeStrip, parent),
      track_(track) {}

void LinkedAudioLaneHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kLinkedTrackHeaderColour);
    painter.fillRect(QRectF(width() - 3, 0, 3, height()), kAudioTrackEdgeColour);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), kLaneDividerColour);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAudioTrackEdgeColour, 1.5));
    painter.drawRoundedRect(QRectF(7, 10, 8, 5), 2.5, 2.5);  // a chain link
    painter.drawRoundedRect(QRectF(12, 10, 8, 5), 2.5, 2.5);
    painter.setFont(textFont(10));
    painter.setPen(kTrackHeaderTextColour);
    // The text starts at x = 25, clear of the link symbol that ends at 20, and the 37 taken off
    // the width leave 12 px free on the right.
    painter.drawText(
        QRectF(6 + 15 + 4, 6, width() - 37, height() - 12), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Audio ") + QString::fromStdString(track_.label) + QStringLiteral("\nlié à la vidéo"));
}

TrackHeaderColumn::TrackHeaderColumn(TimelineEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setFixedWidth(static_cast<int>(kTimelineHeaderWidth));
}

namespace {

// The same headers serve while only the heights of the rows change.
bool sameHeaders(const std::vector<std::pair<TimelineRow, QPointer<RowHeader>>>& shown,
                 const TimelineRows& rows) {
    std::size_t next = 0;
    for (const TimelineRow& row : rows.rows) {
        if (row.kind != TimelineRowKind::track && row.kind != TimelineRowKind::linkedAudio) continue;
        // Reuse fails if there are more rows than headers, if a header has been deleted, or if
        // kind or track differs at the same position.
        if (next == shown.size() || !shown[next].second || shown[next].first.kind != row.kind ||
            shown[next].first.track != row.track) {
            return false;
        }
        ++next;
    }
    // Headers left over mean that rows have gone: with three shown and two matching rows, 2 is not
    // 3 and the column is rebuilt.
    return next == shown.size();
}

}  // namespace

void TrackHeaderColumn::relayout(const TimelineRows& rows) {
    // The editing permission is compared too, because the toggles take their enabled state only
    // when they are created.
    if (!sameHeaders(shown_, rows) || shownEditable_ != editor_.isEditingAllowed()) rebuild(rows);
    std::size_t next = 0;
    for (const TimelineRow& row : rows.rows) {
        if (row.kind != TimelineRowKind::track && row.kind != TimelineRowKind::linkedAudio) continue;
        // Here shown_ has one entry for each row that passes the filter above, in the same order.
        // The filter must stay in step with sameHeaders() and rebuild(), or the index would point
        // to the wrong header.
        RowHeader* header = shown_[next++].second;
        header->setRowHeight(row.height);
        header->move(0, static_cast<int>(row.top));
    }
    // Rounded up so that a fractional total doesn't cut off the last row: 240.2 gives 241.
    setFixedHeight(static_cast<int>(std::ceil(rows.totalHeight)));
}

void TrackHeaderColumn::rebuild(const TimelineRows& rows) {
    // The old headers may be running the click that led here: they go once control is back in the
    // event loop.
    for (const auto& [row, old] : shown_) {
        if (!old) continue;
        // Deletion is deferred, so the old header is hidden now to keep it from showing among the
        // new ones.
        old->hide();
        old->deleteLater();
    }
    shown_.clear();
    headers_.clear();
    shownEditable_ = editor_.isEditingAllowed();
    for (const TimelineRow& row : rows.rows) {
        RowHeader* header = nullptr;
        if (row.kind == TimelineRowKind::track) {
            auto* trackHeader = new TrackHeader(editor_, *row.track, row.height, this);
            // Copied when the header is made: a presenter set on the column later takes effect at
            // the next rebuild, and an unset one leaves the header's default.
            if (menus) trackHeader->menus = menus;
            if (confirmDelete) trackHeader->confirmDelete = confirmDelete;
            headers_[row.track->id] = trackHeader;
            header = trackHeader;
        } else if (row.kind == TimelineRowKind::linkedAudio) {
            header = new LinkedAudioLaneHeader(editor_, *row.track, row.height, this);
        }
        // Other kinds of row get no widget; their space stays empty because the headers are placed
        // by row.top.
        if (!header) continue;
        // A child added to a parent that is already visible stays hidden until it is shown.
        header->show();
        shown_.emplace_back(row, header);
    }
}

TrackHeader* TrackHeaderColumn::headerFor(const std::string& trackId) const {
    const auto it = headers_.find(trackId);
    // Null for an unknown id, and also for a header that has since been destroyed, since the map
    // holds QPointers.
    return it == headers_.end() ? nullptr : it->second.data();
}

}  // namespace kavro
