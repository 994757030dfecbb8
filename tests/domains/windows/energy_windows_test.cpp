// Energy expenditure through its windows: the WW and WL lists and descriptions, the worker's sex
// as a choice of two, the working-day box's menu, and WL's description without the equipment.
#include "airborne_fixture.h"

#include "domains/thermal/energy/energy_domain.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

const struct EnergyDomain {
    const char* code;
    const char* workplaces;
    const char* table;
    const char* list;
    const char* listCaption;
    const char* description;
    const char* descriptionCaption;
    bool equipment;        // the description has the equipment pane
    bool workingTimeMenu;  // the working-day box carries the special-character menu
} kDomains[] = {
    {"WW", "TWydWPZlecenie", "WYDWPZLEC", "TForm94", "Ocena wydatku energetycznego metodą wentylacji płuc - lista stanowisk",
     "TForm95", "Ocena wydatku energetycznego metodą wentylacji płuc - opis stanowiska", true, false},
    {"WL", "TWydMTZlecenie", "WYDMTZLEC", "TForm98", "Ocena wydatku energetycznego metodą tablicową - lista stanowisk",
     "TForm99", "Ocena wydatku energetycznego metodą tablicową - opis stanowiska", false, true},
};

class EnergyWindows : public ::testing::TestWithParam<EnergyDomain> {
protected:
    EnergyWindows() : t(QString::fromLatin1(GetParam().code)) {}

    // The fixture laboratory on the scope line of the parameter's domain.
    struct OnScopeLine : airbornetest::AirborneTest {
        explicit OnScopeLine(const QString& code) : AirborneTest(code) {}
        void TestBody() override {}
        using AirborneTest::addWorkplace;
        using AirborneTest::dm;
        using AirborneTest::f;
        using AirborneTest::method;
        using AirborneTest::script;
        using AirborneTest::stored;
    } t;
};

void PrintTo(const EnergyDomain& e, std::ostream* os)
{
    *os << e.code;
}

}  // namespace

// The list's captions, columns and masks, its one print button; the description's boxes: the
// sex as "Mężczyzna"/"Kobieta", the body data, the working day's menu where the domain has it,
// and the equipment pane only in WW. What is chosen and typed is saved by the close.
TEST_P(EnergyWindows, ListAndDescriptionShowTheDomainsCaptionsMasksAndBoxes)
{
    const EnergyDomain& e = GetParam();
    t.method({{"WynikMiejsc", 1}});
    const int place = t.addWorkplace(QString::fromLatin1(e.workplaces), QStringLiteral("Ładowacz"),
                                     Values{{"Plec", true}, {"MBJ", 12345.678}, {"Klasa", "Praca lekka"}});
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>(e.list, [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), QString::fromUtf8(e.listCaption));
        const QStringList titles{"Stanowisko", "Miejsce pomiarów", "Data badań", "Data obliczeń",
                                 "Tempo metabolizmu brutto Mb [W/m2]", "U (Mb) [W/m2]",
                                 "Tempo metabolizmu netto Mn [W/m2]", "U (Mn) [W/m2]",
                                 "Wydatek energetyczny brutto Wb [kJ]", "U (Wb) [kJ]",
                                 "Wydatek energetyczny netto Wn [kJ]", "U (Wn) [kJ]", "Klasa poziomu metabolizmu"};
        const auto* model = list.DataGrid()->model();
        ASSERT_EQ(model->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c)
            EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        EXPECT_EQ(model->index(list.DataGrid()->currentIndex().row(), 8).data().toString(), "12345,7");
        EXPECT_EQ(t.dm().DatasetNamed(QString::fromLatin1(e.workplaces)).fieldByName("UMNCal").displayFormat(), "0.0");
        EXPECT_EQ(domains::resultsTable(list.descriptor()).fieldByName("MWm").displayFormat(), "0.0");
        // The protocol is printed at once: no menu.
        EXPECT_EQ(list.PopupMenu1(), nullptr);
        EXPECT_EQ(list.ButtonNamed("SpeedButton2")->toolTip(), "Drukuj protokół z pomiarów");
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>(e.description, [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(e.descriptionCaption));
        kit::forms::DbRadioGroup* sex = d.Choice(QStringLiteral("Plec"));
        ASSERT_NE(sex, nullptr);
        EXPECT_EQ(sex->button(0)->text(), "Mężczyzna");
        EXPECT_EQ(sex->button(1)->text(), "Kobieta");
        EXPECT_TRUE(sex->button(0)->isChecked());
        for (const char* field : {"Wiek", "Masa", "Wzrost", "WarunkiBadan", "LiczebnoscSkladGrupy"})
            EXPECT_NE(d.Pole(QString::fromLatin1(field)), nullptr) << field;
        for (const char* field : {"OchronyOsobiste", "OchronyZbiorowe"})
            EXPECT_EQ(d.Pole(QString::fromLatin1(field)), nullptr) << field;
        EXPECT_EQ(d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->contextMenuPolicy() == Qt::CustomContextMenu,
                  e.workingTimeMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("SystemPracy"))->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("Masa"))->contextMenuPolicy(), Qt::DefaultContextMenu);
        EXPECT_EQ(d.EquipmentGrid() != nullptr, e.equipment);
        EXPECT_EQ(d.findChild<kit::forms::DbGrid*>(QStringLiteral("SiatkaWyposazenia")) != nullptr, e.equipment);
        airbornetest::clickChoice(sex->button(1));
        noisetest::typeInto(d.Pole(QStringLiteral("Masa")), QStringLiteral("64"));
        t.script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(e.code)));
    const QVariant sex = t.stored(QString::fromLatin1(e.table), "Plec", place);
    ASSERT_FALSE(sex.isNull());
    EXPECT_FALSE(sex.toBool());
    EXPECT_EQ(t.stored(QString::fromLatin1(e.table), "Masa", place).toInt(), 64);
    EXPECT_EQ(t.script.unexpected(), 0) << t.script.texts().join(u'|').toStdString();
}

