/*
 * Reads a table page by page and answers where a record stands, how many there are and which one
 * matches. open() settles the columns and rebuild() the order, link and filter; rowAt() then goes
 * from held pages to load(), read() and place(). pages_ holds rows by first place, places_ maps a
 * key to its place, and count_ or estimate_ gives the end, so these must change together. Places
 * reckoned from the start are exact, those from an estimated end provisional until learnCount()
 * moves them. posted() and removed() work the dataset's own writes into the pages; sync() drops
 * them after others.
 */
#include "kit/db/dataset_impl.h"
#include "kit/db/dataset_source.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kit::db::detail {

namespace {

// Null equals only null. Null against false is a difference, so a three-valued logical field that
// goes from one to the other counts as changed.
bool sameValue(const QVariant& a, const QVariant& b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

bool sameValues(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;  // one list shared
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameValue(a[i], b[i]))
            return false;
    return true;
}

// A three-way result from operator< alone: 2 against 5 gives -1, 5 against 2 gives 1, equal values
// give 0.
template <typename T>
int order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

TableSource::TableSource(Table& table) : Source(table), table_(table) {}

void TableSource::open()
{
    // def_ and the entries of writeColumns_ point into the table's own definition, so they hold
    // only while that definition does.
    def_ = &table_.tableDef();
    const Dialect& sql = dialect();
    from_ = sql.name(def_->name);
    width_ = int(def_->fields.size());
    keyColumn_ = -1;
    types_.clear();
    columnSql_.clear();
    writeColumns_.clear();
    // types_, columnSql_ and writeColumns_ grow together, one entry for each selected column, so
    // that one column number serves all of them and the rows read.
    for (int c = 0; c < width_; ++c) {
        const FieldDef& f = def_->fields[c];
        types_.push_back(f.type);
        columnSql_.push_back(sql.name(f.name));
        writeColumns_.push_back(&f);
        // The first AutoInc field is the key; a further one would be an ordinary column.
        if (f.type == FieldType::AutoInc && keyColumn_ < 0) {
            keyColumn_ = c;
            keyName_ = f.name;
        }
    }
    // Without an AutoInc field the hidden key is selected after the declared columns. Pages and
    // places both rest on a key, so a table outside the schema that lacks this column cannot be
    // opened.
    if (keyColumn_ < 0) {
        if (!db().schema.table(def_->name) &&
            !db().existingColumns(def_->name).contains(hiddenKey, Qt::CaseInsensitive))
            throw DatasetStateError(
                QStringLiteral("Tabela \"%1\" nie ma klucza; można ją czytać tylko zapytaniem.").arg(def_->name),
                ds_.name());
        keyColumn_ = width_++;
        keyName_ = hiddenKey;
        types_.push_back(FieldType::Integer);
        columnSql_.push_back(sql.name(hiddenKey));
        // Null marks a selected column that the definition does not declare.
        writeColumns_.push_back(nullptr);
    }
    versionColumn_ = -1;
    // The row version, where the dialect has one, comes last. Five declared fields without an
    // AutoInc key give the hidden key column 5, the version column 6 and width_ 7.
    if (const QString version = sql.rowVersion(); !version.isEmpty()) {
        versionColumn_ = width_++;
        types_.push_back(FieldType::Text);
        columnSql_.push_back(version);
        writeColumns_.push_back(nullptr);
    }
    QStringList select;
    for (const QString& c : columnSql_)
        select << c;
    select_ = select.join(QStringLiteral(", "));
    // These point at live counters, so later writes show without asking again. They are set before
    // rebuild(), which ends in reset() and takes the first mark from them.
    writes_ = &db().writesOf(def_->name);
    anyWrites_ = &db().writesOf(QString());
    rebuild();
}

// Works out everything that depends on order, link and filter, then forgets the pages. It needs
// the columns gathered by open(), and Table calls it again when its index or master fields change
// while open.
void TableSource::rebuild()
{
    const Dialect& sql = dialect();
    order_.clear();
    const QStringList fields = table_.orderFields();
    const IndexDef* index = nullptr;
    // Only a named index carries the case and descending flags. For an order given as a list of
    // fields index stays null, and each part is ascending and case-sensitive.
    if (!table_.indexName().isEmpty())
        for (const IndexDef& i : def_->indexes)
            if (i.name.compare(table_.indexName(), Qt::CaseInsensitive) == 0)
                index = &i;
    // Only declared fields are searched, so neither the hidden key nor the version column can be
    // named in an order, a link or a filter.
    auto columnOf = [&](const QString& name) {
        for (int c = 0; c < int(def_->fields.size()); ++c)
            if (def_->fields[c].name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        throw DatasetStateError(QStringLiteral("Tabela \"%1\" nie ma pola \"%2\".").arg(def_->name, name), ds_.name(), name);
    };
    bool keyIncluded = false;
    for (const QString& name : fields) {
        OrderPart part;
        part.column = columnOf(name);
        part.type = types_[size_t(part.column)];
        part.caseInsensitive = index && index->caseInsensitive;
        part.descending = index && index->descending;
        part.nullable = part.column != keyColumn_;
        // The same expression goes into ORDER BY and into the comparisons of beyond(). If the two
        // differed, a page read from an anchor could skip or repeat records.
        part.expr = isTextType(part.type) ? sql.sortKey(columnSql_[size_t(part.column)], part.caseInsensitive)
                                          : columnSql_[size_t(part.column)];
        keyIncluded = keyIncluded || part.column == keyColumn_;
        order_.push_back(part);
    }
    // The key makes the order total: records with equal values still differ by key, so an anchor
    // names exactly one place. An index on A gives A, key; no index gives the key alone. It also
    // means that order_ is never empty.
    if (!keyIncluded)
        order_.push_back({keyColumn_, FieldType::Integer, false, false, false, columnSql_[size_t(keyColumn_)]});

    linkColumns_.clear();
    const QStringList links = table_.linkFields();
    for (const QString& l : links)
        linkColumns_.push_back(columnOf(l));
    linked_ = !linkColumns_.empty();
    // masterValues() gives one value for each entry of linkColumns_, so those are filled first.
    linkValues_ = masterValues();
    // One null link value means that no record belongs to the master: the count is 0 and nothing
    // is read. An unlinked table has no link values, so this is false for it.
    linkNull_ = std::any_of(linkValues_.begin(), linkValues_.end(), [](const QVariant& v) { return v.isNull(); });

    // The scope's rows were read under the old filter and order.
    scoped_.reset();
    filterSql_.clear();
    filterBinds_.clear();
    filterColumns_.clear();
    if (ds_.isFiltered() && !ds_.filter().isEmpty()) {
        auto resolve = [&](const QString& name) -> ColumnRef {
            const int c = columnOf(name);
            // Remembered so that posted() and freshen() can tell when a changed value may take a
            // record out of the filter.
            filterColumns_.push_back(c);
            return {columnSql_[size_t(c)], types_[size_t(c)]};
        };
        filterSql_ = filterSql(ds_.filter().node(), resolve, sql, filterBinds_);
    }
    reset();
}

// Forgets the pages but keeps the order, the link values and scoped_, so that the next master can
// still be served from the scope. In count_ and estimate_, -1 means not known.
void TableSource::reset()
{
    pages_.clear();
    places_.clear();
    count_ = -1;
    estimate_ = -1;
    // The mark is the sum of both counters at the moment the pages start afresh; a different sum
    // later means something was written.
    if (writes_)
        mark_ = *writes_ + *anyWrites_;
}

// Public reads begin here, before they trust anything held. After a write that was not worked in,
// both the pages and the scope's rows go.
void TableSource::sync()
{
    if (writes_ && *writes_ + *anyWrites_ != mark_) {
        scoped_.reset();
        reset();
    }
}

// Serves the current link value from rows read for all the scope's values at once. False sends
// load() on to its usual reading.
bool TableSource::loadFromScope()
{
    // scoped_ is keyed by one 64-bit integer, so a link of several fields, or of another type,
    // cannot use it.
    if (table_.linkScope_.isEmpty() || linkColumns_.size() != 1 || linkNull_)
        return false;
    const int link = linkColumns_.front();
    if (types_[size_t(link)] != FieldType::Integer && types_[size_t(link)] != FieldType::AutoInc)
        return false;
    // The scope is read at its first use, and again once setLinkScope() has raised the version.
    if (!scoped_ || scopeVersion_ != table_.linkScopeVersion_) {
        QStringList names;
        const QString scope = positionalSql(table_.linkScope_, &names);
        QVariantList binds;
        for (const QString& name : names) {
            // A name without a given parameter is bound as null. The binds follow the order in
            // which the names stand in the statement.
            QVariant v;
            for (const auto& [param, value] : table_.linkScopeParams_)
                if (param.compare(name, Qt::CaseInsensitive) == 0)
                    v = value;
            binds << v;
        }
        // The scope's placeholders stand before the filter's, so its binds do too. The first
        // names.size() binds can then serve the scope run by itself.
        QString conditions = columnSql_[size_t(link)] + QStringLiteral(" IN (") + scope + QLatin1Char(')');
        if (!filterSql_.isEmpty()) {
            conditions += QStringLiteral(" AND ") + filterSql_;
            binds << filterBinds_;
        }
        scoped_.emplace();
        // Each value the scope gives gets an entry, even without records. With values 3 and 4 and
        // records only under 3, master 4 finds an empty list and a count of 0 instead of causing a
        // read of its own.
        for (const QVariantList& key : db().rows(scope, binds.mid(0, names.size())))
            (*scoped_)[key.value(0).toLongLong()];
        // The rows arrive in the table's order, so each link's list is in that order as well.
        for (Row& row : fetch(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                  .arg(select_, from_, conditions, orderBy(false)),
                              binds))
            (*scoped_)[row.value(link).toLongLong()].push_back(std::move(row));
        scopeVersion_ = table_.linkScopeVersion_;
    }
    const auto it = scoped_->constFind(linkValues_.value(0).toLongLong());
    if (it == scoped_->cend())  // a link the scope does not name is read as it comes
        return false;
    // The records of this link value are already placed, or its count is known; placing them again
    // would only repeat the work.
    if (!pages_.empty() || count_ >= 0)
        return true;
    const int n = int(it->size());
    // The count is learned first, so place() has nothing left to reconcile. The page takes a copy
    // of the whole list, however long, and the scope keeps its own for a return to this master.
    learnCount(n);
    if (n > 0)
        place(0, Page{*it, false});
    return true;
}

// Gives null for a value that cannot be had: no master, a closed one, an unknown field, or a value
// normalise() refuses. The link then shows no records rather than unrelated ones.
QVariantList TableSource::masterValues() const
{
    QVariantList out;
    if (!linked_ && linkColumns_.empty())
        return out;
    DataSource* master = table_.masterSource();
    Dataset* m = master ? master->dataset() : nullptr;
    const QStringList& names = table_.masterFields();
    for (size_t i = 0; i < linkColumns_.size(); ++i) {
        QVariant v;
        if (m && m->isOpen() && int(i) < names.size())
            if (const Field* f = m->findField(names[int(i)]))
                v = f->value();
        try {
            // The master's value is brought to the form of the detail's own field, since it is
            // compared with, and stored in, that column.
            v = normalise(v, def_->fields[linkColumns_[i]]);
        } catch (const InvalidValueError&) {
            v = QVariant();
        }
        out << v;
    }
    return out;
}

// Only the link values are updated. The pages still hold the former master's records until reset()
// is called.
bool TableSource::masterMoved()
{
    if (!linked_)
        return false;
    // A master that moved to a record with the same link values changes nothing here, and the
    // pages stay.
    QVariantList values = masterValues();
    if (sameValues(values, linkValues_))
        return false;
    linkValues_ = std::move(values);
    linkNull_ = std::any_of(linkValues_.begin(), linkValues_.end(), [](const QVariant& v) { return v.isNull(); });
    return true;
}

// Tells whether a change to this master field can change the link. It also answers true where it
// cannot tell: the master field is not found, or is itself looked up.
bool TableSource::takesFrom(const Field& changed) const
{
    DataSource* master = table_.masterSource();
    const Dataset* m = master ? master->dataset() : nullptr;
    for (const QString& name : table_.masterFields()) {
        if (name.compare(changed.name(), Qt::CaseInsensitive) == 0)
            return true;
        // A looked-up link value changes with the fields its key is made of.
        const Field* f = m ? m->findField(name) : nullptr;
        if (!f || f->isLookup())
            return true;
    }
    return false;
}

void TableSource::initLink(Row& row)
{
    if (!linked_)
        return;
    // Taken from the master as it stands now; linkValues_ may date from its last move.
    const QVariantList values = masterValues();
    for (size_t i = 0; i < linkColumns_.size(); ++i)
        row[linkColumns_[i]] = values.value(qsizetype(i));
}

// Appends its binds in the order of their placeholders, so the caller must add further conditions
// and binds after these. Without link or filter the text is empty, and callers then begin with
// WHERE instead of AND.
QString TableSource::where(QVariantList& binds) const
{
    QStringList conditions;
    const Dialect& sql = dialect();
    for (size_t i = 0; i < linkColumns_.size(); ++i) {
        const int c = linkColumns_[i];
        conditions << columnSql_[size_t(c)] + QStringLiteral(" = ?");
        binds << sql.toDb(linkValues_.value(qsizetype(i)), types_[size_t(c)]);
    }
    if (!filterSql_.isEmpty()) {
        conditions << filterSql_;
        binds << filterBinds_;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// A value missing from the raw list becomes null, so the row has width_ values and can be indexed
// by any column number.
Row TableSource::storedRow(const QVariantList& raw) const
{
    const Dialect& d = dialect();
    Row row;
    row.reserve(width_);
    for (int c = 0; c < width_; ++c)
        row.append(d.fromDb(raw.value(c), types_[size_t(c)]));
    return row;
}

std::vector<Row> TableSource::fetch(const QString& sql, const QVariantList& binds)
{
    // def_ goes along with the statement; the rows come back raw and are converted one by one by
    // storedRow().
    const std::vector<QVariantList> raw = db().rows(sql, binds, def_);
    std::vector<Row> out;
    out.reserve(raw.size());
    for (const QVariantList& r : raw)
        out.push_back(storedRow(r));
    return out;
}

// The key cannot be null: ordered plainly, so that the primary-key index serves the order on
// PostgreSQL too (whose indexes keep nulls last unless told otherwise).
QString TableSource::orderBy(bool reversed) const
{
    const Dialect& sql = dialect();
    QStringList parts;
    for (const OrderPart& p : order_) {
        // Reversing flips each part, so A ascending, key descending becomes A descending, key
        // ascending. That is the exact mirror, which lets read() walk backwards and turn the rows
        // round afterwards.
        const bool descending = p.descending != reversed;
        if (!p.nullable)
            parts << p.expr + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        else
            parts << p.expr + (descending ? sql.descending() : sql.ascending());
    }
    return parts.join(QStringLiteral(", "));
}

// Lexicographic over the order, nulls before every value: the records after `row`, or before it.
QString TableSource::beyond(const Row& row, bool after, QVariantList& binds) const
{
    // Each term keeps the earlier parts equal and puts part i beyond the row. For the order A, key
    // and a row with A 5, key 7, the records after it are (A > 5) OR (A = 5 AND key > 7).
    const Dialect& sql = dialect();
    QStringList terms;
    for (size_t i = 0; i < order_.size(); ++i) {
        QStringList conj;
        QVariantList conjBinds;
        for (size_t j = 0; j < i; ++j) {
            const OrderPart& p = order_[j];
            const QVariant v = row.value(p.column);
            // In SQL a comparison with null by = is never true, so equality with an empty value
            // needs IS NULL.
            if (v.isNull()) {
                conj << columnSql_[size_t(p.column)] + QStringLiteral(" IS NULL");
            } else {
                conj << p.expr + QStringLiteral(" = ") + paramExpr(p);
                conjBinds << sql.toDb(v, p.type);
            }
        }
        const OrderPart& p = order_[i];
        const QVariant v = row.value(p.column);
        const QString col = columnSql_[size_t(p.column)];
        // A descending part turns the direction round: the records after the row then have smaller
        // values in it.
        if (after != p.descending) {  // a greater value
            // Nulls come first, so whatever is not null is greater than null.
            if (v.isNull()) {
                conj << col + QStringLiteral(" IS NOT NULL");
            } else {
                conj << QStringLiteral("%1 > %2").arg(p.expr, paramExpr(p));
                conjBinds << sql.toDb(v, p.type);
            }
        } else {  // a smaller one
            // Nothing is smaller than null, so this part adds no term.
            if (v.isNull())
                continue;
            // Nulls count as smaller, yet SQL's < passes over them, so they are asked for by name.
            conj << (p.nullable ? QStringLiteral("(%1 IS NULL OR %2 < %3)").arg(col, p.expr, paramExpr(p))
                                : QStringLiteral("%1 < %2").arg(p.expr, paramExpr(p)));
            conjBinds << sql.toDb(v, p.type);
        }
        terms << QLatin1Char('(') + conj.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        binds << conjBinds;
    }
    // No part can lie beyond the row, as for a null key with records wanted before it; the
    // condition then selects nothing.
    if (terms.isEmpty())
        return QStringLiteral("1 = 0");
    QString out = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // A bound on the first part lets the engine seek its index instead of filtering the scan.
    const OrderPart& first = order_.front();
    const QVariant v = row.value(first.column);
    // For A 5 this puts A >= 5 before the terms. It is left out where nulls lie on the wanted
    // side, because the bound would lose them, and for a single part, whose own term is already a
    // bound.
    if (order_.size() > 1 && !v.isNull() && (after != first.descending || !first.nullable)) {
        out = QStringLiteral("%1 %2 %3 AND ").arg(first.expr, after != first.descending ? QStringLiteral(">=") : QStringLiteral("<="),
                                                   paramExpr(first)) + out;
        // The bound's placeholder comes first in the text, so its value must too. binds therefore
        // has to arrive empty, which is why callers pass a list of their own and append it
        // afterwards.
        binds.prepend(sql.toDb(v, first.type));
    }
    return out;
}

// Reads up to limit records after the anchor or before it, the anchor itself not included. A null
// anchor means the start of the table when reading forwards and its end when reading backwards;
// offset counts records skipped from there.
std::vector<Row> TableSource::read(const Row* anchor, bool forward, int limit, int offset)
{
    QVariantList binds;
    QString w = where(binds);
    if (anchor) {
        QVariantList beyondBinds;
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + beyond(*anchor, forward, beyondBinds);
        binds << beyondBinds;
    }
    binds << limit;
    QString text = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ?").arg(select_, from_, w, orderBy(!forward));
    if (offset > 0) {
        text += QStringLiteral(" OFFSET ?");
        binds << offset;
    }
    std::vector<Row> rows = fetch(text, binds);
    // A backward read delivers the nearest record first; the callers expect table order in both
    // directions.
    if (!forward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

const Row* TableSource::cached(int position) const
{
    // The page that could hold the position is the last one starting at or before it. With pages
    // of 50 rows at 0 and 50, position 60 finds the page at 50 and its row 10; a position in a gap
    // gives null.
    auto it = pages_.upper_bound(position);
    if (it == pages_.begin())
        return nullptr;
    --it;
    const size_t i = size_t(position - it->first);
    return i < it->second.rows.size() ? &it->second.rows[i] : nullptr;
}

// The writable form of cached(), through which posted() replaces a record. Order columns must not
// be changed this way, or the page would no longer be sorted.
Row* TableSource::held(int position)
{
    return const_cast<Row*>(cached(position));
}

// Gives the order of two records without asking the engine, or nothing where only the engine can
// tell.
std::optional<int> TableSource::compareInOrder(const Row& a, const Row& b) const
{
    for (const OrderPart& p : order_) {
        const QVariant& x = a[p.column];
        const QVariant& y = b[p.column];
        int c = 0;
        if (x.isNull() || y.isNull()) {
            // Null against a value gives 0 - 1 = -1; two nulls give 0 and leave the decision to
            // the next part.
            c = int(!x.isNull()) - int(!y.isNull());  // an empty value before every other
        } else if (!sameValue(x, y)) {
            switch (p.type) {
            case FieldType::AutoInc:
            case FieldType::Integer: c = order(x.toLongLong(), y.toLongLong()); break;
            case FieldType::Float: c = order(x.toDouble(), y.toDouble()); break;
            case FieldType::Logical: c = order(x.toBool(), y.toBool()); break;
            case FieldType::Date: c = order(x.toDate(), y.toDate()); break;
            // Text, times and the rest are sorted by the engine's own rules, which are not
            // imitated here; put() then gives up and the records are read again.
            default: return std::nullopt;
            }
        }
        if (c != 0)
            return p.descending ? -c : c;
    }
    return 0;
}

// Pages reckoned from an estimated end have provisional places, and moving records by one place
// makes sense only while no such page is held.
bool TableSource::placesExact() const
{
    return std::none_of(pages_.begin(), pages_.end(), [](const auto& p) { return p.second.fromEnd; });
}

void TableSource::shiftFrom(int start, int by)
{
    // All pages come out before any goes back, because moved singly they could collide. Pages of
    // one row at 5 and 6, shifted by 1, would send the first to 6 while the second is still there.
    std::vector<std::map<int, Page>::node_type> moving;
    for (auto it = pages_.lower_bound(start); it != pages_.end();)
        moving.push_back(pages_.extract(it++));
    for (auto& node : moving) {
        node.key() += by;
        pages_.insert(std::move(node));
    }
}

void TableSource::renumberFrom(int start)
{
    // Inserting a key again replaces its old place, so shifted records need no removal first. A
    // record taken out must be removed from places_ by the caller.
    for (auto it = pages_.lower_bound(start); it != pages_.end(); ++it)
        for (size_t i = 0; i < it->second.rows.size(); ++i)
            places_.insert(it->second.rows[i].value(keyColumn_).toLongLong(), it->first + int(i));
}

// Takes a held record out and closes the gap. With three rows at 100 and the next page at 103,
// take(101) leaves 100 and 101, moves the next page to 102 and lowers a known count by one.
bool TableSource::take(int position)
{
    auto it = pages_.upper_bound(position);
    if (it == pages_.begin() || !placesExact())
        return false;
    --it;
    const int start = it->first;
    std::vector<Row>& rows = it->second.rows;
    const size_t i = size_t(position - start);
    if (i >= rows.size())
        return false;
    places_.remove(rows[i].value(keyColumn_).toLongLong());
    rows.erase(rows.begin() + qsizetype(i));
    if (rows.empty())
        pages_.erase(it);
    // Shifting comes before renumbering. If the page lost its only row and is gone, its neighbour
    // may slide into start and has to get new places as well.
    shiftFrom(start + 1, -1);
    renumberFrom(start);
    if (count_ > 0)
        --count_;
    // The key range may have changed with the record, so an estimate is worked out anew when
    // needed.
    estimate_ = -1;
    return true;
}

// The place is known where the record falls between two held records that stand side by side,
// before the first record of all, or after the last.
bool TableSource::put(const Row& row)
{
    // Whether a record passes the filter is for the database to decide, so with a filter a new
    // place is never worked out here.
    if (linkNull_ || !filterSql_.isEmpty() || !placesExact())
        return false;
    // A record that belongs to another master has no place among these.
    for (size_t i = 0; i < linkColumns_.size(); ++i)
        if (!sameValue(row[linkColumns_[i]], linkValues_.value(qsizetype(i))))
            return false;
    // With nothing held, a place is certain only where the set is known to be empty: the record
    // becomes the first and only one.
    if (pages_.empty()) {
        if (count_ != 0)
            return false;
        pages_.emplace(0, Page{{row}, false, 0, db().versionEpoch});
        places_.insert(row.value(keyColumn_).toLongLong(), 0);
        count_ = 1;
        return true;
    }
    int before = -1;  // the place of the last held record before it
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        std::vector<Row>& rows = it->second.rows;
        // Pages that end before the record are passed over; the first page whose last row is not
        // before it is the one to search.
        const std::optional<int> pastLast = compareInOrder(row, rows.back());
        if (!pastLast)
            return false;
        if (*pastLast > 0) {
            before = it->second.end(it->first) - 1;
            continue;
        }
        // The first record of the page after it.
        size_t lo = 0, hi = rows.size() - 1;
        // A binary search for the first row not before the record. hi starts at the last row,
        // which the check above has shown to qualify, so the search finds one.
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const std::optional<int> c = compareInOrder(row, rows[mid]);
            if (!c)
                return false;
            if (*c > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        const int at = it->first + int(lo);
        // In front of a page the record may belong to the unread gap before it. With places 0 to
        // 49 and 100 to 149 held, a record sorting just before place 100 has before 49, not 99, so
        // its place is unknown.
        if (lo == 0 && at != 0 && before != at - 1)
            return false;
        rows.insert(rows.begin() + qsizetype(lo), row);
        // The record's own page keeps its start and grows by one; the pages after it move up by
        // one, and the places are then renumbered from this page on.
        shiftFrom(it->first + 1, 1);
        renumberFrom(it->first);
        if (count_ >= 0)
            ++count_;
        estimate_ = -1;
        return true;
    }
    // Beyond all held rows the place is known only if the last held row is the last of all: with a
    // count of 150, before has to be 149.
    if (count_ < 0 || before != count_ - 1)
        return false;
    auto last = std::prev(pages_.end());
    last->second.rows.push_back(row);
    places_.insert(row.value(keyColumn_).toLongLong(), count_);
    ++count_;
    return true;
}

// Tells whether the dataset's own writes were the only ones since the mark: mark 10 and one write
// must give 11, and 12 means another came between. The mark moves on in both cases, so sync() will
// not notice those writes later, and a false result is the only sign of them.
bool TableSource::onlyOwnWrites(int writes)
{
    const quint64 now = *writes_ + *anyWrites_;
    const bool only = now == mark_ + quint64(writes);
    mark_ = now;
    return only;
}

// True means that the pages already show the record as written. False means that they may no
// longer match the table and have to be read again.
bool TableSource::posted(const Row& row, bool inserted, int writes)
{
    scoped_.reset();  // the other links' records held are read again when asked for
    if (!onlyOwnWrites(writes) || row.size() != width_)
        return false;
    if (inserted)
        return put(row);
    // A record that is not held has no known place to update.
    const auto it = places_.constFind(row.value(keyColumn_).toLongLong());
    if (it == places_.constEnd())
        return false;
    const int at = *it;
    Row* was = held(at);
    if (!was)
        return false;
    // A record that leaves the link or may leave the filter is read again with its neighbours.
    for (const std::vector<int>* columns : {&linkColumns_, &filterColumns_})
        for (int c : *columns)
            if (!sameValue((*was)[c], row[c]))
                return false;
    // Only a changed order column can move the record; otherwise it is replaced where it stands.
    const bool moves = std::any_of(order_.begin(), order_.end(),
                                   [&](const OrderPart& p) { return !sameValue((*was)[p.column], row[p.column]); });
    if (!moves) {
        *was = row;
        return true;
    }
    // The record leaves its old place before a new one is sought. If put() then finds none, the
    // pages already lack the record, and the false result calls for a fresh read.
    return take(at) && put(row);
}

// Counts on exactly one write to the table for the removal; with any other the places cannot be
// trusted and false is given.
bool TableSource::removed(const Row& row)
{
    scoped_.reset();
    if (!onlyOwnWrites(1))
        return false;
    const auto it = places_.constFind(row.value(keyColumn_).toLongLong());
    return it != places_.constEnd() && take(*it);
}

int TableSource::exactCount()
{
    QVariantList binds;
    const QString w = where(binds);
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt();
}

// Reads the page holding `position` from the nearer of its neighbours (a held page, the start,
// or the end): by key, with an offset only for a jump into records not yet read. Gives the place
// of the record asked for (moved when reading corrected the estimate); -1 when there is none.
int TableSource::load(int position)
{
    if (linkNull_ || position < 0 || (count_ >= 0 && position >= count_))
        return -1;
    if (loadFromScope())
        return count_ >= 0 && position < count_ && cached(position) ? position : -1;
    // The key range says nothing about how many records pass a link or a filter, so only the
    // whole, unfiltered table is estimated.
    const bool estimated = count_ < 0 && !linked_ && filterSql_.isEmpty();
    auto above = pages_.upper_bound(position);
    const std::pair<const int, Page>* below = above == pages_.begin() ? nullptr : &*std::prev(above);
    const int belowEnd = below ? below->second.end(below->first) : 0;
    // readEstimate() replaces the map of pages only when it finds the table empty, and then the
    // next check returns before above and below are used again.
    if (estimated && position - belowEnd >= pageSize) {
        readEstimate();  // the end's reckoned place, a neighbour that may be nearer
        if (count_ >= 0 && position >= count_)
            return -1;
    }
    const bool belowFromEnd = below && below->second.fromEnd;
    const Row* aboveAnchor = above != pages_.end() ? &above->second.rows.front() : nullptr;
    // The upper neighbour is the next held page, else the known end, else the estimated end. -1
    // means that there is none, which makes its distance the largest and forces a forward read.
    const int aboveStart = above != pages_.end() ? above->first : count_ >= 0 ? count_ : estimated ? estimate_ : -1;
    const bool aboveFromEnd = above != pages_.end() ? above->second.fromEnd : count_ < 0;
    if (aboveStart >= 0 && position >= aboveStart)
        return -1;
    // With a count of 1000, places 0 to 49 held and 990 asked for, the distance below is 940 and
    // above is 9. The read goes backwards from the end and skips 9 records instead of 940.
    const long long distBelow = position - belowEnd;
    const long long distAbove = aboveStart >= 0 ? aboveStart - 1 - position : std::numeric_limits<int>::max();

    if (distBelow <= distAbove) {
        int limit = pageSize;
        // The read stops where the next page begins: with that page at 80 and position 50, 30
        // records are enough. This holds only if both neighbours are reckoned alike; otherwise the
        // width of the gap is not known.
        if (above != pages_.end() && above->second.fromEnd == belowFromEnd)
            limit = std::min(limit, aboveStart - position);
        std::vector<Row> rows = read(below ? &below->second.rows.back() : nullptr, true, limit, int(distBelow));
        // Fewer records than asked for means that the end was reached.
        if (int(rows.size()) < limit) {
            if (belowFromEnd) {  // the end came before its reckoned place: the table changed
                reset();
                return -1;
            }
            // The end follows from what was read: 20 records from position 60 make a count of 80.
            // If the offset jumped past the end and nothing came, how far is unknown, and the
            // records have to be counted.
            if (!rows.empty() || distBelow == 0)
                learnCount(position + int(rows.size()));
            else
                learnCount(exactCount());
        }
        if (rows.empty())
            return -1;
        // place() may move the page, and the position moves with it.
        return position + place(position, Page{std::move(rows), belowFromEnd && count_ < 0});
    }
    int limit = pageSize;
    const bool sameBelow = below && below->second.fromEnd == aboveFromEnd;
    // From an exact end no more than position + 1 records can precede, so a shorter result shows a
    // changed table. From an estimated end the start may turn up anywhere, so place 0 sets no
    // limit.
    if (sameBelow || !aboveFromEnd)
        limit = std::min(limit, position + 1 - (sameBelow ? belowEnd : 0));
    std::vector<Row> rows = read(aboveAnchor, false, limit, int(distAbove));
    int start = position + 1 - int(rows.size());
    bool fromEnd = aboveFromEnd;
    if (int(rows.size()) < limit) {
        // The start of the table: the first record read is the first of all.
        if (aboveFromEnd && count_ < 0) {
            // The offset skipped every record before the anchor, so nothing tells where the start
            // lies; the records are counted and the caller tries again.
            if (rows.empty() && distAbove > 0) {
                learnCount(exactCount());
                return -1;
            }
            // With an estimate of 1000 and only 30 records, asking for 999 reads all 30 and gives
            // start 970. The count is 1000 - 970 = 30, and a shift of -970 puts the page at 0 and
            // the position at 29.
            const int delta = learnCount(estimate_ - start);
            start += delta;
            position += delta;
            fromEnd = false;
        } else if (start != 0) {
            // Exact places promise more records before this one than were found, so the table has
            // changed and all pages go.
            reset();
            return -1;
        }
    }
    if (rows.empty())
        return -1;
    return position + place(start, Page{std::move(rows), fromEnd && count_ < 0});
}

// Gives how far the page itself moved.
int TableSource::place(int start, Page page)
{
    // Notes how fresh the rows are; rereadToEdit() and firstChanged() compare it with the present
    // epoch.
    page.epoch = db().versionEpoch;
    int moved = 0;
    // A record held already at a place of the other reckoning tells the exact count.
    if (count_ < 0) {
        // Suppose the estimate is 1000 and a record held at exact place 40 comes back at
        // provisional place 440. The count is then 1000 + 40 - 440 = 600, and the new page moves
        // down by 400 before it is stored.
        for (size_t i = 0; i < page.rows.size(); ++i) {
            const auto it = places_.constFind(page.rows[i].value(keyColumn_).toLongLong());
            if (it == places_.constEnd())
                continue;
            const int held = *it;
            const int here = start + int(i);
            auto owner = pages_.upper_bound(held);
            if (owner != pages_.begin() && std::prev(owner)->second.fromEnd != page.fromEnd) {
                const int exact = page.fromEnd ? held : here;
                const int provisional = page.fromEnd ? here : held;
                const int delta = learnCount(estimate_ + exact - provisional);
                if (page.fromEnd) {
                    start += delta;
                    moved = delta;
                    page.fromEnd = false;
                }
            }
            // One record known already is enough; whether or not it settled the count, the others
            // would say the same.
            break;
        }
    }
    const int end = page.end(start);
    for (auto it = pages_.begin(); it != pages_.end();) {
        // Pages must not overlap, or a place would have two rows. A page touched by the new one
        // goes whole, along with its keys, and what it held besides is read again when needed.
        if (it->first < end && it->second.end(it->first) > start) {
            for (const Row& r : it->second.rows)
                places_.remove(r.value(keyColumn_).toLongLong());
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < page.rows.size(); ++i)
        places_.insert(page.rows[i].value(keyColumn_).toLongLong(), start + int(i));
    pages_.emplace(start, std::move(page));
    // The new page is stored before one is dropped, and distance is measured from it, so the pages
    // near the current reading stay.
    if (pages_.size() > maxPages)
        dropFarthest(start);
    return moved;
}

void TableSource::dropFarthest(int position)
{
    // The map is sorted by start, so the farthest page is at one of its two ends. Its keys leave
    // places_ too, since a place without a page would mislead the lookups by key.
    auto far = pages_.begin();
    if (std::abs(std::prev(pages_.end())->first - position) > std::abs(far->first - position))
        far = std::prev(pages_.end());
    for (const Row& r : far->second.rows)
        places_.remove(r.value(keyColumn_).toLongLong());
    pages_.erase(far);
}

// The count is known: pages placed from the estimate move to their exact places. Gives how far.
int TableSource::learnCount(int count)
{
    // With an estimate of 1000 and a count of 600, provisional pages move by -400. A count learned
    // when one was known already, or without an estimate, moves nothing.
    const int delta = count_ < 0 && estimate_ >= 0 ? count - estimate_ : 0;
    count_ = count;
    std::map<int, Page> moved;
    bool shifted = false;
    for (auto& [start, page] : pages_) {
        const int at = page.fromEnd ? start + delta : start;
        shifted = shifted || (page.fromEnd && delta != 0);
        page.fromEnd = false;
        // A page that would start below 0 or reach past the count contradicts it and is dropped.
        if (at < 0 || page.end(at) > count)
            continue;
        auto next = moved.upper_bound(at);
        // Where a moved page would cover one already kept, the one met first stays and the other
        // is read again later.
        const bool overlaps = (next != moved.end() && next->first < page.end(at)) ||
                              (next != moved.begin() && std::prev(next)->second.end(std::prev(next)->first) > at);
        if (!overlaps)
            moved.emplace(at, std::move(page));
    }
    // The whole map is replaced, so iterators and page pointers taken before this call are no
    // longer valid; load() copies what it needs beforehand.
    pages_ = std::move(moved);
    places_.clear();
    for (const auto& [start, page] : pages_)
        for (size_t i = 0; i < page.rows.size(); ++i)
            places_.insert(page.rows[i].value(keyColumn_).toLongLong(), start + int(i));
    if (shifted) {
        ++shifts_;
        // The dataset finds its record's place again by key.
        Dataset::Impl& d = ds_.impl();
        if (d.pos >= 0)
            d.pos = Dataset::Impl::unknown;
    }
    return delta;
}

// The number of records to show, which may be the estimate; count() gives the exact one. The
// result can therefore change after a later read.
int TableSource::rows()
{
    sync();
    if (count_ >= 0)
        return count_;
    if (linkNull_)
        return count_ = 0;
    // No estimate is made for a link or a filter, so the exact count is taken.
    if (linked_ || !filterSql_.isEmpty())
        return count();
    // The first page comes first: a table shorter than a page tells its count there, and no
    // estimate is needed.
    if (pages_.empty())
        load(0);
    if (count_ < 0)
        readEstimate();
    return count_ >= 0 ? count_ : estimate_;
}

void TableSource::readEstimate()
{
    if (estimate_ < 0 && count_ < 0) {
        // Two index seeks: no record lies outside the key range, so it bounds the count.
        const QString key = columnSql_[size_t(keyColumn_)];
        const auto range = db().rows(QStringLiteral("SELECT (SELECT MIN(%1) FROM %2), (SELECT MAX(%1) FROM %2)").arg(key, from_), {});
        const QVariantList r = range.empty() ? QVariantList() : range.front();
        int heldEnd = 0;
        for (const auto& [start, page] : pages_)
            if (!page.fromEnd)
                heldEnd = std::max(heldEnd, page.end(start));
        // Keys 11 to 60 give 60 - 11 + 1 = 50, even if only 20 records are left. An empty table
        // has null bounds and gives 0.
        const qint64 span = r.value(0).isNull() || r.value(1).isNull() ? 0 : r.value(1).toLongLong() - r.value(0).toLongLong() + 1;
        // The estimate must not fall below the places already held from the start. The upper limit
        // keeps the value well inside an int, with room for the sums made with it.
        estimate_ = int(std::clamp<qint64>(span, heldEnd, std::numeric_limits<int>::max() / 2));
        // An estimate of zero is no guess: nothing is held and the table has no keys, so the count
        // is known.
        if (estimate_ == 0)
            learnCount(0);
    }
}

int TableSource::count()
{
    sync();
    if (count_ >= 0)
        return count_;
    // A null link needs no query.
    if (linkNull_)
        return count_ = 0;
    if (pages_.empty())
        load(0);
    // Reading the first page often settles the count; only a longer set is counted by the engine.
    if (count_ < 0)
        learnCount(countPastFirstPage());
    return count_;
}

// The records of the first page held and those after its last: in the key's own order the engine
// counts only these, from that key on, rather than every record again. The page holds the first
// records as they were read, which is what the count must agree with.
int TableSource::countPastFirstPage()
{
    const auto first = pages_.find(0);
    // A single order part can only be the key. In a longer order, or without exact first rows to
    // start from, all records are counted.
    if (order_.size() != 1 || first == pages_.end() || first->second.fromEnd || first->second.rows.empty())
        return exactCount();
    const std::vector<Row>& held = first->second.rows;
    QVariantList binds;
    QString w = where(binds);
    QVariantList beyondBinds;
    w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + beyond(held.back(), true, beyondBinds);
    binds << beyondBinds;
    // With 50 records held from place 0 and 150 found after the last of them, the count is 200.
    return int(held.size()) + db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt();
}

const Row& TableSource::rowAt(int position)
{
    sync();
    static const Row none;
    // The first read may correct an estimate or find that the table changed and drop the pages.
    // The second then starts from what was learned; if that fails too, the empty row is given.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const Row* r = cached(position))
            return *r;
        // The record is fetched at the place load() gives back, which can differ from the one
        // asked for once the estimate is corrected.
        const int at = load(position);
        if (at >= 0)
            if (const Row* r = cached(at))
                return *r;
        if (count_ >= 0 && position >= count_)
            break;
    }
    return none;
}

int TableSource::lastPosition()
{
    sync();
    const int n = rows();
    if (n == 0)
        return -1;
    // With an estimate of 1000 and 30 records, this asks for 999 and the read finds the true
    // count. rows() is therefore called again, and the result is 29.
    rowAt(n - 1);  // read back from the end, placed by the estimate until the count is known
    return rows() - 1;
}

int TableSource::exactPosition(int position)
{
    sync();
    if (count_ >= 0)
        return position;
    // Only a place on a page reckoned from the end is provisional; others are right as they are.
    auto it = pages_.upper_bound(position);
    if (it == pages_.begin() || !std::prev(it)->second.fromEnd)
        return position;
    // learnCount() gives the shift of such pages, and the same shift makes this position exact.
    return position + learnCount(exactCount());
}

QString TableSource::paramExpr(const OrderPart& part) const
{
    // The value must pass through the same sort key as the column, or the two sides of a
    // comparison would follow different rules.
    return isTextType(part.type) ? dialect().sortKey(QStringLiteral("?"), part.caseInsensitive) : QStringLiteral("?");
}

// Gives the number of records before the row in the order, and sets *member to whether the row's
// key is in the set at all. A row that is not a member still gets the place where it would stand.
int TableSource::position(const Row& row, bool* member)
{
    sync();
    const QVariant key = row.value(keyColumn_);
    // The first page is read before the lookup by key, so that in a small table the record is
    // found without a count.
    if (pages_.empty() && !linkNull_)
        load(0);
    if (!key.isNull()) {
        const auto it = places_.constFind(key.toLongLong());
        if (it != places_.constEnd()) {
            *member = true;
            return *it;
        }
    }
    if (linkNull_) {
        *member = false;
        return 0;
    }
    // With a null key, or a set no larger than a page whose first page is held, the failed lookup
    // by key already settles that the row is not a member.
    if (key.isNull() || (count_ >= 0 && count_ <= pageSize && pages_.count(0))) {
        *member = false;
    } else {
        QVariantList binds;
        QString w = where(binds);
        // The link and the filter stay in the condition: a record that exists but belongs to
        // another master is not a member.
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + columnSql_[size_t(keyColumn_)] +
             QStringLiteral(" = ?");
        binds << key;
        *member = !db().rows(QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(from_, w), binds).empty();
    }
    // The records before it in the order.
    QVariantList binds;
    QString w = where(binds);
    QVariantList beyondBinds;
    w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + beyond(row, false, beyondBinds);
    binds << beyondBinds;
    // With 120 records before it the row's place is 120, since places begin at 0.
    const int before = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt();
    if (*member && (count_ < 0 || before < count_)) {
        // Held as a page of one, so that the records around it are read by key from it.
        place(before, Page{{row}, false});
    }
    return before;
}

// Reads by key alone, without link or filter, so a record that has left either of them is still
// found. Nothing means that it is gone or never had a key.
std::optional<Row> TableSource::reread(const Row& row)
{
    const QVariant key = row.value(keyColumn_);
    if (key.isNull())
        return std::nullopt;
    auto rows = fetch(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(select_, from_, columnSql_[size_t(keyColumn_)]),
                      {key});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

std::optional<Row> TableSource::rereadToEdit(const Row& row)
{
    const quint64 serial = db().serial;
    const QVariant key = row.value(keyColumn_);
    // Outside an action no held page is relied on for editing, and the record is read by itself.
    if (db().depth == 0 || key.isNull())
        return reread(row);
    sync();
    const auto place = places_.constFind(key.toLongLong());
    if (place == places_.constEnd())
        return reread(row);
    auto it = std::prev(pages_.upper_bound(*place));
    Page& page = it->second;
    const size_t i = size_t(*place - it->first);
    // A loop editing every record inside one action reads a page for each page of records, and
    // on SQLite none where no other connection committed anything since the page was read.
    if (page.currentIn != serial) {
        if (!dialect().isPostgres() && page.epoch == db().epochNow())
            page.currentIn = serial;
        else if (!freshen(page))
            return reread(row);
    }
    return page.rows[i];
}

// True only if the row equals the held one and its page was confirmed in the current action. Where
// there is a version column, a row without a version is never taken as current.
bool TableSource::current(const Row& row)
{
    const QVariant key = row.value(keyColumn_);
    if (db().depth == 0 || key.isNull())
        return false;
    sync();
    const auto place = places_.constFind(key.toLongLong());
    if (place == places_.constEnd())
        return false;
    const auto it = std::prev(pages_.upper_bound(*place));
    return it->second.currentIn == db().serial && (versionColumn_ < 0 || !row.value(versionColumn_).isNull()) &&
           sameValues(it->second.rows[size_t(*place - it->first)], row);
}

int TableSource::firstChanged(const std::vector<Row>& rows)
{
    // The comparison of epochs serves SQLite inside an action; elsewhere each row is checked by
    // the base class.
    if (dialect().isPostgres() || db().depth == 0)
        return Source::firstChanged(rows);
    sync();
    const quint64 epoch = db().epochNow();
    std::vector<Row> unsure;
    std::vector<int> at;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto place = places_.constFind(rows[i].value(keyColumn_).toLongLong());
        if (place != places_.constEnd()) {
            const auto it = std::prev(pages_.upper_bound(*place));
            // A row equal to one on a page of the present epoch cannot have changed; only the
            // remaining rows are checked in the database.
            if (it->second.epoch == epoch && sameValues(it->second.rows[size_t(*place - it->first)], rows[i]))
                continue;
        }
        unsure.push_back(rows[i]);
        at.push_back(int(i));
    }
    const int changed = Source::firstChanged(unsure);
    // The result counts within the unsure rows. If rows 1 and 3 were unsure and the second of them
    // changed, at[1] gives back 3.
    return changed < 0 ? -1 : at[size_t(changed)];
}

// Reads the records of one page again by key and replaces them in place. False leaves the page as
// it was, because a record is gone or its order, link or filter values changed, and the caller
// then reads its record alone.
bool TableSource::freshen(Page& page)
{
    QStringList marks;
    QVariantList binds;
    QHash<qint64, size_t> held;
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
    for (size_t i = 0; i < page.rows.size(); ++i) {
        marks << QStringLiteral("?");
        binds << page.rows[i].value(keyColumn_);
        const qint64 k = page.rows[i].value(keyColumn_).toLongLong();
        held.insert(k, i);
        lowest = std::min(lowest, k);
        highest = std::max(highest, k);
    }
    // The bounds, redundant with the list, keep the key's index in the plan PostgreSQL caches for
    // the statement: planned while the table was small, a plain list let it keep scanning the
    // whole table once the table had grown (by dead versions of rows rewritten, too).
    binds.prepend(highest);
    binds.prepend(lowest);
    const QString key = columnSql_[size_t(keyColumn_)];
    // A record whose stored version is the one held is taken as held: only the values of the
    // others are converted.
    std::vector<Row> now;
    now.reserve(page.rows.size());
    QVariantList raw;
    // Not locked where the versions are read with them: a write checks that the version it
    // read is still the stored one, and so no other computer waits for the records of this
    // action that it has not written yet.
    db().eachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ? AND %3 IN (%4)%5")
                     .arg(select_, from_, key, marks.join(QLatin1Char(',')),
                          versionColumn_ >= 0 ? QString() : dialect().lockRow()),
                 binds, def_, [&](const QSqlQuery& q) {
                     if (versionColumn_ >= 0) {
                         const auto i = held.constFind(q.value(keyColumn_).toLongLong());
                         if (i != held.constEnd()) {
                             const Row& was = page.rows[*i];
                             const QVariant& version = was[versionColumn_];
                             if (!version.isNull() && version.toString() == q.value(versionColumn_).toString()) {
                                 now.push_back(was);
                                 return;
                             }
                         }
                     }
                     raw.clear();
                     for (int c = 0; c < width_; ++c)
                         raw.append(q.value(c));
                     now.push_back(storedRow(raw));
                 });
    if (now.size() != page.rows.size())
        return false;  // gone: the record's own read tells the dataset
    // The statement sets no order, so the records are matched with the page by key and not by
    // position.
    QHash<qint64, size_t> at;
    for (size_t i = 0; i < now.size(); ++i)
        at.insert(now[i].value(keyColumn_).toLongLong(), i);
    bool differs = false;
    for (const Row& was : page.rows) {
        const auto found = at.constFind(was.value(keyColumn_).toLongLong());
        if (found == at.constEnd())
            return false;
        const Row& fresh = now[*found];
        // A record that another computer moved in the order, or out of the link or the filter,
        // leaves the pages to be read again.
        for (const std::vector<int>* columns : {&linkColumns_, &filterColumns_})
            for (int c : *columns)
                if (!sameValue(was[c], fresh[c]))
                    return false;
        for (const OrderPart& p : order_)
            if (!sameValue(was[p.column], fresh[p.column]))
                return false;
        differs = differs || !sameValues(was, fresh);
    }
    // Nothing on the page is replaced until every record has passed, so a failed check never
    // leaves it half renewed. Each key stands once on a page, so each fresh row is moved from only
    // once.
    for (Row& was : page.rows)
        was = std::move(now[at.value(was.value(keyColumn_).toLongLong())]);
    // From here on rereadToEdit() and current() accept the page for this action.
    page.currentIn = db().serial;
    page.epoch = db().versionEpoch;
    // The dataset is told only if a value really changed.
    if (differs)
        ds_.impl().changedRecords();
    return true;
}

// Reads the first record in the table's order that matches the values within link and filter. A
// column without a value in the list is matched against null.
std::vector<Row> TableSource::firstMatch(const std::vector<int>& columns, const QVariantList& values,
                                         LocateOptions options)
{
    const Dialect& sql = dialect();
    QVariantList binds;
    QString w = where(binds);
    QStringList conditions;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        const QString col = columnSql_[size_t(c)];
        const QVariant v = values.value(qsizetype(i));
        const bool text = isTextType(types_[size_t(c)]);
        if (v.isNull()) {
            conditions << col + QStringLiteral(" IS NULL");
        } else if (text && options.caseInsensitive && options.partialKey) {
            // The pattern goes through escapeLike() and the statement names the backslash as its
            // escape character; the % added afterwards stays the only wildcard of its own. Both
            // sides are folded alike.
            conditions << QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(sql.fold(col), sql.fold(QStringLiteral("?")));
            binds << escapeLike(v.toString()) + QLatin1Char('%');
        } else if (text && options.caseInsensitive) {
            conditions << QStringLiteral("%1 = %2").arg(sql.fold(col), sql.fold(QStringLiteral("?")));
            binds << v.toString();
        } else if (text && options.partialKey) {
            // Compares the beginning of the text, case-sensitively: for "Kow" the binds are 3 and
            // "Kow", in the order of the two placeholders.
            conditions << QStringLiteral("substr(%1, 1, ?) = ?").arg(col);
            binds << int(v.toString().size()) << v.toString();
        } else {
            conditions << col + QStringLiteral(" = ?");
            binds << sql.toDb(v, types_[size_t(c)]);
        }
    }
    if (!conditions.isEmpty())
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + conditions.join(QStringLiteral(" AND "));
    return fetch(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT 1").arg(select_, from_, w, orderBy(false)), binds);
}

int TableSource::locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options)
{
    sync();
    // A null link has no records to find.
    if (linkNull_)
        return -1;
    auto rows = firstMatch(columns, values, options);
    if (rows.empty())
        return -1;
    bool member = false;
    // position() turns the record into a place and may store it as a page, so that the move to it
    // needs no second read.
    const int p = position(rows.front(), &member);
    return member ? p : -1;
}

// Answers from the database alone and leaves pages and places as they are, so a lookup does not
// disturb the current position.
std::optional<Row> TableSource::lookup(const std::vector<int>& columns, const QVariantList& values)
{
    // An empty key looks up nothing.
    if (linkNull_ || std::any_of(values.begin(), values.end(), [](const QVariant& v) { return v.isNull(); }))
        return std::nullopt;
    auto rows = firstMatch(columns, values, {});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

}  // namespace kit::db::detail
