/*
 * Reads the rows of an SQL query into memory and serves them to the dataset by position. Opening
 * turns the text into positional form, decides whether it is read in parts and which table a live
 * query writes; a run then fixes the parameter values and reads the first part. Each part is
 * converted and appended to all_, and the indexes of the rows that pass the filter go to visible_,
 * so a position is an index into visible_, not into all_. A master's move only marks the rows
 * stale; the next method that needs rows runs the query again.
 */
#include "kit/db/dataset_impl.h"
#include "kit/db/dataset_source.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace kit::db::detail {

namespace {

// The tables a query names after FROM and JOIN, whose fields give its columns their types.
QList<const TableDef*> namedTables(const Schema& schema, const QString& sql)
{
    QList<const TableDef*> out;
    // Only the name directly after the word is taken; a subquery in parentheses gives nothing
    // there, but the FROM inside it is found in its turn.
    static const QRegularExpression re(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        // A name the schema does not know is passed over, and a table joined to itself is listed
        // once.
        if (const TableDef* t = schema.table(it.next().captured(1)))
            if (!out.contains(t))
                out << t;
    }
    return out;
}

// The one table of a query that can be edited: SELECT ... FROM <table> [WHERE ...] [ORDER BY ...].
QString liveTableOf(const QString& sql)
{
    // Group 1 is the column list, ending at the first FROM, group 2 the table, group 3 whatever
    // follows it.
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    static const QRegularExpression forbidden(QStringLiteral("\\b(JOIN|UNION|GROUP|HAVING|DISTINCT|INTERSECT|EXCEPT)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (forbidden.match(m.captured(1)).hasMatch() || forbidden.match(m.captured(3)).hasMatch())
        return {};
    // Only WHERE or ORDER may follow the table. In "FROM Osoby o WHERE ..." the rest begins with
    // the alias "o", so the query is refused, as is a second table after a comma.
    const QString rest = m.captured(3).trimmed();
    if (!rest.isEmpty() && !rest.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive) &&
        !rest.startsWith(QLatin1String("ORDER"), Qt::CaseInsensitive))
        return {};
    return m.captured(2);
}

// Used for the columns no table of the schema describes; a type not listed here is treated as
// text.
FieldType typeOfMeta(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldType::Float;
    case QMetaType::Bool: return FieldType::Logical;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return FieldType::Text;
    }
}

// A query can be read a part at a time only when its order is total (it ends with a key), so
// that every part continues where the last one stopped; any other is read whole.
bool readableInParts(const QString& sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    // open() appends LIMIT and OFFSET to the text, so a text with bounds of its own, a set
    // operation or a row lock is read whole.
    static const QRegularExpression bounded(QStringLiteral("\\b(LIMIT|OFFSET|FETCH|UNION|INTERSECT|EXCEPT|FOR\\s+UPDATE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The order must be the last thing in the text and hold no parentheses, so an ORDER BY inside
    // a subquery is not taken for it.
    static const QRegularExpression order(QStringLiteral("\\bORDER\\s+BY\\s+([^()]*?)\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression key(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?(NumerRec|%1)(\\s+(ASC|DESC))?$").arg(hiddenKey),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!select.match(sql).hasMatch() || bounded.match(sql).hasMatch())
        return false;
    const auto m = order.match(sql);
    if (!m.hasMatch())
        return false;
    // Only the last item of the order decides: "ORDER BY Nazwa, o.NumerRec DESC" can be read in
    // parts, "ORDER BY NumerRec, Nazwa" is read whole.
    return key.match(m.captured(1).split(QLatin1Char(',')).last().trimmed()).hasMatch();
}

// Nulls are compared by being null alone, so two nulls of different types are the same and do not
// cause another run.
bool sameParams(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull() || (!a[i].isNull() && a[i] != b[i]))
            return false;
    }
    return true;
}

}  // namespace

QuerySource::QuerySource(Query& query) : Source(query), query_(query) {}

