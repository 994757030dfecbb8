#include "orders/scope_window.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using kit::forms::GridColumn;

QString ScopeDomainName(const QString& kod)
{
    return DomainWordingOf(kod).scope;
}

namespace {

const char* const kEtykiety[] = {"Dziedzina:", "Związek:", "Opis:", "Pobieranie na:", "Podwykonawca:",
                                 "Granica ozn.:"};

}  // namespace

ScopeEditor::ScopeEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(QStringLiteral("Zakres zlecenia"));
    auto& dm = *DataModule4;
    Wybrano = 0;

    TMetody = std::make_unique<kit::db::Query>(dm.Database1);
    TMetody->setName(QStringLiteral("TMetody"));
    DSMetody = std::make_unique<kit::db::DataSource>(TMetody.get());
    TSzuka = std::make_unique<kit::db::Table>(dm.Database1, QStringLiteral("ZAKRESZLECENIA"));
    TSzuka->setName(QStringLiteral("TSzuka"));
    TSzuka->setIndexName(QStringLiteral("Zlecenie"));
    TSzuka->setMasterFields(QStringLiteral("NumerRec"));
    TSzuka->setMasterSource(&dm.DSZlecenie);
    TSzuka->setReadOnly(true);

    poDziedzinach_ = new QCheckBox(QStringLiteral("Sortuj po dziedzinach"), this);
    poZwiazkach_ = new QCheckBox(QStringLiteral("Sortuj po związkach"), this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::reject);
    auto* gora = new QHBoxLayout;
    gora->addWidget(poDziedzinach_);
    gora->addWidget(poZwiazkach_);
    gora->addStretch();
    gora->addWidget(zamknij_);

    siatkaMetod_ = new kit::forms::DbGrid(this);
    siatkaMetod_->setStripeColour(KolorWierszaSiatki);
    siatkaMetod_->setDataSource(DSMetody.get());
    siatkaZakresu_ = new kit::forms::DbGrid(this);
    siatkaZakresu_->setStripeColour(KolorWierszaSiatki);
    siatkaZakresu_->setDataSource(&dm.DSZakresZlecenia);
    siatkaZakresu_->setColumns({GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 230).setBold(),
                                GridColumn(QStringLiteral("Zwiozek"), QStringLiteral("Oznaczany związek"), 140)});

    dodaj_ = new QPushButton(QStringLiteral(">> Dodaj"), this);
    dodaj_->setToolTip(QStringLiteral("Dodaj metodę do zakresu zlecenia."));
    usun_ = new QPushButton(QStringLiteral("Usuń <<"), this);
    usun_->setToolTip(QStringLiteral("Usuń metodę z zakresu zlecenia."));
    connect(dodaj_, &QPushButton::clicked, this, [this] {
        try {
            Dodaj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    connect(usun_, &QPushButton::clicked, this, [this] {
        try {
            DeleteCurrent();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    auto* srodek = new QVBoxLayout;
    srodek->addStretch();
    srodek->addWidget(dodaj_);
    srodek->addWidget(usun_);
    srodek->addStretch();

    auto* opisy = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        opisy->addWidget(new QLabel(QString::fromUtf8(kEtykiety[i]), this), i, 0);
        opisMetody_[i] = new QLabel(this);
        opisZakresu_[i] = new QLabel(this);
        opisy->addWidget(opisMetody_[i], i, 1);
        opisy->addWidget(opisZakresu_[i], i, 3);
    }
    opisy->setColumnMinimumWidth(2, 90);

    auto* listy = new QGridLayout;
    listy->addWidget(new QLabel(QStringLiteral("Lista metod:"), this), 0, 0);
    listy->addWidget(new QLabel(QStringLiteral("Zakres zlecenia:"), this), 0, 2);
    listy->addWidget(siatkaMetod_, 1, 0);
    listy->addLayout(srodek, 1, 1);
    listy->addWidget(siatkaZakresu_, 1, 2);

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(listy, 1);
    v->addLayout(opisy);
    setFixedSize(880, 560);

    // The two boxes are kept opposite: the handler of one sets the other.
    connect(poDziedzinach_, &QCheckBox::toggled, this, [this](bool on) {
        uporzadkuj(on);
        poZwiazkach_->setChecked(!on);
    });
    connect(poZwiazkach_, &QCheckBox::toggled, this, [this](bool on) {
        uporzadkuj(!on);
        poDziedzinach_->setChecked(!on);
    });
    connect(DSMetody.get(), &kit::db::DataSource::currentChanged, this, &ScopeEditor::odswiezOpisy);
    connect(DSMetody.get(), &kit::db::DataSource::dataChanged, this, &ScopeEditor::odswiezOpisy);
    connect(&dm.DSZakresZlecenia, &kit::db::DataSource::currentChanged, this, &ScopeEditor::odswiezOpisy);
    connect(&dm.DSZakresZlecenia, &kit::db::DataSource::dataChanged, this, &ScopeEditor::odswiezOpisy);
    poDziedzinach_->blockSignals(true);
    poDziedzinach_->setChecked(true);
    poDziedzinach_->blockSignals(false);
    uporzadkuj(true);
}

ScopeEditor::~ScopeEditor()
{
    TMetody->close();
    TSzuka->close();
    if (Form22 == this)
        Form22 = nullptr;
}

void ScopeEditor::uporzadkuj(bool poDziedzinach)
{
    TMetody->close();
    const QString compound = DataModule4->Database1.sortKeySql(QStringLiteral("CechaKrotko"), false);
    TMetody->setSql(poDziedzinach ? QStringLiteral("SELECT * FROM METODYBADLAB ORDER BY Dziedzina, %1, NumerRec").arg(compound)
                                  : QStringLiteral("SELECT * FROM METODYBADLAB ORDER BY %1, Dziedzina, NumerRec").arg(compound));
    TMetody->open();
    TMetody->fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool) {
        return ScopeDomainName(f.asString());
    };
    siatkaMetod_->setColumns({GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 230).setBold(),
                              GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Oznaczany związek"), 140)});
    TMetody->first();
    odswiezOpisy();
}

void ScopeEditor::odswiezOpisy()
{
    auto tekst = [](kit::db::Dataset& d, const char* pole) {
        if (!d.isOpen() || d.isEmpty())
            return QString();
        return d.fieldByName(QString::fromLatin1(pole)).displayText();
    };
    const char* const metoda[] = {"Dziedzina", "CechaKrotko", "Opis", "MetodaPobProbekPow", "Podwykonawca",
                                  "GranicaOznaczalnosci"};
    const char* const zakres[] = {"Dziedzina", "Zwiozek", "Opis", "MetodaPobierania", "Podwykonawca",
                                  "GranicaOznaczalnosci"};
    for (int i = 0; i < 6; ++i) {
        opisMetody_[i]->setText(tekst(*TMetody, metoda[i]));
        opisZakresu_[i]->setText(tekst(DataModule4->TZakresZlecenia, zakres[i]));
    }
}

void ScopeEditor::Dodaj()
{
    auto& zakres = DataModule4->TZakresZlecenia;
    const QVariant metoda = TMetody->isEmpty() ? QVariant() : TMetody->fieldByName(QStringLiteral("NumerRec")).value();
    const int numer = metoda.isNull() ? 0 : metoda.toInt();
    // The current order's lines for that method, read afresh at every press.
    TSzuka->setFilter(kit::db::Filter::equals(QStringLiteral("NrMetody"), numer));
    TSzuka->setFiltered(true);
    if (TSzuka->isOpen())
        TSzuka->refresh();
    else
        TSzuka->open();
    TSzuka->first();
    if (!TSzuka->isEmpty()) {
        TSzuka->close();
        throw kit::Error(QStringLiteral("Metoda znajduje się w zakresie zlecenia, wybierz inną metodę do zakresu zlecenia."));
    }
    zakres.append();
    if (!metoda.isNull()) {
        zakres.setValue(QStringLiteral("NrMetody"), metoda);
        zakres.post();
    }
}

void ScopeEditor::DeleteCurrent()
{
    if (PokazKomunikat(QStringLiteral("Czy na pewno chcesz usunąć czynnik i wszystkie związane z nim dane jak "
                                      "wyniki badań."),
                       2, QStringLiteral("Tak")) != 1)
        return;
    // An empty scope has no line to remove: the answer changes nothing.
    auto& zakres = DataModule4->TZakresZlecenia;
    if (!zakres.isEmpty())
        zakres.remove();
}

void OpenOrderScope()
{
    kit::forms::openModal(Form22);
}
