/*
 * Tests the printed method card by preparing the report and searching the texts of its pages, and
 * once by printing it to a PDF from the catalogue. The fixture fills three methods so that each
 * takes a different path: HS has limits and uncertainty budgets, CD has a subcontractor and no
 * budget, and PW uses its own uncertainty model. Each test names a method code, and textList turns
 * that method's card into a flat list of strings to check.
 */
#include "methods_fixture.h"

#include "core/print_preview.h"
#include "kit/print/printing.h"
#include "lab/method_card.h"
#include "support/modal_driver.h"

#include <QLabel>
#include <QPrinter>
#include <QToolButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using testsupport::ModalDriver;

namespace {

// Adds norms, limits and uncertainty data to the methods that the base fixture provides. The base
// is fully built before this constructor runs, so its database and helper functions are ready to
// use.
class Karta : public methodstest::Metody {
protected:
    Karta()
    {
        auto& db = f.dm().Database1;
        const int norm = insertRow("INSERT INTO NORMY (NrNormy, Tytul) VALUES ('PN-EN ISO 9612:2011', :t)",
                                   {{"t", QStringLiteral("Akustyka — wyznaczanie zawodowej ekspozycji na hałas")}});
        const int podstawa = insertRow("INSERT INTO O_PODSTAWANDS (Numer, Tytul) VALUES ('Dz.U. 2018 poz. 1286', :t)",
                                       {{"t", QStringLiteral("Rozporządzenie w sprawie najwyższych stężeń")}});
        // PW is left without a norm and a legal basis, which is what keeps the limit line off its
        // card.
        for (const char* code : {"HS", "CD"}) {
            db.execute("INSERT INTO NORMYMETODY (NrMetody, NrNormy) VALUES (:m, :n)",
                       {{"m", method(code)}, {"n", norm}});
            db.execute("INSERT INTO PODSTNDSMETODY (NrMetody, NrPodstawy) VALUES (:m, :p)",
                       {{"m", method(code)}, {"p", podstawa}});
        }
        db.execute(
            "UPDATE METODYBADLAB SET NiepWlasnaLab = :f, NiepewnoscBwProc = 1.5, NiepewnoscRozszeLAMAX = 0.7, "
            "NiepewnoscRozszeLCPIK = 0.9, NDS = 5 WHERE NumerRec = :m",
            {{"f", false}, {"m", method("HS")}});
        // Wlasna is false here, so the card names the subcontractor and its certificate number.
        db.execute(
            "UPDATE METODYBADLAB SET NiepWlasnaLab = :f, NDS = 1.6, NDSCH = 3.2, Wlasna = :w, "
            "Podwykonawca = :p, NrCertyfikatuPodwykonawcy = 'AB 12' WHERE NumerRec = :m",
            {{"f", false}, {"w", false}, {"p", QStringLiteral("Laboratorium Łódź")}, {"m", method("CD")}});
        // NiepWlasnaLab is true only for this method, which selects the card with the laboratory's
        // own uncertainty figures.
        db.execute(
            "UPDATE METODYBADLAB SET NiepWlasnaLab = :t, NiepWlasnaProc = 12, NiepWlasnaJedn = 0.02 "
            "WHERE NumerRec = :m",
            {{"t", true}, {"m", method("PW")}});
        // Both budgets get one row for HS and one for PW. The numbers agree with each other: 2.828
        // / 1.414 = 2. PW has rows so that a test can show that its card leaves them out.
        for (const char* table : {"NIEPEWNOSCI_B", "NIEPEWNOSCI_C"})
            for (const char* code : {"HS", "PW"})
                db.execute(QStringLiteral("INSERT INTO %1 (ZrodloNiepewnosci, NiepewnoscRoz, WProcentach, Rozklad, "
                                          "NiepewnoscStandartowa, NrMetody) VALUES (:z, 2.828, :p, 1.414, 2, :m)")
                               .arg(QString::fromLatin1(table)),
                           {{"z", QStringLiteral("Miernik klasy 1")}, {"p", false}, {"m", method(code)}});
    }
    // Joins the texts of all pages, so the tests do not depend on where a page breaks. Each item
    // is one run of text: contains on the list needs a whole run to match, while a search for part
    // of a run has to join the list first.
    QStringList textList(const QString& code)
    {
        MethodCard karta(nullptr, method(code));
        QStringList out;
        for (const auto& page : karta.report().prepare())
            out += page.texts();
        return out;
    }
};

TEST_F(Karta, ANoiseMethodPrintsItsNormsLimitsAndTheThirdPairInTheSecondGroup)
{
    const QStringList t = textList("HS");
    EXPECT_EQ(t.value(0), "KARTA METODY BADAWCZEJ");
    EXPECT_TRUE(t.contains(QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas.")));
    EXPECT_TRUE(t.contains("PN-EN ISO 9612:2011"));
    EXPECT_TRUE(t.contains("Dz.U. 2018 poz. 1286"));
    EXPECT_TRUE(t.contains(QStringLiteral("Niepewność oprzyrządowania")));
    // Numbers are printed with a decimal comma: 0.7 in the table becomes 0,7 on the card.
    EXPECT_TRUE(t.contains(QStringLiteral("Niep. stand. La,max: 0,7 dB")));
    EXPECT_TRUE(t.contains(QStringLiteral("Niep. stand. Lc,pik: 0,9 dB")));
    EXPECT_TRUE(t.contains(QStringLiteral("Składowa standardowa: 1,5 w %")));
    EXPECT_TRUE(t.contains(QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY "))) << "budget B has a row";
    EXPECT_TRUE(t.contains(QStringLiteral("rozkład U k=1,414")));
    // WProcentach is false for this row, so its value is printed in decibels and not as a
    // percentage.
    EXPECT_TRUE(t.contains("2 dB"));
    // Rows of budget C print too, without the fibre heading that the view does not show.
    EXPECT_EQ(t.count(QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY ")), 2);
    EXPECT_EQ(t.count(QStringLiteral("Niepewność oprzyrządowania")), 2) << "the B group and its budget's heading";
    EXPECT_FALSE(t.contains("Podwykonawca")) << "the laboratory's own method";
    EXPECT_TRUE(t.contains(QStringLiteral("Józef Łęcki    Kierownik")));
    EXPECT_TRUE(t.contains("Strona: 1"));
}

TEST_F(Karta, AChemicalMethodPrintsItsAgentSubcontractorAndLimitValues)
{
    const QStringList t = textList("CD");
    EXPECT_TRUE(t.contains("Benzen"));
    EXPECT_TRUE(t.contains(QStringLiteral("Sorpcja na węglu")));
    EXPECT_TRUE(t.contains("Nr certyfikatu: AB 12"));
    EXPECT_TRUE(t.contains(QStringLiteral("Laboratorium Łódź")));
    // The raised 3 is a run of its own.
    EXPECT_TRUE(t.join('|').contains("NDS 1,6 mg/m")) << t.join('|').toStdString();
    EXPECT_TRUE(t.join('|').contains("NDSCh 3,2 mg/m"));
    EXPECT_FALSE(t.join('|').contains("Przelicznik")) << "no factor, no caption";
    // NDSP has no value for this method, so its caption is not printed either.
    EXPECT_FALSE(t.join('|').contains("NDSP"));
    EXPECT_TRUE(t.contains(QStringLiteral("Niepewność pobierania próbki powietrza")));
    EXPECT_FALSE(t.contains(QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY "))) << "no budget rows";
}

TEST_F(Karta, TheOwnModelPrintsItsTwoLinesAndNoBudget)
{
    const QStringList t = textList("PW");
    EXPECT_TRUE(t.contains(QStringLiteral("Składowa standardowa niepewności metody: 12 w %")));
    EXPECT_TRUE(t.contains(QStringLiteral("Składowa standardowa niepewności metody: 0,02 wł./cm3")));
    EXPECT_FALSE(t.contains(QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY "))) << "even with budget rows";
    // The joined text is searched so that NDS would also be found inside NDSCh or NDSP.
    EXPECT_FALSE(t.join('|').contains("NDS")) << "no legal basis, no limit line";
    EXPECT_TRUE(t.contains("Personel"));
}

TEST_F(Karta, TheCatalogueShowsTheCardInThePreviewAndItPrintsToPdf)
{
    naMetode("HS");
    QTemporaryDir katalogPdf;
    const QString pdf = katalogPdf.filePath("karta.pdf");
    bool pokazany = false;
    {
        // The driver is limited to this block and must be in place before the print button is
        // clicked, since the click returns only after the preview has closed.
        ModalDriver driver([&](QDialog& d) {
            auto& podglad = dynamic_cast<PrintPreview&>(d);
            pokazany = true;
            EXPECT_EQ(podglad.Label7->text(), "Karta metody badawczej");
            // Raport30 points to the card only while the preview is open; after the click it is
            // null again.
            ASSERT_NE(Raport30, nullptr);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Prints the pages that the preview already holds to a PDF file, so no real printer is
            // needed.
            EXPECT_TRUE(kit::print::printPages(printer, Raport30->report().pages(), {}));
            podglad.close();
        });
        methodstest::kliknij(folder->ButtonNamed("Drukuj"));
    }
    EXPECT_TRUE(pokazany);
    EXPECT_EQ(Raport30, nullptr);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Without the tool the text of the PDF cannot be read. The checks above have already run by
    // then, and only the remaining ones are skipped.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess str;
    // The final "-" sends the text to standard output, and the encoding matches the fromUtf8 call
    // below, which the Polish letters need.
    str.start(pdftotext, {"-enc", "UTF-8", pdf, "-"});
    // Waits up to a minute; the output is read after the process has ended, so it is complete.
    ASSERT_TRUE(str.waitForFinished(60000));
    const QString result = QString::fromUtf8(str.readAllStandardOutput());
    EXPECT_TRUE(result.contains("KARTA METODY BADAWCZEJ")) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("Wyznaczanie ekspozycji zawodowej na hałas"))) << result.toStdString();
    EXPECT_TRUE(result.contains("PN-EN ISO 9612:2011"));
}

}  // namespace
