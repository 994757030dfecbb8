// The energy expenditure results tables of the test report: WL (the table method) and WW (lung
// ventilation) are one design with two sets of names; a workplace's activities are its rows, its
// results and its class of work heaviness close the table. The standard layout only.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// The worker and the workplace results both methods share; age, mass and height may be unknown.
const QList<Placeholder>& energyPlaceholders()
{
    static const QList<Placeholder> z = {
        {"WIEK", Z::RecordRow, "Wiek", F::Total, "--"},
        {"MASACIALA", Z::RecordRow, "Masa", F::Total, "--"},
        {"WZROST", Z::RecordRow, "Wzrost", F::Total, "--"},
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::GeneralNumber},
        {"METSR", Z::Wiersz, "MWm", F::StalaW},
        {"METN", Z::RecordRow, "MNWm", F::StalaW},
        {"METB", Z::RecordRow, "MBWm", F::StalaW},
        {"WEJN", Z::RecordRow, "MNJ", F::StalaW},
        {"WECN", Z::RecordRow, "MNCal", F::StalaW},
        {"WEJB", Z::RecordRow, "MBJ", F::StalaW},
        {"WECB", Z::RecordRow, "MBCal", F::StalaW},
        {"UMETN", Z::RecordRow, "UMNWm", F::Niepewnosc},
        {"UMETB", Z::RecordRow, "UMBWm", F::Niepewnosc},
        {"UWEJN", Z::RecordRow, "UMNJ", F::Niepewnosc},
        {"UWECN", Z::RecordRow, "UMNCal", F::Niepewnosc},
        {"UWEJB", Z::RecordRow, "UMBJ", F::Niepewnosc},
        {"UWECB", Z::RecordRow, "UMBCal", F::Niepewnosc},
        {"KLASA", Z::RecordRow, "Klasa", F::Tekst},
    };
    return z;
}

// The table method's activity: its posture and its muscle groups, each with its rate.
const QList<Placeholder>& tableMethodPlaceholders()
{
    static const QList<Placeholder> z =
        energyPlaceholders() + QList<Placeholder>{
                                   {"POSTAWA", Z::Wiersz, "PozycjaCialaOpis", F::Tekst, "--"},
                                   {"MPI", Z::Wiersz, "PozycjaCialaM", F::StalaW, "--"},
                                   {"MIESNIE", Z::Wiersz, "GrupaMiesniOpis", F::Tekst, "--"},
                                   {"MMI", Z::Wiersz, "GrupaMiesniM", F::StalaW, "--"},
                               };
    return z;
}

// Lung ventilation: the activity's rates as entered.
const QList<Placeholder>& ventilationPlaceholders()
{
    static const QList<Placeholder> z = energyPlaceholders() + QList<Placeholder>{
                                                                   {"METI", Z::Wiersz, "Metab", F::AsStored},
                                                               };
    return z;
}

struct EnergyNames {
    const char* code;
    const char* workplaces;
    const char* activities;
    const char* fragments[4];  // the header, an activity, the closing, the assessment
    const QList<Placeholder>& (*placeholders)();
};

const EnergyNames kEnergyNames[] = {
    {"WL",
     "TWydMTZlecenie",
     "TWydMTWyniki",
     {"WEMTTABNAG.rtf", "WEMTTABWY.rtf", "WEMTTABWYEND.rtf", "WEMTTABOCENA.rtf"},
     tableMethodPlaceholders},
    {"WW",
     "TWydWPZlecenie",
     "TWydWPWyniki",
     {"WEMWTABNAG.rtf", "WEMWTABWY.rtf", "WEMWTABWYEND.rtf", "WEMWTABOCENA.rtf"},
     ventilationPlaceholders},
};

