/*
 * Edits the report's settings, which live in two places: four tables that the controls are bound
 * to, and the settings file, which holds the report folder and the font escaping. Table edits stay
 * pending until Apply, a change of domain tab (for Table3) or closing settles them, while the
 * values for the file wait in plain controls. The domain tabs share Table3, so a tab change first
 * posts the record being left and then moves the filter to the new domain. The constructor must
 * build the pages before it opens the tables and fills the plain controls, and it connects the tab
 * signal last.
 */
#include "report/report_settings_window.h"

#include "core/data_module.h"
#include "core/edit_window.h"
#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "report/report_tables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Told when the record of a domain page cannot be posted on leaving it, whatever the cause, except
// for a change made by someone else, which keeps its own message.
const QString kFieldRequired = QStringLiteral("Wystąpił błąd zapisu do tabeli wypełnij wymagane pola.");

// "Standardowa" and "Szczegółowa" put the results tables on portrait pages, "Ciągła" on landscape ones.
std::optional<bool> portraitFor(const QString& layout)
{
    if (layout == QLatin1String("1") || layout == QLatin1String("2"))
        return true;
    if (layout == QLatin1String("3"))
        return false;
    // An empty or unknown layout gives no answer, and the callers then leave "StrPionowa" as it
    // is.
    return std::nullopt;
}

}  // namespace

ReportSettingsWindow::ReportSettingsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Table1(DataModule4->Database1, QStringLiteral("RaportOgolne")),
      Table2(DataModule4->Database1, QStringLiteral("RaportCialo")),
      Table3(DataModule4->Database1, QStringLiteral("RaportMetody")),
      Table4(DataModule4->Database1, QStringLiteral("RaportCialoB")),
      DataSource1(&Table1),
      DataSource2(&Table2),
      DataSource3(&Table3),
      DataSource4(&Table4)
{
    setObjectName(QStringLiteral("TForm131"));
    setWindowTitle(QStringLiteral("Ustawienia - sprawozdanie z badań."));
    Table1.setName(QStringLiteral("Table1"));
    Table2.setName(QStringLiteral("Table2"));
    Table3.setName(QStringLiteral("Table3"));
    Table4.setName(QStringLiteral("Table4"));

    // Choosing a layout, or the order of a chemical agent's tables, sets the pages' orientation;
    // the check box can be changed by hand afterwards.
    Table3.fieldByName(QStringLiteral("Dane1A")).onSetText = [](kit::db::Field& f, const QString& text) {
        // An empty text is stored as null, not as an empty string. Choosing "3" stores "3" and
        // clears "StrPionowa"; "1" or "2" sets it.
        f.setValue(text.isEmpty() ? QVariant() : QVariant(text));
        if (const auto portrait = portraitFor(text))
            f.dataset().setValue(QStringLiteral("StrPionowa"), *portrait);
    };
    Table3.fieldByName(QStringLiteral("Dane1L")).onSetText = [](kit::db::Field& f, const QString& text) {
        f.setValue(text == QLatin1String("True"));
        kit::db::Dataset& d = f.dataset();
        // The orientation follows the layout already stored, not the order just chosen. With
        // layout 3 either order puts the pages back to landscape, even after a change by hand.
        if (const auto portrait = portraitFor(d.fieldByName(QStringLiteral("Dane1A")).asString()))
            d.setValue(QStringLiteral("StrPionowa"), *portrait);
    };

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttonRow());
    layout->addWidget(buildPages());

    for (kit::db::Table* t : {&Table1, &Table2, &Table4}) {
        t->open();
        t->first();
    }
    // The filter is set before the table opens, so the first record shown already belongs to the
    // first domain page.
    Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), codeOf(0)));
    Table3.setFiltered(true);
    Table3.open();
    Table3.first();
    edit1_->setText(KatalogRaportow);
    domainPages_->setCurrentIndex(0);
    // The prefix is loaded before a mode is checked, because checking one runs escapingChosen: the
    // fixed modes replace the text with their own, and "Zaawansowane." keeps what was loaded.
    edit17_->setText(FrazaWordFont);
    // Stored modes 0, 1 and 10 become button positions 0, 1 and 2. Any other value gives -1 and no
    // button is checked; writeSettingsFile then passes no mode.
    const int mode = TrybWordFont == 0 ? 0 : TrybWordFont == 1 ? 1 : TrybWordFont == 10 ? 2 : -1;
    if (mode >= 0)
        escapingItems_[mode]->setChecked(true);
    // Connected last, so that setting up the tabs above does not start a change of domain.
    connect(domainPages_, &QTabWidget::currentChanged, this, &ReportSettingsWindow::domainPageChanged);
    resize(900, 700);
}

