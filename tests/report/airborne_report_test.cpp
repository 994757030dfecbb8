// Personal dust, personal chemical sampling and direct-reading workplaces as a technician
// finishes them: samples typed and "Oblicz" pressed in each results window, then the test report
// of the order from the main window, opened in a real word processor (LibreOffice, headless). The
// report shows the exposure indices, uncertainties and multiples the results windows show.
#include "domains/windows/airborne_fixture.h"

#include "core/data_module.h"
#include "domains/airborne/chemical/direct_reading_results_window.h"
#include "domains/airborne/chemical/personal_chemical_results_window.h"
#include "domains/airborne/dust/personal_dust_results_window.h"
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
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using kit::forms::Answer;
using Values = QList<std::pair<QString, QVariant>>;

// Sets fields of a method of the fixture laboratory.
void setMethod(kit::db::Database& db, int key, const Values& values)
{
    // The field name cannot be bound as a parameter, so it is quoted into the statement, while the
    // value and the key are bound. Each pair is its own UPDATE, so a field not listed keeps what
    // the fixture gave it.
    for (const auto& [field, value] : values)
        db.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(db.quoteName(field)),
                   {{QStringLiteral("v"), value}, {QStringLiteral("k"), key}});
}

// Types a row into a grid: its cells from the first column on, after the window's add button.
void typeRow(kit::forms::DbGrid* grid, QToolButton* add, const QStringList& cells)
{
    // The add button comes first because the cells go into whatever record the grid has as
    // current. Values are typed as a technician would, with a decimal comma.
    QTest::mouseClick(add, Qt::LeftButton);
    for (int c = 0; c < cells.size(); ++c)
        noisetest::typeCell(grid, grid->currentRecord(), c, cells[c]);
}

// The summary's values, as the window shows them, of these fields.
QStringList shown(domains::ResultsWindow& r, const QStringList& fields)
{
    QStringList texts;
    for (const QString& field : fields) {
        // A field the window does not have gives an empty text, which fails below by name. The
        // list still gets one entry per field, so the count checked at the end of the test stays a
        // count of windows reached.
        const QString text = r.Wynik(field) ? r.Wynik(field)->text() : QString();
        EXPECT_FALSE(text.isEmpty()) << field.toStdString();
        texts << text;
    }
    return texts;
}

// The base is set up for "PD"; the other two domains are reached through methodByDomain and their
// own scope lines.
class AirborneReport : public airbornetest::AirborneTest {
protected:
    AirborneReport() : AirborneTest(QStringLiteral("PD")) {}
};

}  // namespace

