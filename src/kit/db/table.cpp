/*
 * Keeps a table's name, fields, order and link to a master, and hands out the source that reads
 * its rows. Naming the table builds its field list from the schema or, failing that, from the
 * engine. While the table is open, a change of index or master fields rebuilds the source first
 * and then refreshes or relinks the dataset. The link fields are the leading fields of the current
 * order, so order and link have to be changed with each other in mind.
 */
#include "kit/db/table.h"

#include "kit/db/dataset_impl.h"

#include <algorithm>

namespace kit::db {

Table::Table(Database& database, const QString& tableName) : Dataset(database)
{
    if (!tableName.isEmpty())
        setTableName(tableName);
}

Table::~Table() = default;

void Table::setTableName(const QString& tableName)
{
    if (isOpen())
        throw DatasetStateError(QStringLiteral("Nie można zmienić tabeli otwartego zbioru danych (%1).").arg(label(*this)),
                                name_);
    tableName_ = tableName;
    // The definition read from the engine belongs to the old name and has to go before fields are
    // built for the new one.
    introspected_.reset();
    buildFields();
}

const TableDef& Table::tableDef() const
{
    if (const TableDef* def = db_.schema().table(tableName_))
        return *def;
    if (introspected_)
        return *introspected_;
    throw DatasetStateError(QStringLiteral("Nie znaleziono tabeli \"%1\".").arg(tableName_), name_);
}

void Table::buildFields()
{
    const TableDef* def = db_.schema().table(tableName_);
    // With the database closed the engine cannot be asked; only lookup fields remain, and
    // createSource() tries again.
    if (!def && db_.isOpen()) {
        if (auto found = db_.impl().introspect(tableName_))
            introspected_ = std::make_unique<TableDef>(*found);
        def = introspected_.get();
    }
    // Lookup fields stay; stored fields come from the definition.
    std::vector<std::unique_ptr<Field>> lookups;
    for (auto& f : fields_)
        if (f->isLookup())
            lookups.push_back(std::move(f));
    fields_.clear();
    if (def) {
        int column = 0;
        for (const FieldDef& fd : def->fields) {
            fields_.push_back(std::make_unique<Field>(*this, fd));
            // Stored fields come first, so a field's index equals its column number.
            Field::Access::bind(*fields_.back(), int(fields_.size()) - 1, column++);
        }
    }
    for (auto& f : lookups)
        fields_.push_back(std::move(f));
    d_->reindex();
}

void Table::setIndexName(const QString& indexName)
{
    indexName_ = indexName;
    // orderFields() prefers the list, so a name set later must empty it to take effect.
    indexFields_.clear();
    if (isOpen()) {
        static_cast<detail::TableSource&>(d_->src()).rebuild();
        refresh();
    }
}

void Table::setIndexFieldNames(const QString& fields)
{
    indexName_.clear();
    indexFields_ = splitFields(fields);
    if (isOpen()) {
        static_cast<detail::TableSource&>(d_->src()).rebuild();
        refresh();
    }
}

QStringList Table::orderFields() const
{
    if (!indexFields_.isEmpty())
        return indexFields_;
    if (indexName_.isEmpty())
        return {};
    for (const IndexDef& index : tableDef().indexes)
        if (index.name.compare(indexName_, Qt::CaseInsensitive) == 0)
            return index.fields;
    throw DatasetStateError(QStringLiteral("Tabela \"%1\" nie ma indeksu \"%2\".").arg(tableName_, indexName_), name_);
}

void Table::setLinkScope(const QString& sql, const QList<std::pair<QString, QVariant>>& params)
{
    linkScope_ = sql;
    linkScopeParams_ = params;
    // The new number makes the source read its scope again.
    ++linkScopeVersion_;
}

void Table::setMasterFields(const QString& masterFields)
{
    masterFields_ = splitFields(masterFields);
    if (isOpen()) {
        static_cast<detail::TableSource&>(d_->src()).rebuild();
        d_->relink();
    }
}

QStringList Table::linkFields() const
{
    if (!masterSource_ || masterFields_.isEmpty())
        return {};
    const QStringList order = orderFields();
    if (order.size() < masterFields_.size())
        throw DatasetStateError(
            QStringLiteral("Porządek tabeli \"%1\" nie ma pól łączących z nadrzędnym zbiorem danych.").arg(tableName_), name_);
    // Order A;B;C with two master fields links by A and B.
    return order.mid(0, masterFields_.size());
}

std::unique_ptr<detail::Source> Table::createSource()
{
    if (fields_.empty() || std::all_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->isLookup(); }))
        buildFields();
    return std::make_unique<detail::TableSource>(*this);
}

}  // namespace kit::db
