// The noise-emission protocol `TRaport18` of an installation with three measurement points, as
// prepared pages and printed to PDF.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/emission/emission_domain.h"
#include "domains/physical/emission/emission_protocol.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Rewrites the HZ data of one order straight in the database, then lets each test build a protocol
// from it and compare the printed texts. SetUp finds the order and its scope record, keeps the
// scope's key and the key of its description, and fills the tables under them. A test that needs
// other data or another reporting mode changes the database first and only then constructs the
// protocol. GoogleTest makes a new fixture object per test, so SetUp writes its rows again each
// time.
class EmissionProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HZ"));
        scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        method(2);
        auto& db = dm.Database1;
        // The key of the scope's description row, to which the updates and the point inserts below
        // are bound.
        description = db.scalar("SELECT NumerRec FROM HALSRZLEC WHERE NrZleceniaZakr = :s", {{"s", scope}}).toInt();
        // DopLN is set while DopLD stays NULL, so that a test can show the night level
        // disappearing together with the day level. The location text holds braces, a backslash
        // and a tag-like "<TD>" and must come out unchanged. Its column has parentheses in its
        // name, hence quoteName.
        db.execute(QStringLiteral("UPDATE HALSRZLEC SET CharDzialalnosci = :c, DopLN = :n, DopLD = NULL, DopOrgan = NULL, "
                                  "OpisTerenu = NULL, %1 = :l WHERE NumerRec = :k")
                       .arg(db.quoteName(QStringLiteral("LokPPom(opis)"))),
                   {{"c", QStringLiteral("Tłocznia blach")}, {"n", QStringLiteral("45 dB")},
                    {"l", QStringLiteral("Punkty {A} \\ <TD> przy płocie")}, {"k", description}});
        db.execute("UPDATE HALSRZRODLO SET ZrudloHalasu = 'Wentylator dachowy', CzasPracy = '24 h' WHERE NrHalSrZlec = :k",
                   {{"k", description}});
        // Runs before the inserts of P2 and P3, so those two keep no level, uncertainty or TD.
        // With two decimal places 47.40355 and 1.2 print as "47,40 (±1,20) dB".
        db.execute("UPDATE HALSRPPOM SET NumPunktuPom = 'P1', LAeqD = 47.40355, ULAeqD = 1.2, TD = 480 "
                   "WHERE NrHalSrZlec = :k",
                   {{"k", description}});
        // The first point has no night rows; the other two none at all.
        db.execute("DELETE FROM HALSRNWYNIKI");
        // Has no condition, so every day row carries the same readings text.
        db.execute("UPDATE HALSRDWYNIKI SET ZrodloHalasu = 'Wentylator', LAK = '50/60; 50/60'");
        // Two more points beside the one already there give the three headings the first test
        // expects.
        for (const char* n : {"P2", "P3"})
            db.execute("INSERT INTO HALSRPPOM (NrHalSrZlec, NumPunktuPom, WysokoscPunktu, WspN, WspE) VALUES (:k, :n, "
                       "'4 m', '50,1', '19,2')",
                       {{"k", description}, {"n", QString::fromLatin1(n)}});
        domains::setResultMasks(emission::hz());
    }
    // Sets the reporting mode of the HZ method: 2 prints "(±1,20)", 3 prints "(+1,20)". The
    // decimal places are rewritten as 2 with it, so a change of mode leaves the number format
    // alone.
    void method(int mode)
    {
        f.dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET OblNiepRozsz = :m, WynikMiejsc = 2 WHERE NumerRec = :k"),
                                 {{"m", mode}, {"k", f.methodByDomain.value("HZ")}});
    }
    // Keeps the print order and any repeats, so comparing the result with a full list catches a
    // missing, doubled or misplaced heading.
    static QStringList headings(const QStringList& texts)
    {
        return texts.filter(QRegularExpression(QStringLiteral("^PUNKT POMIAROWY - ")));
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    int scope = 0;
    int description = 0;
};

}  // namespace

