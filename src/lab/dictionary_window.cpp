/*
 * Shows one of five dictionary datasets in an editable grid with a navigator. A descriptor chosen
 * by the enum value supplies the dataset, captions, columns and optional buttons, and the
 * constructor looks up the data source that serves that dataset. The grid, the navigator, Dodaj
 * and the base class's guard then all work on the same records. Some dictionaries close their
 * dataset in the destructor, while the others leave it open so that the current row can still be
 * read.
 */
#include "lab/dictionary_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::GridColumn;
using kit::forms::NavigatorButton;

namespace {

// What differs between the dictionaries. `cancel` and `help` say whether the window gets an
// "Anuluj" or a "Pomoc" button; `tableDataset` points into the data module and is not owned.
struct DictionaryDescriptor {
    const char* object;
    QString title;
    kit::db::Dataset* tableDataset;
    QList<GridColumn> columns;
    QString closeHint;
    bool cancel;
    bool help;
};

// Close button hint of every dictionary except Normy, which has a plain one.
const QString kCopyBack = QStringLiteral("Zamknij formularz i przepisz  wybrany rekord.");

// A new enum value needs a case here: the empty descriptor at the end has a null `tableDataset`,
// and the constructor dereferences that pointer in its initialiser list.
DictionaryDescriptor description(Dictionary s)
{
    auto& dm = *DataModule4;
    switch (s) {
    case Dictionary::Normy:
        return {"TForm7", QStringLiteral("Norma i/lub udokumentowana procedura badawcza"), &dm.TNormy,
                {{QStringLiteral("NrNormy"), QStringLiteral("Numer"), 200}, {QStringLiteral("Tytul"), QStringLiteral("Tytuł"), 460}},
                QStringLiteral("Zamknij formularz."), false, true};
    case Dictionary::Standards:
        return {"TForm8", QStringLiteral("Podstawa normatywu higienicznego"), &dm.TNormatywy,
                {{QStringLiteral("Tytul"), QStringLiteral("Tytuł"), 460}, {QStringLiteral("Numer"), QStringLiteral("Numer"), 200}},
                kCopyBack, false, true};
    case Dictionary::Subcontractors:
        return {"TForm9", QStringLiteral("Podwykonawstwo oznaczeń"), &dm.TPodwykonawcy,
                {{QStringLiteral("NazwaPodwykonawcy"), QStringLiteral("Podwykonawstwo nazwa laboratorium"), 320},
                 {QStringLiteral("NrCertyfikatu"), QStringLiteral("Numer certyfikatu"), 120},
                 {QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 220}},
                kCopyBack, true, false};
    case Dictionary::SamplingMethods:
        return {"TForm10", QStringLiteral("Metody pobieranie próbek powietrza"), &dm.TMetodaPob,
                {{QStringLiteral("Metoda"), QStringLiteral("Metoda pobieranie próbek powietrza"), 460}},
                kCopyBack, true, false};
    case Dictionary::Personel:
        return {"TForm17", QStringLiteral("Personel"), &dm.TPersonel,
                {{QStringLiteral("ImieNazwisko"), QStringLiteral("Imie i nazwisko"), 220},
                 {QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 200},
                 {QStringLiteral("Funkcja"), QStringLiteral("Funkcja"), 200}},
                kCopyBack, true, false};
    }
    return {};
}

}  // namespace

