// A stationary chemical workplace as a technician finishes it: the activities typed into the
// results window, their samples into the windows the rows open, "Oblicz" pressed, then the test
// report of the order from the main window, opened in a real word processor (LibreOffice,
// headless). The report shows the indices, uncertainties and multiples the results window shows.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/airborne/chemical/stationary_chemical_results_window.h"
#include "domains/sample_window.h"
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

using kit::forms::Answer;

// Types a row into a grid: its cells from the first column on, after the window's add button. Its
// window has the keyboard (again, once a sample window over it has closed).
void typeRow(kit::forms::DbGrid* grid, QToolButton* add, const QStringList& cells)
{
    QApplication::setActiveWindow(grid->window());
    QTest::mouseClick(add, Qt::LeftButton);
    for (int c = 0; c < cells.size(); ++c)
        noisetest::typeCell(grid, grid->currentRecord(), c, cells[c]);
}

// The "..." of the current row's geometric mean, which opens the row's samples.
void openSamples(kit::forms::DbGrid* grid)
{
    grid->setCurrentIndex(grid->model()->index(grid->currentRecord(), 2));
    QTest::mouseClick(grid->ellipsisButton(), Qt::LeftButton);
}

class StationaryChemicalReport : public airbornetest::AirborneTest {
protected:
    StationaryChemicalReport() : AirborneTest(QStringLiteral("CS")) {}
};

}  // namespace

TEST_F(StationaryChemicalReport, AWorkplaceCalculatedInItsWindowsReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    method({{"WynikMiejsc", 2},
            {"KrotnoscMiejsc", 3},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 5.0},
            {"NiepewnoscBwJedn", 0.0},
            {"NiepewnoscAwProc", 3.0},
            {"NiepewnoscAwJedn", 0.0},
            {"GranicaOznaczalnosci", 0.0},
            {"NDS", 3.0},
            {"NDSCH", 15.0},
            {"NiepWlasnaLab", false}});
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    const int operatorKey = addWorkplace(QStringLiteral("TChemStZlecenie"), QStringLiteral("Operator mieszalnika"),
                                         {{"PrzeplywC", 1.0}, {"PrzeplywCh", 2.0}});

    const int samplesBefore = f.count(QStringLiteral("CHEMSTMAS")),
              shortBefore = f.count(QStringLiteral("CHEMSTCHMAS"));
    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    QStringList numbers;
    int eightHourWindows = 0;
    const QString path = f.folder.file(QStringLiteral("TEMP/chemia_stacjonarna.rtf"));
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm64")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), operatorKey));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm66")) {
            auto& r = static_cast<stationary_chemical::StationaryChemicalResultsWindow&>(d);
            typeRow(r.DataGrid(), r.AddButton(), {"Mieszanie", "360"});
            openSamples(r.DataGrid());
            typeRow(r.DataGrid(), r.AddButton(), {"Ważenie", "120"});
            openSamples(r.DataGrid());
            typeRow(r.SecondGrid(), r.SecondAddButton(), {"Zasyp", "15"});
            openSamples(r.SecondGrid());
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            for (const char* field : {"Xg", "UXg", "KXg", "X1Ch", "UX1Ch", "KX1Ch"}) {
                const QString text = r.Wynik(QString::fromLatin1(field))->text();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm67") || name == QLatin1String("TForm68")) {
            auto& s = static_cast<domains::SampleWindow&>(d);
            const bool shortTerm = name == QLatin1String("TForm68");
            // Three samples of the first activity, two of the second, two of the process.
            const QList<QStringList> samples =
                shortTerm ? QList<QStringList>{{"K1", "15", "0,3"}, {"K2", "15", "0,36"}}
                : eightHourWindows++ == 0
                    ? QList<QStringList>{{"P1", "120", "0,2"}, {"P2", "120", "0,36"}, {"P3", "120", "0,3"}}
                    : QList<QStringList>{{"P4", "60", "0,1"}, {"P5", "60", "0,2"}};
            for (const QStringList& sample : samples)
                typeRow(s.DataGrid(), s.AddButton(), sample);
            script.push(Answer::button(1));  // the last sample saved as the window closes
            QTest::mouseClick(s.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, script, path);
        } else {
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    testsupport::selectScopeLine(dm, f.orderNo, scope);
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    ASSERT_EQ(numbers.size(), 6) << numbers.join('|').toStdString() << "\n" << script.texts().join('|').toStdString();
    EXPECT_EQ(f.count(QStringLiteral("CHEMSTMAS")), samplesBefore + 5);
    EXPECT_EQ(f.count(QStringLiteral("CHEMSTCHMAS")), shortBefore + 2);

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Operator mieszalnika", "Mieszanie", "Ważenie", "Zasyp"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
