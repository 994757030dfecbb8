/*
 * Carries a workplace's data from the tables to the calculation and its results back. activities()
 * and workplaceInputs() copy the rows into plain structs, SprawdzDane() or Oblicz() works on
 * those, and computeAndPost() writes the answers. Results carry no row key and are matched by
 * position, so the row order must stay the same between reading and writing. The layout is data
 * built by spec(), while the constructor adds the buttons that lead to the samples.
 */
#include "domains/airborne/chemical/stationary_chemical_results_window.h"

#include "core/data_module.h"
#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/stationary_chemical_calc.h"
#include "domains/airborne/chemical/stationary_chemical_domain.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

namespace stationary_chemical {

namespace {

using airborne::optionalNumber;
using airborne::stored;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

const QString kShortTermRows = QStringLiteral("TChemStChWyniki");

// The two grids share their first three columns. An NDSCh row ends with its uncertainty, while an
// NDS row ends with its two limits, matching what ShortTermRow and ActivityRow supply to
// computeAndPost().
QList<GridColumn> rowColumns(bool shortTerm)
{
    const QColor grey = QPalette().color(QPalette::Button);
    // Titles go through fromUtf8 because some hold Polish letters, as in "Niepewność", which
    // fromLatin1 would garble. Field names are plain ASCII.
    auto computed = [&](const char* field, const char* title, int width) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width)
            .setReadOnly()
            .setBackground(grey);
    };
    QList<GridColumn> columns{GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 260),
                              GridColumn("CzasNarazenia", "Czas narażenia Ti [min]", 100),
                              computed("Xg", "Xgi [mg/m3]", 100)};
    if (shortTerm)
        columns << computed("UXg", "Niepewność Xgi [mg/m3]", 140);
    else
        columns << computed("DG", "DGi [mg/m3]", 90) << computed("GG", "GGi [mg/m3]", 90);
    return columns;
}

