// The metabolic rate tables window over an activity row of the table method: the posture and the
// kind of work write their texts and rates, the arrows and the typed Mm change the rate alone,
// "Zamknij" leaves the row pending and "Anuluj" gives back only the rates as they were.
#include "airborne_fixture.h"

#include "domains/thermal/energy/metabolic_rate_tables_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using thermal::energy::MetabolicRateTablesWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

class RateTables : public airbornetest::AirborneTest {
protected:
    RateTables() : AirborneTest(QStringLiteral("WL"))
    {
        place = addWorkplace(QStringLiteral("TWydMTZlecenie"), QStringLiteral("Monter"));
        workplaces().open();
        workplaces().locate(QStringLiteral("NumerRec"), place);
        rows().open();
    }
    ~RateTables() override
    {
        rows().close();
        workplaces().close();
    }
    kit::db::Table& workplaces() { return dm().DatasetNamed(QStringLiteral("TWydMTZlecenie")); }
    kit::db::Table& rows() { return dm().DatasetNamed(QStringLiteral("TWydMTWyniki")); }
    int addRow(const Values& values)
    {
        const QList<int> keys = addRows(QStringLiteral("TWydMTWyniki"), QStringLiteral("TWydMTZlecenie"), place,
                                        {Values{{"CzasEksp", 60.0}} + values});
        rows().refresh();
        rows().locate(QStringLiteral("NumerRec"), keys[0]);
        return keys[0];
    }
    QVariant row(const char* field) { return rows().fieldByName(QString::fromLatin1(field)).value(); }
    static void clickPosture(MetabolicRateTablesWindow& w, const char* text)
    {
        const QList<QListWidgetItem*> found = w.PostureList()->findItems(QString::fromUtf8(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        QListWidget* list = w.PostureList();
        list->scrollToItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    static void clickKind(MetabolicRateTablesWindow& w, const char* text)
    {
        for (int i = 0; i < 14; ++i)
            if (w.WorkKind(i)->text() == QString::fromUtf8(text)) {
                airbornetest::clickChoice(w.WorkKind(i));
                return;
            }
        FAIL() << text;
    }
    int place = 0;
};

}  // namespace

// A posture and a kind of work write their texts and rates into the row; "Zamknij" closes with
// `Wybrano` 1 and leaves the row in editing, unposted.
TEST_F(RateTables, APostureAndAKindOfWorkWriteTheirTextsAndRatesAndZamknijLeavesThemPending)
{
    const int key = addRow({{"PozycjaCialaOpis", "siedząca"}, {"PozycjaCialaM", 10.0}});
    MetabolicRateTablesWindow w(rows());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Tablice do określenia tempa metabolizmu");
    EXPECT_EQ(w.PostureList()->count(), 25);
    // The row's posture is highlighted, nothing is written by opening.
    EXPECT_EQ(w.PostureList()->currentItem()->text(), "siedząca");
    EXPECT_EQ(rows().state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(Wybrano, 0);
    clickPosture(w, "stojąca pochylona");
    clickKind(w, "praca tułowiem - średnia");
    EXPECT_EQ(row("PozycjaCialaOpis").toString(), "stojąca pochylona");
    EXPECT_DOUBLE_EQ(row("PozycjaCialaM").toDouble(), 30.0);
    EXPECT_EQ(row("GrupaMiesniOpis").toString(), "praca tułowiem - średnia");
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 190.0);
    EXPECT_EQ(w.PostureRate()->text(), "30");
    EXPECT_EQ(w.WorkRate()->text(), "190");
    // Escape does not leave the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Wybrano, 1);
    EXPECT_EQ(rows().state(), kit::db::DatasetState::Edit);
    EXPECT_EQ(stored("WYDMTWYNIKI", "PozycjaCialaOpis", key).toString(), "siedząca");
}

// The arrows and the typed rate change Mm alone: down stops at 0, an empty Mm steps up from 0,
// only digits can be typed.
TEST_F(RateTables, TheArrowsAndTheTypedRateChangeMmAlone)
{
    addRow({{"PozycjaCialaOpis", "stojąca"}, {"PozycjaCialaM", 25.0}});
    MetabolicRateTablesWindow w(rows());
    w.show();
    clickKind(w, "brak");
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 0.0);
    QTest::mouseClick(w.DownButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 0.0);
    QTest::mouseClick(w.UpButton(), Qt::LeftButton);
    QTest::mouseClick(w.UpButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 2.0);
    EXPECT_EQ(row("GrupaMiesniOpis").toString(), "brak");
    EXPECT_EQ(w.WorkRate()->text(), "2");
    EXPECT_TRUE(w.WorkKind(0)->isChecked());

    w.WorkRate()->setFocus();
    w.WorkRate()->selectAll();
    QTest::keyClicks(w.WorkRate(), QStringLiteral("4a5.5"));  // the letter is refused, the point is the comma
    EXPECT_EQ(w.WorkRate()->text(), "45,5");
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 45.5);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.WorkRate(), Qt::Key_Backspace);
    EXPECT_TRUE(row("GrupaMiesniM").isNull());
    QTest::mouseClick(w.DownButton(), Qt::LeftButton);
    EXPECT_TRUE(row("GrupaMiesniM").isNull());
    QTest::mouseClick(w.UpButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 1.0);
    EXPECT_EQ(row("GrupaMiesniOpis").toString(), "brak");
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
}

// "Anuluj" gives back the four rates as the window found them: a posted row returns to what is
// stored; a new row never posted keeps the description and time typed in the grid.
TEST_F(RateTables, AnulujRestoresOnlyTheRatesAsTheWindowFoundThem)
{
    const int key = addRow({{"PozycjaCialaOpis", "klęcząca"}, {"PozycjaCialaM", 20.0},
                            {"GrupaMiesniOpis", "praca rąk - lekka"}, {"GrupaMiesniM", 15.0}});
    {
        MetabolicRateTablesWindow w(rows());
        w.show();
        clickPosture(w, "kuczna");
        clickKind(w, "praca rąk - ciężka");
        QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(Wybrano, 1);
    }
    EXPECT_EQ(rows().state(), kit::db::DatasetState::Browse);
    EXPECT_EQ(row("PozycjaCialaOpis").toString(), "klęcząca");
    EXPECT_DOUBLE_EQ(row("PozycjaCialaM").toDouble(), 20.0);
    EXPECT_EQ(row("GrupaMiesniOpis").toString(), "praca rąk - lekka");
    EXPECT_DOUBLE_EQ(row("GrupaMiesniM").toDouble(), 15.0);
    EXPECT_EQ(stored("WYDMTWYNIKI", "PozycjaCialaOpis", key).toString(), "klęcząca");

    // A new row, its description and time typed, a posture chosen and then given up.
    rows().append();
    rows().setValue(QStringLiteral("OpisCzynnosci"), QStringLiteral("Przenoszenie skrzyń"));
    rows().setValue(QStringLiteral("CzasEksp"), 120.0);
    {
        MetabolicRateTablesWindow w(rows());
        w.show();
        clickPosture(w, "stojąca");
        QTest::mouseClick(w.UpButton(), Qt::LeftButton);
        QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(rows().state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(row("OpisCzynnosci").toString(), "Przenoszenie skrzyń");
    EXPECT_DOUBLE_EQ(row("CzasEksp").toDouble(), 120.0);
    for (const char* field : {"PozycjaCialaOpis", "PozycjaCialaM", "GrupaMiesniOpis", "GrupaMiesniM"})
        EXPECT_TRUE(row(field).isNull()) << field;
    rows().cancel();
}
