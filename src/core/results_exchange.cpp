/*
 * Carries result records between databases as named sections, using a shared list of domain maps
 * that has to be filled before either direction can work. Export walks from the scope line down
 * through the parent links and writes each record straight after its parent. Import takes the
 * sections one at a time, lets a planner place each under an earlier record, and inserts it with
 * the key that record has just received. Both directions rely on field 0 of a table being its key
 * and field 1 its link to the parent, and find them by position.
 */
#include "core/results_exchange.h"

#include "kit/db/dialect.h"
#include "kit/db/errors.h"
#include "kit/error.h"

#include <QHash>

namespace exchange {

using kit::db::Database;
using kit::db::FieldDef;
using kit::db::FieldType;
using kit::db::TableDef;

// Gives the first table of the kind. The pointer leads into this map's own list, so it lasts only
// as long as that list is unchanged.
const ExchangeTable* DomainMap::table(Kind kind) const
{
    for (const ExchangeTable& t : tables)
        if (t.kind == kind)
            return &t;
    return nullptr;
}

namespace {

QList<DomainMap>& maps()
{
    // Built on first use, so a registration cannot come before the list exists.
    static QList<DomainMap> registered;
    return registered;
}

}  // namespace

void registerDomainMap(const QString& code, const DomainTables& tables)
{
    // Checked before anything is appended, so a refused registration leaves the list as it was.
    if (domainMap(code))
        throw kit::Error(QStringLiteral("Dziedzina %1 rejestruje tabele wymiany dwa razy.").arg(code));
    DomainMap m{code, tables.tables, {}};
    // These two kinds are compulsory because the export uses their readers without a null test;
    // the other kinds may be absent.
    if (!m.table(Kind::Workplace) || !m.table(Kind::Result))
        throw kit::Error(
            QStringLiteral("Dziedzina %1 rejestruje tabele wymiany bez tabeli stanowisk lub wyników.").arg(code));
    // These flags are derived from the tables so that the two cannot disagree. The parent of the
    // second sub-table cannot be told from the list, so it is taken as registered.
    m.layout.detail = m.table(Kind::Detail) != nullptr;
    m.layout.subResult = m.table(Kind::SubResult) != nullptr;
    m.layout.secondResult = m.table(Kind::SecondResult) != nullptr;
    m.layout.secondSub = tables.secondSub;
    maps().append(std::move(m));
}

void clearDomainMaps()
{
    // Pointers obtained earlier from domainMap() or table() dangle after this.
    maps().clear();
}

const QList<DomainMap>& domainMaps()
{
    return maps();
}

// The comparison is case-sensitive. The result points into the shared list, so use it before the
// next registration or clear, as either may move or destroy the map.
const DomainMap* domainMap(const QString& code)
{
    for (const DomainMap& m : maps())
        if (m.code == code)
            return &m;
    return nullptr;
}

namespace {

const TableDef& definition(const Database& db, const QString& table)
{
    const TableDef* def = db.schema().table(table);
    // Two fields are the minimum because the key and the link are read by position without a
    // further check.
    if (!def || def->fields.size() < 2)
        throw kit::Error(QStringLiteral("Tabela \"%1\" nie jest znana programowi.").arg(table));
    return *def;
}

// The rows of a table below one parent, in the order of the link (then of their keys).
class ChildReader {
public:
    // Keeps references to the database and the definition, so both must outlive the reader. The
    // columns are selected in field order, which lets write() pair value i of a row with field i.
    ChildReader(Database& db, const TableDef& def) : db_(db), def_(def), dialect_(db.engine())
    {
        QStringList columns;
        for (const FieldDef& f : def.fields)
            columns << db.quoteName(f.name);
        const QString link = db.quoteName(def.fields[1].name);
        // The link is equal in all rows of one parent, so here the key decides their order, which
        // in turn gives the numbers in the section names.
        sql_ = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :parent ORDER BY %3, %4")
                   .arg(columns.join(QStringLiteral(", ")), db.quoteName(def.name), link,
                        db.quoteName(def.fields[0].name));
    }
    QList<QVariantList> below(const QVariant& parent) { return db_.select(sql_, {{QStringLiteral("parent"), parent}}).rows; }
    // The rows below every record of `parent` that lies below `grandparent`, by their parent's key:
    // one query for a workplace's result rows, not one per row.
    QHash<qint64, QList<QVariantList>> belowEach(const ChildReader& parent, const QVariant& grandparent)
    {
        QStringList columns;
        for (const FieldDef& f : def_.fields)
            columns << db_.quoteName(f.name);
        const QString link = db_.quoteName(def_.fields[1].name);
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT %4 FROM %5 WHERE %6 = :parent) "
                                           "ORDER BY %3, %7")
                                .arg(columns.join(QStringLiteral(", ")), db_.quoteName(def_.name), link,
                                     db_.quoteName(parent.def_.fields[0].name), db_.quoteName(parent.def_.name),
                                     db_.quoteName(parent.def_.fields[1].name), db_.quoteName(def_.fields[0].name));
        QHash<qint64, QList<QVariantList>> out;
        // Rows are grouped by column 1, the link. Appending keeps the query's order, so each group
        // is sorted by key, just as below() would return it.
        for (QVariantList& row : db_.select(sql, {{QStringLiteral("parent"), grandparent}}).rows)
            out[row.value(1).toLongLong()].append(std::move(row));
        return out;
    }
    // The record's section: every field in the table's order, in its text form.
    void write(Writer& w, const QString& name, const QVariantList& row) const
    {
        w.section(name);
        // The position of a key matters on import: the first two are skipped as key and link, and
        // the rest are first looked for at the same place in the table.
        for (int i = 0; i < def_.fields.size(); ++i) {
            const FieldDef& f = def_.fields[i];
            w.key(f.name, valueText(dialect_.fromDb(row.value(i), f.type), f.type));
        }
    }
    const TableDef& def() const { return def_; }

private:
    Database& db_;
    const TableDef& def_;
    kit::db::detail::Dialect dialect_;
    QString sql_;
};

}  // namespace

