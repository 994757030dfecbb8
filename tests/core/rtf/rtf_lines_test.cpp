#include "core/rtf_export.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

RtfPlaceholders znaczniki(std::initializer_list<std::pair<const char*, const char*>> pary)
{
    RtfPlaceholders z;
    for (const auto& [znacznik, wartosc] : pary)
        z.append({QString::fromUtf8(znacznik), QString::fromUtf8(wartosc)});
    return z;
}

// A line of `dlugosc` characters "x" with "{" or "\" at the given 1-based positions.
QString linia(int dlugosc, std::initializer_list<std::pair<int, char>> znaki)
{
    QString s(dlugosc, u'x');
    for (const auto& [pozycja, znak] : znaki)
        s[pozycja - 1] = QLatin1Char(znak);
    return s;
}

struct SubstitutionCase {
    const char* nazwa;
    const char* linia;
    const char* wynik;
};

class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

}  // namespace

TEST_P(Substitution, ReplacesEveryOccurrenceInTheTablesOrder)
{
    const auto tabela = znaczniki({{"<LP>", "3"}, {"<NAZWA>", "Firma <TYP> <NAZWA>"}, {"<TYP>", "Sp. z o.o."}});
    const auto& c = GetParam();
    EXPECT_EQ(SubstitutePlaceholders(QString::fromUtf8(c.linia), tabela), QString::fromUtf8(c.wynik));
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, Substitution,
    ::testing::Values(
        SubstitutionCase{"Dwukrotny", "<LP>. <LP>|<TYP>/<TYP>", "3. 3|Sp. z o.o./Sp. z o.o."},
        SubstitutionCase{"InnaWielkoscLiterZostaje", "<lp> <Typ> <TYP>", "<lp> <Typ> Sp. z o.o."},
        // A later placeholder is replaced inside a value; the value's own placeholder is not.
        SubstitutionCase{"PozniejszyWWartosci", "{<NAZWA>}", "{Firma Sp. z o.o. <NAZWA>}"},
        SubstitutionCase{"NieznanyZostaje", "<NIEMA> <LP>", "<NIEMA> 3"},
        SubstitutionCase{"BezZnacznikow", R"({\b tekst}\par)", R"({\b tekst}\par)"}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Substitution, AnEarlierPlaceholderInALaterValueStays)
{
    EXPECT_EQ(SubstitutePlaceholders(QStringLiteral("<A><B>"), znaczniki({{"<A>", "a"}, {"<B>", "<A>"}})), "a<A>");
}

struct CutCase {
    const char* nazwa;
    QString linia;
    int zostaje;  // characters kept; -1: the line stays whole
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, CutsBeforeTheLastBraceOrBackslashAmongTheFirst255)
{
    const auto& c = GetParam();
    QString s = c.linia;
    const auto reszta = CutLongLine(s);
    if (c.zostaje < 0) {
        EXPECT_FALSE(reszta.has_value());
        EXPECT_EQ(s, c.linia);
        return;
    }
    ASSERT_TRUE(reszta.has_value());
    EXPECT_EQ(s, c.linia.left(c.zostaje));
    EXPECT_EQ(*reszta, c.linia.mid(c.zostaje));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Cut,
    ::testing::Values(
        CutCase{"Pozycja200", linia(300, {{10, '{'}, {200, '\\'}, {270, '{'}}), 199},
        CutCase{"Pozycja255", linia(256, {{255, '{'}}), 254},
        CutCase{"Pozycja256NieLiczySie", linia(300, {{100, '\\'}, {256, '{'}}), 99},
        CutCase{"TylkoPierwszyZnak", linia(300, {{1, '{'}, {280, '\\'}}), -1},
        CutCase{"Brak", linia(400, {{256, '\\'}}), -1},
        CutCase{"Dokladnie255", linia(255, {{100, '{'}}), -1},
        // An escaped brace or backslash of a value stays with its backslash.
        CutCase{"ChronionaKlamra", linia(300, {{199, '\\'}, {200, '{'}}), 198},
        CutCase{"ChronionyUkosnik", linia(300, {{199, '\\'}, {200, '\\'}}), 198},
        CutCase{"DwaChronioneUkosniki", linia(300, {{197, '\\'}, {198, '\\'}, {199, '\\'}, {200, '\\'}}), 198},
        CutCase{"UkosnikPrzedKlamraNaPoczatku", linia(300, {{1, '\\'}, {2, '{'}}), -1}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Cut, TheRestOfACutLineIsCutAgainInItsTurn)
{
    // 600 characters with a brace every 100: cut at 201, 401, then the rest stays whole.
    const QString wzor = QString(100, u'x') + QStringLiteral("<W>");
    QString wartosc;
    for (int i = 0; i < 5; ++i)
        wartosc += QStringLiteral("{") + QString(99, u'a');
    RtfDocument dokument;
    dokument.AddFragment({wzor, QStringLiteral("<W>")}, znaczniki({{"<W>", "z"}}));
    dokument.AddFragment({wzor}, {{QStringLiteral("<W>"), wartosc}});
    const QString pelna = QString(100, u'x') + wartosc;
    ASSERT_EQ(dokument.Lines().size(), 5);
    EXPECT_EQ(dokument.Lines()[0], QString(100, u'x') + u'z');
    EXPECT_EQ(dokument.Lines()[1], "z");
    EXPECT_EQ(dokument.Lines()[2], pelna.left(200));
    EXPECT_EQ(dokument.Lines()[3], pelna.mid(200, 200));
    EXPECT_EQ(dokument.Lines()[4], pelna.mid(400));
    EXPECT_EQ(dokument.Lines().join(QString()), QString(100, u'x') + u'z' + u'z' + pelna);
}

TEST(Cut, AValueHoldingItsOwnPlaceholderCannotGrowTheLineWithoutEnd)
{
    // The line is cut before the value's escaped brace; substituting the rest again would put
    // the whole value in place of its "<NAZWA>", be cut at the same place, and so on for ever.
    const QString nazwa = QStringLiteral("{") + QString(200, u'a') + QStringLiteral("<NAZWA>");
    const auto wartosc = TextPlaceholder(QStringLiteral("<NAZWA>"), nazwa, false);
    RtfDocument dokument;
    dokument.AddFragment({QStringLiteral("x<NAZWA>") + QString(60, u'b')}, {wartosc});
    EXPECT_EQ(dokument.Lines(), (QStringList{QStringLiteral("x"), wartosc.Wartosc + QString(60, u'b')}));
}

TEST(Cut, AFragmentCopiedAsItStandsIsNeitherSubstitutedNorCut)
{
    const QString dluga = linia(300, {{200, '{'}}) + QStringLiteral("<LP>");
    RtfDocument dokument;
    dokument.AddFragment({dluga, QStringLiteral("<LP>")});
    EXPECT_EQ(dokument.Lines(), (QStringList{dluga, QStringLiteral("<LP>")}));
}
