// The description of noise emitted to the environment through its window `TForm81`: one
// description per scope line, created by typing; the sources and points tabs only over a saved
// one; the toolbar on the active tab; the delete that asks twice; the close guard over the
// description, the source and the point; the report button as the report layer installs it.
#include "emission_fixture.h"

#include "domains/physical/emission/emission_description_window.h"
#include "kit/forms/db_grid.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using emission::EmissionDescriptionWindow;
using emissiontest::EmissionTest;
using emissiontest::typeMemo;
using kit::forms::Answer;
using noisetest::typeCell;
using noisetest::typeInto;

namespace {

// Finds a toolbar button by its object name and clicks it. An unknown name fails the test, but the
// ASSERT returns only from this helper, so the calling handler carries on.
void click(EmissionDescriptionWindow& w, const char* button)
{
    QToolButton* b = w.ButtonNamed(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

TEST_F(EmissionTest, TypingCreatesTheOneDescriptionAndZatwierdzShowsTheSourcesAndPoints)
{
    // The new line has no description yet, so the window opens over an empty dataset.
    const int line = onNewLine();
    noisetest::Windows windows;
    windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Emisja hałasu do środowiska od instalacji - opis.");
        QTabWidget* tabs = w.PageControl1();
        // Tabs 4 and 5 are counted although they are hidden, so an index means the same page
        // whether or not they are shown.
        ASSERT_EQ(tabs->count(), 6);
        EXPECT_EQ(tabs->tabText(1), "Decyzja o dopuszczalnych poziomach hałasu ");
        EXPECT_EQ(tabs->tabText(5), "Punkty pomiarowe i wyniki z badań");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_FALSE(w.tabShown(4));
        EXPECT_FALSE(w.tabShown(5));
        // isVisibleTo asks whether the button would show inside the window, whatever the state of
        // the window itself. This button belongs to the points tab: it is hidden here and on the
        // sources tab, and appears on tab 5.
        EXPECT_FALSE(w.ButtonNamed("SpeedButton1")->isVisibleTo(&w));
        EXPECT_FALSE(w.ButtonNamed("SpeedButton7")->isVisibleTo(&w)) << "no report installed";
        EXPECT_TRUE(set("THalSrZlecenie").isEmpty());

        // Nothing was clicked to add a record; the first typed field puts the dataset into insert.
        // The fields typed later, on other tabs too, go into that same record.
        typeInto(w.Pole("DataBadan"), QStringLiteral("02.09.2024"));
        EXPECT_EQ(set("THalSrZlecenie").state(), kit::db::DatasetState::Insert) << "typing inserts the description";
        typeInto(w.Pole("DataObliczen"), QStringLiteral("03.09.2024"));
        tabs->setCurrentIndex(3);
        // Braces, a backslash and an angle-bracketed tag are characters that text formatting could
        // alter; the stored value is compared in full at the end.
        typeMemo(w.Memo("LokPPom(opis)"), QStringLiteral("Punkty {A} \\ <TD> przy ogrodzeniu"));
        tabs->setCurrentIndex(1);
        typeInto(w.Pole("DopLD"), QStringLiteral("55 dB"));
        // The save works from whichever tab is active, here the second, and writes the fields
        // typed on all of them. Both dates are already filled in, since a missing one would stop
        // it.
        click(w, "SpeedButton3");
        EXPECT_FALSE(domains::editing(set("THalSrZlecenie")));
        EXPECT_TRUE(w.tabShown(4));
        EXPECT_TRUE(w.tabShown(5));

        tabs->setCurrentIndex(5);
        EXPECT_TRUE(w.ButtonNamed("SpeedButton1")->isVisibleTo(&w));
        // The answer is queued before the click, because the message opens and is answered while
        // the click is still running.
        script.push(Answer::button(1));
        click(w, "SpeedButton1");
        EXPECT_EQ(script.texts().value(0), "Wprowadź punkty pomiarowe, a następnie dodaj wyniki.");
        script.push(Answer::button(1));
        // The grid's signal is raised directly. With no point saved, a double click must end in
        // the same message as the button.
        w.PointsGrid()->doubleClicked(w.PointsGrid()->model()->index(0, 0));
        EXPECT_EQ(script.texts().value(1), "Wprowadź punkty pomiarowe, a następnie dodaj wyniki.");

        tabs->setCurrentIndex(4);
        EXPECT_FALSE(w.ButtonNamed("SpeedButton1")->isVisibleTo(&w));
        // The add button follows the active tab, so on tab 4 it starts a source.
        click(w, "SpeedButton13");
        typeCell(w.SourcesGrid(), 0, 0, QStringLiteral("Wentylator dachowy Ł-1"));
        typeCell(w.SourcesGrid(), 0, 1, QStringLiteral("24 h"));
        // The same button that saved the description now saves the source, because the sources tab
        // is active.
        click(w, "SpeedButton3");
        EXPECT_FALSE(domains::editing(set("THalSrZrodlo")));
        // A second source, given up.
        click(w, "SpeedButton13");
        typeCell(w.SourcesGrid(), 1, 0, QStringLiteral("Sprężarka"));
        click(w, "SpeedButton2");
        // The cancel drops only the unsaved second row; the source saved before it stays.
        EXPECT_EQ(set("THalSrZrodlo").recordCount(), 1);
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    // Zero means that no message came up without a queued answer, so closing with nothing left
    // unsaved asked no question.
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join('|').toStdString();

    const QList<int> descriptions = keys("HALSRZLEC", "NrZleceniaZakr", line);
    // All the typing above must have produced one record, not one for each field or tab.
    ASSERT_EQ(descriptions.size(), 1);
    EXPECT_EQ(stored("HALSRZLEC", "DataBadan", descriptions[0]).toDate(), QDate(2024, 9, 2));
    EXPECT_EQ(stored("HALSRZLEC", "LokPPom(opis)", descriptions[0]).toString(), "Punkty {A} \\ <TD> przy ogrodzeniu");
    EXPECT_EQ(stored("HALSRZLEC", "DopLD", descriptions[0]).toString(), "55 dB");
    const QList<int> sourceRows = keys("HALSRZRODLO", "NrHalSrZlec", descriptions[0]);
    ASSERT_EQ(sourceRows.size(), 1);
    EXPECT_EQ(stored("HALSRZRODLO", "ZrudloHalasu", sourceRows[0]).toString(), "Wentylator dachowy Ł-1");
    EXPECT_FALSE(set("THalSrZlecenie").isOpen()) << "the window closes what it opened";
}

TEST_F(EmissionTest, DeletingTheDescriptionTakesTwoTakAndCofnijOfANewOneHidesTheRows)
{
    const int line = dm().TZakresZlecenia.fieldByName("NumerRec").asInteger();
    const QList<int> descriptions = keys("HALSRZLEC", "NrZleceniaZakr", line);
    ASSERT_EQ(descriptions.size(), 1);
    const QList<int> points = keys("HALSRPPOM", "NrHalSrZlec", descriptions[0]);
    ASSERT_EQ(points.size(), 1);
    // The result row has to exist beforehand, or the zero counts after the delete would prove
    // nothing. The keys are kept because the parents will be gone by then.
    ASSERT_EQ(count("HALSRDWYNIKI", "NrHalPPom", points[0]), 1);
    noisetest::Windows windows;
    windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
        EXPECT_TRUE(w.tabShown(4)) << "a description exists";
        EXPECT_TRUE(w.tabShown(5));
        w.PageControl1()->setCurrentIndex(2);
        // "Nie" to either question keeps everything.
        script.push(Answer::button(2));
        // "Nie" to the first question ends the delete, so the second one is not asked and only one
        // text is recorded.
        click(w, "SpeedButton14");
        // "Tak" and then "Nie" gets as far as the second question and still deletes nothing.
        script.push(Answer::button(1));
        script.push(Answer::button(2));
        click(w, "SpeedButton14");
        EXPECT_EQ(set("THalSrZlecenie").recordCount(), 1);
        // One text comes from the first click and two from the second, so index 2 is the second
        // question.
        ASSERT_EQ(script.texts().size(), 3);
        EXPECT_EQ(script.texts()[0], "Czy na pewno chcesz usunąć opis i wszystkie związane z nim dane jak wyniki badań "
                                     "(wszystkie wyniki badań).");
        EXPECT_EQ(script.texts()[2], "Jesteś pewien że chcesz usunąć dane !!!");
        script.push(Answer::button(1));
        script.push(Answer::button(1));
        click(w, "SpeedButton14");
        EXPECT_TRUE(set("THalSrZlecenie").isEmpty());
        EXPECT_FALSE(w.tabShown(4));
        EXPECT_FALSE(w.tabShown(5));
        // The delete was started from tab 2. The window goes back to the first tab with the focus
        // in the first date, ready for a new description.
        EXPECT_EQ(w.PageControl1()->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w.Pole("DataBadan"));

        // A new description given up with "Cofnij".
        typeInto(w.Pole("DataBadan"), QStringLiteral("05.09.2024"));
        // The earlier texts are cleared so that index 0 is the message of the save below.
        script.clear();
        click(w, "SpeedButton3");
        EXPECT_EQ(script.texts().value(0), "Pole \"Data obliczeń\" nie może pozostać niewypełnione.");
        EXPECT_FALSE(w.tabShown(4)) << "a description that was not saved has no rows";
        // With this date the record could be saved, so it is the cancel alone that keeps it out of
        // the table.
        typeInto(w.Pole("DataObliczen"), QStringLiteral("06.09.2024"));
        click(w, "SpeedButton2");
        EXPECT_TRUE(set("THalSrZlecenie").isEmpty());
        EXPECT_FALSE(w.tabShown(4));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    EXPECT_EQ(count("HALSRZLEC", "NrZleceniaZakr", line), 0);
    // The lookups use the keys read before the delete, so rows left behind without a parent would
    // still be found.
    EXPECT_EQ(count("HALSRZRODLO", "NrHalSrZlec", descriptions[0]), 0);
    EXPECT_EQ(count("HALSRPPOM", "NrHalSrZlec", descriptions[0]), 0);
    EXPECT_EQ(count("HALSRDWYNIKI", "NrHalPPom", points[0]), 0);
    EXPECT_EQ(count("HALSRNWYNIKI", "NrHalPPom", points[0]), 0);
}

TEST_F(EmissionTest, TheCloseGuardSavesTheDescriptionSourceAndPointTogetherOrNotAtAll)
{
    const int line = dm().TZakresZlecenia.fieldByName("NumerRec").asInteger();
    const int description = keys("HALSRZLEC", "NrZleceniaZakr", line).value(0);
    const int source = keys("HALSRZRODLO", "NrHalSrZlec", description).value(0);
    const int point = keys("HALSRPPOM", "NrHalSrZlec", description).value(0);
    // The stored number is kept as the value to compare with, since the test empties it in the
    // dataset.
    const QVariant pointNumber = stored("HALSRPPOM", "NumPunktuPom", point);
    noisetest::Windows windows;
    windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
        typeMemo(w.Memo("CharDzialalnosci"), QStringLiteral("Tłocznia"));
        // Changing tabs neither saves nor cancels, so by the end the description, the source and
        // the point are all being edited at once.
        w.PageControl1()->setCurrentIndex(4);
        typeCell(w.SourcesGrid(), 0, 2, QStringLiteral("Opis źródła"));
        w.PageControl1()->setCurrentIndex(5);
        typeCell(w.PointsGrid(), 0, 1, QStringLiteral("Przy płocie"));
        // The point's number emptied: "Tak" cannot save it, so nothing is saved.
        set("THalSrPunkt").setValue("NumPunktuPom", QVariant());
        script.push(Answer::button(1));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        // The description and the source could be saved on their own, yet they must still be in
        // edit after the point fails, so the user loses nothing typed.
        EXPECT_TRUE(domains::editing(set("THalSrZlecenie")));
        EXPECT_TRUE(domains::editing(set("THalSrZrodlo")));
        EXPECT_TRUE(domains::editing(set("THalSrPunkt")));
        // This reads the table, not the dataset: a description written before the point failed
        // must not remain there.
        EXPECT_NE(stored("HALSRZLEC", "CharDzialalnosci", description).toString(), "Tłocznia");
        // "Anuluj" stays; "Nie" gives up all three.
        script.push(Answer::button(3));
        // The edits are still pending after the failed save, so each further attempt to close asks
        // again and needs its own answer.
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        script.push(Answer::button(2));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << script.texts().join('|').toStdString();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    EXPECT_NE(stored("HALSRZLEC", "CharDzialalnosci", description).toString(), "Tłocznia");
    EXPECT_NE(stored("HALSRZRODLO", "Charakterystyka", source).toString(), "Opis źródła");
    EXPECT_EQ(stored("HALSRPPOM", "NumPunktuPom", point), pointNumber);

    // "Tak" with all three savable writes all three.
    windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
        // The run before gave everything up, so this one starts from the stored values and types
        // the same texts again. This time the point keeps its number.
        typeMemo(w.Memo("CharDzialalnosci"), QStringLiteral("Tłocznia"));
        w.PageControl1()->setCurrentIndex(5);
        typeCell(w.PointsGrid(), 0, 1, QStringLiteral("Przy płocie"));
        script.push(Answer::button(1));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    // Column 1 of the points grid is OpisPunktu. The description and the point come from different
    // tabs, and one "Tak" writes both.
    EXPECT_EQ(stored("HALSRZLEC", "CharDzialalnosci", description).toString(), "Tłocznia");
    EXPECT_EQ(stored("HALSRPPOM", "OpisPunktu", point).toString(), "Przy płocie");
}

TEST_F(EmissionTest, TheReportButtonOpensWhatTheReportLayerInstalls)
{
    int reports = 0;
    // The function is installed before the window opens, because the button is shown only when
    // there is a report to call.
    emission::openEmissionReport = [&] {
        ++reports;
        EXPECT_TRUE(set("THalSrPunkt").isOpen()) << "the report reads the records as the window holds them";
    };
    noisetest::Windows windows;
    windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
        // An ASSERT, so that a hidden button ends the handler here instead of being clicked.
        ASSERT_TRUE(w.ButtonNamed("SpeedButton7")->isVisibleTo(&w));
        EXPECT_EQ(w.ButtonNamed("SpeedButton7")->toolTip(), "Sprawozdanie z badań");
        click(w, "SpeedButton7");
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    // The count lives outside the function, so a click that never reached the report fails here,
    // as does one that called it twice.
    EXPECT_EQ(reports, 1);
}
