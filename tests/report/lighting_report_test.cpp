// The lighting order as a technician finishes it: each room's "Oblicz" in its results window, then
// the test report of the whole order from the main window, opened in a real word processor
// (LibreOffice, headless). The report shows the numbers the results windows show.
#include "core/data_module.h"
#include "domains/physical/lighting/emergency_results_window.h"
#include "domains/physical/lighting/lighting_results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "report/lighting_order.h"
#include "report/report_window.h"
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

// The texts of the numeric columns of every row of a results grid, as the window shows them.
QStringList shownNumbers(kit::forms::DbGrid* grid, const QList<int>& columns)
{
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        for (int column : columns) {
            const QString text = grid->model()->index(row, column).data().toString();
            if (!text.isEmpty())
                shown << text;
        }
    return shown;
}

}  // namespace

TEST(LightingReport, TheRoomsCalculatedInTheirWindowsReadTheSameInTheReportFromTheMainWindow)
{
    testsupport::DataModuleFixture f;
    const testsupport::LightingOrder order = testsupport::addLightingOrder(f);
    kit::db::Database& db = f.dm().Database1;
    for (const char* code : {"OS", "OE"})
        db.execute(
            "UPDATE METODYBADLAB SET OblNiepRozsz = 2, NiepewnoscAwProc = 2, NiepewnoscAwJedn = 0, "
            "NiepewnoscBwProc = 3, NiepewnoscBwJedn = 0.1, NiepWlasnaLab = :o, GranicaOznaczalnosci = 0.1 "
            "WHERE NumerRec = :k",
            {{"o", false}, {"k", f.methodByDomain.value(QLatin1String(code))}});
    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs dialogs;
    QStringList workplaceShown, emergencyShown;
    const QString path = f.folder.file(QStringLiteral("TEMP/oswietlenie.rtf"));
    int room = 0;
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        if (name == QLatin1String("TForm44") || name == QLatin1String("TForm85")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(f.dm().DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), room));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm48")) {
            auto& r = static_cast<lighting::LightingResultsWindow&>(d);
            dialogs.push(Answer::yes());  // "Wykonać ponownie obliczenia ?"
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The mean, its uncertainty, the uniformity and its uncertainty.
            workplaceShown = shownNumbers(r.DataGrid(), {7, 8, 9, 10});
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm87")) {
            auto& r = static_cast<lighting::EmergencyResultsWindow&>(d);
            dialogs.push(Answer::yes());
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The mean, the minimum and Emax/Emin, each with its uncertainty.
            emergencyShown = shownNumbers(r.DataGrid(), {5, 6, 7, 8, 9, 10});
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });

    testsupport::selectScopeLine(f.dm(), order.orderNo, order.zakresOS);
    room = order.biuro;
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);  // "Wprowadź wyniki badań"
    testsupport::selectScopeLine(f.dm(), order.orderNo, order.zakresOE);
    room = order.korytarz;
    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")), Qt::LeftButton);
    // Both areas with mean, uniformity and their uncertainties; both zones with their means.
    ASSERT_EQ(workplaceShown.size(), 8) << workplaceShown.join('|').toStdString();
    ASSERT_GE(emergencyShown.size(), 2) << emergencyShown.join('|').toStdString();
    EXPECT_EQ(workplaceShown.first(), QStringLiteral("512,33"));

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected :
         {"Biuro projektowe", "Stanowisko kreślarskie", "Korytarz główny", "Oprawa LED 3 W", "Droga ewakuacyjna"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The report prints the uniformity with two more decimals than the window.
    EXPECT_EQ(testsupport::numbersMissingFrom(text, workplaceShown + emergencyShown), QStringList())
        << text.toStdString();
}
