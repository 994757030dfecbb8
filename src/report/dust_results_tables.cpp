// The dust results tables of the test report. PS (stationary sampling): a workplace's activities,
// each with its inhalable and its respirable samples; PD (personal sampling): result rows each
// with a sample of both fractions; PW: a list of dust rows and a list of fibre rows walked side by
// side. A fragment is filled for one fraction (or list), whose sample placeholders it shows while
// those of the other stay empty.
#include "kit/db/dataset.h"
#include "report/fragment_fill.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

#include <algorithm>

namespace report {

namespace {

using Z = Zrodlo;
using F = Forma;

// The sample placeholders of one fraction: shown from the sample row when it is written, empty
// when the row written is of the other fraction.
QList<Znacznik> probkaFrakcji(bool wpisana, Zrodlo zrodlo, const char* stezenie, const char* poleStezenia,
                              const QList<std::pair<const char*, const char*>>& ogolne)
{
    QList<Znacznik> z{{stezenie, zrodlo, poleStezenia, wpisana ? F::StalaW : F::Pusty, "", ""}};
    for (const auto& [nazwa, pole] : ogolne)
        z.append({nazwa, zrodlo, pole, wpisana ? F::Ogolna : F::Pusty});
    return z;
}

// The workplace placeholders of the personal families, with their index, limit, multiple and
// uncertainty of each fraction.
QList<Znacznik> stanowiskoOsobiste()
{
    return {
        {"RODZAJPYL", Z::Rekord, "PylRodzaj", F::Tekst},
        {"CWC", Z::Rekord, "CwC", F::JakZapisany, "", "--"},
        {"CWR", Z::Rekord, "CwR", F::JakZapisany, "", "--"},
        {"NDSC", Z::Rekord, "NDSC", F::Ogolna, "", "--"},
        {"NDSR", Z::Rekord, "NDSR", F::Ogolna, "", "--"},
        {"KNDSC", Z::Rekord, "KCwC", F::StalaK, "", "--"},
        {"KNDSR", Z::Rekord, "KCwR", F::StalaK, "", "--"},
        {"UCWC", Z::Rekord, "UCwC", F::Niepewnosc, "", ""},
        {"UCWR", Z::Rekord, "UCwR", F::Niepewnosc, "", ""},
    };
}

// The personal placeholders, for a row's inhalable sample (`frakcjaC`) or its respirable one.
QList<Znacznik> znacznikiPylowOsobistych(bool frakcjaC)
{
    return stanowiskoOsobiste() +
           QList<Znacznik>{
               {"WKKCALKOWITY", Z::Rekord, "KrzC", F::Tekst},
               {"WKKRESPIRABILNY", Z::Rekord, "KrzR", F::Tekst},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, frakcjaC ? "NrProbkiC" : "NrProbkiR", F::Tekst},
               {"TIPOB", Z::Wiersz, frakcjaC ? "CzasPobieraniaC" : "CzasPobieraniaR", F::Ogolna, "", "--"},
           } +
           probkaFrakcji(frakcjaC, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           probkaFrakcji(!frakcjaC, Z::Wiersz, "STEZENIEXIR", "XR", {{"MOR", "MoR"}, {"MKR", "MkR"}});
}

// The placeholders of respirable dust and fibres, for a dust row (`pylu`) or a fibre row; the row
// written is the source of the row placeholders.
QList<Znacznik> znacznikiPylowIWlokien(bool pylu)
{
    return stanowiskoOsobiste() +
           QList<Znacznik>{
               {"OZNACZALNOSCW", Z::Metoda, "PrzelicznikPPMnaMG", F::Ogolna, "", "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, "NrProbkiC", F::Tekst},
               {"TIPOB", Z::Wiersz, "CzasPobieraniaC", F::Ogolna, "", "--"},
           } +
           probkaFrakcji(pylu, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           probkaFrakcji(!pylu, Z::Wiersz, "STEZENIEXIR", "XC", {{"LWLR", "LC"}});
}

// The stationary placeholders besides the common ones, for a row of the inhalable fraction
// (`frakcjaC`) or of the respirable one.
QList<Znacznik> znacznikiPylowStacjonarnych(bool frakcjaC)
{
    return QList<Znacznik>{
               {"RODZAJPYL", Z::Rekord, "PylRodzaj", F::Tekst},
               {"WKKCALKOWITY", Z::Rekord, "KrzemC", F::Tekst},
               {"WKKRESPIRABILNY", Z::Rekord, "KrzemR", F::Tekst},
               {"CWC", Z::Rekord, "XgC", F::JakZapisany, "", "--"},
               {"CWR", Z::Rekord, "XgR", F::JakZapisany, "", "--"},
               {"NDSC", Z::Rekord, "NDSC", F::Ogolna, "", "--"},
               {"NDSR", Z::Rekord, "NDSR", F::Ogolna, "", "--"},
               {"KNDSC", Z::Rekord, "KXgC", F::StalaK, "", "--"},
               {"KNDSR", Z::Rekord, "KXgR", F::StalaK, "", "--"},
               {"UCWC", Z::Rekord, "UXgC", F::Niepewnosc, "", ""},
               {"UCWR", Z::Rekord, "UXgR", F::Niepewnosc, "", ""},
               {"GGWC", Z::Rekord, "GGC", F::StalaW, "", "--"},
               {"GGWR", Z::Rekord, "GGR", F::StalaW, "", "--"},
               {"DGWC", Z::Rekord, "DGC", F::StalaW, "", "--"},
               {"DGWR", Z::Rekord, "DGR", F::StalaW, "", "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"CZASEXPC", Z::Wiersz, "CzasNarazeniaC", F::Ogolna, "", "--"},
               {"CZASEXPR", Z::Wiersz, "CzasNarazeniaR", F::Ogolna, "", "--"},
               {"XGIC", Z::Wiersz, "XgC", F::StalaW, "", "--"},
               {"XGIR", Z::Wiersz, "XgR", F::StalaW, "", "--"},
               {"GGIC", Z::Wiersz, "GGC", F::StalaW, "", "--"},
               {"GGIR", Z::Wiersz, "GGR", F::StalaW, "", "--"},
               {"DGIC", Z::Wiersz, "DGC", F::StalaW, "", "--"},
               {"DGIR", Z::Wiersz, "DGR", F::StalaW, "", "--"},
               {"NRPROBKI", Z::Podwiersz, "NrProbki", F::Tekst},
               {"TIPOB", Z::Podwiersz, "CzasPob", F::Ogolna, "", "--"},
           } +
           probkaFrakcji(frakcjaC, Z::Podwiersz, "STEZENIEXIC", "X", {{"MOC", "Mo"}, {"MKC", "Mk"}}) +
           probkaFrakcji(!frakcjaC, Z::Podwiersz, "STEZENIEXIR", "X", {{"MOR", "Mo"}, {"MKR", "Mk"}});
}

// The exposure time of "<TEH>": the respirable one when it is the longer, else the inhalable one.
QString czasEkspozycji(kit::db::Dataset& stanowiska)
{
    const QVariant c = stanowiska.fieldByName(QStringLiteral("TeC")).value();
    const QVariant r = stanowiska.fieldByName(QStringLiteral("TeR")).value();
    return TekstOgolny(r.toDouble() > c.toDouble() ? r : c);
}

// The fragments of a standard table: of a workplace with both fractions, or the inhalable one only.
struct FragmentyStandardowe {
    const char *naglowek, *oznaczenia, *pierwszy, *dalszy, *zerowy, *podsumowanie, *ocena;
};
const FragmentyStandardowe kObieFrakcje = {"PYLSTTABNAG.rtf",    "PYLSTTABOZN.rtf",    "PYLSTTABOWY.rtf",
                                           "PYLSTTABWYSCAL.rtf", "PYLSTTABWYZERO.rtf", "PYLSTTABWYPODS.rtf",
                                           "PYLSTTABOCENA.rtf"};
const FragmentyStandardowe kFrakcjaWdychalna = {"PYLCASTTABNAG.rtf",    "PYLCASTTABOZN.rtf",
                                                "PYLCASTTABOWY.rtf",    "PYLCASTTABWYSCAL.rtf",
                                                "PYLCASTTABWYZERO.rtf", "PYLCASTTABWYPODS.rtf",
                                                "PYLCASTTABOCENA.rtf"};

bool brak(kit::db::Dataset& zbior, const char* pole)
{
    return zbior.isEmpty() || Brakujaca(zbior.fieldByName(QLatin1String(pole)).value());
}

// The two fills of a dust family, one a fraction (or list), over its workplace records; every
// fill gets the longer of the two exposure times.
class FrakcjePylu {
protected:
    FrakcjePylu(ReportBuilder& raport, const char* kod, const char* stanowiska, QList<Znacznik> c, QList<Znacznik> r)
        : stanowiska_(raport.Dane().Zbior(QLatin1String(stanowiska))),
          frakcjaC_(raport, QLatin1String(kod), stanowiska_, std::move(c), nullptr),
          frakcjaR_(raport, QLatin1String(kod), stanowiska_, std::move(r), nullptr)
    {
    }

    void dopisz(const char* fragment, int nr, int lp, bool frakcjaC = true)
    {
        (frakcjaC ? frakcjaC_ : frakcjaR_)
            .Dopisz(QLatin1String(fragment), nr, lp, {{QStringLiteral("TEH"), czasEkspozycji(stanowiska_)}});
    }

    kit::db::Table& stanowiska_;
    RodzinaTabel frakcjaC_;
    RodzinaTabel frakcjaR_;
};

// The stationary builders over the workplaces, their activities and the samples of both fractions.
class TabelePylowStacjonarnych : FrakcjePylu {
public:
    explicit TabelePylowStacjonarnych(ReportBuilder& raport)
        : FrakcjePylu(raport, "PS", "TPylStZlecenie", znacznikiPylowStacjonarnych(true),
                      znacznikiPylowStacjonarnych(false)),
          czynnosci_(raport.Dane().Zbior(QStringLiteral("TPylStWyniki"))),
          probkiC_(raport.Dane().Zbior(QStringLiteral("TPylStCMas"))),
          probkiR_(raport.Dane().Zbior(QStringLiteral("TPylStRMas")))
    {
        frakcjaC_.UstawZrodlo(Z::Wiersz, &czynnosci_);
        frakcjaC_.UstawZrodlo(Z::Podwiersz, &probkiC_);
        frakcjaR_.UstawZrodlo(Z::Wiersz, &czynnosci_);
        frakcjaR_.UstawZrodlo(Z::Podwiersz, &probkiR_);
    }

    // One table per workplace; a workplace without a respirable index has its own fragments.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            const bool obie = !brak(stanowiska_, "XgR");
            const FragmentyStandardowe& f = obie ? kObieFrakcje : kFrakcjaWdychalna;
            int lp = 1;
            dopisz(f.naglowek, nr, lp);
            dopisz(f.oznaczenia, nr, lp);
            for (czynnosci_.first(); !czynnosci_.eof(); czynnosci_.next(), ++lp) {
                bool jedenWiersz = true;
                // The further samples of a fraction after its current one, `od` of them written already.
                const auto dalsze = [&](kit::db::Table& probki, bool frakcjaC, int od) {
                    for (int i = od; i < probki.recordCount(); ++i) {
                        probki.next();
                        dopisz(f.dalszy, nr, lp, frakcjaC);
                        jedenWiersz = false;
                    }
                };
                probkiC_.first();
                probkiR_.first();
                if (obie && brak(stanowiska_, "XgC")) {
                    dopisz(f.pierwszy, nr, lp, false);
                    dalsze(probkiR_, false, 1);
                } else {
                    dopisz(f.pierwszy, nr, lp, true);
                    dalsze(probkiC_, true, 1);
                    // Every respirable sample from the first; the cursor stays on the last.
                    for (int i = 0; obie && i < probkiR_.recordCount(); ++i) {
                        dopisz(f.dalszy, nr, lp, false);
                        jedenWiersz = false;
                        probkiR_.next();
                    }
                }
                if (jedenWiersz)
                    dopisz(f.zerowy, nr, lp);
                dopisz(f.podsumowanie, nr, lp);
            }
            dopisz(f.ocena, nr, lp);
        });
    }

    // Every workplace in one table; an activity's rows carry its workplace's number plus 1.
    void Ciagla(int& licznik)
    {
        frakcjaC_.TabelaCiagla(licznik, {[&](int nr, int lp) { dopisz("PylStTabela3A.rtf", nr, lp); },
                                         [&](int nr, int lp) { dopisz("PylStTabela3B.rtf", nr, lp); },
                                         [&](int nr, int lp) {
                                             for (czynnosci_.first(); !czynnosci_.eof(); czynnosci_.next())
                                                 czynnoscCiagla(nr, lp);
                                         },
                                         [&](int nr, int lp) { dopisz("PylStTabela3E.rtf", nr, lp); }});
    }

private:
    // An activity's rows by the results it holds: its first row, further samples of each fraction,
    // a closing row when it got its first row only, and its summary.
    void czynnoscCiagla(int nr, int lp)
    {
        const char* dalszy = "PylStTabela3CC.rtf";
        probkiC_.first();
        probkiR_.first();
        const char* fragment = "PylStTabela3C.rtf";
        bool jedenWiersz = true;
        const auto dalsze = [&](kit::db::Table& probki, bool frakcjaC) {
            for (int i = 1; i < probki.recordCount(); ++i) {
                probki.next();
                dopisz(dalszy, nr, lp, frakcjaC);
                jedenWiersz = false;
            }
        };
        const bool wierszC = !brak(czynnosci_, "XgC");
        if (wierszC)
            dopisz(fragment, nr, lp, true);
        dalsze(probkiC_, true);
        if (!brak(czynnosci_, "XgR")) {
            if (wierszC) {
                fragment = dalszy;
                jedenWiersz = false;
            }
            dopisz(fragment, nr, lp, false);
        }
        dalsze(probkiR_, false);
        if (jedenWiersz)
            dopisz("PylStTabela3CZ.rtf", nr, lp);
        dopisz("PylStTabela3D.rtf", nr, lp);
    }

    kit::db::Table& czynnosci_;
    kit::db::Table& probkiC_;
    kit::db::Table& probkiR_;
};

// The fragments of a personal table: a first row of an activity, a further row, the row closing an
// activity that got its first row only.
struct FragmentyWierszy {
    const char *pierwszy, *dalszy, *zerowy;
};

// The personal builders over the workplaces and their result rows; a row with a description, or
// a workplace's first row, opens an activity.
class TabelePylowOsobistych : FrakcjePylu {
public:
    explicit TabelePylowOsobistych(ReportBuilder& raport)
        : FrakcjePylu(raport, "PD", "TPylDiZlecenie", znacznikiPylowOsobistych(true), znacznikiPylowOsobistych(false)),
          wiersze_(raport.Dane().Zbior(QStringLiteral("TPylDiWyniki")))
    {
        frakcjaC_.UstawZrodlo(Z::Wiersz, &wiersze_);
        frakcjaR_.UstawZrodlo(Z::Wiersz, &wiersze_);
    }

