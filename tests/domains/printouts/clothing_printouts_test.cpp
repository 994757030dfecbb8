// The protocol of clothing insulation (IC) over two workplaces, as prepared pages, printed to PDF
// and as the list's print button shows it: the staff under its own heading, no equipment and no
// description lines, the ensemble's insulation with the reporting mode's bracket, the garments.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/print_preview.h"
#include "domains/thermal/clothing/clothing_domain.h"
#include "domains/thermal/clothing/clothing_printouts.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/list_print.h"
#include "support/modal_driver.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"
#include "support/qstring_printer.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Each test gets a fresh fixture whose SetUp leaves the IC method with two workplaces, the first
// with results and two garments, the second with neither. The tests differ only in how they reach
// the printed protocol.
class ClothingPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order and then its IC line are made current here; the scope number read below comes
        // from that current line, so both locates must come before it.
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("IC")));
        method({{"OblNiepRozsz", 2}, {"WynikMiejsc", 1}});
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // Garment rows go first because the subselect finds them through CLOZLEC; with the
        // workplaces already deleted it would match nothing and leave the garments behind.
        dm().Database1.execute(QStringLiteral("DELETE FROM CLOWYNIKI WHERE NrCloZlec IN (SELECT NumerRec FROM "
                                              "CLOZLEC WHERE NrZleceniaZakr = :s)"),
                               {{"s", scope}});
        dm().Database1.execute(QStringLiteral("DELETE FROM CLOZLEC WHERE NrZleceniaZakr = :s"), {{"s", scope}});
        // The deletes above went straight to the database, so both datasets are closed before
        // records are added through them.
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TCloZlecenie"));
        kit::db::Table& g = dm().DatasetNamed(QStringLiteral("TCloWyniki"));
        w.close();
        g.close();
        // Adds a workplace from the fields both share, followed by the caller's results; an empty
        // list leaves the result fields unset.
        auto workplace = [&](const char* name, const Values& results) {
            testsupport::addRecord(w, Values{{"Stanowisko", QString::fromUtf8(name)},
                                             {"MiejscePomiarow", QStringLiteral("Chłodnia Ż")},
                                             {"DataBadan", QDate(2024, 9, 2)},
                                             {"DataObliczen", QDate(2024, 9, 3)}} +
                                          results);
        };
        // The SI pair is the clo pair times 0.155: 1.4135 clo gives 0.2190925 m² K/W and 0.146901
        // gives about 0.02277. The protocol is expected to round them to 1,4 (±0,1) and 0,219
        // (±0,023).
        workplace("Magazynier", {{"CLO", 1.4135}, {"UCLO", 0.146901}, {"CLOSI", 0.2190925}, {"UCLOSI", 0.0227696}});
        // The garments name no workplace, so they must be added while Magazynier is the current
        // one, before Kierowca is.
        testsupport::addRecord(g, {{"Odziez", QStringLiteral("Kurtka ocieplana")}, {"Clo", 1.0}});
        testsupport::addRecord(g, {{"Odziez", QStringLiteral("Koszula")}, {"Clo", 0.5}});
        workplace("Kierowca", {});
        g.close();
        w.close();
        domains::setResultMasks(thermal::clothing::ic());
    }
    DataModule& dm() { return f.dm(); }
    // Writes the given settings to the IC method's row, one UPDATE for each pair. The column name
    // goes in as text because SQL cannot bind an identifier; the value and the key are bound.
    void method(const Values& values)
    {
        for (const auto& [field, value] : values)
            dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                                   {{"v", value}, {"k", f.methodByDomain.value(QStringLiteral("IC"))}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ClothingPrintouts, TheProtocolPrintsTheStaffTheEnsemblesInsulationAndTheGarments)
{
    // Expected texts by reporting mode: 2 puts "(±" before the uncertainty, 3 puts "(+". The comma
    // after "clo" belongs to the text, since the list is searched for whole entries.
    const struct {
        int mode;
        const char* clo;
        const char* si;
    } modes[] = {{2, "1,4 (±0,1) clo,", "0,219 (±0,023) m² K/W"}, {3, "1,4 (+0,1) clo,", "0,219 (+0,023) m² K/W"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        method({{"OblNiepRozsz", m.mode}});
        // Built anew in each pass, after the mode is stored, so that no protocol outlives a change
        // of mode.
        thermal::clothing::ClothingProtocol protocol(nullptr);
        EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań izolacyjności termicznej zestawu odzieży");
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        for (const char* s : {"PROTOKÓŁ Z BADAŃ", "ocena izolacyjności termicznej odzieży", "Wykonanie badań:",
                              "Józef Łęcki", "Izolacyjność termiczna zestawu odzieży Icl", m.clo, m.si,
                              "Kurtka ocieplana", "Koszula", "1,0", "0,5"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
        EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        // Two of each heading, one for each workplace: Kierowca keeps its result and garment
        // headings though it has no garments.
        EXPECT_EQ(t.count("Miejsce badań:"), 2);
        EXPECT_EQ(t.count("WYNIKI BADAŃ"), 2);
        EXPECT_EQ(t.count("OKREŚLENIE ELEMENTÓW ODZIEŻY"), 2);
        EXPECT_EQ(t.count("IZOLACYJNOŚĆ TERMICZNA [clo]"), 2);
        // The scope line has equipment, which this protocol does not list.
        for (const char* s : {"Wykonanie pomiarów:", "Wyposażenie badawcze:", "Miejsce pomiarów:", "PROTOKÓŁ Z POMIARÓW",
                              "Miernik poziomu dźwięku", "OCENA NARAŻENIA ZAWODOWEGO"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
        // The garments stand under Magazynier, ahead of the second workplace. A missing "Kierowca"
        // would give index -1 and fail here too.
        EXPECT_LT(t.indexOf("Kurtka ocieplana"), t.indexOf("Kierowca"));
    }
}

TEST_F(ClothingPrintouts, TheProtocolPrintedToPdfReadsItsWorkplacesAndGarments)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    thermal::clothing::ClothingProtocol protocol(nullptr);
    const QString t = printtest::printedText(protocol.report().prepare(), folder.filePath(QStringLiteral("IC.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // Here the text is one string, so these are substring matches, unlike the whole-entry matches
    // on prepared pages.
    for (const char* s : {"PROTOKÓŁ Z BADAŃ", "STANOWISKO - 2", "Magazynier", "Kierowca", "Kurtka ocieplana",
                          "Wykonanie badań:", "OKREŚLENIE ELEMENTÓW ODZIEŻY"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// The list's print button shows the protocol in the preview at once.
TEST_F(ClothingPrintouts, TheListsPrintButtonShowsTheProtocol)
{
    // The other tests construct the protocol themselves; this one reaches it through the list by
    // the code "IC", so the domains are installed first.
    InstallDomains();
    const testsupport::ListPrint shown = testsupport::printFromList(QStringLiteral("IC"));
    EXPECT_TRUE(shown.ran);
    EXPECT_EQ(shown.title, "Protokół z badań izolacyjności termicznej zestawu odzieży");
    EXPECT_EQ(shown.printout, "TRaport8");
    // Both global pointers are null again once the print has run, which is why the title and the
    // printout's name are read from the returned result.
    EXPECT_EQ(Raport8, nullptr);
    EXPECT_EQ(Wydruk, nullptr);
}
