/*
 * Registers the register actions with InstallRegisters, runs four of them by name through
 * RunAction and checks which dialog each one opened. The ModalDriver callback notes the object
 * name and title of each dialog and closes it, so that RunAction returns and the loop goes on.
 */
#include "core/action_registry.h"
#include "orders/register_actions.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

namespace {
using RegisterInputs = registertest::Rejestry;
}  // namespace

TEST_F(RegisterInputs, TheRegistersItemsAndTheDueButtonOpenTheirWindows)
{
    orders::InstallRegisters();
    QStringList opened;
    testsupport::ModalDriver driver([&](QDialog& d) {
        opened << d.objectName() + QLatin1Char(' ') + d.windowTitle();
        d.close();
    });
    for (const char* name : {"Panel47", "Panel48", "Panel45", "SpeedButton27"})
        EXPECT_TRUE(RunAction(QString::fromLatin1(name))) << name;
    EXPECT_EQ(opened,
              (QStringList{"TForm122 Rejestr zleceń", "TForm124 Rejestr próbek", "TForm126 Rejestr pracy wyposażenia",
                           "TForm125 Wyszukaj klientów z mijającym terminem badań."}));
}
