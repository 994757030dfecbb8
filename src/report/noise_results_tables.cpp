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
struct TableFragments {
    const char* naglowek;
    const char* wiersz;  // a task
    const char* koniec;
    const char* widmoNaglowek;
    const char* widmoWiersz;  // a task's spectrum
    const char* widmoKoniec;
    const char* ocena;
};

struct NoiseNames {
    const char* kod;
    const char* stanowiska;
    const char* zadania;
    const char* widma;
    TableFragments standardowa;
    TableFragments szczegolowa;
    const char* ciagla[4];  // the opening, a workplace, a task, the closing
};

const NoiseNames kNazwyHalasu[] = {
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
const QList<Placeholder>& znacznikiHalasu()
{
    using Z = ValueSource;
    using F = Form;
    static const QList<Placeholder> z = {
        {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
        {"CZASZH", Z::Wiersz, "CzasEksp", F::AsStored},
        {"WYPOMRH", Z::Wiersz, "LAEQi", F::AsStored},
        {"WYPOMMH", Z::Wiersz, "LAMaks", F::AsStored},
        {"WYPOMPH", Z::Wiersz, "LCPIK", F::AsStored},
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
        {"LEX8", Z::RecordRow, "LEX8h", F::StalaW},
        {"ULEX8", Z::RecordRow, "ULEX8h", F::Niepewnosc},
        {"KLX8", Z::RecordRow, "KLEX8h", F::StalaK},
        {"LMAX", Z::RecordRow, "LMaks", F::StalaW},
        {"ULMAX", Z::RecordRow, "ULMaks", F::Niepewnosc},
        {"KLMAX", Z::RecordRow, "KLMaks", F::StalaK},
        {"LPIK", Z::RecordRow, "LCPIK", F::StalaW},
        {"ULPIK", Z::RecordRow, "ULCPIK", F::Niepewnosc},
        {"KLPIK", Z::RecordRow, "KLCPIK", F::StalaK},
    };
    return z;
}

// The builders of one noise domain over its workplaces, tasks and spectra.
class NoiseTablesBuilder {
public:
    NoiseTablesBuilder(ReportBuilder& raport, const NoiseNames& nazwy)
        : nazwy_(nazwy),
          zadania_(raport.Dane().DatasetNamed(QLatin1String(nazwy.zadania))),
          widma_(raport.Dane().DatasetNamed(QLatin1String(nazwy.widma))),
          rodzina_(raport, QLatin1String(nazwy.kod), raport.Dane().DatasetNamed(QLatin1String(nazwy.stanowiska)),
                   znacznikiHalasu(), "Te")
    {
        rodzina_.SetSource(ValueSource::Wiersz, &zadania_);
        rodzina_.SetSource(ValueSource::Podwiersz, &widma_);
    }

    // Standard and detailed layout: one table per workplace, its spectrum sub-table under the
    // same number.
    void Tabele(int& licznik, const TableFragments& f)
    {
        rodzina_.Standardowa(licznik, [&](int nr) { tabela(nr, f); });
    }

    void Continuous(int& licznik)
    {
        const auto& c = nazwy_.ciagla;
        rodzina_.ContinuousTable(
            licznik, {[&](int nr, int lp) { pierwszy(c[0], nr, lp); }, [&](int nr, int lp) { pierwszy(c[1], nr, lp); },
                      [&](int nr, int lp) {
                          int k = 0;
                          for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k)
                              wypelnij(c[2], nr, lp, k);
                      },
                      [&](int nr, int lp) { wypelnij(c[3], nr, lp, ostatni()); }});
    }

private:
    // The fill: the current workplace, task and the task's first spectrum row (where the spectra
    // stand after every move of the tasks, read only when the fragment shows a value of them);
    // "<LPDO>" the task's number within its workplace.
    void wypelnij(const char* fragment, int nr, int lp, int zadanie)
    {
        rodzina_.Append(QLatin1String(fragment), nr, lp, {{QStringLiteral("LPDO"), QString::number(zadanie + 1)}});
    }
    void pierwszy(const char* fragment, int nr, int lp)
    {
        zadania_.first();
        wypelnij(fragment, nr, lp, 0);
    }
    int ostatni() const { return zadania_.recordCount() - 1; }

    void tabela(int nr, const TableFragments& f)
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

    const NoiseNames& nazwy_;
    kit::db::Table& zadania_;
    kit::db::Table& widma_;
    ReportTableFamily rodzina_;
};

}  // namespace

QList<TableLayout> NoiseLayouts(const QString& kod)
{
    for (const NoiseNames& n : kNazwyHalasu) {
        if (kod != QLatin1String(n.kod))
            continue;
        const NoiseNames* nazwy = &n;
        return {
            {1, [nazwy](ReportBuilder& r, int& licznik) { NoiseTablesBuilder(r, *nazwy).Tabele(licznik, nazwy->standardowa); }},
            {2, [nazwy](ReportBuilder& r, int& licznik) { NoiseTablesBuilder(r, *nazwy).Tabele(licznik, nazwy->szczegolowa); }},
            {3, [nazwy](ReportBuilder& r, int& licznik) { NoiseTablesBuilder(r, *nazwy).Continuous(licznik); }},
        };
    }
    return {};
}

}  // namespace report
