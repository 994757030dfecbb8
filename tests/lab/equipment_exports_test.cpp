/*
 * Checks the RTF exports of the equipment list, the control register and the schedule at three
 * depths: placeholder values for one row, the lines of a composed document, and saved files that a
 * word processor turns back into text. Rows come from the fixture's statements, and the windows
 * supply their query and filter. Form118 and Form120 are globals that the tests point at local
 * windows and must clear again before those go out of scope. The font settings for Polish letters
 * are global too and are reset after each test.
 */
#include "core/settings_file.h"
#include "equipment_fixture.h"
#include "lab/control_register_export.h"
#include "lab/equipment_list_export.h"
#include "lab/equipment_list_window.h"
#include "lab/schedule_export.h"
#include "lab/schedule_window.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using equipmenttest::Pozycja;
using kit::forms::Answer;

namespace {

// Gives the value of the first entry with this placeholder. A missing one yields "<brak>", so a
// check for an empty value cannot pass just because the placeholder was never filled.
QString val(const RtfPlaceholders& z, const QString& placeholder)
{
    for (const auto& p : z)
        if (p.Placeholder == placeholder)
            return p.Wartosc;
    return QStringLiteral("<brak>");
}

class Exports : public equipmenttest::Wyposazenie {
protected:
    void SetUp() override
    {
        // The base class comes first: it puts the fragments in place and fixes the date before the
        // dataset is opened.
        equipmenttest::Wyposazenie::SetUp();
        f.dm().TWyposazenie.open();
    }
    void TearDown() override
    {
        // Both are globals, so a font mode left on would change the escaping in the tests that
        // follow.
        TrybWordFont = 0;
        FrazaWordFont.clear();
        equipmenttest::Wyposazenie::TearDown();
    }
};

}  // namespace

TEST_F(Exports, TheListWritesDashesForAnIntervalThatDoesNotApplyAndZeroForAnEmptyOne)
{
    // Subject to calibration but with no interval, which must print as "0".
    add({"Bez okresu", "A-1", false, true, true, {}});
    // Not subject to calibration although 24 months are stored. The dashes have to follow the flag
    // and not the number.
    add({"Nie wzorcowany", "A-2", false, true, false, 24, false, {}, true, 3});
    EquipmentListWindow window;
    // The window is local, so this global must be cleared before the test returns or it would be
    // left dangling.
    Form118 = &window;
    auto& q = window.Query1;
    ASSERT_TRUE(q.locate("NrEwidencyjny", QStringLiteral("A-1")));
    RtfPlaceholders z = EquipmentListPlaceholders(q, 1);
    EXPECT_EQ(val(z, "<CZWZO>"), "0");
    EXPECT_EQ(val(z, "<PW>"), "X");
    EXPECT_EQ(val(z, "<CZSPR>"), "--");
    ASSERT_TRUE(q.locate("NrEwidencyjny", QStringLiteral("A-2")));
    z = EquipmentListPlaceholders(q, 2);
    // The ordinal is the number passed in, not the position of the row in the query.
    EXPECT_EQ(val(z, "<LP>"), "2");
    EXPECT_EQ(val(z, "<CZWZO>"), "--");
    EXPECT_EQ(val(z, "<PW>"), "");
    EXPECT_EQ(val(z, "<PSO>"), "X");
    EXPECT_EQ(val(z, "<CZSPR>"), "3");
    EXPECT_EQ(val(z, "<LOKALIZACJA>"), "Hala 1");

    // The export follows the list's filter: only the working standards here, none of them.
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Rodzaj, 1)->click();
    // Choosing a filter button changes nothing in the rows yet; this press runs the query with it.
    window.Panel()->Wykonaj()->click();
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& e = static_cast<RtfExportWindow&>(d);
            EXPECT_EQ(e.windowTitle(), "Eksportuj \"Rejestr\".");
            EXPECT_TRUE(e.Path()->text().endsWith("Rejestr wyposazenia.rtf"));
            // The export asks whether to open the finished file. The refusal is queued beforehand,
            // since the question comes up during the click below.
            dialogs.push(Answer::no());
            e.ExportButton()->click();
            e.Zamknij()->click();
        });
        // The driver has to exist by now, because the trigger blocks until the export window
        // closes.
        window.PrintMenu()->actions().value(1)->trigger();
    }
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Przygotowano rejestr wyposażenia: "));
    EXPECT_TRUE(dialogs.texts()[0].endsWith("\nCzy chcesz otworzyć rejestr."));
    const QStringList lines = LoadRtfLines(f.folder.file("TEMP/Rejestr wyposazenia.rtf"));
    // Comparing with the two fragments joined shows that no row text, not even an empty row,
    // stands between them.
    EXPECT_EQ(lines, LoadFragment("SpisWyposazeniaA.rtf") + LoadFragment("SpisWyposazeniaC.rtf"))
        << "an empty list exports the header and the footer";
    Form118 = nullptr;
}

