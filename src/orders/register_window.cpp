/*
 * Supplies the widgets and the query pieces that register windows share. Typed dates become a
 * checked period, the period becomes a list of conditions, and that list is used twice: its texts
 * are appended to the selects and its values are bound to the query. Both steps need the same
 * list, or a parameter in the SQL would be left without its value. The window base class lays out
 * the bar and handles the filter panel, leaving printing and export to the derived class.
 */
#include "orders/register_window.h"

#include "core/calendar_window.h"
#include "core/glob.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/text/numbers.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

QString dateMessage(const QString& field)
{
    return QStringLiteral("Wprowadź datę do pola \"%1\" (w formacie dd.mm.rrrr np.08.06.2012 ).  "
                          "Separator daty zgodny z ustawieniami w panelu sterowania.")
        .arg(field);
}

// An empty field returns an invalid date, which means no limit at that end. Only text that is
// present but unreadable is an error.
QDate checkDate(const QLineEdit& field, const QString& name)
{
    const QString str = field.text();
    if (str.isEmpty())
        return {};
    if (const auto date = kit::text::parseDate(str))
        return *date;
    // The message comes before the throw, because the exception ends the whole input check and no
    // half-read period reaches the caller.
    kit::forms::Dialogs::message(dateMessage(name));
    throw kit::Error(QStringLiteral("\"%1\" nie jest poprawną datą.").arg(str));
}

}  // namespace

RegisterPeriod::RegisterPeriod(QWidget* parent) : QGroupBox(QStringLiteral("Pokaż zlecania za okres:"), parent)
{
    auto field = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(10);
        // The sample text is one character longer than the ten that can be typed, so a full date
        // such as 08.06.2012 fits in the fixed width.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        return e;
    };
    auto button = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        return b;
    };
    from_ = field("Od");
    to_ = field("Do");
    calendarFrom_ = button("KalendarzOd");
    calendarTo_ = button("KalendarzDo");
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("od:"), this));
    row->addWidget(from_);
    row->addWidget(calendarFrom_);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("do:"), this));
    row->addWidget(to_);
    row->addWidget(calendarTo_);
    row->addStretch();
    connect(calendarFrom_, &QToolButton::clicked, this, [this] { chooseDate(from_); });
    connect(calendarTo_, &QToolButton::clicked, this, [this] { chooseDate(to_); });
}

void RegisterPeriod::chooseDate(QLineEdit* field)
{
    // Unreadable text is no error here: the picker then starts from an invalid date. The field is
    // rewritten only after a confirmed, valid choice.
    QDate date = kit::text::parseDate(field->text()).value_or(QDate());
    if (PickDate(&date) && date.isValid())
        field->setText(kit::text::formatDate(date));
}

PeriodRange RegisterPeriod::CheckInput() const
{
    PeriodRange period;
    period.Od = checkDate(*from_, QStringLiteral("od"));
    period.Do = checkDate(*to_, QStringLiteral("do"));
    return period;
}

// The column name is put into the SQL text itself, so it must be fixed text and never user input.
// Each end is tested alone: a period with only a start on W.DataBadan gives the single condition "
// AND W.DataBadan >= :Od".
QList<RegisterCondition> PeriodConditions(const PeriodRange& period, const QString& column)
{
    QList<RegisterCondition> conditions;
    if (period.Od.isValid())
        conditions.append({QStringLiteral(" AND %1 >= :Od").arg(column), QStringLiteral("Od"), period.Od});
    if (period.Do.isValid())
        conditions.append({QStringLiteral(" AND %1 <= :Do").arg(column), QStringLiteral("Do"), period.Do});
    return conditions;
}

// The conditions begin with " AND ", so each select must end inside a WHERE clause. Selects A and
// B with condition C give "SELECT * FROM (A C UNION B C) R". An empty list of selects would leave
// the brackets empty, which is not valid SQL.
QString RegisterSql(const QStringList& selects, const QList<RegisterCondition>& conditions, const QString& ordering)
{
    QString added;
    for (const RegisterCondition& w : conditions)
        added += w.Tekst;
    QStringList parts;
    parts.reserve(selects.size());
    for (const QString& s : selects)
        parts.append(s + added);
    // Ordered from outside: both engines order a union only by its result columns.
    QString sql = QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral(" UNION ")) + QStringLiteral(") R");
    if (!ordering.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordering;
    return sql;
}

// A parameter is set once for each condition, although its name occurs in every select of the
// union.
void SetParameters(kit::db::Query& query, const QList<RegisterCondition>& conditions)
{
    for (const RegisterCondition& w : conditions)
        query.setParam(w.Parameter, w.Wartosc);
}

// The result holds two sort keys separated by a comma: 0 for an empty value or 1 for any other,
// then the value itself. It refers to the alias R, so it fits only a query that RegisterSql has
// wrapped.
QString RegisterOrder(const kit::db::Database& database, const QString& column, bool str)
{
    const QString r = QStringLiteral("R.") + column;
    // SQLite puts empty values first, PostgreSQL last: the first key makes them agree.
    const QString emptyFirst = QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, ").arg(r);
    return emptyFirst + (str ? database.sortKeySql(r, true) : r);
}

