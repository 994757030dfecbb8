/*
 * Shows the current client of the shared table TKlient for editing, and moves that table to
 * clients found by text. ClientEditor binds its boxes to DSKlient and gives the EditWindow base
 * TKlient through GuardedDataset. ClientSearch keeps a query for the chosen column: fieldChosen
 * writes its SQL, search runs it through next, and next puts TKlient on the match. A column must
 * be chosen before searching, which is why the constructor chooses the first one. Both windows
 * need DataModule4 to exist.
 */
#include "orders/client_window.h"

#include "core/data_module.h"
#include "kit/db/dialect.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>


ClientEditor::ClientEditor(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(QStringLiteral("Klient"));
    auto& dm = *DataModule4;

    navigator_ = SaveNavigator(dm.DSKlient, this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator_);
    topRow->addStretch();
    topRow->addWidget(close_);

    auto* grid = new QGridLayout;
    // One name serves as object name and as database field, which lets Pole find a box by its
    // field. The caption takes the given row and the box the one below, so fields step by two
    // rows; the required mark of a box in column 0 goes to column 1, and second fields start at
    // column 2.
    auto field = [&](const char* name, const QString& label, int row, int column, bool required) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(&dm.DSKlient);
        e->setDataField(QString::fromLatin1(name));
        auto* caption = new QLabel(label, this);
        kit::forms::labelFor(caption, e);
        grid->addWidget(caption, row, column);
        grid->addWidget(e, row + 1, column, 1, column == 0 ? 1 : 1);
        if (required)
            grid->addWidget(RequiredPlaceholder(this), row + 1, column + 1);
    };
    // Long fields span the two columns of the short ones below them.
    field("NazwaSkrocona", QStringLiteral("Nazwa skrócona"), 0, 0, true);
    field("NazwaPelna", QStringLiteral("Nazwa pełna"), 2, 0, false);
    field("Adres", QStringLiteral("Adres"), 4, 0, true);
    field("NIP", QStringLiteral("NIP"), 6, 0, false);
    field("OsobaKontaktowa", QStringLiteral("Osoba kontaktowa"), 8, 0, false);
    field("Telefon3T", QStringLiteral("Telefon"), 8, 2, false);
    field("Telefon1T", QStringLiteral("Telefon 1"), 10, 0, false);
    field("Telefon2T", QStringLiteral("Telefon 2"), 10, 2, false);
    field("Email", QStringLiteral("Adres e-mail"), 12, 0, false);
    grid->setColumnMinimumWidth(0, 260);
    grid->setColumnMinimumWidth(2, 160);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addLayout(grid);
    // At least 480 wide and as tall as the content asks: a width hint of 430 becomes 480, one of
    // 520 stays.
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

ClientEditor::~ClientEditor()
{
    if (Form18 == this)
        Form18 = nullptr;
}

kit::forms::DbEdit* ClientEditor::Pole(const QString& name) const
{
    return findChild<kit::forms::DbEdit*>(name);
}

kit::db::Dataset* ClientEditor::GuardedDataset()
{
    return &DataModule4->TKlient;
}

void OpenClient()
{
    kit::forms::openModal(Form18);
}

namespace {

// Same order as the captions passed to SearchDialog: the caption at index 2, "NIP", must pick
// kPola[2].
const char* const kPola[] = {"NazwaSkrocona", "NazwaPelna", "NIP", "OsobaKontaktowa"};

}  // namespace

ClientSearch::ClientSearch(QWidget* parent)
    : SearchDialog(QStringLiteral("TForm19"), QStringLiteral("Znajdź klienta"),
                   {QStringLiteral("Nazwa krótka"), QStringLiteral("Nazwa pełna"), QStringLiteral("NIP"),
                    QStringLiteral("Osoba kontaktowa")},
                   parent)
{
    fieldChosen(0);
}

ClientSearch::~ClientSearch()
{
    if (Form19 == this)
        Form19 = nullptr;
}

void ClientSearch::fieldChosen(int i)
{
    // A new column starts a new search from the first client, so the next press does not continue
    // after last_.
    searching_ = false;
    field_ = i;
    SQLLista->close();
    SQLLista->setFilter({});
    SQLLista->setFiltered(false);
    // The field comes from the fixed list; the searched text only ever travels as a parameter.
    // One match at a time: the next after the last one found, in the order of NumerRec, so that a
    // search of a large client table holds a single row whatever the number of matches.
    auto& db = DataModule4->Database1;
    const QString field = QString::fromLatin1(kPola[i]);
    // Column and searched text pass through the same foldSql, so both sides compare in the same
    // form.
    SQLLista->setSql(QStringLiteral("SELECT NumerRec, NazwaSkrocona, NazwaPelna, NIP, OsobaKontaktowa FROM KLIENT "
                                    "WHERE %1 LIKE %2 ESCAPE '\\' AND NumerRec > :Po ORDER BY NumerRec LIMIT 1")
                         .arg(db.foldSql(field), db.foldSql(QStringLiteral(":Lancuch"))));
}

// The first match after the client with key `po`; false when there is none.
bool ClientSearch::next(int po)
{
    SQLLista->close();
    // "%" and "_" typed are letters to find, not wildcards.
    SQLLista->setParam(QStringLiteral("Lancuch"),
                       QStringLiteral("%") + kit::db::detail::escapeLike(searchText_->text()) + QStringLiteral("%"));
    SQLLista->setParam(QStringLiteral("Po"), po);
    SQLLista->open();
    if (SQLLista->isEmpty())
        return false;
    // With matches at keys 4, 9 and 15, po runs through the smallest int, 4, 9 and 15; the last
    // call finds nothing and leaves last_ and TKlient where they were.
    last_ = SQLLista->fieldByName(QStringLiteral("NumerRec")).asInteger();
    DataModule4->TKlient.locate(QStringLiteral("NumerRec"), last_);
    return true;
}

void ClientSearch::search()
{
    // The first press starts below the keys and reports a miss as not found; later presses go on
    // from last_ and report a miss as the end.
    if (!searching_) {
        if (!next(std::numeric_limits<int>::min())) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu zawierającego: ") + searchText_->text(), 1,
                           QStringLiteral("O.K."));
            return;
        }
        searching_ = true;
        return;
    }
    if (!next(last_))
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
}

void OpenClientSearch()
{
    kit::forms::openModal(Form19);
}
