// The assessment table of the test report on stand-in fragments that record their name and the
// values put into them: the frame of each workplace, the noise rows and their number forms, the
// sections' filters over a scope-line narrowing, the progress bar, and a missing fragment.
#include "report/assessment_fixture.h"

#include "kit/error.h"

using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandard;
using testsupport::kTabular;
using testsupport::LayoutData;
using testsupport::row;

TEST_F(AssessmentTable, EveryWorkplaceFramedInEitherLayoutWithTheBarMoving)
{
    for (const LayoutData& u : {kStandard, kTabular}) {
        const auto header = [&](const QString& workplaceName, const QString& place) {
            return "#" + u.header + " " + workplaceName + "|" + place;
        };
        const QString endFragment = "#" + u.endFragment + " <STANOCENA>";
        QStringList oczekiwane{QStringLiteral("bar 25"), header(QStringLiteral("Frezer Źdźbło"), kHala),
                               "#" + u.wierszHS + " 84,0|±1,2|0,80|104,0|±1,5|0,28|125,0|±2,0|0,32 <WSKAZNIKRUOCENAHW>"};
        oczekiwane << pasekSekcji(u, 0, 4) << endFragment;
        // From the second workplace on its noise rows are written with the bar where the last
        // workplace left it.
        oczekiwane << header(QStringLiteral("Magazynier"), kHala)
                   << "#" + u.wierszHS + " 79,5|±1,2|0,28|99,0|±1,5|0,16|119,0|±2,0|0,16 <WSKAZNIKRUOCENAHW>"
                   << pasekSekcji(u, 1, 4) << endFragment;
        oczekiwane << header(QStringLiteral("Ślusarz tygodniowy"), QStringLiteral("Hala B"))
                   << pasekSekcji(u, 2, 4,
                                  {"#" + u.wierszHW + " 83,2|±1,2|0,66|108,0|±1,5|0,45|128,0|±2,0|0,45 <WSKAZNIKRUOCENA>"})
                   << endFragment;
        oczekiwane << header(QStringLiteral("Tokarz – stanowisko Ł1"), kHala)
                   << "#" + u.wierszHS + " 87,4|±1,2|1,73|110,2|±1,5|0,58|130,4|±2,0|0,59 <WSKAZNIKRUOCENAHW>"
                   << pasekSekcji(u, 3, 4) << endFragment;
        const QStringList outLines = table(u);
        EXPECT_EQ(outLines, oczekiwane) << u.label;
        // The bar only advances, from 25 to 90, each workplace's end a quarter further.
        int before = 0;
        QStringList konce;
        for (qsizetype i = 0; i < outLines.size(); ++i) {
            if (!outLines[i].startsWith(QStringLiteral("bar ")))
                continue;
            const int v = outLines[i].mid(4).toInt();
            EXPECT_GE(v, before) << u.label << " line " << i;
            before = v;
            if (i + 1 < outLines.size() && outLines[i + 1] == endFragment)
                konce << outLines[i];
        }
        EXPECT_EQ(konce, (QStringList{"bar 41", "bar 57", "bar 73", "bar 90"})) << u.label;
        // A second call in the same window writes the same again.
        EXPECT_EQ(table(u), oczekiwane) << u.label;
        EXPECT_FALSE(reportData->QOcenaWyniki.isOpen());
        EXPECT_TRUE(reportData->QOcenaWyniki.filter().isEmpty());
    }
}

