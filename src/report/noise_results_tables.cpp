// The noise results tables of the test report: HS (8-hour exposure) and HW (weekly exposure) are
// one design with two sets of names, each with a standard, a detailed and a continuous layout;
// a workplace's tasks are its rows, the first spectrum row of each task a row of its sub-table.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

namespace report {

namespace {

// The fragments of a standard or detailed table by their place in it.
struct FragmentyTabeli {
    const char* naglowek;
    const char* wiersz;  // a task
    const char* koniec;
    const char* widmoNaglowek;
    const char* widmoWiersz;  // a task's spectrum
    const char* widmoKoniec;
    const char* ocena;
};

struct NazwyHalasu {
    const char* kod;
    const char* stanowiska;
    const char* zadania;
    const char* widma;
    FragmentyTabeli standardowa;
    FragmentyTabeli szczegolowa;
    const char* ciagla[4];  // the opening, a workplace, a task, the closing
};

const NazwyHalasu kNazwyHalasu[] = {
    {"HS",
     "THalasZlecenie",
     "THalasWyniki",
     "THalasWidmo",
     {"HALASTABNAG.rtf", "HALASTABWY.rtf", "HALASTABWYEND.rtf", "HALASTABWIDMONAG.rtf", "HALASTABWIDMOWY.rtf",
      "HALASTABWIDMOEND.rtf", "HALASTABOCENA.rtf"},
     {"HalasTabela2A.rtf", "HalasTabela2B.rtf", "HalasTabela2F.rtf", "HalasTabela2C.rtf", "HalasTabela2D.rtf",
      "HalasTabela2F.rtf", "HalasTabela2E.rtf"},
     {"HalasTabela3A.rtf", "HalasTabela3B.rtf", "HalasTabela3C.rtf", "HalasTabela3D.rtf"}},
    {"HW",
     "THalWikZlecenie",
     "THalWikWyniki",
     "THalWikWidmo",
     {"HALASWTABNAG.rtf", "HALASWTABWY.rtf", "HALASWTABWYEND.rtf", "HALASWTABWIDMONAG.rtf", "HALASWTABWIDMOWY.rtf",
      "HALASWTABWIDMOEND.rtf", "HALASWTABOCENA.rtf"},
     {"HalasWTabela2A.rtf", "HalasWTabela2B.rtf", "HalasWTabela2F.rtf", "HalasWTabela2C.rtf", "HalasWTabela2D.rtf",
      "HalasWTabela2F.rtf", "HalasWTabela2E.rtf"},
     {"HalasWTabela3A.rtf", "HalasWTabela3B.rtf", "HalasWTabela3C.rtf", "HalasWTabela3D.rtf"}},
};

// The noise placeholders besides the common ones; weekly noise keeps the same fields.
const QList<Znacznik>& znacznikiHalasu()
{
    using Z = Zrodlo;
    using F = Forma;
    static const QList<Znacznik> z = {
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::JakZapisany},
        {"WYPOMRH", Z::Wiersz, "LAEQi", F::JakZapisany},
        {"WYPOMMH", Z::Wiersz, "LAMaks", F::JakZapisany},
        {"WYPOMPH", Z::Wiersz, "LCPIK", F::JakZapisany},
        {"WRH", Z::Wiersz, "LAEQj", F::StalaW},
        {"WMH", Z::Wiersz, "LMax", F::StalaW},
        {"WPH", Z::Wiersz, "LPik", F::StalaW},
        {"WUDH", Z::Wiersz, "LEX8j", F::StalaW},
        {"WI31", Z::Podwiersz, "W31Hz", F::StalaW},
        {"WI63", Z::Podwiersz, "W63Hz", F::StalaW},
        {"WI125", Z::Podwiersz, "W125Hz", F::StalaW},
        {"WI250", Z::Podwiersz, "W250Hz", F::StalaW},
        {"WI500", Z::Podwiersz, "W500Hz", F::StalaW},
        {"WI1K", Z::Podwiersz, "W1kHz", F::StalaW},
        {"WI2K", Z::Podwiersz, "W2kHz", F::StalaW},
        {"WI4K", Z::Podwiersz, "W4kHz", F::StalaW},
        {"WI8K", Z::Podwiersz, "W8kHz", F::StalaW},
        {"WI16K", Z::Podwiersz, "W16kHz", F::StalaW},
        {"LEX8", Z::Rekord, "LEX8h", F::StalaW},
        {"ULEX8", Z::Rekord, "ULEX8h", F::Niepewnosc},
        {"KLX8", Z::Rekord, "KLEX8h", F::StalaK},
        {"LMAX", Z::Rekord, "LMaks", F::StalaW},
        {"ULMAX", Z::Rekord, "ULMaks", F::Niepewnosc},
        {"KLMAX", Z::Rekord, "KLMaks", F::StalaK},
        {"LPIK", Z::Rekord, "LCPIK", F::StalaW},
        {"ULPIK", Z::Rekord, "ULCPIK", F::Niepewnosc},
        {"KLPIK", Z::Rekord, "KLCPIK", F::StalaK},
    };
    return z;
}

// The builders of one noise domain over its workplaces, tasks and spectra.
class TabeleHalasu {
public:
    TabeleHalasu(ReportBuilder& raport, const NazwyHalasu& nazwy)
        : nazwy_(nazwy),
          zadania_(raport.Dane().Zbior(QLatin1String(nazwy.zadania))),
          widma_(raport.Dane().Zbior(QLatin1String(nazwy.widma))),
          rodzina_(raport, QLatin1String(nazwy.kod), raport.Dane().Zbior(QLatin1String(nazwy.stanowiska)),
                   znacznikiHalasu(), "Te")
    {
        rodzina_.UstawZrodlo(Zrodlo::Wiersz, &zadania_);
        rodzina_.UstawZrodlo(Zrodlo::Podwiersz, &widma_);
    }

