#include "methods_fixture.h"

#include "kit/forms/db_controls.h"
#include "lab/ireq_window.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/quantification_limit_window.h"
#include "support/modal_driver.h"

#include <QPushButton>
#include <QRadioButton>

using methodstest::kliknij;
using methodstest::wpisz;
using testsupport::ModalDriver;

namespace {

using MethodWindows = methodstest::Metody;

TEST_F(MethodWindows, TheIreqPairIsTypedIntoThePendingEditWhichTheEditorSaves)
{
    naMetode("MZ");
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->ButtonNamed("IREQ")));
            EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Edit) << "pending after the window closed";
            kliknij(edytor->Confirm());
            kliknij(edytor->Zamknij());
            return;
        }
        auto& ireq = dynamic_cast<IreqUncertaintyWindow&>(d);
        EXPECT_EQ(ireq.windowTitle(), QStringLiteral("Niepewność wskaźnika IREQmin"));
        wpisz(ireq.Percent(), "4,5");
        wpisz(ireq.Clo(), "0,12");
        kliknij(ireq.Zamknij());
    });
    kliknij(katalog->ButtonNamed("Edytuj"));
    EXPECT_DOUBLE_EQ(wartosc("NiepewnoscRozszeLAMAX", metoda("MZ")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(wartosc("NiepewnoscRozszeLCPIK", metoda("MZ")).toDouble(), 0.12);
}

TEST_F(MethodWindows, TheQuantificationRuleOpensInAnyStateAndIsCancelledWithTheMethod)
{
    naMetode("PD");
    int zaznaczony = -2;
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            wpisz(edytor->Pola()->Pole("Opis"), QStringLiteral("Pył całkowity"));
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->ButtonNamed("ObliczanieGranicy")));
            EXPECT_EQ(Form5->TMetody.fieldByName("POLE1D").asString(), "2");
            kliknij(edytor->Cofnij());
            kliknij(edytor->Zamknij());
            return;
        }
        auto& granica = dynamic_cast<QuantificationLimitWindow&>(d);
        zaznaczony = granica.Choice()->checkedIndex();
        kliknij(granica.Choice()->button(1));
        kliknij(granica.Zamknij());
    });
    kliknij(katalog->ButtonNamed("Edytuj"));
    EXPECT_EQ(zaznaczony, -1) << "a method without a rule shows no choice";
    EXPECT_TRUE(wartosc("POLE1D", metoda("PD")).isNull());
    EXPECT_EQ(wartosc("Opis", metoda("PD")).toString(), "Metoda PD");
}

}  // namespace
