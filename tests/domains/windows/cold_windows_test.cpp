// Cold environments through their windows: the list and description of an MZ scope line, the
// "Tak"/"Nie" choice of a homogeneous environment and its refusal when untouched.
#include "airborne_fixture.h"

#include "domains/thermal/cold/cold_domain.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

class ColdWindows : public airbornetest::AirborneTest {
protected:
    ColdWindows() : AirborneTest(QStringLiteral("MZ"))
    {
        method({{"WynikMiejsc", 2}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 0.0}, {"NiepewnoscBwJedn", 0.0},
                {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.0}, {"NiepewnoscRozszeLAMAX", 0.0},
                {"NiepewnoscRozszeLCPIK", 0.0}, {"NiepWlasnaLab", false}});
    }
    int workplace(const QString& name, const Values& values = {})
    {
        return addWorkplace(QStringLiteral("TMikZiZlecenie"), name,
                            Values{{"SrodowiskoJednorodne", true}, {"Icl", 1.5}, {"PrzenikalnoscPary", 8.0}} + values);
    }
};

// The names of the boxes in the order Tab visits them, from the first date on; a choice once.
QStringList tabOrder(WorkplaceDescriptionWindow& d)
{
    QStringList names;
    QWidget* start = d.Pole(QStringLiteral("DataBadan"));
    QWidget* w = start;
    do {
        QString name;
        if (qobject_cast<kit::forms::DbEdit*>(w) || qobject_cast<kit::forms::DbMemo*>(w))
            name = w->objectName();
        else if (auto* group = qobject_cast<kit::forms::DbRadioGroup*>(w->parentWidget()))
            name = group->objectName();
        if (auto* date = qobject_cast<kit::forms::DbDateField*>(w->parentWidget()))
            name = date->objectName();
        if (!name.isEmpty() && (names.isEmpty() || names.last() != name))
            names << name;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return names;
}

}  // namespace

TEST_F(ColdWindows, ListAndDescriptionShowTheDomainsCaptionsMasksAndBoxes)
{
    method({{"WynikMiejsc", 1}});
    const int place = workplace(QStringLiteral("Chłodnia"));
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm112", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(),
                  "Środowiska zimne- wyznaczanie i interpretacja stresu termicznego  - lista stanowisk");
        const auto* header = list.DataGrid()->model();
        const QStringList titles{"Stanowisko", "Miejsce pomiarów", "Dada badań", "Data obliczeń",
                                 "Wskaźnik PMV", "Wskaźnik Icl [clo]", "Czas ekspozycji Te [min]"};
        for (int c = 0; c < titles.size(); ++c)
            EXPECT_EQ(header->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
        // One decimal of the results, three of the insulation in m²·K/W; the wind chill keeps its own.
        const struct {
            const char* field;
            const char* mask;
        } masks[] = {{"IREQm", "0.0"}, {"UIREQm", "0.0"}, {"Tr", "0.0"},  {"Icln", "0.0"},
                     {"IREQm2J", "0.000"}, {"UIREQm2J", "0.000"}, {"Twc", "0.#"}, {"Metabolizm", "0"}};
        for (const auto& m : masks)
            EXPECT_EQ(dm().DatasetNamed(QStringLiteral("TMikZiWyniki")).fieldByName(QString::fromLatin1(m.field)).displayFormat(),
                      QString::fromLatin1(m.mask))
                << m.field;
        // Protocol and card from the print menu, which is also the refresh button's right-click menu.
        ASSERT_NE(list.MenuProtocol(), nullptr);
        ASSERT_NE(list.MenuCard(), nullptr);
        EXPECT_EQ(list.ButtonNamed("SpeedButton3")->contextMenuPolicy(), Qt::CustomContextMenu);
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm113", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(),
                  "Środowiska zimne- wyznaczanie i interpretacja stresu termicznego - opis stanowiska");
        EXPECT_EQ(tabOrder(d),
                  (QStringList{"DataBadan", "DataObliczen", "Stanowisko", "MiejscePomiarow", "OpisPomieszczenia",
                               "ProcesyPracy", "Narzedzia", "OchronyOsobiste", "OchronyZbiorowe", "SystemPracy",
                               "CzasTrwaniaDniaRob", "LiczebnoscSkladGrupy", "OpisOdziezy", "WarunkiBadan",
                               "SrodowiskoJednorodne", "PMV", "Icl", "PrzenikalnoscPary"}));
        kit::forms::DbRadioGroup* homogeneous = d.Choice(QStringLiteral("SrodowiskoJednorodne"));
        ASSERT_NE(homogeneous, nullptr);
        EXPECT_EQ(homogeneous->title(), "Środowiska jednorodne:");
        EXPECT_EQ(homogeneous->button(0)->text(), "Tak");
        EXPECT_EQ(homogeneous->button(1)->text(), "Nie");
        EXPECT_TRUE(homogeneous->button(0)->isChecked());  // the stored True
        // The descriptive boxes carry the special-character menu, the numbers do not.
        EXPECT_EQ(d.Pole(QStringLiteral("OpisOdziezy"))->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(d.Pole(QStringLiteral("Icl"))->contextMenuPolicy(), Qt::DefaultContextMenu);
        airbornetest::clickChoice(homogeneous->button(1));
        noisetest::typeInto(d.Pole(QStringLiteral("PrzenikalnoscPary")), QStringLiteral("50"));
        script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("MZ")));
    EXPECT_EQ(Form112, nullptr);
    EXPECT_EQ(Form113, nullptr);
    const QVariant homogeneous = stored("MIKZIZLEC", "SrodowiskoJednorodne", place);
    EXPECT_FALSE(homogeneous.isNull());
    EXPECT_FALSE(homogeneous.toBool());
    EXPECT_DOUBLE_EQ(stored("MIKZIZLEC", "PrzenikalnoscPary", place).toDouble(), 50.0);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// A new workplace whose choice of a homogeneous environment is left untouched keeps it empty and
