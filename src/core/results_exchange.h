// The records of one scope line moved between databases through a results exchange file: which
// tables of each domain the file carries (as each domain registers them), the export of a scope line's records and their import
// below another scope line of the same domain.
#pragma once

#include "core/exchange_file.h"
#include "kit/db/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace exchange {

struct ExchangeTable {
    Kind kind;
    QString table;  // its first field is NumerRec, its second the link to the parent record
};

struct DomainMap {
    QString code;
    QList<ExchangeTable> tables;  // the workplace table first
    Layout layout;
    const ExchangeTable* table(Kind kind) const;
};

// What a domain's file carries, as the domain's module registers it.
struct DomainTables {
    QList<ExchangeTable> tables;  // the workplace table first
    Layout::SecondSub secondSub = Layout::SecondSub::None;
};

// Registers the tables of a domain's file; a code registered twice since the last clear, or one
// without tables, is an error naming it.
void registerDomainMap(const QString& code, const DomainTables& tables);
// Forgets every registered map, so that the start-up can run again.
void clearDomainMaps();

// The map of a domain code compared exactly; nullptr for any other text.
const DomainMap* domainMap(const QString& code);
// The maps in the order of registration.
const QList<DomainMap>& domainMaps();

using Progress = std::function<void(int)>;  // 0..100

// The file of a scope line: METODA with DZIEDZINA and ZWIOZEK, then every record below the scope
// line in the order of its parent's link, each with all of its fields.
QByteArray exportScopeLine(kit::db::Database& db, const QString& domainCode, const QString& compound, int scopeLine,
                           const Progress& progress = {});

// Adds the file's records below the scope line, in one transaction: a failure leaves the database
// as it was. Keys and links the file names are ignored: the records take new keys and link to the
// records just made, the workplaces to the scope line given. Returns the number of records added.
// Throws kit::Error (a key that names no field, a value that does not convert) or the engine's error.
int importIntoScopeLine(kit::db::Database& db, const QString& domainCode, const QList<Section>& sections, int scopeLine,
                        const Progress& progress = {});
// The same of a file read as a stream from its start (`utf8` as readsAsUtf8 said of it), so that a
// large file is never held whole.
int importFile(kit::db::Database& db, const QString& domainCode, QIODevice& file, bool utf8, int scopeLine,
               const Progress& progress = {});

}  // namespace exchange