QByteArray exportScopeLine(Database& db, const QString& domainCode, const QString& compound, int scopeLine,
                           const Progress& progress)
{
    Writer w;
    w.section(QStringLiteral("METODA"));
    w.key(QStringLiteral("DZIEDZINA"), domainCode);
    w.key(QStringLiteral("ZWIOZEK"), compound);
    const DomainMap* map = domainMap(domainCode);
    // An unknown domain still yields a valid file with only the header section, whereas the import
    // refuses such a domain with an error.
    if (!map)
        return w.bytes();
    // Indexed by the numeric value of Kind, so those values must stay within 0..5. An entry stays
    // empty when the domain has no table of that kind.
    std::optional<ChildReader> readers[6];
    for (const ExchangeTable& et : map->tables)
        readers[int(et.kind)].emplace(db, definition(db, et.table));
    auto reader = [&](Kind k) -> ChildReader* { return readers[int(k)] ? &*readers[int(k)] : nullptr; };

    const QList<QVariantList> workplaces = reader(Kind::Workplace)->below(scopeLine);
    for (int n = 1; n <= workplaces.size(); ++n) {
        // Reports the share finished before this workplace: with four of them the calls give 0,
        // 25, 50 and 75. The division is never by zero, as the loop does not run for an empty
        // list.
        if (progress)
            progress(int((n - 1) * 100 / workplaces.size()));
        const QVariantList& workplace = workplaces[n - 1];
        reader(Kind::Workplace)->write(w, sectionName(Kind::Workplace, {n}), workplace);
        const QVariant workplaceKey = workplace.value(0);
        if (ChildReader* details = reader(Kind::Detail)) {
            const auto rows = details->below(workplaceKey);
            for (int i = 1; i <= rows.size(); ++i)
                details->write(w, sectionName(Kind::Detail, {i, n}), rows[i - 1]);
        }
        // The rows below each result row of the workplace, read at once.
        const auto rowsBelow = [&](Kind kind, Kind parentKind, bool applies) {
            // An empty hash stands for a level that the domain lacks or that does not apply, so
            // the callers need no test of their own.
            ChildReader* r = reader(kind);
            ChildReader* parent = reader(parentKind);
            return r && parent && applies ? r->belowEach(*parent, workplaceKey) : QHash<qint64, QList<QVariantList>>();
        };
        const auto writeBelow = [&](Kind kind, const QHash<qint64, QList<QVariantList>>& all, const QVariant& parent,
                                    int j) {
            // A parent without rows gives an empty list and writes nothing, so the reader is not
            // touched when its table is absent. The number k starts again at 1 under each parent;
            // the third row below result 2 of workplace 1 is named from {3, 2, 1}.
            const QList<QVariantList> rows = all.value(parent.toLongLong());
            for (int k = 1; k <= rows.size(); ++k)
                reader(kind)->write(w, sectionName(kind, {k, j, n}), rows[k - 1]);
        };
        // The second sub-table hangs either below the results or below the second results. This
        // one flag picks both the parent used in the query and the loop that writes the rows; the
        // two must agree, or rows would be looked up by keys of the wrong table.
        const bool underResult = map->layout.secondSub == Layout::SecondSub::UnderResult;
        const auto subRows = rowsBelow(Kind::SubResult, Kind::Result, true);
        const auto secondSubRows = rowsBelow(Kind::SecondSub, underResult ? Kind::Result : Kind::SecondResult,
                                             map->layout.secondSub != Layout::SecondSub::None);
        const auto results = reader(Kind::Result)->below(workplaceKey);
        for (int j = 1; j <= results.size(); ++j) {
            reader(Kind::Result)->write(w, sectionName(Kind::Result, {j, n}), results[j - 1]);
            // Written before the next result, so children directly follow their parent in the
            // file.
            writeBelow(Kind::SubResult, subRows, results[j - 1].value(0), j);
            if (underResult)
                writeBelow(Kind::SecondSub, secondSubRows, results[j - 1].value(0), j);
        }
        if (ChildReader* second = reader(Kind::SecondResult)) {
            const auto rows = second->below(workplaceKey);
            for (int j = 1; j <= rows.size(); ++j) {
                second->write(w, sectionName(Kind::SecondResult, {j, n}), rows[j - 1]);
                if (!underResult)
                    writeBelow(Kind::SecondSub, secondSubRows, rows[j - 1].value(0), j);
            }
        }
    }
    return w.bytes();
}

