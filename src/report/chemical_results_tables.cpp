// The chemical-agent results tables of the test report: GT (direct-reading instruments), CS
// (stationary sampling) and CD (personal sampling). A workplace's 8-hour rows and its short-term
// rows are two kinds of row with their own placeholders, so each domain fills through two
// families over the same method rows and records: one whose rows are the 8-hour ones, one whose
// rows are the short-term ones; a placeholder of the other kind stays in the line.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = Zrodlo;
using F = Forma;

// The record's fields of the shift's results; CD has no confidence limits.
struct PolaWynikow {
    const char *cw, *ch1, *ch2, *kcw, *kch1, *kch2, *ucw, *uch1, *uch2, *gg, *dg;
};

// The table-level placeholders: the agent, the shift's results and the method's limits.
QList<Znacznik> znacznikiTabeli(const PolaWynikow& p)
{
    QList<Znacznik> z = {
        {"RODZAJPYL", Z::Metoda, "Cecha", F::Tekst},
        {"CW", Z::Rekord, p.cw, F::JakZapisany, "", "--"},
        {"CH1", Z::Rekord, p.ch1, F::JakZapisany, "", "--"},
        {"CH2", Z::Rekord, p.ch2, F::JakZapisany, "", "--"},
        {"NDS", Z::Metoda, "NDS", F::Ogolna, "", "--"},
        {"NDSCH", Z::Metoda, "NDSCH", F::Ogolna, "", "--"},
        {"KNDS", Z::Rekord, p.kcw, F::StalaK, "", "--"},
        {"KNDSCH1", Z::Rekord, p.kch1, F::StalaK, "", "--"},
        {"KNDSCH2", Z::Rekord, p.kch2, F::StalaK, "", "--"},
        {"UCW", Z::Rekord, p.ucw, F::Niepewnosc, "", ""},
        {"UCH1", Z::Rekord, p.uch1, F::Niepewnosc, "", ""},
        {"UCH2", Z::Rekord, p.uch2, F::Niepewnosc, "", ""},
        {"OZNACZALNOSC", Z::Metoda, "GranicaOznaczalnosci", F::Ogolna, "", "--"},
    };
    // The confidence limits of the shift carry the multiple's decimals.
    if (p.gg)
        z += QList<Znacznik>{{"GGWC", Z::Rekord, p.gg, F::StalaK, "", "--"}, {"DGWC", Z::Rekord, p.dg, F::StalaK, "", "--"}};
    return z;
}

const PolaWynikow kWynikiGtCs = {"Xg", "X1Ch", "X2Ch", "KXg", "KX1Ch", "KX2Ch", "UXg", "UX1Ch", "UX2Ch", "GG", "DG"};
const PolaWynikow kWynikiCd = {"Cw", "CwChP", "CwChD", "KCw", "KCwChP", "KCwChD", "UCw", "UCwChP", "UCwChD", nullptr,
                               nullptr};
