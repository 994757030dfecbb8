// What differs between the two engines in SQL text and stored values; nothing above the
// dataset layer sees it.
#pragma once

#include "kit/db/database.h"
#include "kit/db/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kit::db::detail {

// The hidden surrogate key of a table declared without NumerRec.
inline const QString hiddenKey = QStringLiteral("vk_key");
// The layer's own table holding the schema version.
inline const QString versionTable = QStringLiteral("vk_schema");

class Dialect {
public:
    explicit Dialect(Engine engine) : engine_(engine) {}
    Engine engine() const { return engine_; }
    bool isPostgres() const { return engine_ == Engine::PostgreSQL; }

    // PostgreSQL keeps unquoted names in lower case; names are quoted in that form so that
    // query texts written without quotes find them.
    QString name(const QString& identifier) const;
    QString columnType(const FieldDef& field) const;
    QString keyColumn(const QString& name) const;  // autoincrement primary key, never reused

    QString fold(const QString& expression) const;
    // The Polish alphabet's order (collation.h); the same text serves indexes, ORDER BY and the
    // key ranges of paging, so that the engine's index answers all three; one text on both engines.
    QString sortKey(const QString& expression, bool caseInsensitive) const;
    // Text compared by code point on both engines.
    QString binaryText(const QString& expression) const;
    QString ascending() const;   // nulls first, as SQLite does
    QString descending() const;  // nulls last

    QString indexName(const QString& table, const QString& index) const;
    // Ends a SELECT of one row that the running transaction is about to change: PostgreSQL locks
    // the row; SQLite's write transaction holds the whole file already.
    QString lockRow() const { return isPostgres() ? QStringLiteral(" FOR UPDATE") : QString(); }
    // The stored version of a row, read beside its columns: PostgreSQL's transaction that wrote
    // it (any write by anyone makes a new version; a lock does not). Empty: the engine tells none.
    QString rowVersion() const { return isPostgres() ? QStringLiteral("xmin::text") : QString(); }

    // Values as bound for the engine, and back as the field's type.
    QVariant toDb(const QVariant& value, FieldType type) const;
    QVariant fromDb(const QVariant& value, FieldType type) const;

private:
    Engine engine_;
};

// The value converted to the field's type; throws InvalidValueError when it cannot be.
// Empty texts become null; text is cut to `size` when size > 0.
QVariant normalise(const QVariant& value, const FieldDef& field);

// Case folding of the layer in C++, as Dialect::fold does it in SQL: ASCII and Polish letters.
QString foldText(const QString& text);
// SQL LIKE on folded or exact text, "%" and "_" wildcards, "\" escapes.
bool likeMatch(const QString& text, const QString& pattern);
QString escapeLike(const QString& text);

// ":Name" placeholders replaced by "?"; `names` receives them in order of appearance.
QString positionalSql(const QString& sql, QStringList* names);

bool isTextType(FieldType type);

}  // namespace kit::db::detail
