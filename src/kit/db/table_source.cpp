#include "kit/db/dataset_impl.h"
#include "kit/db/dataset_source.h"

namespace kit::db::detail {

namespace {

bool sameValues(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && a[i] != b[i])
            return false;
    }
    return true;
}
}  // namespace

TableSource::TableSource(Table& table) : Source(table), table_(table) {}

void TableSource::open()
{
    def_ = &table_.tableDef();
    const Dialect& sql = dialect();
    from_ = sql.name(def_->name);
    width_ = int(def_->fields.size());
    keyColumn_ = -1;
    types_.clear();
    columnSql_.clear();
    writeColumns_.clear();
    for (int c = 0; c < width_; ++c) {
        const FieldDef& f = def_->fields[c];
        types_.push_back(f.type);
        columnSql_.push_back(sql.name(f.name));
        writeColumns_.push_back(&f);
        if (f.type == FieldType::AutoInc && keyColumn_ < 0) {
            keyColumn_ = c;
            keyName_ = f.name;
        }
    }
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
        writeColumns_.push_back(nullptr);
    }
    QStringList select;
    for (const QString& c : columnSql_)
        select << c;
    select_ = select.join(QStringLiteral(", "));
    rebuild();
}

void TableSource::rebuild()
{
    const Dialect& sql = dialect();
    order_.clear();
    const QStringList fields = table_.orderFields();
    const IndexDef* index = nullptr;
    if (!table_.indexName().isEmpty())
        for (const IndexDef& i : def_->indexes)
            if (i.name.compare(table_.indexName(), Qt::CaseInsensitive) == 0)
                index = &i;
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
        part.expr = isTextType(part.type) ? sql.sortKey(columnSql_[size_t(part.column)], part.caseInsensitive)
                                          : columnSql_[size_t(part.column)];
        keyIncluded = keyIncluded || part.column == keyColumn_;
        order_.push_back(part);
    }
    if (!keyIncluded)
        order_.push_back({keyColumn_, FieldType::Integer, false, false, columnSql_[size_t(keyColumn_)]});
    QStringList parts;
    for (const OrderPart& p : order_)
        parts << p.expr + (p.descending ? sql.descending() : sql.ascending());
    orderSql_ = parts.join(QStringLiteral(", "));

    linkColumns_.clear();
    const QStringList links = table_.linkFields();
    for (const QString& l : links)
        linkColumns_.push_back(columnOf(l));
    linked_ = !linkColumns_.empty();
    linkValues_ = masterValues();
    linkNull_ = std::any_of(linkValues_.begin(), linkValues_.end(), [](const QVariant& v) { return v.isNull(); });

    filterSql_.clear();
    filterBinds_.clear();
    if (ds_.isFiltered() && !ds_.filter().isEmpty()) {
        auto resolve = [&](const QString& name) -> ColumnRef {
            const int c = columnOf(name);
            return {columnSql_[size_t(c)], types_[size_t(c)]};
        };
        filterSql_ = filterSql(ds_.filter().node(), resolve, sql, filterBinds_);
    }
    reset();
}

void TableSource::reset()
{
    pages_.clear();
    count_ = -1;
}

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
            v = normalise(v, def_->fields[linkColumns_[i]]);
        } catch (const InvalidValueError&) {
            v = QVariant();
        }
        out << v;
    }
    return out;
}

bool TableSource::masterMoved()
{
    if (!linked_)
        return false;
    QVariantList values = masterValues();
    if (sameValues(values, linkValues_))
        return false;
    linkValues_ = std::move(values);
    linkNull_ = std::any_of(linkValues_.begin(), linkValues_.end(), [](const QVariant& v) { return v.isNull(); });
    return true;
}

void TableSource::initLink(Row& row)
{
    if (!linked_)
        return;
    const QVariantList values = masterValues();
    for (size_t i = 0; i < linkColumns_.size(); ++i)
        row[linkColumns_[i]] = values.value(qsizetype(i));
}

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

std::vector<Row> TableSource::fetch(const QString& sql, const QVariantList& binds)
{
    const Dialect& d = dialect();
    std::vector<QVariantList> raw = db().rows(sql, binds, def_);
    std::vector<Row> out;
    out.reserve(raw.size());
    for (QVariantList& r : raw) {
        Row row;
        row.reserve(width_);
        for (int c = 0; c < width_; ++c)
            row.append(d.fromDb(r.value(c), types_[size_t(c)]));
        out.push_back(std::move(row));
    }
    return out;
}

