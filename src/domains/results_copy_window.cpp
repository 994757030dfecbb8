/*
 * Shows a list of source workplaces with the rows of the current one below it, and appends copies
 * of those rows to a table of the data module. The lower list is linked to the upper one by
 * NrStanowiska, and followSource() changes its table when the current workplace belongs to another
 * domain. Wklej() reads the rows into memory, lets targetDataset() choose where they go and hands
 * them to paste(), which posts them one at a time. Whether a refused row ends the copying or is
 * only noted depends on spec_.refused, which also affects whether the window closes.
 */
#include "domains/results_copy_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/domain_descriptor.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/window_size.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace domains {

namespace {

using kit::forms::NavigatorButton;

// The workplaces of the client's orders, one selection per domain of the family; the table
// names and codes are the program's own, the client comes in as a parameter. The workplace's key
// is renamed: the keys of two tables are no key of their union.
QString sourceSql(const kit::db::Database& db, const QList<CopySource>& sources, ResultsCopySpec::Listing listing)
{
    // This listing is not limited to one client, so its statement has no :NumerRec parameter.
    if (listing == ResultsCopySpec::Listing::EveryClientsRooms)
        return everyClientsRoomsSql(db, sources);
    QStringList selects;
    // Only the first selection says DISTINCT. With several sources UNION already removes
    // duplicates from the whole result; with a single source there is no UNION and the word does
    // that work alone.
    for (const CopySource& s : sources)
        selects << QStringLiteral("SELECT %1Z.DataPrzyjecia, Z.NumerEwidencyjnyZlecania, W.DataBadan, W.Stanowisko, "
                                  "W.MiejscePomiarow, W.NumerRec AS NrStanowiska, M.CechaKrotko, M.Dziedzina "
                                  "FROM ZLECENIE Z INNER JOIN ZAKRESZLECENIA ZZ ON ZZ.NrZlecenia = Z.NumerRec "
                                  "INNER JOIN %2 W ON W.NrZleceniaZakr = ZZ.NumerRec "
                                  "INNER JOIN METODYBADLAB M ON M.NumerRec = ZZ.NrMetody "
                                  "WHERE Z.NrKlienta = :NumerRec AND M.Dziedzina = '%3'")
                       .arg(selects.isEmpty() ? QStringLiteral("DISTINCT ") : QString(), s.workplaces, s.code);
    // A union orders only by its columns on PostgreSQL: the order by the alphabet stands outside it.
    return QStringLiteral("SELECT * FROM (%1) R ORDER BY R.DataPrzyjecia DESC, %2, R.Dziedzina")
        .arg(selects.join(QStringLiteral(" UNION ")), db.sortKeySql(QStringLiteral("R.Stanowisko"), false));
}

// Every row of `d` from its first, each as it reads now.
QList<CopiedRow> readRows(kit::db::Dataset& d, const std::function<void(CopiedRow&, const QString&, const QVariant&)>& put)
{
    QList<CopiedRow> rows;
    // The field objects are fetched once and follow the cursor: value() is asked again at every
    // row. The dataset is left at its end.
    const QList<kit::db::Field*> fields = d.fields();
    for (d.first(); !d.eof(); d.next()) {
        CopiedRow row;
        for (const kit::db::Field* f : fields)
            put(row, f->name(), f->value());
        rows << row;
    }
    return rows;
}

}  // namespace

QVariant CopiedRow::value(const QString& field) const
{
    // A missing field throws instead of giving an empty value, so a wrong name in a specification
    // fails the copy of the row and does not store a blank unnoticed.
    const auto it = values_.constFind(field);
    if (it == values_.constEnd())
        throw kit::Error(QStringLiteral("Kopiowany wiersz nie ma pola \"%1\".").arg(field));
    return *it;
}

// Must supply NrStanowiska and Dziedzina just as the client's listing does: the first links the
// list of tasks, the second selects its table. The newest orders come first, then the client's
// name and the room, both through the database's own sort key.
QString everyClientsRoomsSql(const kit::db::Database& db, const QList<CopySource>& sources)
{
    QStringList selects;
    for (const CopySource& s : sources)
        selects << QStringLiteral("SELECT %1K.NazwaSkrocona, K.Adres, Z.NumerEwidencyjnyZlecania, Z.DataPrzyjecia, "
                                  "ZZ.NrZlecenia, ZZ.NrMetody, W.DataBadan, W.MiejscePomiarow, "
                                  "W.NumerRec AS NrStanowiska, M.Dziedzina FROM KLIENT K "
                                  "INNER JOIN ZLECENIE Z ON Z.NrKlienta = K.NumerRec "
                                  "INNER JOIN ZAKRESZLECENIA ZZ ON ZZ.NrZlecenia = Z.NumerRec "
                                  "INNER JOIN %2 W ON W.NrZleceniaZakr = ZZ.NumerRec "
                                  "INNER JOIN METODYBADLAB M ON M.NumerRec = ZZ.NrMetody WHERE M.Dziedzina = '%3'")
                       .arg(selects.isEmpty() ? QStringLiteral("DISTINCT ") : QString(), s.workplaces, s.code);
    return QStringLiteral("SELECT * FROM (%1) R ORDER BY R.DataPrzyjecia DESC, %2, %3")
        .arg(selects.join(QStringLiteral(" UNION ")), db.sortKeySql(QStringLiteral("R.NazwaSkrocona"), false),
             db.sortKeySql(QStringLiteral("R.MiejscePomiarow"), false));
}