TEST_F(Exports, TheRegistersHeaderEscapesTheNameButNotTheInventoryNumber)
{
    const int w = add({"Źródło światła", "Ł-1", false, true, true, 12});
    // Calibration and maintenance fall on the same day, so a register that kept one entry per date
    // would lose one of them.
    calibration(w, {2024, 1, 15}, QDate(2025, 1, 15), "Laboratorium Łódź");
    maintenance(w, {2024, 1, 15}, QDate(2024, 7, 15));
    // The register takes its item from the current row of this dataset, so the row must be found
    // before the window is built.
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    // Both modes must give the same escaping with this phrase.
    for (const qint32 mode : {1, 10}) {
        TrybWordFont = mode;
        FrazaWordFont = QStringLiteral("{\\f16");
        ControlRegisterExport window;
        const QString str = window.RegisterDocument().Lines().join(QLatin1Char('\n'));
        // Each Polish letter gets a group of its own, opened by the phrase and holding its
        // Windows-1250 code: "Ź" is 8f, "ó" is f3 and "ł" is b3. The letters r, d and o stay
        // plain.
        EXPECT_TRUE(str.contains("{\\f16 \\'8f}r{\\f16 \\'f3}d{\\f16 \\'b3}o")) << mode;
        EXPECT_TRUE(str.contains(QStringLiteral("Ł-1"))) << "the inventory number is written as it is";
        EXPECT_TRUE(str.contains("Konserwacja         ")) << "both controls of the same day";
        // The dashes are padded with spaces to 64 characters because the register is laid out in
        // columns of fixed width.
        EXPECT_TRUE(str.contains(QStringLiteral(" ---").leftJustified(64)));
        EXPECT_TRUE(str.contains("15.07.2024"));
        EXPECT_TRUE(str.contains("{\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f}")) << "the laboratory escaped";
    }
}

TEST_F(Exports, TheScheduleWritesDashesForAControlTheItemIsNotSubjectToAndPicksItsFamily)
{
    // The maintenance arguments are left at their defaults, so the item is subject to calibration
    // alone.
    const int w = add({"Tylko wzorcowany", "S-1", false, true, true, 12});
    calibration(w, {2024, 3, 3}, QDate(2025, 3, 3));
    ScheduleWindow window;
    Form120 = &window;
    ASSERT_TRUE(window.Query1.locate("NrEwidencyjny", QStringLiteral("S-1")));
    const RtfPlaceholders z = SchedulePlaceholders(window.Query1, 4);
    // All four maintenance fields take dashes, the interval and both dates included, so a reader
    // can tell "does not apply" from "not filled in".
    for (const char* k : {"<PK>", "<CZKO>", "<DATAKOO>", "<DATAKON>"})
        EXPECT_EQ(val(z, k), "--") << k;
    EXPECT_EQ(val(z, "<PW>"), "X");
    EXPECT_EQ(val(z, "<CZWZO>"), "12");
    EXPECT_EQ(val(z, "<DATAWZO>"), "03.03.2024");
    EXPECT_EQ(val(z, "<DATAWZN>"), "03.03.2025");
    EXPECT_EQ(val(z, "<LP>"), "4");
    // The family depends on the control group chosen in the panel: both kinds at first, then
    // calibration, then maintenance. The button alone decides, without running the filter.
    EXPECT_EQ(ScheduleFamily(window.Kontrola()), "HarmonogramWziKo");
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    EXPECT_EQ(ScheduleFamily(window.Kontrola()), "HarmonogramWz");
    window.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 2)->click();
    EXPECT_EQ(ScheduleFamily(window.Kontrola()), "HarmonogramKo");
    Form120 = nullptr;
}

TEST_F(Exports, TheWordProcessorOpensTheThreeExportsWithPolishLettersIntact)
{
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const int w = add({"Źródło światła", "Ł-1", false, true, true, 12, true, 6});
    calibration(w, {2024, 1, 15}, QDate(2025, 1, 15), "Laboratorium Łódź");
    maintenance(w, {2024, 1, 15}, QDate(2024, 7, 15));
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    TrybWordFont = 1;

    QStringList files;
    // Runs one export and keeps its file. The opener is passed in as a function because it blocks,
    // so the driver must be in place before it is called.
    auto eksportuj = [&](const QString& name, const std::function<void()>& opener) {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& window = static_cast<RtfExportWindow&>(d);
            dialogs.push(Answer::no());
            window.ExportButton()->click();
            const QString fileHandle = f.folder.file("TEMP/" + name + ".rtf");
            // Gives the file a short name of its own for the conversion later on. The rename fails
            // if the target exists, so the names passed in must differ.
            EXPECT_TRUE(QFile::rename(window.Path()->text(), fileHandle));
            files.append(fileHandle);
            window.Zamknij()->click();
        });
        opener();
    };
    EquipmentListWindow catalogue;
    // The list export works on the rows of this window, so the global is set before its export
    // window opens.
    Form118 = &catalogue;
    eksportuj("spis", [] { kit::forms::openModal(Form145); });
    eksportuj("rejestr", [] { kit::forms::openModal(Form144); });
    ScheduleWindow schedule;
    Form120 = &schedule;
    eksportuj("harmonogram", [] { kit::forms::openModal(Form147); });
    Form118 = nullptr;
    Form120 = nullptr;
    // Stops here if an export produced no file, since the texts below are matched to the files by
    // index.
    ASSERT_EQ(files.size(), 3);

    QString error;
    const QStringList textList = testsupport::wordProcessorTexts(files, f.folder.path(), &error);
    // One text per file is required before indexing; the converter's own error is printed if that
    // fails.
    ASSERT_EQ(textList.size(), files.size()) << error.toStdString();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& result = textList[i];
        const std::string name = QFileInfo(files[i]).fileName().toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Źródło światła"))) << name << "\n" << result.toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Ł-1"))) << name;
    }
}
