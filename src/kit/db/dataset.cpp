/*
 * Keeps a current record over the rows a source supplies, with a buffer for the record being
 * edited or inserted, and tells attached links and handlers what happened. Moves first post or
 * cancel pending records, here and in detail datasets, then set the position and send a notice.
 * Field reads go through activeRow(), which picks a temporarily set row, the buffer or the current
 * record. Saving runs in a transaction, after which the source says whether its held rows still
 * stand or must be read again. The position may be unknown for a while; resolve() then finds it by
 * the record's key.
 */
#include "kit/db/dataset.h"

#include "kit/db/dataset_impl.h"
#include "kit/db/held_records.h"
#include "kit/db/query.h"
#include "kit/text/numbers.h"

#include <algorithm>
#include <limits>

namespace kit::db {

// Returns the number by which remove() finds the rule. The counter grows with each addition, so
// removing a rule neither renumbers the others nor frees its number for a later one.
int DatasetEvent::add(Handler rule)
{
    rules_.emplace_back(nextId_, std::move(rule));
    return nextId_++;
}

// A number that no rule carries removes nothing, so removing twice does no harm.
void DatasetEvent::remove(int id)
{
    std::erase_if(rules_, [id](const auto& r) { return r.first == id; });
}

// Rules run in the order they were added and the own handler comes last. An exception from one of
// them skips those after it and reaches the caller.
void DatasetEvent::operator()(Dataset& d) const
{
    // Copies: a handler may add or remove handlers while it runs.
    const auto rules = rules_;
    const Handler own = own_;
    for (const auto& r : rules)
        r.second(d);
    if (own)
        own(d);
}

namespace detail {
void reloadAfterRollback(Dataset& dataset) { dataset.impl().reloadAfterRollback(); }
// From here on the dataset leaves the database's lists alone when destroyed, and open() refuses to
// run.
void orphan(Dataset& dataset) { dataset.impl().orphaned = true; }
}  // namespace detail

// ---- Dataset::Impl -------------------------------------------------------------------------

namespace {
// A detail's link to its master: it follows every move and posts the detail's pending record
// before the master leaves its own.
class MasterLink : public DataLink {
public:
    explicit MasterLink(Dataset& detail) : detail_(detail) {}
    // Not being a control, the link still gets its notices between disableControls() and
    // enableControls(), so details keep following a master that a loop walks with its controls
    // disabled.
    bool isControl() const override { return false; }
    void activeChanged() override { follow(); }
    void dataSetChanged() override { follow(); }
    void dataSetScrolled() override { follow(); }
    void recordChanged(const Field* field) override
    {
        // A field the link takes nothing from leaves the detail where it is.
        if (field && detail_.isOpen() && !detail_.impl().src().takesFrom(*field))
            return;
        follow();
    }