TEST_F(EmissionProtocol, ThreePointsUnderTheirHeadingsAndNothingAfterTheLast)
{
    emission::EmissionProtocol protocol(nullptr);
    EXPECT_EQ(protocol.report().reportTitle, "Protokół z badań emisji hałasu do środowiska od instalacji i urządzeń");
    // The same report object is prepared twice. The counts must come out equal, so nothing may
    // pile up from the first pass and the data must be read from its start again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const auto pages = protocol.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        EXPECT_EQ(headings(t), (QStringList{"PUNKT POMIAROWY - 1", "PUNKT POMIAROWY - 2", "PUNKT POMIAROWY - 3"}));
        const qsizetype last = t.lastIndexOf("PUNKT POMIAROWY - 3");
        // Were the tables printed ahead of their heading, the texts from the last heading on would
        // hold no night header and the count would be 0.
        EXPECT_EQ(t.mid(last).count("WYNIKI POMIARU - PORA NOCY"), 1) << "the third point follows its heading";
        EXPECT_EQ(t.count("WYNIKI POMIARU - PORA DNIA"), 3);
        EXPECT_EQ(t.count("WYNIKI POMIARU - PORA NOCY"), 3) << "also over no rows";
        // One header of the sources plus two for each of three points: 1 + 3 × 2 = 7.
        EXPECT_EQ(t.count("ŹRÓDŁO HAŁASU"), 7) << "the sources' header and a day and night header per point";
        EXPECT_EQ(t.count("WYZNACZONY POZIOM  EMISJI W PUNKCIE POMIAROWYM"), 1);
        EXPECT_EQ(t.count("OPIS OBIEKTU"), 1);
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        EXPECT_EQ(t.count("Wyposażenie badawcze:"), 1);
        // Empty fields leave their lines out: the permitted levels go with `DopLD`.
        for (const char* gone : {"Organ wydający decyzję o dopuszczalnych poziomach hałasu:", "Opis terenu:",
                                 "Dopuszczalne LAeq,D:", "Dopuszczalne LAeq,N:", "45 dB"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(gone))) << gone;
        // The list is searched for whole texts, so each of these has to be printed as an item of
        // its own and not as part of a longer one.
        for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "emisji hałasu do środowiska od instalacji i urządzeń",
                              "ZAKŁAD ŚLĄSKI ŻUBR", "Charakter działalności:", "Tłocznia blach",
                              "Punkty {A} \\ <TD> przy płocie", "Wentylator dachowy", "24 h", "47,40 (±1,20) dB",
                              "480", "50/60; 50/60", "P3", "Temperatura [°C]"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        // value(0) yields an empty string if no such text was printed, so a lost footnote fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(testsupport::namedTexts(pages, "Przypis").value(0),
                  "* liczba po znaku ± jest niepewnością rozszerzoną obliczoną dla współczynnika rozszerzenia k=2 co "
                  "odpowiada poziomowi ufności około 95%.");
    }
}

TEST_F(EmissionProtocol, WithoutEquipmentItsHeadingGoesAndAOneSidedModeOpensWithAPlus)
{
    f.dm().Database1.execute("DELETE FROM WYPZLEC WHERE NrZlecZakr = :s", {{"s", scope}});
    f.dm().Database1.execute("DELETE FROM PERSONELZLEC WHERE NrZlecZakr = :s", {{"s", scope}});
    // With DopLD filled, the "45 dB" that SetUp stored in DopLN is printed too, the counterpart of
    // the first test.
    f.dm().Database1.execute("UPDATE HALSRZLEC SET DopLD = '55 dB' WHERE NumerRec = :k", {{"k", description}});
    method(3);
    emission::EmissionProtocol protocol(nullptr);
    const QStringList t = testsupport::pageTexts(protocol.report().prepare());
    EXPECT_EQ(t.count("Wyposażenie badawcze:"), 0);
    EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1) << "printed with nothing under it";
    EXPECT_TRUE(t.contains("47,40 (+1,20) dB"));
    EXPECT_TRUE(t.contains("Dopuszczalne LAeq,D:"));
    EXPECT_TRUE(t.contains("45 dB"));
}

TEST_F(EmissionProtocol, PrintedToPdfReadsTheClientsPolishNameAndThePoints)
{
    emission::EmissionProtocol protocol(nullptr);
    const auto pages = protocol.report().prepare();
    // Stops here if the tool is absent, so that this is not mistaken for a protocol without text.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    // The folder and the PDF in it are deleted when this object goes out of scope, after the text
    // has been read back.
    QTemporaryDir folder;
    const QString t = printtest::printedText(pages, folder.filePath(QStringLiteral("emisja.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // The text is now one string, so these are searches for a part of it, unlike the whole-text
    // matches on prepared pages.
    for (const char* s : {"ZAKŁAD ŚLĄSKI ŻUBR", "PUNKT POMIAROWY - 3", "OPIS OBIEKTU", "47,40 (±1,20) dB",
                          "Wentylator dachowy"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}
