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

using OknaMetody = methodstest::Metody;

TEST_F(OknaMetody, TheIreqPairIsTypedIntoThePendingEditWhichTheEditorSaves)
{
    naMetode("MZ");
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->Przycisk("IREQ")));
            EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Edit) << "pending after the window closed";
            kliknij(edytor->Zatwierdz());
            kliknij(edytor->Zamknij());
            return;
        }
        auto& ireq = dynamic_cast<IreqUncertaintyWindow&>(d);
        EXPECT_EQ(ireq.windowTitle(), QStringLiteral("Niepewność wskaźnika IREQmin"));
        wpisz(ireq.Procent(), "4,5");
        wpisz(ireq.Clo(), "0,12");
        kliknij(ireq.Zamknij());
    });
    kliknij(katalog->Przycisk("Edytuj"));
    EXPECT_DOUBLE_EQ(wartosc("NiepewnoscRozszeLAMAX", metoda("MZ")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(wartosc("NiepewnoscRozszeLCPIK", metoda("MZ")).toDouble(), 0.12);
}

TEST_F(OknaMetody, TheQuantificationRuleOpensInAnyStateAndIsCancelledWithTheMethod)
{
    naMetode("PD");
    int zaznaczony = -2;
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            wpisz(edytor->Pola()->Pole("Opis"), QStringLiteral("Pył całkowity"));
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->Przycisk("ObliczanieGranicy")));
            EXPECT_EQ(Form5->TMetody.fieldByName("POLE1D").asString(), "2");
            kliknij(edytor->Cofnij());
            kliknij(edytor->Zamknij());
            return;
        }
        auto& granica = dynamic_cast<QuantificationLimitWindow&>(d);
        zaznaczony = granica.Wybor()->checkedIndex();
        kliknij(granica.Wybor()->button(1));
        kliknij(granica.Zamknij());
    });
    kliknij(katalog->Przycisk("Edytuj"));
    EXPECT_EQ(zaznaczony, -1) << "a method without a rule shows no choice";
    EXPECT_TRUE(wartosc("POLE1D", metoda("PD")).isNull());
    EXPECT_EQ(wartosc("Opis", metoda("PD")).toString(), "Metoda PD");
}

}  // namespace
