/*
 * Finds clients whose tests are due again and lists or prints them. RetestingSql builds one query:
 * a shared list of the latest scope line per client and method, then one SELECT for each
 * registered block, combined by RegisterSql. The window sets that text once, in its constructor;
 * search only changes the two cut-off dates and reopens Query1. Wykonaj checks the typed days
 * before it calls search, and Drukuj prints from the same Query1 the list shows. DataModule4 must
 * exist before the window is built.
 */
#include "orders/due_for_retesting.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/wait_feedback.h"
#include "kit/error.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "orders/due_for_retesting_printout.h"
#include "orders/register_sources.h"
#include "orders/register_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace orders {

QString RetestingDomain(const QString& domainCode)
{
    return DomainWordingOf(domainCode).retesting;
}

namespace {

// The latest test of a method for a client is its scope line with the highest record number:
// the lines of every client and method are looked at once, and every block joins the latest by
// key. Each engine gets the form it runs fastest, with the same lines: SQLite groups the lines,
// PostgreSQL keeps each line that holds the highest key of its client and method (a window),
// whose few rows it then joins through the keys' indexes.
QString latest(const kit::db::Database& database)
{
    if (database.engine() == kit::db::Engine::PostgreSQL)
        return QStringLiteral(
            "WITH Ostatnie AS (SELECT L.NumerRec FROM (SELECT Z2.NumerRec, MAX(Z2.NumerRec) OVER (PARTITION BY "
            "ZL2.NrKlienta, Z2.NrMetody) AS Najwyzszy FROM ZAKRESZLECENIA Z2 INNER JOIN ZLECENIE ZL2 ON ZL2.NumerRec = "
            "Z2.NrZlecenia) L WHERE L.NumerRec = L.Najwyzszy) ");
    return QStringLiteral(
        "WITH Ostatnie AS (SELECT MAX(Z2.NumerRec) AS NumerRec FROM ZAKRESZLECENIA Z2 "
        "INNER JOIN ZLECENIE ZL2 ON ZL2.NumerRec = Z2.NrZlecenia GROUP BY ZL2.NrKlienta, Z2.NrMetody) ");
}

// The inner join to the block's table drops latest lines that have no result row there. Table name
// and code come from the registered blocks, not from typed text; the dates stay parameters.
QString blockSql(const QString& code, const RetestingBlock& b)
{
    QString sql = QStringLiteral(
                      "SELECT Z.NumerRec, K.NazwaSkrocona, K.Adres, K.Telefon1T, K.OsobaKontaktowa, ZL.DataPrzyjecia, "
                      "M.Dziedzina, M.CechaKrotko, ZL.NumerEwidencyjnyZlecania FROM Ostatnie O "
                      "INNER JOIN ZAKRESZLECENIA Z ON Z.NumerRec = O.NumerRec "
                      "INNER JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
                      "INNER JOIN KLIENT K ON K.NumerRec = ZL.NrKlienta "
                      "INNER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
                      "INNER JOIN %1 W ON W.NrZleceniaZakr = Z.NumerRec "
                      "WHERE M.Dziedzina = '%2' AND ")
                      .arg(b.table, code);
    // "DataBadan + 730 days before the cut-off" is "DataBadan before the cut-off less 730 days".
    if (b.multiples.isEmpty())
        return sql + QStringLiteral("W.DataBadan < :Termin365");
    // With twoYearsFrom 0.2, a multiple of 0.3 or 0.5 needs a test before Termin730, 0.6 needs one
    // before Termin365, and 0.1 or null fits neither band. One fitting multiple is enough, as the
    // bands are joined by OR.
    QStringList bands;
    for (const QString& k : b.multiples) {
        const QString w = QStringLiteral("W.") + k;
        // QString::number writes a decimal point whatever the locale, as SQL requires.
        bands.append(QStringLiteral("(%1 >= %2 AND %1 <= 0.5 AND W.DataBadan < :Termin730)")
                         .arg(w, QString::number(b.twoYearsFrom)));
        bands.append(QStringLiteral("(%1 > 0.5 AND W.DataBadan < :Termin365)").arg(w));
    }
    // The brackets matter: AND binds tighter than OR, so without them the domain test would cover
    // just the first band.
    return sql + QLatin1Char('(') + bands.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace

QString RetestingSql(const kit::db::Database& database)
{
    QStringList selects;
    for (const DomainRetesting& r : retestingBlocks())
        selects.append(blockSql(r.code, r.block));
    // The WITH part has to lead the whole statement, so it is added once here and not in each
    // block.
    return latest(database) +
           RegisterSql(selects, {},
                       RegisterOrder(database, QStringLiteral("DataPrzyjecia"), false) + QStringLiteral(", ") +
                           RegisterOrder(database, QStringLiteral("NazwaSkrocona"), true) +
                           // Lines equal in both keys in the order they were entered, on both engines.
                           QStringLiteral(", R.NumerRec"));
}

QDate CutoffDate(const QDate& today, qint64 days)
{
    // Dates are written as four-digit years: a later cut-off would compare as no date at all.
    static const QDate last(9999, 12, 31);
    // Compares day counts before adding, so a huge count never reaches addDays. If the last date
    // is 10 days off, 9 gives the day before it and 10 or more gives the last date itself.
    return days >= today.daysTo(last) ? last : today.addDays(days);
}

DaysEdit::DaysEdit(QWidget* parent) : QLineEdit(parent) {}

void DaysEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type nothing (moves, Delete) pass, as do backspace and the digits.
    const QString t = event->text();
    // Just 0 to 9 count; digits of other scripts, which QChar::isDigit would accept, are refused.
    const bool isDigit = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
    // Backspace carries a control character as text, so it needs its own test. Enter carries one
    // too and is refused; accepting the event keeps it from reaching the dialog.
    if (!t.isEmpty() && !isDigit && event->key() != Qt::Key_Backspace) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

DueForRetestingWindow::DueForRetestingWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Query1(DataModule4->Database1),
      DSQuery1(&Query1)
{
    setObjectName(QStringLiteral("TForm125"));
    setWindowTitle(QStringLiteral("Wyszukaj klientów z mijającym terminem badań."));
    Query1.setName(QStringLiteral("Query1"));
    Query1.setSql(RetestingSql(DataModule4->Database1));

    days_ = new DaysEdit(this);
    days_->setObjectName(QStringLiteral("Dni"));
    days_->setText(QStringLiteral("90"));
    days_->setFixedWidth(days_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    run_ =
        RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Wyszukaj klientów"));
    print_ = RegisterButton(this, QStringLiteral("Drukuj"), QStringLiteral("Drukuj"));
    help_ = RegisterButton(this, QStringLiteral("Pomoc"), QStringLiteral("?"), QStringLiteral("Pomoc"));
    help_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    close_ = RegisterButton(this, QStringLiteral("Zamknij"), QStringLiteral("Zamknij"));
    connect(run_, &QToolButton::clicked, this, &DueForRetestingWindow::Wykonaj);
    connect(print_, &QToolButton::clicked, this, &DueForRetestingWindow::Drukuj);
    connect(help_, &QToolButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\MijajoceSzukaj.pdf"))); });
    connect(close_, &QToolButton::clicked, this, &QDialog::close);

    auto* progress = new QHBoxLayout;
    progress->addWidget(new QLabel(QStringLiteral("Termin badań mija w ciągu"), this));
    progress->addWidget(days_);
    progress->addWidget(new QLabel(QStringLiteral("dni"), this));
    progress->addWidget(run_);
    progress->addWidget(print_);
    progress->addWidget(help_);
    progress->addStretch();
    progress->addWidget(close_);

    using kit::forms::GridColumn;
    list_ = RegisterList(this, DSQuery1,
                         {GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 160),
                          GridColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), 180),
                          GridColumn(QStringLiteral("OsobaKontaktowa"), QStringLiteral("Osoba kontaktowa"), 120),
                          GridColumn(QStringLiteral("Telefon1T"), QStringLiteral("Telefon")),
                          GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Metoda"), 180),
                          GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Związek")),
                          GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia")),
                          GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"))},
                         KolorWierszaSiatki);
    list_->setObjectName(QStringLiteral("DBGrid1"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(progress);
    layout->addWidget(list_, 1);
    setFixedSize(1000, 560);
    // The 90 repeats the text put into the days box above; change both together.
    search(90);
}

DueForRetestingWindow::~DueForRetestingWindow()
{
    Query1.close();
    // Form125 may already name another window; it is then left alone.
    if (Form125 == this)
        Form125 = nullptr;
}

void DueForRetestingWindow::Wykonaj()
{
    Query1.close();
    const QString str = days_->text();
    if (str.isEmpty())
        throw kit::Error(QStringLiteral("Wpisz liczbę dni, w ciągu których mija termin badań."));
    bool ok = false;
    const qint64 days = str.toLongLong(&ok);
    // Parsed as 64 bits so that a count just too large is still read: 2147483647 passes and is
    // then capped by CutoffDate, 2147483648 fails the limit, and twenty nines fail the parse
    // itself.
    if (!ok || days > std::numeric_limits<qint32>::max())
        throw kit::Error(QStringLiteral("\"%1\" nie jest poprawną liczbą dni: wpisz liczbę od 0 do %2.")
                             .arg(str)
                             .arg(std::numeric_limits<qint32>::max()));
    search(days);
}

void DueForRetestingWindow::search(qint64 days)
{
    WaitFeedback wait;
    const QDate cutoff = CutoffDate(TodaysDate(), days);
    // Parameters are set on a closed query, then open() runs it with the new dates.
    Query1.close();
    // With 90 days the cut-offs lie 640 and 275 days back: a two-year test qualifies once it is
    // more than 640 days old, a one-year test once it is more than 275.
    Query1.setParam(QStringLiteral("Termin730"), cutoff.addDays(-730));
    Query1.setParam(QStringLiteral("Termin365"), cutoff.addDays(-365));
    wait.Step(10);
    Query1.open();
    wait.Step(75);
    // Done after open() on each search; the column holds domain codes, and RetestingDomain
    // supplies their wording.
    DomainTexts(Query1.fieldByName(QStringLiteral("Dziedzina")), RetestingDomain);
    wait.Step(90);
}

void DueForRetestingWindow::Drukuj()
{
    PrintRegister(Raport45, *this, Query1);
}

void OpenDueDates()
{
    kit::forms::openModal(Form125);
}

}  // namespace orders