ResultsCopyWindow::ResultsCopyWindow(const ResultsCopySpec& spec, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), spec_(spec)
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    auto& dm = *DataModule4;
    const bool rooms = spec_.listing == ResultsCopySpec::Listing::EveryClientsRooms;
    sources_ = std::make_unique<kit::db::Query>(dm.Database1, sourceSql(dm.Database1, spec_.sources, spec_.listing));
    sources_->setName(QStringLiteral("QZrodla"));
    // The client's listing takes :NumerRec from the current client; the listing of every client's
    // rooms has nothing to bind and gets no master.
    if (!rooms)
        sources_->setMasterSource(&dm.DSKlient);
    sourcesSource_ = std::make_unique<kit::db::DataSource>(sources_.get());
    // The list of tasks starts on the first source's table. shownCode_ below records that choice,
    // so followSource() switches only when the current workplace is of another domain.
    tasks_ = std::make_unique<kit::db::Table>(dm.Database1, spec_.sources.value(0).tasks);
    tasks_->setName(QStringLiteral("TZadania"));
    tasks_->setIndexName(spec_.sources.value(0).taskIndex);
    // This is the alias under which both listings return the workplace's key.
    tasks_->setMasterFields(QStringLiteral("NrStanowiska"));
    tasks_->setMasterSource(sourcesSource_.get());
    tasks_->setReadOnly(true);
    tasksSource_ = std::make_unique<kit::db::DataSource>(tasks_.get());
    shownCode_ = spec_.sources.value(0).code;

    paste_ = new QPushButton(QStringLiteral("Wklej"), this);
    paste_->setToolTip(QStringLiteral("Wklej opis stanowiska"));
    QFont bold = paste_->font();
    bold.setBold(true);
    paste_->setFont(bold);
    connect(paste_, &QPushButton::clicked, this, &ResultsCopyWindow::Wklej);
    auto* navigator = new kit::forms::DbNavigator(this);
    navigator->setDataSource(sourcesSource_.get());
    navigator->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                  NavigatorButton::Last});
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Zamknij"), this);
    close->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* bar = new QHBoxLayout;
    bar->addWidget(paste_);
    bar->addWidget(navigator);
    bar->addStretch();
    bar->addWidget(close);

    sourceGrid_ = new kit::forms::DbGrid(this);
    sourceGrid_->setReadOnly(true);
    sourceGrid_->setStripeColour(KolorWierszaSiatki);
    sourceGrid_->setDataSource(sourcesSource_.get());
    using kit::forms::GridColumn;
    QList<GridColumn> columns;
    if (rooms)
        columns = {GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nazwa krótka"), 140),
                   GridColumn(QStringLiteral("Adres"), QString(), 160),
                   GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia"), 80),
                   GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"), 80),
                   GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań"), 80),
                   GridColumn(QStringLiteral("MiejscePomiarow"), QStringLiteral("Pomieszczenie"), 180).setBold()};
    else
        columns = {{QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Numer zlecenia")},
                   {QStringLiteral("DataBadan"), QStringLiteral("Data badań")},
                   {QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko")},
                   {QStringLiteral("MiejscePomiarow"), QStringLiteral("Miejsce pomiarów")}};
    // Index 3 places the column between Stanowisko and MiejscePomiarow.
    if (spec_.listing == ResultsCopySpec::Listing::ClientWorkplacesWithAgent)
        columns.insert(3, {QStringLiteral("CechaKrotko"), QStringLiteral("Oznaczany związek")});
    // A family of one domain has no domain to tell apart.
    if (spec_.sources.size() > 1)
        columns << GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 200);
    sourceGrid_->setColumns(columns);
    taskGrid_ = new kit::forms::DbGrid(this);
    taskGrid_->setReadOnly(true);
    taskGrid_->setEnabled(false);
    taskGrid_->setDataSource(tasksSource_.get());
    taskGrid_->setColumns(spec_.taskColumns);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(sourceGrid_, 2);
    layout->addWidget(taskGrid_, 1);

    sources_->open();
    // Wide enough for every column of the workplaces, the domain's name included, and for its
    // caption, which names the domain at length, not to be cut in the title bar.
    resize(760, 460);
    kit::forms::fitToGrids(*this);
    // Replaces only the text shown in the grid; a code that no source has is shown as nothing. The
    // code itself is still read with asString(), here as in followSource() and targetDataset().
    sources_->fieldByName(QStringLiteral("Dziedzina")).onGetText = [this](const kit::db::Field& f, bool) {
        for (const CopySource& s : spec_.sources)
            if (s.code == f.asString())
                return s.text;
        return QString();
    };
    // Connected only after the listing is open, so the first row needs the direct call below. That
    // call comes before openTasks(), so that the tasks open at once on the table of the first
    // workplace's domain.
    sources_->afterScroll = [this](kit::db::Dataset&) { followSource(); };
    followSource();
    openTasks();
}

