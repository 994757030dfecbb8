// `DMSprawozdanie` — report data module (ReportData): the client, order and laboratory of a report
// and the queries the test report reads over the order's scope lines. It reads, never writes.
//
// Every query takes the order from :NumerRec and the scope line from :Zakres (0: the whole order),
// so a report of one scope line narrows the same texts by a parameter; nothing is spliced into SQL.
// Queries that list rows carry a full ORDER BY whose text sorts alike on both engines.
#pragma once

#include "kit/db/dataset.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>
#include <vector>

class DataModule;
struct DomainDataset;

namespace report {

class ReportData {
public:
    // Takes the current order of the data module; opens what opens from creation.
    explicit ReportData(DataModule& dm);
    ~ReportData();
    ReportData(const ReportData&) = delete;
    ReportData& operator=(const ReportData&) = delete;

    int Zlecenie() const { return order_; }
    int Zakres() const { return scope_; }
    // Narrows every query to one scope line of the order (0: the whole order again); the open
    // ones are read again, the closed ones stay closed.
    void NarrowToScope(int scope);

    kit::db::Database& Baza() const { return db_; }

    kit::db::Table TKlient;
    kit::db::Table TZlecenie;
    kit::db::Table TLaboratorium;

    kit::db::Query QDataBadan;
    kit::db::Query QDataObliczen;
    kit::db::Query QPersonelZlec;
    kit::db::Query QZakres;
    kit::db::Query QFizyczne;
    kit::db::Query QDopChemia;
    kit::db::Query QDopPyl;
    kit::db::Query QDopWlo;
    kit::db::Query QDopOswietlenie;
    kit::db::Query QWypZlecenia;  // :ParD set by its reader
    kit::db::Query QNrSwiadectwa;
    kit::db::Query QWypZleceniaFul;
    kit::db::Query QNrSwiadectwaFul;
    kit::db::Query QZakresA;
    kit::db::Query QZakresFul;
    kit::db::Query QOcenaStan;
    kit::db::Query QOcenaWyniki;
    kit::db::Query QOcenaWynikiZimny;
    // The records of QOcenaWyniki and QOcenaWynikiZimny of every workplace of the order at once
    // (the first with the column RecordKey), in the same order within each workplace; closed at
    // creation, read by the assessment table once a call.
    kit::db::Query AssessmentOfOrder;
    kit::db::Query ColdAssessmentOfOrder;
    kit::db::Query QWynikZakresZlec;
    // The chemical-agent rows by workplace: one per workplace record of its domain (NumerRec is
    // the record's key; a scope line without records gives one row with empty workplace fields),
    // by workplace, measuring place and agent. Closed at creation.
    kit::db::Query QWynikZakresZlecCDi;
    kit::db::Query QWynikZakresZlecCSt;
    kit::db::Query QWynikZakresZlecCGt;

    kit::db::DataSource DSWypZlecenia{&QWypZlecenia};
    kit::db::DataSource DSWypZleceniaFul{&QWypZleceniaFul};
    kit::db::DataSource DSZakresA{&QZakresA};
    kit::db::DataSource DSOcenaStan{&QOcenaStan};
    kit::db::DataSource DSQWynikZakresZlec{&QWynikZakresZlec};
    kit::db::DataSource DSWynikZakresZlecCDi{&QWynikZakresZlecCDi};
    kit::db::DataSource DSWynikZakresZlecCSt{&QWynikZakresZlecCSt};
    kit::db::DataSource DSWynikZakresZlecCGt{&QWynikZakresZlecCGt};

    // A chemical-agent domain's rows by workplace, their data source and the name of the domain's
    // workplace table.
    struct ByWorkplace {
        const char* domainCode;
        kit::db::Query* rowSet;
        kit::db::DataSource* source;
        const char* workplaces;
    };
    // nullptr for a domain whose family registered no rows by workplace.
    const ByWorkplace* RowsByWorkplace(const QString& domainCode) const;

    // The measurement tables of the report's domains by their dataset names ("THalasZlecenie"),
    // closed and read-only: each workplace table follows the method row of DSQWynikZakresZlec,
    // the tables below it their own masters, as the data module links them. kit::Error for a
    // name no report domain declares. A table is made when first asked for (its masters with
    // it): a report reads the tables of its own domains only.
    kit::db::Table& DatasetNamed(const QString& datasetName);
    // The SQL of the keys of that table's records under the report's scope lines, with the
    // parameters :NumerRec and :Zakres.
    QString KeysOf(const QString& datasetName);
    // Those parameters as the report now has them.
    QList<std::pair<QString, QVariant>> scopeParams() const;

private:
    void linkDatasets();
    void describeDomainDatasets();
    // A report domain's dataset and whether it follows another dataset of its domain.
    struct DomainTable {
        const DomainDataset* description;
        bool underMaster;
    };
    std::vector<ByWorkplace> byWorkplace_;
    QHash<QString, DomainTable> descriptions_;
    std::deque<kit::db::Table> datasets_;
    std::deque<kit::db::DataSource> sources_;
    QHash<QString, kit::db::Table*> datasetByName_;
    QHash<QString, kit::db::DataSource*> sourceByName_;
    QList<std::pair<kit::db::Table*, QString>> linkScopes_;  // the tables below a workplace, with their link's keys
    kit::db::Database& db_;
    int order_ = 0;
    int scope_ = 0;
};

inline ReportData* DMSprawozdanie = nullptr;

// The report's name of a domain in its scope of testing, as the domain's family registered it;
// empty for a code without report rows.
QString ReportDomainName(const QString& domainCode);
// The state of an instrument after measuring as the report writes it.
QString StateAfterMeasurements(const QVariant& state);

}  // namespace report
