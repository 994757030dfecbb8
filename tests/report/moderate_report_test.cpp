// A moderate-environment workplace as a technician finishes it: a row typed in the results window,
// its four quantities in the readings window, "Oblicz" pressed, then the test report of the order
// from the main window, opened in a real word processor (LibreOffice, headless). The report shows
// the comfort indices and their uncertainties the results window shows, of the workplace and of
// its row.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "report/whole_report.h"
#include "shell/main_window.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Hands "MU" to the shared fixture; the rest of the setup comes from that base.
class ModerateReport : public airbornetest::AirborneTest {
protected:
    ModerateReport() : AirborneTest(QStringLiteral("MU")) {}
};

}  // namespace

TEST_F(ModerateReport, TheWorkplaceCalculatedInItsWindowsReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    // The settings come before the windows open, since "Oblicz" works with them. Results have two
    // decimals here.
    method({{"WynikMiejsc", 2},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 5.0},
            {"NiepewnoscBwJedn", 1.0},
            {"NiepewnoscAwProc", 0.0},
            {"NiepewnoscAwJedn", 0.05},
            {"NiepWlasnaLab", false}});
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    // Metabolizm and Icl are entered with the workplace, not with the row, yet they are among the
    // result fields compared with the report later.
    const int workplace = addWorkplace(QStringLiteral("TMikUmZlecenie"), QStringLiteral("Księgowa"),
                                       {{"SrodowiskoJednorodne", true}, {"Metabolizm", 70.0}, {"Icl", 0.5},
                                        {"PracaZewnetrzna", 0.0}});

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    // A reference to the fixture's own scripted dialogs, not a second set. The report window is
    // driven through it, and its texts explain a failure.
    kit::forms::ScriptedDialogs& dialogs = script;
    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/mikroklimat_umiarkowany.rtf"));
    // One click in the main window runs through several nested modal windows: the workplace list,
    // the results and, from inside the results, the readings. The driver picks a branch by the
    // object name, and that name alone justifies the unchecked static_cast in it. Each branch must
    // close its window, or the one beneath never gets control back.
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm108")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm110")) {
            auto& r = static_cast<thermal::RowsResultsWindow&>(d);
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, QStringLiteral("Praca przy komputerze"));
            noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("60"));
            // Four clicks, one quantity each. The TForm111 branch fills and closes the readings
            // window before the next click is made.
            for (int column : {2, 3, 4, 5})
                airbornetest::clickEllipsis(r.DataGrid(), 0, column);
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The index texts are taken after "Oblicz" and before the window closes. An empty
            // field is reported by name here, where the cause is easier to see than in the
            // comparison with the report.
            for (const char* field : {"PMV", "UPMV", "PPD", "UPPD", "Te", "Metabolizm", "Icl"}) {
                const QString text = r.Wynik(QString::fromLatin1(field))->text();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            // The row's indices, its climate and its draught as the grid shows them.
            for (int column : {2, 3, 4, 5, 9, 10, 11, 12, 15})
                numbers << r.DataGrid()->model()->index(0, column).data().toString();
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm111")) {
            auto& w = static_cast<thermal::ReadingsWindow&>(d);
            // The quantity number picks the reading: 1 gets 23, 2 gets 60, 4 gets 0,1 and the
            // remaining one, 3, gets 22. The decimal comma is typed as a user would type it.
            const QString list = w.Wielkosc() == 2 ? "60" : w.Wielkosc() == 4 ? "0,1" : w.Wielkosc() == 1 ? "23" : "22";
            noisetest::typeInto(w.List(thermal::Height::B), list);
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            // Closing the window lets the nested calls unwind, so the test fails instead of
            // waiting.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    // The button acts on the selected scope line, so the selection has to come right before the
    // click.
    testsupport::selectScopeLine(dm, f.orderNo, scope);
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    // Seven fields and nine grid columns make 16. Fewer means that the results branch was left
    // early or never entered, and a comparison with the report would then prove little.
    ASSERT_EQ(numbers.size(), 16) << dialogs.texts().join('|').toStdString();

    // The second click opens TForm132, and the same driver answers it. The written file is checked
    // first; the reading through the word processor is skipped where the tools are missing.
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Księgowa", "Praca przy komputerze"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Compares with an empty list rather than a flag, so a failure prints the very numbers the
    // report lacks, followed by its text.
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