    Dataset& detail_;

private:
    // Several notices may arrive for one move of the master. followMaster() returns at once when
    // the source reports that the master's values did not change, so the extra ones cause no
    // reading.
    void follow()
    {
        if (detail_.isOpen())
            detail_.impl().followMaster();
    }
};
}  // namespace

void Dataset::Impl::requireOpen() const
{
    if (!self.isOpen())
        throw DatasetStateError(QStringLiteral("Nie można wykonać operacji na zamkniętym zbiorze danych (%1).").arg(label(self)),
                                self.name());
}

void Dataset::Impl::requireEditing(const Field& field) const
{
    requireOpen();
    if (self.state_ != DatasetState::Edit && self.state_ != DatasetState::Insert)
        throw DatasetStateError(
            QStringLiteral("Zbiór danych %1 nie jest w trybie edycji ani wstawiania.").arg(label(self)), self.name(),
            field.name());
}

// Turns an unknown position into a real one. If the source still has the record, its place is
// taken and `current` stays as it is. Otherwise the row at the estimated place becomes current,
// except for a record marked gone, which keeps its own values. With no rows at all the position is
// -1 and `current` is empty.
void Dataset::Impl::resolve()
{
    settle();
    if (pos != unknown)
        return;
    bool member = false;
    const int p = source->position(current, &member);
    if (member) {
        pos = p;
        return;
    }
    const int at = source->reach(std::max(p, 0));
    if (gone) {
        pos = at;  // shown where it stood; never another record
        return;
    }
    if (at < 0) {
        pos = -1;
        current.clear();
    } else {
        pos = at;
        current = source->rowAt(at);
    }
}

int Dataset::Impl::positionNow()
{
    resolve();
    return pos;
}

// Expects a position that exists. The bof and eof flags are left to the caller, as the right
// values depend on the kind of move. The shift count is taken before rowAt(), since the read
// itself may change it.
void Dataset::Impl::moveTo(int p)
{
    const quint64 shifts = source->shifts();
    current = source->rowAt(p);
    // Reading may have corrected the estimate: the record's place is found again by its key.
    pos = source->shifts() == shifts ? p : unknown;
    gone = false;
    unplaced = false;
}

// On an empty set bof and eof are both true; with at least one record just bof is. An earlier mark
// of a deleted record is dropped, because another record now becomes current.
void Dataset::Impl::placeFirst()
{
    gone = false;
    unplaced = false;
    if (source->reach(0) < 0) {
        pos = -1;
        current.clear();
        self.eof_ = true;
    } else {
        moveTo(0);
        self.eof_ = false;
    }
    self.bof_ = true;
}

void Dataset::Impl::notify(Note note, const Field* field)
{
    const bool disabled = self.disableCount_ > 0;
    // UpdateData and CheckBrowseMode are requests and not news of a change, so they leave nothing
    // to repaint. The other notes set the flag that enableControls() later turns into a single
    // Changed.
    if (disabled && note != Note::UpdateData && note != Note::CheckBrowseMode)
        pendingControls = true;
    // Snapshots, as a handler may add or remove sources and links; const, so that walking them
    // shares the lists instead of copying them.
    const QList<DataSource*> notified = sources;
    for (DataSource* s : notified) {
        const QList<DataLink*> links = DataSource::Access::links(*s);
        for (DataLink* link : links) {
            // A handler called earlier in this loop may have removed the link, and perhaps
            // destroyed it. The snapshot still holds its pointer, so membership is checked by
            // address before the link is used.
            if (!DataSource::Access::links(*s).contains(link))
                continue;
            // UpdateData reaches controls even while they are disabled, because post() and
            // checkBrowseMode() send it before they look at the buffer and the modified flag.
            if (disabled && link->isControl() && note != Note::UpdateData)
                continue;
            switch (note) {
            case Note::Active: link->activeChanged(); break;
            case Note::Changed: link->dataSetChanged(); break;
            case Note::Scrolled: link->dataSetScrolled(); break;
            case Note::Record: link->recordChanged(field); break;
            case Note::State: link->stateChanged(); break;
            case Note::UpdateData: link->updateData(); break;
            // Sent before the master moves. Each open detail posts its modified record or cancels
            // an untouched one. If that post throws, the exception leaves the master's move before
            // its position has changed.
            case Note::CheckBrowseMode:
                if (auto* master = dynamic_cast<MasterLink*>(link))
                    if (master->detail_.isOpen())
                        master->detail_.checkBrowseMode();
                break;
            }
        }
        if (disabled)
            continue;
        switch (note) {
        case Note::Active:
        case Note::Changed: emit s->dataChanged(); break;
        case Note::Scrolled:
        case Note::Record: emit s->currentChanged(); break;
        case Note::State: emit s->stateChanged(); break;
        default: break;
        }
    }
}

// The links are told before the handler runs, so afterScroll already finds the detail datasets on
// the new master record.
void Dataset::Impl::scrolled()
{
    notify(Note::Scrolled);
    if (self.afterScroll)
        self.afterScroll(self);
}

// The row that field values are read from, or nullptr when there is none. A row set in `view`
// comes first, which lets lookups and valueAt() read another record without moving. Next comes the
// buffer while editing or inserting, then the current record. The cast is there because settle()
// may have to place the record first.
const detail::Row* Dataset::Impl::activeRow() const
{
    if (view)
        return view;
    const_cast<Impl*>(this)->settle();
    if (self.state_ == DatasetState::Edit || self.state_ == DatasetState::Insert)
        return &buffer;
    // A record marked gone is still shown at position -1: its last values remain on screen after
    // the set has become empty.
    if (self.state_ == DatasetState::Inactive || (pos == -1 && !gone) || current.isEmpty())
        return nullptr;
    return &current;
}

// Takes the key values from `row`, finds the matching record of the lookup dataset and reads the
// result field there. The outcome is null when that dataset is closed, a key is null or unknown,
// no record matches, or the result field does not exist.
QVariant Dataset::Impl::lookupValue(const Field& field, const detail::Row& row) const
{
    const Field::Lookup& lk = *field.lookup();
    Dataset* target = lk.dataset;
    if (!target || !target->isOpen())
        return QVariant();
    QVariantList keys;
    for (const QString& k : lk.keyFields) {
        const Field* kf = self.findField(k);
        // A key that is itself looked up is refused. It has no column in `row`, and following it
        // could lead round in a circle.
        if (!kf || kf->isLookup())
            return QVariant();
        const int c = Field::Access::column(*kf);
        const QVariant v = c >= 0 && c < row.size() ? row[c] : QVariant();
        if (v.isNull())
            return QVariant();
        keys << v;
    }
    const detail::Row* found = target->d_->lookedUpRow(lk.lookupKeyFields, keys);
    const Field* result = found ? target->findField(lk.resultField) : nullptr;
    if (!result)
        return QVariant();
    const detail::Row copy = *found;  // the result may itself be looked up, growing the cache
    const detail::Row* saved = target->d_->view;
    target->d_->view = &copy;
    const QVariant v = result->value();
    target->d_->view = saved;
    return v;
}

// Finds a row by key values through a cache that changedRecords() empties. The pointer leads into
// that cache, so it holds until the next lookup adds an entry or the cache is cleared; a caller
// that goes on reading must copy the row.
const detail::Row* Dataset::Impl::lookedUpRow(const QStringList& keyFields, const QVariantList& keyValues) const
{
    QString cacheKey = keyFields.join(QLatin1Char(';')).toLower();
    // The value's type goes into the key with its text, so that equal texts of different types
    // stay apart. For field "Id" the integer 7 gives "id", the separator and "2:7", while the
    // string "7" ends in "10:7".
    for (const QVariant& v : keyValues)
        cacheKey += QChar(0x1f) + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    auto it = lookedUp.constFind(cacheKey);
    if (it == lookedUp.constEnd()) {
        std::optional<detail::Row> row;
        QList<Field*> found;
        const std::vector<int> columns = columnsOf(keyFields.join(QLatin1Char(';')), &found);
        QVariantList converted;
        bool convertible = true;
        for (qsizetype i = 0; i < found.size() && convertible; ++i) {
            try {
                converted << detail::normalise(keyValues.value(i), found[i]->def());
            } catch (const InvalidValueError&) {
                convertible = false;  // no record can hold a value of another type
            }
        }
        if (convertible)
            row = source->lookup(columns, converted);
        // A miss is stored too, as an empty optional, so asking again for a key without a record
        // does not go back to the source.
        it = lookedUp.insert(cacheKey, std::move(row));
    }
    return it->has_value() ? &**it : nullptr;
}

// Must run after every change of the field list: it renumbers the fields, keeps their columns and
// rebuilds both name indexes. Of two fields whose names differ in case alone, the lower-case index
// holds the later one, while the exact index holds both.
void Dataset::Impl::reindex()
{
    ++fieldsVersion;
    byName.clear();
    bySpelling.clear();
    for (size_t i = 0; i < self.fields_.size(); ++i) {
        Field& f = *self.fields_[i];
        Field::Access::bind(f, int(i), Field::Access::column(f));
        byName.insert(f.name().toLower(), &f);
        bySpelling.insert(f.name(), &f);
    }
}

// Belongs after anything that may have changed the rows. Results cached for lookups into this
// dataset would otherwise outlive the records they came from.
void Dataset::Impl::changedRecords()
{
    ++version;
    lookedUp.clear();
}

// `kept` means the source has already fitted the write into the rows it holds. If not, they are
// dropped and read again, and in both cases the lookup cache goes.
void Dataset::Impl::tookWrite(bool kept)
{
    if (!kept)
        source->reset();
    changedRecords();
}

void Dataset::Impl::followMaster()
{
    if (!source->masterMoved())
        return;
    // An edit still open here is dropped and not posted, because its record belongs to the master
    // record just left. The time to save it was the CheckBrowseMode notice sent before the move.
    if (self.state_ == DatasetState::Edit || self.state_ == DatasetState::Insert) {
        self.state_ = DatasetState::Browse;
        self.modified_ = false;
        notify(Note::State);
    }
    source->reset();
    changedRecords();
    // The detail is marked unplaced and not put on its first record here. Until it is placed, both
    // flags say there is nothing, which is why bof(), eof() and the reading methods call settle()
    // first.
    unplaced = true;
    gone = false;
    pos = -1;
    current.clear();
    self.bof_ = self.eof_ = true;
    notify(Note::Changed);
    if (self.afterScroll)
        self.afterScroll(self);
}

// The pending record is posted or cancelled while the old filter still stands. The dataset then
// starts again at the first matching record and does not look for the former one.
void Dataset::Impl::refilter()
{
    self.checkBrowseMode();
    source->filterChanged();
    changedRecords();
    placeFirst();
    notify(Note::Changed);
    if (self.afterScroll)
        self.afterScroll(self);
}

void Dataset::Impl::relink()
{
    // The call makes the source take the new master's values. Its answer is ignored, as the rows
    // are dropped in any case.
    source->masterMoved();
    source->reset();
    changedRecords();
    placeFirst();
    notify(Note::Changed);
}

// Checks the buffer field by field and throws at the first failure, so one error is reported at a
// time. Lookup fields and fields without a column have nothing to store, and an AutoInc value is
// not asked of the user.
void Dataset::Impl::validate()
{
    for (const auto& fp : self.fields_) {
        const Field& f = *fp;
        if (f.isLookup() || f.type() == FieldType::AutoInc)
            continue;
        const int c = Field::Access::column(f);
        if (c < 0)
            continue;
        const QVariant& v = buffer[c];
        if (f.isRequired() && v.isNull()) {
            const QString message = f.def().requiredMessage.isEmpty()
                                        ? QStringLiteral("Pole \"%1\" musi mieć wartość.").arg(f.displayLabel())
                                        : f.def().requiredMessage;
            throw MissingValueError(message, self.name(), f.name());
        }
        if (v.isNull())
            continue;
        const FieldDef& def = f.def();
        // Both bounds are inclusive and either may be absent. With a minimum of 0 and a maximum of
        // 100, the values 0 and 100 pass and 100.5 throws. Null has already been let through
        // above, so a range does not make a field required.
        if ((def.minValue || def.maxValue) && (f.type() == FieldType::Float || f.type() == FieldType::Integer)) {
            const double x = v.toDouble();
            if ((def.minValue && x < *def.minValue) || (def.maxValue && x > *def.maxValue)) {
                QString message = def.constraintMessage;
                if (message.isEmpty())
                    message = QStringLiteral("Wartość pola \"%1\" musi należeć do przedziału od %2 do %3.")
                                  .arg(f.name(), def.minValue ? kit::text::formatGeneral(*def.minValue) : QString(),
                                       def.maxValue ? kit::text::formatGeneral(*def.maxValue) : QString());
                throw ConstraintError(message, self.name(), f.name());
            }
        }
    }
}

void Dataset::Impl::insertRecord(bool atEnd)
{
    requireOpen();
    settle();
    self.checkBrowseMode();
    if (!writable())
        throw ReadOnlyError(QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu (%1).").arg(label(self)),
                            self.name());
    if (self.beforeInsert)
        self.beforeInsert(self);
    if (!atEnd)
        resolve();  // an appended record's place is the end, counted only when asked for
    buffer = detail::Row(source->width());
    for (const auto& fp : self.fields_) {
        const int c = Field::Access::column(*fp);
        if (c >= 0 && !fp->isLookup() && fp->def().defaultValue.isValid())
            buffer[c] = detail::normalise(fp->def().defaultValue, fp->def());
    }
    // Runs after the defaults, so that what the link writes into a column replaces a default set
    // there.
    source->initLink(buffer);
    old = buffer;
    changed.assign(size_t(source->width()), false);
    // On an empty set the position is -1, which becomes row 0 here. `pos` itself is not touched,
    // so cancel() returns to the record that was current before.
    insertPos = atEnd ? appended : std::max(pos, 0);
    self.state_ = DatasetState::Insert;
    self.modified_ = false;
    self.bof_ = false;
    self.eof_ = false;
    notify(Note::Changed);
    notify(Note::State);
    try {
        if (self.onNewRecord)
            self.onNewRecord(self);
    } catch (...) {
        // A new record whose handler failed is taken back, so the dataset returns to browsing
        // before the caller sees the error.
        self.cancel();
        throw;
    }
    // Values set by defaults and by onNewRecord do not count as the user's changes.
    // checkBrowseMode() therefore cancels an untouched new record where it would post a modified
    // one.
    self.modified_ = false;
}

void Dataset::Impl::reloadAfterRollback()
{
    if (!self.isOpen())
        return;
    try {
        settle();
        source->reset();
        changedRecords();
        // Only a browsing dataset is placed again. One that is editing or inserting keeps its
        // state and buffer, so after a failed post the user can correct the record and save it
        // once more.
        if (self.state_ == DatasetState::Browse) {
            if (pos >= 0)
                pos = unknown;
            if (!current.isEmpty()) {
                if (auto fresh = source->reread(current))
                    current = *fresh;
            }
            resolve();
            if (pos == unknown || (pos == -1 && source->reach(0) >= 0))
                placeFirst();
        }
        notify(Note::Changed);
    } catch (...) {
        // The error that caused the rollback is the one the user must see.
    }
}

void Dataset::Impl::refreshDetails()
{
    for (DataSource* s : QList<DataSource*>(sources))
        for (DataLink* link : QList<DataLink*>(DataSource::Access::links(*s)))
            if (auto* master = dynamic_cast<MasterLink*>(link))
                if (master->detail_.isOpen())
                    master->detail_.refresh();
}

// Leaves the deleted record current with the values last shown, an unfinished edit included, but
// ends the editing. From then on canModify() is false and edit() and remove() throw, so no
// keystroke lands in a neighbouring record.
void Dataset::Impl::markGone()
{
    if (self.state_ == DatasetState::Edit || self.state_ == DatasetState::Insert) {
        current = buffer;  // what the user had on screen
        buffer.clear();
        self.state_ = DatasetState::Browse;
        self.modified_ = false;
    }
    gone = true;
    notify(Note::State);
    notify(Note::Record);
}

// Does not ask whether the current record is gone, which canModify() adds. That way a new record
// can still be inserted while a deleted one is on display.
bool Dataset::Impl::writable() const
{
    if (self.readOnly_ || !self.isOpen())
        return false;
    return source->writeTable() != nullptr;
}

// Gives the columns in the order of the names, with `found` filled alongside. An unknown field, a
// lookup field or one not yet bound to a column throws, so callers can index rows by the result
// without checking.
std::vector<int> Dataset::Impl::columnsOf(const QString& fields, QList<Field*>* found) const
{
    std::vector<int> out;
    for (const QString& name : splitFields(fields)) {
        Field* f = self.findField(name);
        if (!f || f->isLookup() || Field::Access::column(*f) < 0)
            throw DatasetStateError(QStringLiteral("Nie znaleziono pola \"%1\".").arg(name), self.name(), name);
        out.push_back(Field::Access::column(*f));
        if (found)
            found->append(f);
    }
    return out;
}

// ---- Dataset -------------------------------------------------------------------------------

Dataset::Dataset(Database& database) : db_(database), d_(std::make_unique<Impl>(*this))
{
    db_.impl().datasets.append(this);
}

Dataset::~Dataset()
{
    // Closing notifies links and handlers, which may throw, and an exception leaving a destructor
    // would end the program.
    try {
        close();
    } catch (...) {
    }
    // Comes after close(), so that the link is dropped without reading rows for a dataset about to
    // disappear.
    setMasterSource(nullptr);
    for (DataSource* s : QList<DataSource*>(d_->sources))
        DataSource::Access::detachDataset(*s);
    if (!d_->orphaned) {
        db_.impl().datasets.removeOne(this);
        db_.impl().wrote.remove(this);
    }
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (d_->orphaned)
        throw DatasetStateError(QStringLiteral("Brak połączenia z bazą danych."), name_);
    db_.impl().requireOpen();
    d_->source = createSource();
    d_->source->open();
    // The fields are indexed once the source is open. The state changes after that, so a failure
    // in opening the source leaves the dataset inactive.
    d_->reindex();
    d_->changedRecords();
    state_ = DatasetState::Browse;
    modified_ = false;
    d_->placeFirst();
    d_->notify(Impl::Note::Active);
    if (afterScroll)
        afterScroll(*this);
}

// A pending edit or insert is dropped without being posted; a caller that wants it saved must call
// post() or checkBrowseMode() first.
void Dataset::close()
{
    if (!isOpen())
        return;
    state_ = DatasetState::Inactive;
    modified_ = false;
    d_->source.reset();
    d_->current.clear();
    d_->buffer.clear();
    d_->pos = -1;
    d_->unplaced = false;
    bof_ = eof_ = true;
    d_->changedRecords();
    sourceClosed();
    d_->notify(Impl::Note::Active);
}

void Dataset::first()
{
    d_->requireOpen();
    checkBrowseMode();
    d_->notify(Impl::Note::CheckBrowseMode);
    d_->placeFirst();
    d_->scrolled();
}

void Dataset::last()
{
    d_->requireOpen();
    checkBrowseMode();
    d_->notify(Impl::Note::CheckBrowseMode);
    // Read back from the end, without counting the records before it.
    const int lastPos = d_->src().lastPosition();
    if (lastPos < 0) {
        d_->pos = -1;
        d_->current.clear();
        d_->unplaced = false;
        bof_ = true;
    } else {
        d_->moveTo(lastPos);
        bof_ = false;
    }
    eof_ = true;
    d_->scrolled();
}

// Returns how far it really went. On row 2 of rows 0 to 9, moveBy(-5) wants -3, stops at 0, sets
// bof and returns -2. On row 9, moveBy(1) wants 10, stays at 9, sets eof and returns 0 without a
// notice, which is how a loop over next() ends.
int Dataset::moveBy(int distance)
{
    d_->requireOpen();
    checkBrowseMode();
    const int p = d_->positionNow();
    if (p < 0) {
        bof_ = eof_ = true;
        return 0;
    }
    if (distance == 0)
        return 0;
    // Added in 64 bits, as a large distance would overflow an int; the result is brought back into
    // range before it is narrowed.
    const long long wanted = (long long)p + distance;
    const int target = distance < 0 ? int(std::max<long long>(wanted, 0))
                                     : d_->src().reach(int(std::min<long long>(wanted, std::numeric_limits<int>::max())));
    bof_ = distance < 0 && wanted < 0;
    eof_ = distance > 0 && target < wanted;
    if (target == p)
        return 0;
    d_->notify(Impl::Note::CheckBrowseMode);
    d_->moveTo(target);
    d_->scrolled();
    return target - p;
}

void Dataset::next() { moveBy(1); }
void Dataset::prior() { moveBy(-1); }

bool Dataset::bof() const
{
    d_->settle();
    return bof_;
}

bool Dataset::eof() const
{
    d_->settle();
    return eof_;
}

// A record being inserted counts, even with none stored. An unknown position also means that a
// record is held, so the answer needs no search for its place.
bool Dataset::isEmpty() const
{
    if (!isOpen())
        return true;
    d_->settle();
    if (state_ == DatasetState::Insert)
        return false;
    if (d_->pos == Impl::unknown)
        return false;
    return d_->pos < 0;
}

int Dataset::recordCount() const
{
    if (!isOpen())
        return 0;
    return d_->src().count();
}

// Counts from 1, with 0 for no record. The position kept may be an estimate, so the source is
// asked for the exact one.
int Dataset::recNo() const
{
    if (!isOpen())
        return 0;
    if (state_ == DatasetState::Insert)
        return d_->insertRow() + 1;
    const int p = d_->positionNow();
    return p < 0 ? 0 : d_->src().exactPosition(p) + 1;
}

void Dataset::setRecNo(int recNo)
{
    d_->requireOpen();
    // Zero and negative numbers lead to the first record, and on an empty set nothing happens.
    const int target = d_->src().reach(std::max(recNo, 1) - 1);
    if (target < 0)
        return;
    moveBy(target - d_->positionNow());
}

// Returns false and stays on the current record when nothing matches, though a pending edit has
// been posted or cancelled by then. Values missing from the list count as null. Unlike lookup(),
// it lets the error for a value of the wrong type through.
bool Dataset::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    d_->requireOpen();
    checkBrowseMode();
    QList<Field*> found;
    const std::vector<int> columns = d_->columnsOf(fields, &found);
    QVariantList converted;
    for (qsizetype i = 0; i < found.size(); ++i) {
        const QVariant v = values.value(i);
        // A partial text key is just the beginning of a value, so it is taken as typed and not put
        // through normalise().
        if (options.partialKey && detail::isTextType(found[i]->type()))
            converted << (v.isNull() ? QVariant() : QVariant(v.toString()));
        else
            converted << detail::normalise(v, found[i]->def());
    }
    const int p = d_->src().locate(columns, converted, options);
    if (p < 0)
        return false;
    d_->notify(Impl::Note::CheckBrowseMode);
    d_->moveTo(p);
    bof_ = eof_ = false;
    d_->scrolled();
    return true;
}

