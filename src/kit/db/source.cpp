/*
 * Writes a dataset's records back to their table, and turns filters into SQL or into a test on
 * rows in memory. The writing methods work from the columns and key that the derived source has
 * bound, so binding comes first, and each write is counted before its statement runs, which is how
 * a source tells whether rows it read are still current. Saving writes only the changed columns
 * and makes sure they still hold what was read; the comparison used for this also serves the check
 * of a whole set of held records. The two filter functions walk the same tree, one producing text
 * and bound values, the other a three-valued result.
 */
#include "kit/db/dataset_impl.h"
#include "kit/db/dataset_source.h"

#include <algorithm>
#include <limits>

namespace kit::db::detail {

Source::Source(Dataset& dataset) : ds_(dataset) {}
Source::~Source() = default;

// Turns a wanted position into one that holds a record, or -1 when there is none. With 120 rows
// read in parts and 500 wanted, rowAt() reads to the end and finds nothing, the position drops to
// 119, and the next attempt sees an exact count and returns it.
int Source::reach(int position)
{
    position = std::max(position, 0);
    // With an estimated count each miss may bring a new estimate, so the attempts are limited and
    // the full count settles the rest.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (rowsExact()) {
            const int n = rows();
            return n == 0 ? -1 : std::min(position, n - 1);
        }
        if (!rowAt(position).isEmpty())
            return position;
        // Nothing there: the count is known now, or the estimate's last place holds the last record.
        position = std::min(position, rows() - 1);
        if (position < 0)
            break;
    }
    const int n = count();
    return n == 0 ? -1 : std::min(position, n - 1);
}

Database::Impl& Source::db() const { return ds_.database().impl(); }
const Dialect& Source::dialect() const { return db().dialect; }

std::vector<Field*> Source::storedFields() const
{
    std::vector<Field*> out;
    for (Field* f : ds_.fields())
        if (!f->isLookup())
            out.push_back(f);
    return out;
}

namespace {

const QString kChanged = QStringLiteral("Rekord został zmieniony przez innego użytkownika.");
const QString kDeleted = QStringLiteral("Rekord został usunięty przez innego użytkownika.");

}  // namespace

// Compares two values as the field's type sees them, so different forms of one value are the same.
// Null equals only null.
bool sameStored(const QVariant& a, const QVariant& b, const FieldDef& f)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    QVariant x, y;
    try {
        x = normalise(a, f);
        y = normalise(b, f);
    } catch (const InvalidValueError&) {
        // A value the field's type cannot take counts as different, so update() reports a changed
        // record and does not write over it.
        return false;
    }
    // Normalising can itself give null, so nulls are tested once more before the conversions
    // below, which would turn them into 0 or an empty text.
    if (x.isNull() || y.isNull())
        return x.isNull() == y.isNull();
    switch (f.type) {
    case FieldType::Float: return x.toDouble() == y.toDouble();
    case FieldType::AutoInc:
    case FieldType::Integer: return x.toLongLong() == y.toLongLong();
    case FieldType::Logical: return x.toBool() == y.toBool();
    case FieldType::Date: return x.toDate() == y.toDate();
    case FieldType::Time: return x.toTime() == y.toTime();
    case FieldType::DateTime: return x.toDateTime() == y.toDateTime();
    case FieldType::Blob: return x.toByteArray() == y.toByteArray();
    default: return x.toString() == y.toString();
    }
}

// Writes every bound column, nulls included, except the key and AutoInc fields, which are left to
// the engine. Returns the new key, or null when the engine gave none.
QVariant Source::insert(const Row& row)
{
    const TableDef* table = writeTable();
    if (!table)
        throw ReadOnlyError(QStringLiteral("Zbioru danych nie można modyfikować."), ds_.name());
    const Dialect& sql = dialect();
    QStringList columns, marks;
    QVariantList binds;
    for (int c = 0; c < width_ && c < int(writeColumns_.size()); ++c) {
        const FieldDef* f = writeColumns_[size_t(c)];
        if (!f || c == keyColumn_ || f->type == FieldType::AutoInc)
            continue;
        columns << sql.name(f->name);
        marks << QStringLiteral("?");
        binds << sql.toDb(row.value(c), f->type);
    }
    // A table with nothing but its key to fill has no column list, and an empty pair of
    // parentheses is not accepted by both engines.
    const QString text = columns.isEmpty()
                             ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sql.name(table->name))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(sql.name(table->name), columns.join(QStringLiteral(", ")),
                                        marks.join(QStringLiteral(", ")));
    QVariant key;
    noteWrite(*table);
    try {
        key = db().insert(text, keyName_, binds, table);
    } catch (const ForeignKeyError& e) {
        // The error names no values, so the handler gets a way to look them up in the row by field
        // name.
        db().missingParent(e, *table, [&](const QString& field) { return valueOf(row, field); });
    }
    return key.isNull() ? QVariant() : QVariant(key.toInt());
}