void QuerySource::open()
{
    // One name is kept for each "?" in order, so a parameter used twice is bound twice and the
    // values line up with the marks.
    names_.clear();
    positional_ = positionalSql(query_.sql(), &names_);
    inParts_ = readableInParts(positional_);
    if (inParts_) {
        // The LIMIT has to continue the statement, so the end is stripped first: a text ending in
        // ";" and a newline loses the newline, then the semicolon.
        while (positional_.endsWith(QLatin1Char(';')) || positional_.endsWith(QLatin1Char(' ')) ||
               positional_.endsWith(QLatin1Char('\n')))
            positional_.chop(1);
        positional_ += QStringLiteral(" LIMIT ? OFFSET ?");
    }
    live_ = nullptr;
    // A live query is refused here, before any row is read, unless its one table is in the schema.
    if (query_.requestLive()) {
        const QString table = liveTableOf(query_.sql());
        live_ = table.isEmpty() ? nullptr : db().schema.table(table);
        if (!live_)
            throw DatasetStateError(
                QStringLiteral("Zapytanie %1 nie może być edytowane: musi wybierać z jednej tabeli programu.")
                    .arg(query_.name()),
                query_.name());
    }
    // A width of -1 equals no column count, so the first part read binds the fields anew.
    stale_ = true;
    width_ = -1;
    columnTypes_.clear();
    run();
}

// An open master's field of the same name comes before the value set on the query; while the
// master is closed, or has no such field, the set value is used.
QVariantList QuerySource::paramValues() const
{
    QVariantList out;
    DataSource* master = query_.masterSource();
    Dataset* m = master ? master->dataset() : nullptr;
    for (const QString& name : names_) {
        QVariant v = query_.param(name);
        if (m && m->isOpen())
            if (const Field* f = m->findField(name))
                v = f->value();
        out << v;
    }
    return out;
}

// The values come from lastParams_ and not from the master, so every part of one run is read with
// the same parameters even if the master has moved since. With no column to tell the type, the
// value's own type chooses how it is written for the engine.
QVariantList QuerySource::currentBinds() const
{
    QVariantList binds;
    const Dialect& sql = dialect();
    for (const QVariant& v : lastParams_) {
        switch (v.typeId()) {
        case QMetaType::QDate: binds << sql.toDb(v, FieldType::Date); break;
        case QMetaType::QTime: binds << sql.toDb(v, FieldType::Time); break;
        case QMetaType::QDateTime: binds << sql.toDb(v, FieldType::DateTime); break;
        case QMetaType::Bool: binds << sql.toDb(v, FieldType::Logical); break;
        default: binds << v;
        }
    }
    return binds;
}

// Compares the parameters as they are now with those of the last run, so a move of the master
// between records that agree in these fields costs no query. Without a master it answers false,
// whatever setParam has changed.
bool QuerySource::masterMoved()
{
    if (!query_.masterSource())
        return false;
    const QVariantList values = paramValues();
    if (sameParams(values, lastParams_))
        return false;
    stale_ = true;
    return true;
}

void QuerySource::run()
{
    // Fixed before readPart(), which binds lastParams_.
    lastParams_ = paramValues();
    all_.clear();
    visible_.clear();
    atEnd_ = false;
    nextPart_ = Query::firstPartSize;
    stale_ = false;
    readPart();
    readIn_ = 0;
    // Only a live query read inside a transaction, on an engine other than PostgreSQL, notes when
    // it was read. With readIn_ left at 0, current() answers false and Source::update takes its
    // full check.
    if (live_ && db().depth > 0 && !dialect().isPostgres()) {
        readIn_ = db().serial;
        readEpoch_ = db().epochNow();
        mark_ = liveWrites();
    }
}

// The counter kept under an empty name is added in, so a change in it ends current() just as a
// write to the table does.
quint64 QuerySource::liveWrites()
{
    return db().writesOf(live_->name) + db().writesOf(QString());
}

// The rows are judged together and not one by one: the same transaction and epoch must still be
// running and the write count must stand where the read, or the last post, left it. Source::update
// takes its short path only on true.
bool QuerySource::current(const Row& /*row*/)
{
    return readIn_ != 0 && db().depth > 0 && readIn_ == db().serial && db().epochNow() == readEpoch_ &&
           liveWrites() == mark_;
}

// `writes` is how many writes the post itself made. With mark_ at 7 and one write, 8 is expected;
// at 9 something else wrote too, and the rows stay not current until the next run.
bool QuerySource::posted(const Row& /*row*/, bool /*inserted*/, int writes)
{
    if (readIn_ != 0) {
        const quint64 now = liveWrites();
        if (now != mark_ + quint64(writes))
            readIn_ = 0;  // something else wrote the table meanwhile
        mark_ = now;
    }
    return false;
}