// Reads from a matching record without moving the current one. The list has one value for each
// result field, all null when the dataset is closed or no record matches.
QVariantList Dataset::lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields) const
{
    const QStringList results = splitFields(resultFields);
    QVariantList out;
    for (qsizetype i = 0; i < results.size(); ++i)
        out << QVariant();
    if (!isOpen())
        return out;
    QList<Field*> found;
    const std::vector<int> columns = d_->columnsOf(keyFields, &found);
    QVariantList converted;
    for (qsizetype i = 0; i < found.size(); ++i) {
        try {
            converted << detail::normalise(keyValues.value(i), found[i]->def());
        } catch (const InvalidValueError&) {
            return out;  // no record can hold a value of another type
        }
    }
    const auto row = d_->src().lookup(columns, converted);
    if (!row)
        return out;
    for (qsizetype i = 0; i < results.size(); ++i) {
        const Field* f = findField(results[i]);
        if (!f)
            throw DatasetStateError(QStringLiteral("Nie znaleziono pola \"%1\".").arg(results[i]), name_, results[i]);
        const detail::Row* saved = d_->view;
        d_->view = &*row;
        out[i] = f->value();
        d_->view = saved;
    }
    return out;
}

void Dataset::append() { d_->insertRecord(true); }
void Dataset::insert() { d_->insertRecord(false); }

