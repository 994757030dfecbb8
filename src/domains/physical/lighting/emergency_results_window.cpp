/*
 * Runs two windows: one for the zones of a room, and a modal one for the measuring points of the
 * current zone. Closing the points window with its button puts their mean into the zone, while the
 * calculation reads the stored points again with its own query and posts the full set of results.
 * Both windows work on shared tables of `DataModule4` and on the global `Wybrano`. The zones
 * window also hangs a hook on the `Norma` field, which has to be removed when the window goes.
 */
#include "domains/physical/lighting/emergency_results_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "domains/calculation_frame.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"
#include "kit/forms/window_size.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lighting {

namespace {

using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

const QString zonesSet = QStringLiteral("TOswEwWyniki");
const QString pointsSet = QStringLiteral("TOswEwPunkty");

// The mode changes just the titles of the three uncertainty columns. Number and order of the
// columns stay the same, so the positions used in `spec()` hold in every mode.
QList<GridColumn> columns(int reportingMode)
{
    const QColor points(240, 202, 166);
    const QColor computed = QPalette().color(QPalette::Button);
    auto result = [&](const char* field, const QString& title, int width) {
        return GridColumn(QString::fromLatin1(field), title, width).setReadOnly().setBackground(computed);
    };
    // These titles, without a sign, stay for any mode other than 1, 2 or 3.
    QStringList u{QStringLiteral("U (Eśr) [lx]"), QStringLiteral("U (Emin) [lx]"), QStringLiteral("U (Emax/Emn)")};
    if (reportingMode == 1 || reportingMode == 2)
        u = {QStringLiteral("U (Eśr) (±)[lx]"), QStringLiteral("U (Emin) (±)[lx]"), QStringLiteral("U (Emax/Emin) (±)")};
    else if (reportingMode == 3)
        u = {QStringLiteral("U (Eśr) (-)[lx]"), QStringLiteral("U (Emin) (-)[lx]"), QStringLiteral("U (Emax/Emin) (-)")};
    return {GridColumn("RodzajStrefy", "Opis strefy", 180),
            GridColumn("Norma", "Norma", 220).setPickList(emergency::presetNorms()),
            GridColumn("NormaEsr", "Norma Eśr [lx]", 80),
            GridColumn("NormaEmin", "Norma Emin [lx]", 80),
            GridColumn("NormaEmaxDoEmin", "Norma Emax/Emin", 90),
            GridColumn("SrednieE", "Eśr [lx]", 80).setReadOnly().setBackground(points),
            result("UEsr", u[0], 90),
            result("MinE", QStringLiteral("Emin [lx]"), 70),
            result("UEmin", u[1], 90),
            result("StosunekE", QStringLiteral("Emax/Emn"), 70),
            result("URown", u[2], 90),
            result("MaxE", QStringLiteral("Emax [lx]"), 70)};
}

domains::ResultsWindowSpec spec()
{
    domains::ReadingsColumns typed{{}, domains::ReadingChars::Digits, {}};
    // Positions are counted from 1, so these are `NormaEsr`, `NormaEmin` and `NormaEmaxDoEmin`.
    typed.numbers = {3, 4, 5};
    return {QStringLiteral("TForm87"), QStringLiteral("Oświetlenie ewakuacyjne - wyniki badań"), columns(0), typed,
            QStringLiteral("OswEwakuacyjne.pdf"), openEmergencyLightingCopy};
}

}  // namespace

void applyPreset(kit::db::Dataset& zones)
{
    const auto r = emergency::presetFor(zones.fieldByName(QStringLiteral("Norma")).asString());
    if (!r)
        return;
    // An empty optional clears its field, so nothing stays behind from an earlier choice. Going
    // from pkt.4.1 to pkt.4.3 turns 1, 0.5 and 40 into 15 and two empty fields.
    auto value = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    zones.setValue(QStringLiteral("NormaEsr"), value(r->NormaEsr));
    zones.setValue(QStringLiteral("NormaEmin"), value(r->NormaEmin));
    zones.setValue(QStringLiteral("NormaEmaxDoEmin"), value(r->NormaEmaxDoEmin));
}

void attachPresets(kit::db::Dataset& zones)
{
    zones.fieldByName(QStringLiteral("Norma")).onSetText = [](kit::db::Field& f, const QString& text) {
        // The hook stores the text itself, and must do so first, because `applyPreset` reads
        // `Norma` back from the dataset. An emptied cell is stored as no value and matches no
        // preset.
        f.setValue(text.isEmpty() ? QVariant() : QVariant(text));
        // The dataset is taken from the field and the lambda captures nothing, so the hook holds
        // no pointer to the window.
        applyPreset(f.dataset());
    };
}

