// The window of an activity's samples, on the stationary chemical samples of the fixture: a
// sample added and saved by the close guard, one discarded, an incomplete one refused before
// the next is added.
#include "airborne_fixture.h"

#include "core/edit_window.h"
#include "domains/sample_window.h"
#include "kit/forms/db_grid.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using kit::forms::GridColumn;

// The static is built on the first call and lives to the end of the run, so both tests hand their
// windows the same spec. typeSample counts cells in this column order; X is read-only, which is
// why typed samples stop at the mass.
const domains::SampleWindowSpec& chemicalSamples()
{
    static const domains::SampleWindowSpec s{
        QStringLiteral("TForm67"),
        QStringLiteral("Wyniki badań [%1], odniesienie do NDS"),
        domains::withScopeCompound,
        QStringLiteral("TChStMas"),
        {GridColumn("NrProbki", "Nr próbki powietrza", 100), GridColumn("CzasPob", "Czas pob. ti [min]", 90),
         GridColumn("Mo", "Zawartość związku w próbce [mg]", 140), GridColumn("X", "Stężenie Xi [mg/m3]", 110).setReadOnly()}};
    return s;
}

class SampleWindows : public airbornetest::AirborneTest {
protected:
    // No results window opens the sample window here, so the constructor itself stands the tables
    // where a sample needs them: the workplace row first, the activity under its key, then the
    // workplace located before the activities are opened.
    SampleWindows() : AirborneTest(QStringLiteral("CS"))
    {
        workplace = addWorkplace(QStringLiteral("TChemStZlecenie"), QStringLiteral("Stacjonarne"));
        activity = addRows(QStringLiteral("TChemStWyniki"), QStringLiteral("TChemStZlecenie"), workplace,
                           {{{"OpisCzynnosci", "Mieszanie"}}})
                       .value(0);
        dm().DatasetNamed(QStringLiteral("TChemStZlecenie")).open();
        dm().DatasetNamed(QStringLiteral("TChemStZlecenie")).locate(QStringLiteral("NumerRec"), workplace);
        dm().DatasetNamed(QStringLiteral("TChemStWyniki")).open();
    }
    ~SampleWindows() override
    {
        dm().DatasetNamed(QStringLiteral("TChemStWyniki")).close();
        dm().DatasetNamed(QStringLiteral("TChemStZlecenie")).close();
    }
    int samples() { return f.count(QStringLiteral("CHEMSTMAS"), QStringLiteral("NrChemStWyniki"), activity); }
    // Types one sample into the window's grid as its row `row`.
    static void typeSample(domains::SampleWindow& w, int row, const QStringList& cells)
    {
        // Cells fill from the left; a shorter list leaves the rest of the row empty, so {"P1"}
        // gives a number without time or mass.
        for (int c = 0; c < cells.size(); ++c)
            noisetest::typeCell(w.DataGrid(), row, c, cells[c]);
    }

    int workplace = 0;
    int activity = 0;
};

}  // namespace

TEST_F(SampleWindows, TheCloseGuardSavesOrDiscardsThePendingSample)
{
    // Both passes share one activity, so the count runs on: 0 + 1 = 1 after answer 1, then 1 + 0 =
    // 1 after answer 2. Saving the second sample too would give 2.
    for (const auto& [answer, saved] : {std::pair{1, 1}, std::pair{2, 1}}) {
        SCOPED_TRACE(answer);
        domains::SampleWindow w(chemicalSamples());
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(w.windowTitle(), "Wyniki badań [" +
                                       dm().TZakresZlecenia.fieldByName(QStringLiteral("Zwiozek")).asString() +
                                       "], odniesienie do NDS");
        QTest::mouseClick(w.AddButton(), Qt::LeftButton);
        typeSample(w, 0, {QStringLiteral("P%1").arg(answer), "15", "0,01"});
        // Queued before close(), because the question comes up inside that call.
        script.push(kit::forms::Answer::button(answer));
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(script.texts().value(0).startsWith(RecordChangesQuestion));
        EXPECT_EQ(samples(), saved);  // the first saved, the second discarded
        // Emptied so that value(0) in the next pass is that pass's own question.
        script.clear();
    }
}

TEST_F(SampleWindows, AnIncompleteSampleIsNamedBeforeTheNextIsAdded)
{
    domains::SampleWindow w(chemicalSamples());
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.AddButton(), Qt::LeftButton);
    typeSample(w, 0, {"P1"});
    QTest::mouseClick(w.AddButton(), Qt::LeftButton);
    // Fatal, so that prompts()[0] below is not read from an empty list.
    ASSERT_GE(script.texts().size(), 2);
    EXPECT_EQ(script.texts().value(0), "Wypełnij pola tabeli przed dodaniem nowego wiersza.");
    EXPECT_EQ(script.prompts()[0].title, "Błąd.");
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_EQ(samples(), 0);
    // The incomplete row is still pending, so closing asks about it; answer 2 drops it.
    script.push(kit::forms::Answer::button(2));
    w.close();
    EXPECT_EQ(samples(), 0);
}