void Dataset::edit()
{
    d_->requireOpen();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    d_->settle();
    if (isEmpty()) {
        insert();
        return;
    }
    // Asked before canModify(), which is also false for a deleted record and would lead to the
    // read-only message.
    if (d_->gone)
        throw RecordDeletedError(QStringLiteral("Rekord został usunięty przez innego użytkownika."), name_);
    if (!canModify())
        throw ReadOnlyError(QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu (%1).").arg(label(*this)),
                            name_);
    // Another computer may have changed or removed the record since it was read; a removed one
    // stays current (read-only), so that the next keystrokes never edit a neighbour.
    const auto fresh = d_->src().rereadToEdit(d_->current);
    if (!fresh) {
        d_->markGone();
        throw RecordDeletedError(QStringLiteral("Rekord został usunięty przez innego użytkownika."), name_);
    }
    const bool differs = *fresh != d_->current;
    d_->current = *fresh;
    // Editing starts with buffer, `old` and `current` equal. `old` stays as the row read at this
    // moment, and post() hands it to update() with the marks of the changed columns.
    d_->buffer = d_->current;
    d_->old = d_->current;
    d_->changed.assign(size_t(d_->src().width()), false);
    state_ = DatasetState::Edit;
    modified_ = false;
    if (differs)
        d_->notify(Impl::Note::Record);
    d_->notify(Impl::Note::State);
}

