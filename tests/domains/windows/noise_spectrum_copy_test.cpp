// The spectrum of a task and the copy of task results, for both exposures.
#include "noise_fixture.h"

#include "domains/physical/noise/noise_results_window.h"
#include "domains/physical/noise/noise_spectrum_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"

#include <QPushButton>
#include <QToolButton>

using domains::ResultsCopyWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using noise::NoiseResultsWindow;
using noise::NoiseSpectrumWindow;
using noisetest::NoiseTest;
using noisetest::typeInto;

namespace {

// Each test drives a chain of windows: handlers are registered for the workplace list, the results
// window and whatever opens from it, then RunDomainWindow starts the chain and the handlers do
// what a user would. Effects on stored rows are checked afterwards against the database tables.
class SpectrumAndCopy : public NoiseTest {
protected:
    // Opens the results window of `workplace` from the list of `code`.
    void onResults(const QString& code, int workplace, std::function<void(NoiseResultsWindow&)> act,
                   noisetest::Windows& windows)
    {
        // A code other than "HW" is taken as the 8-hour exposure. Just the weekly case moves the
        // scope table, and nothing here moves it back, so an "HS" call relies on the scope line it
        // finds; a test that uses both exposures has to run "HS" first.
        const bool weekly = code == "HW";
        if (weekly)
            dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HW"));
        // The handlers must be in place before RunDomainWindow below. `windows` belongs to the
        // caller, so a test can register the spectrum or copy window in it first. A failing ASSERT
        // leaves just the handler or this helper, and the test itself goes on.
        windows.on<WorkplaceListWindow>(weekly ? "TForm76" : "TForm30", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<NoiseResultsWindow>(weekly ? "TForm78" : "TForm31", act);
        ASSERT_TRUE(RunDomainWindow(code));
    }
    QStringList taskTexts(const QString& table, const QString& link, int workplace)
    {
        // Gives one line per task in key order, such as "Czynność 1|60|85|100|120|-". The last
        // part says whether LAEQj holds a result, not its value, so the tests don't depend on the
        // calculated number.
        QStringList out;
        // `table` and `link` are names in the database, not dataset names. SQL can't bind
        // identifiers, so they are put into the text, while the workplace key is bound as a
        // parameter.
        kit::db::Query q(dm().Database1, QStringLiteral("SELECT OpisCzynnosci, CzasEksp, LAEQi, LAMaks, LCPIK, LAEQj "
                                                        "FROM %1 WHERE %2 = :w ORDER BY NumerRec")
                                             .arg(table, link));
        q.setParam(QStringLiteral("w"), workplace);
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << QStringList{q.fieldByName("OpisCzynnosci").asString(), q.fieldByName("CzasEksp").asString(),
                               q.fieldByName("LAEQi").asString(), q.fieldByName("LAMaks").asString(),
                               q.fieldByName("LCPIK").asString(),
                               q.fieldByName("LAEQj").isNull() ? "-" : "wynik"}
                       .join(QLatin1Char('|'));
        return out;
    }
};

// The columns are the exposure time, LAEQi, LAMaks and LCPIK, as taskTexts lists them. "86 87"
// puts two values in one cell, so a copy that turned the text into a number would show up.
const QList<QStringList> kSource = {{"60", "85", "100", "120"}, {"120", "86 87", "101", "121"}, {"300", "88", "102", "122"}};

}  // namespace

TEST_F(SpectrumAndCopy, SpectrumShowsTheLevelsOfTheBandsAndStoresNoneOfThem)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Prasa", {{"480", "85", "100", "120"}});
    // The whole table is counted, not one task's rows, so a spectrum stored under a wrong task
    // would be caught too.
    const int spectra = f.count(QStringLiteral("HALWYNWIDMO"));
    noisetest::Windows windows;
    // Counts the runs of the handler below. Its expectations would say nothing if the spectrum
    // window had never opened.
    int shown = 0;
    windows.on<NoiseSpectrumWindow>("TForm32", [&](NoiseSpectrumWindow& s) {
        ++shown;
        EXPECT_EQ(s.windowTitle(), "Wyniki pomiaru widma hałasu");
        for (int band = 0; band < 10; ++band)
            typeInto(s.BandEdit(band), QStringLiteral("80"));
        // Ten equal bands of 80 add up by energy to 80 + 10·log10(10) = 90 dB. The frequency
        // weightings bring this down to 87,17 for A and 88,90 for C, and the last box is their
        // difference, 88,90 - 87,17 = 1,73.
        QTest::mouseClick(s.ComputeButton(), Qt::LeftButton);
        EXPECT_EQ(s.LinearLevel()->text(), "90,00");
        EXPECT_EQ(s.LevelA()->text(), "87,17");
        EXPECT_EQ(s.LevelC()->text(), "88,90");
        EXPECT_EQ(s.DifferenceCA()->text(), "1,73");
        // The answer has to be queued before Zamknij, because closing with typed bands asks
        // whether to keep them.
        script.push(Answer::button(2));  // "Nie": the typed bands go too
        s.Zamknij();
    });
    onResults("HS", workplace, [&](NoiseResultsWindow& r) {
        // The ellipsis of the description cell.
        r.DataGrid()->setCurrentIndex(r.DataGrid()->model()->index(0, 0));
        // The button is tested after the first cell has become current, and then clicked as a user
        // would. The other tests call Spectrum() directly and don't cover this way in.
        ASSERT_TRUE(r.SpectrumButton()->isVisible());
        QTest::mouseClick(r.SpectrumButton(), Qt::LeftButton);
    }, windows);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.count(QStringLiteral("HALWYNWIDMO")), spectra);
}

