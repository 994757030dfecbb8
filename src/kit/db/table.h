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

    // A detail that follows many masters in turn (a report of a whole order): `sql` selects the
    // link values it will be given, one column, with ":Name" parameters. The records under all of
    // them are read in one statement when first asked for, and each master's are taken from
    // those, until the table is written, refiltered or opened again; a link value the scope does
    // not give is read as it comes. Empty (the default): each master's records are read as it
    // becomes current. Only for a link of one integer field.
    void setLinkScope(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {});

protected:
    std::unique_ptr<detail::Source> createSource() override;

private:
    friend class detail::TableSource;
    void buildFields();
    QString linkScope_;
    QList<std::pair<QString, QVariant>> linkScopeParams_;
    quint64 linkScopeVersion_ = 0;
    QString tableName_;
    QString indexName_;
    QStringList indexFields_;
    QStringList masterFields_;
    std::unique_ptr<TableDef> introspected_;
};

}  // namespace kit::db
