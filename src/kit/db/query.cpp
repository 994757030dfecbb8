/*
 * Keeps a query's text, parameters and live flag; reading is left to the source made in
 * createSource, which takes them from here when it opens or runs.
 */
#include "kit/db/query.h"

#include "kit/db/dataset_impl.h"

namespace kit::db {

Query::Query(Database& database, const QString& sql) : Dataset(database), sql_(sql) {}
Query::~Query() = default;

void Query::setSql(const QString& sql)
{
    if (isOpen())
        close();
    sql_ = sql;
}

// The parser gives a name for each place a parameter stands; repeats are dropped ignoring case and
// the first spelling stays, so ":Nr" and ":NR" give one "Nr".
QStringList Query::paramNames() const
{
    QStringList names;
    detail::positionalSql(sql_, &names);
    QStringList unique;
    for (const QString& n : names)
        if (!unique.contains(n, Qt::CaseInsensitive))
            unique << n;
    return unique;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    // No name in the text matched so far, so the value is kept even if the text never uses it.
    params_.append({name, value});
}

QVariant Query::param(const QString& name) const
{
    for (const auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return QVariant();
}

void Query::setRequestLive(bool live)
{
    if (isOpen())
        throw DatasetStateError(QStringLiteral("Zapytanie %1 jest otwarte.").arg(label(*this)), name_);
    live_ = live;
}

int Query::execSql()
{
    Params params;
    for (const QString& n : paramNames()) {
        QVariant v = param(n);
        // A master's field of the same name wins over the value given by setParam.
        if (masterSource_ && masterSource_->dataset())
            if (Field* f = masterSource_->dataset()->findField(n))
                v = f->value();
        params.append({n, v});
    }
    const int n = db_.execute(sql_, params);
    return n;
}

std::unique_ptr<detail::Source> Query::createSource() { return std::make_unique<detail::QuerySource>(*this); }

}  // namespace kit::db