// Sends the buffer to the source inside one transaction and then reads back what is stored. On an
// error the state and buffer stay, so the user can correct and post again; the exception is a
// record found deleted by its own update, which ends the editing.
void Dataset::post()
{
    d_->requireOpen();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    d_->notify(Impl::Note::UpdateData);
    const bool inserting = state_ == DatasetState::Insert;
    bool vanished = false;
    int ownWrites = 0;
    std::optional<detail::Row> stored;
    try {
        // Begun before beforePost runs, so that whatever the handler writes is undone together
        // with a post that fails.
        Transaction tx(db_);
        if (beforePost)
            beforePost(*this);
        if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) {
            tx.commit();  // the handler settled the record itself
            return;
        }
        d_->validate();
        detail::Source& src = d_->src();
        if (inserting) {
            const QVariant key = src.insert(d_->buffer);
            // The new key goes into the buffer, since reread() below has to find the inserted
            // record by it.
            if (src.keyColumn() >= 0)
                d_->buffer[src.keyColumn()] = key;
            ownWrites = 1;
        } else if (std::find(d_->changed.begin(), d_->changed.end(), true) != d_->changed.end()) {
            try {
                ownWrites = 1;
                stored = src.update(d_->old, d_->buffer, d_->changed);
            } catch (const RecordDeletedError&) {
                // Tells this record's own disappearance from the same error thrown by a handler
                // for another dataset; only the first marks the current record as gone.
                vanished = true;
                throw;
            }
        }
        // What is stored now, other computers' changes to the other fields included.
        if (!stored)
            stored = src.reread(d_->buffer);
        if (stored)
            d_->buffer = std::move(*stored);
        db_.impl().wroteIn(this);
        tx.commit();
    } catch (const RecordDeletedError&) {
        if (vanished)
            d_->markGone();
        throw;
    } catch (RecordChangedError& e) {
        e.setDataset(this);
        throw;
    }
    d_->gone = false;
    d_->current = d_->buffer;
    d_->buffer.clear();
    state_ = DatasetState::Browse;
    modified_ = false;
    // The saved values may sort the record elsewhere, so its place is left to be found by key when
    // somebody asks.
    d_->pos = Impl::unknown;
    // A loop posting every record then costs its writes only: the held pages take the record
    // where its place stays known, and nothing is read again.
    d_->tookWrite(d_->src().posted(d_->current, inserting, ownWrites));
    bof_ = eof_ = false;
    d_->notify(Impl::Note::State);
    d_->notify(Impl::Note::Changed);
    if (afterPost)
        afterPost(*this);
}

