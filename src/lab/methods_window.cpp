/*
 * Runs the catalogue of test methods. TMetody drives the grid, the read-only panel and the
 * counter, while five detail tables and the usage query follow its current row through DSMetody.
 * The record buttons call methods that work on that row: adding and editing open modal windows and
 * then settle the state the row was left in, and deleting first looks for orders that use the
 * method. The constructor puts rules, links and signals in place before it opens the table.
 */
#include "lab/methods_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/print_preview.h"
#include "core/domain_list.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "lab/domain_picker.h"
#include "lab/method_card.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/method_rules.h"
#include "lab/method_usage_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::forms::NavigatorButton;

namespace {

// Empties a detail list of the method being deleted, leaving it open or closed as it was.
void emptyDetails(Dataset& details)
{
    const bool wasOpen = details.isOpen();
    if (!wasOpen)
        details.open();
    // Each pass removes the first row until none is left. What is removed is bounded by the master
    // link set in the constructor: it limits the table to the current method's rows, and without
    // it the whole table would be emptied.
    while (!details.isEmpty()) {
        details.first();
        details.remove();
    }
    if (!wasOpen)
        details.close();
}

// Insert counts as well, so a row from append() that has not been posted yet is also being edited.
bool isEditing(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

}  // namespace

MethodsCatalogue::MethodsCatalogue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TMetody(DataModule4->Database1, QStringLiteral("METODYBADLAB")),
      QUsuwanie(DataModule4->Database1),
      TWyposazenie(DataModule4->Database1, QStringLiteral("WYPDLAMETODY")),
      TNormy(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      TPersonel(DataModule4->Database1, QStringLiteral("PERSONELMETODY")),
      TZakres(DataModule4->Database1, QStringLiteral("ZAKRMETODY")),
      TPodstawyNDS(DataModule4->Database1, QStringLiteral("PODSTNDSMETODY"))
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Wprowadzone metody badawcze"));
    TMetody.setName(QStringLiteral("TMetody"));
    QUsuwanie.setName(QStringLiteral("QUsuwanie"));
    // The grid shows the domain's name, while text requested for anything but display remains the
    // stored code.
    TMetody.fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool forDisplay) {
        return forDisplay ? DomainName(f.asString()) : f.asString();
    };
    TMetody.beforePost = MethodSaveRules;
    // The details go first, while the method is still the current row and the master link still
    // selects its rows. After the deletion the link would follow another method.
    TMetody.beforeDelete = [this](Dataset&) {
        for (Dataset* d : std::initializer_list<Dataset*>{&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS})
            emptyDetails(*d);
    };
    // Each detail table is matched on its Metoda index against the NumerRec of the current method.
    for (kit::db::Table* t : {&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS}) {
        t->setIndexName(QStringLiteral("Metoda"));
        t->setMasterSource(&DSMetody);
        t->setMasterFields(QStringLiteral("NumerRec"));
    }
    // DISTINCT lists an order once even when several of its scope lines use the method. The outer
    // SELECT is there for the sorting: many SQL dialects refuse to order a DISTINCT query by an
    // expression that is not among its columns, and the sort keys are such expressions.
    QUsuwanie.setSql(QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT K.NazwaSkrocona, Z.NumerEwidencyjnyZlecania, Z.DataPrzyjecia FROM ZAKRESZLECENIA ZZ "
        "INNER JOIN ZLECENIE Z ON ZZ.NrZlecenia = Z.NumerRec INNER JOIN KLIENT K ON K.NumerRec = Z.NrKlienta "
        "WHERE ZZ.NrMetody = :NumerRec) U ORDER BY %1, %2")
                         .arg(DataModule4->Database1.sortKeySql(QStringLiteral("U.NazwaSkrocona"), false),
                              DataModule4->Database1.sortKeySql(QStringLiteral("U.NumerEwidencyjnyZlecania"), false)));
    // The master source supplies :NumerRec from the field of that name in the current method.
    QUsuwanie.setMasterSource(&DSMetody);

    navigator_ = RecordNavigator(
        DSMetody, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next, NavigatorButton::Last}, this);

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    // Builds one toolbar button around a member function. The click handler copies the member
    // pointer, since it runs long after this lambda has returned, and it catches exceptions
    // because they must not escape from a slot into Qt's event loop. The name becomes the
    // objectName by which ButtonNamed finds the button.
    auto button = [&](const char* name, const QString& text, const QString& hint, auto action) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, action] {
            try {
                (this->*action)();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
        });
        topRow->addWidget(b);
    };
    button("Dodaj", QStringLiteral("Dodaj"), QStringLiteral("Dodaj nowy rekord (metodę)"),
           &MethodsCatalogue::NewMethod);
    button("Usun", QStringLiteral("Usuń"), QStringLiteral("Usuń bieżącą metodę."), &MethodsCatalogue::DeleteMethod);
    button("Edytuj", QStringLiteral("Edytuj"), QStringLiteral("Edytuj metodę (otwórz szczegóły)"),
           &MethodsCatalogue::EditMethod);
    button("Drukuj", QStringLiteral("Drukuj"), QStringLiteral("Drukuj kartę metody badawczej"),
           &MethodsCatalogue::PrintCard);
    button("Odswiez", QStringLiteral("Odśwież"), QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"),
           &MethodsCatalogue::RefreshList);
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("Licznik"));
    topRow->addWidget(counter_);
    topRow->addStretch();
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("Pomoc"));
    help->setText(QStringLiteral("Pomoc"));
    help->setToolTip(QStringLiteral("Pomoc"));
    connect(help, &QToolButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Metody.pdf"))); });
    topRow->addWidget(help);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("Zamknij"));
    closeButton->setText(QStringLiteral("Zamknij"));
    closeButton->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    topRow->addWidget(closeButton);

    list_ = new kit::forms::DbGrid(this);
    list_->setObjectName(QStringLiteral("ListaMetod"));
    list_->setDataSource(&DSMetody);
    list_->setColumns(
        {kit::forms::GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Wprowadzone dziedziny badań"), 520)
             .setBold()});
    list_->setReadOnly(true);
    list_->setMaximumHeight(180);
    // A double click bypasses the toolbar's handler, so it needs the same guard around EditMethod,
    // whose post can throw.
    connect(list_, &kit::forms::DbGrid::recordDoubleClicked, this, [this] {
        try {
            EditMethod();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    view_ = new MethodFieldsPanel(DSMetody, false, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(list_);
    v->addWidget(scroll, 1);
    resize(760, 720);

    connect(&DSMetody, &kit::db::DataSource::currentChanged, this, &MethodsCatalogue::updateCounter);
    connect(&DSMetody, &kit::db::DataSource::dataChanged, this, &MethodsCatalogue::updateCounter);
    // Opened last, when the rules, links and signals are ready. The two calls after it fill the
    // panel and the counter without relying on a signal from the opening.
    TMetody.open();
    view_->SetLayout();
    updateCounter();
}

MethodsCatalogue::~MethodsCatalogue()
{
    TMetody.close();
    // The scope lines look their methods up through the data module's own copy.
    if (DataModule4 && DataModule4->TMetody.isOpen())
        DataModule4->TMetody.refresh();
    // Only the instance the global points to may clear it.
    if (Form5 == this)
        Form5 = nullptr;
}

QToolButton* MethodsCatalogue::ButtonNamed(const QString& name) const
{
    // Searches by objectName among all descendants and gives null when no tool button has that
    // name.
    return findChild<QToolButton*>(name);
}

void MethodsCatalogue::updateCounter()
{
    // On the third of twelve methods this reads "Metoda 3 z 12".
    counter_->setText(QStringLiteral("Metoda %1 z %2").arg(TMetody.recNo()).arg(TMetody.recordCount()));
}

void MethodsCatalogue::NewMethod()
{
    // The new row stays pending in Insert while the two modal windows run one after the other.
    TMetody.append();
    kit::forms::openModal(Form91);
    kit::forms::openModal(Form90);
    // A new method exists only when the editor saved it.
    if (isEditing(TMetody))
        TMetody.cancel();
    view_->SetLayout();
    updateCounter();
}

void MethodsCatalogue::EditMethod()
{
    if (TMetody.isEmpty())
        return;
    kit::forms::openModal(Form90);
    // Unlike NewMethod, which cancels a row left unposted, this keeps the changes to an existing
    // method. Posting runs MethodSaveRules, which may throw; the layout call is then skipped and
    // the click handler reports the error.
    if (TMetody.state() == DatasetState::Edit)
        TMetody.post();
    view_->SetLayout();
}

void MethodsCatalogue::DeleteMethod()
{
    // A row still being edited or inserted is not deleted.
    if (TMetody.isEmpty() || isEditing(TMetody))
        return;
    // Opened at each attempt, so the orders are looked up for the method that is current now.
    QUsuwanie.open();
    if (!QUsuwanie.isEmpty()) {
        // The query stays open until the window returns, because the window's printing walks
        // through it.
        kit::forms::openModal(Form35);
        QUsuwanie.close();
        return;
    }
    QUsuwanie.close();
    // Only an answer of 1 deletes. remove() then triggers beforeDelete, which empties the five
    // detail tables before the method itself goes.
    if (PokazKomunikat(QStringLiteral("Czy na pewno chcesz usunąć metodę badań."), 2, QStringLiteral("Tak")) == 1)
        TMetody.remove();
    updateCounter();
}

void MethodsCatalogue::PrintCard()
{
    if (TMetody.isEmpty())
        return;
    ShowPrintPreview(Raport30);
}

void MethodsCatalogue::RefreshList()
{
    TMetody.refresh();
    // The refreshed row may carry another domain or uncertainty mode, so the panel is laid out
    // again.
    view_->SetLayout();
    updateCounter();
}

QStringList UsageListLines(Dataset& removal)
{
    QStringList lines;
    int rowNo = 0;
    // Every order gives three lines, so 20 orders make 60, and an empty dataset gives an empty
    // list. The walk moves the dataset's own cursor and leaves it at the end.
    for (removal.first(); !removal.eof(); removal.next(), ++rowNo) {
        lines << QString::number(rowNo) + QStringLiteral("   Klient: ") +
                     removal.fieldByName("NazwaSkrocona").asString()
              << QStringLiteral("       Nr zlecenia: ") + removal.fieldByName("NumerEwidencyjnyZlecania").asString()
              << QStringLiteral("       Data zlecenia: ") +
                     removal.fieldByName("DataPrzyjecia").asDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return lines;
}

void OpenMethods()
{
    // Opened through the global Form5, the same pointer by which MethodUsageWindow reaches the
    // catalogue's query and data source.
    kit::forms::openModal(Form5);
}
