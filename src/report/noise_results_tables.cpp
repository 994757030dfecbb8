// The noise results tables of the test report: HS (8-hour exposure) and HW (weekly exposure) are
// one design with two sets of names, each with a standard, a detailed and a continuous layout;
// a workplace's tasks are its rows, the first spectrum row of each task a row of its sub-table.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

#include <QHash>
#include <QSet>
#include "report/report_rows.h"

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

// The first spectrum row of every task of the report's workplaces, read in one statement for the
// whole order: the spectra following the tasks as a detail would read one statement a task, and
// by workplace one a workplace.
class FirstSpectra {
public:
    FirstSpectra(ReportData& dane, const QString& stanowiskaNazwa, kit::db::Table& widma, kit::db::Table& zadania,
                 kit::db::Table& stanowiska)
        : zadania_(zadania), stanowiska_(stanowiska), widma_(widma.database()),
          zadanieWidma_(widma.masterFields().value(0)), stanowiskoZadan_(zadania.masterFields().value(0))
    {
        const QString link = widma.linkFields().value(0);
        QStringList porzadek;
        for (const QString& pole : widma.orderFields())
            porzadek << QStringLiteral("S.") + pole;
        porzadek << QStringLiteral("S.NumerRec");
        widma_.setSql(QStringLiteral("SELECT S.*, T.%5 AS SpectrumWorkplace FROM %1 S JOIN %4 T ON (S.%2 = T.%3) WHERE "
                                     "T.%5 IN (%6) ORDER BY %7")
                          .arg(widma.tableName(), link, zadanieWidma_, zadania.tableName(),
                               zadania.linkFields().value(0), dane.KeysOf(stanowiskaNazwa),
                               porzadek.join(QStringLiteral(", "))));
        for (const auto& [nazwa, wartosc] : dane.scopeParams())
            widma_.setParam(nazwa, wartosc);
        widma_.setReadOnly(true);
        linkWidma_ = link;
    }

    // Whether a task of the current workplace has a spectrum.
    bool Any()
    {
        czytaj();
        const QVariant stanowisko = klucz(stanowiska_, stanowiskoZadan_);
        return !stanowisko.isNull() && zWidmami_.contains(stanowisko.toLongLong());
    }

    // The spectra on the current task's first row; nullptr for a task without one.
    kit::db::Dataset* OfCurrentTask()
    {
        czytaj();
        const QVariant zadanie = klucz(zadania_, zadanieWidma_);
        const auto it = zadanie.isNull() ? pierwsze_.cend() : pierwsze_.constFind(zadanie.toLongLong());
        if (it == pierwsze_.cend())
            return nullptr;
        widma_.setRecNo(*it);
        return &widma_;
    }

private:
    static QVariant klucz(kit::db::Table& t, const QString& pole)
    {
        return t.isOpen() && !t.isEmpty() ? t.fieldByName(pole).value() : QVariant();
    }
    void czytaj()
    {
        if (widma_.isOpen())
            return;
        widma_.open();
        kit::db::Field& link = widma_.fieldByName(linkWidma_);
        kit::db::Field& stanowisko = widma_.fieldByName(QStringLiteral("SpectrumWorkplace"));
        for (widma_.first(); !widma_.eof(); widma_.next()) {
            const qint64 zadanie = link.value().toLongLong();
            if (!pierwsze_.contains(zadanie))
                pierwsze_.insert(zadanie, widma_.recNo());
            zWidmami_.insert(stanowisko.value().toLongLong());
        }
    }

    kit::db::Table& zadania_;
    kit::db::Table& stanowiska_;
    kit::db::Query widma_;
    QString zadanieWidma_, stanowiskoZadan_, linkWidma_;
    QHash<qint64, int> pierwsze_;  // a task's key: the record number of its first spectrum row
    QSet<qint64> zWidmami_;        // the workplaces with a spectrum
};

