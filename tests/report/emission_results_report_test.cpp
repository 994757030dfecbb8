// The noise-emission installation as a technician finishes it: the first point's "Oblicz" in its
// results window, opened from the description window, then the report from the same description
// window, opened in a real word processor (LibreOffice, headless). The report shows the numbers
// the results window shows.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "domains/physical/emission/emission_description_window.h"
#include "domains/physical/emission/emission_domain.h"
#include "domains/physical/emission/emission_results_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "report/emission_order.h"
#include "report/emission_report_window.h"
#include "report/whole_report.h"
#include "shell/program_modules.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// Stored results are cleared first, so every number collected from the results window comes from
// this run's calculation. One handler drives all three windows and fills the two lists, and the
// checks follow once the description window has closed.
TEST(EmissionResultsReport, ThePointCalculatedInItsWindowReadsTheSameInTheReport)
{
    testsupport::DataModuleFixture f;
    const testsupport::EmissionInstallation e = testsupport::addEmissionInstallation(f);
    kit::db::Database& db = f.dm().Database1;
    // Fixes the HZ method's settings so that the window and the report work from the same known
    // values.
    db.execute("UPDATE METODYBADLAB SET WynikMiejsc = 2, OblNiepRozsz = 2 WHERE NumerRec = :k",
               {{"k", f.methodByDomain.value("HZ")}});
    // Not evaluated yet: "Oblicz" asks nothing first.
    db.execute("UPDATE HALSRPPOM SET LAeqD = NULL, ULAeqD = NULL, LAeqN = NULL, ULAeqN = NULL, TD = NULL, TN = NULL "
               "WHERE NrHalSrZlec = :o",
               {{"o", e.description}});
    // No WHERE here or in the night update: every row of both tables is emptied, so a leftover
    // value cannot pass for a fresh result.
    db.execute("UPDATE HALSRDWYNIKI SET LAsr = NULL, LAsrTlo = NULL, LAek = NULL");
    db.execute("UPDATE HALSRNWYNIKI SET LAsr = NULL, LAsrTlo = NULL, LAek = NULL");
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    testsupport::switchOnWholeReport(db);
    testsupport::setAll(db, "LABORATORIUM", {"ZnakPCAK"}, QString());
    InstallModules();

    const QString path = f.folder.file(QStringLiteral("TEMP/emisja.rtf"));
    QStringList shown;
    QStringList opened;
    kit::forms::ScriptedDialogs dialogs;
    // Called for each modal window and branching on its object name. It captures the lists and the
    // scripted dialogs by reference, so it is declared after them and destroyed before them.
    testsupport::ModalDriver driver([&](QDialog& d) {
        opened << d.objectName();
        if (d.objectName() == QLatin1String("TForm81")) {
            auto& w = dynamic_cast<emission::EmissionDescriptionWindow&>(d);
            // The tab has to be current before the click, because the grid's row rectangles are
            // only meaningful once its page is laid out.
            w.PageControl1()->setCurrentIndex(emission::Punkty);
            kit::forms::DbGrid* points = w.PointsGrid();
            const QModelIndex p1 = points->model()->index(0, 0);
            QTest::mouseClick(points->viewport(), Qt::LeftButton, {}, points->visualRect(p1).center());
            // Confirms that the click selected P1 before results are entered. A failure here
            // leaves only this lambda, not the test.
            ASSERT_EQ(points->model()->index(points->currentRecord(), 0).data().toString(), QStringLiteral("P1"));
            QTest::mouseClick(w.ButtonNamed(QStringLiteral("SpeedButton1")), Qt::LeftButton);  // "Wprowadź wyniki"
            QTest::mouseClick(w.ButtonNamed(QStringLiteral("SpeedButton7")), Qt::LeftButton);  // the report
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        } else if (d.objectName() == QLatin1String("TForm83")) {
            auto& r = dynamic_cast<emission::EmissionResultsWindow&>(d);
            // Must precede the reading below, since the setup emptied the stored results.
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The row results of the day and the night grid, and the point's levels.
            for (kit::forms::DbGrid* g : {r.DataGrid(), r.SecondGrid()})
                for (int column = 4; column <= 6; ++column) {
                    const QString text = g->model()->index(0, column).data().toString();
                    // Empty cells are dropped here and show up later as a short count.
                    if (!text.isEmpty())
                        shown << text;
                }
            // These two texts are added even when empty, which the later check for an empty string
            // catches.
            for (const char* field : {"LAeqD", "LAeqN"})
                shown << r.Wynik(QLatin1String(field))->text();
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (d.objectName() == QLatin1String("TForm133")) {
            auto& w = dynamic_cast<report::EmissionReportWindow&>(d);
            // Each answer is queued before the click that needs it.
            dialogs.push(kit::forms::Answer::file(path));
            QTest::mouseClick(w.SpeedButton1(), Qt::LeftButton);
            dialogs.push(kit::forms::Answer::no());
            QTest::mouseClick(w.SpeedButton3(), Qt::LeftButton);
        }
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    EXPECT_EQ(opened, (QStringList{"TForm81", "TForm83", "TForm133"}));
    EXPECT_EQ(dialogs.unexpected(), 0) << dialogs.texts().join('\n').toStdString();
    // Three columns from each of two grids plus two level fields: 3 * 2 + 2 = 8.
    ASSERT_EQ(shown.size(), 8) << shown.join(' ').toStdString();
    EXPECT_FALSE(shown.contains(QString())) << shown.join(' ').toStdString();
    ASSERT_TRUE(QFile::exists(path));

    // Placed after the window checks, so those still run on a machine without the converter.
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QString error;
    const QStringList texts = testsupport::wordProcessorTexts({path}, f.folder.file(QStringLiteral("wp")), &error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // A value wrapped as "61,25" newline "±1,30" becomes "61,25 ±1,30", so line breaks and
    // repeated spaces in the page text do not hide a match.
    const QString flat = QString(texts[0]).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    // Checks presence anywhere in the text, not position or order.
    for (const QString& number : shown)
        EXPECT_TRUE(flat.contains(number)) << number.toStdString() << "\n" << texts[0].toStdString();
}
