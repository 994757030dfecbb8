#include "orders/samples_register.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/wait_feedback.h"
#include "kit/forms/opener.h"
#include "orders/register_sources.h"
#include "orders/samples_register_export.h"
#include "orders/samples_register_printout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

QString SamplesRegisterDomain(const QString& kod)
{
    return DomainWordingOf(kod).samplesRegister;
}

namespace {

QString select(const SampleSource& z)
{
    const QString sampleNumber = QStringLiteral("S.") + z.number;
    const QString samplingTime = z.time.isEmpty() ? QStringLiteral("0") : QStringLiteral("S.") + z.time;
    // Dust samples are filters, whatever their method says.
    const QString kind = z.chemical ? QStringLiteral("M.MetodaPobProbekPow")
                                    : QStringLiteral("'%1'").arg(QStringLiteral("sączki").leftJustified(48));
    QString sql = QStringLiteral(
                      "SELECT %1 AS NrProbki, %2 AS CzasPobierania, W.DataBadan, W.Stanowisko, "
                      "ZL.DataPrzyjecia, ZL.NumerEwidencyjnyZlecania, K.NazwaSkrocona, M.Dziedzina, "
                      "M.CechaKrotko, %3 AS MetodaPobProbekPow FROM %4 S ")
                      .arg(sampleNumber, samplingTime, kind, z.samples);
    QString linkOwner = QStringLiteral("S.");
    if (!z.activities.isEmpty()) {
        sql += QStringLiteral("LEFT OUTER JOIN %1 A ON A.NumerRec = S.%2 ").arg(z.activities, z.toActivity);
        linkOwner = QStringLiteral("A.");
    }
    sql += QStringLiteral(
               "LEFT OUTER JOIN %1 W ON W.NumerRec = %2%3 "
               "LEFT OUTER JOIN ZAKRESZLECENIA Z ON Z.NumerRec = W.NrZleceniaZakr "
               "LEFT OUTER JOIN ZLECENIE ZL ON ZL.NumerRec = Z.NrZlecenia "
               "LEFT OUTER JOIN KLIENT K ON K.NumerRec = ZL.NrKlienta "
               "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
               "WHERE %4 IS NOT NULL AND %4 <> ''")
               .arg(z.workplaces, linkOwner, z.toWorkplace, sampleNumber);
    return sql;
}

}  // namespace

QString SamplesRegisterSql(SampleKind rodzaj, const QList<RegisterCondition>& warunki, const QString& porzadek)
{
    QStringList selecty;
    for (const SampleSource& z : sampleSources())
        if (rodzaj == SampleKind::Wszystkie || z.chemical == (rodzaj == SampleKind::Chemiczne))
            selecty.append(select(z));
    return RegisterSql(selecty, warunki, porzadek);
}

