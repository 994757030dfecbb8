#include "equipment_fixture.h"
#include "lab/equipment_actions.h"
#include "shell/main_window.h"
#include "shell/navigation_bar.h"
#include "support/modal_driver.h"

#include <QTest>

namespace {

struct ItemCase {
    const char* naglowek;
    const char* pozycja;  // the navigation item's objectName
    const char* okno;     // the window it opens
    const char* tytul;
};

class Navigation : public equipmenttest::Wyposazenie, public ::testing::WithParamInterface<ItemCase> {};

}  // namespace

TEST_P(Navigation, TheItemOpensItsWindow)
{
    const ItemCase& c = GetParam();
    db().execute("UPDATE USTAWIENIA SET FirstOpen = :n", {{"n", false}});
    lab::InstallEquipmentWindows();
    MainWindow okno;
    okno.show();
    QString otwarte, tytul;
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            otwarte = d.objectName();
            tytul = d.windowTitle();
            d.close();
        });
        okno.Navigation()->OpenCategory(QString::fromUtf8(c.naglowek));
        auto* pozycja = okno.Navigation()->findChild<NavigationItem*>(QString::fromLatin1(c.pozycja));
        ASSERT_NE(pozycja, nullptr);
        QTest::mouseClick(pozycja, Qt::LeftButton);
    }
    EXPECT_EQ(otwarte, c.okno);
    EXPECT_EQ(tytul, QString::fromUtf8(c.tytul));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Items, Navigation,
    ::testing::Values(
        ItemCase{"LABORATORIUM", "LaboratoriumWyposazenie", "TForm14", "Wyposażenie badawcze"},
        ItemCase{"REJESTRY", "RejestryWyposazenia", "TForm118", "Spis wyposażenia pomiarowo badawczego"},
        ItemCase{"REJESTRY", "RejestryHarmonogram", "TForm120", "Harmonogram kontroli metrologicznych wyposażenia"},
        ItemCase{"USTAWIENIA", "UstawieniaEtykieta", "TForm130",
                    "Ustawienia - format etykiety wyposażenia pomiarowo badawczego"}),
    [](const auto& info) { return std::string(info.param.pozycja); });