// Ends the editing without writing. After an insert the record that was current returns, and the
// flags are worked out again from its position. After an edit just that record's values are
// announced, as no row came or went.
void Dataset::cancel()
{
    if (state_ == DatasetState::Insert) {
        state_ = DatasetState::Browse;
        modified_ = false;
        d_->buffer.clear();
        bof_ = d_->pos == -1 || d_->pos == 0;
        eof_ = d_->pos == -1;
        d_->notify(Impl::Note::State);
        d_->notify(Impl::Note::Changed);
        d_->scrolled();
    } else if (state_ == DatasetState::Edit) {
        state_ = DatasetState::Browse;
        modified_ = false;
        d_->buffer.clear();
        d_->notify(Impl::Note::State);
        d_->notify(Impl::Note::Record);
    }
}

void Dataset::remove()
{
    d_->requireOpen();
    if (state_ == DatasetState::Insert) {
        cancel();  // an unposted record only goes away
        return;
    }
    if (state_ == DatasetState::Edit)
        cancel();
    if (isEmpty())
        throw EmptyDatasetError(QStringLiteral("Nie można wykonać operacji na pustym zbiorze danych (%1).").arg(label(*this)),
                                name_);
    if (d_->gone)
        throw RecordDeletedError(QStringLiteral("Rekord został usunięty przez innego użytkownika."), name_);
    if (!canModify())
        throw ReadOnlyError(QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu (%1).").arg(label(*this)),
                            name_);
    // Taken while the record still exists; afterwards it decides which neighbour becomes current.
    const int p = d_->positionNow();
    // Inside a larger action (a cascade from above), a record another computer deleted meanwhile
    // is simply no longer there to delete.
    const bool nested = db_.inTransaction();
    bool vanished = false;
    try {
        Transaction tx(db_);
        // Held from here to the end, so that no other computer adds a child under the record
        // while its cascade runs.
        if (!d_->src().lockStored(d_->current)) {
            vanished = true;
            throw RecordDeletedError(QStringLiteral("Rekord został usunięty przez innego użytkownika."), name_);
        }
        // The cascade deletes the children that exist now, not those this computer last read.
        d_->refreshDetails();
        if (beforeDelete)
            beforeDelete(*this);
        d_->src().remove(d_->current);
        db_.impl().wroteIn(this);
        tx.commit();
    } catch (const RecordDeletedError&) {
        // An error from the cascade or a handler passes on as it is. When this record itself was
        // missing, the list is read again, and the error goes further only if no outer transaction
        // was running.
        if (!vanished)
            throw;
        refresh();  // the list as it is now
        if (!nested)
            throw;
        return;
    }
    d_->tookWrite(d_->src().removed(d_->current));
    // The record that moved up into the freed place becomes current. After deleting row 4 of rows
    // 0 to 4, the place reached is 3, which is less than 4, so eof is set.
    const int at = d_->src().reach(std::max(p, 0));
    if (at < 0) {
        d_->pos = -1;
        d_->current.clear();
        bof_ = eof_ = true;
    } else {
        eof_ = at < p;
        d_->moveTo(at);
        bof_ = false;
    }
    d_->notify(Impl::Note::Changed);
    if (afterDelete)
        afterDelete(*this);
    d_->scrolled();
}

void Dataset::checkBrowseMode()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // Controls hand over their input first, because that may be what sets the modified flag.
    // Without it a freshly typed value would be cancelled as an untouched record.
    d_->notify(Impl::Note::UpdateData);
    if (modified_)
        post();
    else
        cancel();
}

// Keeps the current record by its key, wherever it now sorts. If it no longer exists, the record
// found at its former place takes over, and a set that was empty is tried again from its first
// row.
void Dataset::refresh()
{
    d_->requireOpen();
    checkBrowseMode();
    d_->settle();
    d_->src().reset();
    d_->changedRecords();
    if (d_->pos >= 0 || d_->pos == Impl::unknown) {
        const int before = d_->pos;
        if (auto fresh = d_->src().reread(d_->current)) {
            d_->current = *fresh;
            d_->pos = Impl::unknown;
            d_->resolve();
        } else {
            d_->gone = false;
            const int at = d_->src().reach(std::max(before, 0));
            if (at < 0) {
                d_->pos = -1;
                d_->current.clear();
            } else {
                d_->moveTo(at);
            }
        }
    } else {
        d_->placeFirst();
    }
    d_->notify(Impl::Note::Changed);
}