TEST_F(AssessmentTable, NoiseValuesInTheMethodsForms)
{
    // The first workplace of the report, its peak level empty.
    ustaw("HALZLEC", n.stanowiskaHS[1],
          {{"LEX8h", 87.26}, {"ULEX8h", 1.84}, {"KLEX8h", 1.6788}, {"LMaks", 110.25}, {"ULMaks", 1.5},
           {"KLMaks", 0.125}, {"LCPIK", QVariant()}, {"ULCPIK", 2.04}, {"KLCPIK", 0.5}});
    const struct {
        int escapeMode, decimals;
        const char* row;
    } przypadki[] = {
        {3, 1, "87,3|(+1,8)|1,68|110,3|(+1,5)|0,13|---|(+2,0)|0,50"},
        {1, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {2, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {7, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {0, 1, "87,3|±1,8|1,68|110,3|±1,5|0,13|---|±2,0|0,50"},
        {3, 0, "87|(+2)|1,68|110|(+2)|0,13|---|(+2)|0,50"},
    };
    for (const auto& p : przypadki) {
        ustaw("METODYBADLAB", f.methodByDomain.value(QStringLiteral("HS")),
              {{"OblNiepRozsz", p.escapeMode}, {"WynikMiejsc", p.decimals}});
        const QStringList outLines = table(kStandard);
        ASSERT_GE(outLines.size(), 3);
        EXPECT_EQ(outLines[2], "#OCENATABWYH.rtf " + QString::fromUtf8(p.row) + " <WSKAZNIKRUOCENAHW>")
            << p.escapeMode << " " << p.decimals;
    }

    // Every result empty: "---" in all nine places.
    ustaw("HALZLEC", n.stanowiskaHS[1],
          {{"ULEX8h", QVariant()}, {"KLEX8h", QVariant()}, {"LEX8h", QVariant()}, {"LMaks", QVariant()},
           {"ULMaks", QVariant()}, {"KLMaks", QVariant()}, {"ULCPIK", QVariant()}, {"KLCPIK", QVariant()}});
    EXPECT_EQ(table(kTabular).value(2),
              QStringLiteral("#OCENATABLICAHS.rtf ---|---|---|---|---|---|---|---|--- <WSKAZNIKRUOCENAHW>"));
}

TEST_F(AssessmentTable, HeaderValuesEscapedAndFinal)
{
    ustaw("HALZLEC", n.stanowiskaHS[2], {{"Stanowisko", QStringLiteral("Magazynier {<POMOCENA>} \\par")}});
    TrybWordFont = 1;
    nowyRaport();
    QStringList headers;
    for (const QString& l : table(kStandard))
        if (l.startsWith(QStringLiteral("#OCENATABST.rtf")))
            headers << l;
    const QString hala = QStringLiteral("Hala A, wydzia{\\f16 \\'b3} obr{\\f16 \\'f3}bki");
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("#OCENATABST.rtf Frezer {\\f16 \\'8f}d{\\f16 \\'9f}b{\\f16 \\'b3}o|") + hala,
                           "#OCENATABST.rtf Magazynier \\{<POMOCENA>\\} \\\\par|" + hala,
                           QStringLiteral("#OCENATABST.rtf {\\f16 \\'8c}lusarz tygodniowy|Hala B"),
                           "#OCENATABST.rtf Tokarz – stanowisko {\\f16 \\'a3}1|" + hala}));
}