// The descriptor is built twice because `dataset_` is a reference and must be bound in the
// initialiser list, before the local copy in the body exists.
DictionaryWindow::DictionaryWindow(Dictionary dictionary, QWidget* parent)
    : EditWindow(parent), dictionary_(dictionary), dataset_(*description(dictionary).tableDataset)
{
    const DictionaryDescriptor o = description(dictionary);
    const bool staff = dictionary == Dictionary::Personel;
    setObjectName(QString::fromLatin1(o.object));
    setWindowTitle(o.title);
    auto& dm = *DataModule4;
    // The source is found by comparing dataset addresses, so a dictionary's data source must be in
    // this list and already attached to its dataset. DSNormy is only the starting value; a new
    // dictionary left out of the list would show the norms in its grid while `dataset_` was
    // another table.
    kit::db::DataSource* source = &dm.DSNormy;
    for (kit::db::DataSource* ds : {&dm.DSNormy, &dm.DSNormatywy, &dm.DSPodwykonawcy, &dm.DSMetodaPob, &dm.DSPersonel})
        if (ds->dataset() == &dataset_)
            source = ds;

    navigator_ = RecordNavigator(*source, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                             NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                             NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    if (staff)
        navigator_->setHint(NavigatorButton::Insert, QStringLiteral("Wstaw rekord powyżej "));

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    add_ = new QToolButton(this);
    add_->setObjectName(QStringLiteral("Dodaj"));
    add_->setText(QStringLiteral("+"));
    add_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    connect(add_, &QToolButton::clicked, this, &DictionaryWindow::Dodaj);
    topRow->addWidget(add_);
    if (staff) {
        auto* refreshButton = new QToolButton(this);
        refreshButton->setObjectName(QStringLiteral("Odswiez"));
        refreshButton->setText(QStringLiteral("Odśwież"));
        refreshButton->setToolTip(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"));
        connect(refreshButton, &QToolButton::clicked, this, [this] { dataset_.refresh(); });
        topRow->addWidget(refreshButton);
    }
    topRow->addStretch();
    if (o.cancel) {
        cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
        cancel_->setToolTip(QStringLiteral("Zamknij formularz."));
        // Wybrano is zeroed before the window closes, so code that reads it afterwards finds no
        // choice left over from this visit.
        connect(cancel_, &QPushButton::clicked, this, [this] {
            Wybrano = 0;
            close();
        });
        topRow->addWidget(cancel_);
    }
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(o.closeHint);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    topRow->addWidget(close_);
    if (o.help) {
        auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
        help->setToolTip(QStringLiteral("Pomoc"));
        connect(help, &QPushButton::clicked, this,
                [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\PodstawyPrawne.pdf"))); });
        topRow->addWidget(help);
    }

    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(source);
    grid_->setColumns(o.columns);
    grid_->setReadOnly(false);
    if (staff)
        grid_->setStripeColour(KolorWierszaSiatki);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(grid_, 1);
    resize(700, 420);

    // The opener may have opened the dataset already; it is then left alone and not opened again.
    if (!dataset_.isOpen())
        dataset_.open();
    // Starts each visit at 0, so a value from an earlier window cannot pass for a choice made in
    // this one.
    Wybrano = 0;
}

DictionaryWindow::~DictionaryWindow()
{
    // The pickers' datasets are closed by their openers, who read the chosen row first.
    if (dictionary_ == Dictionary::Normy || dictionary_ == Dictionary::Standards || dictionary_ == Dictionary::Personel)
        dataset_.close();
    // Only the pointer that holds this very window is cleared; the other dictionaries' windows may
    // still be in use.
    for (DictionaryWindow** window : {&Form7, &Form8, &Form9, &Form10, &Form17})
        if (*window == this)
            *window = nullptr;
}

// Appends a record at the end and puts the user into its first editable cell. The grid takes the
// focus before the state is checked, so the user is in the grid after a refusal too.
void DictionaryWindow::Dodaj()
{
    grid_->setFocus();
    // A record still being edited or inserted blocks the append. The method returns without
    // posting or cancelling it, so the user decides what happens to the pending changes.
    if (dataset_.state() == kit::db::DatasetState::Edit || dataset_.state() == kit::db::DatasetState::Insert) {
        PokazKomunikat(dictionary_ == Dictionary::Personel
                           ? QStringLiteral("Zbiór danych znajduje się w trybie edycji. Zatwierdź wprowadzone zmiany a "
                                            "następnie dodaj nowy rekord.")
                           : QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."),
                       1, QStringLiteral("O.K."));
        return;
    }
    // The append comes first because the cell to focus must belong to the new record.
    dataset_.append();
    grid_->focusFirstEditableCell();
}

// TNormy is closed as soon as openModal returns, so this does not depend on when the window itself
// is destroyed.
void OpenStandards()
{
    kit::forms::openModal(Form7, Dictionary::Normy);
    DataModule4->TNormy.close();
}

// Nothing is closed here: for this dictionary the window's destructor closes the dataset, and the
// same holds for OpenStaff.
void OpenLimitBases()
{
    kit::forms::openModal(Form8, Dictionary::Standards);
}

void OpenStaff()
{
    kit::forms::openModal(Form17, Dictionary::Personel);
}