TEST_F(SpectrumAndCopy, SpectrumStoresTheBands)
{
    const int workplace = addWorkplace("THalasZlecenie", "THalasWyniki", "Prasa", {{"480", "85", "100", "120"}});
    noisetest::Windows windows;
    windows.on<NoiseSpectrumWindow>("TForm32", [&](NoiseSpectrumWindow& s) {
        // One filled band is its own energy sum, so the linear level must equal the typed 94. The
        // nine empty bands must add nothing.
        typeInto(s.BandEdit(5), QStringLiteral("94"));
        QTest::mouseClick(s.ComputeButton(), Qt::LeftButton);
        EXPECT_EQ(s.LinearLevel()->text(), "94,00");
        // Button 1 accepts saving, the counterpart of the refusal in the test above.
        script.push(Answer::button(1));
        s.Zamknij();
    });
    onResults("HS", workplace, [&](NoiseResultsWindow& r) { r.Spectrum(); }, windows);
    // The joins go from the spectrum row through its task to the workplace, so the value is found
    // just when the spectrum hangs on this workplace's task. Band index 5 is the column W1kHz.
    EXPECT_EQ(dm().Database1.scalar(QStringLiteral("SELECT W1kHz FROM HALWYNWIDMO W INNER JOIN HALWYNIKI T ON "
                                                   "T.NumerRec = W.NrHalWyniki WHERE T.NrHalZlec = :w"),
                                    {{"w", workplace}})
                  .toDouble(),
              94.0);
}