// An activity's time and its geometric mean with the confidence limits (8-hour GT and CS rows).
const QList<Znacznik> kSredniaCzynnosci = {
    {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
    {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::Ogolna},
    {"XGI", Z::Wiersz, "Xg", F::StalaW, "", "--"},
    {"GGI", Z::Wiersz, "GG", F::StalaW, "", "--"},
    {"DGI", Z::Wiersz, "DG", F::StalaW, "", "--"},
};

// An air sample: of the row's activity in CS (the row below it), the row itself in CD.
QList<Znacznik> probka(Zrodlo zrodlo, const char* czas, const char* stezenie, const char* masa)
{
    return {
        {"NRPROBKI", zrodlo, "NrProbki", F::Tekst},
        {"TIPOB", zrodlo, czas, F::Ogolna, "", "--"},
        {"STEZENIEXI", zrodlo, stezenie, F::StalaW, "", ""},
        {"MOC", zrodlo, masa, F::Ogolna},
    };
}

// The two kinds of row of a domain: the datasets they walk and the placeholders they fill.
struct RodzajWierszy {
    const char* wiersze;
    const char* podwiersze;  // the samples below a row; nullptr: none
    QList<Znacznik> znaczniki;
};

struct NazwyChemii {
    const char* kod;
    const char* stanowiska;
    const char* poleCzasu;
    const PolaWynikow* wyniki;
    RodzajWierszy osmiogodzinne, krotkotrwale;
};

const NazwyChemii& nazwyGt()
{
    static const NazwyChemii n = {
        "GT", "TChemToZlecenie", "TeX", &kWynikiGtCs,
        {"TChemToWyniki", nullptr,
         kSredniaCzynnosci + QList<Znacznik>{{"STEZENIEXI", Z::Wiersz, "Stezenie", F::JakZapisany}}},
        {"TChemToChWyniki", nullptr,
         {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
          {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::Ogolna},
          {"XGI", Z::Wiersz, "Xg", F::StalaW, "", "--"},
          {"UXGI", Z::Wiersz, "UXg", F::Niepewnosc, "", ""},
          {"STEZENIEXI", Z::Wiersz, "Stezenie", F::JakZapisany}}},
    };
    return n;
}

const NazwyChemii& nazwyCs()
{
    static const NazwyChemii n = {
        "CS", "TChemStZlecenie", "TeX", &kWynikiGtCs,
        {"TChemStWyniki", "TChStMas", kSredniaCzynnosci + probka(Z::Podwiersz, "CzasPob", "X", "Mo")},
        {"TChemStChWyniki", "TChStChMas",
         QList<Znacznik>{{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
                         {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::Ogolna},
                         {"STEZENIEXICH", Z::Wiersz, "Xg", F::StalaW, "", "--"},
                         {"USTEZENIEXICH", Z::Wiersz, "UXg", F::Niepewnosc, "", ""}} +
             probka(Z::Podwiersz, "CzasPob", "X", "Mo")},
    };
    return n;
}

const NazwyChemii& nazwyCd()
{
    static const QList<Znacznik> czynnosc = {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst}};
    static const NazwyChemii n = {
        "CD",
        "TChemDiZlecenie",
        "TeC",
        &kWynikiCd,
        {"TChemDiWyniki", nullptr, czynnosc + probka(Z::Wiersz, "CzasPobierania", "XC", "MoC")},
        {"TChemDiChWyniki", nullptr, czynnosc + probka(Z::Wiersz, "CzasPobierania", "XCh", "MoCh")},
    };
    return n;
}

// The builders of one chemical-agent domain: the 8-hour family walks the method rows and records.
class TabeleChemii {
public:
    TabeleChemii(ReportBuilder& raport, const NazwyChemii& n)
        : rekordy_(raport.Dane().Zbior(QLatin1String(n.stanowiska))),
          osm_(raport, n.osmiogodzinne, n, rekordy_),
          krotkie_(raport, n.krotkotrwale, n, rekordy_)
    {
    }

    // Kinds of row: the 8-hour ones, and the short-term ones.
    struct Rodzaj {
        Rodzaj(ReportBuilder& raport, const RodzajWierszy& r, const NazwyChemii& n, kit::db::Table& rekordy)
            : wiersze(raport.Dane().Zbior(QLatin1String(r.wiersze))),
              podwiersze(r.podwiersze ? &raport.Dane().Zbior(QLatin1String(r.podwiersze)) : nullptr),
              rodzina(raport, QLatin1String(n.kod), rekordy, znacznikiTabeli(*n.wyniki) + r.znaczniki, n.poleCzasu)
        {
            rodzina.UstawZrodlo(Zrodlo::Wiersz, &wiersze);
            rodzina.UstawZrodlo(Zrodlo::Podwiersz, podwiersze);
        }
        void dopisz(const char* fragment, int nr, int lp) { rodzina.Dopisz(QLatin1String(fragment), nr, lp); }
        kit::db::Table& wiersze;
        kit::db::Table* podwiersze;
        RodzinaTabel rodzina;
    };

    RodzinaTabel& Rodzina() { return osm_.rodzina; }
    Rodzaj& Osmiogodzinne() { return osm_; }
    Rodzaj& Krotkotrwale() { return krotkie_; }

    // The rows of both kinds on their first, as a new record puts them.
    void NaPoczatek()
    {
        for (Rodzaj* r : {&osm_, &krotkie_}) {
            r->wiersze.first();
            if (r->podwiersze)
                r->podwiersze->first();
        }
    }

    // A stationary activity with its first sample, then each further sample; a sample that
    // stands alone (or none) is closed by `zero`, always an 8-hour fill.
    void Czynnosc(Rodzaj& r, const char* pierwsza, const char* dalsza, const char* zero, int nr, int lp)
    {
        r.podwiersze->first();
        r.dopisz(pierwsza, nr, lp);
        const int probek = r.podwiersze->recordCount();
        for (int i = 1; i < probek; ++i) {
            r.podwiersze->next();
            r.dopisz(dalsza, nr, lp);
        }
        if (probek <= 1)
            osm_.dopisz(zero, nr, lp);
    }

private:
    kit::db::Table& rekordy_;
    Rodzaj osm_;
    Rodzaj krotkie_;
};

void tabeleGtStandardowe(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyGt());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    t.Rodzina().Standardowa(licznik, [&](int nr) {
        t.NaPoczatek();
        osm.dopisz("CHEMGTTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMGTTABOZN.rtf", nr, 1);
        int lp = 1;
        for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next(), ++lp)
            osm.dopisz("CHEMGTTABOWY.rtf", nr, lp);
        if (!krotkie.wiersze.isEmpty()) {
            lp = 1;
            for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next(), ++lp)
                krotkie.dopisz("CHEMGTTABWYNDSCH.rtf", nr, lp);
        }
        osm.dopisz("CHEMGTTABOCENA.rtf", nr, lp);
    });
}

