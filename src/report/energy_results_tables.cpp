// The energy expenditure results tables of the test report: WL (the table method) and WW (lung
// ventilation) are one design with two sets of names; a workplace's activities are its rows, its
// results and its class of work heaviness close the table. The standard layout only.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = Zrodlo;
using F = Forma;

// The worker and the workplace results both methods share; age, mass and height may be unknown.
const QList<Znacznik>& znacznikiWydatku()
{
    static const QList<Znacznik> z = {
        {"WIEK", Z::Rekord, "Wiek", F::Calkowita, "", "--"},
        {"MASACIALA", Z::Rekord, "Masa", F::Calkowita, "", "--"},
        {"WZROST", Z::Rekord, "Wzrost", F::Calkowita, "", "--"},
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::Ogolna},
        {"METSR", Z::Wiersz, "MWm", F::StalaW},
        {"METN", Z::Rekord, "MNWm", F::StalaW},
        {"METB", Z::Rekord, "MBWm", F::StalaW},
        {"WEJN", Z::Rekord, "MNJ", F::StalaW},
        {"WECN", Z::Rekord, "MNCal", F::StalaW},
        {"WEJB", Z::Rekord, "MBJ", F::StalaW},
        {"WECB", Z::Rekord, "MBCal", F::StalaW},
        {"UMETN", Z::Rekord, "UMNWm", F::Niepewnosc},
        {"UMETB", Z::Rekord, "UMBWm", F::Niepewnosc},
        {"UWEJN", Z::Rekord, "UMNJ", F::Niepewnosc},
        {"UWECN", Z::Rekord, "UMNCal", F::Niepewnosc},
        {"UWEJB", Z::Rekord, "UMBJ", F::Niepewnosc},
        {"UWECB", Z::Rekord, "UMBCal", F::Niepewnosc},
        {"KLASA", Z::Rekord, "Klasa", F::Tekst},
    };
    return z;
}

// The table method's activity: its posture and its muscle groups, each with its rate.
const QList<Znacznik>& znacznikiMetodyTabelarycznej()
{
    static const QList<Znacznik> z = znacznikiWydatku() + QList<Znacznik>{
        {"POSTAWA", Z::Wiersz, "PozycjaCialaOpis", F::Tekst, "", "--"},
        {"MPI", Z::Wiersz, "PozycjaCialaM", F::StalaW, "", "--"},
        {"MIESNIE", Z::Wiersz, "GrupaMiesniOpis", F::Tekst, "", "--"},
        {"MMI", Z::Wiersz, "GrupaMiesniM", F::StalaW, "", "--"},
    };
    return z;
}

// Lung ventilation: the activity's rates as entered.
const QList<Znacznik>& znacznikiWentylacji()
{
    static const QList<Znacznik> z = znacznikiWydatku() + QList<Znacznik>{
        {"METI", Z::Wiersz, "Metab", F::JakZapisany},
    };
    return z;
}

struct NazwyWydatku {
    const char* kod;
    const char* stanowiska;
    const char* czynnosci;
    const char* fragmenty[4];  // the header, an activity, the closing, the assessment
    const QList<Znacznik>& (*znaczniki)();
};

const NazwyWydatku kNazwyWydatku[] = {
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
void tabeleWydatku(ReportBuilder& raport, const NazwyWydatku& n, int& licznik)
{
    kit::db::Table& stanowiska = raport.Dane().Zbior(QLatin1String(n.stanowiska));
    kit::db::Table& czynnosci = raport.Dane().Zbior(QLatin1String(n.czynnosci));
    RodzinaTabel rodzina(raport, QLatin1String(n.kod), stanowiska, n.znaczniki(), "CzasPracy");
    rodzina.UstawZrodlo(Z::Wiersz, &czynnosci);
    const auto dopisz = [&](const char* fragment, int nr, int lp) {
        // The sex as the workplace window shows it.
        const bool mezczyzna = !stanowiska.isEmpty() && stanowiska.fieldByName(QStringLiteral("Plec")).value().toBool();
        rodzina.Dopisz(QLatin1String(fragment), nr, lp,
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

QList<UkladTabel> UkladyWydatku(const QString& kod)
{
    for (const NazwyWydatku& n : kNazwyWydatku)
        if (kod == QLatin1String(n.kod)) {
            const NazwyWydatku* nazwy = &n;
            return {{1, [nazwy](ReportBuilder& r, int& licznik) { tabeleWydatku(r, *nazwy, licznik); }}};
        }
    return {};
}

}  // namespace report
