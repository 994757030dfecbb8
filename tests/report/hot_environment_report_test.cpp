// A hot-environment workplace as a technician finishes it: an activity row typed in the results
// window, its temperatures in the readings window, "Oblicz" pressed, then the test report of the
// order from the main window, opened in a real word processor (LibreOffice, headless). The report
// shows every WBGT value, uncertainty, reference value and time the results window shows.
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

// Hands "MG" to the shared fixture, through which the test reaches f, script, method and
// addWorkplace.
class HotEnvironmentReport : public airbornetest::AirborneTest {
protected:
    HotEnvironmentReport() : AirborneTest(QStringLiteral("MG")) {}
};

}  // namespace

TEST_F(HotEnvironmentReport, TheWorkplaceCalculatedInItsWindowsReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    // WynikMiejsc 1 asks for one decimal in the results, so the WBGT of 29.05 worked out further
    // down must read 29,1. With two decimals that expected text would no longer hold.
    method({{"WynikMiejsc", 1},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 1.0},
            {"NiepewnoscBwJedn", 0.2},
            {"NiepewnoscAwProc", 0.0},
            {"NiepewnoscAwJedn", 0.1},
            {"NiepWlasnaLab", false}});
    // The order is made current before its scope line is read; the number kept here lets
    // selectScopeLine return to that line after the windows are set up.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    // Znaslonecznieniem decides the formula: with sun the globe weighs 0.2 and the air 0.1.
    // Without it WBGT would be 0.7·25.5 + 0.3·41 = 30.15, and the value expected below would fail.
    const int workplace = addWorkplace(QStringLiteral("TMikGoZlecenie"), QStringLiteral("Wytapiacz"),
                                       {{"SrodowiskoJednorodne", true},
                                        {"Znaslonecznieniem", true},
                                        {"Zaaklimatyzowana", true},
                                        {"RuchPowOdczuwalny", false},
                                        {"Metabolizm", 150.0},
                                        {"Icl", 0.6}});

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs& dialogs = script;
    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/mikroklimat_goracy.rtf"));
    // The readings of each quantity: globe, natural wet-bulb, air temperature.
    const QStringList readings{QStringLiteral("40 42"), QStringLiteral("25 26"), QStringLiteral("30")};
    // The driver has to stand before the first click, because the windows are modal and nest: the
    // list opens the results, and the results open the readings. The click in the test returns
    // after the branches below have closed them, innermost first, so what they learn goes out
    // through numbers, captured by reference.
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm102")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            // EnterResults works on the workplace the dataset stands on, so the cursor is moved to
            // the new one first.
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm104")) {
            auto& r = static_cast<thermal::RowsResultsWindow&>(d);
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, QStringLiteral("Spust surówki"));
            noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("60"));
            // Each ellipsis opens a readings window for one quantity, handled by the TForm105
            // branch while this loop waits. All three lists must be filled before "Oblicz".
            for (int column : {2, 3, 4})
                airbornetest::clickEllipsis(r.DataGrid(), 0, column);
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The texts are copied while the window is still open. Four fields here and two grid
            // columns below make the six entries checked after the click.
            for (const char* field : {"WBGT", "UWGBT", "WBGTodniesienia", "Te"}) {
                const QString text = r.Wynik(QString::fromLatin1(field))->text();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            // The row's index and its uncertainty, as the grid shows them.
            for (int column : {8, 9})
                numbers << r.DataGrid()->model()->index(0, column).data().toString();
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm105")) {
            auto& w = static_cast<thermal::ReadingsWindow&>(d);
            // Wielkosc counts from 1 and the list from 0, hence the minus one. Two readings are
            // averaged: "40 42" enters the formula as 41 and "25 26" as 25.5.
            noisetest::typeInto(w.List(thermal::Height::B), readings.value(w.Wielkosc() - 1));
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            // An unknown window is closed as well as reported, so that the modal call behind it
            // can return and the test can end.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    testsupport::selectScopeLine(dm, f.orderNo, scope);
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    // Stops the test if the results branch did not run to its end, since first() needs a filled
    // list. The dialog texts in the message show what the program said instead.
    ASSERT_EQ(numbers.size(), 6) << dialogs.texts().join('|').toStdString();
    // 0.7·25.5 + 0.2·41 + 0.1·30 = 29.05
    EXPECT_EQ(numbers.first(), QStringLiteral("29,1"));

    // Opens TForm132, where the driver has the report written to path. The file itself is checked
    // before the skip, so that part also runs on a machine without LibreOffice.
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Wytapiacz", "Spust surówki"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
