// What each report family registers once for each of its domains: its results tables, the
// report's names for the domain, its page of the report settings, its assessment rows and its
// limit-value table. The
// report's central files walk what was registered, each kind in the places the rows give; the
// start-up check (`checkReportTables`) stops a start where a domain misses a kind.
#pragma once

#include "report/fragment_fill.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace kit::db {
class DataSource;
class Dataset;
class Field;
class Query;
}  // namespace kit::db

namespace domains {
struct DomainModule;
}

namespace report {

class ReportBuilder;
class ReportData;

// A domain's builder of one layout: it writes its tables and adds 1 to the counter for each.
using TableBuilder = std::function<void(ReportBuilder& builder, int& counter)>;
struct TableLayout {
    int id;  // the layout code of the settings: 1 standard, 2 detailed, 3 continuous
    TableBuilder build;
};

// A domain whose results tables may go by workplace (its settings' Dane1L): the report data's
// query of its rows by workplace, their data source and the domain's workplace table.
struct TablesByWorkplace {
    kit::db::Query ReportData::*rows;
    kit::db::DataSource ReportData::*source;
    const char* workplaces;  // its dataset ("TChemDiZlecenie")
    const char* table;       // the table the rows' query reads ("CHEMDIZLEC")
};

// A domain's results tables as the report goes through its domains.
struct ResultsTables {
    int place = 0;                    // among the domains of the results tables
    const char* progress = "";        // the progress row's text
    QStringList datasets = {};        // opened in this order, closed backwards
    bool singleLayout = false;        // its only builder, whatever the settings say
    QList<TableLayout> layouts = {};  // the builders by layout code
    int bar = 0;                      // the progress bar after it; 0: unchanged
    // The placeholders common to every family that its tables leave as they stand.
    QStringList unfilled = {};
    std::optional<TablesByWorkplace> byWorkplace = {};
};

// The report's names of a domain in its descriptive points.
struct ReportNames {
    int place = 0;            // in the method point, which goes through its domains by place
    const char* name = "";    // in the scope of testing; domains may share one
    const char* prefix = "";  // of its method point's fragments ("CHDI" in "CHDINAGLOWEK.rtf")
    const char* infix = "";   // of its method point's placeholders ("CG" in "NR1CG"); empty: its code
    bool namesAgent = false;  // the scope names each method's agent (CechaKrotko) in place of the domain
};

// A domain's page of "Metoda pomiarów i badań": its caption, the layouts it offers and the name
// its example tables start with; `values` fill the domain's `RaportMetody` row when the page
// finds none (a domain added after the delivered database was made).
struct ReportMethodPage {
    const char* caption;
    const char* code;
    bool layouts;   // "Tabela z wynikami:" and "Pokaż"
    bool detailed;  // the noise pages also offer "Szczegółowa"
    const char* example;
    int place = 0;             // among the pages
    bool byWorkplace = false;  // "Sortuj tabele z wynikami:" by workplace or by agent
    QList<std::pair<QString, QVariant>> values = {};
};

// The placeholders of one assessment row fragment filled from the current record of the
// section's query.
using AssessmentFill = PlaceholderValues (*)(kit::db::Dataset& record);

// Where the progress bar goes as a domain's assessment section starts.
constexpr int kNoProgress = 0;       // it stays
constexpr int kLayoutProgress = -1;  // the layout's own position (AssessmentLayoutProgress)

// A domain's section of every workplace's assessment. A section without a fill writes nothing,
// and reads nothing: its bar only moves.
struct AssessmentRow {
    int place = 0;  // among the sections of a workplace
    int progress = kNoProgress;
    const char* standardRow = "";  // the row fragments of the standard and the tabular layout
    const char* tabularRow = "";
    AssessmentFill fill = nullptr;
    bool cold = false;  // walks the cold activity rows instead of the results
};

// A domain's limit-value table among "Wartości dopuszczalne". Domains with one place share one
// table: it is written once, for any of them. A table with `rows` lists that query's rows and is
// written when it has any; else it is written when a scope line of one of its domains is in the
// report. Without `write` the domain has no limit-value table.
struct LimitTable {
    int place = 0;
    std::function<void(ReportBuilder&)> write = {};
    kit::db::Query ReportData::*rows = nullptr;
};

// A domain's rows, as its family registers them. A kind left empty is missing: the start-up
// check names it.
struct DomainReportRows {
    const char* code;
    std::optional<ResultsTables> results = {};
    std::optional<ReportNames> names = {};
    std::optional<ReportMethodPage> page = {};
    std::optional<AssessmentRow> assessment = {};
    std::optional<LimitTable> limits = {};
};

// Registers a domain's rows; a code registered twice since the last clear is an error naming it.
void registerReportRows(DomainReportRows rows);
void clearReportRows();
// Empties the rows and registers every family's, so that the start-up can run again.
void InstallReportFamilies();
// In the order of registration; the families' rows when nothing registered them yet.
const QList<DomainReportRows>& registeredReportRows();
// The rows of a code; nullptr for a code no family registered.
const DomainReportRows* reportRowsOf(const QString& code);

// Each kind's rows by their places (the rows of a domain that lacks the kind left out).
QList<const DomainReportRows*> rowsByResults();
QList<const DomainReportRows*> rowsByNames();
QList<const DomainReportRows*> rowsByAssessment();
QList<const DomainReportRows*> rowsByLimits();
QList<ReportMethodPage> reportMethodPages();
// The code of the domain whose assessment walks the cold activity rows; empty without one.
QString coldAssessmentCode();
// The codes of the domains whose limit-value table lists `rows`, in their order, each in quotes
// for an SQL list ("''" without one); they are the families' constants, never a typed text.
QString limitTableCodes(kit::db::Query ReportData::*rows);

// The rows against the registered domains: a domain with windows that lacks a kind, rows of a
// code no domain registered, or two domains in one place of a kind, is an error naming the code.
void checkReportTables(const QList<domains::DomainModule>& registered);

// What the families' assessment rows are written with.
//
// One assessed quantity of a row: the names of its value (and multiple) and of its uncertainty
// between the kind ("WSKAZNIK", "NIEPEWNOSC", "KROTNOSC") and "OCENA", and the column group
// WYNIKn W/U/K it is read from.
struct AssessmentGroup {
    const char* quantity;
    const char* uncertainty;
    const char* column;
};
// The groups of one row with the ending their placeholders carry before the closing ">".
struct AssessmentSet {
    std::span<const AssessmentGroup> groups;
    const char* suffix;
};
// The value and multiple texts: fixed with `decimals`, "---" for an empty result.
QString AssessedValueText(const kit::db::Field& field, int decimals);
QString AssessedUncertaintyText(const kit::db::Field& field, int decimals, int mode);
// A text field as stored, protected and escaped; "---" when empty.
QString AssessedFieldText(const kit::db::Field& field);
// A limit value in general form whatever the method's decimals; "---" when empty.
QString LimitValueText(const QVariant& value);
// Each placeholder from its own column: values and uncertainties with the method's result
// decimals, multiples with its multiple decimals, uncertainties in its reporting mode.
PlaceholderValues AssessedResults(kit::db::Dataset& q, std::initializer_list<AssessmentSet> sets);
// The results of these rows are texts as their calculation wrote them ("poniżej " and the value
// below the limit of quantification); the numeric result columns are not read.
PlaceholderValues AssessedTextResults(kit::db::Dataset& q, const AssessmentSet& set);

// The families, each registering its domains' rows.
void RegisterNoiseReportRows();
void RegisterVibrationReportRows();
void RegisterThermalReportRows();
void RegisterEnergyReportRows();
void RegisterLightingReportRows();
void RegisterDustReportRows();
void RegisterChemicalReportRows();

}  // namespace report
