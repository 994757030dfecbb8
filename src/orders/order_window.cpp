/*
 * Builds two windows over the shared module DataModule4: an editor bound to TZlecenie and a list
 * of submission methods bound to TSpZgloszenia. The controls work on the module's data sources
 * directly, so typed values reach the datasets without transfer code here. The list window opens
 * its table, and the table has to stay open after that window closes, because the editor then
 * reads the current row and closes the table itself. The global Wybrano carries the outcome
 * between them: 1 makes the editor take the row.
 */
#include "orders/order_window.h"

#include "core/calendar_window.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::NavigatorButton;

namespace {

// Edit and Insert both count as unfinished work on a record; the callers test this before they
// start an edit or append a row.
bool isPending(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

}  // namespace

OrderEditor::OrderEditor(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(QStringLiteral("Zlecenie"));
    auto& dm = *DataModule4;
    auto* navigator = SaveNavigator(dm.DSZlecenie, this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator);
    topRow->addStretch();
    topRow->addWidget(close_);

    // The control's object name equals its field name, which is what lets Pole() and DateField()
    // find it later. Renaming a field here therefore changes the lookup key as well.
    auto edit = [&](const char* name) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(&dm.DSZlecenie);
        e->setDataField(QString::fromLatin1(name));
        return e;
    };
    auto data = [&](const char* name) {
        auto* d = new kit::forms::DbDateField(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDataSource(&dm.DSZlecenie);
        d->setDataField(QString::fromLatin1(name));
        return d;
    };
    auto* grid = new QGridLayout;
    int w = 0;
    // The counter w is captured by reference and grows by one per call, so the order of the calls
    // is the order of the rows on screen. Grid columns are 0 caption, 1 field, 2 button, 3
    // required mark; a row without a button or mark leaves that cell empty.
    auto row = [&](const QString& label, QWidget* field, bool required, QWidget* button = nullptr) {
        auto* caption = new QLabel(label, this);
        kit::forms::labelFor(caption, field);
        grid->addWidget(caption, w, 0);
        grid->addWidget(field, w, 1);
        if (button)
            grid->addWidget(button, w, 2);
        if (required)
            grid->addWidget(RequiredPlaceholder(this), w, 3);
        ++w;
    };
    chooseMethod_ = new QToolButton(this);
    chooseMethod_->setText(QStringLiteral("..."));
    connect(chooseMethod_, &QToolButton::clicked, this, &OrderEditor::PickNotificationMethod);
    row(QStringLiteral("Sposób zgłoszenia zlecenia"), edit("SposobZgloszenia"), true, chooseMethod_);
    row(QStringLiteral("Zgłaszający zlecenie"), edit("ZglaszajacyNazwisko"), false);
    row(QStringLiteral("Zgłaszający telefon"), edit("ZglaszajocyTelefon"), false);
    row(QStringLiteral("Data zgłoszenia zlecenia"), data("DataPrzyjecia"), true);
    row(QStringLiteral("Numer zlecenia"), edit("NumerEwidencyjnyZlecania"), true);

    auto* frame = new QGroupBox(this);
    auto* r = new QGridLayout(frame);
    // These fields are created as children of the window, and adding them to the frame's layout
    // moves them under the frame. Pole() and DateField() still find them, since findChild searches
    // nested children too.
    const std::pair<const char*, QWidget*> frames[] = {
        {"Planowany termin realizacji", data("TerminRealizacji")},
        {"Numer sprawozdania z badań", edit("NumerSprawozdania")},
        {"Data sprawozdania z badań", data("DataSprawozdanie")},
    };
    for (int i = 0; i < 3; ++i) {
        // The captions hold Polish letters, so they are decoded as UTF-8; fromLatin1 suits just
        // the ASCII field names.
        auto* caption = new QLabel(QString::fromUtf8(frames[i].first), frame);
        kit::forms::labelFor(caption, frames[i].second);
        r->addWidget(caption, i, 0);
        r->addWidget(frames[i].second, i, 1);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addLayout(grid);
    v->addWidget(frame);
    v->addWidget(new QLabel(QStringLiteral("Uwagi"), this));
    v->addWidget(edit("Uwagi"));
    // Taken after the layouts are filled, so the hint covers all rows. The width is at least 460
    // and the height follows the hint: a hint of 400 by 300 gives 460 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

OrderEditor::~OrderEditor()
{
    // The global is cleared just when it points at this window, so destroying another instance
    // leaves it intact.
    if (Form20 == this)
        Form20 = nullptr;
}

// Looks the control up by field name, for example "Uwagi"; the result is null when no such child
// exists.
kit::forms::DbEdit* OrderEditor::Pole(const QString& name) const
{
    return findChild<kit::forms::DbEdit*>(name);
}

kit::forms::DbDateField* OrderEditor::DateField(const QString& name) const
{
    return findChild<kit::forms::DbDateField*>(name);
}

kit::db::Dataset* OrderEditor::GuardedDataset()
{
    return &DataModule4->TZlecenie;
}

// Runs the list window modally, then copies the method from the current dictionary row into the
// order. The copy changes the dataset's pending record and does not post it.
void OrderEditor::PickNotificationMethod()
{
    auto& dm = *DataModule4;
    kit::forms::openModal(Form21);
    if (Wybrano == 1) {
        // A record already being edited or inserted keeps its state; otherwise an edit has to be
        // started before setValue.
        if (!isPending(dm.TZlecenie))
            dm.TZlecenie.edit();
        // Read after the window has closed, straight from the table it left open. A closed or
        // empty dictionary gives an empty text, which is stored as null and so clears the order's
        // method.
        const QString submission = dm.TSpZgloszenia.isOpen() && !dm.TSpZgloszenia.isEmpty()
                                       ? dm.TSpZgloszenia.fieldByName(QStringLiteral("SposobZgloszenia")).asString()
                                       : QString();
        // The field keeps its first 16 characters.
        dm.TZlecenie.setValue(QStringLiteral("SposobZgloszenia"),
                              submission.isEmpty() ? QVariant() : QVariant(submission));
    }
    // Runs after a cancelled choice too, because the list window's constructor opened the table in
    // either case.
    dm.TSpZgloszenia.close();
}

void OpenOrder()
{
    kit::forms::openModal(Form20);
}

SubmissionMethodsWindow::SubmissionMethodsWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(QStringLiteral("Sposób zgłoszenia zlecenia"));
    auto& dm = *DataModule4;
    dm.TSpZgloszenia.open();
    // Resets the result of an earlier choice, so that a stale 1 cannot make the editor copy a row.
    Wybrano = 0;

    add_ = new QToolButton(this);
    add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    add_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    auto* navigator = new kit::forms::DbNavigator(this);
    navigator->setDataSource(&dm.DSSpZgloszenia);
    navigator->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                  NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                  NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel});
    cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel_->setToolTip(QStringLiteral("Zamknij formularz."));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i przepisz  wybrany rekord."));
    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(&dm.DSSpZgloszenia);
    grid_->setReadOnly(false);
    grid_->setColumns({kit::forms::GridColumn(QStringLiteral("SposobZgloszenia"),
                                              QStringLiteral("Sposób zgłoszenia zlecenia"), 280)});

    // A new row is appended just when no other row is pending; otherwise the user is asked to
    // confirm the changes first. The grid gets the focus in both cases. The handler uses the data
    // module long after the constructor has returned, so the module must outlive the window.
    connect(add_, &QToolButton::clicked, this, [this, &dm] {
        if (isPending(dm.TSpZgloszenia))
            PokazKomunikat(QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."), 1,
                           QStringLiteral("O.K."));
        else
            dm.TSpZgloszenia.append();
        grid_->focusFirstEditableCell();
    });
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    // The result is set to 0 before close(), so the caller sees a cancelled choice once the modal
    // call returns.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        close();
    });

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(add_);
    topRow->addWidget(navigator);
    topRow->addStretch();
    topRow->addWidget(cancel_);
    topRow->addWidget(close_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(grid_);
    setFixedSize(QSize(420, 300));
}

SubmissionMethodsWindow::~SubmissionMethodsWindow()
{
    if (Form21 == this)
        Form21 = nullptr;
}

// Gives the base class the dictionary table, as the order editor gives it the order table.
kit::db::Dataset* SubmissionMethodsWindow::GuardedDataset()
{
    return &DataModule4->TSpZgloszenia;
}