namespace {

// One prepared insert per table: every field but the key, the link first.
class RecordInserter {
public:
    // Prepares the statement once for all records of the table. Auto-numbered fields are left to
    // the database, and inserted_ remembers which fields remain: if field 2 of four is
    // auto-numbered, the parameters are :p1 and :p3 and inserted_ holds 1 and 3.
    RecordInserter(Database& db, const TableDef& def) : db_(db), def_(def)
    {
        QStringList columns, values;
        for (int i = 1; i < def.fields.size(); ++i) {
            if (def.fields[i].type == FieldType::AutoInc)
                continue;
            columns << db.quoteName(def.fields[i].name);
            values << QStringLiteral(":p%1").arg(i);
            inserted_ << i;
        }
        insert_ = Database::prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(db.quoteName(def.name), columns.join(QStringLiteral(", ")),
                                             values.join(QStringLiteral(", "))));
    }

    // The record of a section below `parent`; returns its new key.
    QVariant insert(const Section& section, const QVariant& parent)
    {
        // One slot per field, null at first, so a field the section does not mention is inserted
        // as null unless it is required. If a key occurs twice, the later value wins.
        QVariantList values(def_.fields.size());
        // The first two keys are the other database's key and link; keys naming a key or the
        // link field anywhere else are ignored as well, so a file cannot choose where its records go.
        for (int k = 2; k < section.keys.size(); ++k) {
            const auto& [key, text] = section.keys[k];
            // An unknown name is an error rather than skipped, so data from a differing table is
            // not lost silently.
            const int index = fieldIndex(key, k);
            if (index < 0)
                throw kit::Error(QStringLiteral("Plik wymiany: pole \"%1\" sekcji [%2] nie istnieje w tabeli \"%3\".")
                                     .arg(key, section.name, def_.name));
            if (index < 2 || def_.fields[index].type == FieldType::AutoInc)
                continue;
            values[index] = valueFromText(text, def_.fields[index]);
        }
        // Set after the loop, so the link comes from the caller and not from the text of the
        // section.
        values[1] = parent;
        QVariantList params;
        params.reserve(inserted_.size());
        // Follows inserted_ so that the values stand in the same order as the placeholders of the
        // prepared statement.
        for (const int i : inserted_) {
            const FieldDef& f = def_.fields[i];
            // Tested before the database is asked, so the user gets the field's own message, or
            // one naming the field and section. The exception ends the whole import, not just this
            // record.
            if (f.required && values[i].isNull())
                throw kit::db::MissingValueError(
                    f.requiredMessage.isEmpty()
                        ? QStringLiteral("Pole \"%1\" musi mieć wartość (sekcja [%2]).").arg(f.name, section.name)
                        : f.requiredMessage,
                    def_.name, f.name);
            params.append(values[i]);
        }
        return db_.insert(insert_, params, def_.fields[0].name);
    }

private:
    // Keys come in the table's field order, so the field at the key's place is tried first.
    int fieldIndex(const QString& key, int place) const
    {
        // The quick test is exact, and the scan below ignores case. A key in sixth place that
        // names field 3 fails here and is found by the scan, so reordered files are still read
        // correctly.
        if (place < def_.fields.size() && def_.fields[place].name == key)
            return place;
        for (int i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].name.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    Database& db_;
    const TableDef& def_;
    Database::Prepared insert_;
    QList<int> inserted_;  // the fields bound, in the order of the insert's parameters
};

}  // namespace