SamplesRegisterFilter::SamplesRegisterFilter(kit::db::Database& baza, QWidget* parent)
    : QFrame(parent), Table1(baza, QStringLiteral("O_METODAPOBPR")), DSTable1(&Table1)
{
    setObjectName(QStringLiteral("TFrame122"));
    auto grupa = [this](const QString& tytul, const QStringList& pozycje, int wybrana, QButtonGroup** przyciski) {
        auto* g = new QGroupBox(tytul, this);
        auto* l = new QVBoxLayout(g);
        *przyciski = new QButtonGroup(this);
        for (int i = 0; i < pozycje.size(); ++i) {
            auto* r = new QRadioButton(pozycje[i], g);
            (*przyciski)->addButton(r, i);
            l->addWidget(r);
        }
        (*przyciski)->button(wybrana)->setChecked(true);
        return g;
    };
    auto* sortuj = grupa(QStringLiteral("Sortuj według:"),
                         {QStringLiteral("Nr próbki"), QStringLiteral("Data pobrania"), QStringLiteral("Nr zlecenia")},
                         SamplingDate, &sortuj_);
    auto* pokazuj = grupa(QStringLiteral("Pokazuj tylko:"),
                          {QStringLiteral("Wszystkie"), QStringLiteral("Chemiczne"), QStringLiteral("Pyłowe")},
                          int(SampleKind::Dust), &pokazuj_);
    okres_ = new RegisterPeriod(this);

    Table1.setReadOnly(true);
    Table1.open();
    auto* metody = new QGroupBox(QStringLiteral("Pokazuj tylko:"), this);
    uwzglednij_ = new QCheckBox(QStringLiteral("Uwzględnij metodę pobierania"), metody);
    uwzglednij_->setObjectName(QStringLiteral("UwzglednijMetode"));
    metody_ = RegisterList(metody, DSTable1, {kit::forms::GridColumn(QStringLiteral("Metoda"), {}, 260)}, QColor());
    metody_->setObjectName(QStringLiteral("MetodyPobierania"));
    metody_->horizontalHeader()->hide();
    metody_->setMaximumHeight(110);
    auto* m = new QVBoxLayout(metody);
    m->addWidget(uwzglednij_);
    m->addWidget(metody_);
    wykonaj_ = RegisterButton(this, QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), QStringLiteral("Filtruj listę"));

    // The sampling method is a choice of chemical samples: "Pyłowe" leaves it out (the box
    // keeps its state).
    auto wlacz = [this, metody] { metody->setEnabled(ChosenKind() != SampleKind::Dust); };
    connect(pokazuj_, &QButtonGroup::idClicked, this, wlacz);
    connect(pokazuj_, &QButtonGroup::idToggled, this, wlacz);
    wlacz();

    auto* lewa = new QVBoxLayout;
    auto* wybory = new QHBoxLayout;
    wybory->addWidget(sortuj);
    wybory->addWidget(pokazuj);
    lewa->addLayout(wybory);
    lewa->addWidget(okres_);
    auto* uklad = new QHBoxLayout(this);
    uklad->addLayout(lewa);
    uklad->addWidget(metody);
    uklad->addWidget(wykonaj_, 0, Qt::AlignBottom);
}

SamplesRegisterFilter::~SamplesRegisterFilter()
{
    Table1.close();
}

QRadioButton* SamplesRegisterFilter::Sorting(EquipmentOrder p) const
{
    return static_cast<QRadioButton*>(sortuj_->button(p));
}

QRadioButton* SamplesRegisterFilter::Rodzaj(SampleKind r) const
{
    return static_cast<QRadioButton*>(pokazuj_->button(int(r)));
}

SamplesRegisterFilter::EquipmentOrder SamplesRegisterFilter::ChosenOrder() const
{
    return static_cast<EquipmentOrder>(sortuj_->checkedId());
}

SampleKind SamplesRegisterFilter::ChosenKind() const
{
    return static_cast<SampleKind>(pokazuj_->checkedId());
}

SamplesRegister::SamplesRegister(QWidget* parent)
    : RegisterWindow(QStringLiteral("TForm124"), QStringLiteral("Rejestr próbek"), QStringLiteral("\\Help\\Rejestry.pdf"),
                     parent),
      Query1(DataModule4->Database1),
      DSQuery1(&Query1)
{
    Query1.setName(QStringLiteral("Query1"));
    using kit::forms::GridColumn;
    rejestr_ = RegisterList(this, DSQuery1,
                                      {GridColumn(QStringLiteral("NrProbki"), QStringLiteral("Nr Próbki")),
                                       GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data pobierania")),
                                       GridColumn(QStringLiteral("CzasPobierania"), QStringLiteral("Czas pobierania")),
                                       GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia")),
                                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia")),
                                       GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Klient"), 150),
                                       GridColumn(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 150),
                                       GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Rodzaj badań"), 170),
                                       GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Związek chemiczny")),
                                       GridColumn(QStringLiteral("MetodaPobProbekPow"), QStringLiteral("Rodzaj próbki"), 150)},
                                      KolorWierszaSiatki);
    rejestr_->setObjectName(QStringLiteral("DBGrid1"));
    LayoutData()->addWidget(rejestr_, 1);

    frame_ = new SamplesRegisterFilter(DataModule4->Database1, this);
    SetFilterPanel(frame_, rejestr_);
    connect(frame_->Wykonaj(), &QToolButton::clicked, this, &SamplesRegister::Wykonaj);

    setFixedSize(1000, 600);
}