// The second assessment title comes last so that the appended short-term lines fall under it. TeX,
// Xg, UXg, KXg, DG and GG are the workplace fields that computeAndPost() stores, so a renamed
// field has to change in both places.
QList<SummaryLine> summary()
{
    QList<SummaryLine> lines{
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {airborne::assessmentTitle(false)},
        {QStringLiteral("Czas pobierania Tp="), QStringLiteral("TeX"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Wskaźnik narażenia Xgw= "), QStringLiteral("Xg"), Emphasis::Bold, 1, QStringLiteral("UXg"),
         QStringLiteral(") mg/m3"), QStringLiteral("Krotność normatywu"), QStringLiteral("KXg")},
        {QStringLiteral("Wskaźnik narażenia DGw= "),
         QStringLiteral("DG"),
         Emphasis::None,
         1,
         {},
         QStringLiteral("mg/m3")},
        {QStringLiteral("Wskaźnik narażenia GGw= "),
         QStringLiteral("GG"),
         Emphasis::None,
         1,
         {},
         QStringLiteral("mg/m3")},
        {airborne::assessmentTitle(true)},
    };
    return lines + airborne::highestShortTermLines();
}

domains::ResultsWindowSpec spec()
{
    // The exposure time takes digits, the comma, the space and the semicolon.
    const domains::ReadingsColumns time{{}, domains::ReadingChars::Digits, {1}, {2}};
    domains::ResultsWindowSpec s{
        QStringLiteral("TForm66"),
        domains::withScopeCompound(
            QStringLiteral("Czynniki chemiczne [%1], pobieranie próbek powietrza metodą stacjonarną - wyniki badań")),
        rowColumns(false),
        time,
        QStringLiteral("ChemiaSt.pdf"),
        airborne::openStationaryChemicalCopy};
    s.title = airborne::assessmentTitle(false);
    s.secondTitle = airborne::assessmentTitle(true);
    s.secondColumns = rowColumns(true);
    s.secondReadings = time;
    s.secondResults = kShortTermRows;
    // Only the NDS grid is marked as required, in line with Oblicz(), which throws when there is
    // no NDS activity.
    s.firstRowsRequired = true;
    s.deleteQuestion = airborne::deleteRowQuestion(false);
    s.secondDeleteQuestion = airborne::deleteRowQuestion(true);
    s.summary = summary();
    // Temperature and pressure refer back to PrzeliczajNaNorm because they matter only to the
    // conversion. A pressure of 0, for instance, makes Oblicz() throw only while the conversion is
    // on.
    s.conditions = {
        {QStringLiteral("Przeliczaj pobraną objętość powietrza na objętość w warunkach umownych 20 st.C i 1013hPa"),
         QStringLiteral("PrzeliczajNaNorm"),
         {},
         {QStringLiteral("Tak"), QStringLiteral("Nie")}},
        {QStringLiteral("Temperatura w miejscu pobierania"),
         QStringLiteral("Temp"),
         QStringLiteral("st. C"),
         {},
         QStringLiteral("PrzeliczajNaNorm"),
         true},
        {QStringLiteral("Ciśnienie w miejscu pobierania"),
         QStringLiteral("Cisn"),
         QStringLiteral("hPa"),
         {},
         QStringLiteral("PrzeliczajNaNorm"),
         true},
    };
    // The conversion follows the two grids, before the results it changes.
    s.conditionsBelow = true;
    // Each grid has its own flow: PrzeplywC serves the NDS samples and PrzeplywCh the NDSCh ones.
    // An empty flow is allowed and leaves that table's activities out of the check for samples and
    // times.
    s.inputs = {{QStringLiteral("Przepływ powietrza "), QStringLiteral("PrzeplywC"), QStringLiteral("[dm3/min]")}};
    s.secondInputs = {
        {QStringLiteral("Przepływ powietrza"), QStringLiteral("PrzeplywCh"), QStringLiteral("[dm3/min]")}};
    // The order follows the grid numbers of OpenSamples(): 0 for NDS, 1 for NDSCh. The pointers
    // stay valid because samples() returns static objects.
    s.sampleWindows = {&samples(false), &samples(true)};
    return s;
}

// The dataset name comes from the sample window's specification, so the calculation reads the same
// dataset in which the user enters the samples.
kit::db::Table& sampleTable(bool shortTerm)
{
    return DataModule4->DatasetNamed(samples(shortTerm).dataset);
}

// The activities of one grid with their samples, in the grid's order.
std::vector<Activity> activities(kit::db::Table& rows, bool shortTerm)
{
    std::vector<Activity> out;
    kit::db::Table& s = sampleTable(shortTerm);
    domains::forEachRow(rows, s, [&](int) {
        // An empty exposure time stays empty instead of turning into 0, so SprawdzDane() can tell
        // a missing time from an entered one.
        Activity a{optionalNumber(rows.fieldByName(QStringLiteral("CzasNarazenia"))), {}};
        // The values arrive in the order of the field list, so v[0] is Mo and v[1] is CzasPob. An
        // empty value converts to 0, and a time of 0 gives a concentration without a logarithm, on
        // which Oblicz() throws.
        for (const QVariantList& v : domains::rowValues(s, {QStringLiteral("Mo"), QStringLiteral("CzasPob")}))
            a.samples.push_back({v[0].toDouble(), v[1].toDouble()});
        out.push_back(std::move(a));
    });
    return out;
}

// The values must follow the member order of Workplace. The two flows have the same type, as do
// temperature and pressure, so swapping them would compile and give wrong results silently.
Workplace workplaceInputs(kit::db::Table& place)
{
    auto field = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    return {optionalNumber(field("PrzeplywC")), optionalNumber(field("PrzeplywCh")),
            airborne::optionalFlag(field("PrzeliczajNaNorm")), optionalNumber(field("Temp")),
            optionalNumber(field("Cisn"))};
}

// Every sample's concentration, row by row.
void postSamples(kit::db::Table& rows, bool shortTerm, const std::vector<std::vector<double>>& X)
{
    kit::db::Table& s = sampleTable(shortTerm);
    domains::forEachRow(rows, s, [&](int r) {
        std::vector<QVariantList> values;
        // Row r takes the r-th list, one value per sample: with X = {{1.2, 0.8}, {0.5}} the first
        // activity gets two values and the second gets one. at() throws if the grid has more rows
        // than the calculation returned.
        for (double x : X.at(static_cast<std::size_t>(r)))
            values.push_back({x});
        domains::postComputed(s, {QStringLiteral("X")}, values);
    });
}

// The digit picks the field set: "1" gives X1Ch, UX1Ch and KX1Ch, and "2" gives X2Ch, UX2Ch and
// KX2Ch.
QList<std::pair<QString, QVariant>> shortTermValues(const airborne::ShortTermIndex& index, const char* n)
{
    const QString s = QString::fromLatin1(n);
    return {{QStringLiteral("X%1Ch").arg(s), stored(index.text)},
            {QStringLiteral("UX%1Ch").arg(s), stored(index.U)},
            {QStringLiteral("KX%1Ch").arg(s), stored(index.K)}};
}

}  // namespace