// The next part of the records (all of them for a query not read in parts).
void QuerySource::readPart()
{
    if (atEnd_)
        return;
    QVariantList binds = currentBinds();
    // The size asked for is kept before nextPart_ doubles, since the end is judged against it
    // below.
    const int limit = nextPart_;
    if (inParts_) {
        // The offset counts every row read, also those the filter hides. The parts ask for 50 rows
        // from 0, 100 from 50, 200 from 150, up to 1048576 rows a part.
        binds << limit << int(all_.size());
        nextPart_ = std::min(nextPart_ * 2, 1 << 20);
    }
    QSqlQuery& q = db().statement(positional_);
    db().run(q, binds);
    const QSqlRecord rec = q.record();
    std::vector<QVariantList> raw;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        raw.push_back(std::move(row));
    }
    q.finish();
    // A part shorter than asked is the last: 37 rows of 50 end the reading. Exactly 50 leave it
    // open, and the next part may come back empty.
    atEnd_ = !inParts_ || int(raw.size()) < limit;
    // The fields are bound from the first part; later parts and runs keep them as long as the
    // number of columns stays the same.
    if (width_ != int(rec.count()) || columnTypes_.empty()) {
        QStringList names;
        std::vector<QMetaType> types;
        for (int i = 0; i < rec.count(); ++i) {
            names << rec.fieldName(i);
            types.push_back(rec.field(i).metaType());
        }
        if (width_ != int(names.size()))
            bindFields(names, types, raw);
        // Text stands for the columns that have no field, so that each column has a type to
        // convert by.
        columnTypes_.assign(size_t(width_), FieldType::Text);
        for (Field* f : storedFields())
            columnTypes_[size_t(Field::Access::column(*f))] = f->type();
        // A hidden key has no field and would be left as text, and keys are compared and written
        // as whole numbers.
        if (keyColumn_ >= 0)
            columnTypes_[size_t(keyColumn_)] = FieldType::Integer;
    }
    const Dialect& sql = dialect();
    // Rows before this index have already been through the filter; only the new ones are tested.
    const size_t from = all_.size();
    all_.reserve(all_.size() + raw.size());
    // Each row read becomes the record in place: a large register is not copied once more.
    for (QVariantList& r : raw) {
        r.resize(width_);
        for (int c = 0; c < width_; ++c)
            r[c] = sql.fromDb(r[c], columnTypes_[size_t(c)]);
        all_.push_back(std::move(r));
    }
    applyFilter(from);
}

