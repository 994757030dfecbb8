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
    Wybrano = 0;

    auto* nawigator = RecordNavigator(dm.DSNDSY, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                                    NavigatorButton::Last},
                                        this);
    znajdz_ = new QPushButton(QStringLiteral("Znajdź"), this);
    anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj_->setToolTip(QStringLiteral("Zamknij formularz."));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz i przepisz  wybrany rekord."));
    auto* pomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    pomoc->setToolTip(QStringLiteral("Pomoc"));
    connect(znajdz_, &QPushButton::clicked, this, [] { kit::forms::openModal(Form6); });
    connect(anuluj_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        accept();
    });
    connect(zamknij_, &QPushButton::clicked, this, [this] {
        Wybrano = 1;
        accept();
    });
    connect(pomoc, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\PodstawyPrawne.pdf"))); });

    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(&dm.DSNDSY);
    siatka_->setColumns({{QStringLiteral("Nazwa"), QStringLiteral("Czynnik"), 520}});
    siatka_->setReadOnly(true);

    auto* nazwa = new kit::forms::DbEdit(this);
    nazwa->setObjectName(QStringLiteral("Nazwa"));
    nazwa->setDataSource(&dm.DSNDSY);
    nazwa->setDataField(QStringLiteral("Nazwa"));
    nazwa->setReadOnly(true);
    auto* wartosci = new QGridLayout;
    for (int i = 1; i <= 3; ++i) {
        auto* okreslenie = new kit::forms::DbLabel(this);
        okreslenie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        okreslenie->setDataSource(&dm.DSNDSY);
        okreslenie->setDataField(QStringLiteral("Okreslenie%1T").arg(i));
        auto* wartosc = new kit::forms::DbEdit(this);
        wartosc->setObjectName(QStringLiteral("Wartosc%1L").arg(i));
        wartosc->setDataSource(&dm.DSNDSY);
        wartosc->setDataField(QStringLiteral("Wartosc%1L").arg(i));
        wartosc->setReadOnly(true);
        auto* jednostka = new kit::forms::DbLabel(this);
        jednostka->setDataSource(&dm.DSNDSY);
        jednostka->setDataField(QStringLiteral("Jednostka%1M").arg(i));
        wartosci->addWidget(okreslenie, i - 1, 0);
        wartosci->addWidget(wartosc, i - 1, 1);
        wartosci->addWidget(jednostka, i - 1, 2);
    }

    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator);
    gora->addWidget(znajdz_);
    gora->addStretch();
    gora->addWidget(anuluj_);
    gora->addWidget(zamknij_);
    gora->addWidget(pomoc);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(siatka_, 1);
    v->addWidget(nazwa);
    v->addLayout(wartosci);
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
    szukany_ = new QLineEdit(this);
    znajdz_ = new QPushButton(QStringLiteral("Znajdź"), this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(szukany_, &QLineEdit::textChanged, this, [this] { wToku_ = false; });
    connect(znajdz_, &QPushButton::clicked, this, &LimitSearchWindow::Szukaj);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wprowadź poszukiwany łańcuch znaków."), this));
    v->addWidget(new QLabel(QStringLiteral("Wielkość liter bez znaczenia."), this));
    v->addWidget(new QLabel(QStringLiteral(" nie musisz wprowadzać pełnego ciągu znaków."), this));
    v->addWidget(szukany_);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(znajdz_);
    dol->addWidget(zamknij_);
    v->addLayout(dol);

    // The typed text travels only as the parameter; the list's filter limits the search too.
    auto& nds = DataModule4->TNDSY;
    auto& db = DataModule4->Database1;
    SearchQuery = std::make_unique<kit::db::Query>(db);
    SearchQuery->setName(QStringLiteral("QSzukaj"));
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

void LimitSearchWindow::Szukaj()
{
    auto& nds = DataModule4->TNDSY;
    auto pokaz = [&] {
        nds.locate(QStringLiteral("Nazwa"), SearchQuery->fieldByName(QStringLiteral("Nazwa")).value());
    };
    if (!wToku_) {
        SearchQuery->close();
        SearchQuery->setParam(
            QStringLiteral("Lancuch"),
            QStringLiteral("%") + kit::db::detail::escapeLike(szukany_->text()) + QStringLiteral("%"));
        SearchQuery->open();
        if (SearchQuery->isEmpty()) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu: ") + szukany_->text(), 1, QStringLiteral("O.K."));
            return;
        }
        SearchQuery->first();
        pokaz();
        wToku_ = true;
        koniec_ = false;
        return;
    }
    if (koniec_) {
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
        return;
    }
    SearchQuery->next();
    // A press on the last row stays on it; the result then counts as read past its end.
    if (SearchQuery->eof())
        koniec_ = true;
    pokaz();
}

void BrowseLimits()
{
    auto& nds = DataModule4->TNDSY;
    nds.setFiltered(false);
    nds.setFilter({});
    nds.open();
    Form4 = new LimitListWindow;
    Form4->Anuluj()->hide();
    kit::forms::openModal(Form4);
    nds.close();
}
