// Energy-expenditure workplaces as a technician finishes them: a lung-ventilation activity typed in
// TForm96, a table-method activity whose rates are chosen in TForm101, "Oblicz" pressed in each,
// then the test report of the order from the main window, opened in a real word processor
// (LibreOffice, headless). The report shows the rates, energies, uncertainties and classes the
// results windows show.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/thermal/energy/metabolic_rate_tables_window.h"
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

// Starts the fixture for WW; the test reaches WL by changing methodKey and the current scope line.
class EnergyReport : public airbornetest::AirborneTest {
protected:
    EnergyReport() : AirborneTest(QStringLiteral("WW")) {}
};

const QList<std::pair<QString, QVariant>> kMan{{"Plec", true}, {"Wiek", 40}, {"Masa", 70}, {"Wzrost", 175}};

}  // namespace

TEST_F(EnergyReport, TheWorkplacesCalculatedInTheirWindowsReadTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    // Given to both methods, so both windows round alike; WynikMiejsc 1 is why a rate of 110 reads
    // "110,0".
    const QList<std::pair<QString, QVariant>> uncertainty{{"WynikMiejsc", 1},        {"OblNiepRozsz", 2},
                                                          {"NiepewnoscBwProc", 10.0}, {"NiepewnoscBwJedn", 5.0},
                                                          {"NiepewnoscAwProc", 0.0},  {"NiepewnoscAwJedn", 0.0},
                                                          {"GranicaOznaczalnosci", 0.0}, {"NiepWlasnaLab", false}};
    QHash<QString, int> scopes, workplaces;
    for (const char* code : {"WW", "WL"}) {
        const QString c = QString::fromLatin1(code);
        // The calls below are told neither scope line nor method, so both are switched first: the
        // scope line by this locate, the method through methodKey.
        ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(c)));
        methodKey = f.methodByDomain.value(c);
        method(uncertainty);
        scopes[c] = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        workplaces[c] = addWorkplace(c == QLatin1String("WW") ? QStringLiteral("TWydWPZlecenie")
                                                              : QStringLiteral("TWydMTZlecenie"),
                                     c == QLatin1String("WW") ? QStringLiteral("Spawacz") : QStringLiteral("Pakowacz"),
                                     kMan);
    }

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs& dialogs = script;
    // Filled by the driver in the order the windows are worked through: 0 to 7 from WW, 8 to 15
    // from WL.
    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/wydatek.rtf"));
    // Runs for each modal window that opens and picks its steps by the object name. Calls nest:
    // EnterResults of a list opens the results window, and the ellipsis there opens TForm101, so
    // this lambda runs again before the outer call goes on. The path is TForm94 to TForm96 for WW,
    // TForm98 to TForm100 to TForm101 for WL, then TForm132 for the report.
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm94") || name == QLatin1String("TForm98")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            const int place = workplaces[name == QLatin1String("TForm94") ? QStringLiteral("WW") : QStringLiteral("WL")];
            // EnterResults takes no workplace, so the wanted row is made current first.
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), place));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm96") || name == QLatin1String("TForm100")) {
            auto& r = static_cast<thermal::RowsResultsWindow&>(d);
            const bool ventilation = name == QLatin1String("TForm96");
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, ventilation ? QStringLiteral("Spawanie") : QStringLiteral("Pakowanie"));
            noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("480"));
            // WW takes its rates as typed text and gives their mean, (100 + 110 + 120) / 3 = 110;
            // WL gets its rate from the window the ellipsis opens.
            if (ventilation)
                noisetest::typeCell(r.DataGrid(), 0, 2, QStringLiteral("100 110 120"));
            else
                airbornetest::clickEllipsis(r.DataGrid(), 0, 2);
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The texts are kept as displayed after the calculation, so the report is held to the
            // same rounding and not only to the same value.
            for (const char* field : {"MNWm", "UMNWm", "MBWm", "MNJ", "UMNJ", "MBJ", "MNCal", "MBCal"}) {
                const QString text = r.Wynik(QString::fromLatin1(field))->text();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm101")) {
            auto& w = static_cast<thermal::energy::MetabolicRateTablesWindow&>(d);
            w.ChoosePosture(3);    // "stojąca"
            w.ChooseWorkKind(8);   // "praca dwoma ramionami - średnia"
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            // Closing the window ends its modal loop, so the test fails with the window's name
            // instead of hanging.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    for (const char* code : {"WW", "WL"}) {
        // The button works on the current scope line, so the line is chosen before each click; the
        // click returns when the windows it opened are closed.
        testsupport::selectScopeLine(dm, f.orderNo, scopes[QString::fromLatin1(code)]);
        QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    }
    // Eight fields from each of two windows. An assertion, because the index 8 below needs the
    // full list.
    ASSERT_EQ(numbers.size(), 16) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(numbers.first(), QStringLiteral("110,0"));
    EXPECT_EQ(numbers[8], QStringLiteral("110,0")) << "stojąca 25 and the two arms' 85";

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    // Stands before the skip, so the file is checked even where no word processor is installed.
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Spawacz", "Spawanie", "Pakowacz", "Pakowanie", "stojąca", "Praca średnio ciężka"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Comparing the list with an empty one makes a failure name the numbers that are missing.
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
