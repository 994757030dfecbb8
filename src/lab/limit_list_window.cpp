/*
 * Shows the exposure limits as a read-only list with the current record's details, and finds
 * entries by a fragment of their name. Both windows work on the one cursor of the data module's
 * TNDSY: the list's controls are bound to it, and the search steps through a query of its own,
 * then moves that cursor to each hit. The choice leaves through the global Wybrano, with TNDSY
 * standing on the chosen record. Any filter on TNDSY has to be set before the search window is
 * built, because it is copied there once.
 */
#include "lab/limit_list_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dialect.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "lab/record_navigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using kit::forms::NavigatorButton;

LimitListWindow::LimitListWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Wykaz NDS / NDN"));
    auto& dm = *DataModule4;
    if (!dm.TNDSY.isOpen())
        dm.TNDSY.open();
    // Closing by the title bar runs neither button's handler, so this starting value makes it
    // count as no choice.
    Wybrano = 0;

    auto* navigator = RecordNavigator(
        dm.DSNDSY, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next, NavigatorButton::Last},
        this);
    find_ = new QPushButton(QStringLiteral("Znajdź"), this);
    cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel_->setToolTip(QStringLiteral("Zamknij formularz."));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i przepisz  wybrany rekord."));
    auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
    help->setToolTip(QStringLiteral("Pomoc"));
    connect(find_, &QPushButton::clicked, this, [] { kit::forms::openModal(Form6); });
    // Cancelling also ends in accept(), so the dialog's result is the same for both buttons and a
    // caller has to read Wybrano to tell them apart.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        accept();
    });
    connect(close_, &QPushButton::clicked, this, [this] {
        Wybrano = 1;
        accept();
    });
    connect(help, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\PodstawyPrawne.pdf"))); });

    grid_ = new kit::forms::DbGrid(this);
    grid_->setDataSource(&dm.DSNDSY);
    grid_->setColumns({{QStringLiteral("Nazwa"), QStringLiteral("Czynnik"), 520}});
    grid_->setReadOnly(true);

    auto* name = new kit::forms::DbEdit(this);
    name->setObjectName(QStringLiteral("Nazwa"));
    name->setDataSource(&dm.DSNDSY);
    name->setDataField(QStringLiteral("Nazwa"));
    name->setReadOnly(true);
    auto* values = new QGridLayout;
    // A record holds up to three limits in numbered fields: for i = 1 they are Okreslenie1T,
    // Wartosc1L and Jednostka1M, shown in grid row 0. Captions and units are data as well, so they
    // change with the record.
    for (int i = 1; i <= 3; ++i) {
        auto* definition = new kit::forms::DbLabel(this);
        definition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        definition->setDataSource(&dm.DSNDSY);
        definition->setDataField(QStringLiteral("Okreslenie%1T").arg(i));
        auto* val = new kit::forms::DbEdit(this);
        val->setObjectName(QStringLiteral("Wartosc%1L").arg(i));
        val->setDataSource(&dm.DSNDSY);
        val->setDataField(QStringLiteral("Wartosc%1L").arg(i));
        val->setReadOnly(true);
        auto* unit = new kit::forms::DbLabel(this);
        unit->setDataSource(&dm.DSNDSY);
        unit->setDataField(QStringLiteral("Jednostka%1M").arg(i));
        values->addWidget(definition, i - 1, 0);
        values->addWidget(val, i - 1, 1);
        values->addWidget(unit, i - 1, 2);
    }

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(navigator);
    topRow->addWidget(find_);
    topRow->addStretch();
    topRow->addWidget(cancel_);
    topRow->addWidget(close_);
    topRow->addWidget(help);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addWidget(grid_, 1);
    v->addWidget(name);
    v->addLayout(values);
    resize(600, 520);
}

LimitListWindow::~LimitListWindow()
{
    if (Form4 == this)
        Form4 = nullptr;
}

