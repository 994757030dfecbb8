// The records of a dataset as an RTF export reads them, each record's placeholders given by
// the export.
#pragma once

#include "core/rtf_export.h"
#include "kit/db/dataset.h"

#include <functional>
#include <utility>

class DatasetRecords : public ExportRecords {
public:
    DatasetRecords(kit::db::Dataset& dataset,
                   std::function<RtfPlaceholders(kit::db::Dataset&, int ordinal)> placeholders)
        : dataset_(dataset), placeholders_(std::move(placeholders))
    {
    }
    void Pierwszy() override { dataset_.first(); }
    int RecordCount() override { return dataset_.recordCount(); }
    void NextOne() override { dataset_.next(); }
    RtfPlaceholders Placeholders(int ordinal) override { return placeholders_(dataset_, ordinal); }

private:
    kit::db::Dataset& dataset_;
    std::function<RtfPlaceholders(kit::db::Dataset&, int)> placeholders_;
};

// A flag that is set (an empty one is not).
inline bool IsTrue(kit::db::Dataset& d, const QString& field)
{
    const QVariant v = d.fieldByName(field).value();
    return !v.isNull() && v.toBool();
}
// The field's value as text.
inline QString Tekst(kit::db::Dataset& d, const QString& field)
{
    return d.fieldByName(field).value().toString();
}
