/*
 * Checks how the lines of an RTF fragment are filled in and split. SubstitutePlaceholders goes
 * through its table once, in order, and CutLongLine splits a line longer than 255 characters
 * before a brace or a backslash. RtfDocument::AddFragment applies both when it is given a table:
 * it substitutes first, then cuts, and cuts the rest again without substituting it again. A
 * fragment added without a table goes into the document unchanged.
 */
#include "core/rtf_export.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the pairs, which matters because substitution follows the order of the table.
RtfPlaceholders placeholders(std::initializer_list<std::pair<const char*, const char*>> pary)
{
    RtfPlaceholders z;
    for (const auto& [placeholder, value] : pary)
        z.append({QString::fromUtf8(placeholder), QString::fromUtf8(value)});
    return z;
}

// A line of `dlugosc` characters "x" with "{" or "\" at the given 1-based positions.
QString line(int dlugosc, std::initializer_list<std::pair<int, char>> znaki)
{
    QString s(dlugosc, u'x');
    for (const auto& [position, markText] : znaki)
        s[position - 1] = QLatin1Char(markText);
    return s;
}

struct SubstitutionCase {
    // Becomes part of the GoogleTest name, so it may hold no spaces or punctuation.
    const char* name;
    const char* line;
    const char* result;
};

class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

}  // namespace

TEST_P(Substitution, ReplacesEveryOccurrenceInTheTablesOrder)
{
    // The value of <NAZWA> holds both a later placeholder and its own. "{<NAZWA>}" first becomes
    // "{Firma <TYP> <NAZWA>}", then <TYP> is replaced, and the inner <NAZWA> stays because its
    // turn has passed.
    const auto table = placeholders({{"<LP>", "3"}, {"<NAZWA>", "Firma <TYP> <NAZWA>"}, {"<TYP>", "Sp. z o.o."}});
    const auto& c = GetParam();
    EXPECT_EQ(SubstitutePlaceholders(QString::fromUtf8(c.line), table), QString::fromUtf8(c.result));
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(Substitution, AnEarlierPlaceholderInALaterValueStays)
{
    // <A> is handled first and gives "a<B>". Then <B> brings in a new "<A>", which no later step
    // looks at.
    EXPECT_EQ(SubstitutePlaceholders(QStringLiteral("<A><B>"), placeholders({{"<A>", "a"}, {"<B>", "<A>"}})), "a<A>");
}

struct CutCase {
    const char* name;
    QString line;
    int zostaje;  // characters kept; -1: the line stays whole
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, CutsBeforeTheLastBraceOrBackslashAmongTheFirst255)
{
    const auto& c = GetParam();
    QString s = c.line;
    const auto rest = CutLongLine(s);
    if (c.zostaje < 0) {
        EXPECT_FALSE(rest.has_value());
        EXPECT_EQ(s, c.line);
        return;
    }
    ASSERT_TRUE(rest.has_value());
    // The kept part and the rest together must give the original line, with no character lost or
    // doubled at the cut.
    EXPECT_EQ(s, c.line.left(c.zostaje));
    EXPECT_EQ(*rest, c.line.mid(c.zostaje));
}

// Only a line longer than 255 is cut, and a mark at position 256 is out of reach. A mark at
// position 1 does not count, since cutting there would leave an empty piece and the same line
// again. In "DwaChronioneUkosniki" positions 197-198 and 199-200 are two escaped pairs, so the cut
// falls between them and keeps 198 characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, Cut,
    ::testing::Values(CutCase{"Pozycja200", line(300, {{10, '{'}, {200, '\\'}, {270, '{'}}), 199},
                      CutCase{"Pozycja255", line(256, {{255, '{'}}), 254},
                      CutCase{"Pozycja256NieLiczySie", line(300, {{100, '\\'}, {256, '{'}}), 99},
                      CutCase{"TylkoPierwszyZnak", line(300, {{1, '{'}, {280, '\\'}}), -1},
                      CutCase{"Brak", line(400, {{256, '\\'}}), -1},
                      CutCase{"Dokladnie255", line(255, {{100, '{'}}), -1},
                      // An escaped brace or backslash of a value stays with its backslash.
                      CutCase{"ChronionaKlamra", line(300, {{199, '\\'}, {200, '{'}}), 198},
                      CutCase{"ChronionyUkosnik", line(300, {{199, '\\'}, {200, '\\'}}), 198},
                      CutCase{"DwaChronioneUkosniki", line(300, {{197, '\\'}, {198, '\\'}, {199, '\\'}, {200, '\\'}}),
                              198},
                      CutCase{"UkosnikPrzedKlamraNaPoczatku", line(300, {{1, '\\'}, {2, '{'}}), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cut, TheRestOfACutLineIsCutAgainInItsTurn)
{
    // 600 characters with a brace every 100: cut at 201, 401, then the rest stays whole.
    const QString pattern = QString(100, u'x') + QStringLiteral("<W>");
    QString value;
    for (int i = 0; i < 5; ++i)
        value += QStringLiteral("{") + QString(99, u'a');
    RtfDocument document;
    document.AddFragment({pattern, QStringLiteral("<W>")}, placeholders({{"<W>", "z"}}));
    document.AddFragment({pattern}, {{QStringLiteral("<W>"), value}});
    const QString fullName = QString(100, u'x') + value;
    // The first fragment gives two short lines. The second has 600 characters with braces at 101,
    // 201, 301, 401 and 501. The last brace within 255 is at 201, so 200 characters are kept; the
    // remaining 400 are cut the same way, and the last 200 fit.
    ASSERT_EQ(document.Lines().size(), 5);
    EXPECT_EQ(document.Lines()[0], QString(100, u'x') + u'z');
    EXPECT_EQ(document.Lines()[1], "z");
    EXPECT_EQ(document.Lines()[2], fullName.left(200));
    EXPECT_EQ(document.Lines()[3], fullName.mid(200, 200));
    EXPECT_EQ(document.Lines()[4], fullName.mid(400));
    EXPECT_EQ(document.Lines().join(QString()), QString(100, u'x') + u'z' + u'z' + fullName);
}

TEST(Cut, AValueHoldingItsOwnPlaceholderCannotGrowTheLineWithoutEnd)
{
    // The line is cut before the value's escaped brace; substituting the rest again would put
    // the whole value in place of its "<NAZWA>", be cut at the same place, and so on for ever.
    const QString name = QStringLiteral("{") + QString(200, u'a') + QStringLiteral("<NAZWA>");
    const auto value = TextPlaceholder(QStringLiteral("<NAZWA>"), name, false);
    RtfDocument document;
    // The trailing letters push the line past 255, so it is cut after "x". The rest starts with
    // the backslash at position 1, which is no place to cut, so it stays whole with its "<NAZWA>"
    // unreplaced.
    document.AddFragment({QStringLiteral("x<NAZWA>") + QString(60, u'b')}, {value});
    EXPECT_EQ(document.Lines(), (QStringList{QStringLiteral("x"), value.Wartosc + QString(60, u'b')}));
}

TEST(Cut, AFragmentCopiedAsItStandsIsNeitherSubstitutedNorCut)
{
    // With a table this line would be cut before position 200 and its <LP> looked up, so an
    // unchanged result shows that both steps were skipped.
    const QString dluga = line(300, {{200, '{'}}) + QStringLiteral("<LP>");
    RtfDocument document;
    document.AddFragment({dluga, QStringLiteral("<LP>")});
    EXPECT_EQ(document.Lines(), (QStringList{dluga, QStringLiteral("<LP>")}));
}