// The 8-hour window posts the task row first; the weekly one opens the spectrum of a row still
// being edited. Neither opens one for an empty table or a row being inserted.
TEST_F(SpectrumAndCopy, SpectrumIsRefusedWithoutAPostedTask)
{
    const QString notPosted =
        QStringLiteral("Przed wprowadzeniem wyników z badań widma wypełnij wiersz tabeli i zatwierdź rekord.");
    const QString postFailed = QStringLiteral(
        "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie naciśnij "
        "przycisk jeśli chcesz wprowadzić wyniki z badań widma.");
    // Turns the outcome into text: the message of the error thrown, or "opened" when Spectrum()
    // returned normally. Both outcomes can then be compared with one EXPECT_EQ.
    auto refusal = [](NoiseResultsWindow& r) {
        try {
            r.Spectrum();
        } catch (const kit::Error& e) {
            return e.message();
        }
        return QStringLiteral("opened");
    };
    // "HS" comes first because the weekly round moves the scope line and leaves it there.
    for (const QString& code : {QStringLiteral("HS"), QStringLiteral("HW")}) {
        SCOPED_TRACE(code.toStdString());
        const bool weekly = code == "HW";
        // The scope line is moved before the weekly workplaces are added, as in the weekly copy
        // test below.
        if (weekly)
            dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HW"));
        const QString workplaces = weekly ? "THalWikZlecenie" : "THalasZlecenie";
        const QString tasks = weekly ? "THalWikWyniki" : "THalasWyniki";
        const int empty = addWorkplace(workplaces, tasks, "Pusty", {});
        const int one = addWorkplace(workplaces, tasks, "Jedno", {{"480", "85", "100", "120"}});
        int spectra = 0;
        noisetest::Windows windows;
        // Of the three Spectrum() calls in each round, one may get here. The count is checked at
        // the end of the round.
        windows.on<NoiseSpectrumWindow>(weekly ? "TForm79" : "TForm32", [&](NoiseSpectrumWindow& s) {
            ++spectra;
            // The weekly task row stays in editing under the spectrum.
            EXPECT_EQ(dm().DatasetNamed(tasks).state(),
                      weekly ? kit::db::DatasetState::Edit : kit::db::DatasetState::Browse);
            s.Zamknij();
        });
        // With no task both windows refuse alike. After Dodaj they differ: the 8-hour window tries
        // to post the blank row and reports the failed save, while the weekly one refuses the
        // inserted row outright. The cancel drops that row, so no pending record is left when the
        // window closes.
        onResults(code, empty, [&](NoiseResultsWindow& r) {
            EXPECT_EQ(refusal(r), notPosted);
            r.Dodaj();
            EXPECT_EQ(refusal(r), weekly ? notPosted : postFailed);
            dm().DatasetNamed(tasks).cancel();
        }, windows);
        // A changed row that already exists opens the spectrum in both windows. The 8-hour one has
        // posted the change by then; the weekly row is still in editing, and the cancel discards
        // its change.
        onResults(code, one, [&](NoiseResultsWindow& r) {
            dm().DatasetNamed(tasks).edit();
            dm().DatasetNamed(tasks).setValue("OpisCzynnosci", QStringLiteral("Zmieniona"));
            EXPECT_EQ(refusal(r), "opened");
            dm().DatasetNamed(tasks).cancel();
        }, windows);
        EXPECT_EQ(spectra, 1);
    }
}

TEST_F(SpectrumAndCopy, PasteAppendsTheTypedFieldsAfterTheTargetsRows)
{
    const int source = addWorkplace("THalasZlecenie", "THalasWyniki", "Źródło", kSource);
    // The target has rows of its own, with the same generated descriptions as the source. This
    // shows that copies are appended and not matched by description.
    const int target = addWorkplace("THalasZlecenie", "THalasWyniki", "Cel", {{"240", "80", "99", "119"}, {"240", "81", "98", "118"}});
    noisetest::Windows windows;
    windows.on<ResultsCopyWindow>("TForm34", [&](ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla hałasu, ekspozycja 8 godzinna.");
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QStringLiteral("Źródło")));
        EXPECT_EQ(c.Sources().fieldByName("Dziedzina").displayText(), "Hałas, ekspozycja 8 godzinna");
        // The task table follows the selected source row: the three rows are those of "Źródło",
        // not the two of the target.
        EXPECT_EQ(c.Tasks().recordCount(), 3);
        QTest::mouseClick(c.PasteButton(), Qt::LeftButton);
        EXPECT_FALSE(c.isVisible());
    });
    onResults("HS", target, [&](NoiseResultsWindow& r) {
        ASSERT_TRUE(r.Oblicz());  // the target's own rows get results, the copies must not
        QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
        // 2 own rows + 3 copies = 5, read from the results table the window uses; taskTexts then
        // confirms the same in the database.
        EXPECT_EQ(domains::resultsTable(noise::hs()).recordCount(), 5);
    }, windows);
    const QStringList after = taskTexts("HALWYNIKI", "NrHalZlec", target);
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after[0], "Czynność 1|240|80|99|119|wynik");
    EXPECT_EQ(after[1], "Czynność 2|240|81|98|118|wynik");
    // The copies keep the source order and typed texts, "86 87" included, but have no LAEQj. The
    // target's own results above stay.
    EXPECT_EQ(after[2], "Czynność 1|60|85|100|120|-");
    EXPECT_EQ(after[3], "Czynność 2|120|86 87|101|121|-");
    EXPECT_EQ(after[4], "Czynność 3|300|88|102|122|-");
    // The source keeps its rows: they are copied, not moved.
    EXPECT_EQ(taskTexts("HALWYNIKI", "NrHalZlec", source).size(), 3);
}