// The counter's address is kept for the last table, so a loop of saves looks its name up once.
// This needs the counter that writesOf() returns to stay in place as long as the source lives.
void Source::noteWrite(const TableDef& table)
{
    if (counted_.first != &table)
        counted_ = {&table, &db().writesOf(table.name)};
    ++*counted_.second;
    ++db().writesTotal;
}

// Gives the value in the form it is bound in, or an invalid one when the field is not among the
// written columns.
QVariant Source::valueOf(const Row& row, const QString& field) const
{
    for (int c = 0; c < width_ && c < int(writeColumns_.size()); ++c) {
        const FieldDef* f = writeColumns_[size_t(c)];
        if (f && f->name.compare(field, Qt::CaseInsensitive) == 0)
            return dialect().toDb(row.value(c), f->type);
    }
    return {};
}

// True when a record with this key is still there; it is then locked where the dialect has a row
// lock. The other columns are not compared, so true does not mean unchanged.
bool Source::lockStored(const Row& row)
{
    const TableDef* table = writeTable();
    if (!table || keyColumn_ < 0)
        throw ReadOnlyError(QStringLiteral("Zbioru danych nie można modyfikować."), ds_.name());
    const Dialect& sql = dialect();
    return db().firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?%3")
                             .arg(sql.name(keyName_), sql.name(table->name), sql.lockRow()),
                         {row.value(keyColumn_)}, table)
        .has_value();
}

// Returns the index in `rows` of the first record that differs from the stored one or is gone, or
// -1 when there is none. A source without a table to write or without a key also gives -1.
int Source::firstChanged(const std::vector<Row>& rows)
{
    const TableDef* table = writeTable();
    if (!table || keyColumn_ < 0)
        return -1;
    const Dialect& sql = dialect();
    std::vector<int> columns;
    QStringList names;
    for (int c = 0; c < width_ && c < int(writeColumns_.size()); ++c)
        if (const FieldDef* f = writeColumns_[size_t(c)]; f && c != keyColumn_) {
            columns.push_back(c);
            names << sql.name(f->name);
        }
    const QString key = sql.name(keyName_);
    // A few hundred keys a statement: one statement for most workplaces, within every engine's
    // limit of bound values.
    constexpr size_t kChunk = 400;
    // 900 records take three statements, of 400, 400 and 100 keys.
    for (size_t from = 0; from < rows.size(); from += kChunk) {
        const size_t to = std::min(rows.size(), from + kChunk);
        QStringList marks;
        QVariantList binds;
        qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
        for (size_t i = from; i < to; ++i) {
            marks << QStringLiteral("?");
            binds << rows[i].value(keyColumn_);
            lowest = std::min(lowest, rows[i].value(keyColumn_).toLongLong());
            highest = std::max(highest, rows[i].value(keyColumn_).toLongLong());
        }
        // The bounds keep the key's index in the plan PostgreSQL caches (TableSource::freshen).
        binds.prepend(highest);
        // Put in front after the highest, so the binds run lowest, highest, then the keys, as the
        // marks do in the text.
        binds.prepend(lowest);
        QHash<qint64, QVariantList> stored;
        // With no column besides the key the key is selected twice, which keeps the statement
        // valid; otherwise the compared columns start at 1, after the key.
        db().eachRow(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= ? AND %1 <= ? AND %1 IN (%4)%5")
                         .arg(key, names.isEmpty() ? key : names.join(QStringLiteral(", ")), sql.name(table->name),
                              marks.join(QLatin1Char(',')), sql.lockRow()),
                     binds, table, [&](const QSqlQuery& q) {
                         QVariantList values;
                         for (size_t i = 0; i < columns.size(); ++i)
                             values << q.value(int(i) + 1);
                         stored.insert(q.value(0).toLongLong(), std::move(values));
                     });
        // The engine returns records in no set order, so they are collected by key first and the
        // held ones then walked in theirs; the index returned is therefore the lowest.
        for (size_t i = from; i < to; ++i) {
            const Row& held = rows[i];
            const auto now = stored.constFind(held.value(keyColumn_).toLongLong());
            // A null key would look up as 0, so it is tested apart: a record without a key was
            // never stored.
            if (held.value(keyColumn_).isNull() || now == stored.constEnd())
                return int(i);
            for (size_t k = 0; k < columns.size(); ++k) {
                const FieldDef& f = *writeColumns_[size_t(columns[k])];
                if (!sameStored(sql.fromDb(now->value(qsizetype(k)), f.type), held.value(columns[k]), f))
                    return int(i);
            }
        }
    }
    return -1;
}

