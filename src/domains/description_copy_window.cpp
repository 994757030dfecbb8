#include "domains/description_copy_window.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "domains/description_copy_rules.h"
#include "domains/domain_descriptor.h"
#include "kit/error.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"
#include "kit/forms/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domains {

namespace {

QString tabelaDziedziny(const QString& kod)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(kod);
    return z && !z->Datasets.isEmpty() ? z->Datasets.first().Tabela : QString();
}

QString zbiorDziedziny(const QString& kod)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(kod);
    return z && !z->Datasets.isEmpty() ? z->Datasets.first().Name : QString();
}

}  // namespace

QString DescriptionCopySql(const kit::db::Database& baza)
{
    QStringList selecty;
    for (const QString& kod : DescriptionCopyDomains())
        selecty.append(QStringLiteral("SELECT ZL.NumerEwidencyjnyZlecania, ZL.DataPrzyjecia, Z.NrZlecenia, Z.NrMetody, "
                                      "W.DataBadan, W.Stanowisko, W.MiejscePomiarow, M.Dziedzina, M.CechaKrotko, W.NumerRec "
                                      "FROM ZLECENIE ZL INNER JOIN ZAKRESZLECENIA Z ON ZL.NumerRec = Z.NrZlecenia "
                                      "INNER JOIN %1 W ON Z.NumerRec = W.NrZleceniaZakr "
                                      "INNER JOIN METODYBADLAB M ON Z.NrMetody = M.NumerRec "
                                      "WHERE ZL.NrKlienta = :NumerRec AND W.Stanowisko IS NOT NULL AND W.Stanowisko <> ''")
                           .arg(tabelaDziedziny(kod)));
    return QStringLiteral("SELECT * FROM (") + selecty.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") R ORDER BY ") + baza.sortKeySql(QStringLiteral("R.NumerEwidencyjnyZlecania"), true) +
           QStringLiteral(", R.Dziedzina, ") + baza.sortKeySql(QStringLiteral("R.Stanowisko"), true);
}

DescriptionCopyWindow::DescriptionCopyWindow(QWidget* parent)
    : QDialog(parent), Query1(DataModule4->Database1), Table1(DataModule4->Database1), DSQuery1(&Query1)
{
    setObjectName(QStringLiteral("TForm33"));
    setWindowTitle(QStringLiteral("Kopiuj opis stanowiska."));
    Query1.setName(QStringLiteral("Query1"));
    Table1.setName(QStringLiteral("Table1"));
    Query1.setSql(DescriptionCopySql(DataModule4->Database1));
    Query1.setMasterSource(&DataModule4->DSKlient);

    using kit::forms::NavigatorButton;
    nawigator_ = new kit::forms::DbNavigator(this);
    nawigator_->setDataSource(&DSQuery1);
    nawigator_->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next, NavigatorButton::Last});
    nawigator_->setHint(NavigatorButton::First, QStringLiteral("Pierwszy rekord"));
    nawigator_->setHint(NavigatorButton::Prior, QStringLiteral("Poprzedni rekord"));
    nawigator_->setHint(NavigatorButton::Next, QStringLiteral("Następny rekord"));
    nawigator_->setHint(NavigatorButton::Last, QStringLiteral("Ostatni rekord"));
    wklej_ = new QPushButton(QStringLiteral("Wklej"), this);
    wklej_->setObjectName(QStringLiteral("Wklej"));
    wklej_->setToolTip(QStringLiteral("Wklej opis stanowiska"));
    QFont gruba = wklej_->font();
    gruba.setBold(true);
    wklej_->setFont(gruba);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setObjectName(QStringLiteral("Zamknij"));
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(wklej_, &QPushButton::clicked, this, &DescriptionCopyWindow::Wklej);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::close);
    auto* pasek = new QHBoxLayout;
    pasek->addWidget(nawigator_);
    pasek->addWidget(wklej_);
    pasek->addWidget(zamknij_);
    pasek->addStretch();

    using kit::forms::GridColumn;
    lista_ = new kit::forms::DbGrid(this);
    lista_->setObjectName(QStringLiteral("DBGrid1"));
    lista_->setDataSource(&DSQuery1);
    lista_->setColumns({GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Numer zlecenia"), 80),
                        GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia")),
                        GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 160),
                        GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Oznaczany związek"), 100),
                        GridColumn(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 200).setBold(),
                        GridColumn(QStringLiteral("MiejscePomiarow"), QStringLiteral("Miejsce pomiarów"), 200),
                        GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań"), 70)});
    lista_->setReadOnly(true);
    lista_->setStripeColour(KolorWierszaSiatki);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(lista_, 1);
    for (QLabel*& e : etykiety_) {
        e = new QLabel(this);
        uklad->addWidget(e);
    }
    resize(900, 480);
    kit::forms::fitToGrids(*this);

    Query1.open();
    Query1.fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool) {
        return DomainName(f.asString());
    };
    connect(&DSQuery1, &kit::db::DataSource::currentChanged, this, &DescriptionCopyWindow::pokazWiersz);
    connect(&DSQuery1, &kit::db::DataSource::dataChanged, this, &DescriptionCopyWindow::pokazWiersz);
    pokazWiersz();
}