void tabelaGtCiagla(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyGt());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    t.Rodzina().TabelaCiagla(licznik, {[&](int nr, int lp) {
                                           t.NaPoczatek();
                                           osm.dopisz("ChemiaGtTabela3A.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           t.NaPoczatek();
                                           osm.dopisz("ChemiaGtTabela3B.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next())
                                               osm.dopisz("ChemiaGtTabela3C.rtf", nr, lp);
                                           for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
                                               krotkie.dopisz("ChemiaGtTabela3D.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) { osm.dopisz("ChemiaGtTabela3E.rtf", nr, lp); }});
}

void tabeleCsStandardowe(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyCs());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    t.Rodzina().Standardowa(licznik, [&](int nr) {
        t.NaPoczatek();
        osm.dopisz("CHEMSTTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMSTTABOZN.rtf", nr, 1);
        int lp = 1;
        for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next(), ++lp) {
            t.Czynnosc(osm, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", nr, lp);
            osm.dopisz("CHEMSTTABWYPODS.rtf", nr, lp);
        }
        if (!krotkie.wiersze.isEmpty()) {
            lp = 1;
            for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next(), ++lp)
                t.Czynnosc(krotkie, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", nr, lp);
        }
        osm.dopisz("CHEMSTTABOCENA.rtf", nr, lp);
    });
}

void tabelaCsCiagla(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyCs());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    t.Rodzina().TabelaCiagla(
        licznik, {[&](int nr, int lp) {
                      t.NaPoczatek();
                      osm.dopisz("ChemiaStTabela3A.rtf", nr, lp);
                  },
                  [&](int nr, int lp) {
                      t.NaPoczatek();
                      osm.dopisz("ChemiaStTabela3B.rtf", nr, lp);
                  },
                  [&](int nr, int lp) {
                      for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next()) {
                          t.Czynnosc(osm, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf", "ChemiaStTabela3CZ.rtf", nr, lp);
                          osm.dopisz("ChemiaStTabela3D.rtf", nr, lp);
                      }
                      for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
                          t.Czynnosc(krotkie, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf", "ChemiaStTabela3CZ.rtf", nr,
                                     lp);
                  },
                  [&](int nr, int lp) { osm.dopisz("ChemiaStTabela3E.rtf", nr, lp); }});
}

// A personal sample without an activity continues the activity before it.
bool ciagDalszy(kit::db::Table& probki) { return probki.fieldByName(QStringLiteral("OpisCzynnosci")).asString().isEmpty(); }

void tabeleCdStandardowe(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyCd());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    // Every fragment of a personal-sampling table carries Lp 1.
    t.Rodzina().Standardowa(licznik, [&](int nr) {
        t.NaPoczatek();
        osm.dopisz("CHEMDOTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMDOTABOZN.rtf", nr, 1);
        kit::db::Table& probki = osm.wiersze;
        if (!probki.isEmpty()) {
            probki.first();
            osm.dopisz("CHEMDOTABOWY.rtf", nr, 1);
            bool pojedyncza = true;
            for (probki.next(); !probki.eof(); probki.next()) {
                if (ciagDalszy(probki)) {
                    osm.dopisz("CHEMDOTABWYSCAL.rtf", nr, 1);
                    pojedyncza = false;
                } else {
                    if (pojedyncza)
                        osm.dopisz("CHEMDOTABWYZERO.rtf", nr, 1);
                    osm.dopisz("CHEMDOTABOWY.rtf", nr, 1);
                    pojedyncza = true;
                }
            }
            if (pojedyncza)
                osm.dopisz("CHEMDOTABWYZERO.rtf", nr, 1);
        }
        for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
            krotkie.dopisz("CHEMDOTABOWYCH.rtf", nr, 1);
        osm.dopisz("CHEMDOTABOCENA.rtf", nr, 1);
    });
}

void tabelaCdCiagla(ReportBuilder& raport, int& licznik)
{
    TabeleChemii t(raport, nazwyCd());
    auto& osm = t.Osmiogodzinne();
    auto& krotkie = t.Krotkotrwale();
    t.Rodzina().TabelaCiagla(licznik, {[&](int nr, int lp) {
                                           t.NaPoczatek();
                                           osm.dopisz("ChemiaDiTabela3A.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           t.NaPoczatek();
                                           osm.dopisz("ChemiaDiTabela3B.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           kit::db::Table& probki = osm.wiersze;
                                           if (!probki.isEmpty()) {
                                               const int ostatnia = probki.recordCount() - 1;
                                               probki.first();
                                               osm.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                               int k = 1;
                                               for (probki.next(); !probki.eof(); probki.next(), ++k) {
                                                   if (ciagDalszy(probki)) {
                                                       osm.dopisz(k == ostatnia ? "ChemiaDiTabela3CCC.rtf"
                                                                                : "ChemiaDiTabela3CC.rtf",
                                                                  nr, lp);
                                                   } else {
                                                       osm.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                                       osm.dopisz("ChemiaDiTabela3CZ.rtf", nr, lp);
                                                   }
                                               }
                                           }
                                           for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next()) {
                                               krotkie.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                               osm.dopisz("ChemiaDiTabela3CZ.rtf", nr, lp);
                                           }
                                       },
                                       [&](int nr, int lp) { osm.dopisz("ChemiaDiTabela3D.rtf", nr, lp); }});
}

}  // namespace

QList<UkladTabel> UkladyChemii(const QString& kod)
{
    if (kod == QLatin1String("GT"))
        return {{1, tabeleGtStandardowe}, {3, tabelaGtCiagla}};
    if (kod == QLatin1String("CS"))
        return {{1, tabeleCsStandardowe}, {3, tabelaCsCiagla}};
    if (kod == QLatin1String("CD"))
        return {{1, tabeleCdStandardowe}, {3, tabelaCdCiagla}};
    return {};
}

}  // namespace report
