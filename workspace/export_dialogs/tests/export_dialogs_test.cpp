/*
 * Exercises the export dialog, the destination prompt and the status panel as real widgets,
 * finding controls by object name or by button text. Modal calls block the test, so whatever
 * answers them is queued on a zero timer beforehand and runs inside the dialog's own event loop.
 * The panel tests supply the status and the time readings by hand and compare the texts shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include "platform/testing/test_application.h"
#include "workspace/export_dialogs/export_destination.h"
#include "workspace/export_dialogs/export_dialog.h"
#include "workspace/export_dialogs/export_status_panel.h"

namespace kavro {
namespace {

// Searches nested children too and compares the whole text. The result is null when nothing
// matches, and callers use it directly, so the labels given here must equal the widgets' own.
QPushButton* buttonLabelled(QWidget& parent, const QString& text) {
    for (QPushButton* button : parent.findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Widgets need a full QApplication; a QCoreApplication is not enough to create them.
class ExportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureTestApplication<QApplication>(); }
};

// The starting size and rate are the last entries of their lists and the mode is not the first, so
// a dialog that merely left its combo boxes at index 0 would fail.
TEST_F(ExportDialogsTest, DialogStartsFromTheSettingsAndGivesTheChoices) {
    ExportDialog dialog({3840, 2160, 60, false});
    EXPECT_EQ(dialog.windowTitle(), "Exporter · Prenolite");
    auto* size = dialog.findChild<QComboBox*>("exportSize");
    auto* rate = dialog.findChild<QComboBox*>("exportRate");
    auto* mode = dialog.findChild<QComboBox*>("exportMode");
    ASSERT_TRUE(size && rate && mode);
    EXPECT_EQ(size->currentText(), "3840 × 2160");
    EXPECT_EQ(rate->currentText(), "60 images/seconde");
    EXPECT_EQ(mode->currentText(), "Compression optimisée · plus lent");
    QStringList sizes, rates;
    for (int i = 0; i < size->count(); ++i) sizes << size->itemText(i);
    for (int i = 0; i < rate->count(); ++i) rates << rate->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"1280 × 720", "1920 × 1080", "3840 × 2160"}));
    EXPECT_EQ(rates, (QStringList{"24 images/seconde", "25 images/seconde", "30 images/seconde",
                                  "50 images/seconde", "60 images/seconde"}));
    EXPECT_TRUE(
        dialog.findChild<QLabel*>("exportNote")->text().startsWith("Windows : accélération matérielle"));

    // The choices are changed only in the combo boxes, so chosenSettings must read them back: size
    // index 0 is 1280 × 720, rate index 1 is 25, and mode index 0 gives true where the dialog
    // started with false.
    size->setCurrentIndex(0);
    rate->setCurrentIndex(1);
    mode->setCurrentIndex(0);
    EXPECT_EQ(dialog.chosenSettings(), (ExportSettings{1280, 720, 25, true}));
}

TEST_F(ExportDialogsTest, ChooseButtonAnswersTheSettingsAndCancelNothing) {
    // Must be called before showExportDialog, which does not return until the dialog is answered.
    // The dialog is created inside that call, so the click looks for it among the visible
    // top-level windows.
    const auto clickSoon = [](const QString& label) {
        QTimer::singleShot(0, [label] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<ExportDialog*>(window);
                if (dialog && dialog->isVisible()) buttonLabelled(*dialog, label)->click();
            }
        });
    };
    clickSoon("Choisir le fichier");
    EXPECT_EQ(showExportDialog(nullptr, {1280, 720, 24, true}), (ExportSettings{1280, 720, 24, true}));
    clickSoon("Annuler");
    EXPECT_EQ(showExportDialog(nullptr, {1280, 720, 24, true}), std::nullopt);
}

// The pattern is a lowercase random UUID: the fixed 4 is its version digit and [89ab] its variant.
// The second call must give another name, so the UUID is drawn for each call.
TEST_F(ExportDialogsTest, SuggestedNameIsKavroAndAUuid) {
    const QString name = suggestedExportFileName();
    EXPECT_TRUE(QRegularExpression(
                    "^Kavro_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.mp4$")
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_NE(name, suggestedExportFileName());
}

TEST_F(ExportDialogsTest, PanelLinesFollowTheExportsState) {
    ExportStatusPanel panel;
    EXPECT_TRUE(panel.isHidden());

    // A status lists exporting, progress, path and failure. In the rendering case 0.426 shows as
    // 42 %, so the percentage is cut and not rounded, and an estimated 60 s less 20 s elapsed
    // leaves 00:40. In the stalled case the first two readings are 20 s apart and the estimate
    // gives way to the calculating line; at 0.97 the joining line replaces it.
    const struct {
        const char* name;
        ExportStatus status;
        ExportTimeReading times;
        QString title;
        QStringList lines;
    } cases[] = {
        {"rendering",
         {true, 0.426, {}, {}},
         {20'000, 19'000, 60'000.0},
         "Export en cours · 42 %",
         {"Temps écoulé : 00:20", "Temps restant estimé : 00:40",
          "Estimation actualisée pendant le rendu. Gardez Kavro ouvert."}},
        {"stalled",
         {true, 0.5, {}, {}},
         {40'000, 20'000, 60'000.0},
         "Export en cours · 50 %",
         {"Temps écoulé : 00:40", "Temps restant estimé : calcul en cours…",
          "Estimation actualisée pendant le rendu. Gardez Kavro ouvert."}},
        {"joining",
         {true, 0.97, {}, {}},
         {50'000, 49'000, 60'000.0},
         "Export en cours · 97 %",
         {"Temps écoulé : 00:50", "Assemblage et vérification du fichier…",
          "Estimation actualisée pendant le rendu. Gardez Kavro ouvert."}},
        {"done",
         {false, 1.0, QString("/films/a.mp4"), {}},
         {61'000, 61'000, 61'000.0},
         "Vidéo exportée",
         {"Durée de l’export : 01:01", "/films/a.mp4"}},
        {"failed",
         {false, 0.3, {}, QString("Export annulé.")},
         {5'000, 5'000, {}},
         "Export interrompu",
         {"Export annulé."}},
    };
    // One panel goes through the cases in turn, so each setStatus must also remove what the state
    // before it showed, such as the path when a failure follows a finished export.
    for (const auto& c : cases) {
        panel.setStatus(c.status, c.times);
        EXPECT_FALSE(panel.isHidden()) << c.name;
        EXPECT_EQ(panel.titleText(), c.title) << c.name;
        EXPECT_EQ(panel.detailLines(), c.lines) << c.name;
    }
    // An empty status has nothing to report, so the panel must hide again even though it has just
    // shown a failure.
    panel.setStatus({}, {});
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(ExportDialogsTest, PanelActionsRevealAndCopyThePath) {
    ExportStatusPanel panel;
    QList<QUrl> shown;
    QList<QUrl> opened;
    bool revealWorks = true;
    panel.setDesktop({[&](const QUrl& file, DesktopReveal::Answer answer) {
                          shown << file;
                          answer(revealWorks);
                      },
                      [&](const QUrl& folder) {
                          opened << folder;
                          return revealWorks;
                      }});
    panel.setStatus({false, 1.0, QString("/films/a.mp4"), {}}, {1000, 1000, {}});
    panel.show();
    QSignalSpy snackBars(&panel, &ExportStatusPanel::snackBarRequested);
    buttonLabelled(panel, "Afficher dans le dossier")->click();
    EXPECT_EQ(shown, QList<QUrl>{QUrl("file:///films/a.mp4")});
    EXPECT_TRUE(opened.isEmpty()) << "the file manager showed it";
    EXPECT_EQ(snackBars.count(), 0);
    // With both calls failing, a click runs the whole chain: reveal the file, open its parent
    // folder, then ask the user to copy the path.
    revealWorks = false;
    buttonLabelled(panel, "Afficher dans le dossier")->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl("file:///films")}) << "no file manager: the folder opens";
    ASSERT_EQ(snackBars.count(), 1);
    EXPECT_EQ(snackBars.at(0).at(0).toString(), "Ouverture impossible. Copiez le chemin du fichier.");
    buttonLabelled(panel, "Copier le chemin")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/films/a.mp4");
}

// The dialogs and the panel as they are drawn. With KAVRO_SNAPSHOT_DIR set, the pictures are kept there.
TEST_F(ExportDialogsTest, DialogsAndPanelDrawThemselves) {
    std::vector<std::pair<QString, QImage>> pictures;
    ExportDialog dialog({1920, 1080, 30, true});
    dialog.adjustSize();
    pictures.emplace_back("export-dialog", dialog.grab().toImage());

    // Queued first because chooseExportDestination blocks. Rejecting the file dialog after taking
    // its picture ends that call with no destination.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* save = qobject_cast<QFileDialog*>(window);
            if (!save || !save->isVisible()) continue;
            pictures.emplace_back("export-destination-dialog", save->grab().toImage());
            save->reject();
        }
    });
    EXPECT_EQ(chooseExportDestination(nullptr), std::nullopt);

    ExportStatusPanel panel;
    const std::pair<const char*, ExportStatus> states[] = {
        {"export-panel-rendering", {true, 0.426, {}, {}}},
        {"export-panel-done", {false, 1.0, QString("/home/montage/Kavro_film.mp4"), {}}},
        {"export-panel-failed", {false, 0.3, {}, QString("Export annulé.")}},
    };
    for (const auto& [name, status] : states) {
        panel.setStatus(status, {20'000, 19'000, 60'000.0});
        panel.adjustSize();
        pictures.emplace_back(name, panel.grab().toImage());
    }
    // One export dialog, one file dialog and three panel states make five; the count fails if the
    // file dialog was not captured exactly once.
    ASSERT_EQ(pictures.size(), 5u);
    for (const auto& [name, picture] : pictures) {
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        // qgetenv gives an empty array for an unset variable as for an empty one, so an ordinary
        // run writes nothing. The folder must already exist, since saving an image does not create
        // it.
        if (const QByteArray keep = qgetenv("KAVRO_SNAPSHOT_DIR"); !keep.isEmpty()) {
            picture.save(QString::fromUtf8(keep) + "/" + name + ".png");
        }
    }
}

}  // namespace
}  // namespace kavro
