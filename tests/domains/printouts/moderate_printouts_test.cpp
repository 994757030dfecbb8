// The protocol of moderate environments (MU), of two workplaces, as prepared pages and printed to
// PDF: the comfort indices with the reporting mode's bracket, the homogeneity flag's words, and
// each activity with its readings at three heights, its results and its local discomfort.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/print_preview.h"
#include "domains/domain_descriptor.h"
#include "domains/thermal/moderate/moderate_domain.h"
#include "domains/thermal/moderate/moderate_printouts.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/list_print.h"
#include "support/page_texts.h"
#include "support/modal_driver.h"
#include "support/pdf_pages.h"
#include "support/qstring_printer.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

class ModeratePrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("MU")));
        method({{"OblNiepRozsz", 3}, {"WynikMiejsc", 2}});
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        for (const char* sql : {"DELETE FROM MIKUMWYNIKI WHERE NrMUZlec IN (SELECT NumerRec FROM MIKUMZLEC WHERE "
                                "NrZleceniaZakr = :s)",
                                "DELETE FROM MIKUMZLEC WHERE NrZleceniaZakr = :s"})
            dm().Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TMikUmZlecenie"));
        kit::db::Table& r = dm().DatasetNamed(QStringLiteral("TMikUmWyniki"));
        auto workplace = [&](const char* name, const Values& extra) {
            testsupport::addRecord(w, Values{{"Stanowisko", QString::fromUtf8(name)},
                                             {"MiejscePomiarow", QStringLiteral("Biuro Ł")},
                                             {"DataBadan", QDate(2024, 9, 2)},
                                             {"DataObliczen", QDate(2024, 9, 3)},
                                             {"Metabolizm", 70.0},
                                             {"Icl", 0.5}} +
                                          extra);
        };
        workplace("Księgowa", {{"SrodowiskoJednorodne", false}, {"OpisOdziezy", QStringLiteral("Garnitur")},
                               {"WarunkiBadan", QStringLiteral("Słonecznie")}, {"PMV", -0.9701}, {"UPMV", 0.3},
                               {"PPD", 24.93}, {"UPPD", 5.12}, {"To", 22.0}, {"Te", 60.0}});
        testsupport::addRecord(r, {{"OpisCzynnosci", QStringLiteral("Praca przy komputerze")}, {"CzasEksp", 60.0},
                                   {"TgG", "30"}, {"TgB", "32; 34"}, {"TgK", "31"}, {"Tg", 31.3333},
                                   {"TaB", "22"}, {"RHB", "60"}, {"VaB", "0,1"}, {"PMV", -0.9701}, {"UPMV", 0.3},
                                   {"PPD", 24.93}, {"UPPD", 5.12}, {"DR", 8.65}});
        // The second workplace was described with its flag set, and never evaluated.
        workplace("Portier", {{"SrodowiskoJednorodne", true}});
        r.close();
        w.close();
        domains::setResultMasks(thermal::moderate::mu());
    }
    DataModule& dm() { return f.dm(); }
    void method(const QList<std::pair<QString, QVariant>>& values)
    {
        for (const auto& [field, value] : values)
            dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                                   {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("MU"))}});
    }
    // The first text after `from` that is not empty.
    static QString nextText(const QStringList& t, int from)
    {
        for (int i = from + 1; i < t.size(); ++i)
            if (!t[i].trimmed().isEmpty())
                return t[i];
        return {};
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ModeratePrintouts, TheProtocolPrintsTheComfortIndicesTheFlagAndEachActivitysReadings)
{
    thermal::moderate::ModerateProtocol protocol(nullptr);
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań środowisk cieplnych umiarkowanych");
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        for (const char* s : {"wyznaczanie wskaźnika komfortu termicznego PMV i PPD", "Odzież:", "Garnitur",
                              "Zewnętrzne warunki metrologiczne:", "Słonecznie", "Praca przy komputerze", "32; 34"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
        EXPECT_EQ(t.count("OCENA KOMFORTU TERMICZNEGO "), 2);
        // Mode 3 puts "(+" before the workplace's and the row's uncertainties; PPD keeps one decimal.
        EXPECT_EQ(t.count("-0,97 (+0,30)"), 2) << t.join('|').toStdString();
        EXPECT_EQ(t.count("24,9 (+5,1)"), 2);
        const int flag = t.indexOf("Środowiska jednorodne - ");
        ASSERT_GE(flag, 0);
        EXPECT_EQ(nextText(t, flag), "NIE");
        EXPECT_EQ(nextText(t, t.indexOf("Środowiska jednorodne - ", flag + 1)), "TAK");
        // The globe temperatures at the three heights, then their mean.
        const int globe = t.indexOf("30");
        ASSERT_GE(globe, 0);
        EXPECT_EQ(t.mid(globe, 4), (QStringList{"30", "32; 34", "31", "31,33"}));
        // An empty local discomfort prints nothing after its caption.
        const int pda = t.indexOf("związany z różnicą temperatur powietrza PDa   % ");
        ASSERT_GE(pda, 0);
        EXPECT_EQ(nextText(t, pda), "związany z asymetrią promieniowania  PDr   %");
        EXPECT_EQ(nextText(t, t.indexOf("wywołany przeciągiem DR   %")), "8,7");
    }
}

TEST_F(ModeratePrintouts, TheProtocolPrintedToPdfReadsItsWorkplacesAndReadings)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    thermal::moderate::ModerateProtocol protocol(nullptr);
    const QString t = printtest::printedText(protocol.report().prepare(), folder.filePath(QStringLiteral("MU.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    for (const char* s : {"STANOWISKO - 1", "STANOWISKO - 2", "Księgowa", "Portier", "Praca przy komputerze",
                          "OCENA KOMFORTU TERMICZNEGO", "-0,97 (+0,30)", "24,9 (+5,1)", "DYSKOMFORT LOKALNY:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The list's one print button shows the protocol in the preview at once, with no menu between.
TEST_F(ModeratePrintouts, TheListsPrintButtonShowsTheProtocol)
{
    InstallDomains();
    const testsupport::ListPrint shown = testsupport::printFromList(QStringLiteral("MU"));
    EXPECT_TRUE(shown.ran);
    EXPECT_EQ(shown.title, "Protokół z badań środowisk cieplnych umiarkowanych");
    EXPECT_EQ(shown.printout, "TRaport6");
    EXPECT_EQ(Raport6, nullptr);
    EXPECT_EQ(Wydruk, nullptr);
}
