/*
 * Carries the samples and sampling conditions from the window to the evaluation and the results
 * back to the two grids and the workplace record. The layout functions define the grids, summary
 * and input fields, while computeAndPost() reads the same fields, evaluates them in one call and
 * posts only after it has succeeded. Absent values travel as empty optionals in both directions,
 * so a result that could not be determined is not turned into zero. Results go back to the rows by
 * order alone.
 */
#include "domains/airborne/chemical/personal_chemical_results_window.h"

#include "domains/airborne/activity_copy.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/chemical/personal_chemical_calc.h"
#include "domains/airborne/chemical/personal_chemical_domain.h"
#include "kit/db/dataset.h"

#include <QPalette>

namespace personal_chemical {

namespace {

using airborne::optionalNumber;
using airborne::stored;
using domains::SummaryLine;
using kit::forms::GridColumn;
using Emphasis = SummaryLine::Emphasis;

// Serves both grids. The first four columns keep their positions, and only the name of the mass
// field changes, because spec() gives both grids the same column numbers for typed values.
QList<GridColumn> sampleColumns(const char* mass, bool shortTerm)
{
    const QColor grey = QPalette().color(QPalette::Button);
    QList<GridColumn> columns{GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 220),
                              GridColumn("NrProbki", "Nr próbki powietrza", 90),
                              GridColumn("CzasPobierania", "Czas pob. Ti [min]", 80),
                              GridColumn(QString::fromLatin1(mass), QStringLiteral("Zawartość związku w próbce [mg]"), 130)};
    // A short-term sample has an uncertainty of its own. An 8-hour sample shows only its
    // concentration, as the uncertainty there belongs to the index of the whole series.
    if (shortTerm)
        columns << GridColumn("XCh", "Stężenie Xi [mg/m3]", 100).setReadOnly().setBackground(grey)
                << GridColumn("UXCh", "Niepewność U(Xi) [mg/m3]", 120).setReadOnly().setBackground(grey);
    else
        columns << GridColumn("XC", "Stężenie Xi [mg/m3]", 100).setReadOnly().setBackground(grey);
    return columns;
}

QList<SummaryLine> summary()
{
    // Both short-term lines carry the same label, so their order matters: the highest value (P)
    // comes first and the second highest (D) below it.
    auto shortTerm = [](const char* value, const char* u, const char* k) {
        return SummaryLine{QStringLiteral("Cw (15)="), QString::fromLatin1(value), Emphasis::Bold, 1,
                           QString::fromLatin1(u), QStringLiteral(") mg/m3"), QStringLiteral("K"), QString::fromLatin1(k)};
    };
    return {
        {QStringLiteral("Wskaźniki narażenia na stanowisku:"), QStringLiteral("Stanowisko"), Emphasis::Bold, 3},
        {airborne::assessmentTitle(false)},
        {QStringLiteral("Wskaźnik narażenia Cw= "), QStringLiteral("Cw"), Emphasis::Bold, 1, QStringLiteral("UCw"),
         QStringLiteral(") mg/m3"), QStringLiteral("Krotność normatywu"), QStringLiteral("KCw")},
        {QStringLiteral("Czas pobierania Tp="), QStringLiteral("TeC"), Emphasis::None, 1, {}, QStringLiteral("min")},
        {airborne::assessmentTitle(true)},
        shortTerm("CwChP", "UCwChP", "KCwChP"),
        shortTerm("CwChD", "UCwChD", "KCwChD"),
    };
}

domains::ResultsWindowSpec spec()
{
    const domains::ReadingsColumns numbers{{}, domains::ReadingChars::Digits, {1}, {3, 4}};
    domains::ResultsWindowSpec s{
        QStringLiteral("TForm58"),
        domains::withScopeCompound(QStringLiteral(
            "Czynniki chemiczne [%1], pobieranie próbek powietrza metodą dozymetrii indywidualnej - wyniki badań")),
        sampleColumns("MoC", false),
        numbers,
        QStringLiteral("ChemiaDi.pdf"),
        airborne::openPersonalChemicalCopy};
    s.title = airborne::assessmentTitle(false);
    s.secondTitle = airborne::assessmentTitle(true);
    s.secondColumns = sampleColumns("MoCh", true);
    s.secondReadings = numbers;
    s.secondResults = QStringLiteral("TChemDiChWyniki");
    s.firstRowsRequired = true;
    s.deleteQuestion = airborne::deleteRowQuestion(false);
    s.secondDeleteQuestion = airborne::deleteRowQuestion(true);
    s.summary = summary();
    s.toolbarAddFirst = true;
    s.summaryAbove = true;
    // Temperature and pressure are tied to PrzeliczajNaNorm being true, since they matter only
    // when the air volume is converted. The flag itself is the last entry, with "Tak" and "Nie" as
    // its choices.
    s.conditions = {
        {QStringLiteral("Temperatura w miejscu pobierania"), QStringLiteral("Temp"), QStringLiteral("st. C"), {},
         QStringLiteral("PrzeliczajNaNorm"), true},
        {QStringLiteral("Ciśnienie w miejscu pobierania"), QStringLiteral("Cisn"), QStringLiteral("hPa"), {},
         QStringLiteral("PrzeliczajNaNorm"), true},
        {QStringLiteral("Przeliczaj pobraną objętość powietrza na objętość w warunkach umownych 20 st.C i 1013hPa"),
         QStringLiteral("PrzeliczajNaNorm"), {}, {QStringLiteral("Tak"), QStringLiteral("Nie")}},
    };
    // The exposure time is tied to CzasPobRow being false, which is the choice "Mniejszy niż czas
    // narażenia". When sampling lasted as long as the exposure, there is no separate time to
    // enter.
    s.inputs = {
        {QStringLiteral("Przepływ powietrza "), QStringLiteral("PrzeplywC"), QStringLiteral("[dm3/min]")},
        {QStringLiteral("Czas pobierania próbek powietrza:"), QStringLiteral("CzasPobRow"), {},
         {QStringLiteral("Równy czasowi narażenia"), QStringLiteral("Mniejszy niż czas narażenia")}},
        {QStringLiteral("Czas narażenia"), QStringLiteral("CzasEksp"), QStringLiteral("[min]"), {},
         QStringLiteral("CzasPobRow"), false},
    };
    s.secondInputs = {
        {QStringLiteral("Przepływ powietrza"), QStringLiteral("PrzeplywCh"), QStringLiteral("[dm3/min]")},
    };
    return s;
}

std::vector<Sample> samples(kit::db::Dataset& rows, const char* mass)
{
    std::vector<Sample> out;
    for (const QVariantList& v : domains::rowValues(rows, {QStringLiteral("CzasPobierania"), QString::fromLatin1(mass)}))
        out.push_back({v[0].toDouble(), v[1].toDouble()});
    return out;
}

// Completes the field names with the suffix: "P" gives CwChP, UCwChP and KCwChP, "D" gives CwChD,
// UCwChD and KCwChD. The first of them is a formatted text, not a number, because it may have to
// state that the value is below the limit.
QList<std::pair<QString, QVariant>> shortTermValues(const airborne::ShortTermIndex& index, const char* suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return {{QStringLiteral("CwCh") + s, stored(index.text)},
            {QStringLiteral("UCwCh") + s, stored(index.U)},
            {QStringLiteral("KCwCh") + s, stored(index.K)}};
}

}  // namespace