TEST_F(SpectrumAndCopy, WeeklyWindowCopiesAnEightHourWorkplace)
{
    // The 8-hour source is added while the "HS" scope line is still current; the weekly target
    // needs the scope moved first.
    const int source = addWorkplace("THalasZlecenie", "THalasWyniki", "Dzienny", kSource);
    dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HW"));
    const int target = addWorkplace("THalWikZlecenie", "THalWikWyniki", "Tygodniowy", {});
    noisetest::Windows windows;
    windows.on<ResultsCopyWindow>("TForm80", [&](ResultsCopyWindow& c) {
        EXPECT_EQ(c.windowTitle(), "Kopiuj wyniki dla hałasu, ekspozycja tygodniowa.");
        // Both exposures are listed; the weekly ones say so.
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QStringLiteral("Tygodniowy")));
        EXPECT_EQ(c.Sources().fieldByName("Dziedzina").displayText(), "Hałas, ekspozycja tygodniowa");
        // Moving between sources switches the table behind Tasks(), since the two exposures keep
        // their tasks in different tables. Dziedzina decides nothing by its shown name: it stores
        // a code such as "HS" and displays the full text.
        EXPECT_EQ(c.Tasks().tableName(), "HALWIKWYNIKI");
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QStringLiteral("Dzienny")));
        EXPECT_EQ(c.Sources().fieldByName("NrStanowiska").asInteger(), source);
        EXPECT_EQ(c.Sources().fieldByName("Dziedzina").asString(), "HS");
        EXPECT_EQ(c.Tasks().tableName(), "HALWYNIKI");
        EXPECT_TRUE(c.Wklej());
    });
    onResults("HW", target, [&](NoiseResultsWindow& r) { r.CopyResults(); }, windows);
    // The target started empty, so the three rows found in the weekly table are the copies.
    EXPECT_EQ(taskTexts("HALWIKWYNIKI", "NrHalWikZlec", target).size(), 3);
}

// A row that cannot be posted is cancelled and named; what was copied before it stays, and the
// target's own rows are never touched.
TEST_F(SpectrumAndCopy, AFailingRowIsCancelledAndNamed)
{
    addWorkplace("THalasZlecenie", "THalasWyniki", "Źródło", kSource);
    const int target = addWorkplace("THalasZlecenie", "THalasWyniki", "Cel", {{"240", "80", "99", "119"}});
    const QStringList before = taskTexts("HALWYNIKI", "NrHalZlec", target);
    noisetest::Windows windows;
    windows.on<ResultsCopyWindow>("TForm34", [&](ResultsCopyWindow& c) {
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QStringLiteral("Źródło")));
        kit::db::Table& t = domains::resultsTable(noise::hs());
        // Throwing from beforePost makes the post of the second source row fail, while the first
        // and third would be accepted. This separates a copy that stops at the failure from one
        // that skips the row.
        t.beforePost = [](kit::db::Dataset& d) {
            if (d.fieldByName("OpisCzynnosci").asString() == "Czynność 2")
                throw kit::Error(QStringLiteral("Odmowa zapisu."));
        };
        EXPECT_FALSE(c.Wklej());
        // The hook sits on the shared results table, so it is taken off before anything else posts
        // there.
        t.beforePost = nullptr;
        EXPECT_TRUE(c.isVisible());
        // Browse shows that the refused row was cancelled and not left pending in the table.
        EXPECT_EQ(t.state(), kit::db::DatasetState::Browse);
    });
    onResults("HS", target, [&](NoiseResultsWindow& r) { r.CopyResults(); }, windows);
    EXPECT_EQ(script.texts().last(), "Nie skopiowano wiersza 2: Odmowa zapisu.");
    const QStringList after = taskTexts("HALWYNIKI", "NrHalZlec", target);
    // One own row and the first copy. The third source row would have passed the hook, so its
    // absence shows that copying stops at the failure.
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], "Czynność 1|60|85|100|120|-");
}