void SamplesRegister::showEvent(QShowEvent* event)
{
    RegisterWindow::showEvent(event);
    // The register of the initial choices is read once the window stands on the screen, so that
    // the wait shows over it; a register built before it was shown stays.
    if (!built_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!built_)
                    otworz({SampleKind::Dust, SamplesRegisterFilter::SamplingDate, {}, false, {}});
            },
            Qt::QueuedConnection);
}

SamplesRegister::~SamplesRegister()
{
    Query1.close();
    if (Form124 == this)
        Form124 = nullptr;
}

void SamplesRegister::Wykonaj()
{
    Choice wybor;
    wybor.okres = frame_->PeriodFrame()->CheckInput();
    wybor.rodzaj = frame_->ChosenKind();
    wybor.porzadek = frame_->ChosenOrder();
    wybor.metoda = wybor.rodzaj != SampleKind::Dust && frame_->IncludeMethod()->isChecked();
    kit::db::Table& metody = frame_->Table1;
    if (wybor.metoda && metody.isOpen() && !metody.isEmpty())
        wybor.nazwaMetody = metody.value(QStringLiteral("Metoda"));
    HideFilter();
    otworz(wybor);
}

void SamplesRegister::otworz(const Choice& wybor)
{
    built_ = true;
    WaitFeedback wait;
    Query1.disableControls();
    struct Resume {
        kit::db::Dataset& d;
        ~Resume() { d.enableControls(); }
    } wznow{Query1};
    Query1.close();
    Query1.setFiltered(false);
    Query1.setFilter({});

    QList<RegisterCondition> warunki = PeriodConditions(wybor.okres, QStringLiteral("W.DataBadan"));
    // With no method selected the condition holds for no sample, as a comparison with nothing does.
    if (wybor.metoda)
        warunki.append({QStringLiteral(" AND M.MetodaPobProbekPow = :Metoda"), QStringLiteral("Metoda"),
                        wybor.nazwaMetody});
    const auto& baza = DataModule4->Database1;
    QString klucz;
    switch (wybor.porzadek) {
    case SamplesRegisterFilter::NrProbki:
        klucz = RegisterOrder(baza, QStringLiteral("NrProbki"), true);
        break;
    case SamplesRegisterFilter::SamplingDate:
        klucz = RegisterOrder(baza, QStringLiteral("DataBadan"), false);
        break;
    case SamplesRegisterFilter::NrZlecenia:
        klucz = RegisterOrder(baza, QStringLiteral("NumerEwidencyjnyZlecania"), true);
        break;
    }
    Query1.setSql(SamplesRegisterSql(wybor.rodzaj, warunki, klucz));
    SetParameters(Query1, warunki);
    wait.Step(10);
    Query1.open();
    wait.Step(75);
    DomainTexts(Query1.fieldByName(QStringLiteral("Dziedzina")), SamplesRegisterDomain);
    wait.Step(90);
}

void SamplesRegister::PrintOut()
{
    switch (frame_->ChosenKind()) {
    case SampleKind::Wszystkie:
        PrintRegister(Raport37, *this, Query1);
        break;
    case SampleKind::Chemiczne:
        PrintRegister(Raport38, *this, Query1);
        break;
    case SampleKind::Dust:
        PrintRegister(Raport39, *this, Query1);
        break;
    }
}

void SamplesRegister::Eksportuj()
{
    kit::forms::openModal(Form148, *this, frame_->ChosenKind());
}

void OpenSamplesRegister()
{
    kit::forms::openModal(Form124);
}

}  // namespace orders
