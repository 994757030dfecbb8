// A table of the database as a dataset: its fields from the schema, its order by an index, its
// link to a master.
#pragma once

#include "kit/db/dataset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kit::db {

namespace detail {
class TableSource;
}  // namespace detail

// A table of the database, in the order of one of its indexes.
class Table : public Dataset {
public:
    explicit Table(Database& database, const QString& tableName = {});
    ~Table() override;

    // The table may be chosen at run time (while closed); fields come from the database's schema,
    // or from the engine for a table the schema does not declare.
    void setTableName(const QString& tableName);
    const QString& tableName() const { return tableName_; }
    const TableDef& tableDef() const;

    // Order: a named index of the table's definition ("" the primary order, by key), or a list
    // of fields ("A;B"). The record's key always ends the order.
    void setIndexName(const QString& indexName);
    const QString& indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields);
    QStringList orderFields() const;

    // Detail link: the master's fields ("NumerRec") whose values the first fields of this table's
    // order must hold. A new record takes them from the master.
    void setMasterFields(const QString& masterFields);
    const QStringList& masterFields() const { return masterFields_; }
    QStringList linkFields() const;

protected:
    std::unique_ptr<detail::Source> createSource() override;

private:
    friend class detail::TableSource;
    void buildFields();
    QString tableName_;
    QString indexName_;
    QStringList indexFields_;
    QStringList masterFields_;
    std::unique_ptr<TableDef> introspected_;
};

}  // namespace kit::db
