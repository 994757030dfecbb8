#include "lab/method_fields_panel.h"

#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::DbEdit;
using kit::forms::DbRadioGroup;

namespace {

const QStringList kTakNie{QStringLiteral("True"), QStringLiteral("False")};

// Decimals are typed as digits only; any other key is dropped with the system beep.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(obj, event);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Backspace || k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        if (k->text().size() == 1 && k->text().at(0) >= QLatin1Char('0') && k->text().at(0) <= QLatin1Char('9'))
            return false;
        QApplication::beep();
        return true;
    }
};

QLabel* wymagane(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("*)"), parent);
    l->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    return l;
}

}  // namespace

MethodFieldsPanel::MethodFieldsPanel(kit::db::DataSource& metoda, bool edytor, QWidget* parent)
    : QWidget(parent), metoda_(metoda), edytor_(edytor)
{
    auto* siatka = new QGridLayout(this);
    siatka->setContentsMargins(4, 4, 4, 4);
    int w = 0;
    auto wiersz = [&](QWidget* etykietaPola, QWidget* pole, QWidget* za = nullptr, QWidget* dalej = nullptr) {
        if (etykietaPola)
            siatka->addWidget(etykietaPola, w, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(pole, 1);
        if (za)
            h->addWidget(za);
        if (dalej)
            h->addWidget(dalej);
        siatka->addLayout(h, w, 1, 1, 3);
        ++w;
    };

    siatka->addWidget(new QLabel(QStringLiteral("Dziedzina badań"), this), w, 0);
    dziedzina_ = new QLabel(this);
    dziedzina_->setObjectName(QStringLiteral("NazwaDziedziny"));
    dziedzina_->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    siatka->addWidget(dziedzina_, w++, 1, 1, 3);

    wiersz(etykieta(QStringLiteral("EtykietaOpis"), QStringLiteral("Opis metody")), pole(QStringLiteral("Opis")));
    wiersz(etykieta(QStringLiteral("EtykietaCecha"), QStringLiteral("Oznaczany związek (dla chemii i metali)")),
           pole(QStringLiteral("Cecha")),
           edytor_ ? wielokropek(QStringLiteral("PrzyciskZwiazek"), QStringLiteral("Wprowadź związek z listy")) : nullptr);
    wiersz(etykieta(QStringLiteral("EtykietaCechaKrotko"), QStringLiteral("Oznaczany związek nazwa skrócona")),
           pole(QStringLiteral("CechaKrotko")), etykieta(QStringLiteral("EtykietaPrzelicznik"), {}),
           pole(QStringLiteral("PrzelicznikPPMnaMG")));
    wiersz(etykieta(QStringLiteral("EtykietaMetodaPob"), QStringLiteral("Metoda pobierania próbek powietrza")),
           pole(QStringLiteral("MetodaPobProbekPow")),
           edytor_ ? wielokropek(QStringLiteral("PrzyciskMetodaPob"), QStringLiteral("Wprowadź metodę z listy")) : nullptr);

    auto* wybory = new QHBoxLayout;
    wybory->addWidget(wybor(QStringLiteral("Akredytowana"), {},
                            {QStringLiteral("Akredytowana"), QStringLiteral("Nie akredytowana")}, kTakNie));
    wybory->addWidget(wybor(QStringLiteral("Wlasna"), {},
                            {QStringLiteral("Metoda własna"), QStringLiteral("Metoda podzlecana")}, kTakNie));
    if (edytor_)
        wybory->addWidget(wymagane(this));
    siatka->addLayout(wybory, w++, 0, 1, 4);

    wiersz(etykieta(QStringLiteral("EtykietaPodwykonawca"), QStringLiteral("Podwykonawca")),
           pole(QStringLiteral("Podwykonawca")),
           edytor_ ? wielokropek(QStringLiteral("PrzyciskPodwykonawca"), QStringLiteral("Wprowadź podwykonawcę z listy"))
                   : nullptr);
    wiersz(etykieta(QStringLiteral("EtykietaNrCertyfikatu"), QStringLiteral("Nr certyfikatu podwykonawcy")),
           pole(QStringLiteral("NrCertyfikatuPodwykonawcy")));

    auto* nds = new QHBoxLayout;
    for (const auto& [nazwa, tytul] : {std::pair{"NDS", "NDS"}, {"NDSCH", "NDSCh"}, {"NDSP", "NDSP"}}) {
        nds->addWidget(new QLabel(QString::fromLatin1(tytul), this));
        nds->addWidget(pole(QString::fromLatin1(nazwa)));
        nds->addWidget(new QLabel(QStringLiteral("mg/m3"), this));
    }
    siatka->addLayout(nds, w++, 0, 1, 4);

    if (edytor_) {
        auto* szczegoly = new QHBoxLayout;
        szczegoly->addWidget(przyciskTekstowy(QStringLiteral("PodstawaNormatywu"), QStringLiteral("Podstawa normatywu"),
                                              QStringLiteral("Wprowadź podstawę z listy")));
        szczegoly->addWidget(przyciskTekstowy(QStringLiteral("Normy"), QStringLiteral("Normy lub procedury"),
                                              QStringLiteral("Normy lub udokumentowane w jednostce akredytującej procedury")));
        szczegoly->addWidget(przyciskTekstowy(QStringLiteral("Personel"), QStringLiteral("Uprawniony personel"),
                                              QStringLiteral("Uprawniony do badań personel")));
        szczegoly->addWidget(przyciskTekstowy(QStringLiteral("Zakres"), QStringLiteral("Zakres metody"),
                                              QStringLiteral("Zakres pomiarowy metody.")));
        szczegoly->addWidget(przyciskTekstowy(QStringLiteral("Wyposazenie"), QStringLiteral("Wyposażenie badawcze"),
                                              QStringLiteral("Wyposażenie badawcze do uzyskania wielkości wejściowych")));
        siatka->addLayout(szczegoly, w++, 0, 1, 4);
    }

    auto* granica = etykieta(QStringLiteral("EtykietaGranica"), QStringLiteral("Granica oznaczalności"));
    granica->setToolTip(QStringLiteral("Dolna granica oznaczalności"));
    wiersz(granica, pole(QStringLiteral("GranicaOznaczalnosci")), etykieta(QStringLiteral("JednostkaGranicy"), {}),
           edytor_ ? przyciskTekstowy(QStringLiteral("ObliczanieGranicy"), QStringLiteral("Obliczanie granicy oznaczalności"),
                                      QStringLiteral("Określ sposób obliczania granicy oznaczalności"))
                   : nullptr);
    if (edytor_)
        siatka->addWidget(wymagane(this), w - 1, 4);

    siatka->addWidget(wybor(QStringLiteral("OblNiepRozsz"), QStringLiteral("Obliczaj niepewność:"),
                            {QStringLiteral("Standardową"), QStringLiteral("Rozszerzoną k=2, dwustr. 95% przedział"),
                             QStringLiteral("Rozszerzoną k=1,65, jednostr. 95% przedział")},
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                      w, 0, 1, 4);
    if (edytor_)
        siatka->addWidget(wymagane(this), w, 4);
    ++w;

    auto* krotnosc = pole(QStringLiteral("KrotnoscMiejsc"));
    if (edytor_)
        krotnosc->installEventFilter(new DigitsOnlyFilter(krotnosc));
    wiersz(etykieta(QStringLiteral("EtykietaKrotnosc"), QStringLiteral("Krotność normy (miejsc po przecinku)")), krotnosc);
    wiersz(etykieta(QStringLiteral("EtykietaWynikMiejsc"), {}), pole(QStringLiteral("WynikMiejsc")));
    if (edytor_) {
        siatka->addWidget(wymagane(this), w - 2, 4);
        siatka->addWidget(wymagane(this), w - 1, 4);
    }

    auto* tryb = new QHBoxLayout;
    tryb->addWidget(wybor(QStringLiteral("NiepWlasnaLab"), {},
                          {QStringLiteral("Niepewność oszacowana w laboratorium dla wskaźnika narażenia"),
                           QStringLiteral("Niepewność obliczana przez program na podstawie budżetu")},
                          kTakNie),
                    1);
    if (edytor_) {
        tryb->addWidget(wymagane(this));
        tryb->addWidget(przyciskTekstowy(QStringLiteral("IREQ"), QStringLiteral("IREQ"),
                                         QStringLiteral("Niepewność wskaźnika IREQmin")));
    }
    siatka->addLayout(tryb, w++, 0, 1, 4);

    siatka->addWidget(grupa(QStringLiteral("GrupaWlasna"), {}), w++, 0, 1, 4);
    siatka->addWidget(grupa(QStringLiteral("GrupaB"), QStringLiteral("BudzetB")), w++, 0, 1, 4);
    siatka->addWidget(grupa(QStringLiteral("GrupaA"), QStringLiteral("BudzetA")), w++, 0, 1, 4);
    siatka->addWidget(grupa(QStringLiteral("GrupaWlokna"), QStringLiteral("BudzetC")), w++, 0, 1, 4);
    siatka->setRowStretch(w, 1);

    if (!edytor_)
        for (auto* e : findChildren<DbEdit*>())
            e->setReadOnly(true);
    auto zmiana = [this] {
        kit::db::Dataset* d = metoda_.dataset();
        const bool jest = d && d->isOpen() && d->rowCount() > 0;
        const QString kod = jest ? d->fieldByName(QStringLiteral("Dziedzina")).asString() : QString();
        const QVariant tryb = jest ? d->fieldByName(QStringLiteral("NiepWlasnaLab")).value() : QVariant();
        if (!ulozony_ || kod != kod_ || tryb != tryb_)
            SetLayout();
    };
    connect(&metoda_, &kit::db::DataSource::currentChanged, this, zmiana);
    connect(&metoda_, &kit::db::DataSource::dataChanged, this, zmiana);
    connect(&metoda_, &kit::db::DataSource::stateChanged, this, zmiana);
    SetLayout();
}

DbEdit* MethodFieldsPanel::pole(const QString& nazwa)
{
    auto* e = new DbEdit(this);
    e->setObjectName(nazwa);
    e->setDataSource(&metoda_);
    e->setDataField(nazwa);
    return e;
}

QLabel* MethodFieldsPanel::etykieta(const QString& nazwa, const QString& tekst)
{
    auto* l = new QLabel(tekst, this);
    l->setObjectName(nazwa);
    return l;
}

QToolButton* MethodFieldsPanel::wielokropek(const QString& nazwa, const QString& podpowiedz)
{
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    b->setObjectName(nazwa);
    b->setToolTip(podpowiedz);
    przyciski_.insert(nazwa, b);
    connect(b, &QToolButton::clicked, this, [this, nazwa] { emit przycisk(nazwa); });
    return b;
}

QPushButton* MethodFieldsPanel::przyciskTekstowy(const QString& nazwa, const QString& tekst, const QString& podpowiedz)
{
    auto* b = new QPushButton(tekst, this);
    b->setObjectName(nazwa);
    b->setToolTip(podpowiedz);
    przyciski_.insert(nazwa, b);
    connect(b, &QPushButton::clicked, this, [this, nazwa] { emit przycisk(nazwa); });
    return b;
}

DbRadioGroup* MethodFieldsPanel::wybor(const QString& pole, const QString& tytul, const QStringList& pozycje,
                                       const QStringList& wartosci)
{
    auto* g = new DbRadioGroup(tytul, this);
    g->setObjectName(pole);
    g->setItems(pozycje);
    g->setValues(wartosci);
    g->setDataSource(&metoda_);
    g->setDataField(pole);
    if (!edytor_)
        g->setReadOnly(true);
    return g;
}

QGroupBox* MethodFieldsPanel::grupa(const QString& nazwa, const QString& budzet)
{
    auto* g = new QGroupBox(this);
    g->setObjectName(nazwa);
    auto* s = new QGridLayout(g);
    for (int i = 1; i <= 2; ++i) {
        auto* wiersz = new QLabel(g);
        wiersz->setObjectName(QStringLiteral("Wiersz%1").arg(i));
        auto* e = new DbEdit(g);
        e->setObjectName(QStringLiteral("Pole%1").arg(i));
        e->setDataSource(&metoda_);
        auto* jednostka = new QLabel(g);
        jednostka->setObjectName(QStringLiteral("Jednostka%1").arg(i));
        s->addWidget(wiersz, i - 1, 0);
        s->addWidget(e, i - 1, 1);
        s->addWidget(jednostka, i - 1, 2);
    }
    if (edytor_ && !budzet.isEmpty()) {
        auto* b = new QPushButton(QStringLiteral("Budżet"), g);
        b->setObjectName(budzet);
        b->setToolTip(QStringLiteral("Utwórz/aktualizuj budżet niepewności i oblicz złożoną niepewność standardową"));
        b->setMinimumHeight(48);
        przyciski_.insert(budzet, b);
        connect(b, &QPushButton::clicked, this, [this, budzet] { emit przycisk(budzet); });
        s->addWidget(b, 0, 3, 2, 1);
    }
    return g;
}

void MethodFieldsPanel::ustawGrupe(QGroupBox* g, const UncertaintyGroup& opis)
{
    g->setVisible(opis.Visible);
    g->setTitle(opis.Tytul);
    const QString wiersze[] = {opis.Wiersz1, opis.Wiersz2};
    const QString pola[] = {opis.Pole1, opis.Pole2};
    const QString jednostki[] = {opis.Unit1, opis.Unit2};
    for (int i = 0; i < 2; ++i) {
        g->findChild<QLabel*>(QStringLiteral("Wiersz%1").arg(i + 1))->setText(wiersze[i]);
        g->findChild<QLabel*>(QStringLiteral("Jednostka%1").arg(i + 1))->setText(jednostki[i]);
        auto* e = g->findChild<DbEdit*>(QStringLiteral("Pole%1").arg(i + 1));
        if (e->dataField() != pola[i])
            e->setDataField(pola[i]);
    }
    if (auto* b = g->findChild<QPushButton*>())
        b->setVisible(opis.Budget);
}

void MethodFieldsPanel::SetLayout()
{
    kit::db::Dataset* d = metoda_.dataset();
    const bool jest = d && d->isOpen() && d->rowCount() > 0;
    const QString kod = jest ? d->fieldByName(QStringLiteral("Dziedzina")).asString() : QString();
    const QVariant tryb = jest ? d->fieldByName(QStringLiteral("NiepWlasnaLab")).value() : QVariant();
    uklad_ = MethodLayoutOf(kod, tryb, edytor_ ? MethodView::Editor : MethodView::Lista);
    kod_ = kod;
    tryb_ = tryb;
    ulozony_ = true;

    dziedzina_->setText(uklad_.DomainName);
    for (const char* nazwa : {"Cecha", "CechaKrotko", "MetodaPobProbekPow"})
        Pole(QString::fromLatin1(nazwa))->setEnabled(uklad_.Compound);
    for (const char* nazwa : {"EtykietaCecha", "EtykietaCechaKrotko", "EtykietaMetodaPob"})
        Etykieta(QString::fromLatin1(nazwa))->setEnabled(uklad_.Compound);
    for (const char* nazwa : {"PrzyciskZwiazek", "PrzyciskMetodaPob"})
        if (auto* b = ButtonNamed(QString::fromLatin1(nazwa)))
            b->setEnabled(uklad_.Compound);
    Pole(QStringLiteral("KrotnoscMiejsc"))->setEnabled(uklad_.UsesMultiples);
    Etykieta(QStringLiteral("EtykietaKrotnosc"))->setEnabled(uklad_.UsesMultiples);
    Pole(QStringLiteral("PrzelicznikPPMnaMG"))->setVisible(uklad_.Przelicznik);
    Etykieta(QStringLiteral("EtykietaPrzelicznik"))->setVisible(uklad_.Przelicznik);
    Etykieta(QStringLiteral("EtykietaPrzelicznik"))->setText(uklad_.ConverterTitle);
    Etykieta(QStringLiteral("JednostkaGranicy"))->setText(uklad_.LimitUnit);
    Etykieta(QStringLiteral("EtykietaWynikMiejsc"))->setText(uklad_.WynikMiejscTitle);
    if (auto* b = ButtonNamed(QStringLiteral("ObliczanieGranicy")))
        b->setVisible(uklad_.LimitComputation);
    if (auto* b = ButtonNamed(QStringLiteral("IREQ")))
        b->setVisible(uklad_.Ireq);
    ustawGrupe(Grupa(QStringLiteral("GrupaWlasna")), uklad_.Wlasna);
    ustawGrupe(Grupa(QStringLiteral("GrupaB")), uklad_.B);
    ustawGrupe(Grupa(QStringLiteral("GrupaA")), uklad_.A);
    ustawGrupe(Grupa(QStringLiteral("GrupaWlokna")), uklad_.FibresGroup);
}

DbEdit* MethodFieldsPanel::Pole(const QString& pole) const
{
    return findChild<DbEdit*>(pole);
}

DbRadioGroup* MethodFieldsPanel::Choice(const QString& pole) const
{
    return findChild<DbRadioGroup*>(pole);
}

QGroupBox* MethodFieldsPanel::Grupa(const QString& nazwa) const
{
    return findChild<QGroupBox*>(nazwa);
}

QLabel* MethodFieldsPanel::Etykieta(const QString& nazwa) const
{
    return findChild<QLabel*>(nazwa);
}

QAbstractButton* MethodFieldsPanel::ButtonNamed(const QString& nazwa) const
{
    return przyciski_.value(nazwa);
}