namespace {

// The records of the sections `next` gives in file order, each below the record just made for
// its parent, in one transaction. `done` says how far the file is read (0..100).
int importSections(Database& db, const QString& domainCode, const std::function<const Section*()>& next, int scopeLine,
                   const std::function<int()>& done, const Progress& progress)
{
    const DomainMap* map = domainMap(domainCode);
    if (!map)
        throw kit::Error(QStringLiteral("Dziedzina \"%1\" nie ma tabel wyników do importu.").arg(domainCode));
    // Built before the transaction starts, so a table missing from the schema is reported before
    // any record is written.
    std::optional<RecordInserter> inserters[6];
    for (const ExchangeTable& et : map->tables)
        inserters[int(et.kind)].emplace(db, definition(db, et.table));
    RecordPlanner planner(map->layout);
    // The new key of every record planned, by its place in the plan: a parent is found there.
    QList<QVariant> keys;
    // An exception from reading, converting or inserting leaves this scope without reaching
    // commit(), which is what makes the import all or nothing.
    kit::db::Transaction transaction(db);
    int index = 0;
    // The section is valid only until the next call of next(), because the source may reuse its
    // storage; finish with it inside the loop body.
    while (const Section* section = next()) {
        if (const std::optional<PlannedRecord> r = planner.take(section->name, index)) {
            if (progress)
                progress(done());
            // A negative parent marks a top record, which goes below the scope line. Otherwise it
            // is a place in the plan: if the first planned record is a workplace and the second a
            // result with parent 0, the result links to keys[0].
            const QVariant parent = r->parent < 0 ? QVariant(scopeLine) : keys.value(r->parent);
            // One key must be appended for each planned record, in order, or later parent places
            // would point to the wrong record.
            keys.append(inserters[int(r->kind)]->insert(*section, parent));
        }
        // Counts every section, including those the planner gives no record for, so it is a
        // position in the file and not in keys.
        ++index;
    }
    transaction.commit();
    return int(keys.size());
}

}  // namespace

int importIntoScopeLine(Database& db, const QString& domainCode, const QList<Section>& sections, int scopeLine,
                        const Progress& progress)
{
    qsizetype at = 0;
    // The index has already moved on when progress is asked for, hence the minus one: for the
    // third of 200 sections it is 3, and the result is 2 * 100 / 200 = 1.
    return importSections(
        db, domainCode, [&]() -> const Section* { return at < sections.size() ? &sections[at++] : nullptr; }, scopeLine,
        [&] { return int(qint64(at - 1) * 100 / qMax<qsizetype>(1, sections.size())); }, progress);
}

int importFile(Database& db, const QString& domainCode, QIODevice& file, bool utf8, int scopeLine,
               const Progress& progress)
{
    SectionReader reader(file, utf8);
    // At least 1, so that an empty file or an unknown size cannot cause a division by zero in the
    // progress.
    const qint64 size = qMax<qint64>(1, file.size());
    // Lives outside the callback so that the pointer handed out stays valid while the record is
    // inserted. Each call replaces the section before it, so one at a time is kept here.
    std::optional<Section> held;
    return importSections(
        db, domainCode,
        [&]() -> const Section* {
            held = reader.next();
            return held ? &*held : nullptr;
        },
        scopeLine, [&] { return int(file.pos() * 100 / size); }, progress);
}

}  // namespace exchange
