#include "shell/exchange_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/os/documents.h"
#include "shell/maintenance_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

ExchangeWindow::ExchangeWindow(const Opis& opis, QWidget* parent) : QDialog(parent, WindowWithCloseButton())
{
    setObjectName(opis.nazwa);
    setWindowTitle(opis.tytul);
    DataModule& dm = *DataModule4;

    auto* ramkaNotki = new QFrame(this);
    ramkaNotki->setFrameShape(QFrame::Box);
    auto* notka = new QLabel(opis.notka, ramkaNotki);
    notka->setWordWrap(true);
    auto* nl = new QVBoxLayout(ramkaNotki);
    nl->addWidget(notka);

    auto* ramkaZakresu = new QGroupBox(opis.ramkaZakresu, this);
    klient_ = new kit::forms::DbEdit(ramkaZakresu);
    klient_->setObjectName(QStringLiteral("Klient"));
    klient_->setDataSource(&dm.DSKlient);
    klient_->setDataField(QStringLiteral("NazwaSkrocona"));
    klient_->setReadOnly(true);
    zlecenie_ = new kit::forms::DbEdit(ramkaZakresu);
    zlecenie_->setObjectName(QStringLiteral("Zlecenie"));
    zlecenie_->setDataSource(&dm.DSZlecenie);
    zlecenie_->setDataField(QStringLiteral("NumerEwidencyjnyZlecania"));
    zlecenie_->setReadOnly(true);
    zakresy_ = new kit::forms::DbGrid(ramkaZakresu);
    zakresy_->setObjectName(QStringLiteral("DBGrid1"));
    zakresy_->setDataSource(&dm.DSZakresZlecenia);
    zakresy_->setColumns({kit::forms::GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 200),
                          kit::forms::GridColumn(QStringLiteral("Zwiozek"), QStringLiteral("Oznaczany związek"), 200)});
    zakresy_->setReadOnly(true);
    auto* zl = new QGridLayout(ramkaZakresu);
    zl->addWidget(new QLabel(QStringLiteral("Klient:"), ramkaZakresu), 0, 0);
    zl->addWidget(klient_, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Zlecenie:"), ramkaZakresu), 1, 0);
    zl->addWidget(zlecenie_, 1, 1);
    zl->addWidget(zakresy_, 2, 0, 1, 2);

    auto* ramkaPliku = new QGroupBox(opis.ramkaPliku, this);
    plik_ = new QLineEdit(ramkaPliku);
    plik_->setObjectName(QStringLiteral("Edit1"));
    plik_->setEnabled(false);
    wybierzPlik_ = new QToolButton(ramkaPliku);
    wybierzPlik_->setObjectName(QStringLiteral("WybierzPlik"));
    wybierzPlik_->setText(QStringLiteral("..."));
    auto* pl = new QHBoxLayout(ramkaPliku);
    pl->addWidget(plik_, 1);
    pl->addWidget(wybierzPlik_);

    wykonaj_ = new QPushButton(opis.przycisk, this);
    wykonaj_->setObjectName(opis.przycisk);
    QHBoxLayout* przyciski = BuildButtons(this, {wykonaj_}, QStringLiteral("\\Help\\EKSPORT_IMPORT.pdf"));

    auto* pasek = new QStatusBar(this);
    postep_ = BuildProgressBar(pasek);
    status_ = new QLabel(pasek);
    status_->setObjectName(QStringLiteral("Status"));
    pasek->addWidget(postep_);
    pasek->addWidget(status_, 1);
    pasek->setSizeGripEnabled(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(ramkaNotki);
    if (opis.plikNajpierw) {
        l->addWidget(ramkaPliku);
        l->addWidget(ramkaZakresu, 1);
    } else {
        l->addWidget(ramkaZakresu, 1);
        l->addWidget(ramkaPliku);
    }
    l->addLayout(przyciski);
    l->addWidget(pasek);

    connect(zakresy_, &QAbstractItemView::clicked, this, [this] { status_->clear(); });
    connect(wybierzPlik_, &QToolButton::clicked, this, [this] {
        wybierzPlik();
        status_->clear();
    });
    connect(wykonaj_, &QPushButton::clicked, this, [this] {
        try {
            wykonaj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    resize(520, 520);
}

int ExchangeWindow::biezacyZakres()
{
    kit::db::Dataset& z = DataModule4->TZakresZlecenia;
    if (!z.isOpen() || z.isEmpty())
        return 0;
    return z.fieldByName(QStringLiteral("NumerRec")).asInteger();
}