kit::forms::DbGrid* RegisterList(QWidget* parent, kit::db::DataSource& source,
                                 const QList<kit::forms::GridColumn>& columns, const QColor& progress)
{
    auto* grid = new kit::forms::DbGrid(parent);
    grid->setDataSource(&source);
    grid->setColumns(columns);
    grid->setReadOnly(true);
    grid->setStripeColour(progress);
    return grid;
}

void DomainTexts(kit::db::Field& field, std::function<QString(const QString&)> str)
{
    // The field keeps the function, so whatever it captures must live as long as the field does.
    field.onGetText = [str = std::move(str)](const kit::db::Field& f, bool) { return str(f.asString()); };
}

void RegisterRecords::Pierwszy()
{
    if (dataset_.isOpen())
        dataset_.first();
}

int RegisterRecords::RecordCount()
{
    // A closed dataset counts as 0 records, so an export that loops by this count never reaches
    // NextOne, which does not check whether the dataset is open.
    return dataset_.isOpen() ? dataset_.recordCount() : 0;
}

void RegisterRecords::NextOne()
{
    dataset_.next();
}

QToolButton* RegisterButton(QWidget* parent, const QString& name, const QString& str, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(str);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    b->setMinimumHeight(26);
    return b;
}

// The layout receives only the bar here; a derived window adds its lists below it. The two menu
// actions call pure virtual methods, which is possible because they run on a click, after the
// derived class has been constructed.
RegisterWindow::RegisterWindow(const QString& name, const QString& title, const QString& help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setFilter_ = RegisterButton(this, QStringLiteral("UstawFiltr"), QStringLiteral("Ustaw filtr"));
    print_ = RegisterButton(this, QStringLiteral("Drukuj"), QStringLiteral("Drukuj"));
    help_ = RegisterButton(this, QStringLiteral("Pomoc"), QStringLiteral("?"), QStringLiteral("Pomoc"));
    help_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // RegisterButton sets the text-only style, under which the icon would not be shown.
    help_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    close_ = RegisterButton(this, QStringLiteral("Zamknij"), QStringLiteral("Zamknij"));

    printMenu_ = new QMenu(this);
    preparePrintout_ = printMenu_->addAction(QStringLiteral("Przygotuj wydruk"));
    exportToFile_ = printMenu_->addAction(QStringLiteral("Eksportuj do pliku"));
    connect(preparePrintout_, &QAction::triggered, this, [this] { PrintOut(); });
    connect(exportToFile_, &QAction::triggered, this, [this] { Eksportuj(); });
    // The menu opens with its corner at the button's bottom right, converted to screen coordinates
    // because popup expects them.
    connect(print_, &QToolButton::clicked, this,
            [this] { printMenu_->popup(print_->mapToGlobal(QPoint(print_->width(), print_->height()))); });
    connect(setFilter_, &QToolButton::clicked, this, &RegisterWindow::ToggleFilter);
    // The help name is captured by value, since the reference passed to the constructor may be
    // gone by the time of the click.
    connect(help_, &QToolButton::clicked, this, [help] { kit::os::Documents::open(ProgramPath(help)); });
    connect(close_, &QToolButton::clicked, this, &QDialog::close);

    bar_ = new QHBoxLayout;
    bar_->addWidget(setFilter_);
    bar_->addWidget(print_);
    bar_->addWidget(help_);
    bar_->addStretch();
    bar_->addWidget(close_);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(bar_);
}

// The panel belongs to no layout, so it has to be sized here and moved by hand later. The widget
// it covers must be inside this window, because its position is worked out with mapTo.
void RegisterWindow::SetFilterPanel(QFrame* filter, QWidget* above)
{
    filter_ = filter;
    filtered_ = above;
    filter_->setParent(this);
    filter_->setFrameShape(QFrame::StyledPanel);
    filter_->setAutoFillBackground(true);
    filter_->adjustSize();
    filter_->hide();
}

void RegisterWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize can arrive before SetFilterPanel has been called, or in a window that has no panel,
    // and both pointers are then null.
    if (filter_ && filtered_)
        filter_->move(filtered_->mapTo(this, QPoint(0, 0)));
}

void RegisterWindow::ToggleFilter()
{
    if (!filter_)
        return;
    if (filter_->isVisible()) {
        filter_->hide();
        return;
    }
    // The position is worked out again at each showing, as the lists may have moved while the
    // panel was hidden. Raising it afterwards puts it above the lists, which are drawn in the same
    // window.
    filter_->move(filtered_->mapTo(this, QPoint(0, 0)));
    filter_->show();
    filter_->raise();
}

void RegisterWindow::HideFilter()
{
    if (filter_)
        filter_->hide();
}

}  // namespace orders
