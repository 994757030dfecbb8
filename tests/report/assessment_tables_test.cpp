// The assessment table of the test report on stand-in fragments that record their name and the
// values put into them: the frame of each workplace, the noise rows and their number forms, the
// sections' filters over a scope-line narrowing, the progress bar, and a missing fragment.
#include "report/assessment_fixture.h"

#include "kit/error.h"

using testsupport::AssessmentTable;
using testsupport::LayoutData;
using testsupport::kHala;
using testsupport::kStandardowy;
using testsupport::kTablicowy;
using testsupport::wiersz;

TEST_F(AssessmentTable, EveryWorkplaceFramedInEitherLayoutWithTheBarMoving)
{
    for (const LayoutData& u : {kStandardowy, kTablicowy}) {
        const auto naglowek = [&](const QString& stanowisko, const QString& miejsce) {
            return "#" + u.naglowek + " " + stanowisko + "|" + miejsce;
        };
        const QString koniec = "#" + u.koniec + " <STANOCENA>";
        QStringList oczekiwane{QStringLiteral("bar 25"), naglowek(QStringLiteral("Frezer Źdźbło"), kHala),
                               "#" + u.wierszHS + " 84,0|±1,2|0,80|104,0|±1,5|0,28|125,0|±2,0|0,32 <WSKAZNIKRUOCENAHW>"};
        oczekiwane << pasekSekcji(u, 0, 4) << koniec;
        // From the second workplace on its noise rows are written with the bar where the last
        // workplace left it.
        oczekiwane << naglowek(QStringLiteral("Magazynier"), kHala)
                   << "#" + u.wierszHS + " 79,5|±1,2|0,28|99,0|±1,5|0,16|119,0|±2,0|0,16 <WSKAZNIKRUOCENAHW>"
                   << pasekSekcji(u, 1, 4) << koniec;
        oczekiwane << naglowek(QStringLiteral("Ślusarz tygodniowy"), QStringLiteral("Hala B"))
                   << pasekSekcji(u, 2, 4,
                                  {"#" + u.wierszHW + " 83,2|±1,2|0,66|108,0|±1,5|0,45|128,0|±2,0|0,45 <WSKAZNIKRUOCENA>"})
                   << koniec;
        oczekiwane << naglowek(QStringLiteral("Tokarz – stanowisko Ł1"), kHala)
                   << "#" + u.wierszHS + " 87,4|±1,2|1,73|110,2|±1,5|0,58|130,4|±2,0|0,59 <WSKAZNIKRUOCENAHW>"
                   << pasekSekcji(u, 3, 4) << koniec;
        const QStringList linie = tabela(u);
        EXPECT_EQ(linie, oczekiwane) << u.nazwa;
        // The bar only advances, from 25 to 90, each workplace's end a quarter further.
        int przed = 0;
        QStringList konce;
        for (qsizetype i = 0; i < linie.size(); ++i) {
            if (!linie[i].startsWith(QStringLiteral("bar ")))
                continue;
            const int v = linie[i].mid(4).toInt();
            EXPECT_GE(v, przed) << u.nazwa << " line " << i;
            przed = v;
            if (i + 1 < linie.size() && linie[i + 1] == koniec)
                konce << linie[i];
        }
        EXPECT_EQ(konce, (QStringList{"bar 41", "bar 57", "bar 73", "bar 90"})) << u.nazwa;
        // A second call in the same window writes the same again.
        EXPECT_EQ(tabela(u), oczekiwane) << u.nazwa;
        EXPECT_FALSE(dane->QOcenaWyniki.isOpen());
        EXPECT_TRUE(dane->QOcenaWyniki.filter().isEmpty());
    }
}

