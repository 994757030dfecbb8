/*
 * Lays out the PD results window and connects it to the calculation. The anonymous functions
 * describe the two grids, the inputs and the summary, and the constructor passes them with pd() to
 * the shared ResultsWindow. On evaluation, computeAndPost reads the rows and the workplace into
 * plain structs, calls personal_dust::Oblicz, and writes the concentrations back to the rows and
 * the indices to the workplace. Both grids show the same rows, and field names ending in C or R
 * keep the fractions apart.
 */
#include "domains/airborne/dust/personal_dust_results_window.h"

#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/dust/personal_dust_calc.h"
#include "domains/airborne/dust/personal_dust_domain.h"
#include "domains/control_filter_window.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/opener.h"

#include <QPalette>
#include <QPushButton>

namespace personal_dust {

namespace {

using airborne::optionalNumber;
using airborne::stored;
using domains::SummaryLine;
using domains::WorkplaceInput;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// The sample columns of one fraction ("C" inhalable, "R" respirable).
QList<GridColumn> sampleColumns(const QString& f)
{
    // The button colour of the palette marks the cells that cannot be typed into.
    const QColor grey = QPalette().color(QPalette::Button);
    // Adds the fraction letter to the field name, so "Mo" becomes MoC or MoR. The activity column
    // below is built without this helper because its field has no letter and is common to both
    // grids.
    auto column = [&](const char* field, const char* title, int width) {
        return GridColumn(QString::fromLatin1(field) + f, QString::fromUtf8(title), width);
    };
    GridColumn activity("OpisCzynnosci", "Opis czynności zawodowej", 220);
    // An activity is typed once, in the inhalable grid.
    if (f == QLatin1String("R"))
        activity.setReadOnly().setBackground(grey);
    return {activity,
            column("NrProbki", "Nr próbki powietrza", 90),
            column("CzasPobierania", "Czas pob. Ti [min]", 80),
            column("Mo", "Masa sączka przed pob. [mg]", 110),
            column("Mk", "Masa sączka po pob. [mg]", 110),
            column("X", "Stężenie Xi [mg/m3]", 100).setReadOnly().setBackground(grey)};
}

QList<SummaryLine> summary()
{
    return {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {QStringLiteral("Frakcja wdychalna")},
        {QStringLiteral("Wskaźnik narażenia Cw= "), QStringLiteral("CwC"), Emphasis::BoldUnderlined, 1,
         QStringLiteral("UCwC"), QStringLiteral(") mg/m3"), QStringLiteral("Krotność normatywu"), QStringLiteral("KCwC")},
        {QStringLiteral("Czas pobierania Tp"), QStringLiteral("TeC"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Frakcja respirabilna")},
        {QStringLiteral("Cw="), QStringLiteral("CwR"), Emphasis::BoldUnderlined, 1, QStringLiteral("UCwR"),
         QStringLiteral(") mg/m3"), QStringLiteral("K"), QStringLiteral("KCwR")},
        {QStringLiteral("Tp"), QStringLiteral("TeR"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {QStringLiteral("Średnia zmiana masy sączków kontrolnych:"), QStringLiteral("MSK"), Emphasis::None, 1, {},
         QStringLiteral("[mg]")},
    };
}

// Gathers everything the base window needs to build itself. The same reading rules are given to
// both grids, which works because sampleColumns returns the same column order for either fraction;
// a column added for one fraction alone would call for separate rules.
domains::ResultsWindowSpec spec()
{
    // Times and masses take digits, the comma and the list separators only.
    const domains::ReadingsColumns numbers{{}, domains::ReadingChars::Digits, {1}, {3, 4, 5}};
    domains::ResultsWindowSpec s{QStringLiteral("TForm53"),
                                 QStringLiteral("Pyły przemysłowe metoda dozymetrii indywidualnej - wyniki badań"),
                                 sampleColumns(QStringLiteral("C")),
                                 numbers,
                                 QStringLiteral("PykyDi.pdf"),
                                 airborne::openPersonalDustCopy};
    s.title = QStringLiteral("Oznaczenie frakcji wdychalnej");
    s.secondTitle = QStringLiteral("Oznaczenie frakcji respirabilnej");
    s.secondColumns = sampleColumns(QStringLiteral("R"));
    s.secondReadings = numbers;
    s.summary = summary();
    s.toolbarAddFirst = true;
    s.summaryAbove = true;
    // The time rule CzasPobRow and the exposure time CzasEksp belong to the workplace as a whole,
    // so they appear once, here, and not again among the respirable inputs. The exposure time
    // input refers to CzasPobRow, the field set by the choice above it.
    s.inputs = {
        {QStringLiteral("Przepływ powietrza "), QStringLiteral("PrzeplywC"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Czas pobierania próbek powietrza:"), QStringLiteral("CzasPobRow"), {},
         {QStringLiteral("Równy czasowi narażenia"), QStringLiteral("Mniejszy niż czas narażenia")}},
        {QStringLiteral("Czas narażenia"), QStringLiteral("CzasEksp"), QStringLiteral("[min]"), {},
         QStringLiteral("CzasPobRow"), false},
        {QStringLiteral("Zawartość wkk w pyle"), QStringLiteral("KrzC"), QStringLiteral("%")},
    };
    s.secondInputs = {
        {QStringLiteral("Przepływ powietrza"), QStringLiteral("PrzeplywR"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Zawartość wkk w pyle"), QStringLiteral("KrzR"), QStringLiteral("%")},
    };
    return s;
}

}  // namespace

PersonalDustResultsWindow::PersonalDustResultsWindow(QWidget* parent) : ResultsWindow(pd(), spec(), parent)
{
    filters_ = addToolbarButton(QStringLiteral("Sączki kontrolne"), QStringLiteral("Wprowadź masy sączków kontrolnych "));
    connect(filters_, &QPushButton::clicked, this, [] {
        // Qt does not support exceptions that leave a slot, so a failure while opening the control
        // filters is reported here instead of reaching the event loop.
        try {
            kit::forms::openModal(Form54, controlFilters());
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
}

PersonalDustResultsWindow::~PersonalDustResultsWindow() = default;

domains::DataCheck PersonalDustResultsWindow::check()
{
    return {};
}

// Reads, computes and then writes, in that order. If Oblicz throws, no row and no workplace field
// has been changed yet.
void PersonalDustResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& place = workplace();
    std::vector<Sample> samples;
    // Keeps a null respirable reading apart from a measured zero. The inhalable readings are
    // converted directly, so a null there arrives as 0.0.
    auto optional = [](const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); };
    // The indexes into v follow this list of names: 0 to 2 are the inhalable time and masses, 3 to
    // 5 the respirable ones. Reordering the names means reordering the indexes.
    for (const QVariantList& v : domains::rowValues(
             results(), {"CzasPobieraniaC", "MoC", "MkC", "CzasPobieraniaR", "MoR", "MkR"}))
        samples.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), optional(v[3]), optional(v[4]),
                           optional(v[5])});
    Workplace w;
    auto field = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    w.PrzeplywC = optionalNumber(field("PrzeplywC"));
    w.PrzeplywR = optionalNumber(field("PrzeplywR"));
    // A null time rule leaves the default of the Workplace struct in place, where asBoolean would
    // force a choice.
    if (!field("CzasPobRow").isNull())
        w.CzasPobRow = field("CzasPobRow").asBoolean();
    w.CzasEksp = optionalNumber(field("CzasEksp"));
    w.NDSC = optionalNumber(field("NDSC"));
    w.NDSR = optionalNumber(field("NDSR"));

    const Result r = personal_dust::Oblicz(samples, w, method);
    // One entry per sample result, holding XC and then XR as in the field list passed to
    // postComputed. No row key goes along, so the entries must keep the order in which rowValues
    // delivered the rows.
    std::vector<QVariantList> rows;
    for (const SampleResult& x : r.samples)
        rows.push_back({stored(x.XC), stored(x.XR)});
    domains::postComputed(results(), {QStringLiteral("XC"), QStringLiteral("XR")}, rows);
    // The indices of both fractions are joined into one set and posted to the workplace in a
    // single call.
    domains::postValues(place, airborne::indexValues(r.C, QStringLiteral("C")) +
                                   airborne::indexValues(r.R, QStringLiteral("R")));
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace personal_dust