// Writes the given fields of the first rows, all or none. It returns -1 on success, or the index
// of the first row that is missing or whose written columns changed since they were read;
// returning early lets the transaction roll back. Values beyond the number of records are ignored.
int Dataset::writeRows(const QStringList& fields, const std::vector<QVariantList>& values)
{
    d_->requireOpen();
    checkBrowseMode();
    d_->settle();
    if (!d_->writable())
        throw ReadOnlyError(QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu (%1).").arg(label(*this)),
                            name_);
    detail::Source& src = d_->src();
    std::vector<int> columns;
    std::vector<const FieldDef*> defs;
    for (const QString& name : fields) {
        const Field& f = fieldByName(name);
        const int c = Field::Access::column(f);
        // The key column is refused because update() and reread() recognise a record by it.
        if (f.isLookup() || c < 0 || c == src.keyColumn())
            throw ReadOnlyError(QStringLiteral("Pola \"%1\" nie można zapisać.").arg(f.name()), name_, f.name());
        columns.push_back(c);
        defs.push_back(&f.def());
    }
    const int n = std::min(int(values.size()), recordCount());
    // What was read: the current record as the dataset holds it, the others as held; and the
    // values to write in their fields' types, all before anything is written.
    const int cur = currentRow();
    std::vector<detail::Row> was;
    std::vector<QVariantList> typed;
    was.reserve(size_t(n));
    typed.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        was.push_back(r == cur ? d_->current : src.rowAt(r));
        QVariantList v;
        for (size_t i = 0; i < columns.size(); ++i)
            v << detail::normalise(values[size_t(r)].value(qsizetype(i)), *defs[i]);
        typed.push_back(std::move(v));
    }
    std::vector<bool> changed(size_t(src.width()), false);
    for (int c : columns)
        changed[size_t(c)] = true;
    Transaction tx(db_);
    // Each record as stored now: read a page at a time, and on SQLite not at all where no other
    // connection committed since the rows were read. A record another computer writes after this
    // is saved by update() as any other save is (its written columns checked).
    std::vector<detail::Row> now;
    now.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        std::optional<detail::Row> fresh = was[size_t(r)].isEmpty() ? std::nullopt : src.rereadToEdit(was[size_t(r)]);
        if (!fresh)
            return r;
        // Just the columns about to be written are compared. A change elsewhere in the row is no
        // conflict: it is kept, since the row to save is built from the one read now.
        for (size_t i = 0; i < columns.size(); ++i)
            if (!detail::sameStored((*fresh)[columns[i]], was[size_t(r)][columns[i]], *defs[i]))
                return r;
        now.push_back(std::move(*fresh));
    }
    bool kept = true;
    try {
        db_.impl().wroteIn(this);
        std::optional<detail::Row> current;
        for (int r = 0; r < n; ++r) {
            detail::Row row = now[size_t(r)];
            for (size_t i = 0; i < columns.size(); ++i)
                row[columns[i]] = typed[size_t(r)][qsizetype(i)];
            if (std::optional<detail::Row> stored = src.update(now[size_t(r)], row, changed))
                row = std::move(*stored);
            // posted() stands before `kept` so that it is called for every row; the other way
            // round, the first false would skip the rows after it.
            kept = src.posted(row, false, 1) && kept;
            if (r == cur)
                current = std::move(row);
        }
        // The current record takes its new values after the commit, so a failed write leaves it as
        // it was read.
        tx.commit();
        if (current)
            d_->current = std::move(*current);
    } catch (...) {
        // Some of the held records took values that are not stored.
        d_->tookWrite(false);
        throw;
    }
    if (cur >= 0)
        d_->pos = Impl::unknown;
    d_->tookWrite(kept);
    d_->notify(Impl::Note::Changed);
    return -1;
}

int firstChangedSinceRead(Dataset& d, bool currentOnly)
{
    Dataset::Impl& impl = d.impl();
    impl.requireOpen();
    impl.settle();
    detail::Source& src = impl.src();
    const int cur = d.currentRow();
    // Copies (shared, not deep): reading on may drop the pages held.
    std::vector<detail::Row> held;
    if (currentOnly) {
        if (cur < 0)
            return -1;
        held.push_back(impl.current);
    } else {
        const int n = d.recordCount();
        held.reserve(size_t(n));
        for (int r = 0; r < n; ++r)
            held.push_back(r == cur ? impl.current : src.rowAt(r));
    }
    const int changed = src.firstChanged(held);
    // When just the current record was held, its index in the list is 0 and is translated back:
    // with row 4 current, a change found gives 4.
    return changed < 0 ? -1 : currentOnly ? cur : changed;
}

void Dataset::setReadOnly(bool readOnly)
{
    // An unfinished edit is cancelled, not posted, when the dataset becomes read-only.
    if (readOnly && (state_ == DatasetState::Edit || state_ == DatasetState::Insert))
        cancel();
    readOnly_ = readOnly;
}

bool Dataset::canModify() const
{
    d_->settle();
    return d_->writable() && !d_->gone;
}

bool Dataset::isRecordDeleted() const
{
    d_->settle();
    return isOpen() && d_->gone;
}

// Throws away the user's changes and shows the record as stored now. If it no longer exists, its
// last read values stay and it is marked gone. The edit is ended here without calling cancel(), so
// the old values are not announced before the stored ones.
void Dataset::reloadRecord()
{
    d_->requireOpen();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    d_->settle();
    if (state_ == DatasetState::Edit) {
        state_ = DatasetState::Browse;
        modified_ = false;
        d_->buffer.clear();
    }
    d_->src().reset();
    d_->changedRecords();
    if (auto stored = d_->src().reread(d_->current)) {
        d_->current = std::move(*stored);
        d_->gone = false;
    } else {
        d_->gone = true;
    }
    if (d_->pos >= 0)
        d_->pos = Impl::unknown;
    d_->notify(Impl::Note::State);
    d_->notify(Impl::Note::Changed);
}

// Keeps the user's changes on top of what another computer saved. With A=1, B=2 read, A=5 typed
// and A=3, B=4 stored, the buffer becomes A=5, B=4. `old` becomes the stored row, so the next post
// compares against that and not the earlier reading.
void Dataset::continueEditing()
{
    d_->requireOpen();
    if (state_ != DatasetState::Edit)
        return;
    auto stored = d_->src().reread(d_->old);
    if (!stored) {
        d_->markGone();
        return;
    }
    detail::Row merged = *stored;
    for (size_t c = 0; c < d_->changed.size() && qsizetype(c) < merged.size(); ++c)
        if (d_->changed[c])
            merged[qsizetype(c)] = d_->buffer.value(qsizetype(c));
    d_->old = *stored;
    d_->current = std::move(*stored);
    d_->buffer = std::move(merged);
    d_->notify(Impl::Note::Record);
}

