/*
 * Clicks a navigation item in a shown main window and compares the object name and title of the
 * window that opens. One test body runs for each row of the table at the end. The driver notes
 * what opened and closes it at once, since the click does not return while a modal window is up.
 */
#include "equipment_fixture.h"
#include "lab/equipment_actions.h"
#include "shell/main_window.h"
#include "shell/navigation_bar.h"
#include "support/modal_driver.h"

#include <QTest>

namespace {

struct ItemCase {
    const char* header;
    const char* position;  // the navigation item's objectName
    const char* window;    // the window it opens
    const char* title;
};

class Navigation : public equipmenttest::Wyposazenie, public ::testing::WithParamInterface<ItemCase> {};

}  // namespace

TEST_P(Navigation, TheItemOpensItsWindow)
{
    const ItemCase& c = GetParam();
    db().execute("UPDATE USTAWIENIA SET FirstOpen = :n", {{"n", false}});
    lab::InstallEquipmentWindows();
    // Built after the setting is stored and the equipment windows are installed, so it starts with
    // both in effect.
    MainWindow window;
    window.show();
    QString opened, title;
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            opened = d.objectName();
            title = d.windowTitle();
            d.close();
        });
        window.Navigation()->OpenCategory(QString::fromUtf8(c.header));
        auto* position = window.Navigation()->findChild<NavigationItem*>(QString::fromLatin1(c.position));
        // A mistyped object name ends the test here instead of sending a click to a null widget.
        ASSERT_NE(position, nullptr);
        QTest::mouseClick(position, Qt::LeftButton);
    }
    EXPECT_EQ(opened, c.window);
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    // The right window is not enough: a message shown on the way would also fail the test.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

// The object name doubles as the test's name, so it must be unique in this table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, Navigation,
    ::testing::Values(
        ItemCase{"LABORATORIUM", "LaboratoriumWyposazenie", "TForm14", "Wyposażenie badawcze"},
        ItemCase{"REJESTRY", "RejestryWyposazenia", "TForm118", "Spis wyposażenia pomiarowo badawczego"},
        ItemCase{"REJESTRY", "RejestryHarmonogram", "TForm120", "Harmonogram kontroli metrologicznych wyposażenia"},
        ItemCase{"USTAWIENIA", "UstawieniaEtykieta", "TForm130",
                    "Ustawienia - format etykiety wyposażenia pomiarowo badawczego"}),
    [](const auto& info) { return std::string(info.param.position); });
