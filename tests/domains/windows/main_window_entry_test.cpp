// The main window opens the noise lists: its results button and a double-click on the scope grid,
// for the 8-hour and the weekly scope lines of the fixture laboratory.
#include "noise_fixture.h"

#include "domains/workplace_list_window.h"
#include "shell/main_window.h"
#include "shell/program_modules.h"

#include <QToolButton>

using domains::WorkplaceListWindow;
using noisetest::NoiseTest;

TEST_F(NoiseTest, MainWindowOpensTheListOfTheScopeLinesDomain)
{
    SetTodaysDateForTests(QDate(2024, 6, 10));
    dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    InstallModules();
    auto window = std::make_unique<MainWindow>();
    window->show();
    QStringList opened;
    noisetest::Windows windows;
    for (const char* name : {"TForm30", "TForm76"})
        windows.on<WorkplaceListWindow>(name, [&](WorkplaceListWindow& list) { opened << list.objectName(); });
    for (const char* code : {"HS", "HW"}) {
        ASSERT_TRUE(dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value(code)));
        QTest::mouseClick(window->ButtonNamed("SpeedButton22"), Qt::LeftButton);
        emit window->ScopeGrid()->recordDoubleClicked();
    }
    EXPECT_EQ(opened, (QStringList{"TForm30", "TForm30", "TForm76", "TForm76"}));
    EXPECT_EQ(Form30, nullptr);
    EXPECT_EQ(Form76, nullptr);
    window.reset();
    SetTodaysDateForTests({});
}