void detachPresets(kit::db::Dataset& zones)
{
    zones.fieldByName(QStringLiteral("Norma")).onSetText = nullptr;
}

EmergencyResultsWindow::EmergencyResultsWindow(QWidget* parent) : ResultsWindow(emergencyLighting(), spec(), parent)
{
    // `spec()` runs before the base class is constructed and so uses mode 0. The real mode can be
    // asked for here, and the columns are set again with the right titles.
    DataGrid()->setColumns(columns(uncertaintyMode()));
    DataGrid()->setStripeColour(KolorWierszaSiatki);
    // The mean is read-only in the grid. The ellipsis leads to the points it comes from.
    DataGrid()->setEllipsis(QStringLiteral("SrednieE"), [this] { openPoints(); });
    Panel()->hide();
    setHeading(QStringLiteral("Badane pomieszczenie:"), QStringLiteral("MiejscePomiarow"));
    Wybrano = 0;
    attachPresets(results());
}

EmergencyResultsWindow::~EmergencyResultsWindow()
{
    // Covers a window destroyed without being closed. The hook sits on a dataset of the data
    // module, so there is nothing to detach once the module is gone. After a normal close this
    // merely clears an empty hook again.
    if (DataModule4)
        detachPresets();
}

void EmergencyResultsWindow::detachPresets()
{
    // The namespace is needed: inside the class the plain name finds this member, which hides the
    // free function.
    lighting::detachPresets(results());
}

void EmergencyResultsWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the window may close. If it refuses, the points and the
    // hook must stay, as the user goes on working.
    ResultsWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    kit::db::Table& points = DataModule4->DatasetNamed(pointsSet);
    if (points.isOpen())
        points.close();
    detachPresets();
}

void EmergencyResultsWindow::openPoints()
{
    kit::db::Table& z = results();
    // The zone is saved before its points are opened, because the points refer to the zone by its
    // key.
    if (domains::editing(z)) {
        try {
            z.post();
        } catch (const std::exception&) {
            // The original error is replaced by a text telling the user to finish and confirm the
            // row first.
            throw kit::Error(QStringLiteral("Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone "
                                            "dane a następnie naciśnij przycisk jeśli chcesz wprowadzić wyniki z badań."));
        }
    }
    // With no zone, or one still being inserted, there is no stored record for the points to
    // belong to.
    if (z.isEmpty() || z.state() == kit::db::DatasetState::Insert)
        throw kit::Error(QStringLiteral("Przed wprowadzeniem wyników z badań wypełnij wiersz tabeli i zatwierdź rekord."));
    kit::forms::openModal(Form89);
}

// Looks at the current zone, not at the whole table.
bool EmergencyResultsWindow::evaluated()
{
    // A mean written by the points window counts as a result.
    return !results().fieldByName(QStringLiteral("SrednieE")).isNull();
}

domains::DataCheck EmergencyResultsWindow::check()
{
    return {};  // the points are numbers already
}

// Returns the zones in the row order of the results table, which `computeAndPost` relies on. It
// reads the points from the database and does not need the points table to be open.
std::vector<emergency::Zone> EmergencyResultsWindow::zones()
{
    kit::db::Table& z = results();
    const kit::db::Field& key = z.fieldByName(QStringLiteral("NumerRec"));
    kit::db::Query points(DataModule4->Database1,
                          QStringLiteral("SELECT WynikE FROM OSWEWPUNKT WHERE NrOswStrefa = :z ORDER BY NumerRec"));
    std::vector<emergency::Zone> out;
    for (int row = 0; row < z.rowCount(); ++row) {
        // The query is closed and opened again for each zone so that it runs with the new key.
        points.close();
        points.setParam(QStringLiteral("z"), z.valueAt(row, key));
        points.open();
        emergency::Zone zone;
        for (points.first(); !points.eof(); points.next())
            zone.points.push_back(points.fieldByName(QStringLiteral("WynikE")).asFloat());
        // A zone without points is added as an empty one. Skipping it would shift the later zones
        // by a row, and `Oblicz` could not name the row that lacks points.
        out.push_back(std::move(zone));
    }
    return out;
}

void EmergencyResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    // The calculation comes before any write, so an error in one zone leaves all of them
    // unchanged.
    const emergency::Result r = emergency::Oblicz(zones(), method);
    kit::db::Table& z = results();
    // Results are matched to records by position, starting from the first. The third result
    // belongs to the third zone read by `zones()`.
    z.first();
    for (const emergency::ZoneResult& e : r.zones) {
        domains::postValues(z, {{"SrednieE", e.SrednieE},
                                {"StosunekE", e.StosunekE},
                                {"MaxE", e.MaxE},
                                {"MinE", e.MinE},
                                {"UEsr", e.UEsr},
                                {"UEmin", e.UEmin},
                                {"URown", e.URown}});
        z.next();
    }
    // Shown after posting, since readings below the limit do not prevent results.
    if (r.notice)
        setNotice(*r.notice);
}

