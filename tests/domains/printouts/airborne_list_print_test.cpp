// The airborne printouts as the list windows print them: the menu items of `TForm51`, `TForm56`
// and `TForm60` show the protocol and the card in the preview.
#include "core/action_registry.h"
#include "core/print_preview.h"
#include "domains/airborne/chemical/chemical_printouts.h"
#include "domains/airborne/dust/personal_dust_printouts.h"
#include "domains/airborne/fibres/fibres_printouts.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Each case opens the list window by its domain code, and the driver's callback answers both
// dialogs that follow: in the list it triggers the menu item, in the preview it notes what is
// shown and closes it.
TEST(AirborneListPrint, TheListsMenuItemsShowTheirPrintoutsInThePreview)
{
    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    InstallDomains();
    f.dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    // The titles are compared exactly, so the blank at the end of the GT ones is part of the
    // expected text.
    const struct {
        const char* code;
        const char* list;
        bool card;
        const char* title;
        const char* printout;
    } cases[] = {
        {"PD", "TForm51", false, "Protokół z badań pyłu metodą dozymetrii indywidualnej", "TRaport13"},
        {"PD", "TForm51", true, "Karta badań pyłu", "TRaport23"},
        {"CD", "TForm56", false, "Protokół z badań czynników chemicznych metodą dozymetrii indywidualnej", "TRaport14"},
        {"CD", "TForm56", true, "Karta badań czynników chemicznych", "TRaport24"},
        {"GT", "TForm60", false, "Protokół z badań czynników chemicznych za pomocą przyrządów o bezpośrednim odczycie ",
         "TRaport15"},
        {"GT", "TForm60", true, "Karta badań czynników chemicznych ", "TRaport25"},
        {"PW", "TForm129", false,
         "Protokół z badań pyłu całkowitego i włókien respirabilnych metodą dozymetrii indywidualnej", "TRaport47"},
        {"PW", "TForm129", true, "Karta badań pyłu i włókien respirabilnych", "TRaport46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printout);
        ASSERT_TRUE(f.dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(c.code)));
        // Declared inside the loop so that they start empty: a dialog that never opens then fails
        // the comparison instead of passing on the previous case's texts.
        QString list, title, printout;
        testsupport::ModalDriver driver([&](QDialog& d) {
            if (auto* l = dynamic_cast<domains::WorkplaceListWindow*>(&d)) {
                list = l->objectName();
                (c.card ? l->MenuCard() : l->MenuProtocol())->trigger();
                // The list has to be closed as well, after its menu item has run, for the modal
                // call in RunDomainWindow to return.
                l->close();
            } else if (auto* preview = dynamic_cast<PrintPreview*>(&d)) {
                title = preview->Label7->text();
                // The printout is a direct child object of the preview and is recognised by its
                // name's prefix. It is read before the click that closes the preview.
                for (QObject* child : preview->children())
                    if (child->objectName().startsWith(QLatin1String("TRaport")))
                        printout = child->objectName();
                preview->Zamknij()->click();
            }
        });
        EXPECT_TRUE(RunDomainWindow(QString::fromLatin1(c.code)));
        EXPECT_EQ(list, QString::fromLatin1(c.list));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(printout, QString::fromLatin1(c.printout));
    }
    // After the last case the global pointers must be null again, so that neither a preview nor a
    // printout can still be reached through them once it has been closed.
    EXPECT_EQ(Wydruk, nullptr);
    EXPECT_EQ(Raport13, nullptr);
    EXPECT_EQ(Raport23, nullptr);
    EXPECT_EQ(Raport14, nullptr);
    EXPECT_EQ(Raport24, nullptr);
    EXPECT_EQ(Raport15, nullptr);
    EXPECT_EQ(Raport25, nullptr);
    EXPECT_EQ(Raport47, nullptr);
    EXPECT_EQ(Raport46, nullptr);
}