    // One table per workplace, every fragment with row number 1; a workplace without a
    // respirable index has its own fragments and shows the inhalable samples only.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            const bool obie = !brak(stanowiska_, "CwR");
            const char* naglowek = obie ? "PYLDOTABNAG.rtf" : "PYLCADOTABNAG.rtf";
            const char* oznaczenia = obie ? "PYLDOTABOZN.rtf" : "PYLCADOTABOZN.rtf";
            const FragmentyWierszy f = obie ? FragmentyWierszy{"PYLDOTABOWY.rtf", "PYLDOTABWYSCAL.rtf",
                                                               "PYLDOTABWYZERO.rtf"}
                                            : FragmentyWierszy{"PYLCADOTABOWY.rtf", "PYLCADOTABWYSCAL.rtf",
                                                               "PYLCADOTABWYZERO.rtf"};
            dopisz(naglowek, nr, 1);
            dopisz(oznaczenia, nr, 1);
            bool jedenWiersz = false;
            int i = 0;
            for (wiersze_.first(); !wiersze_.eof(); wiersze_.next(), ++i) {
                const char* fragment = f.pierwszy;
                if (i > 0 && brak(wiersze_, "OpisCzynnosci")) {
                    fragment = f.dalszy;
                    jedenWiersz = false;
                } else {
                    if (i > 0 && jedenWiersz)
                        dopisz(f.zerowy, nr, 1);
                    jedenWiersz = true;
                }
                if (!obie)
                    dopisz(fragment, nr, 1);
                else
                    obieFrakcje(fragment, f.dalszy, nr, 1, jedenWiersz);
            }
            if (jedenWiersz)
                dopisz(f.zerowy, nr, 1);
            dopisz(obie ? "PYLDOTABOCENA.rtf" : "PYLCADOTABOCENA.rtf", nr, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Ciagla(int& licznik)
    {
        frakcjaC_.TabelaCiagla(licznik,
                               {[&](int nr, int lp) { dopisz("PylDiTabela3A.rtf", nr, lp); },
                                [&](int nr, int lp) { dopisz("PylDiTabela3B.rtf", nr, lp); },
                                [&](int nr, int lp) {
                                    const int ostatni = wiersze_.recordCount() - 1;
                                    int i = 0;
                                    for (wiersze_.first(); !wiersze_.eof(); wiersze_.next(), ++i) {
                                        const bool pierwszy = i == 0 || !brak(wiersze_, "OpisCzynnosci");
                                        bool jedenWiersz = pierwszy;
                                        obieFrakcje(pierwszy        ? "PylDiTabela3C.rtf"
                                                    : i == ostatni ? "PylDiTabela3CCC.rtf"
                                                                   : "PylDiTabela3CC.rtf",
                                                    "PylDiTabela3CC.rtf", nr, lp, jedenWiersz);
                                        if (jedenWiersz)
                                            dopisz("PylDiTabela3CZ.rtf", nr, lp);
                                    }
                                },
                                [&](int nr, int lp) { dopisz("PylDiTabela3D.rtf", nr, lp); }});
    }

private:
    // A row of both fractions: its inhalable sample in `fragment` and its respirable one in a
    // further row, or its respirable sample alone in `fragment` when it has no inhalable result.
    void obieFrakcje(const char* fragment, const char* dalszy, int nr, int lp, bool& jedenWiersz)
    {
        if (brak(wiersze_, "XC")) {
            dopisz(fragment, nr, lp, false);
            return;
        }
        dopisz(fragment, nr, lp, true);
        if (!brak(wiersze_, "XR")) {
            dopisz(dalszy, nr, lp, false);
            jedenWiersz = false;
        }
    }

    kit::db::Table& wiersze_;
};

// The respirable dust and fibres builders over the workplaces, their dust rows and their fibre
// rows, the two lists walked side by side.
class TabelePylowIWlokien : FrakcjePylu {
public:
    explicit TabelePylowIWlokien(ReportBuilder& raport)
        : FrakcjePylu(raport, "PW", "TPylWlZlecenie", znacznikiPylowIWlokien(true), znacznikiPylowIWlokien(false)),
          pyly_(raport.Dane().Zbior(QStringLiteral("TPylWlCWyniki"))),
          wlokna_(raport.Dane().Zbior(QStringLiteral("TPylWlRWyniki")))
    {
        frakcjaC_.UstawZrodlo(Z::Wiersz, &pyly_);
        frakcjaR_.UstawZrodlo(Z::Wiersz, &wlokna_);
    }

