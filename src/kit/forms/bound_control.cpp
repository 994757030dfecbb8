/*
 * Ties a form control to one field of a dataset and carries values both ways. Dataset events reach
 * the private Link, which drops a pending value and has the control show the field again, or
 * passes on a change of state. Typed text is marked pending and written later, by commit or by the
 * Link just before a post; one-step changes go through applyChange at once. A subclass must mark
 * its text pending after beginChange, since a reload on the way clears the mark. The file also
 * translates edit masks and routes errors from event handlers.
 */
#include "kit/forms/bound_control.h"

#include "kit/error.h"
#include "kit/forms/dialogs.h"

namespace kit::forms {

namespace {

ErrorReporter& errorReporter()
{
    // Built on first use, so a reporter can be installed even while other static objects are still
    // being constructed.
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void setErrorReporter(ErrorReporter reporter) { errorReporter() = std::move(reporter); }

void reportError(const std::exception& error)
{
    if (errorReporter()) {
        errorReporter()(error);
        return;
    }
    if (const auto* e = dynamic_cast<const kit::Error*>(&error))
        Dialogs::error(e->message());
    else
        Dialogs::error(QString::fromUtf8(error.what()));
}

// For "!99/99/9999;1;_" the sections are "!99/99/9999", "1" and "_". The "!" is dropped, each 9
// becomes Qt's optional digit 0 and each slash a dot, which gives "00.00.0000;_".
QString inputMaskFor(const QString& editMask)
{
    // Sections are split at the semicolons that no backslash escapes.
    QStringList sections;
    QString part;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask[i];
        // The backslash is kept with its character, because the second loop needs the pair to
        // recognise a literal.
        if (c == QLatin1Char('\\') && i + 1 < editMask.size()) {
            part += c;
            part += editMask[++i];
        } else if (c == QLatin1Char(';')) {
            sections << part;
            part.clear();
        } else {
            part += c;
        }
    }
    sections << part;
    const QString mask = sections.value(0);
    if (mask.isEmpty())
        return {};
    const QString blankSection = sections.value(2);
    const QChar blank = blankSection.isEmpty() ? QLatin1Char('_') : blankSection[0];

    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};");
    QString out;
    // Escapes what Qt would read as mask syntax: a literal N gets a backslash before it, a literal
    // dash goes out unchanged.
    auto literal = [&](QChar c) {
        if (qtMeta.contains(c))
            out += QLatin1Char('\\');
        out += c;
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case '!': break;  // leading blanks: Qt keeps every position anyway
        case '>': out += QLatin1Char('>'); break;
        // "<>" ends case conversion, which Qt writes as "!". The pair is tested first, or its "<"
        // would switch lower case on.
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '\\':
            if (i + 1 < mask.size())
                literal(mask[++i]);
            break;
        case 'L': out += QLatin1Char('A'); break;
        case 'l': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case 'C': out += QLatin1Char('X'); break;
        case 'c': out += QLatin1Char('x'); break;
        // The two digits swap: a required digit is 0 here and 9 in Qt, an optional one is 9 here
        // and 0 in Qt.
        case '0': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '#': out += QLatin1Char('#'); break;
        case '/': out += QLatin1Char('.'); break;  // the program's date separator
        case ':': out += QLatin1Char(':'); break;
        case '_': out += QLatin1Char(' '); break;
        default: literal(c); break;
        }
    }
    return out + QLatin1Char(';') + blank;
}

// ---- BoundControl --------------------------------------------------------------------------

class BoundControl::Link : public kit::db::DataLink {
public:
    explicit Link(BoundControl& owner) : owner_(owner) {}

    void activeChanged() override { reload(true); }
    void dataSetChanged() override { reload(true); }
    void dataSetScrolled() override { reload(false); }
    void recordChanged(const kit::db::Field* field) override
    {
        if (owner_.concerns(field))
            reload(false);
    }
    void stateChanged() override { owner_.stateUpdated(); }
    void updateData() override
    {
        // Throwing here refuses the post: the record stays in editing with the text shown.
        if (!owner_.modified_ || !owner_.isEditing())
            return;
        // If this throws, modified_ stays set and the next post tries the same text again.
        owner_.writeValue();
        owner_.modified_ = false;
    }

private:
    void reload(bool withState)
    {
        owner_.modified_ = false;
        owner_.loadValue();
        if (withState)
            owner_.stateUpdated();
    }
    BoundControl& owner_;
};

// Link is defined only in this file, so the constructor and destructor must be here too, where
// unique_ptr sees the complete type.
BoundControl::BoundControl() : link_(std::make_unique<Link>(*this)) {}
BoundControl::~BoundControl() = default;

void BoundControl::setDataSource(kit::db::DataSource* source)
{
    if (link_->dataSource() == source)
        return;
    link_->setDataSource(source);
    refresh();
}

kit::db::DataSource* BoundControl::dataSource() const { return link_->dataSource(); }
kit::db::Dataset* BoundControl::dataset() const { return link_->dataset(); }

void BoundControl::setDataField(const QString& fieldName)
{
    fieldName_ = fieldName;
    refresh();
}

// Looked up by name on each call, so no stored pointer can outlive a field when the dataset or the
// name changes.
kit::db::Field* BoundControl::field() const
{
    kit::db::Dataset* ds = link_->dataset();
    if (!ds || !ds->isOpen() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

void BoundControl::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    stateUpdated();
}

bool BoundControl::isEditing() const
{
    const auto s = link_->dataSource() ? link_->dataSource()->state() : kit::db::DatasetState::Inactive;
    return s == kit::db::DatasetState::Edit || s == kit::db::DatasetState::Insert;
}

bool BoundControl::canModify() const
{
    const kit::db::Field* f = field();
    if (!f || readOnly_ || f->isReadOnly() || !f->dataset().canModify())
        return false;
    return isEditing() || link_->dataSource()->autoEdit();
}

bool BoundControl::beginChange()
{
    if (!canModify())
        return false;
    if (isEditing())
        return true;
    try {
        return link_->dataSource()->edit();
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

void BoundControl::applyChange(const std::function<void(kit::db::Field&)>& write)
{
    if (!beginChange()) {
        loadValue();
        return;
    }
    // The one-step value replaces typed text. With the mark gone, updateData can't write the old
    // text over the new value.
    modified_ = false;
    try {
        if (kit::db::Field* f = field())
            write(*f);
    } catch (const std::exception& e) {
        reportError(e);
    }
    loadValue();
}

// True also when nothing was written, because no value is pending or the record isn't in editing.
// Callers take only false as a refusal.
bool BoundControl::commit()
{
    if (!modified_ || !isEditing())
        return true;
    try {
        writeValue();
        modified_ = false;
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

void BoundControl::refresh()
{
    // Cleared first, because a stateUpdated override may reload only while no value is pending, as
    // DbEdit's does.
    modified_ = false;
    loadValue();
    stateUpdated();
}

// A null pointer concerns every control, even one without a field. For a looked-up field with the
// key field "ClientId", a change of "CLIENTID" counts as well.
bool BoundControl::concerns(const kit::db::Field* changed) const
{
    if (!changed)
        return true;
    const kit::db::Field* mine = field();
    if (!mine)
        return false;
    if (changed == mine)
        return true;
    // A looked-up value follows its key fields.
    if (const auto* lookup = mine->lookup())
        return lookup->keyFields.contains(changed->name(), Qt::CaseInsensitive);
    return false;
}

}  // namespace kit::forms
