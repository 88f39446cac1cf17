/*
 * Pins down the settings rules: the defaults, the accepted sizes and rates, the stored encoder
 * values and the file name. Refusals are compared by their exact message, since that text is part
 * of the contract.
 */
#include "media/export_settings/export_settings.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "document/format_error.h"

namespace kavro {
namespace {

TEST(ExportSettings, DefaultIsFullHdAt30Fast) {
    EXPECT_EQ(ExportSettings{}, (ExportSettings{1920, 1080, 30, true}));
}

TEST(ExportSettings, AcceptsOnlyTheListedSizesAndRates) {
    // All 15 combinations of size and rate must pass; no rate is tied to a size.
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {3840, 2160}}) {
        for (int fps : {24, 25, 30, 50, 60}) {
            EXPECT_NO_THROW(validateExportSettings({w, h, fps, false})) << w << "x" << h << "@" << fps;
        }
    }
    // The first two mix a width and a height from different valid sizes, which a check of each
    // number alone would let through.
    for (const ExportSettings& bad :
         {ExportSettings{1920, 720, 30, true}, ExportSettings{1280, 1080, 30, true},
          ExportSettings{1920, 1080, 29, true}, ExportSettings{1920, 1080, 0, true},
          ExportSettings{0, 0, 30, true}, ExportSettings{3840, 2160, 120, true}}) {
        try {
            validateExportSettings(bad);
            // Reached only if nothing was thrown; it records the failure and lets the loop try the
            // remaining settings.
            ADD_FAILURE() << bad.width << "x" << bad.height << "@" << bad.fps << " accepted";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Réglages d’export invalides.");
        }
    }
}

TEST(ExportSettings, PresetMapNamesTheEncoderValues) {
    const auto text = [](const ExportSettings& s) {
        return QJsonDocument(exportPresetMap(s)).toJson(QJsonDocument::Compact);
    };
    // QJsonObject keeps its keys sorted, so the compact text is stable and alphabetical, whatever
    // order the map is built in.
    EXPECT_EQ(
        text({1280, 720, 25, true}),
        R"({"audioBitrate":160000,"audioRate":48000,"crf":20,"fps":25,"height":720,"preset":"veryfast","profile":"prenolite","width":1280})");
    EXPECT_EQ(exportPresetMap({1920, 1080, 30, false}).value("preset").toString(), "medium");
}

TEST(ExportFileName, AppendsTheExtensionUnlessPresent) {
    EXPECT_EQ(exportFileName(std::nullopt), std::nullopt);
    // The extension is matched in any case but the name is kept as typed, so "Vacances.MP4" isn't
    // changed.
    EXPECT_EQ(exportFileName(QString("Vacances.MP4")), QString("Vacances.MP4"));
    EXPECT_EQ(exportFileName(QString("montage.mp4")), QString("montage.mp4"));
    EXPECT_EQ(exportFileName(QString("montage")), QString("montage.mp4"));
    // Only the end of the name counts, and the dot belongs to it: "montage.mp4.old" and a bare
    // "mp4" both get the extension.
    EXPECT_EQ(exportFileName(QString("montage.mp4.old")), QString("montage.mp4.old.mp4"));
    EXPECT_EQ(exportFileName(QString("mp4")), QString("mp4.mp4"));
}

TEST(ExportFileName, RefusesAnEmptyName) {
    // Three spaces trim down to nothing, so they are refused just like an empty name; only a
    // missing name passes through unchanged.
    for (const QString& name : {QString(""), QString("   ")}) {
        try {
            exportFileName(name);
            ADD_FAILURE() << "accepted '" << name.toStdString() << "'";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Choisissez un nom de fichier.");
        }
    }
}

}  // namespace
}  // namespace kavro