TEST_F(AirborneReport, TheWorkplacesCalculatedInTheirWindowsReadTheSameInTheReportFromTheMainWindow)
{
    DataModule& dm = f.dm();
    kit::db::Database& db = dm.Database1;
    // The settings the calculation depends on are written out, so the expected figures do not rest
    // on fixture defaults. No NDS is set for this method: the dust workplace gets its NDSC on its
    // own record further down.
    setMethod(db, f.methodByDomain.value("PD"),
              {{"WynikMiejsc", 2},
               {"KrotnoscMiejsc", 3},
               {"OblNiepRozsz", 2},
               {"NiepewnoscBwProc", 5.0},
               {"NiepewnoscBwJedn", 0.1},
               {"NiepewnoscAwProc", 0.0},
               {"NiepewnoscAwJedn", 0.01},
               {"GranicaOznaczalnosci", 0.0},
               {"NiepWlasnaLab", false}});
    setMethod(db, f.methodByDomain.value("CD"),
              {{"WynikMiejsc", 2},
               {"KrotnoscMiejsc", 3},
               {"OblNiepRozsz", 2},
               {"NiepewnoscBwProc", 5.0},
               {"NiepewnoscBwJedn", 0.0},
               {"NiepewnoscAwProc", 0.0},
               {"NiepewnoscAwJedn", 0.001},
               {"GranicaOznaczalnosci", 0.0},
               {"NDS", 2.0},
               {"NDSCH", 1.0},
               {"NiepWlasnaLab", false}});
    setMethod(db, f.methodByDomain.value("GT"),
              {{"WynikMiejsc", 2},
               {"KrotnoscMiejsc", 3},
               {"OblNiepRozsz", 2},
               {"NiepewnoscBwProc", 5.0},
               {"NiepewnoscBwJedn", 0.0},
               {"NiepewnoscAwProc", 0.0},
               {"NiepewnoscAwJedn", 0.0},
               {"GranicaOznaczalnosci", 0.0},
               {"PrzelicznikPPMnaMG", 1.0},
               {"NDS", 30.0},
               {"NDSCH", 60.0},
               {"NiepWlasnaLab", false}});
    // The order is located before the scope lookups, which name only the method and not the order.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    const auto scopeOf = [&](const char* code) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a key.
        EXPECT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QLatin1String(code))));
        return dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    };
    const int scopePD = scopeOf("PD"), scopeCD = scopeOf("CD"), scopeGT = scopeOf("GT");
    // addWorkplace is given no scope line, so the line selected just before it decides where the
    // workplace belongs. Each selection has to stay paired with the call after it.
    testsupport::selectScopeLine(dm, f.orderNo, scopePD);
    const int szlifierz = addWorkplace(QStringLiteral("TPylDiZlecenie"), QStringLiteral("Szlifierz"), {{"NDSC", 4.0}});
    testsupport::selectScopeLine(dm, f.orderNo, scopeCD);
    const int lakiernik = addWorkplace(QStringLiteral("TChemDiZlecenie"), QStringLiteral("Lakiernik"),
                                       {{"PrzeplywC", 1.0}, {"PrzeplywCh", 1.0}, {"CzasPobRow", true}});
    testsupport::selectScopeLine(dm, f.orderNo, scopeGT);
    const int malarz = addWorkplace(QStringLiteral("TChemToZlecenie"), QStringLiteral("Malarz"));

    ASSERT_TRUE(testsupport::startForTheWholeReport(f));
    MainWindow window;
    window.show();

    kit::forms::ScriptedDialogs& dialogs = script;
    QStringList numbers;
    const QString path = f.folder.file(QStringLiteral("TEMP/pyly_chemia.rtf"));
    // Key of the workplace the list window should open; the driver's callback holds it by
    // reference, so the loop below sets it before each click.
    int workplace = 0;
    // One callback serves every modal window, told apart by object name. It is entered again while
    // a list window is still being handled, since EnterResults leads to the results window; that
    // one is filled, read and closed before the list is closed.
    testsupport::ModalDriver driver([&](QDialog& d) {
        const QString name = d.objectName();
        // The object name is the only check of the type before the casts in these branches, so a
        // name must stay matched to its window class.
        if (name == QLatin1String("TForm51") || name == QLatin1String("TForm56") || name == QLatin1String("TForm60")) {
            auto& list = static_cast<domains::WorkplaceListWindow&>(d);
            ASSERT_TRUE(dm.DatasetNamed(list.descriptor().workplaces).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm53")) {
            auto& r = static_cast<domains::ResultsWindow&>(d);
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input(QStringLiteral("PrzeplywC"))), QStringLiteral("2"));
            auto* rule = qobject_cast<kit::forms::DbRadioGroup*>(r.Input(QStringLiteral("CzasPobRow")));
            ASSERT_NE(rule, nullptr);
            // The click lands near the left edge, on the radio mark: in a button stretched wider
            // than its text, the centre can lie outside the area that reacts.
            QTest::mouseClick(rule->button(0), Qt::LeftButton, {}, QPoint(6, rule->button(0)->height() / 2));
            // With the flow of 2 typed above, 480 minutes give 960 litres, or 0.96 cubic metres.
            // The mass gain is 10.500 - 10.000 = 0.5, and 0.5 / 0.96 = 0.5208, shown as 0,52 at
            // two places.
            typeRow(r.DataGrid(), r.AddButton(), {"Szlifowanie", "P1", "480", "10,000", "10,500"});
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            numbers << shown(r, {"CwC", "UCwC", "KCwC"});
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm58")) {
            auto& r = static_cast<domains::ResultsWindow&>(d);
            typeRow(r.DataGrid(), r.AddButton(), {"Malowanie", "8h", "480", "0,48"});
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            numbers << shown(r, {"Cw", "UCw", "KCw"});
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm62")) {
            auto& r = static_cast<domains::ResultsWindow&>(d);
            // The three readings go into one cell, separated by spaces.
            typeRow(r.DataGrid(), r.AddButton(), {"Malowanie", "480", "1 10 100"});
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            numbers << shown(r, {"Xg", "UXg", "KXg"});
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        } else if (name == QLatin1String("TForm132")) {
            testsupport::createReportInWindow(d, dialogs, path);
        } else {
            // Closing the window lets its modal loop end, so an unforeseen dialog fails the test
            // instead of hanging it.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            d.close();
        }
    });
    for (const auto& [scope, key] : {std::pair{scopePD, szlifierz}, {scopeCD, lakiernik}, {scopeGT, malarz}}) {
        // The selected scope line decides which list window the same button opens.
        testsupport::selectScopeLine(dm, f.orderNo, scope);
        workplace = key;
        QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton22")),
                          Qt::LeftButton);  // "Wprowadź wyniki badań"
    }
    // Three windows with three values each; fewer means a window was not reached, and the texts of
    // the dialogs shown help to tell why.
    ASSERT_EQ(numbers.size(), 9) << numbers.join('|').toStdString() << "\n" << dialogs.texts().join('|').toStdString();
    // Dust comes first in the loop, so the first number is its CwC.
    EXPECT_EQ(numbers.first(), QStringLiteral("0,52"));

    QTest::mouseClick(window.ButtonNamed(QStringLiteral("SpeedButton24")), Qt::LeftButton);
    // Checked before the skip, so the file itself is tested even where no word processor is
    // installed.
    testsupport::expectSoundReport(path);
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString text = testsupport::reportAsRead(path, f.folder.file(QStringLiteral("lo")));
    for (const char* expected : {"Szlifierz", "Lakiernik", "Malarz", "Szlifowanie", "Malowanie"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Comparing with an empty list makes a failure print the numbers that are missing.
    EXPECT_EQ(testsupport::numbersMissingFrom(text, numbers), QStringList()) << text.toStdString();
}
