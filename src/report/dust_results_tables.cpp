// The dust results tables of the test report. PS (stationary sampling): a workplace's activities,
// each with its inhalable and its respirable samples; a fragment is filled for one fraction, whose
// sample placeholders it shows while those of the other fraction stay empty.
#include "kit/db/dataset.h"
#include "report/fragment_fill.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = Zrodlo;
using F = Forma;

// The sample placeholders of one fraction: shown from the sample row when it is written, empty
// when the row written is of the other fraction.
QList<Znacznik> probkaFrakcji(bool wpisana, const char* stezenie, const char* masaPrzed, const char* masaPo,
                              const char* poleStezenia, const char* poleMasyPrzed, const char* poleMasyPo)
{
    if (!wpisana)
        return {{stezenie, Z::Podwiersz, poleStezenia, F::Pusty},
                {masaPrzed, Z::Podwiersz, poleMasyPrzed, F::Pusty},
                {masaPo, Z::Podwiersz, poleMasyPo, F::Pusty}};
    return {{stezenie, Z::Podwiersz, poleStezenia, F::StalaW, "", ""},
            {masaPrzed, Z::Podwiersz, poleMasyPrzed, F::Ogolna},
            {masaPo, Z::Podwiersz, poleMasyPo, F::Ogolna}};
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
           probkaFrakcji(frakcjaC, "STEZENIEXIC", "MOC", "MKC", "X", "Mo", "Mk") +
           probkaFrakcji(!frakcjaC, "STEZENIEXIR", "MOR", "MKR", "X", "Mo", "Mk");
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

// The stationary builders over the workplaces, their activities and the samples of both fractions.
class TabelePylowStacjonarnych {
public:
    explicit TabelePylowStacjonarnych(ReportBuilder& raport)
        : stanowiska_(raport.Dane().Zbior(QStringLiteral("TPylStZlecenie"))),
          czynnosci_(raport.Dane().Zbior(QStringLiteral("TPylStWyniki"))),
          probkiC_(raport.Dane().Zbior(QStringLiteral("TPylStCMas"))),
          probkiR_(raport.Dane().Zbior(QStringLiteral("TPylStRMas"))),
          frakcjaC_(raport, QStringLiteral("PS"), stanowiska_, znacznikiPylowStacjonarnych(true), nullptr),
          frakcjaR_(raport, QStringLiteral("PS"), stanowiska_, znacznikiPylowStacjonarnych(false), nullptr)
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

    void dopisz(const char* fragment, int nr, int lp, bool frakcjaC = true)
    {
        (frakcjaC ? frakcjaC_ : frakcjaR_)
            .Dopisz(QLatin1String(fragment), nr, lp, {{QStringLiteral("TEH"), czasEkspozycji(stanowiska_)}});
    }

    kit::db::Table& stanowiska_;
    kit::db::Table& czynnosci_;
    kit::db::Table& probkiC_;
    kit::db::Table& probkiR_;
    RodzinaTabel frakcjaC_;
    RodzinaTabel frakcjaR_;
};

}  // namespace

QList<UkladTabel> UkladyPylow(const QString& kod)
{
    if (kod != QLatin1String("PS"))
        return {};
    return {
        {1, [](ReportBuilder& r, int& licznik) { TabelePylowStacjonarnych(r).Standardowa(licznik); }},
        {3, [](ReportBuilder& r, int& licznik) { TabelePylowStacjonarnych(r).Ciagla(licznik); }},
    };
}

}  // namespace report