// Saves the columns marked in `changed` and returns the record as it now stands. No value means
// that there was nothing to write or that the source has no stored columns to read back; a record
// gone or changed meanwhile is thrown as an error.
std::optional<Row> Source::update(const Row& old, const Row& row, const std::vector<bool>& changed)
{
    const TableDef* table = writeTable();
    if (!table || keyColumn_ < 0)
        throw ReadOnlyError(QStringLiteral("Zbioru danych nie można modyfikować."), ds_.name());
    const Dialect& sql = dialect();
    // The key and AutoInc fields are never written, even when marked as changed.
    const auto writes = [&](int c) {
        const FieldDef* f = writeColumns_[size_t(c)];
        return f && c != keyColumn_ && changed[size_t(c)] && f->type != FieldType::AutoInc;
    };
    // Taken from the old row, so the record is sought under the key it was read with.
    const QVariant key = old.value(keyColumn_);
    const QString returning = storedColumns();
    // Read in this transaction and nothing else here wrote the table since (a loop posting every
    // record of one action): only that no other computer wrote the record since is checked, by its
    // stored version where the engine tells one (SQLite lets no other computer write while the
    // transaction runs), and only the columns written are read back, by a text made once for each
    // set of columns written. A record another computer wrote meanwhile is saved as below.
    if (current(old)) {
        const bool versioned = versionColumn_ >= 0;
        std::vector<int> written;
        QVariantList binds;
        // One character for each column: with four columns, of which 1 and 3 are written, the mask
        // is "0101", and the statement is kept under it.
        QByteArray mask(width_, '0');
        for (int c = 0; c < width_ && c < int(writeColumns_.size()); ++c) {
            if (!writes(c))
                continue;
            written.push_back(c);
            binds << sql.toDb(row.value(c), writeColumns_[size_t(c)]->type);
            mask[c] = '1';
        }
        if (written.empty())
            return std::nullopt;
        // SQLite keeps a bound value as it is bound (each column's type takes the value the layer
        // binds for it unchanged), so the record as stored is the record written; a RETURNING
        // clause would cost the engine a table of its results for every statement.
        const bool readBack = sql.isPostgres();
        // A set of columns met for the first time gives an empty text here, which is filled once
        // and reused through the reference.
        QString& text = writeTexts_[mask];
        if (text.isEmpty()) {
            QStringList names, sets;
            for (int c : written) {
                names << sql.name(writeColumns_[size_t(c)]->name);
                sets << names.back() + QStringLiteral(" = ?");
            }
            text = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(sql.name(table->name), sets.join(QStringLiteral(", ")), sql.name(keyName_));
            if (versioned)
                text += QStringLiteral(" AND ") + sql.rowVersion() + QStringLiteral(" = ?");
            if (readBack) {
                if (versioned)
                    names << sql.rowVersion();
                text += QStringLiteral(" RETURNING ") + names.join(QStringLiteral(", "));
            }
        }
        // The binds follow the marks: the new values, the key, then the version read.
        binds << key;
        if (versioned)
            binds << old.value(versionColumn_);
        noteWrite(*table);
        std::optional<QVariantList> got;
        try {
            if (readBack) {
                got = db().firstRow(text, binds, table, int(written.size()) + (versioned ? 1 : 0));
            } else {
                QSqlQuery& q = db().statement(text);
                db().run(q, binds, table);
                // Asked before finish(), after which the query is no longer active and Qt gives
                // -1.
                const int n = q.numRowsAffected();
                q.finish();
                // An empty list stands for success; when no record was hit `got` stays without a
                // value.
                if (n > 0)
                    got = QVariantList();
            }
        } catch (const ForeignKeyError& e) {
            db().missingParent(e, *table, [&](const QString& field) { return valueOf(row, field); });
        }
        if (got) {
            // Built on the old row and not on the new one, so a column that was not written keeps
            // the value last read.
            Row out = old;
            for (size_t i = 0; i < written.size(); ++i)
                out[written[i]] = readBack ? sql.fromDb(got->value(qsizetype(i)), writeColumns_[size_t(written[i])]->type)
                                           : row.value(written[i]);
            // The write gave the record a new version; without taking it over, the next save of
            // this row would look like another computer's change.
            if (readBack && versioned)
                out[versionColumn_] = sql.fromDb(got->value(qsizetype(written.size())), FieldType::Text);
            return out;
        }
        // Without a version the key was the only condition, so no record hit means it is gone.
        // With one, it may also have been changed, and the full check below finds out which.
        if (!versioned)
            throw RecordDeletedError(kDeleted, table->name);
    }
    QStringList names, sets, same;
    std::vector<int> written;
    QVariantList binds, sameBinds;
    for (int c = 0; c < width_ && c < int(writeColumns_.size()); ++c) {
        if (!writes(c))
            continue;
        const FieldDef* f = writeColumns_[size_t(c)];
        const QString name = sql.name(f->name);
        names << name;
        sets << name + QStringLiteral(" = ?");
        written.push_back(c);
        binds << sql.toDb(row.value(c), f->type);
        const QVariant was = old.value(c);
        // "= ?" with a null is never true in SQL, so a null that was read is tested by IS NULL and
        // adds no bind. Changing Nazwa from null to "A" and Kwota from 5 to 7 gives "Nazwa IS NULL
        // AND Kwota = ?", with the binds "A", 7, the key, 5.
        if (was.isNull()) {
            same << name + QStringLiteral(" IS NULL");
        } else {
            same << name + QStringLiteral(" = ?");
            sameBinds << sql.toDb(was, f->type);
        }
    }
    if (sets.isEmpty())
        return std::nullopt;
    noteWrite(*table);
    // The record as stored after the write; none when no record was written.
    const auto write = [&](const QString& condition, const QVariantList& conditionBinds) {
        QVariantList all = binds;
        all << key << conditionBinds;
        try {
            // Something must be returned for a row to tell that the write hit, so the key stands
            // in when there are no stored columns.
            return db().firstRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4 RETURNING %5")
                                     .arg(sql.name(table->name), sets.join(QStringLiteral(", ")), sql.name(keyName_),
                                          condition, returning.isEmpty() ? sql.name(keyName_) : returning),
                                 all, table);
        } catch (const ForeignKeyError& e) {
            db().missingParent(e, *table, [&](const QString& field) { return valueOf(row, field); });
        }
    };
    // Another computer may have saved the record since it was read: the columns this save writes
    // must still hold what was read, checked as the record is written (and locked until the
    // transaction ends). Columns changed by nobody here stay as the other computer left them.
    std::optional<QVariantList> stored = write(QStringLiteral(" AND ") + same.join(QStringLiteral(" AND ")), sameBinds);
    // No record met the condition; why is found out by reading the written columns under a lock.
    if (!stored) {
        // Gone, changed, or holding what was read in another form of the same value (a date an
        // older program wrote as text): only the last is written after all.
        const auto now = db().firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                           .arg(names.join(QStringLiteral(", ")), sql.name(table->name),
                                                sql.name(keyName_), sql.lockRow()),
                                       {key}, table);
        if (!now)
            throw RecordDeletedError(kDeleted, table->name);
        for (size_t i = 0; i < written.size(); ++i) {
            const FieldDef& f = *writeColumns_[size_t(written[i])];
            // One real difference is enough to refuse the whole save, and the error names the
            // first such field.
            if (!sameStored(sql.fromDb(now->value(qsizetype(i)), f.type), old.value(written[i]), f))
                throw RecordChangedError(kChanged, table->name, f.name);
        }
        // The values were just found equal and the record cannot change before the transaction
        // ends, so the key alone is condition enough.
        stored = write(QString(), {});
        if (!stored)
            throw RecordDeletedError(kDeleted, table->name);
    }
    if (returning.isEmpty())
        return std::nullopt;
    return storedRow(*stored);
}

