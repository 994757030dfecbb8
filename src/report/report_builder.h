// The test report as one RTF document, built without widgets: the driver that chooses the
// fragments and numbers the points, the fragment processor that fills their placeholders, and
// the progress rows the report window shows.
#pragma once

#include "kit/db/dataset.h"
#include "report/fragment_report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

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

class ReportBuilder : public FragmentReport {
public:
    ReportBuilder(kit::db::Database& db, ReportData& dane, ReportProgress& postep);
    ~ReportBuilder() override;

    // The whole run: the document's lines, the closing "}" included. A fragment that cannot be
    // read throws kit::Error naming it; the progress bar is gone however the run ends.
    QStringList Create();

    // The simple tabular report: after the first page, three fixed fragments, the results tables
    // and the last page, in place of the descriptive points.
    void SprawozdanieProste();
    // The last page's fragments as its switches say, numbered on from point `p` (the domain and
    // sub-point numbers as the run left them).
    void OstatniaStrona(int& p, int d, int s);

    // The processors of a run, on the input list (the fragment in hand) and the output document.
    void PrzetworzOpis(int punkt, int dziedzina, int podpunkt);
    void PrzetworzPierwszaStrone();

    // The results tables of every domain of the report, in the domains' order, each after a page
    // break of its orientation; sets LiczbaTabel.
    void TabeleWynikow();
    // The assessment of results of every workplace, standard and tabular layout.
    void TabelaOcenyStandard();
    void TabelaOcenyTablicowa();
    // The generated tables of the description: equipment of one domain or of the whole order,
    // scope and methods. Each appends its table to the output document.
    void TabelaAparaturyDziedziny(const QString& kod);
    void TabelaAparaturyWszystkie();
    void TabelaZakresuIMetod();
    // The limit-value tables of the order's domains, in their places.
    void WartosciDopuszczalne();
    // What the families' limit-value tables are written with.
    using FragmentReport::tabelaStala;
    using FragmentReport::tabelaWierszy;

    ReportData& Dane() { return dane_; }
    ReportProgress& ProgressSink() { return postep_; }
    kit::db::Table Table3, Table4;  // RaportMetody, RaportCialoB
    int LiczbaTabel = 0;
    bool StronyPionowe = true;
    bool ChemiaPoStanowiskach = false;

protected:
    kit::db::Dataset& laboratorium() override;
    kit::db::Dataset& klient() override;
    kit::db::Dataset& zlecenie() override;
    QString personel() override;
    QString dataBadanStrony() override;
    QString dataSprawozdania() override;
    void przetworzBezNumeru() override { PrzetworzOpis(0, 0, 0); }

private:
    Placeholders znacznikiOpisu(int punkt, int dziedzina, int podpunkt);
    QString zakresBadan();
    QString zakresDat(kit::db::Query& q, const QString& pole, const QString& od, const QString& do_, const QString& miedzy);
    void domeny(int punkt, int& dziedzina, int& podpunkt);

    ReportData& dane_;
    ReportProgress& postep_;
    std::optional<std::array<int, 3>> descriptiveNumbering_;  // of descriptivePlaceholders_
    Placeholders descriptivePlaceholders_;
};

// The domains of the method point in their order, the prefix of their fragments and the infix of
// their placeholders.
struct ReportDomain {
    const char* kod;
    const char* prefiks;
    QString infix;
};
QList<ReportDomain> ReportDomains();

}  // namespace report
