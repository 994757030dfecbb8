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
void TablePageEnd(ReportBuilder& raport);

// Where a placeholder's value comes from: the method row, the client, the workplace record, the
// row being written (a task) and the row below it (a task's spectrum).
enum class ValueSource { Metoda, Klient, RecordRow, Wiersz, Podwiersz };
constexpr int kZrodel = 5;

enum class Form {
    Tekst,           // escaped
    AsStored,     // as stored, only protected
    Data,            // dd.MM.yyyy, empty when empty
    Total,       // "0" when empty
    GeneralNumber,          // general
    StalaW,          // fixed, the method row's result decimals (plus the placeholder's `miejsca`)
    Stala,           // fixed, the placeholder's `miejsca` decimals whatever the method says
    StalaK,          // fixed, its multiple decimals
    Niepewnosc,      // "(+U)" or "±U" by the uncertainty mode, decimals as StalaW
    NiepewnoscStala, // "(+U)" or "±U", decimals as Stala
    Accreditation,     // the method row's flag as its sentence
    Podwykonawstwo,  // empty, or the subcontractor after its caption
    Footnote,         // the uncertainty footnote of the mode; empty for another mode
    Empty,           // always empty: a placeholder of the other fraction than the one written
};

struct Placeholder {
    const char* nazwa;  // without brackets: "MIEJSCEBADANH"
    ValueSource zrodlo;
    const char* pole;        // nullptr: the family's exposure-time field
    Form forma;
    const char* brak = nullptr;       // written when the tested field is missing; nullptr: not tested
    const char* poleBraku = nullptr;  // the field tested; nullptr: its own
    int miejsca = 0;                  // decimals: beyond the method's (StalaW, Niepewnosc) or fixed
};

// The method rows a domain's builder walks: those of the dispatcher's method query, or for a
// chemical-agent domain ordered by workplace its rows by workplace, each carrying one record.
kit::db::Dataset& MethodRows(ReportBuilder& raport, const QString& dziedzina);

// A field without a value: no record, a null, or an empty text.
bool Missing(const QVariant& v);

// The placeholders every family fills, besides the table number and the row number.
const QList<Placeholder>& CommonPlaceholders();

// A domain's family of tables while its builder runs: its method rows, its workplace records,
// the rows it writes; what a fragment is filled with comes from the datasets current at the call.
class ReportTableFamily {
public:
    ReportTableFamily(ReportBuilder& raport, QString dziedzina, kit::db::Table& rekordy, QList<Placeholder> wlasne,
                 const char* poleCzasu);

    ReportBuilder& Raport() const { return raport_; }
    kit::db::Dataset& Metody() const;
    kit::db::Table& Rekordy() const { return rekordy_; }
    // The dataset a source names (Wiersz and Podwiersz as the family sets them).
    void SetSource(ValueSource z, kit::db::Dataset* zbior) { zbiory_[size_t(z)] = zbior; }

    // Standard layout: one table per record, `tabela` writing it with its number; a page break
    // between two tables, none after the last; a method row without records adds none.
    void Standardowa(int& licznik, const std::function<void(int nrTabeli)>& tabela);
    // Continuous layout: every record in one table, one table number.
    struct Continuous {
        std::function<void(int nrTabeli, int lp)> otwarcie;  // lp 1, the first method row and record
        std::function<void(int nrTabeli, int lp)> rekord;    // lp: the record's running number
        std::function<void(int nrTabeli, int lp)> wiersze;   // lp: that number plus 1
        std::function<void(int nrTabeli, int lp)> zamkniecie;
    };
    void ContinuousTable(int& licznik, const Continuous& czesci);

    // The fragment read from the report's folder, every placeholder of the family filled from the
    // current rows, cut and appended to the document; `dodatkowe` are the builder's own values.
    void Append(const QString& fragment, int nrTabeli, int lp, const PlaceholderValues& dodatkowe = {});

private:
    // A field as last found in its dataset, found again when the dataset or its fields change.
    struct FoundField {
        kit::db::Dataset* zbior = nullptr;
        quint64 wersja = 0;
        kit::db::Field* pole = nullptr;
    };
    QVariant fieldValue(kit::db::Dataset* zbior, const char* nazwa, FoundField& found) const;
    QString wartosc(qsizetype i) const;
    // The placeholders of the family that the fragment holds, by their place in znaczniki_.
    const QList<qsizetype>& placeholdersIn(const QString& fragment, const QStringList& linie);
    ReportBuilder& raport_;
    QString dziedzina_;
    kit::db::Table& rekordy_;
    QList<Placeholder> znaczniki_;
    const char* poleCzasu_;
    std::array<kit::db::Dataset*, kZrodel> zbiory_{};
    mutable std::vector<FoundField> fields_, missingFields_;  // by placeholder
    mutable std::array<FoundField, 3> methodFields_;          // WynikMiejsc, KrotnoscMiejsc, OblNiepRozsz
    QHash<QString, QList<qsizetype>> placeholdersByFragment_;
};

// A family whose records each have one kind of row below them (a workplace's tasks, activities):
// the standard layout writes per record its header, a fragment a row, its end and its closing;
// the continuous one an opening, per record its fragment and its rows, and a closing. A header,
// opening or record fragment sees the record's first row; `wlasne` gives a fragment's values the
// placeholder table cannot (read from the current rows at the call).
class RecordAndRowTables {
public:
    using Fragments = const char* const (&)[4];
    RecordAndRowTables(ReportBuilder& raport, const char* dziedzina, const char* rekordy, const char* wiersze,
                           QList<Placeholder> znaczniki, const char* poleCzasu,
                           std::function<PlaceholderValues(kit::db::Table& rekordy)> wlasne = {});
    void Standardowa(int& licznik, Fragments fragmenty);  // the header, a row, the end, the closing
    void Continuous(int& licznik, Fragments fragmenty);       // the opening, a record, a row, the closing

private:
    void dopisz(const char* fragment, int nr, int lp);
    void pierwszy(const char* fragment, int nr, int lp);

    kit::db::Table& wiersze_;
    ReportTableFamily rodzina_;
    std::function<PlaceholderValues(kit::db::Table& rekordy)> wlasne_;
};

}  // namespace report