DescriptionCopyWindow::~DescriptionCopyWindow()
{
    Table1.close();
    Table1.setMasterSource(nullptr);
    Query1.close();
    Query1.setMasterSource(nullptr);
    if (Form33 == this)
        Form33 = nullptr;
}

void DescriptionCopyWindow::pokazWiersz()
{
    const bool jest = Query1.isOpen() && !Query1.isEmpty();
    const char* pola[] = {"CechaKrotko", "Dziedzina", "Stanowisko", "MiejscePomiarow"};
    for (int i = 0; i < 4; ++i)
        etykiety_[i]->setText(jest ? Query1.fieldByName(QString::fromLatin1(pola[i])).displayText() : QString());
}

void DescriptionCopyWindow::Wklej()
{
    DataModule& dm = *DataModule4;
    const QString cel = dm.TZakresZlecenia.fieldByName(QStringLiteral("Dziedzina")).asString();
    const QString zbior = zbiorDziedziny(cel);
    if (!Query1.isOpen() || Query1.isEmpty())
        throw kit::Error(QStringLiteral("Brak opisów stanowisk do skopiowania: klient nie ma jeszcze opisanych stanowisk."));
    if (zbior.isEmpty() || !DescriptionCopyDomains().contains(cel))
        throw kit::Error(QStringLiteral("Bieżący czynnik zlecenia nie ma opisu stanowiska, do którego można wkleić opis."));
    const QString zrodlo = Query1.fieldByName(QStringLiteral("Dziedzina")).asString();
    kit::db::Table& docelowy = dm.DatasetNamed(zbior);

    Table1.close();
    Table1.setMasterSource(nullptr);
    Table1.setTableName(tabelaDziedziny(zrodlo));
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DSQuery1);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    // The source is closed however the paste ends.
    struct Zamknij {
        kit::db::Table& t;
        ~Zamknij() { t.close(); }
    } zamknij{Table1};
    Table1.open();
    if (Table1.isEmpty())
        throw kit::Error(QStringLiteral("Wybrany opis stanowiska został usunięty."));
    if (docelowy.state() != kit::db::DatasetState::Edit && docelowy.state() != kit::db::DatasetState::Insert)
        docelowy.edit();
    for (const DescriptionCopyField& p : DescriptionCopyFields(zrodlo, cel)) {
        kit::db::Field& f = docelowy.fieldByName(p.Pole);
        f.setValue(p.SetFalse ? QVariant(false) : copiedValue(f, Table1.value(p.Pole)));
    }
    accept();
}

void CopyWorkplaceDescription()
{
    kit::forms::openModal(Form33);
}

}  // namespace domains
