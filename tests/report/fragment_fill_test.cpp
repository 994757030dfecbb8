// The fill of table fragments: one pass over a line, values final, then the cut of long lines.
#include "report/fragment_fill.h"

#include <gtest/gtest.h>

using report::AppendFilled;
using report::FillLines;

TEST(FragmentFill, PlaceholdersReplacedOnceAndValuesNeverSearchedAgain)
{
    const report::PlaceholderValues w = {{"LP", "1"}, {"KLIENTNAZWAH", "<LP> i <NRTABELI>"}, {"NRTABELI", "7"}};
    const struct {
        const char* line;
        const char* oczekiwana;
    } przypadki[] = {
        {"{<LP>} {<LP>}", "{1} {1}"},
        {"<KLIENTNAZWAH>, tabela <NRTABELI>", "<LP> i <NRTABELI>, tabela 7"},
        {"<lp> <NIEZNANY> <LP", "<lp> <NIEZNANY> <LP"},
        {"a<b<LP>c", "a<b1c"},
        {"", ""},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(FillLines(QString::fromUtf8(p.line), w), QString::fromUtf8(p.oczekiwana)) << p.line;
}

// A negative number after a space or ";" of the fragment's text keeps its sign as the RTF
// non-breaking hyphen; after a control word, a line break or a bracket it stays as it is.
TEST(FragmentFill, ASignAfterASpaceOfTheTextStaysWithItsNumber)
{
    const report::PlaceholderValues w = {{"TG", "23,2"}, {"TA", "-20,4"}, {"T", "-abc"}, {"U", "-"}};
    const struct {
        const char* line;
        const char* oczekiwana;
    } przypadki[] = {
        {"<TG> / <TA>", "23,2 / \\_20,4"},
        {"Cw <TA> mg", "Cw \\_20,4 mg"},
        {"x;<TA>", "x;\\_20,4"},
        {"\\qc\\f16\\fs14 <TA>\\cell", "\\qc\\f16\\fs14 -20,4\\cell"},
        {"<TG>\\line <TA>", "23,2\\line -20,4"},
        {"\\li-120 <TA>", "\\li-120 -20,4"},
        {"(<TA>)", "(-20,4)"},
        {"<TA>", "-20,4"},
        {"a <T> <U>", "a -abc -"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(FillLines(QString::fromUtf8(p.line), w), QString::fromUtf8(p.oczekiwana)) << p.line;
}

TEST(FragmentFill, LongLinesCutBeforeTheirLastBraceOrBackslash)
{
    const auto dlugosci = [](const QString& line, const report::PlaceholderValues& w = {}) {
        QStringList out;
        AppendFilled({line}, w, out);
        QList<qsizetype> d;
        for (const QString& l : out)
            d << l.size();
        return std::pair{d, out};
    };
    QString l256(256, QLatin1Char('a'));
    l256[199] = QLatin1Char('\\');
    const auto [d1, out1] = dlugosci(l256);
    EXPECT_EQ(d1, (QList<qsizetype>{199, 57}));
    EXPECT_TRUE(out1.value(1).startsWith(QLatin1Char('\\')));

    QString l600(600, QLatin1Char('a'));
    for (int p : {100, 200, 300, 400, 500})
        l600[p - 1] = QLatin1Char('{');
    EXPECT_EQ(dlugosci(l600).first, (QList<qsizetype>{199, 200, 201}));

    EXPECT_EQ(dlugosci(QString(255, QLatin1Char('a'))).first, (QList<qsizetype>{255}));
    EXPECT_EQ(dlugosci(QStringLiteral("{") + QString(299, QLatin1Char('a'))).first, (QList<qsizetype>{300}));

    // The rest of a cut line is not filled again: a value that reads like a placeholder stays.
    QString zValue = QString(250, QLatin1Char('a')) + QStringLiteral("<W>");
    const auto [d2, out2] = dlugosci(zValue, {{"W", "{<LP>}"}, {"LP", "1"}});
    EXPECT_EQ(out2.join(QString()), QString(250, QLatin1Char('a')) + QStringLiteral("{<LP>}"));
}

TEST(FragmentFill, ValueForms)
{
    EXPECT_EQ(report::FixedText(87.26, 1), QStringLiteral("87,3"));
    EXPECT_EQ(report::FixedText(85.25, 1), QStringLiteral("85,3"));
    EXPECT_EQ(report::FixedText(1.6788, 2), QStringLiteral("1,68"));
    EXPECT_EQ(report::FixedText(QVariant(), 1), QStringLiteral("0,0"));
    EXPECT_EQ(report::GeneralText(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(report::GeneralText(10.0), QStringLiteral("10"));
    EXPECT_EQ(report::UncertaintyText(1.84, 1, 3), QStringLiteral("(+1,8)"));
    for (int escapeMode : {0, 1, 2})
        EXPECT_EQ(report::UncertaintyText(1.84, 1, escapeMode), QStringLiteral("±1,8")) << escapeMode;
}