StationaryChemicalResultsWindow::StationaryChemicalResultsWindow(QWidget* parent) : ResultsWindow(cs(), spec(), parent)
{
    // Xg cannot be typed in, so its button leads to the samples from which it is computed.
    DataGrid()->setEllipsis(QStringLiteral("Xg"), [this] { OpenSamples(0); });
    SecondGrid()->setEllipsis(QStringLiteral("Xg"), [this] { OpenSamples(1); });
    // The conversion box and the flows above the two grids leave them a few rows at the
    // family's height: taller, as far as the screen allows.
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    // The width is kept. With 1040 pixels available the height becomes 900, with 720 it becomes
    // 720, and without a known screen it is 900.
    resize(width(), on ? std::min(900, on->availableGeometry().height()) : 900);
}

StationaryChemicalResultsWindow::~StationaryChemicalResultsWindow() = default;

void StationaryChemicalResultsWindow::OpenSamples(int grid)
{
    const bool shortTerm = grid == 1;
    kit::db::Table& rows = shortTerm ? secondResults() : results();
    // A row still being edited is saved first, so that its samples have a stored activity to
    // belong to. If saving fails, the cause is replaced by a message for the user and no sample
    // window opens.
    if (domains::editing(rows)) {
        try {
            rows.post();
        } catch (const std::exception&) {
            throw kit::Error(
                QStringLiteral("Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone "
                               "dane a następnie naciśnij przycisk jeśli chcesz wprowadzić wyniki z badań."));
        }
    }
    // Tested after the save, so a first row that was just typed in counts.
    if (rows.isEmpty())
        throw kit::Error(
            shortTerm
                ? QStringLiteral("Przed wprowadzeniem wyników z badań wypełnij wiersz tabeli i zatwierdź rekord.")
                : QStringLiteral("Przed wprowadzeniem wyników z badań wypełnij wiersz tabeli i zatwierdź rekord."));
    if (shortTerm)
        kit::forms::openModal(Form68, samples(true));
    else
        kit::forms::openModal(Form67, samples(false));
}

// Reads the tables afresh and writes nothing. An empty error means that the data passed.
domains::DataCheck StationaryChemicalResultsWindow::check()
{
    domains::DataCheck c;
    c.error =
        SprawdzDane(activities(results(), false), activities(secondResults(), true), workplaceInputs(workplace()));
    return c;
}

void StationaryChemicalResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    // The calculation finishes before anything is written, so an exception from Oblicz() leaves
    // the stored results as they were.
    const Result r = stationary_chemical::Oblicz(activities(results(), false), activities(secondResults(), true),
                                                 workplaceInputs(workplace()), method);
    std::vector<std::vector<double>> eightHourX, shortTermX;
    std::vector<QVariantList> eightHour, shortTerm;
    // Values are pushed in the order Xg, GG, DG, which must match the field list given to
    // postComputed() below. The grid shows DG before GG, so its column order is no guide here.
    for (const airborne::ActivityRow& a : r.activities) {
        eightHourX.push_back(a.X);
        eightHour.push_back({stored(a.Xg), stored(a.GG), stored(a.DG)});
    }
    for (const ShortTermRow& a : r.shortTerm) {
        shortTermX.push_back(a.X);
        shortTerm.push_back({stored(a.Xg), stored(a.UXg)});
    }
    // The samples' X values are written first, then the activity rows and last the workplace
    // totals. Each list goes to the grid it was read from.
    postSamples(results(), false, eightHourX);
    postSamples(secondResults(), true, shortTermX);
    domains::postComputed(results(), {QStringLiteral("Xg"), QStringLiteral("GG"), QStringLiteral("DG")}, eightHour);
    domains::postComputed(secondResults(), {QStringLiteral("Xg"), QStringLiteral("UXg")}, shortTerm);
    QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("TeX"), stored(r.index.Te)}, {QStringLiteral("Xg"), stored(r.index.Xg)},
        {QStringLiteral("UXg"), stored(r.index.U)},  {QStringLiteral("KXg"), stored(r.index.K)},
        {QStringLiteral("GG"), stored(r.index.GG)},  {QStringLiteral("DG"), stored(r.index.DG)}};
    // The highest concentration fills the fields with 1 and the second highest those with 2, and
    // they are posted in one call with the 8-hour index.
    values << shortTermValues(r.highest, "1") << shortTermValues(r.second, "2");
    domains::postValues(workplace(), values);
    // Reached only once all results are posted. Without a notice, nothing is set here.
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace stationary_chemical
