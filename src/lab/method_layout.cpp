#include "lab/method_layout.h"

#include "core/domain_list.h"

namespace {

const QString kProcent = QStringLiteral("w %");

TGrupaNiepewnosci grupa(const QString& tytul, const QString& wiersz, const char* pole1, const char* pole2,
                        const QString& jednostka1, const QString& jednostka2)
{
    TGrupaNiepewnosci g;
    g.Tytul = tytul;
    g.Wiersz1 = g.Wiersz2 = wiersz;
    g.Pole1 = QString::fromLatin1(pole1);
    g.Pole2 = QString::fromLatin1(pole2);
    g.Jednostka1 = jednostka1;
    g.Jednostka2 = jednostka2;
    return g;
}

}  // namespace

TUkladMetody UkladMetody(const QString& kod, const QVariant& niepWlasnaLab, WidokMetody widok)
{
    static const TDziedzina nieznana{};
    const TDziedzina* znaleziona = ZnajdzDziedzine(kod);
    const TDziedzina& d = znaleziona ? *znaleziona : nieznana;
    const bool edytor = widok == WidokMetody::Edytor;
    const QString wiersz = edytor ? QStringLiteral("Standardowa") : QStringLiteral("Składowa standardowa");

    TUkladMetody u;
    u.NazwaDziedziny = d.Nazwa;
    u.Zwiazek = d.Zwiazek;
    u.Krotnosc = d.Krotnosc;
    u.Przelicznik = !d.TytulPrzelicznika.isEmpty();
    u.TytulPrzelicznika = d.TytulPrzelicznika;
    u.ObliczanieGranicy = d.RegulaGranicy;
    u.Ireq = kod == QLatin1String("MZ");
    u.JednostkaGranicy = d.JednostkaGranicy;
    u.JednostkaWyniku = d.JednostkaWyniku;
    u.TytulWynikMiejsc = d.TytulWynikMiejsc;

    u.B = grupa(d.TytulB, wiersz, "NiepewnoscBwProc", "NiepewnoscBwJedn", kProcent, d.JednostkaB);
    u.B.Widoczna = u.B.Budzet = true;

    const bool halas = kod == QLatin1String("HS") || kod == QLatin1String("HW");
    if (halas) {
        // The noise levels' third pair stands in the A pair's place, without a budget.
        u.A = grupa(d.TytulTrzeciej, {}, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", QStringLiteral("dB"),
                    QStringLiteral("dB"));
        u.A.Wiersz1 = edytor ? QStringLiteral("Stand. La,max") : QStringLiteral("Niep. stand. La,max");
        u.A.Wiersz2 = edytor ? QStringLiteral("Stand. Lc,pik") : QStringLiteral("Niep. stand. Lc,pik");
        u.A.Widoczna = true;
    } else if (!d.TytulA.isEmpty()) {
        u.A = grupa(d.TytulA, wiersz, "NiepewnoscAwProc", "NiepewnoscAwJedn", edytor ? QStringLiteral(" w %") : kProcent,
                    d.JednostkaA);
        u.A.Widoczna = u.A.Budzet = true;
    }
    if (kod == QLatin1String("PW")) {
        u.Wlokna = grupa(d.TytulTrzeciej, wiersz, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", kProcent,
                         QStringLiteral("włókien"));
        u.Wlokna.Widoczna = u.Wlokna.Budzet = true;
    }
    u.Wlasna = grupa({}, QStringLiteral("Składowa standardowa niepewności laboratorium"), "NiepWlasnaProc",
                     "NiepWlasnaJedn", kProcent, d.JednostkaWyniku);
    u.Wlasna.Widoczna = true;

    if (!niepWlasnaLab.isNull()) {
        const bool wlasna = niepWlasnaLab.toBool();
        u.Wlasna.Widoczna = wlasna;
        for (TGrupaNiepewnosci* g : {&u.B, &u.A, &u.Wlokna})
            if (wlasna)
                g->Widoczna = g->Budzet = false;
    }
    return u;
}