TEST_F(AssessmentTable, NoiseValuesInTheMethodsForms)
{
    // The first workplace of the report, its peak level empty.
    ustaw("HALZLEC", n.stanowiskaHS[1],
          {{"LEX8h", 87.26}, {"ULEX8h", 1.84}, {"KLEX8h", 1.6788}, {"LMaks", 110.25}, {"ULMaks", 1.5},
           {"KLMaks", 0.125}, {"LCPIK", QVariant()}, {"ULCPIK", 2.04}, {"KLCPIK", 0.5}});
    const struct {
        int tryb, miejsca;
        const char* wiersz;
    } przypadki[] = {
        {3, 1, "87,3|(+1,8)|1,68|110,3|(+1,5)|0,13|---|(+2,0)|0,50"},
        {1, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {2, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {7, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {0, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {3, 0, "87|(+2)|1,68|110|(+2)|0,13|---|(+2)|0,50"},
    };
    for (const auto& p : przypadki) {
        ustaw("METODYBADLAB", f.metody.value(QStringLiteral("HS")), {{"OblNiepRozsz", p.tryb}, {"WynikMiejsc", p.miejsca}});
        const QStringList linie = tabela(kStandardowy);
        ASSERT_GE(linie.size(), 3);
        EXPECT_EQ(linie[2], "#OCENATABWYH.rtf " + QString::fromUtf8(p.wiersz) + " <WSKAZNIKRUOCENAHW>")
            << p.tryb << " " << p.miejsca;
    }

    // Every result empty: "---" in all nine places.
    ustaw("HALZLEC", n.stanowiskaHS[1],
          {{"ULEX8h", QVariant()}, {"KLEX8h", QVariant()}, {"LEX8h", QVariant()}, {"LMaks", QVariant()},
           {"ULMaks", QVariant()}, {"KLMaks", QVariant()}, {"ULCPIK", QVariant()}, {"KLCPIK", QVariant()}});
    EXPECT_EQ(tabela(kTablicowy).value(2),
              QStringLiteral("#OCENATABLICAHS.rtf ---|---|---|---|---|---|---|---|--- <WSKAZNIKRUOCENAHW>"));
}

TEST_F(AssessmentTable, HeaderValuesEscapedAndFinal)
{
    ustaw("HALZLEC", n.stanowiskaHS[2], {{"Stanowisko", QStringLiteral("Magazynier {<POMOCENA>} \\par")}});
    TrybWordFont = 1;
    nowyRaport();
    QStringList naglowki;
    for (const QString& l : tabela(kStandardowy))
        if (l.startsWith(QStringLiteral("#OCENATABST.rtf")))
            naglowki << l;
    const QString hala = QStringLiteral("Hala A, wydzia{\\f16 \\'b3} obr{\\f16 \\'f3}bki");
    EXPECT_EQ(naglowki, (QStringList{QStringLiteral("#OCENATABST.rtf Frezer {\\f16 \\'8f}d{\\f16 \\'9f}b{\\f16 \\'b3}o|") + hala,
                                     "#OCENATABST.rtf Magazynier \\{<POMOCENA>\\} \\\\par|" + hala,
                                     QStringLiteral("#OCENATABST.rtf {\\f16 \\'8c}lusarz tygodniowy|Hala B"),
                                     "#OCENATABST.rtf Tokarz – stanowisko {\\f16 \\'a3}1|" + hala}));
}

TEST_F(AssessmentTable, SectionsSeeTheirDomainWithinTheEntryFilter)
{
    // The first workplace gets a weekly record and an 8-hour one of a second HS scope line.
    const auto hw = dodaj("HALWIKZLEC", {{"NrZleceniaZakr", n.zakresHW}, {"Stanowisko", QStringLiteral("Frezer Źdźbło")},
                                         {"MiejscePomiarow", kHala}, {"LEX8h", 81.0}});
    const int metoda = dodaj("METODYBADLAB", {{"Dziedzina", QStringLiteral("HS")}, {"Opis", QStringLiteral("Druga HS")},
                                              {"WynikMiejsc", 1}, {"KrotnoscMiejsc", 2}, {"OblNiepRozsz", 2}});
    const int zakresDrugi = dodaj("ZAKRESZLECENIA", {{"NrZlecenia", n.zlecenie}, {"NrMetody", metoda}});
    dodaj("HALZLEC", {{"NrZleceniaZakr", zakresDrugi}, {"Stanowisko", QStringLiteral("Frezer Źdźbło")},
                      {"MiejscePomiarow", kHala}, {"LEX8h", 70.0}});
    ASSERT_GT(hw, 0);
    nowyRaport();

    const QString hs = QStringLiteral("#OCENATABWYH.rtf 84,0");
    const QString hsDrugi = QStringLiteral("#OCENATABWYH.rtf 70,0");
    const QString hwWiersz = QStringLiteral("#OCENATABWYHW.rtf 81,0");
    const struct {
        const char* nazwa;
        int zawezenie;  // the report's own narrowing to a scope line
        int filtr;      // an entry filter "Zakres =" that a caller left on the results query
        QStringList wiersze;  // the noise rows of the first workplace, in order
    } przypadki[] = {
        {"whole order", 0, 0, {hs, hsDrugi, hwWiersz}},
        {"entry filter of the HS line", 0, n.zakresHS, {hs}},
        {"entry filter of the HW line", 0, n.zakresHW, {hwWiersz}},
        {"report narrowed to the second HS line", zakresDrugi, 0, {hsDrugi}},
    };
    for (const auto& p : przypadki) {
        dane->NarrowToScope(p.zawezenie);
        const kit::db::Filter wejsciowy =
            p.filtr ? kit::db::Filter::equals(QStringLiteral("Zakres"), p.filtr) : kit::db::Filter();
        dane->QOcenaWyniki.setFilter(wejsciowy);
        dane->QOcenaWyniki.setFiltered(true);
        QStringList wiersze;
        const QStringList linie = tabela(kStandardowy);
        for (qsizetype i = 0; i < linie.size() && !linie[i].startsWith(QStringLiteral("#OCENATABEND.rtf")); ++i)
            if (linie[i].startsWith(QStringLiteral("#OCENATABWY")))
                wiersze << linie[i].section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(wiersze, p.wiersze) << p.nazwa;
        EXPECT_EQ(dane->QOcenaWyniki.filter().node(), wejsciowy.node()) << p.nazwa;
        EXPECT_TRUE(dane->QOcenaWyniki.isFiltered()) << p.nazwa;
        // The cold section closes its own query at its end, its filter left on.
        EXPECT_FALSE(dane->QOcenaWynikiZimny.isOpen()) << p.nazwa;
        EXPECT_TRUE(dane->QOcenaWynikiZimny.isFiltered()) << p.nazwa;
    }
}

TEST_F(AssessmentTable, EmptyWorkplaceListWritesNothing)
{
    dane->NarrowToScope(n.zakresHS + 1000);  // no such scope line
    EXPECT_EQ(tabela(kTablicowy), QStringList{QStringLiteral("bar 25")});
    EXPECT_FALSE(dane->QOcenaWyniki.isOpen());
}

TEST_F(AssessmentTable, MissingRowFragmentEndsTheTableAndRestoresTheFilter)
{
    const QStringList calosc = tabela(kStandardowy);
    const kit::db::Filter wejsciowy = kit::db::Filter::notNull(QStringLiteral("Zakres"));
    dane->QOcenaWyniki.setFilter(wejsciowy);
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/OCENATABWYHW.rtf")));
    try {
        tabela(kStandardowy);
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("OCENATABWYHW.rtf"))) << e.what();
    }
    // What was written before the weekly workplace stays; the query is as the call found it.
    dopiszNowe();
    qsizetype przed = 0;
    while (przed < calosc.size() && !calosc[przed].startsWith(QStringLiteral("#OCENATABWYHW.rtf")))
        ++przed;
    ASSERT_LT(przed, calosc.size());
    EXPECT_EQ(zapis, calosc.mid(0, przed));
    EXPECT_EQ(dane->QOcenaWyniki.filter().node(), wejsciowy.node());
    fragment(QStringLiteral("OCENATABWYHW.rtf"), {"#OCENATABWYHW.rtf " + wiersz(QStringLiteral("HW"), {})});
    EXPECT_EQ(tabela(kStandardowy), calosc);
}
