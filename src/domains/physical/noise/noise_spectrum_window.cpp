/*
 * Shows the ten octave-band levels of one noise task for editing and turns them into four
 * read-only figures. The constructor binds the navigator and the band boxes to the spectrum
 * dataset named by the domain object, then opens that dataset, so typed levels belong to the
 * current record and not to the window. Oblicz reads them back from the record's fields, passes
 * them to ComputeSpectrum and writes the returned texts into the boxes. An accepted close, or at
 * the latest the destructor, closes the dataset again.
 */
#include "domains/physical/noise/noise_spectrum_window.h"

#include "core/data_module.h"
#include "domains/physical/noise/noise_calc.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace noise {

namespace {

using kit::forms::NavigatorButton;

// The position in this array is the band number for the whole window: entry i names the field, the
// box bands_[i] and the slot levels[i] given to ComputeSpectrum. Reordering it alone would set a
// level against the wrong frequency; index 5, for instance, has to stay W1kHz beside the caption
// 1.000.
const char* const kBandFields[10] = {"W31Hz", "W63Hz", "W125Hz", "W250Hz", "W500Hz",
                                     "W1kHz", "W2kHz", "W4kHz", "W8kHz", "W16kHz"};
const char* const kBandCaptions[10] = {"31,5", "63", "125", "250", "500", "1.000", "2.000", "4.000", "8.000", "16.000"};

}  // namespace

NoiseSpectrumWindow::NoiseSpectrumWindow(NoiseDomain& domain, QWidget* parent) : EditWindow(parent), domain_(domain)
{
    setObjectName(domain_.spectrumName);
    setWindowTitle(QStringLiteral("Wyniki pomiaru widma hałasu"));
    kit::db::DataSource& source = domains::sourceOf(domain_.spectrumDataset);

    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&source);
    navigator_->setVisibleButtons({NavigatorButton::Delete, NavigatorButton::Post, NavigatorButton::Cancel});
    navigator_->setHint(NavigatorButton::Delete, QStringLiteral("Usuń bieżący rekord"));
    navigator_->setHint(NavigatorButton::Post, QStringLiteral("Zatwierdź zmiany w bieżącym rekordzie"));
    navigator_->setHint(NavigatorButton::Cancel, QStringLiteral("Cofnij zmiany w bieżącym rekordzie"));
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* bar = new QHBoxLayout;
    bar->addWidget(navigator_);
    bar->addStretch();
    bar->addWidget(close);

    auto* task = new kit::forms::DbLabel(this);
    task->setObjectName(QStringLiteral("OpisCzynnosci"));
    // Bound to the task dataset, not to the spectrum one, so the heading follows the task row that
    // is current there.
    task->setDataSource(&domains::sourceOf(domain_.descriptor.results));
    task->setDataField(QStringLiteral("OpisCzynnosci"));
    QFont bold = task->font();
    bold.setBold(true);
    task->setFont(bold);

    auto* table = new QGridLayout;
    table->addWidget(new QLabel(QStringLiteral("Częstotliwość pasma\n[Hz]"), this), 0, 0);
    table->addWidget(new QLabel(QStringLiteral("Poziom ciśnienia akustycznego \n[dB]"), this), 0, 1);
    for (int i = 0; i < 10; ++i) {
        table->addWidget(new QLabel(QString::fromLatin1(kBandCaptions[i]), this), i + 1, 0);
        auto* band = new kit::forms::DbEdit(this);
        band->setObjectName(QString::fromLatin1(kBandFields[i]));
        band->setDataSource(&source);
        band->setDataField(QString::fromLatin1(kBandFields[i]));
        bands_[static_cast<std::size_t>(i)] = band;
        table->addWidget(band, i + 1, 1);
    }

    calculate_ = new QPushButton(QStringLiteral("Oblicz"), this);
    calculate_->setToolTip(QStringLiteral("Oblicz poziom dźwięku."));
    connect(calculate_, &QPushButton::clicked, this, &NoiseSpectrumWindow::Oblicz);
    auto* levels = new QGridLayout;
    levels->addWidget(calculate_, 0, 0, 1, 3);
    // Adds a caption, a read-only box and a unit in the given row; row 0 holds the button, so the
    // levels start at row 1. The window owns the box, and the returned pointer is kept only so
    // that Oblicz can fill it.
    auto level = [&](int row, const QString& caption, const QString& unit) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        auto* label = new QLabel(caption, this);
        label->setTextFormat(Qt::RichText);
        levels->addWidget(label, row, 0);
        levels->addWidget(box, row, 1);
        levels->addWidget(new QLabel(unit, this), row, 2);
        return box;
    };
    la_ = level(1, QStringLiteral("L<sub>A</sub>"), QStringLiteral("dB"));
    lc_ = level(2, QStringLiteral("L<sub>C</sub>"), QStringLiteral("dB"));
    llin_ = level(3, QStringLiteral("L<sub>LIN</sub>"), QStringLiteral("dB"));
    dca_ = level(4, QStringLiteral("D<sub>CA</sub>"), QString());

    auto* body = new QHBoxLayout;
    body->addLayout(table);
    body->addLayout(levels);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(new QLabel(QStringLiteral("Wyniki pomiaru widma hałasu w pasmach oktawowych dla czynności:"), this));
    layout->addWidget(task);
    layout->addLayout(body);
    kit::forms::fitToGrids(*this);

    // Opened last, when the navigator and the ten boxes are already attached to the source.
    source.dataset()->open();
}

NoiseSpectrumWindow::~NoiseSpectrumWindow()
{
    // Covers a window destroyed without an accepted close event; the test is for a data module
    // that no longer exists.
    if (DataModule4)
        DataModule4->DatasetNamed(domain_.spectrumDataset).close();
}

void NoiseSpectrumWindow::Oblicz()
{
    // The level being typed counts as the box shows it.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    kit::db::Table& t = DataModule4->DatasetNamed(domain_.spectrumDataset);
    std::array<std::optional<double>, 10> levels;
    // A first record still being inserted may leave the table counted as empty although its fields
    // hold typed levels, so the Insert state is accepted as well. With no record at all, the ten
    // levels stay unset.
    if (!t.isEmpty() || t.state() == kit::db::DatasetState::Insert)
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const kit::db::Field& f = t.fieldByName(QString::fromLatin1(kBandFields[i]));
            // A null field stays nullopt, which keeps a band without a reading apart from one
            // measured at 0 dB.
            if (!f.isNull())
                levels[i] = f.asFloat();
        }
    try {
        // The computation finishes before a box is touched, so an exception leaves the four
        // earlier texts as they were.
        const SpectrumResult r = ComputeSpectrum(levels);
        la_->setText(r.textLA);
        lc_->setText(r.textLC);
        llin_->setText(r.textLLIN);
        dca_->setText(r.textDCA);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

kit::db::Dataset* NoiseSpectrumWindow::GuardedDataset()
{
    return &DataModule4->DatasetNamed(domain_.spectrumDataset);
}

void NoiseSpectrumWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first; when it refuses the close, the dataset has to stay open
    // because the boxes are still in use.
    EditWindow::closeEvent(event);
    if (event->isAccepted())
        DataModule4->DatasetNamed(domain_.spectrumDataset).close();
}

}  // namespace noise
