// What a report's detail bands run over: records read one after another, each field read by name
// as a value and as the text the source shows for it. The dataset layer plugs in through
// DatasetSource (dataset_source.h); ListSource holds records in memory.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

namespace kit::print {

class RecordSource {
public:
    virtual ~RecordSource();

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current record's field; past the end the last record stays current, as with datasets.
    // A field the source does not have is an error (kit::Error).
    virtual QVariant value(const QString& field) const = 0;
    virtual QString displayText(const QString& field) const = 0;
};

// Records in memory, each a list of values in the order of the field names. A source given a
// reader reads its records again at every first(), so that it can follow a master's record.
class ListSource : public RecordSource {
public:
    using Records = std::vector<QVariantList>;

    ListSource(QStringList fields, Records records = {});
    ListSource(QStringList fields, std::function<Records()> reader);

    void setRecords(Records records) { records_ = std::move(records); }
    const Records& records() const { return records_; }
    const QStringList& fields() const { return fields_; }
    int recNo() const { return eof_ && records_.empty() ? 0 : index_ + 1; }  // 1-based

    void first() override;
    void next() override;
    bool eof() const override { return eof_; }
    QVariant value(const QString& field) const override;
    // Numbers in the general form, dates dd.MM.yyyy, empty for null.
    QString displayText(const QString& field) const override;

private:
    int column(const QString& field) const;
    QStringList fields_;
    Records records_;
    std::function<Records()> reader_;
    int index_ = 0;
    bool eof_ = true;
};

}  // namespace kit::print
