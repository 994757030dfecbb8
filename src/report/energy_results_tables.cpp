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
const QList<Placeholder>& znacznikiWydatku()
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
const QList<Placeholder>& znacznikiMetodyTabelarycznej()
{
    static const QList<Placeholder> z =
        znacznikiWydatku() + QList<Placeholder>{
                                 {"POSTAWA", Z::Wiersz, "PozycjaCialaOpis", F::Tekst, "--"},
                                 {"MPI", Z::Wiersz, "PozycjaCialaM", F::StalaW, "--"},
                                 {"MIESNIE", Z::Wiersz, "GrupaMiesniOpis", F::Tekst, "--"},
                                 {"MMI", Z::Wiersz, "GrupaMiesniM", F::StalaW, "--"},
                             };
    return z;
}

// Lung ventilation: the activity's rates as entered.
const QList<Placeholder>& znacznikiWentylacji()
{
    static const QList<Placeholder> z = znacznikiWydatku() + QList<Placeholder>{
        {"METI", Z::Wiersz, "Metab", F::AsStored},
    };
    return z;
}

struct EnergyNames {
    const char* kod;
    const char* stanowiska;
    const char* czynnosci;
    const char* fragmenty[4];  // the header, an activity, the closing, the assessment
    const QList<Placeholder>& (*znaczniki)();
};

const EnergyNames kNazwyWydatku[] = {
    {"WL",
     "TWydMTZlecenie",
     "TWydMTWyniki",
     {"WEMTTABNAG.rtf", "WEMTTABWY.rtf", "WEMTTABWYEND.rtf", "WEMTTABOCENA.rtf"},
     znacznikiMetodyTabelarycznej},
    {"WW",
     "TWydWPZlecenie",
     "TWydWPWyniki",
     {"WEMWTABNAG.rtf", "WEMWTABWY.rtf", "WEMWTABWYEND.rtf", "WEMWTABOCENA.rtf"},
     znacznikiWentylacji},
};

// One table per workplace: its header carries the first activity, the closing fragments the last.
void tabeleWydatku(ReportBuilder& raport, const EnergyNames& n, int& licznik)
{
    kit::db::Table& stanowiska = raport.Dane().DatasetNamed(QLatin1String(n.stanowiska));
    kit::db::Table& czynnosci = raport.Dane().DatasetNamed(QLatin1String(n.czynnosci));
    ReportTableFamily rodzina(raport, QLatin1String(n.kod), stanowiska, n.znaczniki(), "CzasPracy");
    rodzina.SetSource(Z::Wiersz, &czynnosci);
    const auto dopisz = [&](const char* fragment, int nr, int lp) {
        // The sex as the workplace window shows it.
        const bool mezczyzna = !stanowiska.isEmpty() && stanowiska.fieldByName(QStringLiteral("Plec")).value().toBool();
        rodzina.Append(QLatin1String(fragment), nr, lp,
                       {{QStringLiteral("PLEC"),
                         ReportBuilder::Tekst(mezczyzna ? QStringLiteral("mężczyzna") : QStringLiteral("kobieta"))}});
    };
    const auto& f = n.fragmenty;
    rodzina.Standardowa(licznik, [&](int nr) {
        czynnosci.first();
        dopisz(f[0], nr, 1);
        int lp = 1;
        for (czynnosci.first(); !czynnosci.eof(); czynnosci.next(), ++lp)
            dopisz(f[1], nr, lp);
        dopisz(f[2], nr, lp);
        dopisz(f[3], nr, lp);
    });
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> energyLayouts(const QString& kod)
{
    for (const EnergyNames& n : kNazwyWydatku)
        if (kod == QLatin1String(n.kod)) {
            const EnergyNames* nazwy = &n;
            return {{1, [nazwy](ReportBuilder& r, int& licznik) { tabeleWydatku(r, *nazwy, licznik); }}};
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
const LimitTable kEnergyLimits{7, [](ReportBuilder& b) { b.tabelaStala(QStringLiteral("NDSWYDATEK.rtf")); }};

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
