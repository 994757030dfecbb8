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

    nawigator_ = SaveNavigator(dm.DSKlient, this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addStretch();
    gora->addWidget(zamknij_);

    auto* siatka = new QGridLayout;
    auto pole = [&](const char* nazwa, const QString& etykieta, int wiersz, int kolumna, bool wymagane) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setDataSource(&dm.DSKlient);
        e->setDataField(QString::fromLatin1(nazwa));
        auto* napis = new QLabel(etykieta, this);
        kit::forms::labelFor(napis, e);
        siatka->addWidget(napis, wiersz, kolumna);
        siatka->addWidget(e, wiersz + 1, kolumna, 1, kolumna == 0 ? 1 : 1);
        if (wymagane)
            siatka->addWidget(RequiredPlaceholder(this), wiersz + 1, kolumna + 1);
    };
    // Long fields span the two columns of the short ones below them.
    pole("NazwaSkrocona", QStringLiteral("Nazwa skrócona"), 0, 0, true);
    pole("NazwaPelna", QStringLiteral("Nazwa pełna"), 2, 0, false);
    pole("Adres", QStringLiteral("Adres"), 4, 0, true);
    pole("NIP", QStringLiteral("NIP"), 6, 0, false);
    pole("OsobaKontaktowa", QStringLiteral("Osoba kontaktowa"), 8, 0, false);
    pole("Telefon3T", QStringLiteral("Telefon"), 8, 2, false);
    pole("Telefon1T", QStringLiteral("Telefon 1"), 10, 0, false);
    pole("Telefon2T", QStringLiteral("Telefon 2"), 10, 2, false);
    pole("Email", QStringLiteral("Adres e-mail"), 12, 0, false);
    siatka->setColumnMinimumWidth(0, 260);
    siatka->setColumnMinimumWidth(2, 160);

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(siatka);
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

ClientEditor::~ClientEditor()
{
    if (Form18 == this)
        Form18 = nullptr;
}

kit::forms::DbEdit* ClientEditor::Pole(const QString& nazwa) const
{
    return findChild<kit::forms::DbEdit*>(nazwa);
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

const char* const kPola[] = {"NazwaSkrocona", "NazwaPelna", "NIP", "OsobaKontaktowa"};

}  // namespace

ClientSearch::ClientSearch(QWidget* parent)
    : SearchDialog(QStringLiteral("TForm19"), QStringLiteral("Znajdź klienta"),
                   {QStringLiteral("Nazwa krótka"), QStringLiteral("Nazwa pełna"), QStringLiteral("NIP"),
                    QStringLiteral("Osoba kontaktowa")},
                   parent)
{
    wybranoPole(0);
}

ClientSearch::~ClientSearch()
{
    if (Form19 == this)
        Form19 = nullptr;
}

void ClientSearch::wybranoPole(int i)
{
    wToku_ = false;
    pole_ = i;
    SQLLista->close();
    SQLLista->setFilter({});
    SQLLista->setFiltered(false);
    // The field comes from the fixed list; the searched text only ever travels as a parameter.
    // One match at a time: the next after the last one found, in the order of NumerRec, so that a
    // search of a large client table holds a single row whatever the number of matches.
    auto& db = DataModule4->Database1;
    const QString pole = QString::fromLatin1(kPola[i]);
    SQLLista->setSql(QStringLiteral("SELECT NumerRec, NazwaSkrocona, NazwaPelna, NIP, OsobaKontaktowa FROM KLIENT "
                                    "WHERE %1 LIKE %2 ESCAPE '\\' AND NumerRec > :Po ORDER BY NumerRec LIMIT 1")
                         .arg(db.foldSql(pole), db.foldSql(QStringLiteral(":Lancuch"))));
}

// The first match after the client with key `po`; false when there is none.
bool ClientSearch::nastepny(int po)
{
    SQLLista->close();
    // "%" and "_" typed are letters to find, not wildcards.
    SQLLista->setParam(QStringLiteral("Lancuch"),
                       QStringLiteral("%") + kit::db::detail::escapeLike(szukany_->text()) + QStringLiteral("%"));
    SQLLista->setParam(QStringLiteral("Po"), po);
    SQLLista->open();
    if (SQLLista->isEmpty())
        return false;
    ostatni_ = SQLLista->fieldByName(QStringLiteral("NumerRec")).asInteger();
    DataModule4->TKlient.locate(QStringLiteral("NumerRec"), ostatni_);
    return true;
}

void ClientSearch::szukaj()
{
    if (!wToku_) {
        if (!nastepny(std::numeric_limits<int>::min())) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu zawierającego: ") + szukany_->text(), 1,
                           QStringLiteral("O.K."));
            return;
        }
        wToku_ = true;
        return;
    }
    if (!nastepny(ostatni_))
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
}

void OpenClientSearch()
{
    kit::forms::openModal(Form19);
}
