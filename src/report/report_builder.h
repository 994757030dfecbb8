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
    virtual void SetFirst(const QString& text) = 0;        // the first row, written again by each run
    virtual void Dodaj(const QString& text) = 0;           // a row below the last
    virtual void Gotowe() = 0;                             // "Gotowe" into the last row
};

// The rows kept as texts, for a run without a window.
class ProgressRows : public ReportProgress {
public:
    void SetFirst(const QString& text) override;
    void Dodaj(const QString& text) override { rows.append({text, {}}); }
    void Gotowe() override;
    QList<std::pair<QString, QString>> rows;
};

class ReportBuilder : public FragmentReport {
public:
    ReportBuilder(kit::db::Database& db, ReportData& reportData, ReportProgress& progressAt);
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
    void PrzetworzOpis(int item, int domain, int subItem);
    void PrzetworzPierwszaStrone();

    // The results tables of every domain of the report, in the domains' order, each after a page
    // break of its orientation; sets LiczbaTabel.
    void TabeleWynikow();
    // The assessment of results of every workplace, standard and tabular layout.
    void TabelaOcenyStandard();
    void TabelaOcenyTablicowa();
    // The generated tables of the description: equipment of one domain or of the whole order,
    // scope and methods. Each appends its table to the output document.
    void TabelaAparaturyDziedziny(const QString& domainCode);
    void TabelaAparaturyWszystkie();
    void TabelaZakresuIMetod();
    // The limit-value tables of the order's domains, in their places.
    void WartosciDopuszczalne();
    // What the families' limit-value tables are written with.
    using FragmentReport::fixedTable;
    using FragmentReport::rowsTable;

    ReportData& Dane() { return reportData_; }
    ReportProgress& ProgressSink() { return progress_; }
    kit::db::Table Table3, Table4;  // RaportMetody, RaportCialoB
    int LiczbaTabel = 0;
    bool StronyPionowe = true;
    bool ChemiaPoStanowiskach = false;

protected:
    kit::db::Dataset& laboratory() override;
    kit::db::Dataset& client() override;
    kit::db::Dataset& order() override;
    QString staff() override;
    QString testDates() override;
    QString reportDate() override;
    void processUnnumbered() override { PrzetworzOpis(0, 0, 0); }

private:
    Placeholders descriptionPlaceholders(int item, int domain, int subItem);
    QString testScope();
    QString dateRange(kit::db::Query& q, const QString& field, const QString& from, const QString& to_,
                      const QString& between);
    void domainSections(int item, int& domain, int& subItem);

    ReportData& reportData_;
    ReportProgress& progress_;
    std::optional<std::array<int, 3>> descriptiveNumbering_;  // of descriptivePlaceholders_
    Placeholders descriptivePlaceholders_;
};

// The domains of the method point in their order, the prefix of their fragments and the infix of
// their placeholders.
struct ReportDomain {
    const char* domainCode;
    const char* fragmentPrefix;
    QString infix;
};
QList<ReportDomain> ReportDomains();

}  // namespace report
