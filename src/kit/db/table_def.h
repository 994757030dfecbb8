// Declarations of a table's fields and indexes, as the subsystem that owns the table gives them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kit::db {

enum class FieldType {
    AutoInc,   // the key NumerRec: INTEGER PRIMARY KEY AUTOINCREMENT, never reused
    Text,      // text(size); longer text is cut to size, as the original engine did
    Integer,
    Float,     // double
    Logical,   // three-valued: NULL stays distinct from false
    Date,
    Time,
    DateTime,
    Memo,
    Blob,      // picture
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                    // Text only
    bool required = false;
    QString requiredMessage;         // shown when a required field is left empty
    std::optional<double> minValue;  // constraint on numbers
    std::optional<double> maxValue;
    QString constraintMessage;       // shown when the constraint fails
    QVariant defaultValue;           // set on a new record
    QString displayFormat;           // e.g. "0.00"; formatted by the program's one formatter
    QString editMask;
    QString displayLabel;            // grid column title when it differs from the name
};

struct IndexDef {
    QString name;                  // the name the system uses ("" for the primary index)
    QStringList fields;
    bool unique = false;
    bool caseInsensitive = false;  // folds Polish letters too
    bool descending = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const
    {
        for (const auto& f : fields)
            if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }
};

// A link between tables that the database enforces: every non-empty `field` of `table` names an
// existing row of `parentTable` by its key `parentField`. A parent row is deleted only after its
// children (the program's cascades delete them first).
struct ForeignKeyDef {
    QString table;
    QString field;
    QString parentTable;
    QString parentField = QStringLiteral("NumerRec");
    QString parentLabel;  // what the user calls a parent row ("klient"); the table's name when empty
};

// Small builders so that table declarations read like the tables in the documents.
inline FieldDef field(const QString& name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}
inline FieldDef autoInc(const QString& name) { return field(name, FieldType::AutoInc); }
inline FieldDef text(const QString& name, int size) { return field(name, FieldType::Text, size); }
inline FieldDef integer(const QString& name) { return field(name, FieldType::Integer); }
inline FieldDef number(const QString& name) { return field(name, FieldType::Float); }
inline FieldDef logical(const QString& name) { return field(name, FieldType::Logical); }
inline FieldDef date(const QString& name) { return field(name, FieldType::Date); }
inline FieldDef time(const QString& name) { return field(name, FieldType::Time); }
inline FieldDef dateTime(const QString& name) { return field(name, FieldType::DateTime); }
inline FieldDef memo(const QString& name) { return field(name, FieldType::Memo); }
inline FieldDef blob(const QString& name) { return field(name, FieldType::Blob); }

inline FieldDef required(FieldDef f, const QString& message = {})
{
    f.required = true;
    f.requiredMessage = message;
    return f;
}

}  // namespace kit::db