ReportSettingsWindow::~ReportSettingsWindow()
{
    for (kit::db::Table* t : {&Table1, &Table2, &Table3, &Table4})
        t->close();
    // Clears the global pointer only while it points to this window, so that a newer one would not
    // be lost.
    if (Form131 == this)
        Form131 = nullptr;
}

QList<kit::db::Table*> ReportSettingsWindow::tables()
{
    return {&Table1, &Table2, &Table3, &Table4};
}

// Gives nullptr for an unknown name. "Pokaz" exists once on each domain page with layouts, so for
// that one search within DomainPage(page).
QToolButton* ReportSettingsWindow::ButtonNamed(const QString& name) const
{
    return findChild<QToolButton*>(name);
}

QWidget* ReportSettingsWindow::DomainPage(int page) const
{
    return domainPages_->widget(page);
}
// ---- behaviour -----------------------------------------------------------------------------

void ReportSettingsWindow::marginArrow(const QString& field, bool up)
{
    // A margin being typed is taken first, and stepped from there.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    try {
        // A table already in edit or insert keeps its pending changes; edit() is called only when
        // nothing is pending.
        if (!IsPending(Table1))
            Table1.edit();
        if (const auto stepped = marginStep(Table1.fieldByName(field).value(), up))
            Table1.setValue(field, *stepped);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void ReportSettingsWindow::escapingChosen(int item)
{
    // The two fixed modes show their prefix greyed; only "Zaawansowane." lets one be typed.
    const bool own = item == 2;
    edit17_->setEnabled(own);
    QPalette p = edit17_->palette();
    const QColor colour = palette().color(own ? QPalette::Base : QPalette::Button);
    // The greyed edit is also disabled and is painted from the Disabled group, so the colour has
    // to be set for that group as well.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    edit17_->setPalette(p);
    // Item 2 leaves the text alone, so switching from item 1 to "Zaawansowane." offers "{\f16" as
    // a start for typing.
    if (item == 0)
        edit17_->clear();
    else if (item == 1)
        edit17_->setText(QStringLiteral("{\\f16"));
}

void ReportSettingsWindow::PickDirectory()
{
    QString folder = kit::forms::Dialogs::folder(QStringLiteral("Wybierz folder:"), KatalogProgramu);
    // An empty result means that no folder was chosen, and the present one stays.
    if (folder.isEmpty())
        return;
    folder = QDir::toNativeSeparators(folder);
    // "D:\Raporty\" becomes "D:\Raporty". The size test keeps a path that is a single separator
    // from being emptied.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    edit1_->setText(folder);
}

void ReportSettingsWindow::ShowExample(int page)
{
    const ReportMethodPage& p = methodPages_.at(page);
    const QString layout = Table3.isOpen() ? Table3.fieldByName(QStringLiteral("Dane1A")).asString() : QString();
    // A domain with no layout stored yet shows the standard example. A text that is no number is
    // reported; a number the page does not offer, such as 2 without the detailed layout, opens
    // nothing.
    int n = 1;
    if (!layout.isEmpty()) {
        bool ok = false;
        n = layout.toInt(&ok);
        if (!ok) {
            kit::forms::reportError(kit::Error(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(layout)));
            return;
        }
    }
    QString suffix;
    if (n == 1)
        suffix = QStringLiteral("_STANDARD.pdf");
    else if (n == 2 && p.detailed)
        suffix = QStringLiteral("_SZCZEGOLY.pdf");
    else if (n == 3)
        suffix = QStringLiteral("_CIOGLA.pdf");
    else
        return;
    openIfPresent(QStringLiteral("\\Help\\") + QLatin1String(p.example) + suffix);
}

bool ReportSettingsWindow::anyEditing() const
{
    for (const kit::db::Table* t : {&Table1, &Table2, &Table3, &Table4})
        if (IsPending(*t))
            return true;
    return false;
}

bool ReportSettingsWindow::postAll()
{
    // Taking the focus away makes the control hand over a value still being typed; otherwise it
    // would miss the post.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    const QList<kit::db::Table*> all = tables();
    return PostPending(QList<kit::db::Dataset*>(all.begin(), all.end()));
}

void ReportSettingsWindow::cancelAll()
{
    for (kit::db::Table* t : tables())
        if (IsPending(*t))
            t->cancel();
}

// Posts the tables first and saves the folder only when that worked. False means the failure has
// been left for the user to settle, with tables posted before it staying posted.
bool ReportSettingsWindow::Apply()
{
    if (!postAll())
        return false;
    try {
        SaveReportFolder(edit1_->text());
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    return true;
}

// Drops table edits not yet posted. Records already posted, by "Zastosuj" or by a change of domain
// tab, stay, and so do the folder and the escaping choice on screen.
void ReportSettingsWindow::Undo()
{
    cancelAll();
}

bool ReportSettingsWindow::writeSettingsFile()
{
    // Stays empty when no button is checked; otherwise this is the constructor's mapping turned
    // round, with position 2 giving 10.
    std::optional<qint32> mode;
    if (escapingItems_[0]->isChecked())
        mode = 0;
    else if (escapingItems_[1]->isChecked())
        mode = 1;
    else if (escapingItems_[2]->isChecked())
        mode = 10;
    try {
        SaveReportSettings(edit1_->text(), mode, edit17_->text());
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    return true;
}

void ReportSettingsWindow::domainPageChanged(int page)
{
    // Setting the tab back after a failed post emits the same signal again; without this test the
    // failing post would be repeated.
    if (changingPage_)
        return;
    const int left = domain_;
    if (IsPending(Table3)) {
        auto back = [&] {
            changingPage_ = true;
            domainPages_->setCurrentIndex(left);
            changingPage_ = false;
        };
        try {
            // The code is taken from the page being left, since the tab bar already shows the new
            // one. domain_ changes only after the post has worked.
            Table3.setValue(QStringLiteral("Dziedzina"), codeOf(left));
            Table3.post();
        } catch (const kit::db::RecordChangedError& e) {
            // Another computer's change is told as everywhere else, with its choice to reload.
            back();
            kit::forms::reportError(e);
            return;
        } catch (const std::exception&) {
            back();
            kit::forms::reportError(kit::Error(kFieldRequired));
            return;
        }
    }
    domain_ = page;
    showDomain(page);
}

void ReportSettingsWindow::showDomain(int page)
{
    // Keeps the controls from following the moves between filter, first record and a possible new
    // row. The destructor switches them on again on every way out, exceptions included.
    struct Still {
        kit::db::Dataset& d;
        explicit Still(kit::db::Dataset& dataset) : d(dataset) { d.disableControls(); }
        ~Still() { d.enableControls(); }
    } still(Table3);
    Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), codeOf(page)));
    Table3.first();
    // Only a page with start values gets a missing row created; the other pages are shown without
    // a record.
    if (!methodPages_.at(page).values.isEmpty() && Table3.isEmpty())
        createMissingRow(methodPages_.at(page));
}