// is refused with its message; choosing "Tak" then saves it.
TEST_F(ColdWindows, AnUntouchedHomogeneousChoiceIsRefusedUntilChosen)
{
    const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    const QList<int> before = noisetest::keys(dm(), "MIKZIZLEC", "NrZleceniaZakr", scope);
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm112", [&](WorkplaceListWindow& list) { list.Dodaj(); });
    windows.on<WorkplaceDescriptionWindow>("TForm113", [&](WorkplaceDescriptionWindow& d) {
        const std::pair<const char*, const char*> typed[] = {
            {"DataBadan", "12.03.2024"}, {"DataObliczen", "13.03.2024"}, {"Stanowisko", "Magazynier"},
            {"MiejscePomiarow", "Mroźnia"}, {"Icl", "2,1"}, {"PrzenikalnoscPary", "8"}};
        for (const auto& [field, text] : typed)
            noisetest::typeInto(d.Pole(QString::fromLatin1(field)), QString::fromUtf8(text));
        kit::forms::DbRadioGroup* homogeneous = d.Choice(QStringLiteral("SrodowiskoJednorodne"));
        EXPECT_EQ(homogeneous->checkedIndex(), -1);
        script.push(kit::forms::Answer::button(1));  // save
        script.push(kit::forms::Answer::yes());      // the refusal
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(d.isVisible());
        EXPECT_TRUE(script.texts().contains(
            QStringLiteral("Pole \"Środowisko jednorodne\" nie może pozostać niewypełnione.")))
            << script.texts().join(u'|').toStdString();
        airbornetest::clickChoice(homogeneous->button(0));
        script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("MZ")));
    QList<int> places = noisetest::keys(dm(), "MIKZIZLEC", "NrZleceniaZakr", scope);
    for (int key : before)
        places.removeOne(key);
    ASSERT_EQ(places.size(), 1);
    EXPECT_TRUE(stored("MIKZIZLEC", "SrodowiskoJednorodne", places[0]).toBool());
    EXPECT_EQ(stored("MIKZIZLEC", "Stanowisko", places[0]).toString(), "Magazynier");
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}
