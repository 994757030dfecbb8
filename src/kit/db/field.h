// One field of a dataset: its definition and settings, its value in the current record, and
// the texts controls show and take.
//
// Values: an empty field is a null QVariant (never 0, false or ""; an empty text is null).
// Integer and AutoInc fields hold int, Float double, Logical bool, Text and Memo QString,
// Date QDate, Time QTime, DateTime QDateTime, Blob QByteArray.
#pragma once

#include "kit/db/table_def.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>

namespace kit::db {

class Dataset;

// One field of a dataset. Its settings (display format, handlers, required flag) belong to the
// dataset and survive closing and reopening it.
class Field {
public:
    Field(Dataset& dataset, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return dataset_; }
    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int size() const { return def_.size; }
    int index() const { return index_; }
    const FieldDef& def() const { return def_; }

    bool isRequired() const { return def_.required; }
    void setRequired(bool required, const QString& message = {});
    const QString& displayFormat() const { return def_.displayFormat; }
    void setDisplayFormat(const QString& format);  // "0.00", "0.00#", "dd/mm/yyyy"
    const QString& editMask() const { return def_.editMask; }
    void setEditMask(const QString& mask);
    QString displayLabel() const { return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel; }
    void setDisplayLabel(const QString& label);
    bool isReadOnly() const;  // AutoInc and lookup fields are always
    void setReadOnly(bool readOnly);

    // The current record's value; in Edit or Insert the value being edited.
    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    // Only in Edit or Insert. Converts to the field's type; text longer than the size is cut.
    // A lookup field takes the key of the lookup row whose result is `value`.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    QVariant oldValue() const;  // the value before the edit began

    QString asString() const;  // the value in the program's forms, no display format
    int asInteger() const;     // 0 when empty
    double asFloat() const;    // 0 when empty
    bool asBoolean() const;    // false when empty
    QDate asDate() const;      // invalid when empty
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Texts for controls and grids: the getText handler when set, else the display format
    // (numbers through the program's one formatter, dates dd.MM.yyyy).
    QString displayText() const;
    QString editText() const;
    // Entry text: the setText handler when set, else parsed in the program's forms (decimal
    // comma, dd.MM.yyyy); "" empties the field. Throws InvalidValueError for a text that is no value.
    void setText(const QString& text);

    std::function<QString(const Field& field, bool forDisplay)> onGetText;
    std::function<void(Field& field, const QString& text)> onSetText;

    struct Lookup {
        QStringList keyFields;        // of this dataset
        Dataset* dataset = nullptr;   // where the value is looked up (its filter, link, parameters hold)
        QStringList lookupKeyFields;  // of the lookup dataset
        QString resultField;          // of the lookup dataset
    };
    bool isLookup() const { return lookup_ != nullptr; }
    const Lookup* lookup() const { return lookup_.get(); }

    // The layer's own wiring (dataset_impl.h).
    struct Access;

private:
    friend struct Access;
    Dataset& dataset_;
    FieldDef def_;
    int index_ = -1;
    bool readOnly_ = false;
    int column_ = -1;  // position in the record; -1 for a lookup field
    std::unique_ptr<Lookup> lookup_;
};

}  // namespace kit::db
