/*
 * Builds the modal export dialog and keeps a working copy of the settings that each combo box
 * updates as the user changes it. Fixed tables supply both the labels and the values, so a row
 * number doubles as a table index. The caller gets that copy after an accept, and nothing after a
 * cancel.
 */
#include "workspace/export_dialogs/export_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace kavro {
namespace {

struct FrameSize {
    int width;
    int height;
};
// The order here is the order of the rows in the dialog. Inserting or moving an entry also shifts
// the fallback index in sizeIndex; the same holds for kRates and rateIndex.
constexpr std::array<FrameSize, 3> kSizes{{{1280, 720}, {1920, 1080}, {3840, 2160}}};
constexpr std::array<int, 5> kRates{24, 25, 30, 50, 60};

// Finds the row whose width and height both match. A size outside the table selects row 1, 1920 ×
// 1080.
int sizeIndex(const ExportSettings& settings) {
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i].width == settings.width && kSizes[i].height == settings.height) return int(i);
    }
    return 1;
}

// A rate outside the table selects row 2, 30 images per second.
int rateIndex(const ExportSettings& settings) {
    for (std::size_t i = 0; i < kRates.size(); ++i) {
        if (kRates[i] == settings.fps) return int(i);
    }
    return 2;
}

}  // namespace

ExportDialog::ExportDialog(const ExportSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("Exporter · Prenolite"));
    setModal(true);
    // The layout has to be installed before the first addChoice call, which appends to it through
    // layout().
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("MP4 H.264 · qualité élevée · audio AAC 160 kbit/s, 48 kHz"), this));

    QStringList sizes;
    for (const FrameSize& size : kSizes) sizes << QStringLiteral("%1 × %2").arg(size.width).arg(size.height);
    QComboBox* sizeChoice = addChoice(sizes, sizeIndex(settings));
    sizeChoice->setObjectName(QStringLiteral("exportSize"));
    // Connected after addChoice has set the starting row, so this reacts to later changes alone.
    // Row 2, for example, writes 3840 and 2160.
    connect(sizeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings_.width = kSizes[std::size_t(index)].width;
        settings_.height = kSizes[std::size_t(index)].height;
    });

    QStringList rates;
    for (const int rate : kRates) rates << QStringLiteral("%1 images/seconde").arg(rate);
    QComboBox* rateChoice = addChoice(rates, rateIndex(settings));
    rateChoice->setObjectName(QStringLiteral("exportRate"));
    connect(rateChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.fps = kRates[std::size_t(index)]; });

    QComboBox* modeChoice = addChoice(
        {QStringLiteral("Rapide · qualité élevée"), QStringLiteral("Compression optimisée · plus lent")},
        settings.fast ? 0 : 1);
    modeChoice->setObjectName(QStringLiteral("exportMode"));
    // Row 0 is the fast mode, matching the starting row chosen above.
    connect(modeChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.fast = index == 0; });

    auto* note = new QLabel(
        QStringLiteral(
            "Windows : accélération matérielle si disponible en mode rapide ; sinon rendu logiciel. Le mode "
            "rapide peut produire un fichier plus volumineux. Android : encodage matériel adapté aux codecs "
            "disponibles. La résolution de l’aperçu ne modifie pas ces réglages."),
        this);
    note->setObjectName(QStringLiteral("exportNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    auto* choose = new QPushButton(QStringLiteral("Choisir le fichier"), this);
    // Makes Enter accept the dialog.
    choose->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);
}

// Appends below whatever the layout already holds, so the order of the calls is the order on
// screen.
QComboBox* ExportDialog::addChoice(const QStringList& labels, int current) {
    auto* choice = new QComboBox(this);
    choice->addItems(labels);
    choice->setCurrentIndex(current);
    layout()->addWidget(choice);
    return choice;
}

std::optional<ExportSettings> showExportDialog(QWidget* parent, const ExportSettings& settings) {
    ExportDialog dialog(settings, parent);
    // exec() blocks in its own event loop until the dialog closes. Closing it with Escape or the
    // window button counts as a rejection too.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosenSettings();
}

}  // namespace kavro
