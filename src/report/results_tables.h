// What the results tables of every domain share: the loops of the standard and continuous
// layouts over the method rows and their workplace records, the page break between tables, the
// table fragments read, filled and appended, and the placeholders as a table of sources, fields
// and value forms, with the placeholders common to every family.
#pragma once

#include "report/fragment_fill.h"
#include "report/report_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kit::db {
class Dataset;
class Field;
class Table;
}  // namespace kit::db

namespace domains {
struct DomainModule;
}

namespace report {

class ReportBuilder;

// The codes of the domains the results tables go through, in their order.
QStringList reportTableCodes();

// The page break between tables, portrait or landscape by the domain's setting.
void TablePageEnd(ReportBuilder& builder);

// Where a placeholder's value comes from: the method row, the client, the workplace record, the
// row being written (a task) and the row below it (a task's spectrum).
enum class ValueSource { Metoda, Klient, RecordRow, Wiersz, Podwiersz };
constexpr int kSourceCount = 5;

enum class Form {
    Tekst,            // escaped
    AsStored,         // as stored, only protected
    Data,             // dd.MM.yyyy, empty when empty
    Total,            // "0" when empty
    GeneralNumber,    // general
    StalaW,           // fixed, the method row's result decimals (plus the placeholder's `decimals`)
    Stala,            // fixed, the placeholder's `decimals` decimals whatever the method says
    StalaK,           // fixed, its multiple decimals
    Niepewnosc,       // "(+U)" or "±U" by the uncertainty mode, decimals as StalaW
    NiepewnoscStala,  // "(+U)" or "±U", decimals as Stala
    Accreditation,    // the method row's flag as its sentence
    Podwykonawstwo,   // empty, or the subcontractor after its caption
    Footnote,         // the uncertainty footnote of the mode; empty for another mode
    Empty,            // always empty: a placeholder of the other fraction than the one written
};

struct Placeholder {
    const char* name;  // without brackets: "MIEJSCEBADANH"
    ValueSource source;
    const char* field;  // nullptr: the family's exposure-time field
    Form form;
    const char* missing = nullptr;       // written when the tested field is missing; nullptr: not tested
    const char* missingField = nullptr;  // the field tested; nullptr: its own
    int decimals = 0;                    // decimals: beyond the method's (StalaW, Niepewnosc) or fixed
};

// The method rows a domain's builder walks: those of the dispatcher's method query, or for a
// chemical-agent domain ordered by workplace its rows by workplace, each carrying one record.
kit::db::Dataset& MethodRows(ReportBuilder& builder, const QString& domain);

// A field without a value: no record, a null, or an empty text.
bool Missing(const QVariant& v);

// The placeholders every family fills, besides the table number and the row number.
const QList<Placeholder>& CommonPlaceholders();

// A domain's family of tables while its builder runs: its method rows, its workplace records,
// the rows it writes; what a fragment is filled with comes from the datasets current at the call.
class ReportTableFamily {
public:
    ReportTableFamily(ReportBuilder& builder, QString domain, kit::db::Table& records, QList<Placeholder> own,
                      const char* timeField);

    ReportBuilder& Raport() const { return builder_; }
    kit::db::Dataset& Metody() const;
    kit::db::Table& Rekordy() const { return records_; }
    // The dataset a source names (Wiersz and Podwiersz as the family sets them).
    void SetSource(ValueSource z, kit::db::Dataset* dataset) { datasets_[size_t(z)] = dataset; }

    // Standard layout: one table per record, `table` writing it with its number; a page break
    // between two tables, none after the last; a method row without records adds none.
    void Standardowa(int& counter, const std::function<void(int tableNo)>& table);
    // Continuous layout: every record in one table, one table number.
    struct Continuous {
        std::function<void(int tableNo, int ordinal)> opening;  // ordinal 1, the first method row and record
        std::function<void(int tableNo, int ordinal)> record;   // ordinal: the record's running number
        std::function<void(int tableNo, int ordinal)> rowSet;   // ordinal: that number plus 1
        std::function<void(int tableNo, int ordinal)> closing;
    };
    void ContinuousTable(int& counter, const Continuous& parts);

    // The fragment read from the report's folder, every placeholder of the family filled from the
    // current rows, cut and appended to the document; `extra` are the builder's own values.
    void Append(const QString& fragment, int tableNo, int ordinal, const PlaceholderValues& extra = {});

private:
    // A field as last found in its dataset, found again when the dataset or its fields change.
    struct FoundField {
        kit::db::Dataset* dataset = nullptr;
        quint64 version = 0;
        kit::db::Field* field = nullptr;
    };
    QVariant fieldValue(kit::db::Dataset* dataset, const char* name, FoundField& found) const;
    QString valueText(qsizetype i) const;
    // The placeholders of the family that the fragment holds, by their place in placeholders_.
    const QList<qsizetype>& placeholdersIn(const QString& fragment, const QStringList& lines);
    ReportBuilder& builder_;
    QString domain_;
    kit::db::Table& records_;
    QList<Placeholder> placeholders_;
    const char* timeField_;
    std::array<kit::db::Dataset*, kSourceCount> datasets_{};
    mutable std::vector<FoundField> fields_, missingFields_;  // by placeholder
    mutable std::array<FoundField, 3> methodFields_;          // WynikMiejsc, KrotnoscMiejsc, OblNiepRozsz
    QHash<QString, QList<qsizetype>> placeholdersByFragment_;
};

// A family whose records each have one kind of row below them (a workplace's tasks, activities):
// the standard layout writes per record its header, a fragment a row, its end and its closing;
// the continuous one an opening, per record its fragment and its rows, and a closing. A header,
// opening or record fragment sees the record's first row; `own` gives a fragment's values the
// placeholder table cannot (read from the current rows at the call).
class RecordAndRowTables {
public:
    using Fragments = const char* const (&)[4];
    RecordAndRowTables(ReportBuilder& builder, const char* domain, const char* records, const char* rowSet,
                       QList<Placeholder> placeholders, const char* timeField,
                       std::function<PlaceholderValues(kit::db::Table& records)> own = {});
    void Standardowa(int& counter, Fragments fragments);  // the header, a row, the end, the closing
    void Continuous(int& counter, Fragments fragments);   // the opening, a record, a row, the closing

private:
    void appendFragment(const char* fragment, int num, int ordinal);
    void appendFirst(const char* fragment, int num, int ordinal);

    kit::db::Table& rows_;
    ReportTableFamily family_;
    std::function<PlaceholderValues(kit::db::Table& records)> own_;
};

}  // namespace report
