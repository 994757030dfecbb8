// The test report as one RTF document, built without widgets: the driver that chooses the
// fragments and numbers the points, the fragment processor that fills their placeholders, and
// the progress rows the report window shows.
#pragma once

#include "kit/db/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace report {

class ReportData;

// The progress list of a run: rows of a section's name and "Gotowe" once it is done.
class ReportProgress {
public:
    virtual ~ReportProgress() = default;
    virtual void SetFirst(const QString& tekst) = 0;  // the first row, written again by each run
    virtual void Dodaj(const QString& tekst) = 0;          // a row below the last
    virtual void Gotowe() = 0;                             // "Gotowe" into the last row
};

// The rows kept as texts, for a run without a window.
class ProgressRows : public ReportProgress {
public:
    void SetFirst(const QString& tekst) override;
    void Dodaj(const QString& tekst) override { wiersze.append({tekst, {}}); }
    void Gotowe() override;
    QList<std::pair<QString, QString>> wiersze;
};

class ReportBuilder {
public:
    ReportBuilder(kit::db::Database& db, ReportData& dane, ReportProgress& postep);
    ~ReportBuilder();
    ReportBuilder(const ReportBuilder&) = delete;
    ReportBuilder& operator=(const ReportBuilder&) = delete;

    // The whole run: the document's lines, the closing "}" included. A fragment that cannot be
    // read throws kit::Error naming it; the progress bar is gone however the run ends.
    QStringList Create();

    // The simple tabular report: after the first page, three fixed fragments, the results tables
    // and the last page, in place of the descriptive points.
    void SprawozdanieProste();
    // The last page's fragments as its switches say, numbered on from point `p` (the domain and
    // sub-point numbers as the run left them).
    void OstatniaStrona(int& p, int d, int s);

    // Operations of a run, on the input list (the fragment in hand) and the output document.
    void Load(const QString& fragment);  // clears the input list and reads the fragment whole
    void PrzetworzOpis(int punkt, int dziedzina, int podpunkt);
    void PrzetworzPierwszaStrone();
    void DodajPusteAkapity(int liczba);
    void KoniecStronyPionowej();
    void KoniecStronyPoziomej();
    // A text value for the document: "\", "{", "}" protected, then the Polish letters escaped.
    static QString Tekst(const QString& wartosc);

    // The results tables of every domain of the report, in the domains' order, each after a page
    // break of its orientation; sets LiczbaTabel.
    void TabeleWynikow();
    // The assessment of results of every workplace, standard and tabular layout.
    void TabelaOcenyStandard();
    void TabelaOcenyTablicowa();
    // The generated tables of the description: equipment of one domain or of the whole order,
    // limit values, scope and methods. Each appends its table to the output document.
    void TabelaAparaturyDziedziny(const QString& kod);
    void TabelaAparaturyWszystkie();
    void TabelaNdsChemia();
    void TabelaNdsPyl();
    void TabelaNdsWlokna();
    void TabelaNdsOswietlenie();
    void TabelaNdsHalas();
    void TabelaNdsDrganiaOg();
    void TabelaNdsDrganiaMi();
    void TabelaNdsWydatek();
    void TabelaNdsOswAwaryjne();
    void TabelaNdsMikroklimat();
    void TabelaZakresuIMetod();
    // The limit-value tables of the order's domains, in their order.
    void WartosciDopuszczalne();
    // A table fragment of the report's folder read whole, from disk once in a run of the tables
    // (fragments changed on disk since the last run are read as they are now); throws kit::Error
    // naming it.
    QStringList Fragment(const QString& nazwa);

    QStringList& Exit() { return wyjscie_; }
    ReportData& Dane() { return dane_; }
    ReportProgress& ProgressSink() { return postep_; }
    kit::db::Table Table1, Table2, Table3, Table4;  // RaportOgolne, RaportCialo, RaportMetody, RaportCialoB
    int LiczbaTabel = 0;
    bool StronyPionowe = true;
    bool ChemiaPoStanowiskach = false;

    // The message of a broken group; the run goes on.
    static QString GroupError(const QString& co);

private:
    QHash<QString, QStringList> fragmenty_;  // read in this run, by name
    struct CardLine {
        QString tekst;
        bool gotowa = false;  // the rest of a cut line: its values are final, only the cut applies
    };
    // What a placeholder stands for: a text put in its place, or a whole group of the line that a
    // field (inline) or a generated table replaces.
    struct Wartosc {
        enum class Rodzaj { Tekst, Pole, Tabela } rodzaj = Rodzaj::Tekst;
        QString tekst;
        QString bladGrupy;
        std::function<void()> generator;
    };
    using Placeholders = QHash<QString, std::function<Wartosc()>>;
    Placeholders znacznikiOpisu(int punkt, int dziedzina, int podpunkt);
    Placeholders znacznikiPierwszejStrony();
    // What the title page and the descriptive points share.
    void znacznikiWspolne(Placeholders& z);
    void przetworz(const Placeholders& znaczniki);
    // Bar at 100 and the closing "}"; hands the document over.
    QStringList zakoncz();
    // The placeholders of one line in one pass from the left; true when a generated group split it.
    bool podstaw(QString& linia, int i, const Placeholders& znaczniki);
    QString czcionkiIMarginesy(QString linia);
    QString memo(kit::db::Table& t, const QString& pole) const;
    // A header or footer choice of the laboratory's name; `bladLogo` and `bladZnaku` empty: no
    // logo or accreditation-mark choice there.
    Wartosc tekstNaglowka(const QString& ustawienie, const QString& bladLogo, const QString& bladZnaku) const;
    Wartosc poleObrazu(const char* poleSciezki, const QString& blad) const;
    QString pole(kit::db::Dataset& d, const char* nazwa) const;
    void tabelaAparatury(kit::db::Query& wyposazenie, kit::db::Query& swiadectwa);
    // Header, a row fragment filled per record, closing.
    void tabelaWierszy(kit::db::Dataset& d, const QString& naglowek, const QString& wiersz, const QString& koniec,
                       const std::function<QHash<QString, QString>(int)>& wartosci);
    void tabelaStala(const QString& fragment);
    QString zakresBadan();
    QString personel();
    QString zakresDat(kit::db::Query& q, const QString& pole, const QString& od, const QString& do_, const QString& miedzy);
    void domeny(int punkt, int& dziedzina, int& podpunkt);
    bool ustawione(kit::db::Table& t, const QString& pole) const;

    ReportData& dane_;
    ReportProgress& postep_;
    QList<CardLine> wejscie_;
    QStringList wyjscie_;
};

// The domains of the method point in their order and the prefix of their fragments.
struct ReportDomain {
    const char* kod;
    const char* prefiks;
};
const QList<ReportDomain>& ReportDomains();

}  // namespace report
