// The copy of a noise-emission description `TForm82` from the description window: the chosen
// description over the line's own, its sources and points added with the day weather only; a
// paste that cannot be finished leaves the line as it was.
#include "emission_fixture.h"

#include "domains/physical/emission/emission_copy_window.h"
#include "domains/physical/emission/emission_description_window.h"
#include "kit/error.h"

#include <QPushButton>
#include <QToolButton>

using emission::EmissionCopyWindow;
using emission::EmissionDescriptionWindow;
using emissiontest::EmissionTest;

namespace {

// Each test starts from two scope lines, built in the constructor: one whose description is
// `source`, and a newly added one whose description is `targetDescription`. Tests go through
// paste(), which runs both windows, then check the tables by key, so a wrong answer from a
// window's own dataset cannot hide a bad write.
class EmissionCopy : public EmissionTest {
protected:
    EmissionCopy()
    {
        // The key is read before onNewLine() is called, while the scope dataset still stands on
        // the first line. value(0) would give 0 if that line had no description.
        const int line = dm().TZakresZlecenia.fieldByName("NumerRec").asInteger();
        source = keys("HALSRZLEC", "NrZleceniaZakr", line).value(0);
        auto& db = dm().Database1;
        // The column name contains parentheses, so it goes through quoteName into the text, while
        // the values are bound. The braces in the location text must come through the copy
        // unchanged.
        db.execute(QStringLiteral("UPDATE HALSRZLEC SET %1 = :t, DopLD = :d WHERE NumerRec = :k")
                       .arg(db.quoteName(QStringLiteral("LokPPom(opis)"))),
                   {{"t", QStringLiteral("Punkty przy płocie {północ}")}, {"d", QStringLiteral("55 dB")}, {"k", source}});
        for (const char* name : {"Sprężarka", "Wentylator"})
            db.execute("INSERT INTO HALSRZRODLO (NrHalSrZlec, ZrudloHalasu, CzasPracy) VALUES (:k, :n, :c)",
                       {{"k", source}, {"n", QString::fromUtf8(name)}, {"c", QStringLiteral("8 h")}});
        db.execute("INSERT INTO HALSRPPOM (NrHalSrZlec, NumPunktuPom, WysokoscPunktu, WspN, WspE) VALUES (:k, 'P2', '4 m', "
                   "'50,1', '19,2')",
                   {{"k", source}});
        // The filter is the description, not a point, so this must follow the insert of P2: both
        // points get day weather, night weather and results, and the copy has something to drop
        // from each.
        db.execute("UPDATE HALSRPPOM SET Temp = '20', TempNoc = '5', KierunekNoc = 'N', LAeqD = 50, TD = 480 "
                   "WHERE NrHalSrZlec = :k",
                   {{"k", source}});
        reread();
        // The line pasted into: a description of its own with one point.
        target = onNewLine();
        testsupport::addRecord(set("THalSrZlecenie"), {{"DataBadan", QDate(2024, 9, 2)},
                                                       {"DataObliczen", QDate(2024, 9, 3)},
                                                       {"CharDzialalnosci", QStringLiteral("Tłocznia")}});
        // The key is taken from the record just added, while the dataset still stands on it.
        targetDescription = set("THalSrZlecenie").fieldByName("NumerRec").asInteger();
        testsupport::addRecord(set("THalSrPunkt"), {{"NumPunktuPom", QStringLiteral("Własny")}});
        // The points are closed before the description they belong to, so the window under test
        // starts with both datasets closed.
        for (const char* name : {"THalSrPunkt", "THalSrZlecenie"})
            set(name).close();
    }
    // "Kopiuj" of the description window, then the copy window's actions on the source description.
    void paste(const std::function<void(EmissionCopyWindow&)>& act, bool* rowsShown = nullptr)
    {
        // The handlers are registered first, because RunDomainWindow at the end is what opens the
        // windows and sets them off.
        noisetest::Windows windows;
        windows.on<EmissionDescriptionWindow>("TForm81", [&](EmissionDescriptionWindow& w) {
            // This click opens the copy window, whose handler runs and closes it before the next
            // line. The tabs are therefore looked at after the paste.
            QTest::mouseClick(w.ButtonNamed("SpeedButton4"), Qt::LeftButton);
            if (rowsShown)
                *rowsShown = w.tabShown(emission::Zrodla) && w.tabShown(emission::Punkty);
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        });
        windows.on<EmissionCopyWindow>("TForm82", [&](EmissionCopyWindow& c) {
            EXPECT_EQ(c.windowTitle(), "Kopiuj dane emisji  hałasu do środowiska od instalacji i urządzeń.");
            // A failed ASSERT leaves only this handler, so `act` never runs with the wrong
            // description chosen.
            ASSERT_TRUE(c.Query1.locate("NumerRec", source));
            act(c);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("HZ")));
    }
    QString lokalizacja(int description)
    {
        // A null column comes back as an empty string, which is how the failure test recognises a
        // location that was never written.
        return stored("HALSRZLEC", "LokPPom(opis)", description).toString();
    }