void ReportSettingsWindow::createMissingRow(const ReportMethodPage& page)
{
    try {
        Table3.append();
        Table3.setValue(QStringLiteral("Dziedzina"), QString::fromLatin1(page.code));
        for (const auto& [field, value] : page.values)
            Table3.setValue(field, value);
        Table3.post();
    } catch (const std::exception&) {
        // Drops the half-filled row, so that it does not stay pending and block the next tab
        // change or the closing.
        if (IsPending(Table3))
            Table3.cancel();
        kit::forms::reportError(kit::Error(QStringLiteral("Wystąpił błąd  zapisu danych metody \"") +
                                           QString::fromUtf8(page.caption) +
                                           QStringLiteral("\". Zamknij formularz i po otwarciu spróbuj ponownie.")));
    }
}

void ReportSettingsWindow::closeEvent(QCloseEvent* event)
{
    if (QWidget* w = focusWidget())
        w->clearFocus();
    const QList<kit::db::Table*> all = tables();
    // A refusal leaves the window open with the tables untouched by the steps below: the settings
    // file is not written and no table is closed.
    if (!CloseGuard(QList<kit::db::Dataset*>(all.begin(), all.end()), SettingsChangesQuestion)) {
        event->ignore();
        return;
    }
    // A settings file that cannot be written has been reported and leaves the running program's
    // settings as they were; the window closes all the same, or it could never be closed.
    writeSettingsFile();
    for (kit::db::Table* t : all)
        t->close();
    // The base class's closeEvent is not called, as it would lead to reject() and from there back
    // to close(); the result is set here instead.
    setResult(QDialog::Rejected);
    event->accept();
}

void ReportSettingsWindow::reject()
{
    // Escape and the close box close through the same steps as "Zamknij".
    close();
}

void openReportSettings()
{
    kit::forms::openModal(Form131, QApplication::activeWindow());
}

}  // namespace report