// One table per workplace: its header carries the first activity, the closing fragments the last.
void energyTables(ReportBuilder& builder, const EnergyNames& n, int& counter)
{
    kit::db::Table& workplaces = builder.Dane().DatasetNamed(QLatin1String(n.workplaces));
    kit::db::Table& activities = builder.Dane().DatasetNamed(QLatin1String(n.activities));
    ReportTableFamily family(builder, QLatin1String(n.code), workplaces, n.placeholders(), "CzasPracy");
    family.SetSource(Z::Wiersz, &activities);
    const auto append = [&](const char* fragment, int num, int ordinal) {
        // The sex as the workplace window shows it.
        const bool isMan = !workplaces.isEmpty() && workplaces.fieldByName(QStringLiteral("Plec")).value().toBool();
        family.Append(QLatin1String(fragment), num, ordinal,
                      {{QStringLiteral("PLEC"),
                        ReportBuilder::Tekst(isMan ? QStringLiteral("mężczyzna") : QStringLiteral("kobieta"))}});
    };
    const auto& f = n.fragments;
    family.Standardowa(counter, [&](int num) {
        activities.first();
        append(f[0], num, 1);
        int ordinal = 1;
        for (activities.first(); !activities.eof(); activities.next(), ++ordinal)
            append(f[1], num, ordinal);
        append(f[2], num, ordinal);
        append(f[3], num, ordinal);
    });
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> energyLayouts(const QString& code)
{
    for (const EnergyNames& n : kEnergyNames)
        if (code == QLatin1String(n.code)) {
            const EnergyNames* names = &n;
            return {{1, [names](ReportBuilder& r, int& counter) { energyTables(r, *names, counter); }}};
        }
    return {};
}

}  // namespace

namespace {

// Energy expenditure: the net expenditure per shift (kcal) and the net metabolic rate, each with
// its uncertainty, both with the method's result decimals; a row carries no multiple.
PlaceholderValues energyAssessment(kit::db::Dataset& q)
{
    const int decimals = q.fieldByName(QStringLiteral("WynikMiejsc")).asInteger();
    const int mode = q.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    const auto field = [&q](const char* name) -> const kit::db::Field& { return q.fieldByName(QLatin1String(name)); };
    return {{QStringLiteral("WSKAZNIKEFWOCENA"), AssessedValueText(field("WYNIK1W"), decimals)},
            {QStringLiteral("NIEPEWNOSCEFWOCENA"), AssessedUncertaintyText(field("WYNIK1U"), decimals, mode)},
            {QStringLiteral("WSKAZNIKMETOCENA"), AssessedValueText(field("WYNIK2W"), decimals)},
            {QStringLiteral("NIEPEWNOSCMETOCENA"), AssessedUncertaintyText(field("WYNIK2U"), decimals, mode)}};
}

// Both methods share the assessment row fragment and the limit-value table.
const LimitTable kEnergyLimits{7, [](ReportBuilder& b) { b.fixedTable(QStringLiteral("NDSWYDATEK.rtf")); }};

// A worker's activities need no collective or personal protection.
const QStringList kEnergyUnfilled = {"OCHRONYZBIOROWEH", "OCHRONYINDYWH"};

}  // namespace

void RegisterEnergyReportRows()
{
    registerReportRows({"WW",
                        ResultsTables{8,
                                      "Tabele - Wydatek energetyczny",
                                      {"TWydWPZlecenie", "TWydWPWyniki"},
                                      true,
                                      energyLayouts(QStringLiteral("WW")),
                                      0,
                                      kEnergyUnfilled},
                        ReportNames{16, "Wydatek energetyczny oceniany metodą wentylacji płuc", "WW"},
                        ReportMethodPage{"Wydatek energetyczny metoda wentylacji", "WW", false, false, "", 15},
                        AssessmentRow{9, 60, "OCENATABWYWE.rtf", "OCENATABLICAWE.rtf", energyAssessment},
                        kEnergyLimits});
    registerReportRows({"WL",
                        ResultsTables{9,
                                      "Tabele - Wydatek energetyczny",
                                      {"TWydMTZlecenie", "TWydMTWyniki"},
                                      true,
                                      energyLayouts(QStringLiteral("WL")),
                                      0,
                                      kEnergyUnfilled},
                        ReportNames{17, "Wydatek energetyczny oceniany metodą tabelaryczną ", "WL"},
                        ReportMethodPage{"Wydatek energetyczny metoda tablicowa", "WL", false, false, "", 16},
                        AssessmentRow{8, 55, "OCENATABWYWE.rtf", "OCENATABLICAWE.rtf", energyAssessment},
                        kEnergyLimits});
}

}  // namespace report