    // Standard and detailed layout: one table per workplace, its spectrum sub-table under the
    // same number.
    void Tabele(int& licznik, const FragmentyTabeli& f)
    {
        rodzina_.Standardowa(licznik, [&](int nr) { tabela(nr, f); });
    }

    void Ciagla(int& licznik)
    {
        const auto& c = nazwy_.ciagla;
        rodzina_.TabelaCiagla(
            licznik, {[&](int nr, int lp) { pierwszy(c[0], nr, lp); }, [&](int nr, int lp) { pierwszy(c[1], nr, lp); },
                      [&](int nr, int lp) {
                          int k = 0;
                          for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k)
                              wypelnij(c[2], nr, lp, k);
                      },
                      [&](int nr, int lp) { wypelnij(c[3], nr, lp, ostatni()); }});
    }

private:
    // The fill: the current workplace, task and the task's first spectrum row; "<LPDO>" the
    // task's number within its workplace.
    void wypelnij(const char* fragment, int nr, int lp, int zadanie)
    {
        widma_.first();
        rodzina_.Dopisz(QLatin1String(fragment), nr, lp, {{QStringLiteral("LPDO"), QString::number(zadanie + 1)}});
    }
    void pierwszy(const char* fragment, int nr, int lp)
    {
        zadania_.first();
        wypelnij(fragment, nr, lp, 0);
    }
    int ostatni() const { return zadania_.recordCount() - 1; }

    void tabela(int nr, const FragmentyTabeli& f)
    {
        pierwszy(f.naglowek, nr, 1);
        bool widmo = false;
        int lp = 1, k = 0;
        for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k) {
            wypelnij(f.wiersz, nr, lp, k);
            ++lp;
            widmo = widmo || !widma_.isEmpty();
        }
        wypelnij(f.koniec, nr, lp, ostatni());
        if (widmo) {
            wypelnij(f.widmoNaglowek, nr, lp, ostatni());
            k = 0;
            for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k)
                if (!widma_.isEmpty())
                    wypelnij(f.widmoWiersz, nr, lp, k);
            wypelnij(f.widmoKoniec, nr, lp, ostatni());
        }
        wypelnij(f.ocena, nr, lp, ostatni());
    }

    const NazwyHalasu& nazwy_;
    kit::db::Table& zadania_;
    kit::db::Table& widma_;
    RodzinaTabel rodzina_;
};

}  // namespace

QList<UkladTabel> UkladyHalasu(const QString& kod)
{
    for (const NazwyHalasu& n : kNazwyHalasu) {
        if (kod != QLatin1String(n.kod))
            continue;
        const NazwyHalasu* nazwy = &n;
        return {
            {1, [nazwy](ReportBuilder& r, int& licznik) { TabeleHalasu(r, *nazwy).Tabele(licznik, nazwy->standardowa); }},
            {2, [nazwy](ReportBuilder& r, int& licznik) { TabeleHalasu(r, *nazwy).Tabele(licznik, nazwy->szczegolowa); }},
            {3, [nazwy](ReportBuilder& r, int& licznik) { TabeleHalasu(r, *nazwy).Ciagla(licznik); }},
        };
    }
    return {};
}

}  // namespace report
