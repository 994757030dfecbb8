// A stationary dust workplace as a technician finishes it: both flows, an activity and the
// samples of both fractions typed in the results and sample windows, "Oblicz" pressed, then the
// test report of the order from the main window, opened in a real word processor (LibreOffice,
// headless). The report shows every index, uncertainty, multiple and limit the results window shows.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/airborne/dust/stationary_dust_results_window.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class StationaryDustReport : public airbornetest::AirborneTest {
protected:
    StationaryDustReport() : AirborneTest(QStringLiteral("PS")) {}
};

// Clicks the "..." of a grid's cell as a person does.
void clickEllipsis(kit::forms::DbGrid* grid, int row, int column)
{
    // The button belongs to the grid's current cell, so focus and cell are set before it is
    // clicked.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::mouseClick(grid->ellipsisButton(), Qt::LeftButton);
}

}  // namespace

TEST_F(StationaryDustReport, TheWorkplaceCalculatedInItsWindowsReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    // WynikMiejsc is the number of decimals of the results; with 2 the first index reads "1,41".
    method({{"WynikMiejsc", 2},
            {"KrotnoscMiejsc", 3},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 5.0},
            {"NiepewnoscBwJedn", 0.1},
            {"NiepewnoscAwProc", 0.0},
            {"NiepewnoscAwJedn", 0.01},
            {"GranicaOznaczalnosci", 0.0},
            {"NiepWlasnaLab", false}});
    // The order is made current before its scope line is read, because the key taken from
    // TZakresZlecenia is the one selected again in the main window.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    const int workplace = addWorkplace(QStringLiteral("TPylStZlecenie"), QStringLiteral("Szlifierz"),
                                       {{"NDSC", 4.0}, {"NDSR", 1.0}, {"PylRodzaj", QStringLiteral("Pył mąki")}});

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs& dialogs = script;
    // Filled inside the driver's callback while the results window is open, and compared with the
    // report after the windows have closed.
    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/pyly_stacjonarne.rtf"));
    // The samples of each fraction: number, time, clean and loaded filter.
    const QList<QStringList> inhalable{{"C1", "120", "10", "10,24"}, {"C2", "120", "10", "10,48"}};
    // With a flow of 1,9 over 240 minutes, 456 litres pass the filter. The gains of 0,114 and
    // 0,057 are then 0,25 and 0,125 per 1000 litres.
    const QList<QStringList> respirable{{"R1", "240", "10", "10,114"}, {"R2", "240", "10", "10,057"}};
    // The driver calls this for the modal windows as they open, and the calls nest: entering
    // results from the list opens the results window, whose "..." buttons open the sample windows.
    // The order of the branches therefore says nothing about the order of events; the object name
    // decides which step is played.
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm70")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), workplace));
            // The results window is worked through and closed within this call, so the list is
            // closed only afterwards.
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm72")) {
            auto& r = static_cast<domains::ResultsWindow&>(d);
            // The flows are typed before the samples and "Oblicz", since a concentration needs the
            // volume of air, flow times time. Numbers are typed with a decimal comma, as the user
            // enters them.
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input(QStringLiteral("PrzeplywC"))), QStringLiteral("2"));
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input(QStringLiteral("PrzeplywR"))), QStringLiteral("1,9"));
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, QStringLiteral("Szlifowanie"));
            noisetest::typeCell(r.DataGrid(), 0, 1, QStringLiteral("480"));
            // The second grid gets no click on an add button: the activity added in the first one
            // has its row here too, and only the time of the respirable fraction is typed.
            noisetest::typeCell(r.SecondGrid(), 0, 1, QStringLiteral("480"));
            clickEllipsis(r.DataGrid(), 0, 2);
            clickEllipsis(r.SecondGrid(), 0, 2);
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // Five fields for the inhalable fraction, then the same five for the respirable one.
            // This order makes XgC the first number and gives the count of ten checked below. The
            // texts are read before the window closes, as the fields belong to it.
            for (const char* field : {"XgC", "UXgC", "KXgC", "DGC", "GGC", "XgR", "UXgR", "KXgR", "DGR", "GGR"}) {
                const QString text = r.Wynik(QString::fromLatin1(field))->text();
                EXPECT_FALSE(text.isEmpty()) << field;
                numbers << text;
            }
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm73") || name == QLatin1String("TForm74")) {
            auto& w = static_cast<domains::SampleWindow&>(d);
            int row = 0;
            // One branch serves both sample windows: TForm73 takes the inhalable samples and
            // TForm74 the respirable ones.
            for (const QStringList& cells : name == QLatin1String("TForm73") ? inhalable : respirable) {
                QTest::mouseClick(w.AddButton(), Qt::LeftButton);
                for (int c = 0; c < cells.size(); ++c)
                    noisetest::typeCell(w.DataGrid(), row, c, cells[c]);
                ++row;
            }
            QTest::mouseClick(w.AddButton(), Qt::LeftButton);  // the last one saved, a new one begun
            // The answer has to be queued before the click, because the question comes up while
            // the window is closing.
            dialogs.push(kit::forms::Answer::button(2));        // and discarded on closing
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            // An unexpected window is closed as well as reported; left open, it would keep the
            // click that opened it from returning.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    testsupport::selectScopeLine(dm, f.orderNo, scope);
    // Returns once the list, results and sample windows have closed, so the numbers are complete
    // on the next line.
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    ASSERT_EQ(numbers.size(), 10) << dialogs.texts().join('|').toStdString();
    // Flow 2 over 120 minutes is 240 litres, or 0,24 of 1000. The gains of 0,24 and 0,48 give
    // concentrations of 1 and 2, whose geometric mean is 1,414; an arithmetic mean would read
    // "1,50". The activity fills the 480 minutes of the shift, so weighting by time leaves it
    // unchanged.
    EXPECT_EQ(numbers.first(), QStringLiteral("1,41"));

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    // Checked before the skip, so the report file is tested even where no word processor is
    // installed.
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    // C1 and R2 come from different fractions, so the samples of both have to reach the report.
    for (const char* expected : {"Szlifierz", "Szlifowanie", "Pył mąki", "C1", "R2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
