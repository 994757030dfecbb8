// A query of SQL text as a dataset, with named parameters taken from a master's fields.
//
// Query texts are plain SQL that both engines accept: unquoted names, ":Name" parameters,
// no "::" casts, Database::foldSql() for case-insensitive comparisons of text.
#pragma once

#include "kit/db/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

namespace kit::db {

namespace detail {
class QuerySource;
}  // namespace detail

// A query of SQL text with named parameters. An ordered query (its order ending with the key) is
// read a part at a time as it is scrolled; any other is read whole when opened. A live query over
// one table can be edited like that table.
class Query : public Dataset {
public:
    explicit Query(Database& database, const QString& sql = {});
    ~Query() override;

    void setSql(const QString& sql);  // while closed
    const QString& sql() const { return sql_; }
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    // Editable: the text must select from one table, its key included.
    void setRequestLive(bool live);
    bool requestLive() const { return live_; }

    // Runs a statement that returns no rows (INSERT, UPDATE, DELETE); the rows affected.
    int execSql();

    // The records read first of a query read in parts; each further part is twice the last.
    static constexpr int firstPartSize = 50;

protected:
    std::unique_ptr<detail::Source> createSource() override;

private:
    friend class detail::QuerySource;
    QString sql_;
    QList<std::pair<QString, QVariant>> params_;
    bool live_ = false;
    QString liveTable_;
};

}  // namespace kit::db