// The builders of one noise domain over its workplaces, tasks and spectra.
class NoiseTablesBuilder {
public:
    NoiseTablesBuilder(ReportBuilder& raport, const NoiseNames& nazwy)
        : nazwy_(nazwy),
          zadania_(raport.Dane().DatasetNamed(QLatin1String(nazwy.zadania))),
          rodzina_(raport, QLatin1String(nazwy.kod), raport.Dane().DatasetNamed(QLatin1String(nazwy.stanowiska)),
                   znacznikiHalasu(), "Te"),
          widma_(raport.Dane(), QLatin1String(nazwy.stanowiska), raport.Dane().DatasetNamed(QLatin1String(nazwy.widma)),
                 zadania_, rodzina_.Rekordy())
    {
        rodzina_.SetSource(ValueSource::Wiersz, &zadania_);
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
    // The fill: the current workplace, task and the task's first spectrum row; "<LPDO>" the
    // task's number within its workplace.
    void wypelnij(const char* fragment, int nr, int lp, int zadanie)
    {
        rodzina_.SetSource(ValueSource::Podwiersz, widma_.OfCurrentTask());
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
        int lp = 1, k = 0;
        for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k) {
            wypelnij(f.wiersz, nr, lp, k);
            ++lp;
        }
        wypelnij(f.koniec, nr, lp, ostatni());
        if (widma_.Any()) {
            wypelnij(f.widmoNaglowek, nr, lp, ostatni());
            k = 0;
            for (zadania_.first(); !zadania_.eof(); zadania_.next(), ++k)
                if (widma_.OfCurrentTask())
                    wypelnij(f.widmoWiersz, nr, lp, k);
            wypelnij(f.widmoKoniec, nr, lp, ostatni());
        }
        wypelnij(f.ocena, nr, lp, ostatni());
    }

    const NoiseNames& nazwy_;
    kit::db::Table& zadania_;
    ReportTableFamily rodzina_;
    FirstSpectra widma_;
};

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> noiseLayouts(const QString& kod)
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

}  // namespace

namespace {

// Noise: exposure level ("RU", its uncertainty "RUA"), maximum ("MA") and peak ("PI") level.
const AssessmentGroup kNoiseAssessment[] = {{"RU", "RUA", "WYNIK1"}, {"MA", "MA", "WYNIK2"}, {"PI", "PI", "WYNIK3"}};

// Both noise domains share one limit-value table.
const LimitTable kNoiseLimits{4, [](ReportBuilder& b) { b.tabelaStala(QStringLiteral("NDSHALSA.rtf")); }};

}  // namespace

void RegisterNoiseReportRows()
{
    registerReportRows({"HS",
                        ResultsTables{1,
                                      "Tabele - Hałas ekspozycja 8 godzinna",
                                      {"THalasZlecenie", "THalasWyniki"},
                                      false,
                                      noiseLayouts(QStringLiteral("HS")),
                                      30},
                        ReportNames{7, "Hałas", "HS"},
                        ReportMethodPage{"Hałas, ekspozycja 8 godzinna", "HS", true, true, "HALAS8", 6},
                        AssessmentRow{1, kNoProgress, "OCENATABWYH.rtf", "OCENATABLICAHS.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kNoiseAssessment, ""}});
                                      }},
                        kNoiseLimits});
    registerReportRows({"HW",
                        ResultsTables{2,
                                      "Tabele - Hałas ekspozycja tygodniowa",
                                      {"THalWikZlecenie", "THalWikWyniki"},
                                      false,
                                      noiseLayouts(QStringLiteral("HW")),
                                      35},
                        ReportNames{8, "Hałas", "HW"},
                        ReportMethodPage{"Hałas, ekspozycja tygodniowa", "HW", true, true, "HALASW", 7},
                        AssessmentRow{2, 30, "OCENATABWYHW.rtf", "OCENATABLICAHW.rtf",
                                      [](kit::db::Dataset& q) {
                                          return AssessedResults(q, {{kNoiseAssessment, "HW"}});
                                      }},
                        kNoiseLimits});
}

}  // namespace report
