/*
 * Drives two small windows opened from the method editor, the IREQ uncertainty pair and the
 * quantification rule, and checks that what they enter belongs to the editor's pending edit. The
 * modal driver calls the lambda for the editor and again for the inner window while the click that
 * opened it still waits, so the lambda branches on the dialog's type. Confirming in the editor
 * writes the values and cancelling drops them.
 */
#include "methods_fixture.h"

#include "kit/forms/db_controls.h"
#include "lab/ireq_window.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/quantification_limit_window.h"
#include "support/modal_driver.h"

#include <QPushButton>
#include <QRadioButton>

using methodstest::enter;
using methodstest::kliknij;
using testsupport::ModalDriver;

namespace {

using MethodWindows = methodstest::Metody;

TEST_F(MethodWindows, TheIreqPairIsTypedIntoThePendingEditWhichTheEditorSaves)
{
    naMetode("MZ");
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("IREQ")));
            EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Edit) << "pending after the window closed";
            kliknij(editable->Confirm());
            kliknij(editable->Zamknij());
            return;
        }
        auto& ireq = dynamic_cast<IreqUncertaintyWindow&>(d);
        EXPECT_EQ(ireq.windowTitle(), QStringLiteral("Niepewność wskaźnika IREQmin"));
        enter(ireq.Percent(), "4,5");
        enter(ireq.Clo(), "0,12");
        kliknij(ireq.Zamknij());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    // The decimal comma is parsed into a number: "4,5" is stored as 4.5 in the first field and
    // "0,12" as 0.12 in the second.
    EXPECT_DOUBLE_EQ(val("NiepewnoscRozszeLAMAX", method("MZ")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(val("NiepewnoscRozszeLCPIK", method("MZ")).toDouble(), 0.12);
}

TEST_F(MethodWindows, TheQuantificationRuleOpensInAnyStateAndIsCancelledWithTheMethod)
{
    naMetode("PD");
    // Starts at neither a button index nor the -1 expected later, so that -1 proves the window was
    // opened and had no button checked.
    int checked = -2;
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            enter(editable->Pola()->Pole("Opis"), QStringLiteral("Pył całkowity"));
            kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("ObliczanieGranicy")));
            // Button indexes start at 0 and the field stores index + 1, so button(1) gives "2".
            EXPECT_EQ(Form5->TMetody.fieldByName("POLE1D").asString(), "2");
            kliknij(editable->Cofnij());
            kliknij(editable->Zamknij());
            return;
        }
        auto& limit = dynamic_cast<QuantificationLimitWindow&>(d);
        checked = limit.Choice()->checkedIndex();
        kliknij(limit.Choice()->button(1));
        kliknij(limit.Zamknij());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    EXPECT_EQ(checked, -1) << "a method without a rule shows no choice";
    EXPECT_TRUE(val("POLE1D", method("PD")).isNull());
    EXPECT_EQ(val("Opis", method("PD")).toString(), "Metoda PD");
}

}  // namespace