// Deletes by key alone: a record another computer has changed since it was read is deleted all the
// same, and only one already gone is an error.
void Source::remove(const Row& row)
{
    const TableDef* table = writeTable();
    if (!table || keyColumn_ < 0)
        throw ReadOnlyError(QStringLiteral("Zbioru danych nie można modyfikować."), ds_.name());
    const Dialect& sql = dialect();
    noteWrite(*table);
    QSqlQuery& q =
        db().statement(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sql.name(table->name), sql.name(keyName_)));
    try {
        db().run(q, {row.value(keyColumn_)}, table);
    } catch (const ForeignKeyError& e) {
        // A foreign key error here means that other records still refer to this one.
        db().childrenRemain(e, *table, row.value(keyColumn_));
    }
    // The number of deleted records has to be taken before finish() ends the query.
    const int n = q.numRowsAffected();
    q.finish();
    if (n == 0)
        throw RecordDeletedError(kDeleted, table->name);
}

// ---- Filters -------------------------------------------------------------------------------

namespace {

// normalise() wants a whole field definition where a filter knows only the type. Both callers
// catch the InvalidValueError, so the name given here is not shown by them.
FieldDef typed(FieldType type)
{
    FieldDef f;
    f.name = QStringLiteral("filtr");
    f.type = type;
    return f;
}

// Covers the six comparisons; filterSql deals with the other operators before it comes here.
const char* sqlOp(Filter::Op op)
{
    switch (op) {
    case Filter::Op::Eq: return " = ";
    case Filter::Op::Ne: return " <> ";
    case Filter::Op::Lt: return " < ";
    case Filter::Op::Le: return " <= ";
    case Filter::Op::Gt: return " > ";
    case Filter::Op::Ge: return " >= ";
    default: return " = ";
    }
}

// The three results of SQL logic. Unknown comes from a comparison with null and must stay apart
// from False, because Not turns False into True.
enum class Truth { False, True, Unknown };

// Only the sign of the result counts. Both values must be non-null; numbers and logical values are
// compared as doubles, and text by character codes, not by the rules of a language.
int compareValues(const QVariant& a, const QVariant& b, FieldType type)
{
    switch (type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Logical: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Blob: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: return a.toString().compare(b.toString());
    }
}

// Works out a filter tree for one row, whose values and types `value` supplies by field name. Both
// sides of And and Or are evaluated even when the left one decides, so an error that `value`
// throws for a field on the right is not hidden.
Truth evaluate(const Filter::Node* n, const std::function<std::pair<QVariant, FieldType>(const QString&)>& value)
{
    using Op = Filter::Op;
    switch (n->op) {
    case Op::And: {
        const Truth l = evaluate(n->left.get(), value), r = evaluate(n->right.get(), value);
        // One False settles And even beside an Unknown; only two Trues make it True.
        if (l == Truth::False || r == Truth::False)
            return Truth::False;
        return l == Truth::True && r == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Op::Or: {
        const Truth l = evaluate(n->left.get(), value), r = evaluate(n->right.get(), value);
        // One True settles Or even beside an Unknown; only two Falses make it False.
        if (l == Truth::True || r == Truth::True)
            return Truth::True;
        return l == Truth::False && r == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Op::Not: {
        // A Not with nothing under it is the opposite of the filter of every row, so no row
        // matches.
        if (!n->left)
            return Truth::False;
        const Truth t = evaluate(n->left.get(), value);
        // Unknown stays Unknown: "not Kwota = 5" on a row whose Kwota is null does not let the row
        // in.
        return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True);
    }
    default: break;
    }
    const auto [v, type] = value(n->field);
    if (n->op == Op::IsNull)
        return v.isNull() ? Truth::True : Truth::False;
    if (n->op == Op::NotNull)
        return v.isNull() ? Truth::False : Truth::True;
    if (v.isNull() || n->value.isNull() || !n->value.isValid())
        return Truth::Unknown;
    // The pattern is matched against the value's text before any conversion to the field's type,
    // as a pattern such as "12%" is no number.
    if (n->op == Op::Like) {
        const QString text = v.toString(), pattern = n->value.toString();
        const bool hit = n->caseInsensitive ? likeMatch(foldText(text), foldText(pattern)) : likeMatch(text, pattern);
        return hit ? Truth::True : Truth::False;
    }
    QVariant wanted;
    try {
        // Brings the filter's value to the field's type, since the field's type also decides how
        // the two are compared.
        wanted = normalise(n->value, typed(type));
    } catch (const InvalidValueError&) {
        // A value the type cannot take is False and not Unknown, so a Not above it lets the row
        // through; filterSql writes "(1 = 0)" for the same case.
        return Truth::False;
    }
    const int c = compareValues(v, wanted, type);
    bool hit = false;
    switch (n->op) {
    case Op::Eq: hit = c == 0; break;
    case Op::Ne: hit = c != 0; break;
    case Op::Lt: hit = c < 0; break;
    case Op::Le: hit = c <= 0; break;
    case Op::Gt: hit = c > 0; break;
    case Op::Ge: hit = c >= 0; break;
    default: break;
    }
    return hit ? Truth::True : Truth::False;
}

}  // namespace

// Writes the tree as a condition and appends one bind for each "?" it puts into the text. Left is
// written before right, so the binds stand in the order of the marks; the caller must place this
// text after whatever its earlier binds belong to.
QString filterSql(const Filter::Node* n, const std::function<ColumnRef(const QString&)>& resolve,
                  const Dialect& dialect, QVariantList& binds)
{
    using Op = Filter::Op;
    switch (n->op) {
    case Op::And:
    case Op::Or: {
        const QString l = filterSql(n->left.get(), resolve, dialect, binds);
        const QString r = filterSql(n->right.get(), resolve, dialect, binds);
        // The parentheses keep the tree's grouping: an Or under an And would otherwise be split by
        // the precedence of AND.
        return QStringLiteral("(%1 %2 %3)").arg(l, n->op == Op::And ? QStringLiteral("AND") : QStringLiteral("OR"), r);
    }
    case Op::Not:
        if (!n->left)
            return QStringLiteral("(1 = 0)");
        return QStringLiteral("(NOT %1)").arg(filterSql(n->left.get(), resolve, dialect, binds));
    default: break;
    }
    // The column's SQL comes from `resolve`, so a field name from the filter is not put into the
    // text directly.
    const ColumnRef col = resolve(n->field);
    if (n->op == Op::IsNull)
        return col.sql + QStringLiteral(" IS NULL");
    if (n->op == Op::NotNull)
        return col.sql + QStringLiteral(" IS NOT NULL");
    if (n->value.isNull() || !n->value.isValid())
        return QStringLiteral("(1 = 0)");
    if (n->op == Op::Like) {
        binds << n->value.toString();
        // Column and pattern are folded alike, or a pattern with capitals would miss. The
        // backslash is the escape character, so a pattern can hold a literal "%" as "\%".
        if (n->caseInsensitive)
            return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(dialect.fold(col.sql), dialect.fold(QStringLiteral("?")));
        return col.sql + QStringLiteral(" LIKE ? ESCAPE '\\'");
    }
    QVariant v;
    try {
        // Converted before it is bound; a failed conversion returns with no bind added, and its
        // text has no mark either.
        v = normalise(n->value, typed(col.type));
    } catch (const InvalidValueError&) {
        return QStringLiteral("(1 = 0)");
    }
    binds << dialect.toDb(v, col.type);
    const bool ordering = n->op != Op::Eq && n->op != Op::Ne;
    // Less and greater on text compare both sides through binaryText(), so the order does not hang
    // on the database's collation; = and <> leave the column as it is.
    if (isTextType(col.type) && ordering)
        return dialect.binaryText(col.sql) + QLatin1String(sqlOp(n->op)) + dialect.binaryText(QStringLiteral("?"));
    return col.sql + QLatin1String(sqlOp(n->op)) + QStringLiteral("?");
}

// Only True lets a row through; Unknown is dropped like False, as in a WHERE clause. The node must
// not be null, so callers test for an empty filter first.
bool filterMatches(const Filter::Node* node, const std::function<std::pair<QVariant, FieldType>(const QString&)>& value)
{
    return evaluate(node, value) == Truth::True;
}

}  // namespace kit::db::detail
