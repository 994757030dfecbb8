// What every data-aware control shares: the binding to a data source and a field, the rule that
// the user's first change starts editing, the pending value written before a post, and where an
// error raised inside an event handler goes.
#pragma once

#include "kit/db/dataset.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace kit::forms {

// An event handler must not throw into Qt, so controls hand their errors here. The program
// installs its application-wide handler; without one the error is shown in the standard error box.
using ErrorReporter = std::function<void(const std::exception& error)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const std::exception& error);
// Runs a step whose error goes to reportError, as an uncaught one would.
template <class Step>
void reported(Step step)
{
    try {
        step();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

// A field's edit mask as the system writes it ("!99/99/9999;1;_": mask, literals kept, blank
// character; "/" and ":" the date and time separators) as a QLineEdit input mask. Empty for none.
QString inputMaskFor(const QString& editMask);

class BoundControl {
public:
    BoundControl();
    virtual ~BoundControl();
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;

    void setDataSource(kit::db::DataSource* source);
    kit::db::DataSource* dataSource() const;
    kit::db::Dataset* dataset() const;
    void setDataField(const QString& fieldName);
    const QString& dataField() const { return fieldName_; }
    // Null while unbound, closed, or when the dataset has no such field.
    kit::db::Field* field() const;

    // The control's own switch, on top of the field's and the dataset's read-only state.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    bool isEditing() const;  // the dataset is in Edit or Insert
    // The user may change the value now, or by starting an edit (autoEdit).
    bool canModify() const;
    // What a user's first change does: starts editing through the data source. False refuses the
    // change; an error on the way has been reported.
    bool beginChange();
    // A value typed but not yet written to the field.
    bool hasPendingValue() const { return modified_; }

protected:
    virtual void loadValue() = 0;  // show the field's current value
    virtual void stateUpdated() {}  // editing state or modifiability may have changed
    virtual void writeValue() {}   // put the pending value into the field; may throw

    void setPending(bool modified = true) { modified_ = modified; }
    // A change made in one step (a click, a pick from a list): starts editing, writes through
    // `write`, and shows the field again whether or not that worked.
    void applyChange(const std::function<void(kit::db::Field&)>& write);
    // Writes a pending value; an error is reported and the value stays pending (false).
    bool commit();
    void refresh();

private:
    class Link;
    friend class Link;
    bool concerns(const kit::db::Field* changed) const;

    std::unique_ptr<Link> link_;
    QString fieldName_;
    bool readOnly_ = false;
    bool modified_ = false;
};

}  // namespace kit::forms