PersonalChemicalResultsWindow::PersonalChemicalResultsWindow(QWidget* parent) : ResultsWindow(cd(), spec(), parent) {}

PersonalChemicalResultsWindow::~PersonalChemicalResultsWindow() = default;

// Nothing is checked in advance. Unusable data shows up as a CalcError thrown by the evaluation.
domains::DataCheck PersonalChemicalResultsWindow::check()
{
    return {};
}

// Reads everything first, evaluates, then posts: a CalcError leaves the grids and the workplace
// with their former values.
void PersonalChemicalResultsWindow::computeAndPost(const domains::MethodBlock& method)
{
    kit::db::Table& place = workplace();
    auto field = [&](const char* f) -> const kit::db::Field& { return place.fieldByName(QString::fromLatin1(f)); };
    Workplace w;
    // Flows stay optional so that an empty field is not mistaken for 0. An empty flow is an error
    // only if its own table has a sample with a time, so a workplace without short-term samples
    // can leave PrzeplywCh empty.
    w.PrzeplywC = optionalNumber(field("PrzeplywC"));
    w.PrzeplywCh = optionalNumber(field("PrzeplywCh"));
    w.CzasPobRow = airborne::optionalFlag(field("CzasPobRow"));
    w.CzasEksp = optionalNumber(field("CzasEksp"));
    w.PrzeliczajNaNorm = airborne::optionalFlag(field("PrzeliczajNaNorm"));
    w.Temp = optionalNumber(field("Temp"));
    w.Cisn = optionalNumber(field("Cisn"));

    // The window's own warning list is passed along, so a warning about a sample that is too long
    // is kept even if a later sample stops the evaluation. In that case r, with its own list,
    // never comes into being.
    const Result r = personal_chemical::Oblicz(samples(results(), "MoC"), samples(secondResults(), "MoCh"), w, method,
                                               warningsMet());
    std::vector<QVariantList> eightHour, shortTerm;
    for (const auto& x : r.XC)
        eightHour.push_back({stored(x)});
    // Samples without a result are posted as well, with empty values. This clears what an earlier
    // evaluation left in the row and keeps the following rows aligned.
    for (const ShortTermResult& x : r.shortTerm)
        shortTerm.push_back({stored(x.XCh), stored(x.UXCh)});
    domains::postComputed(results(), {QStringLiteral("XC")}, eightHour);
    domains::postComputed(secondResults(), {QStringLiteral("XCh"), QStringLiteral("UXCh")}, shortTerm);
    QList<std::pair<QString, QVariant>> values{{QStringLiteral("TeC"), stored(r.index.Te)},
                                               {QStringLiteral("Cw"), stored(r.index.Cw)},
                                               {QStringLiteral("UCw"), stored(r.index.U)},
                                               {QStringLiteral("KCw"), stored(r.index.K)}};
    values << shortTermValues(r.highest, "P") << shortTermValues(r.second, "D");
    domains::postValues(place, values);
    if (r.notice)
        setNotice(*r.notice);
}

}  // namespace personal_chemical