    // One table per workplace, every fragment with row number 1.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            dopisz("PYLWLTABNAG.rtf", nr, 1);
            dopisz("PYLWLTABOZN.rtf", nr, 1);
            wiersze({"PYLWLTABOWY.rtf", "PYLWLTABWYSCAL.rtf", "PYLWLTABWYZERO.rtf"}, nr, 1);
            dopisz("PYLWLTABOCENA.rtf", nr, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Ciagla(int& licznik)
    {
        frakcjaC_.TabelaCiagla(
            licznik, {[&](int nr, int lp) { dopisz("PylWlTabela3A.rtf", nr, lp); },
                      [&](int nr, int lp) { dopisz("PylWlTabela3B.rtf", nr, lp); },
                      [&](int nr, int lp) {
                          wiersze({"PylWlTabela3C.rtf", "PylWlTabela3CC.rtf", "PylWlTabela3CCC.rtf"}, nr, lp);
                      },
                      [&](int nr, int lp) { dopisz("PylWlTabela3D.rtf", nr, lp); }});
    }

private:
    // A workplace's rows: step by step the dust row and then the fibre row of the same position,
    // the first step writing the fibre row only beside a dust result, or in the dust row's place.
    void wiersze(const FragmentyWierszy& f, int nr, int lp)
    {
        bool jedenWiersz = false;
        // A row of a list: a further row of the activity before it, or the first of a new one
        // after the closing row of an activity that got its first row only.
        const auto wiersz = [&](kit::db::Table& lista, bool pylu) {
            if (brak(lista, "OpisCzynnosci")) {
                dopisz(f.dalszy, nr, lp, pylu);
                jedenWiersz = false;
                return;
            }
            if (jedenWiersz)
                dopisz(f.zerowy, nr, lp);
            dopisz(f.pierwszy, nr, lp, pylu);
            jedenWiersz = true;
        };
        pyly_.first();
        wlokna_.first();
        const int pylow = pyly_.recordCount(), wlokien = wlokna_.recordCount();
        for (int krok = 0; krok < std::max(pylow, wlokien); ++krok) {
            if (krok == 0) {
                jedenWiersz = true;
                if (brak(pyly_, "XC")) {
                    dopisz(f.pierwszy, nr, lp, false);
                } else {
                    dopisz(f.pierwszy, nr, lp, true);
                    if (!brak(wlokna_, "XC"))
                        wiersz(wlokna_, false);
                }
            } else {
                if (krok < pylow)
                    wiersz(pyly_, true);
                if (krok < wlokien)
                    wiersz(wlokna_, false);
            }
            if (krok < pylow)
                pyly_.next();
            if (krok < wlokien)
                wlokna_.next();
        }
        if (jedenWiersz)
            dopisz(f.zerowy, nr, lp);
    }

    kit::db::Table& pyly_;
    kit::db::Table& wlokna_;
};

template <class Tabele>
QList<UkladTabel> ukladyPylu()
{
    return {
        {1, [](ReportBuilder& r, int& licznik) { Tabele(r).Standardowa(licznik); }},
        {3, [](ReportBuilder& r, int& licznik) { Tabele(r).Ciagla(licznik); }},
    };
}

}  // namespace

QList<UkladTabel> UkladyPylow(const QString& kod)
{
    if (kod == QLatin1String("PS"))
        return ukladyPylu<TabelePylowStacjonarnych>();
    if (kod == QLatin1String("PD"))
        return ukladyPylu<TabelePylowOsobistych>();
    if (kod == QLatin1String("PW"))
        return ukladyPylu<TabelePylowIWlokien>();
    return {};
}

}  // namespace report