LimitSearchWindow::LimitSearchWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Znajdź"));
    searchText_ = new QLineEdit(this);
    find_ = new QPushButton(QStringLiteral("Znajdź"), this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    // A changed text makes the current result stale; the next press then runs a new query instead
    // of stepping to the next hit.
    connect(searchText_, &QLineEdit::textChanged, this, [this] { searching_ = false; });
    connect(find_, &QPushButton::clicked, this, &LimitSearchWindow::Szukaj);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wprowadź poszukiwany łańcuch znaków."), this));
    v->addWidget(new QLabel(QStringLiteral("Wielkość liter bez znaczenia."), this));
    v->addWidget(new QLabel(QStringLiteral(" nie musisz wprowadzać pełnego ciągu znaków."), this));
    v->addWidget(searchText_);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(find_);
    bottomRow->addWidget(close_);
    v->addLayout(bottomRow);

    // The typed text travels only as the parameter; the list's filter limits the search too.
    auto& nds = DataModule4->TNDSY;
    auto& db = DataModule4->Database1;
    // The hits live in a separate query, so searching moves the list's cursor without narrowing
    // the list.
    SearchQuery = std::make_unique<kit::db::Query>(db);
    SearchQuery->setName(QStringLiteral("QSzukaj"));
    // Both sides of LIKE go through foldSql, which is what makes the comparison ignore case. The
    // escape character named here has to be the one escapeLike puts before wildcards.
    SearchQuery->setSql(QStringLiteral("SELECT Czynnik, Nazwa FROM O_NDSNDN WHERE %1 LIKE %2 ESCAPE '\\' "
                                       "ORDER BY %3, %4")
                            .arg(db.foldSql(QStringLiteral("Nazwa")), db.foldSql(QStringLiteral(":Lancuch")),
                                 db.sortKeySql(QStringLiteral("Czynnik"), true), db.sortKeySql(QStringLiteral("Nazwa"), true)));
    SearchQuery->setFilter(nds.filter());
    SearchQuery->setFiltered(nds.isFiltered());
}

LimitSearchWindow::~LimitSearchWindow()
{
    if (Form6 == this)
        Form6 = nullptr;
}

// The first press after a change of text runs the query and shows its first hit; later presses
// step on. With two hits, the second press shows the second, the third finds no further row and
// stays there while setting atEnd_, and the fourth reports the end.
void LimitSearchWindow::Szukaj()
{
    auto& nds = DataModule4->TNDSY;
    // The query does not select a record number, so a hit is found again in TNDSY by its Nazwa.
    auto show = [&] { nds.locate(QStringLiteral("Nazwa"), SearchQuery->fieldByName(QStringLiteral("Nazwa")).value()); };
    if (!searching_) {
        // The query is closed first so that open() runs it again with the new parameter.
        SearchQuery->close();
        // The added wildcards match the text anywhere in the name: "ben" becomes "%ben%". Typed
        // "%" or "_" are escaped and stand for themselves, and an empty text matches each name the
        // filter lets through.
        SearchQuery->setParam(
            QStringLiteral("Lancuch"),
            QStringLiteral("%") + kit::db::detail::escapeLike(searchText_->text()) + QStringLiteral("%"));
        SearchQuery->open();
        if (SearchQuery->isEmpty()) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu: ") + searchText_->text(), 1, QStringLiteral("O.K."));
            // searching_ is still false here, so another press repeats the query rather than
            // stepping through an empty result.
            return;
        }
        SearchQuery->first();
        show();
        searching_ = true;
        atEnd_ = false;
        return;
    }
    if (atEnd_) {
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
        return;
    }
    SearchQuery->next();
    // A press on the last row stays on it; the result then counts as read past its end.
    if (SearchQuery->eof())
        atEnd_ = true;
    show();
}

void BrowseLimits()
{
    auto& nds = DataModule4->TNDSY;
    // A filter left by an earlier picker would hide agents, so it is dropped before the table
    // opens.
    nds.setFiltered(false);
    nds.setFilter({});
    nds.open();
    Form4 = new LimitListWindow;
    // Browsing makes no use of Wybrano, so there is no choice to cancel.
    Form4->Anuluj()->hide();
    kit::forms::openModal(Form4);
    // This runs after the modal window has ended; the bound controls need TNDSY open until then.
    nds.close();
}