Field& Dataset::fieldByName(const QString& fieldName)
{
    if (Field* f = findField(fieldName))
        return *f;
    if (!isOpen() && dynamic_cast<Query*>(this)) {
        // A query's field named before its first opening; it is bound to the column when opened.
        FieldDef def;
        def.name = fieldName;
        fields_.push_back(std::make_unique<Field>(*this, def));
        Field::Access::bind(*fields_.back(), int(fields_.size()) - 1, -1);
        d_->reindex();
        return *fields_.back();
    }
    throw DatasetStateError(QStringLiteral("%1: nie znaleziono pola \"%2\".").arg(label(*this), fieldName), name_, fieldName);
}

// The exact spelling is tried first, which saves making a lower-case copy of the name; nullptr
// means no such field.
Field* Dataset::findField(const QString& fieldName) const
{
    if (Field* f = d_->bySpelling.value(fieldName, nullptr))
        return f;
    return d_->byName.value(fieldName.toLower(), nullptr);
}

quint64 Dataset::fieldsVersion() const { return d_->fieldsVersion; }

QList<Field*> Dataset::fields() const
{
    QList<Field*> out;
    for (const auto& f : fields_)
        out << f.get();
    return out;
}

Field& Dataset::addLookupField(const QString& fieldName, FieldType type, int size, const QString& keyFields,
                               Dataset& lookupDataset, const QString& lookupKeyFields, const QString& resultField)
{
    FieldDef def;
    def.name = fieldName;
    def.type = type;
    def.size = size;
    fields_.push_back(std::make_unique<Field>(*this, def));
    Field& f = *fields_.back();
    auto lk = std::make_unique<Field::Lookup>();
    // Key fields here and in the lookup dataset are paired by position. The names are not checked
    // now; one that cannot be found makes the field null when it is read.
    lk->keyFields = splitFields(keyFields);
    lk->dataset = &lookupDataset;
    lk->lookupKeyFields = splitFields(lookupKeyFields);
    lk->resultField = resultField;
    Field::Access::setLookup(f, std::move(lk));
    // Column -1 marks a field with no place in the stored row, which keeps it out of saving,
    // validation and searches by column.
    Field::Access::bind(f, int(fields_.size()) - 1, -1);
    d_->reindex();
    return f;
}

void Dataset::setFilter(const Filter& filter)
{
    filter_ = filter;
    // With filtering off the filter is just remembered, and setFiltered(true) applies it later.
    if (isOpen() && filtered_)
        d_->refilter();
}

void Dataset::setFiltered(bool filtered)
{
    if (filtered_ == filtered)
        return;
    filtered_ = filtered;
    if (isOpen())
        d_->refilter();
}

void Dataset::setMasterSource(DataSource* master)
{
    if (masterSource_ == master && (master != nullptr) == (d_->masterLink != nullptr))
        return;
    masterSource_ = master;
    d_->masterLink.reset();
    if (master) {
        d_->masterLink = std::make_unique<MasterLink>(*this);
        d_->masterLink->setDataSource(master);
    }
    if (isOpen())
        d_->relink();
}

void Dataset::disableControls() { ++disableCount_; }

// Calls nest, and the last one sends a single Changed for everything held back. A surplus call is
// ignored, so the count cannot fall below zero.
void Dataset::enableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && d_->pendingControls) {
        d_->pendingControls = false;
        d_->notify(Impl::Note::Changed);
    }
}

int Dataset::rowCount() const
{
    if (!isOpen())
        return 0;
    return recordCount() + (state_ == DatasetState::Insert ? 1 : 0);
}

// Uses the rows the source knows of so far, where rowCount() asks for the full count.
// canFetchMore() tells whether the number may still grow.
int Dataset::shownRowCount() const
{
    if (!isOpen())
        return 0;
    return d_->src().rows() + (state_ == DatasetState::Insert ? 1 : 0);
}

bool Dataset::canFetchMore() const { return isOpen() && !d_->src().rowsExact(); }

bool Dataset::fetchMore() { return isOpen() && d_->src().fetchMore(); }

int Dataset::currentRow() const
{
    if (!isOpen())
        return -1;
    if (state_ == DatasetState::Insert)
        return d_->insertRow();
    return d_->positionNow();
}

namespace {
// Evaluates `read` with record `row` standing in for the current one.
template <class Read>
auto atRow(const Dataset& ds, Dataset::Impl& d, int row, Read read) -> decltype(read())
{
    using Result = decltype(read());
    if (!ds.isOpen() || row < 0)
        return Result();
    // Covers the record being edited or inserted too, whose values are in the buffer and not in
    // the source.
    if (row == ds.currentRow())
        return read();
    int stored = row;
    // An inserted record takes up a shown row that the source does not have, so the rows below it
    // are one further down. With the insert at row 2, shown row 3 is stored row 2.
    if (ds.state() == DatasetState::Insert && row > d.insertRow())
        --stored;
    if (stored >= d.src().rows())
        return Result();
    // A copy: a lookup or handler may read other pages meanwhile.
    const detail::Row copy = d.src().rowAt(stored);
    // Puts the previous row back even if `read` throws, and keeps nested calls in order. Otherwise
    // `view` would point at a copy that no longer exists.
    struct Restore {
        Dataset::Impl& d;
        const detail::Row* saved;
        ~Restore() { d.view = saved; }
    } restore{d, d.view};
    d.view = &copy;
    return read();
}
}  // namespace

QVariant Dataset::valueAt(int row, const Field& field) const
{
    return atRow(*this, *d_, row, [&] { return field.value(); });
}

QString Dataset::displayTextAt(int row, const Field& field) const
{
    return atRow(*this, *d_, row, [&] { return field.displayText(); });
}

}  // namespace kit::db
