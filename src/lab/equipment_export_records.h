// The records of a dataset as an RTF export reads them, each record's placeholders given by
// the export.
#pragma once

#include "core/rtf_export.h"
#include "kit/db/dataset.h"

#include <functional>
#include <utility>

class DatasetRecords : public ExportRecords {
public:
    DatasetRecords(kit::db::Dataset& zbior, std::function<RtfPlaceholders(kit::db::Dataset&, int lp)> znaczniki)
        : zbior_(zbior), znaczniki_(std::move(znaczniki))
    {
    }
    void Pierwszy() override { zbior_.first(); }
    int RecordCount() override { return zbior_.recordCount(); }
    void NextOne() override { zbior_.next(); }
    RtfPlaceholders Placeholders(int lp) override { return znaczniki_(zbior_, lp); }

private:
    kit::db::Dataset& zbior_;
    std::function<RtfPlaceholders(kit::db::Dataset&, int)> znaczniki_;
};

// A flag that is set (an empty one is not).
inline bool IsTrue(kit::db::Dataset& d, const QString& pole)
{
    const QVariant v = d.fieldByName(pole).value();
    return !v.isNull() && v.toBool();
}
// The field's value as text.
inline QString Tekst(kit::db::Dataset& d, const QString& pole)
{
    return d.fieldByName(pole).value().toString();
}
