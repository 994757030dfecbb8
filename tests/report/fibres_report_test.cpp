// A respirable dust and fibres workplace as a technician finishes it: a mass sample and a fibre
// count typed and "Oblicz" pressed in its results window, then the test report of the order from
// the main window, opened in a real word processor (LibreOffice, headless). With no report
// settings of its own yet the domain's tables take the standard layout, and the report shows the
// exposure indices, uncertainties and multiples the results window shows.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/airborne/fibres/fibres_results_window.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Types a row into a grid: its cells from the first column on, after the grid's add button.
void typeRow(kit::forms::DbGrid* grid, QToolButton* add, const QStringList& cells)
{
    QTest::mouseClick(add, Qt::LeftButton);
    for (int c = 0; c < cells.size(); ++c)
        noisetest::typeCell(grid, grid->currentRecord(), c, cells[c]);
}

class FibresReport : public airbornetest::AirborneTest {
protected:
    FibresReport() : AirborneTest(QStringLiteral("PW")) {}
};

}  // namespace

TEST_F(FibresReport, TheWorkplaceCalculatedInItsWindowReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    method({{"WynikMiejsc", 3},
            {"KrotnoscMiejsc", 3},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 5.0},
            {"NiepewnoscBwJedn", 0.1},
            {"NiepewnoscAwProc", 0.0},
            {"NiepewnoscAwJedn", 0.01},
            {"NiepewnoscRozszeLAMAX", 10.0},
            {"NiepewnoscRozszeLCPIK", 2.0},
            {"GranicaOznaczalnosci", 0.0},
            {"PrzelicznikPPMnaMG", 0.0},
            {"POLE1D", QVariant()},
            {"NiepWlasnaLab", false}});
    // No settings of the domain's own: the standard layout.
    dm.Database1.execute(QStringLiteral("DELETE FROM RaportMetody WHERE Dziedzina = 'PW'"));
    const int izolator = addWorkplace(QStringLiteral("TPylWlZlecenie"), QStringLiteral("Izolator"),
                                      {{"NDSC", 2.0}, {"NDSR", 0.1}});

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    EXPECT_EQ(dm.Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM RaportMetody WHERE Dziedzina = 'PW'")).toInt(), 0);
    MainWindow window;
    window.show();

    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/wlokna.rtf"));
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm129")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), izolator));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm135")) {
            auto& r = static_cast<domains::ResultsWindow&>(d);
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input(QStringLiteral("PrzeplywC"))), QStringLiteral("2"));
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input(QStringLiteral("PrzeplywR"))), QStringLiteral("1"));
            auto* rule = qobject_cast<kit::forms::DbRadioGroup*>(r.Input(QStringLiteral("CzasPobRow")));
            ASSERT_NE(rule, nullptr);
            airbornetest::clickChoice(rule->button(0));
            typeRow(r.DataGrid(), r.AddButton(), {"Układanie wełny", "P1", "240", "10,000", "10,250"});
            typeRow(r.SecondGrid(), r.SecondAddButton(), {"Cięcie wełny", "W1", "480", "20000"});
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            for (const char* field : {"CwC", "UCwC", "KCwC", "CwR", "UCwR", "KCwR"}) {
                const QString text = r.Wynik(QLatin1String(field)) ? r.Wynik(QLatin1String(field))->text() : QString();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, script, path);
        } else {
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    ASSERT_EQ(numbers.size(), 6) << script.texts().join('|').toStdString();
    EXPECT_EQ(numbers.first(), QStringLiteral("0,260"));
    EXPECT_EQ(numbers[3], QStringLiteral("0,042"));

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Izolator", "Układanie wełny", "Cięcie wełny", "W1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