TEST_F(AssessmentTable, SectionsSeeTheirDomainWithinTheEntryFilter)
{
    // The first workplace gets a weekly record and an 8-hour one of a second HS scope line.
    const auto hw = add("HALWIKZLEC", {{"NrZleceniaZakr", n.zakresHW},
                                       {"Stanowisko", QStringLiteral("Frezer Źdźbło")},
                                       {"MiejscePomiarow", kHala},
                                       {"LEX8h", 81.0}});
    const int method = add("METODYBADLAB", {{"Dziedzina", QStringLiteral("HS")},
                                            {"Opis", QStringLiteral("Druga HS")},
                                            {"WynikMiejsc", 1},
                                            {"KrotnoscMiejsc", 2},
                                            {"OblNiepRozsz", 2}});
    const int zakresDrugi = add("ZAKRESZLECENIA", {{"NrZlecenia", n.orderNo}, {"NrMetody", method}});
    add("HALZLEC", {{"NrZleceniaZakr", zakresDrugi},
                    {"Stanowisko", QStringLiteral("Frezer Źdźbło")},
                    {"MiejscePomiarow", kHala},
                    {"LEX8h", 70.0}});
    ASSERT_GT(hw, 0);
    nowyRaport();

    const QString hs = QStringLiteral("#OCENATABWYH.rtf 84,0");
    const QString hsDrugi = QStringLiteral("#OCENATABWYH.rtf 70,0");
    const QString hwWiersz = QStringLiteral("#OCENATABWYHW.rtf 81,0");
    const struct {
        const char* label;
        int zawezenie;  // the report's own narrowing to a scope line
        int entryFilter;   // an entry filter "Zakres =" that a caller left on the results query
        QStringList rows;  // the noise rows of the first workplace, in order
    } przypadki[] = {
        {"whole order", 0, 0, {hs, hsDrugi, hwWiersz}},
        {"entry filter of the HS line", 0, n.zakresHS, {hs}},
        {"entry filter of the HW line", 0, n.zakresHW, {hwWiersz}},
        {"report narrowed to the second HS line", zakresDrugi, 0, {hsDrugi}},
    };
    for (const auto& p : przypadki) {
        reportData->NarrowToScope(p.zawezenie);
        const kit::db::Filter wejsciowy =
            p.entryFilter ? kit::db::Filter::equals(QStringLiteral("Zakres"), p.entryFilter) : kit::db::Filter();
        reportData->QOcenaWyniki.setFilter(wejsciowy);
        reportData->QOcenaWyniki.setFiltered(true);
        QStringList rows;
        const QStringList outLines = table(kStandard);
        for (qsizetype i = 0; i < outLines.size() && !outLines[i].startsWith(QStringLiteral("#OCENATABEND.rtf")); ++i)
            if (outLines[i].startsWith(QStringLiteral("#OCENATABWY")))
                rows << outLines[i].section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(rows, p.rows) << p.label;
        EXPECT_EQ(reportData->QOcenaWyniki.filter().node(), wejsciowy.node()) << p.label;
        EXPECT_TRUE(reportData->QOcenaWyniki.isFiltered()) << p.label;
        // The cold section closes its own query at its end, its filter left on.
        EXPECT_FALSE(reportData->QOcenaWynikiZimny.isOpen()) << p.label;
        EXPECT_TRUE(reportData->QOcenaWynikiZimny.isFiltered()) << p.label;
    }
}

TEST_F(AssessmentTable, EmptyWorkplaceListWritesNothing)
{
    reportData->NarrowToScope(n.zakresHS + 1000);  // no such scope line
    EXPECT_EQ(table(kTabular), QStringList{QStringLiteral("bar 25")});
    EXPECT_FALSE(reportData->QOcenaWyniki.isOpen());
}

TEST_F(AssessmentTable, MissingRowFragmentEndsTheTableAndRestoresTheFilter)
{
    const QStringList calosc = table(kStandard);
    const kit::db::Filter wejsciowy = kit::db::Filter::notNull(QStringLiteral("Zakres"));
    reportData->QOcenaWyniki.setFilter(wejsciowy);
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/OCENATABWYHW.rtf")));
    try {
        table(kStandard);
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("OCENATABWYHW.rtf"))) << e.what();
    }
    // What was written before the weekly workplace stays; the query is as the call found it.
    dopiszNowe();
    qsizetype before = 0;
    while (before < calosc.size() && !calosc[before].startsWith(QStringLiteral("#OCENATABWYHW.rtf")))
        ++before;
    ASSERT_LT(before, calosc.size());
    EXPECT_EQ(zapis, calosc.mid(0, before));
    EXPECT_EQ(reportData->QOcenaWyniki.filter().node(), wejsciowy.node());
    fragment(QStringLiteral("OCENATABWYHW.rtf"), {"#OCENATABWYHW.rtf " + row(QStringLiteral("HW"), {})});
    EXPECT_EQ(table(kStandard), calosc);
}