// The list opens the equipment of the scope line only for WW: closing WL leaves `TWyposZlec`
// and `QWyposZlec` open or closed as they were, WW closes them.
TEST_P(EnergyWindows, ClosingTheListLeavesTheEquipmentAsItWasOnlyInWL)
{
    const EnergyDomain& e = GetParam();
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore);
        auto& dm = t.dm();
        for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&dm.TWyposZlec), static_cast<kit::db::Dataset*>(&dm.QWyposZlec)})
            openBefore ? d->open() : d->close();
        noisetest::Windows windows;
        windows.on<WorkplaceListWindow>(e.list, [&](WorkplaceListWindow& list) {
            EXPECT_EQ(dm.TWyposZlec.isOpen(), openBefore || e.equipment);
            EXPECT_TRUE(dm.TPersonelZlec.isOpen());
            QTest::mouseClick(list.CloseButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(e.code)));
        EXPECT_EQ(dm.TWyposZlec.isOpen(), openBefore && !e.equipment);
        EXPECT_EQ(dm.QWyposZlec.isOpen(), openBefore && !e.equipment);
        EXPECT_FALSE(dm.TPersonelZlec.isOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(WWandWL, EnergyWindows, ::testing::ValuesIn(kDomains),
                         [](const auto& info) { return std::string(info.param.code); });

namespace {

class WLDescription : public airbornetest::AirborneTest {
protected:
    WLDescription() : AirborneTest(QStringLiteral("WL")) {}
};

}  // namespace

// The close of the WL description posts a pending staff row and leaves the equipment alone: an
// equipment row left pending elsewhere is neither posted nor refused.
TEST_F(WLDescription, ClosingPostsOnlyAPendingStaffRow)
{
    const int place = addWorkplace(QStringLiteral("TWydMTZlecenie"), QStringLiteral("Pakowacz"));
    const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    const int staff = f.count(QStringLiteral("PERSONELZLEC"), QStringLiteral("NrZlecZakr"), scope);
    const int instruments = f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope);
    dm().TWyposZlec.open();
    dm().TWyposZlec.append();  // no instrument: posting it would be refused
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm98", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(dm().DatasetNamed(QStringLiteral("TWydMTZlecenie")).locate(QStringLiteral("NumerRec"), place));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm99", [&](WorkplaceDescriptionWindow& d) {
        d.StaffNavigator()->perform(kit::forms::NavigatorButton::Insert);
        noisetest::typeCell(d.StaffGrid(), d.StaffGrid()->currentIndex().row(), 0, QStringLiteral("Józef Łęcki"));
        d.Zamknij();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("WL")));
    EXPECT_EQ(f.count(QStringLiteral("PERSONELZLEC"), QStringLiteral("NrZlecZakr"), scope), staff + 1);
    EXPECT_EQ(dm().TWyposZlec.state(), kit::db::DatasetState::Insert);
    dm().TWyposZlec.cancel();
    dm().TWyposZlec.close();
    EXPECT_EQ(f.count(QStringLiteral("WYPZLEC"), QStringLiteral("NrZlecZakr"), scope), instruments);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}
