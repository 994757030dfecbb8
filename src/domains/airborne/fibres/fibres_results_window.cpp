/*
 * Sets up the shared results window for two sample series and supplies their calculation. `spec()`
 * describes the grids, inputs and summary as data, and the constructor hands it to the base class.
 * `computeAndPost` then reads the workplace and both sets of rows, passes them to `Oblicz`, and
 * writes the concentrations back to the rows and the indices to the workplace. On the workplace
 * the suffix C marks the mass series and R the fibre series, while both sample datasets use the
 * suffix C.
 */
#include "domains/airborne/fibres/fibres_results_window.h"

#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/fibres/fibres_calc.h"
#include "domains/airborne/fibres/fibres_domain.h"
#include "domains/control_filter_window.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"

#include <QGroupBox>
#include <QPalette>
#include <QPushButton>

namespace fibres {

namespace {

using airborne::optionalNumber;
using airborne::stored;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

const QString kMassTitle = QStringLiteral("Oznaczenie frakcji wdychalnej");
const QString kFibreTitle = QStringLiteral("Oznaczenie włókien respirabilnych");

// The columns of the mass samples, or of the fibre counts.
QList<GridColumn> sampleColumns(bool counted)
{
    // The button colour of the current palette marks the concentration column as one the user
    // cannot type into; `computeAndPost` fills it.
    const QColor grey = QPalette().color(QPalette::Button);
    // The first three columns are common to both grids, which lets one set of reading rules, given
    // by column position, serve both. Inserting a column here shifts those positions.
    QList<GridColumn> columns{GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 220),
                              GridColumn("NrProbkiC", "Nr próbki powietrza", 90),
                              GridColumn("CzasPobieraniaC", "Czas pob. Ti [min]", 80)};
    if (counted)
        columns << GridColumn("LC", "Liczba włókien na sączku", 110)
                << GridColumn("XC", "Stężenie Xi [wł./cm3]", 110).setReadOnly().setBackground(grey);
    else
        columns << GridColumn("MoC", "Masa sączka przed pob. [mg]", 110)
                << GridColumn("MkC", "Masa sączka po pob. [mg]", 110)
                << GridColumn("XC", "Stężenie Xi [mg/m3]", 100).setReadOnly().setBackground(grey);
    return columns;
}

// Lines are shown in this order. An entry with a text alone is a subheading, and the index lines
// tie together three fields of one series: the index, its uncertainty and its multiple of the
// limit, for example `CwC`, `UCwC` and `KCwC`.
QList<SummaryLine> summary()
{
    return {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {QStringLiteral("Średnia zmiana masy sączków kontrolnych:"), QStringLiteral("MSK"), Emphasis::None, 1, {},
         QStringLiteral("[mg]")},
        {QStringLiteral("Frakcja wdychalna")},
        {QStringLiteral("Czas pobierania Tp"), QStringLiteral("TeC"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Wskaźnik narażenia Cw= "), QStringLiteral("CwC"), Emphasis::BoldUnderlined, 1,
         QStringLiteral("UCwC"), QStringLiteral(") mg/m3"), QStringLiteral("Krotność normatywu"), QStringLiteral("KCwC")},
        {QStringLiteral("Włókna respirabilne")},
        {QStringLiteral("Tp"), QStringLiteral("TeR"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Cw="), QStringLiteral("CwR"), Emphasis::BoldUnderlined, 1, QStringLiteral("UCwR"),
         QStringLiteral(") wł./cm3"), QStringLiteral("K"), QStringLiteral("KCwR")},
    };
}

domains::ResultsWindowSpec spec()
{
    // Times, masses and counts take digits, the comma and the list separators only.
    const domains::ReadingsColumns numbers{{}, domains::ReadingChars::Digits, {1}, {3, 4, 5}};
    // The base part of the specification covers the mass series; the members starting with
    // `second` repeat the same settings for the fibre series.
    domains::ResultsWindowSpec s{QStringLiteral("TForm135"),
                                 QStringLiteral("Pyły i włókna respirabilne metoda dozymetrii indywidualnej - wyniki badań"),
                                 sampleColumns(false),
                                 numbers,
                                 QStringLiteral("WloknaDi.pdf"),
                                 airborne::openFibresCopy};
    s.title = kMassTitle;
    s.secondTitle = kFibreTitle;
    s.secondColumns = sampleColumns(true);
    s.secondReadings = numbers;
    // The fibre grid has its own dataset, so its rows are independent of the mass rows: the two
    // series may differ in number of samples and in sampling times.
    s.secondResults = QStringLiteral("TPylWlRWyniki");
    // Weighed samples alone give no result: the fibre counts are what is evaluated.
    s.secondRowsRequired = true;
    s.deleteQuestion = airborne::deleteRowQuestion(false);
    s.secondDeleteQuestion = airborne::deleteRowQuestion(false);
    // The mass area in navy, the fibre area in maroon.
    s.colour = domains::kNavy;
    s.secondColour = domains::kMaroon;
    // Only editing, saving and cancelling are offered here; no buttons for adding, deleting or
    // moving between records are listed.
    s.navigatorButtons = {kit::forms::NavigatorButton::Edit, kit::forms::NavigatorButton::Post,
                          kit::forms::NavigatorButton::Cancel};
    s.summary = summary();
    // The exposure time is tied to `CzasPobRow` being false. This is the same split as in
    // `airborne::personalIndex`, which reads `CzasEksp` only when the sampling time does not equal
    // the exposure time.
    s.inputs = {
        {QStringLiteral("Przepływ powietrza "), QStringLiteral("PrzeplywC"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Czas pobierania próbek powietrza:"), QStringLiteral("CzasPobRow"), {},
         {QStringLiteral("Równy czasowi narażenia"), QStringLiteral("Mniejszy niż czas narażenia")}},
        {QStringLiteral("Czas narażenia"), QStringLiteral("CzasEksp"), QStringLiteral("[min]"), {},
         QStringLiteral("CzasPobRow"), false},
    };
    // The fibre samples have just their own flow; the time rule and the exposure time above belong
    // to the workplace and are read once for both series.
    s.secondInputs = {
        {QStringLiteral("Przepływ powietrza"), QStringLiteral("PrzeplywR"), QStringLiteral("[dm3/min]")},
    };
    return s;
}

}  // namespace

FibresResultsWindow::FibresResultsWindow(QWidget* parent) : ResultsWindow(pw(), spec(), parent)
{
    // Two grids of their own rows under their inputs: room for the mass grid's six columns and a
    // few rows of each, the mass grid's not taken by the inputs above it.
    DataGrid()->setMinimumHeight(100);
    SecondGrid()->setMinimumHeight(100);
    resize(1080, 780);
    filters_ = addToolbarButton(QStringLiteral("Sączki kontrolne"), QStringLiteral("Wprowadź masy sączków kontrolnych "));
    connect(filters_, &QPushButton::clicked, this, [] {
        // Qt does not support exceptions leaving a slot, so a failure to open the window is caught
        // and reported here. `Form136` is read at the click, not when the button is made.
        try {
            kit::forms::openModal(Form136, controlFilters());
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
}

FibresResultsWindow::~FibresResultsWindow() = default;

// Returns a default `DataCheck` whatever the data hold, so this window contributes no finding of
// its own before the calculation.
domains::DataCheck FibresResultsWindow::check()
{
    return {};
}

// Works in three steps: read everything, calculate, then post. All reading and calculating comes
// before the first write, so an exception from `Oblicz` leaves the samples and the workplace as
// they were.
void FibresResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& place = workplace();
    auto field = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    // The workplace values stay optional, so a field left empty is not confused with an entered 0.
    Workplace w;
    w.PrzeplywC = optionalNumber(field("PrzeplywC"));
    w.PrzeplywR = optionalNumber(field("PrzeplywR"));
    w.CzasPobRow = airborne::optionalFlag(field("CzasPobRow"));
    w.CzasEksp = optionalNumber(field("CzasEksp"));
    w.NDSC = optionalNumber(field("NDSC"));
    w.NDSR = optionalNumber(field("NDSR"));

    std::vector<MassSample> mass;
    for (const QVariantList& v : domains::rowValues(results(), {"CzasPobieraniaC", "MoC", "MkC"}))
        mass.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble()});
    std::vector<FibreSample> counted;
    for (const QVariantList& v : domains::rowValues(secondResults(), {"CzasPobieraniaC", "LC"}))
        counted.push_back({v[0].toDouble(), v[1].toDouble()});

    const Result r = fibres::Oblicz(mass, counted, w, method);
    // Wraps each concentration in a one-value row, because `postComputed` gets a list with one
    // field name. Empty results keep their place: 2.5 and an empty value give two rows, so the
    // results stay in line with the samples.
    auto column = [](const std::vector<std::optional<double>>& xs) {
        std::vector<QVariantList> rows;
        for (const auto& x : xs)
            rows.push_back({stored(x)});
        return rows;
    };
    domains::postComputed(results(), {QStringLiteral("XC")}, column(r.massXC));
    domains::postComputed(secondResults(), {QStringLiteral("XC")}, column(r.fibreXC));
    // Both series' indices go to the workplace in one call, joined from two lists told apart by
    // the suffixes C and R.
    domains::postValues(place, airborne::indexValues(r.C, QStringLiteral("C")) +
                                   airborne::indexValues(r.R, QStringLiteral("R")));
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace fibres