ResultsCopyWindow::~ResultsCopyWindow()
{
    // Detached first, so that closing the datasets cannot call back into a window that is being
    // destroyed.
    sources_->afterScroll = nullptr;
    tasks_->close();
    sources_->close();
}

void ResultsCopyWindow::followSource()
{
    // Without a current workplace the table of the tasks stays as it was.
    if (!sources_->isOpen() || sources_->isEmpty())
        return;
    const QString code = sources_->fieldByName(QStringLiteral("Dziedzina")).asString();
    // Within one domain the master link alone changes the rows, and the table need not be closed.
    if (code == shownCode_)
        return;
    for (const CopySource& s : spec_.sources)
        if (s.code == code) {
            // The table is renamed while closed and reopened only if it was open before. It is
            // closed during the constructor's call, and also after a paste that left the window on
            // the screen.
            const bool open = tasks_->isOpen();
            tasks_->close();
            tasks_->setTableName(s.tasks);
            tasks_->setIndexName(s.taskIndex);
            shownCode_ = code;
            if (open)
                openTasks();
        }
}

// The one place where tasks_ is opened, so the display formats are applied again at each opening,
// also after followSource() has changed the table.
void ResultsCopyWindow::openTasks()
{
    tasks_->open();
    for (const auto& [field, format] : spec_.taskFormats)
        tasks_->fieldByName(field).setDisplayFormat(format);
}

bool ResultsCopyWindow::Wklej()
{
    const auto put = [](CopiedRow& row, const QString& name, const QVariant& value) { row.values_.insert(name, value); };
    QStringList skipped;
    bool copied = true;
    try {
        // Both lists are read whole before the first row is appended: a workplace copied onto
        // itself would otherwise meet its new rows as it goes.
        // The rows as stored now, not as the list read them: another computer may have saved
        // the source's tasks since.
        if (!tasks_->isOpen())
            openTasks();
        else
            tasks_->refresh();
        const QList<CopiedRow> rows = readRows(*tasks_, put);
        QList<CopiedRow> secondRows;
        const SecondCopy& second = spec_.second;
        // The second list is read only when the current workplace is of the domain that has one;
        // otherwise secondRows stays empty and its paste does nothing.
        if (!second.code.isEmpty() && !sources_->isEmpty() &&
            sources_->fieldByName(QStringLiteral("Dziedzina")).asString() == second.code) {
            // A table of its own, linked to the same current workplace and closed again before
            // anything is appended.
            kit::db::Table list(DataModule4->Database1, second.tasks);
            list.setIndexName(second.taskIndex);
            list.setMasterFields(QStringLiteral("NrStanowiska"));
            list.setMasterSource(sourcesSource_.get());
            list.setReadOnly(true);
            list.open();
            secondRows = readRows(list, put);
            list.close();
        }
        const CopyFill* fill = nullptr;
        // Chosen before the first append: if the current scope does not fit this window, the throw
        // leaves the target untouched.
        const QString target = targetDataset(fill);
        // The main rows go first. An error thrown here also keeps the second list from being
        // copied.
        paste(rows, target, spec_.copied, spec_.placeholders, spec_.copyRow, fill, {}, skipped);
        paste(secondRows, second.target, second.copied, second.placeholders, {}, nullptr, second.caption, skipped);
    } catch (const std::exception& e) {
        copied = false;
        kit::forms::reportError(e);
    }
    tasks_->close();
    // Take five rows of which the third is refused. With Stop, rows 1 and 2 stay, the error is
    // reported and the window remains. With Skip, rows 1, 2, 4 and 5 are stored, the refusal is
    // reported and the window closes. The result is false in both cases, since it is true only
    // when every row was copied.
    const bool done = copied && (skipped.isEmpty() || spec_.refused == ResultsCopySpec::Refused::Skip);
    if (!skipped.isEmpty())
        kit::forms::reportError(kit::Error(skipped.join(QLatin1Char('\n'))));
    if (done)
        close();
    return copied && skipped.isEmpty();
}

