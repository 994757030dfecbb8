/*
 * Clicks navigation items in the main window and checks that each opens the dialog with the
 * expected object name and title. A table supplies the cases, and the fixture builds a data
 * module, the installed modules and a visible main window for each. The dialogs are modal, so the
 * click does not return until they close: a driver set up beforehand notes what opened and closes
 * it, and the checks follow.
 */
#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "lab/limit_list_window.h"
#include "shell/main_window.h"
#include "shell/navigation_bar.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// `name` is the object name by which the item is found and also names the test, so it may hold
// only letters, digits and underscores. `header` and `title` are compared as UTF-8.
struct Pozycja {
    const char* header;
    const char* name;
    const char* window;
    const char* title;
};

// The navigation items of the laboratory's resources and the windows they open.
const Pozycja kPozycje[] = {
    {"LABORATORIUM", "LaboratoriumOgolne", "TForm16", "Dane laboratorium"},
    {"LABORATORIUM", "LaboratoriumPersonel", "TForm17", "Personel"},
    {"LABORATORIUM", "LaboratoriumMetody", "TForm5", "Wprowadzone metody badawcze"},
    {"PODSTAWY PRAWNE", "PodstawyNormy", "TForm7", "Norma i/lub udokumentowana procedura badawcza"},
    {"PODSTAWY PRAWNE", "PodstawyNDS", "TForm4", "Wykaz NDS / NDN"},
    {"PODSTAWY PRAWNE", "PodstawyNormatyw", "TForm8", "Podstawa normatywu higienicznego"},
    {"POMOC", "PomocDoMetod", "TForm138", "Pomoc do metod badawczych."},
};

class MethodNavigation : public ::testing::TestWithParam<Pozycja> {
protected:
    MethodNavigation()
    {
        // The setting and the modules must be in place before the main window is built.
        f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
        InstallModules();
        window = std::make_unique<MainWindow>();
        window->show();
    }
    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    // Declared last, so the window is destroyed before the dialogs and the data module it uses.
    std::unique_ptr<MainWindow> window;
};

TEST_P(MethodNavigation, TheItemOpensItsWindow)
{
    const Pozycja& p = GetParam();
    QString opened, title;
    // Starts as true, so the TForm4 check fails if the dialog was not a LimitListWindow.
    bool anulujWidoczne = true;
    testsupport::ModalDriver driver([&](QDialog& d) {
        opened = d.objectName();
        title = d.windowTitle();
        if (auto* list = dynamic_cast<LimitListWindow*>(&d))
            anulujWidoczne = list->Anuluj()->isVisibleTo(list);
        d.close();
    });
    window->Navigation()->OpenCategory(QString::fromUtf8(p.header));
    auto* position = window->Navigation()->findChild<NavigationItem*>(QString::fromLatin1(p.name));
    ASSERT_NE(position, nullptr);
    QTest::mouseClick(position, Qt::LeftButton);
    EXPECT_EQ(opened, QString::fromLatin1(p.window));
    EXPECT_EQ(title, QString::fromUtf8(p.title));
    if (opened == QLatin1String("TForm4")) {
        EXPECT_FALSE(anulujWidoczne) << "browsed from the main window";
        // The table must be closed again once the list is.
        EXPECT_FALSE(DataModule4->TNDSY.isOpen());
    }
    EXPECT_EQ(dialogs.unexpected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Items, MethodNavigation, ::testing::ValuesIn(kPozycje),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
