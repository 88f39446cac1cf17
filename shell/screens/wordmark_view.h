#pragma once

#include <QWidget>
#include <memory>

class WordmarkPainter;

namespace kavro {

inline constexpr char kWordmarkAsset[] = ":/assets/branding/kavro-wordmark.path";
inline constexpr char kIconAsset[] = ":/assets/branding/kavro-icon.png";

// Registers the branding assets (wordmark and icon) under ":/assets/branding/".
void ensureBrandingResources();

// The wordmark asset's painter, read once per run and shared by every view; null when the asset
// cannot be read. wordmarkAssetLoads() counts the reads.
std::shared_ptr<const WordmarkPainter> sharedWordmarkPainter();
int wordmarkAssetLoads();

// Paints the vector wordmark fitted and centred in the widget; nothing when the asset is missing.
class WordmarkView : public QWidget {
    Q_OBJECT
public:
    explicit WordmarkView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const WordmarkPainter> painter_;
};

}  // namespace kavro