QString ResultsCopyWindow::targetDataset(const CopyFill*& fill) const
{
    fill = nullptr;
    // A window with a single target has no domains to match and uses no fill.
    if (spec_.targets.isEmpty())
        return spec_.target;
    kit::db::Table& scope = DataModule4->TZakresZlecenia;
    // A closed or empty scope gives an empty code, which is then looked up among the targets like
    // any other.
    const QString own = scope.isOpen() && !scope.isEmpty() ? scope.fieldByName(QStringLiteral("Dziedzina")).asString()
                                                           : QString();
    const auto target = std::find_if(spec_.targets.begin(), spec_.targets.end(),
                                     [&](const CopyTarget& t) { return t.code == own; });
    if (target == spec_.targets.end())
        throw kit::Error(QStringLiteral("Wyniki można wkleić tylko do stanowiska badań dziedziny tego okna; bieżący zakres "
                                        "zlecenia jest dziedziny \"%1\".")
                             .arg(own));
    const QString source = sources_->isEmpty() ? QString() : sources_->fieldByName(QStringLiteral("Dziedzina")).asString();
    // A fill belongs to a pair of domains, the target's and the source's. Without a matching pair
    // it stays null and paste() writes only the common fields. The pointer refers to an element of
    // spec_ and is valid as long as the window's specification is unchanged.
    for (const CopyFill& f : spec_.fills)
        if (f.target == own && f.source == source)
            fill = &f;
    return target->dataset;
}

void ResultsCopyWindow::paste(const QList<CopiedRow>& rows, const QString& target, const QStringList& copied,
                              const Placeholders& placeholders,
                              const std::function<void(const CopiedRow&, kit::db::Dataset&)>& copyRow,
                              const CopyFill* fill, const QString& caption, QStringList& skipped) const
{
    // Returns before the target is looked up, so a specification without a second table needs no
    // name for it.
    if (rows.isEmpty())
        return;
    kit::db::Table& to = DataModule4->DatasetNamed(target);
    int row = 0;
    for (const CopiedRow& source : rows) {
        // Counted from 1 and for refused rows too, so the number in a message is the row's place
        // in the source list.
        ++row;
        try {
            const auto put = [&to](const Placeholders& values) {
                for (const auto& [f, value] : values)
                    to.setValue(f, value);
            };
            const auto copy = [&to, &source](const QStringList& fields) {
                for (const QString& f : fields)
                    to.setValue(f, copiedValue(to.fieldByName(f), source.value(f)));
            };
            to.append();
            // The order decides which value remains when a field is named more than once:
            // placeholders come first, then copyRow, then the copied fields, and last the fill for
            // this pair of domains. All of them are set before post(), which sees the complete
            // row.
            put(placeholders);
            if (copyRow)
                copyRow(source, to);
            copy(copied);
            if (fill) {
                copy(fill->copied);
                put(fill->placeholders);
            }
            to.post();
        } catch (const std::exception& e) {
            // The row that failed goes; the rows copied before it stay, as every earlier row does.
            if (to.state() != kit::db::DatasetState::Browse)
                to.cancel();
            // The program's own errors carry a QString message; the text of other exceptions is
            // read as UTF-8.
            const auto* known = dynamic_cast<const kit::Error*>(&e);
            const QString which = caption.isEmpty() ? QString::number(row)
                                                    : QStringLiteral("%1 tabeli \"%2\"").arg(row).arg(caption);
            const QString line = QStringLiteral("Nie skopiowano wiersza %1: ").arg(which) +
                                 (known ? known->message() : QString::fromUtf8(e.what()));
            // Thrown from inside the handler, this leaves the loop and reaches the catch in
            // Wklej(), so no further row is tried.
            if (spec_.refused == ResultsCopySpec::Refused::Stop)
                throw kit::Error(line);
            skipped << line;
        }
    }
}

void ResultsCopyWindow::closeEvent(QCloseEvent* event)
{
    // Also runs after a successful paste, when Wklej() has already closed the tasks, and before
    // the destructor closes both datasets again. The tasks close before the listing they are
    // linked to.
    tasks_->close();
    sources_->close();
    event->accept();
}

}  // namespace domains
