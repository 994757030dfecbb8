// The vibration results tables of the test report: DO (whole-body, three axes) and DM (hand-arm,
// both hands in one task row) are one design with two sets of names and placeholders, each with
// a standard and a continuous layout; a workplace's tasks are its rows.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = Zrodlo;
using F = Forma;

// A workplace result with its uncertainty and multiple; when `brak` is given and the result is
// missing, the result and the multiple read `brak` and the uncertainty is empty, whatever they hold.
QList<Znacznik> wynikStanowiska(const char* wynik, const char* niepewnosc, const char* krotnosc, const char* pole,
                                const char* polePewnosci, const char* poleKrotnosci, const char* brak = nullptr)
{
    return {
        {wynik, Z::Rekord, pole, F::StalaW, "", brak},
        {niepewnosc, Z::Rekord, polePewnosci, F::Niepewnosc, "", brak ? "" : nullptr, pole},
        {krotnosc, Z::Rekord, poleKrotnosci, F::StalaK, "", brak, pole},
    };
}

// The hand-arm placeholders besides the common ones; "Rp" is the first hand, "Rl" the second.
const QList<Znacznik>& znacznikiDrganMiejscowych()
{
    static const QList<Znacznik> z = QList<Znacznik>{
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"LOKALIZACJAP", Z::Wiersz, "LoklaizacjaRp", F::Tekst, "", "---"},
        {"LOKALIZACJAL", Z::Wiersz, "LokalizacjaRl", F::Tekst, "", "---"},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::JakZapisany},
        {"AXIRP", Z::Wiersz, "AxRp", F::JakZapisany},
        {"AYIRP", Z::Wiersz, "AyRp", F::JakZapisany},
        {"AZIRP", Z::Wiersz, "AzRp", F::JakZapisany},
        {"AXIRL", Z::Wiersz, "AxRl", F::JakZapisany},
        {"AYIRL", Z::Wiersz, "AyRl", F::JakZapisany},
        {"AZIRL", Z::Wiersz, "AzRl", F::JakZapisany},
        {"AXP", Z::Wiersz, "AxSrRp", F::StalaW, "", "--"},
        {"AYP", Z::Wiersz, "AySrRp", F::StalaW, "", "--"},
        {"AZP", Z::Wiersz, "AzSrRp", F::StalaW, "", "--"},
        {"AVP", Z::Wiersz, "AvRp", F::StalaW, "", "--"},
        {"UAVP", Z::Wiersz, "UdzAvRp", F::StalaW, "", "--"},
        {"AXL", Z::Wiersz, "AxSrRl", F::StalaW, "", "--"},
        {"AYL", Z::Wiersz, "AySrRl", F::StalaW, "", "--"},
        {"AZL", Z::Wiersz, "AzSrRl", F::StalaW, "", "--"},
        {"AVL", Z::Wiersz, "AvRl", F::StalaW, "", "--"},
        {"UAVL", Z::Wiersz, "UdzAvRl", F::StalaW, "", "--"},
        {"TERL", Z::Rekord, "TeRl", F::Ogolna, "", "---"},
        {"TERP", Z::Rekord, "TeRp", F::Ogolna, "", "---"},
    } + wynikStanowiska("A8VP", "UA8VP", "KA8VP", "A8hRp", "UA8hRp", "KA8hRp", "---") +
                                  wynikStanowiska("A8VL", "UA8VL", "KA8VL", "A8hRl", "UA8hRl", "KA8hRl", "---") +
                                  wynikStanowiska("A30VP", "UA30VP", "KA30VP", "A30mRp", "UA30mRp", "KA30mRp", "---") +
                                  wynikStanowiska("A30VL", "UA30VL", "KA30VL", "A30mRl", "UA30mRl", "KA30mRl", "---");
    return z;
}

