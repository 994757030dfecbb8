// The datasets of every measurement domain, declared once: for each domain code, its tables in
// the data module under their dataset and data-source names, each with the dataset it follows and
// the index of its link. The data module creates, links, lists and cascades them from this table.
#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>

struct DomainDataset {
    QString Name;    // dataset name in the data module ("THalasZlecenie")
    QString Tabela;   // table in the database ("HALZLEC")
    QString Source;   // its data source ("DSHalasZlec")
    QString Parent;  // the dataset it follows ("TZakresZlecenia" for the first level)
    QString Index;   // index of the link field, in its table's declaration
    QString Label;   // what the user calls a row ("stanowisko pracy"), for a row of it that is gone
};

struct DomainDatasetGroup {
    QString Code;  // "HS" ...
    // The first level first; a dataset's children in the order a delete empties them.
    QList<DomainDataset> Datasets;
};

// The 19 domains in the order of the data module.
const QList<DomainDatasetGroup>& DomainDatasets();
// The datasets of a code compared exactly; nullptr for any other value.
const DomainDatasetGroup* DatasetsOfDomain(const QString& code);

// The names of the domain datasets that files outside this table use, so that a misspelt name
// fails to compile; the table's rows are written with them.
namespace dataset {
inline constexpr QLatin1String THalasZlecenie{"THalasZlecenie"};
inline constexpr QLatin1String THalasWyniki{"THalasWyniki"};
inline constexpr QLatin1String THalWikZlecenie{"THalWikZlecenie"};
inline constexpr QLatin1String THalWikWyniki{"THalWikWyniki"};
inline constexpr QLatin1String TDrgOgZlecenie{"TDrgOgZlecenie"};
inline constexpr QLatin1String TDrgOgWyniki{"TDrgOgWyniki"};
inline constexpr QLatin1String TDrgMiZlecenie{"TDrgMiZlecenie"};
inline constexpr QLatin1String TDrgMiWyniki{"TDrgMiWyniki"};
inline constexpr QLatin1String TPylStZlecenie{"TPylStZlecenie"};
inline constexpr QLatin1String TChemStZlecenie{"TChemStZlecenie"};
}  // namespace dataset