    int source = 0;
    int target = 0;
    int targetDescription = 0;
};

}  // namespace

TEST_F(EmissionCopy, ThreeSourcesAndTwoPointsPastedIntoALineWithOnePoint)
{
    bool rowsShown = false;
    paste(
        [&](EmissionCopyWindow& c) {
            // locate() moves the cursor to the line's own description, so the next line has to
            // return to the source before the paste takes the current record.
            EXPECT_TRUE(c.Query1.locate("NumerRec", targetDescription)) << "the list holds the line's own description too";
            ASSERT_TRUE(c.Query1.locate("NumerRec", source));
            QTest::mouseClick(c.PasteButton(), Qt::LeftButton);
            EXPECT_FALSE(c.isVisible());
            // Wybrano tells the caller how the window ended: 1 after a finished paste, 0 when the
            // paste was refused.
            EXPECT_EQ(Wybrano, 1);
        },
        &rowsShown);
    EXPECT_TRUE(rowsShown);
    // The key is the same as before the paste, so anything that refers to the description by key
    // still finds it.
    EXPECT_EQ(keys("HALSRZLEC", "NrZleceniaZakr", target), QList<int>{targetDescription}) << "written over, not added";
    EXPECT_EQ(lokalizacja(targetDescription), "Punkty przy płocie {północ}");
    EXPECT_EQ(stored("HALSRZLEC", "DopLD", targetDescription).toString(), "55 dB");
    EXPECT_EQ(stored("HALSRZLEC", "CharDzialalnosci", targetDescription), stored("HALSRZLEC", "CharDzialalnosci", source));
    // The source has three sources, one from the fixture and two from the constructor, and the
    // target had none: 0 + 3 = 3.
    EXPECT_EQ(count("HALSRZRODLO", "NrHalSrZlec", targetDescription), 3);
    const QList<int> points = keys("HALSRPPOM", "NrHalSrZlec", targetDescription);
    // The target's own point stays and the two copied ones join it: 1 + 2 = 3. The ASSERT guards
    // the indexing below.
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(stored("HALSRPPOM", "NumPunktuPom", points[0]).toString(), "Własny");
    // mid(1) skips the line's own point, which comes first because it was added before the copies.
    for (const int p : points.mid(1)) {
        EXPECT_EQ(stored("HALSRPPOM", "Temp", p).toString(), "20");
        EXPECT_TRUE(stored("HALSRPPOM", "TempNoc", p).isNull()) << "no night weather";
        EXPECT_TRUE(stored("HALSRPPOM", "KierunekNoc", p).isNull());
        EXPECT_TRUE(stored("HALSRPPOM", "LAeqD", p).isNull()) << "no results";
        EXPECT_EQ(count("HALSRDWYNIKI", "NrHalPPom", p), 0) << "no rows";
    }
    // P2 is the later point of the source and also the last here, so the copies keep the source's
    // order.
    EXPECT_EQ(stored("HALSRPPOM", "NumPunktuPom", points[2]).toString(), "P2");
}

TEST_F(EmissionCopy, APasteThatCannotBeFinishedLeavesTheLineAsItWas)
{
    // The second pasted point is refused.
    int posts = 0;
    set("THalSrPunkt").beforePost = [&](kit::db::Dataset&) {
        // The hook is set after the constructor added "Własny", so only pasted points are counted.
        // The first goes through and the second throws, which leaves a half-done paste to undo.
        if (++posts == 2)
            throw kit::Error(QStringLiteral("Punkt odrzucony."));
    };
    paste([&](EmissionCopyWindow& c) {
        // Wklej() is called directly rather than through the button, so that its return value can
        // be checked.
        EXPECT_FALSE(c.Wklej());
        EXPECT_TRUE(c.isVisible()) << "the copy window stays open";
        EXPECT_EQ(Wybrano, 0);
        // A refused paste does not close the window, so the handler has to do it for paste() to
        // return.
        QTest::mouseClick(c.CloseButton(), Qt::LeftButton);
    });
    set("THalSrPunkt").beforePost = nullptr;
    // The hook is removed just before this because it refers to the local counter. The error's
    // text must have reached the user as a message.
    EXPECT_TRUE(script.texts().contains("Punkt odrzucony.")) << script.texts().join('|').toStdString();
    EXPECT_EQ(lokalizacja(targetDescription), "");
    EXPECT_EQ(stored("HALSRZLEC", "CharDzialalnosci", targetDescription).toString(), "Tłocznia");
    EXPECT_EQ(count("HALSRZRODLO", "NrHalSrZlec", targetDescription), 0);
    // Only "Własny" is left: the first pasted point had passed its hook before the second failed,
    // and it must be gone too.
    EXPECT_EQ(count("HALSRPPOM", "NrHalSrZlec", targetDescription), 1);
}
