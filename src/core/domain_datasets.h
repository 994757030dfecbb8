// The datasets of every measurement domain, declared once: for each domain code, its tables in
// the data module under their dataset and data-source names, each with the dataset it follows and
// the index of its link. The data module creates, links, lists and cascades them from this table.
#pragma once

#include <QList>
#include <QString>

struct DomainDataset {
    QString Name;    // dataset name in the data module ("THalasZlecenie")
    QString Tabela;   // table in the database ("HALZLEC")
    QString Source;   // its data source ("DSHalasZlec")
    QString Parent;  // the dataset it follows ("TZakresZlecenia" for the first level)
    QString Index;   // index of the link field, in its table's declaration
};

struct DomainDatasetGroup {
    QString Code;  // "HS" ...
    // The first level first; a dataset's children in the order a delete empties them.
    QList<DomainDataset> Datasets;
};

// The 19 domains in the order of the data module.
const QList<DomainDatasetGroup>& DomainDatasets();
// The datasets of a code compared exactly; nullptr for any other value.
const DomainDatasetGroup* DatasetsOfDomain(const QString& kod);