const std::vector<Row>& TableSource::page(int index)
{
    auto it = pages_.find(index);
    if (it != pages_.end())
        return it->second;
    if (pages_.size() >= 64)
        pages_.clear();
    std::vector<Row> rows;
    if (!linkNull_) {
        QVariantList binds;
        const QString w = where(binds);
        binds << pageSize << index * pageSize;
        rows = fetch(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ? OFFSET ?").arg(select_, from_, w, orderSql_),
                     binds);
    }
    if (count_ < 0 && int(rows.size()) < pageSize && (index == 0 || !rows.empty()))
        count_ = index * pageSize + int(rows.size());
    return pages_.emplace(index, std::move(rows)).first->second;
}

int TableSource::count()
{
    if (count_ >= 0)
        return count_;
    if (linkNull_)
        return count_ = 0;
    page(0);
    if (count_ >= 0)
        return count_;
    QVariantList binds;
    const QString w = where(binds);
    count_ = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt();
    return count_;
}

const Row& TableSource::rowAt(int position)
{
    static const Row none;
    const std::vector<Row>& p = page(position / pageSize);
    const size_t i = size_t(position % pageSize);
    if (i < p.size())
        return p[i];
    // The table changed under the cursor (another computer): read again from scratch.
    reset();
    const std::vector<Row>& again = page(position / pageSize);
    return i < again.size() ? again[i] : none;
}

QString TableSource::paramExpr(const OrderPart& part) const
{
    return isTextType(part.type) ? dialect().sortKey(QStringLiteral("?"), part.caseInsensitive) : QStringLiteral("?");
}

int TableSource::position(const Row& row, bool* member)
{
    const QVariant key = row.value(keyColumn_);
    if (pages_.empty() && !linkNull_)
        page(0);
    for (const auto& [index, rows] : pages_)
        for (size_t j = 0; j < rows.size(); ++j)
            if (rows[j].value(keyColumn_) == key) {
                *member = true;
                return index * pageSize + int(j);
            }
    if (linkNull_) {
        *member = false;
        return 0;
    }
    const Dialect& sql = dialect();
    if (count_ >= 0 && count_ <= pageSize && pages_.count(0)) {
        *member = false;
    } else {
        QVariantList binds;
        QString w = where(binds);
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + columnSql_[size_t(keyColumn_)] +
             QStringLiteral(" = ?");
        binds << key;
        *member = db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt() > 0;
    }
    // The records before it in the order: lexicographic over the order, nulls first ascending.
    QVariantList binds;
    QString w = where(binds);
    QStringList terms;
    QVariantList termBinds;
    for (size_t i = 0; i < order_.size(); ++i) {
        QStringList conj;
        QVariantList conjBinds;
        for (size_t j = 0; j < i; ++j) {
            const OrderPart& p = order_[j];
            const QVariant v = row.value(p.column);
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
        if (!p.descending) {
            if (v.isNull())
                continue;
            conj << QStringLiteral("(%1 IS NULL OR %2 < %3)").arg(col, p.expr, paramExpr(p));
            conjBinds << sql.toDb(v, p.type);
        } else if (v.isNull()) {
            conj << col + QStringLiteral(" IS NOT NULL");
        } else {
            conj << QStringLiteral("%1 > %2").arg(p.expr, paramExpr(p));
            conjBinds << sql.toDb(v, p.type);
        }
        terms << QLatin1Char('(') + conj.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        termBinds << conjBinds;
    }
    if (terms.isEmpty())
        return 0;
    w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QLatin1Char('(') +
         terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    binds << termBinds;
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(from_, w), binds).toInt();
}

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
            conditions << QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(sql.fold(col), sql.fold(QStringLiteral("?")));
            binds << escapeLike(v.toString()) + QLatin1Char('%');
        } else if (text && options.caseInsensitive) {
            conditions << QStringLiteral("%1 = %2").arg(sql.fold(col), sql.fold(QStringLiteral("?")));
            binds << v.toString();
        } else if (text && options.partialKey) {
            conditions << QStringLiteral("substr(%1, 1, ?) = ?").arg(col);
            binds << int(v.toString().size()) << v.toString();
        } else {
            conditions << col + QStringLiteral(" = ?");
            binds << sql.toDb(v, types_[size_t(c)]);
        }
    }
    if (!conditions.isEmpty())
        w += (w.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + conditions.join(QStringLiteral(" AND "));
    return fetch(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT 1").arg(select_, from_, w, orderSql_), binds);
}

int TableSource::locate(const std::vector<int>& columns, const QVariantList& values, LocateOptions options)
{
    if (linkNull_)
        return -1;
    auto rows = firstMatch(columns, values, options);
    if (rows.empty())
        return -1;
    bool member = false;
    const int p = position(rows.front(), &member);
    return member ? p : -1;
}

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