// Ties the columns the engine returned to the dataset's fields. A field that already exists is
// moved over as the same object, so pointers to it stay valid; a column without one gets a new
// field. It also finds the key column and, for a live query, which table field each column writes.
void QuerySource::bindFields(const QStringList& names, const std::vector<QMetaType>& engineTypes,
                             const std::vector<QVariantList>& raw)
{
    const Schema& schema = db().schema;
    const QList<const TableDef*> tables = live_ ? QList<const TableDef*>{live_} : namedTables(schema, query_.sql());
    auto& fields = query_.fields_;
    std::vector<std::unique_ptr<Field>> old = std::move(fields);
    fields.clear();
    auto takeOld = [&](const QString& name) -> std::unique_ptr<Field> {
        // A field is taken once: its place in `old` is then null, so a second column of the same
        // name gets a field of its own. Lookup fields are passed over, as no column feeds them.
        for (auto& f : old)
            if (f && !f->isLookup() && f->name().compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        return nullptr;
    };
    keyColumn_ = -1;
    keyName_.clear();
    writeColumns_.assign(size_t(names.size()), nullptr);
    QString liveKey;
    if (live_) {
        // The key of a live table is its AutoInc field, or the hidden key when it has none.
        liveKey = hiddenKey;
        for (const FieldDef& f : live_->fields)
            if (f.type == FieldType::AutoInc) {
                liveKey = f.name;
                break;
            }
    }
    for (int c = 0; c < int(names.size()); ++c) {
        const QString engineName = names[c];
        // The hidden key never becomes a field. It is remembered as the key only when the live
        // table has no AutoInc field.
        if (engineName.compare(hiddenKey, Qt::CaseInsensitive) == 0) {
            if (live_ && liveKey == hiddenKey) {
                keyColumn_ = c;
                keyName_ = hiddenKey;
            }
            continue;
        }
        const FieldDef* known = db().schemaField(engineName, tables);
        FieldDef def;
        if (known) {
            def = *known;
        } else {
            def.name = engineName;  // no table of the schema has it
            def.type = dialect().isPostgres() ? typeOfMeta(engineTypes[size_t(c)]) : FieldType::Text;
            // Without PostgreSQL the type is taken from the first value that is not null among the
            // rows just read; a column holding only nulls there stays text.
            if (!dialect().isPostgres()) {
                for (const QVariantList& r : raw)
                    if (!r.value(c).isNull()) {
                        def.type = typeOfMeta(r.value(c).metaType());
                        break;
                    }
            }
        }
        if (def.type == FieldType::AutoInc && !live_)
            def.type = FieldType::AutoInc;
        std::unique_ptr<Field> f = takeOld(def.name);
        if (f) {
            // Type and size follow the query, while what was already set on the field (format,
            // mask, required, limits) stays and only gaps are filled from the schema.
            FieldDef& kept = Field::Access::def(*f);
            kept.type = def.type;
            kept.size = def.size;
            if (kept.displayFormat.isEmpty())
                kept.displayFormat = def.displayFormat;
            if (kept.editMask.isEmpty())
                kept.editMask = def.editMask;
            if (!kept.required && def.required) {
                kept.required = true;
                kept.requiredMessage = def.requiredMessage;
            }
            // The limits are taken together with their message or not at all, so the message still
            // describes the limits in force.
            if (!kept.minValue && !kept.maxValue) {
                kept.minValue = def.minValue;
                kept.maxValue = def.maxValue;
                kept.constraintMessage = def.constraintMessage;
            }
        } else {
            f = std::make_unique<Field>(query_, def);
        }
        // The place among the fields and the column differ once a hidden key is skipped: with the
        // columns Nazwa, hidden key, Kwota, the field Kwota is at place 1 and reads column 2.
        Field::Access::bind(*f, int(fields.size()), c);
        fields.push_back(std::move(f));
        if (live_) {
            // A column the live table does not have, such as a computed one, leaves null here, and
            // the writing methods skip it.
            const FieldDef* target = live_->field(def.name);
            writeColumns_[size_t(c)] = target;
            if (target && target->name.compare(liveKey, Qt::CaseInsensitive) == 0) {
                keyColumn_ = c;
                keyName_ = target->name;
            }
        } else if (keyColumn_ < 0 && def.type == FieldType::AutoInc) {
            // In a query that is not live the first AutoInc column serves as the key, by which
            // position() finds a record again.
            keyColumn_ = c;
            keyName_ = def.name;
        }
    }
    // What is left had no column. Lookup fields go to the end with column -1; any other field was
    // expected by the program, so its absence is an error.
    for (auto& f : old) {
        if (!f)
            continue;
        if (!f->isLookup())
            throw DatasetStateError(
                QStringLiteral("%1: nie znaleziono pola \"%2\".").arg(query_.name(), f->name()), query_.name(), f->name());
        Field::Access::bind(*f, int(fields.size()), -1);
        fields.push_back(std::move(f));
    }
    // Updates and deletes address the record by its key, so a live query that does not select it
    // cannot be opened.
    if (live_ && keyColumn_ < 0)
        throw DatasetStateError(
            QStringLiteral("Zapytanie %1 nie może być edytowane: nie wybiera klucza tabeli.").arg(query_.name()),
            query_.name());
    width_ = int(names.size());
    query_.impl().reindex();
}

// From 0 the list is built anew; from a later index the passing rows are added after those already
// listed, which keeps positions given out earlier unchanged.
void QuerySource::applyFilter(size_t from)
{
    if (from == 0)
        visible_.clear();
    const bool filtering = query_.isFiltered() && !query_.filter().isEmpty();
    for (size_t i = from; i < all_.size(); ++i) {
        if (filtering) {
            const Row& row = all_[i];
            auto value = [&](const QString& name) -> std::pair<QVariant, FieldType> {
                const Field* f = query_.findField(name);
                // The value is read from the held row, so only a field with a column can be
                // filtered on; a lookup field or an unknown name is an error, not a row that
                // fails.
                if (!f || f->isLookup() || Field::Access::column(*f) < 0)
                    throw DatasetStateError(QStringLiteral("Nie znaleziono pola \"%1\".").arg(name), query_.name(), name);
                return {row.value(Field::Access::column(*f)), f->type()};
            };
            if (!filterMatches(query_.filter().node(), value))
                continue;
        }
        visible_.push_back(int(i));
    }
}

// The rows held are tested again without asking the database, unless they are stale; a run applies
// the new filter itself.
void QuerySource::filterChanged()
{
    if (stale_)
        run();
    else
        applyFilter(0);
}

// The exact count costs reading the query to its end; rows() gives what is known so far.
int QuerySource::count()
{
    if (stale_)
        run();
    while (!atEnd_)
        readPart();
    return int(visible_.size());
}

// Counts the passing rows read so far, which is the final number only once rowsExact() is true.
int QuerySource::rows()
{
    if (stale_)
        run();
    return int(visible_.size());
}

bool QuerySource::rowsExact()
{
    if (stale_)
        run();
    return atEnd_;
}

bool QuerySource::fetchMore()
{
    if (stale_)
        run();
    const size_t before = visible_.size();
    // A part may hold no row that passes the filter, so parts are read until one does or the end
    // is reached.
    while (!atEnd_ && visible_.size() == before)
        readPart();
    return visible_.size() > before;
}

// Reads as many parts as the position needs. A position outside the rows gives an empty row, by
// which Source::reach sees that nothing is there. The reference points into all_ and holds only
// until another part is read or the query runs again.
const Row& QuerySource::rowAt(int position)
{
    if (stale_)
        run();
    static const Row none;
    while (position >= int(visible_.size()) && !atEnd_)
        readPart();
    if (position < 0 || position >= int(visible_.size()))
        return none;
    return all_[size_t(visible_[size_t(position)])];
}

// Finds the place of a record after the rows have changed, by its key when there is one and by all
// its values otherwise. A null key matches nothing. When the record is absent the result is 0 and
// only `member` tells it from the first row.
int QuerySource::position(const Row& row, bool* member)
{
    if (stale_)
        run();
    for (size_t i = 0;; ++i) {
        while (i >= visible_.size() && !atEnd_)
            readPart();
        if (i >= visible_.size())
            break;
        const Row& r = all_[size_t(visible_[i])];
        const bool hit = keyColumn_ >= 0 ? (!row.value(keyColumn_).isNull() && r.value(keyColumn_) == row.value(keyColumn_))
                                         : r == row;
        if (hit) {
            *member = true;
            return int(i);
        }
    }
    *member = false;
    return 0;
}

// Compares columns[k] with values[k] row by row and returns the first position where all agree, or
// -1. A search without a match reads the query to its end.
int QuerySource::locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options)
{
    if (stale_)
        run();
    for (size_t i = 0;; ++i) {
        while (i >= visible_.size() && !atEnd_)
            readPart();
        if (i >= visible_.size())
            break;
        const Row& r = all_[size_t(visible_[i])];
        bool all = true;
        for (size_t k = 0; k < columns.size() && all; ++k) {
            const QVariant& have = r.value(columns[k]);
            const QVariant& want = values.value(qsizetype(k));
            // A null searched for matches only null, unlike in SQL, and a null in the row matches
            // nothing else.
            if (want.isNull()) {
                all = have.isNull();
            } else if (have.isNull()) {
                all = false;
            } else if (have.typeId() == QMetaType::QString) {
                QString h = have.toString(), w = want.toString();
                // Both sides are folded, so "kow" with both options finds "Kowalski". On values
                // that are not text neither option has an effect.
                if (options.caseInsensitive) {
                    h = foldText(h);
                    w = foldText(w);
                }
                all = options.partialKey ? h.startsWith(w) : h == w;
            } else {
                all = have == want;
            }
        }
        if (all)
            return int(i);
    }
    return -1;
}

// Searches like locate(), so a row the filter hides is not found; the row is copied out and
// outlives later reads.
std::optional<Row> QuerySource::lookup(const std::vector<int>& columns, const QVariantList& values)
{
    const int p = locate(columns, values, {});
    if (p < 0)
        return std::nullopt;
    return rowAt(p);
}

}  // namespace kit::db::detail
