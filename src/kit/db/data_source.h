// What controls, grid models and details bind to: a data source over a dataset, and the links
// that hear of the dataset's changes through it.
#pragma once

#include <QList>
#include <QObject>

namespace kit::db {

class Dataset;
class DataSource;
class Field;

// A dataset's state, which its data sources tell too.
enum class DatasetState { Inactive, Browse, Edit, Insert };

// What a control, a grid model or a detail dataset uses to hear of a dataset's changes.
// updateData() may throw to refuse a post (a control holding text that is no value).
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    Dataset* dataset() const;
    bool active() const;  // the dataset is open

    virtual void activeChanged() {}                   // opened or closed
    virtual void dataSetChanged() {}                  // the records changed: read everything again
    virtual void dataSetScrolled() {}                 // another record became current
    virtual void recordChanged(const Field* /*field*/) {}  // a field of the current record (nullptr: all)
    virtual void stateChanged() {}                    // browse, edit, insert
    virtual void updateData() {}                      // before a post: write pending text to the fields
    // Links that are not controls (details, lookups) keep following while controls are disabled.
    virtual bool isControl() const { return true; }

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

// What controls bind to.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    DatasetState state() const;

    // What a bound control calls on its first change: starts editing when the dataset is browsing
    // and autoEdit is on. True when the dataset then takes values. Throws ReadOnlyError and the
    // like as Dataset::edit does.
    bool edit();

    const QList<DataLink*>& links() const { return links_; }
    struct Access;

signals:
    void stateChanged();
    void dataChanged();     // the records changed
    void currentChanged();  // another record, or a value of the current one

private:
    friend class DataLink;
    friend struct Access;
    Dataset* dataset_ = nullptr;
    bool autoEdit_ = true;
    QList<DataLink*> links_;
};

}  // namespace kit::db