EmergencyPointsWindow::EmergencyPointsWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm89"));
    setWindowTitle(QStringLiteral("Wyniki pomiarów oświetlenia ewakuacyjnego w punktach pomiarowych."));
    // Stays 0 unless `Zamknij` succeeds, so a window closed in another way can be told apart.
    Wybrano = 0;
    kit::db::DataSource& source = domains::sourceOf(pointsSet);
    grid_ = new kit::forms::DbGrid(this);
    grid_->setReadOnly(false);
    grid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: yellow; }"));
    grid_->setDataSource(&source);
    grid_->setColumns({GridColumn(QStringLiteral("PunktPomiarowy"), QStringLiteral("Nr punktu pomiarowego"), 150),
                       GridColumn(QStringLiteral("WynikE"), QStringLiteral("Natężenie oświetlenia Ei [lx]"), 170)});
    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&source);
    // Insert too: the grid appends no row of itself, so without it a zone would get one point only.
    // It appends: a new point goes after the last, where it stays once saved, in sight.
    navigator_->setVisibleButtons({NavigatorButton::Insert, NavigatorButton::Delete, NavigatorButton::Edit,
                                   NavigatorButton::Post, NavigatorButton::Cancel});
    navigator_->setAppendOnInsert(true);
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close_, &QPushButton::clicked, this, &EmergencyPointsWindow::Zamknij);
    auto* bar = new QHBoxLayout;
    bar->addWidget(navigator_);
    bar->addStretch();
    bar->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
    // Wide enough for both columns and the caption: a point's value is right-aligned.
    resize(380, 420);
    // Comes after the columns and the starting size are set, as the fitting works from the grids.
    kit::forms::fitToGrids(*this);
    // Opened once the grid and the navigator are attached. Its counterpart is the close in
    // `closeEvent`.
    DataModule4->DatasetNamed(pointsSet).open();
}

EmergencyPointsWindow::~EmergencyPointsWindow() = default;

kit::db::Dataset* EmergencyPointsWindow::GuardedDataset()
{
    return &DataModule4->DatasetNamed(pointsSet);
}

void EmergencyPointsWindow::Zamknij()
{
    kit::db::Table& points = DataModule4->DatasetNamed(pointsSet);
    kit::db::Table& zone = DataModule4->DatasetNamed(zonesSet);
    try {
        // Saves the point still being typed, so that it takes part in the mean.
        if (domains::editing(points))
            points.post();
        // The mean is of the points as stored: another computer may have saved one since.
        try {
            domains::requireStored(points);
        } catch (...) {
            // The reload brings the rows up to date for the next try. The error then goes on to
            // the outer handler, which reports it and keeps the window open.
            points.refresh();
            throw;
        }
        std::vector<double> values;
        const kit::db::Field& e = points.fieldByName(QStringLiteral("WynikE"));
        // Rows are read by index, so the loop does not step through the records with `next()`.
        for (int row = 0; row < points.rowCount(); ++row)
            values.push_back(points.valueAt(row, e).toDouble());
        // A zone without points has no mean: nothing is written.
        if (const auto mean = emergency::pointsMean(values)) {
            // A zone already being edited is left in that state, together with what the user has
            // typed. The mean joins those values and is saved with them.
            if (!domains::editing(zone))
                zone.edit();
            zone.setValue(QStringLiteral("SrednieE"), *mean);
        } else {
            PokazKomunikat(QStringLiteral("Strefa nie ma punktów pomiarowych: średnie natężenie oświetlenia nie zostało "
                                          "wpisane."),
                           1, QStringLiteral("O.K."));
        }
    } catch (const std::exception& ex) {
        kit::forms::reportError(ex);
        // After an error neither `Wybrano` nor the window changes, so the user can correct the
        // data and press the button again.
        return;
    }
    // Set before `close()`, so the success is already recorded when the window goes away.
    Wybrano = 1;
    close();
}

void EmergencyPointsWindow::closeEvent(QCloseEvent* event)
{
    EditWindow::closeEvent(event);
    // The table is closed only when the window really closes. After a refusal the grid still shows
    // it.
    if (event->isAccepted())
        DataModule4->DatasetNamed(pointsSet).close();
}

}  // namespace lighting
