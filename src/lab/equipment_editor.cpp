#include "lab/equipment_editor.h"

#include "core/data_module.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EquipmentEditor::EquipmentEditor(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(QStringLiteral("Wyposażenie badawcze - edycja"));
    auto& dm = *DataModule4;
    nawigator_ = SaveNavigator(dm.DSWyposazenie, this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addStretch();
    gora->addWidget(zamknij_);

    auto edit = [&](const char* pole) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(pole));
        e->setDataSource(&dm.DSWyposazenie);
        e->setDataField(QString::fromLatin1(pole));
        return e;
    };
    // Two choices; the field's entry texts decide what each stores.
    auto grupa = [&](const char* pole, const QString& tytul, const QStringList& pozycje, const QStringList& wartosci) {
        auto* g = new kit::forms::DbRadioGroup(tytul, this);
        g->setObjectName(QString::fromLatin1(pole));
        g->setItems(pozycje);
        if (!wartosci.isEmpty())
            g->setValues(wartosci);
        g->setColumns(2);
        g->setDataSource(&dm.DSWyposazenie);
        g->setDataField(QString::fromLatin1(pole));
        return g;
    };
    const QStringList takNie{QStringLiteral("Tak"), QStringLiteral("Nie")};
    auto zGwiazdka = [&](QWidget* w) {
        auto* h = new QHBoxLayout;
        h->addWidget(w, 1);
        h->addWidget(RequiredPlaceholder(this), 0, Qt::AlignTop);
        return h;
    };

    auto* opis = new QGridLayout;
    int w = 0;
    // A field's messages name the caption beside it.
    auto napis = [](const QString& tekst, QWidget* pole, QWidget* rodzic) {
        auto* l = new QLabel(tekst, rodzic);
        kit::forms::labelFor(l, pole);
        return l;
    };
    auto wiersz = [&](const QString& etykieta, QWidget* pole, bool wymagane = false) {
        opis->addWidget(napis(etykieta, pole, this), w, 0);
        opis->addWidget(pole, w, 1);
        if (wymagane)
            opis->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    };
    wiersz(QStringLiteral("Nazwa"), edit("Nazwa"), true);
    wiersz(QStringLiteral("Typ model"), edit("TypModel"));
    wiersz(QStringLiteral("Nr ewidencyjny"), edit("NrEwidencyjny"));
    wiersz(QStringLiteral("Nr fabryczny"), edit("NrFabryczny"));
    wiersz(QStringLiteral("Etykieta"), edit("Etykieta"));
    wiersz(QStringLiteral("Miejsce użytkowania"), edit("MiejsceUzytkowania"));

    auto* grupy = new QHBoxLayout;
    grupy->addLayout(zGwiazdka(grupa("Wzorzec", QStringLiteral("Wzorzec / Przyrząd pomiarowy"),
                                     {QStringLiteral("Wzorzec"), QStringLiteral("Przyrząd")},
                                     {QStringLiteral("True"), QStringLiteral("False")})));
    grupy->addWidget(grupa("Sprawny", QStringLiteral("Stan"), {QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")},
                           {}));
    grupy->addLayout(zGwiazdka(grupa("WloczonyDoEksp", QStringLiteral("Włączony do eksploatacji "), takNie, {})));

    // One frame per kind of control: whether the item is subject to it, how often, what it checks.
    auto kontrola = [&](const char* flaga, const QString& podlega, const char* okres, const QString& czestosc,
                        QList<std::pair<const char*, QString>> pola) {
        auto* ramka = new QGroupBox(this);
        auto* s = new QGridLayout(ramka);
        s->addLayout(zGwiazdka(grupa(flaga, podlega, takNie, {})), 0, 0, 2, 1);
        if (okres) {
            auto* e = edit(okres);
            s->addWidget(napis(czestosc, e, ramka), 0, 1);
            s->addWidget(e, 0, 2);
            s->addWidget(new QLabel(QStringLiteral("miesiące"), ramka), 0, 3);
        }
        int r = okres ? 1 : 0;
        for (const auto& [pole, etykieta] : pola) {
            auto* e = edit(pole);
            s->addWidget(napis(etykieta, e, ramka), r, 1);
            s->addWidget(e, r, 2, 1, 2);
            ++r;
        }
        s->setColumnStretch(2, 1);
        return ramka;
    };

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(opis);
    v->addLayout(grupy);
    v->addWidget(kontrola("Wzorcowanie", QStringLiteral("Podlega wzorcowaniu"), "CzasookresWzorcowan",
                          QStringLiteral("Częstość wzorcowania"),
                          {{"ZakresWzorcow", QStringLiteral("Zakres wzorcowania")},
                           {"WymaganiaWzorcow", QStringLiteral("Kontrola wzorcowania - wymagania")}}));
    v->addWidget(kontrola("SprawdzenieOkr", QStringLiteral("Podlega sprawdzeniu okresowemu"), "CzasookresSprawdzenOkr",
                          QStringLiteral("Częstość sprawdzeń"),
                          {{"WymaganiaSprawdzenieOkr", QStringLiteral("Kontrola sprawdzeń okresowych - wymagania")}}));
    v->addWidget(kontrola("SprawdzenieBiez", QStringLiteral("Podlega sprawdzeniu bieżącemu"), nullptr, {},
                          {{"WymaganiaSprawdzenieBiez", QStringLiteral("Kontrola sprawdzeń bieżących - wymagania")}}));
    v->addWidget(kontrola("Konserwacja", QStringLiteral("Podlega konserwacji"), "CzasookresKonserwacji",
                          QStringLiteral("Częstość konserwacji"), {}));
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
}

EquipmentEditor::~EquipmentEditor()
{
    if (Form15 == this)
        Form15 = nullptr;
}

kit::forms::DbEdit* EquipmentEditor::Pole(const QString& pole) const
{
    return findChild<kit::forms::DbEdit*>(pole);
}

kit::forms::DbRadioGroup* EquipmentEditor::Grupa(const QString& pole) const
{
    return findChild<kit::forms::DbRadioGroup*>(pole);
}

kit::db::Dataset* EquipmentEditor::GuardedDataset()
{
    return &DataModule4->TWyposazenie;
}