// The whole-body placeholders besides the common ones; only the 30-minute value may be missing.
const QList<Znacznik>& znacznikiDrganOgolnych()
{
    static const QList<Znacznik> z = QList<Znacznik>{
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"LOKALIZACJA", Z::Wiersz, "Loklaizacja", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::JakZapisany},
        {"AXI", Z::Wiersz, "Ax", F::JakZapisany},
        {"AYI", Z::Wiersz, "Ay", F::JakZapisany},
        {"AZI", Z::Wiersz, "Az", F::JakZapisany},
        {"AX", Z::Wiersz, "AxSr", F::StalaW},
        {"AY", Z::Wiersz, "AySr", F::StalaW},
        {"AZ", Z::Wiersz, "AzSr", F::StalaW},
        {"UAX", Z::Wiersz, "UdzAx", F::StalaW},
        {"UAY", Z::Wiersz, "UdzAy", F::StalaW},
        {"UAZ", Z::Wiersz, "UdzAz", F::StalaW},
    } + wynikStanowiska("A8HX", "UA8HX", "KA8HX", "AX8h", "UAX8h", "KAX8h") +
                                  wynikStanowiska("A8HY", "UA8HY", "KA8HY", "AY8h", "UAY8h", "KAY8h") +
                                  wynikStanowiska("A8HZ", "UA8HZ", "KA8HZ", "AZ8h", "UAZ8h", "KAZ8h") +
                                  wynikStanowiska("A8H", "UA8H", "KA8H", "A8h", "UA8h", "KA8h") +
                                  wynikStanowiska("A30H", "UA30H", "KA30H", "AMax", "UamAX", "KAMax", "---");
    return z;
}

struct NazwyDrgan {
    const char* kod;
    const char* stanowiska;
    const char* zadania;
    const char* standardowa[4];  // the header, a task, the end, the closing
    const char* ciagla[4];       // the opening, a workplace, a task, the closing
    const QList<Znacznik>& (*znaczniki)();
    const char* poleCzasu;  // the exposure time of "<TEH>"; hand-arm tables have one per hand
};

const NazwyDrgan kNazwyDrgan[] = {
    {"DO",
     "TDrgOgZlecenie",
     "TDrgOgWyniki",
     {"DRGOGTABNAG.rtf", "DRGOGTABWY.rtf", "DRGOGTABWYEND.rtf", "DRGOGTABOCENA.rtf"},
     {"DrganiaOTabela3A.rtf", "DrganiaOTabela3B.rtf", "DrganiaOTabela3C.rtf", "DrganiaOTabela3D.rtf"},
     znacznikiDrganOgolnych,
     "Te"},
    {"DM",
     "TDrgMiZlecenie",
     "TDrgMiWyniki",
     {"DRGMITABNAG.rtf", "DRGMITABWY.rtf", "DRGMITABWYEND.rtf", "DRGMITABOCENA.rtf"},
     {"DrganiaMTabela3A.rtf", "DrganiaMTabela3B.rtf", "DrganiaMTabela3C.rtf", "DrganiaMTabela3D.rtf"},
     znacznikiDrganMiejscowych,
     nullptr},
};

TabeleRekordowIWierszy tabele(ReportBuilder& raport, const NazwyDrgan& n)
{
    return {raport, n.kod, n.stanowiska, n.zadania, n.znaczniki(), n.poleCzasu};
}

}  // namespace

QList<UkladTabel> UkladyDrgan(const QString& kod)
{
    for (const NazwyDrgan& n : kNazwyDrgan) {
        if (kod != QLatin1String(n.kod))
            continue;
        const NazwyDrgan* nazwy = &n;
        return {
            {1, [nazwy](ReportBuilder& r, int& licznik) { tabele(r, *nazwy).Standardowa(licznik, nazwy->standardowa); }},
            {3, [nazwy](ReportBuilder& r, int& licznik) { tabele(r, *nazwy).Ciagla(licznik, nazwy->ciagla); }},
        };
    }
    return {};
}

}  // namespace report
