#include "lab/equipment_card_printout.h"

#include "core/data_module.h"
#include "kit/print/report.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kSzerokosc = 190;
constexpr double kWiersz = 6;

QFont czcionka(int rozmiar, bool pogrubiona = false)
{
    QFont f(QStringLiteral("Arial"), rozmiar);
    f.setBold(pogrubiona);
    return f;
}

}  // namespace

EquipmentCardPrintout::EquipmentCardPrintout(QObject* owner)
    : PrintFrame(owner), Table1(DataModule4->Database1, QStringLiteral("WYPOSAZENIE"))
{
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DataModule4->DSWyposazenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    Table1.open();
    auto tekst = [this](const char* pole) {
        return Table1.isEmpty() ? QString() : Table1.fieldByName(QString::fromLatin1(pole)).asString();
    };
    auto prawda = [this](const char* pole) {
        return !Table1.isEmpty() && Table1.fieldByName(QString::fromLatin1(pole)).asBoolean();
    };

    QuickRep1.page = kit::print::PageSetup::a4();
    QuickRep1.reportTitle = QStringLiteral("Karta ewidencyjna wyposażenia");
    QuickRep1.font = czcionka(10);

    Band& tytul = QuickRep1.band(BandType::Title, mm(14));
    tytul.addLabel(mmRect(0, 3, kSzerokosc, 8), QStringLiteral("KARTA EWIDENCYJNA WYPOSAŻENIA"))
        .setFont(czcionka(14, true))
        .setAlignment(Qt::AlignHCenter);

    // The item's names in one framed block.
    const QList<std::pair<const char*, const char*>> dane = {{"Nazwa:", "Nazwa"},
                                                            {"Typ, model:", "TypModel"},
                                                            {"Nr fabryczny:", "NrFabryczny"},
                                                            {"Nr ewidencyjny:", "NrEwidencyjny"},
                                                            {"Lokalizacja:", "MiejsceUzytkowania"}};
    Band* b = &tytul.addChild(mm(dane.size() * kWiersz + 2));
    b->addFrame(mmRect(0, 0, kSzerokosc, dane.size() * kWiersz + 2));
    double y = 1;
    for (const auto& [etykieta, pole] : dane) {
        b->addLabel(mmRect(2, y, 40, kWiersz), QString::fromUtf8(etykieta));
        b->addLabel(mmRect(44, y, kSzerokosc - 46, kWiersz), tekst(pole))
            .setName(QString::fromLatin1(pole))
            .setFont(czcionka(10, true));
        y += kWiersz;
    }

    // A caption with a box after it, "X" in the box when the condition holds.
    auto pole = [](Band& w, double x, double szerokosc, const QString& napis, bool zaznaczone, const QString& nazwa) {
        w.addLabel(mmRect(x, 1, szerokosc, kWiersz), napis);
        w.addFrame(mmRect(x + szerokosc, 0.5, 6, 5));
        w.addLabel(mmRect(x + szerokosc, 0.8, 6, 4.5), zaznaczone ? QStringLiteral("X") : QString())
            .setName(nazwa)
            .setAlignment(Qt::AlignHCenter);
    };
    auto naglowek = [&](const QString& napis) {
        b = &b->addChild(mm(9));
        b->addLabel(mmRect(0, 3, kSzerokosc, kWiersz), napis).setFont(czcionka(10, true));
    };

    naglowek(QStringLiteral("Rodzaj wyposażenia"));
    b = &b->addChild(mm(kWiersz + 1));
    const bool wzorzec = prawda("Wzorzec");
    pole(*b, 4, 45, QStringLiteral("Przyrząd pomiarowy: "), !wzorzec, QStringLiteral("Przyrzad"));
    pole(*b, 80, 30, QStringLiteral("Wzorzec:"), wzorzec, QStringLiteral("Wzorzec"));

    naglowek(QStringLiteral("Rodzaj kontroli"));
    b = &b->addChild(mm(kWiersz + 1));
    pole(*b, 4, 30, QStringLiteral("Wzorcowanie:"), prawda("Wzorcowanie"), QStringLiteral("Wzorcowanie"));
    pole(*b, 50, 30, QStringLiteral("Konserwacja:"), prawda("Konserwacja"), QStringLiteral("Konserwacja"));
    b = &b->addChild(mm(kWiersz + 1));
    pole(*b, 4, 45, QStringLiteral("Sprawdzenie okresowe:"), prawda("SprawdzenieOkr"), QStringLiteral("SprawdzenieOkr"));
    pole(*b, 80, 45, QStringLiteral("Sprawdzenie bieżące:"), prawda("SprawdzenieBiez"), QStringLiteral("SprawdzenieBiez"));

    // An interval prints with its caption and unit only when it is filled.
    naglowek(QStringLiteral("Częstość kontroli"));
    for (const auto& [napis, okres] : {std::pair{"Wzorcowanie:", "CzasookresWzorcowan"},
                                       std::pair{"Sprawdzenie okresowe:", "CzasookresSprawdzenOkr"},
                                       std::pair{"Konserwacja:", "CzasookresKonserwacji"}}) {
        const QString wartosc = tekst(okres);
        if (wartosc.isEmpty())
            continue;
        b = &b->addChild(mm(kWiersz));
        b->addLabel(mmRect(4, 0.5, 45, kWiersz), QString::fromUtf8(napis));
        b->addLabel(mmRect(50, 0.5, 15, kWiersz), wartosc).setName(QString::fromLatin1(okres)).setAlignment(Qt::AlignRight);
        b->addLabel(mmRect(67, 0.5, 25, kWiersz), QStringLiteral("miesiące"));
    }

    const QString zakres = tekst("ZakresWzorcow");
    if (!zakres.isEmpty()) {
        b = &b->addChild(mm(kWiersz + 3));
        b->addLabel(mmRect(0, 3, 45, kWiersz), QStringLiteral("Zakres wzorcowania:")).setFont(czcionka(10, true));
        b->addLabel(mmRect(46, 3, kSzerokosc - 46, kWiersz), zakres).setName(QStringLiteral("ZakresWzorcow")).setStretch();
    }

    naglowek(QStringLiteral("Etykieta"));
    b = &b->addChild(mm(kWiersz));
    b->addLabel(mmRect(4, 0.5, kSzerokosc - 4, kWiersz), tekst("Etykieta")).setName(QStringLiteral("Etykieta"));

    // Room for the handwritten entries.
    naglowek(QStringLiteral("Adres jednostki dokonującej kontroli metrologicznej:"));
    b = &b->addChild(mm(20));
    b->addFrame(mmRect(0, 1, kSzerokosc, 18));
    naglowek(QStringLiteral("Data włączenia do eksploatacji:"));
    b = &b->addChild(mm(10));
    b->addFrame(mmRect(0, 1, 60, 8));

    b = &b->addChild(mm(6));
    b = &b->addChild(mm(24));
    const double trzecia = kSzerokosc / 3;
    int i = 0;
    for (const char* napis : {"Odpowiedzialny za urządzenia", "Data", "Podpis"}) {
        b->addFrame(mmRect(i * trzecia, 0, trzecia, 22));
        b->addLabel(mmRect(i * trzecia + 1, 1, trzecia - 2, 5), QString::fromUtf8(napis))
            .setFont(czcionka(9, true))
            .setAlignment(Qt::AlignHCenter);
        ++i;
    }

    Band& stopka = QuickRep1.band(BandType::PageFooter, mm(8));
    stopka.addSystem(mmRect(kSzerokosc - 40, 2, 40, 5), kit::print::SystemKind::PageOfPages, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

EquipmentCardPrintout::~EquipmentCardPrintout()
{
    Table1.close();
    Table1.setMasterSource(nullptr);
    if (Raport40 == this)
        Raport40 = nullptr;
}
