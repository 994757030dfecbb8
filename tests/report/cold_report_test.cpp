// A cold-environment workplace as a technician finishes it: two activity rows typed in the results
// window, their readings at three heights in the readings window, "Oblicz" pressed, then the test
// report of the order from the main window, opened in a real word processor (LibreOffice,
// headless). The report shows every value and uncertainty the results window shows of its rows.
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
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class ColdReport : public airbornetest::AirborneTest {
protected:
    ColdReport() : AirborneTest(QStringLiteral("MZ")) {}
};

// The readings at head, abdomen and ankle height of each quantity (by the window's number) of
// each row.
const QList<QStringList> kReadings[] = {
    {{}, {"-8", "-10; -11", "-12"}, {"82", "80", "78"}, {"-9", "-10", "-12"}, {"1,2", "1; 1,2", "0,8"}},
    {{}, {"-18", "-20", "-22"}, {"70", "72", "68"}, {"-19", "-20", "-21"}, {"2,5", "3", "3,5"}},
};

}  // namespace

TEST_F(ColdReport, TheWorkplaceCalculatedInItsWindowsReadsTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    // One decimal: the report's narrow column of the insulation in m²·K/W wraps a fourth digit.
    method({{"WynikMiejsc", 1},
            {"OblNiepRozsz", 2},
            {"NiepewnoscBwProc", 2.0},
            {"NiepewnoscBwJedn", 0.3},
            {"NiepewnoscAwProc", 5.0},
            {"NiepewnoscAwJedn", 0.05},
            {"NiepewnoscRozszeLAMAX", 5.0},
            {"NiepewnoscRozszeLCPIK", 0.1},
            {"NiepWlasnaLab", false}});
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    const int workplace = addWorkplace(QStringLiteral("TMikZiZlecenie"), QStringLiteral("Magazynier mroźni"),
                                       {{"SrodowiskoJednorodne", false}, {"PMV", -1.8}, {"Icl", 2.4},
                                        {"PrzenikalnoscPary", 8.0}});

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs& dialogs = script;
    QStringList numbers;
    QStringList times;
    QStringList wrapped;
    const QString path = f.folder.file(QStringLiteral("TEMP/mikroklimat_zimny.rtf"));
    int row = 0;
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm112")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm114")) {
            auto& r = static_cast<thermal::RowsResultsWindow&>(d);
            const QStringList activities[] = {{"Kompletacja", "240", "150"}, {"Rozładunek rampy", "120", "100"}};
            // Each row whole before the next: adding a row saves the one before, lists and all.
            for (row = 0; row < 2; ++row) {
                r.activateWindow();  // back from the readings window
                ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
                QTest::mouseClick(r.AddButton(), Qt::LeftButton);
                QCoreApplication::processEvents();
                for (int c = 0; c < 3; ++c)
                    noisetest::typeCell(r.DataGrid(), row, c, activities[row][c]);
                for (int column : {3, 4, 5, 6})
                    airbornetest::clickEllipsis(r.DataGrid(), row, column);
            }
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            const auto* model = r.DataGrid()->model();
            for (int shownRow = 0; shownRow < 2; ++shownRow) {
                for (int c = 3; c < 19; ++c) {
                    const QString text = model->index(shownRow, c).data().toString();
                    EXPECT_FALSE(text.isEmpty()) << shownRow << " " << c;
                    // The uncertainty in m²·K/W stands in a column too narrow for its bracket and
                    // digits: the word processor wraps it, so it is looked for in the document.
                    (c == 13 ? wrapped : numbers) << text;
                }
                times << model->index(shownRow, 19).data().toString();
            }
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm115")) {
            auto& w = static_cast<thermal::ReadingsWindow&>(d);
            const QStringList& lists = kReadings[row][w.Wielkosc()];
            int i = 0;
            for (const thermal::Height h : {thermal::Height::G, thermal::Height::B, thermal::Height::K})
                noisetest::typeInto(w.List(h), lists[i++]);
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    testsupport::selectScopeLine(dm, f.orderNo, scope);
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    ASSERT_EQ(numbers.size(), 30) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(times, (QStringList{"Ekspozycja ciągła", "257,7"})) << dialogs.texts().join('|').toStdString();

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    QFile document(path);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray rtf = document.readAll();
    for (const QString& u : wrapped)
        EXPECT_TRUE(rtf.contains(u.toLatin1())) << u.toStdString();
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Magazynier mroźni", "Kompletacja", "Rozładunek rampy", "Ekspozycja ciągła", "257,7"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
