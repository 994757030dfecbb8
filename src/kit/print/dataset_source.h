// A dataset of the dataset layer as the record source of a report's bands. Moving through the
// records moves the dataset's cursor, so its detail datasets follow as they do on screen.
#pragma once

#include "kit/print/record_source.h"

namespace kit::db {
class Dataset;
}

namespace kit::print {

class DatasetSource : public RecordSource {
public:
    explicit DatasetSource(kit::db::Dataset& dataset) : dataset_(dataset) {}

    kit::db::Dataset& dataset() const { return dataset_; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& field) const override;
    // The field's display text: its getText handler or display format.
    QString displayText(const QString& field) const override;

private:
    kit::db::Dataset& dataset_;
};

}  // namespace kit::print
