// Moderate environments through their windows: the list of an MU scope line with its masks and
// its one print button, and the description with its flag groups and its Tab order.
#include "airborne_fixture.h"

#include "domains/thermal/moderate/moderate_domain.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;

namespace {

class ModerateWindows : public airbornetest::AirborneTest {
protected:
    ModerateWindows() : AirborneTest(QStringLiteral("MU")) {}
    int workplace(const QString& name, const QList<std::pair<QString, QVariant>>& values = {})
    {
        return addWorkplace(QStringLiteral("TMikUmZlecenie"), name,
                            QList<std::pair<QString, QVariant>>{{"Metabolizm", 70.0}, {"Icl", 0.5}} + values);
    }
    QString mask(const char* dataset, const char* field)
    {
        return dm().DatasetNamed(QString::fromLatin1(dataset)).fieldByName(QString::fromLatin1(field)).displayFormat();
    }
};

// The next box Tab reaches from `w`, as the focus chain gives it.
QWidget* nextByTab(QWidget* w)
{
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled())
            return n;
    return nullptr;
}

}  // namespace

// PMV follows the method's decimals; the percentages keep one decimal whatever it says.
TEST_F(ModerateWindows, ListMasksTheResultsAndPrintsTheProtocolFromOneButton)
{
    const struct {
        int decimals;
        const char* pmv;
    } cases[] = {{3, "0.000"}, {1, "0.0"}, {0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        method({{"WynikMiejsc", c.decimals}, {"KrotnoscMiejsc", 2}});
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm108", [&](WorkplaceListWindow& list) {
            EXPECT_EQ(list.windowTitle(), "Środowiska umiarkowane - wyznaczanie komfortu termicznego - lista stanowisk");
            for (const char* field : {"PMV", "UPMV"})
                EXPECT_EQ(mask("TMikUmZlecenie", field), c.pmv) << field;
            for (const char* field : {"Ta", "RH", "Tg", "Va", "To", "Tr", "Var", "PMV", "UPMV"})
                EXPECT_EQ(mask("TMikUmWyniki", field), c.pmv) << field;
            for (const char* field : {"PPD", "UPPD"})
                EXPECT_EQ(mask("TMikUmZlecenie", field), "0.0") << field;
            for (const char* field : {"PPD", "UPPD", "PDa", "PDr", "DR"})
                EXPECT_EQ(mask("TMikUmWyniki", field), "0.0") << field;
            const auto* header = list.DataGrid()->model();
            EXPECT_EQ(header->headerData(4, Qt::Horizontal).toString(), "Tempo metabolizmu M [W/m2]");
            EXPECT_EQ(header->headerData(9, Qt::Horizontal).toString(), "Podstawa czasu Te [min]");
            QToolButton* print = list.ButtonNamed(QStringLiteral("SpeedButton2"));
            ASSERT_NE(print, nullptr);
            EXPECT_EQ(print->toolTip(), "Drukuj protokół z pomiarów");
            EXPECT_EQ(list.PopupMenu1(), nullptr);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MU")));
    }
}

// The homogeneity flag shows neither answer while it is empty, stores what is clicked, and Tab
// visits the work processes before the room that stands above them.
TEST_F(ModerateWindows, DescriptionStoresTheFlagGroupAndTabsThroughTheProcessesBeforeTheRoom)
{
    const int place = workplace(QStringLiteral("Biuro"));
    dm().Database1.execute(QStringLiteral("UPDATE MIKUMZLEC SET SrodowiskoJednorodne = NULL"));
    const struct {
        int button;
        bool stored;
    } answers[] = {{0, true}, {1, false}};
    for (const auto& a : answers) {
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>("TForm108", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
            list.Edytuj();
        });
        windows.on<WorkplaceDescriptionWindow>("TForm109", [&](WorkplaceDescriptionWindow& d) {
            EXPECT_EQ(d.windowTitle(), "Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis stanowiska");
            kit::forms::DbRadioGroup* group = d.Choice(QStringLiteral("SrodowiskoJednorodne"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), "Środowiska jednorodne:");
            EXPECT_EQ(group->button(0)->text(), "Tak");
            EXPECT_EQ(group->button(1)->text(), "Nie");
            if (a.stored) {  // the first time round the flag is still empty
                EXPECT_EQ(group->checkedIndex(), -1);
            }
            airbornetest::clickChoice(group->button(a.button));

            QWidget* at = d.Pole(QStringLiteral("MiejscePomiarow"));
            QStringList visited;
            for (int i = 0; i < 3; ++i) {
                at = nextByTab(at);
                ASSERT_NE(at, nullptr);
                visited << at->objectName();
            }
            EXPECT_EQ(visited, (QStringList{"ProcesyPracy", "OpisPomieszczenia", "Narzedzia"}));
            EXPECT_TRUE(group->isAncestorOf(nextByTab(d.Pole(QStringLiteral("WarunkiBadan")))));
            for (const char* field : {"OpisOdziezy", "Metabolizm", "PracaZewnetrzna", "Icl"})
                EXPECT_NE(d.Pole(QString::fromLatin1(field)), nullptr) << field;
            script.push(kit::forms::Answer::button(1));
            QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MU")));
        EXPECT_EQ(stored("MIKUMZLEC", "SrodowiskoJednorodne", place).toBool(), a.stored);
        EXPECT_FALSE(stored("MIKUMZLEC", "SrodowiskoJednorodne", place).isNull());
    }
    EXPECT_EQ(Form108, nullptr);
    EXPECT_EQ(Form109, nullptr);
}
