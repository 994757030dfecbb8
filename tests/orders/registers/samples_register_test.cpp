/*
 * Tests the samples register from its filter panel to its export and printouts, on rows that SetUp
 * adds for 2025 beside those of the fixture laboratory. Most tests call samples(), which sets the
 * kind, the sorting and the year on the panel, runs Wykonaj and returns the sample numbers found.
 * The method condition is set apart by wybierzMetode and stays in force over later samples()
 * calls. Export and preview are modal, so a ModalDriver callback collects their content and closes
 * them while the triggering call is still running.
 */
#include "core/print_preview.h"
#include "kit/error.h"
#include "orders/samples_register.h"
#include "orders/samples_register_export.h"
#include "orders/samples_register_printout.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using orders::SampleKind;
using orders::SamplesRegister;
using orders::SamplesRegisterFilter;

namespace {

// Dust rows carry this text padded to 48 characters, 6 letters and 42 spaces, so comparing with
// the bare word would fail.
const QString kSaczki = QStringLiteral("sączki").leftJustified(48);
// The quotes would break an SQL text that pasted the name in, and the percent sign would act as a
// wildcard under LIKE. The name therefore finds its sample only if it is compared as plain data.
const QString kWegiel = QStringLiteral("Sorpcja 'na' węglu 100%");

// A client of 2025 whose samples no other test row shares: personal dust with both fractions,
// one fraction only, a control sample recorded twice; personal and stationary chemical samples.
class SamplesRegisterTest : public registertest::Rejestry {
protected:
    // The order matters: the base copies the fragments that the export loads, then the rows are
    // added in one transaction, and the window opens only after the commit, so that its first read
    // already finds them.
    void SetUp() override
    {
        Rejestry::SetUp();
        kit::db::Transaction t(database());
        const int k = clientNo(QStringLiteral("Kopalnia Żwirownia"));
        const int z = orderNo(k, "7/2025", QDate(2025, 1, 2));
        const int pd = workplace("PYLDIZLEC", scope(z, f.methodByDomain.value("PD")), QDate(2025, 1, 10));
        // One row holds two samples, each with its own number and time, and the register must
        // split it into P-1 with 480 and P-2 with 240.5.
        insert("PYLDIWYNIKI",
               "INSERT INTO PYLDIWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC, NrProbkiR, CzasPobieraniaR) "
               "VALUES (:s, 'P-1', 480, 'P-2', 240.5)",
               {{"s", pd}});
        // The second number and time stay null here, and this row must give P-3 alone, without an
        // empty sample beside it.
        insert("PYLDIWYNIKI",
               "INSERT INTO PYLDIWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC) VALUES (:s, 'P-3', 60)", {{"s", pd}});
        for (int i = 0; i < 2; ++i)
            insert("PYLDIKON", "INSERT INTO PYLDIKON (NrPylDsZlec, NrProbki) VALUES (:s, 'K-1')", {{"s", pd}});
        metodaWegiel = method("CD", "Toluen", kWegiel);
        const int cd = workplace("CHEMDIZLEC", scope(z, metodaWegiel), QDate(2025, 1, 11));
        insert("CHEMDIWYNIKI",
               "INSERT INTO CHEMDIWYNIKI (NrChemDiZlec, NrProbki, CzasPobierania) VALUES (:s, 'C-1', 120)",
               {{"s", cd}});
        const int cs = workplace("CHEMSTZLEC", scope(z, method("CS", "Ksylen", "Sorpcja")), QDate(2025, 1, 12));
        // Stationary samples lie one level deeper: the sample number and time are in CHEMSTMAS,
        // which refers to this row and not to the workplace record.
        const int activity = insert("CHEMSTWYNIKI", "INSERT INTO CHEMSTWYNIKI (NrChemStZlec) VALUES (:s)", {{"s", cs}});
        insert("CHEMSTMAS", "INSERT INTO CHEMSTMAS (NrChemStWyniki, NrProbki, CzasPob) VALUES (:c, 'C-2', 60)",
               {{"c", activity}});
        // These are the methods that wybierzMetode can locate in the panel. No sample uses "%",
        // which is there to show that it matches nothing.
        for (const QString& m : {QStringLiteral("Sorpcja"), kWegiel, QStringLiteral("%")})
            database().execute("INSERT INTO O_METODAPOBPR (Metoda) VALUES (:m)", {{"m", m}});
        t.commit();
        window = opened();
    }
    // The window as the main window opens it: shown, its first register read once it stands.
    static std::unique_ptr<SamplesRegister> opened()
    {
        // Pending events are run after show(), so Query1 is filled before a test touches it.
        auto w = std::make_unique<SamplesRegister>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // The window goes first, while the data module it reads from still exists.
    void TearDown() override
    {
        window.reset();
        Rejestry::TearDown();
    }
    SamplesRegisterFilter& panel() { return *window->Frame122(); }
    // The samples of 2025 of that kind, by sample number.
    QStringList samples(SampleKind kind)
    {
        // Sets the whole filter except the sampling method, which stays as wybierzMetode left it.
        // The period keeps out the fixture's samples of 2024. Query1 is left open on its first
        // record, so callers can go on to locate rows in it.
        panel().Rodzaj(kind)->click();
        panel().Sorting(SamplesRegisterFilter::NrProbki)->setChecked(true);
        panel().PeriodFrame()->Od()->setText("01.01.2025");
        panel().PeriodFrame()->Do()->setText("31.12.2025");
        window->Wykonaj();
        return registertest::column(window->Query1, "NrProbki");
    }
    // The chosen method is the record on which the panel's table stands. setChecked works on a
    // disabled box too, so this may be called while dust is the chosen kind, when a click would do
    // nothing. A failed ASSERT leaves only this helper, not the calling test.
    void wybierzMetode(const QString& m, bool uwzglednij = true)
    {
        ASSERT_TRUE(panel().Table1.locate("Metoda", m));
        panel().IncludeMethod()->setChecked(uwzglednij);
    }
    int metodaWegiel = 0;
    std::unique_ptr<SamplesRegister> window;
};

}  // namespace

TEST_F(SamplesRegisterTest, OpensWithTheDustSamplesByDateAndTheMethodChoiceDisabled)
{
    EXPECT_EQ(window->objectName(), "TForm124");
    EXPECT_EQ(window->windowTitle(), "Rejestr próbek");
    EXPECT_TRUE(panel().Rodzaj(SampleKind::Dust)->isChecked());
    EXPECT_TRUE(panel().Sorting(SamplesRegisterFilter::SamplingDate)->isChecked());
    EXPECT_FALSE(panel().IncludeMethod()->isEnabled());
    // SetUp adds four dust samples, so more than four rows means that the fixture's own samples
    // are listed as well and no period is applied on opening.
    ASSERT_GT(window->Query1.recordCount(), 4);
    // A null date sorts before every valid one, so the first comparison holds.
    QDate poprzednia;
    for (window->Query1.first(); !window->Query1.eof(); window->Query1.next()) {
        // asString gives the stored code, such as "PD", while displayText gives the Polish name of
        // the same field.
        const QString code = window->Query1.fieldByName("Dziedzina").asString();
        EXPECT_TRUE(code == "PD" || code == "PS" || code == "PW") << code.toStdString();
        EXPECT_EQ(window->Query1.fieldByName("MetodaPobProbekPow").asString(), kSaczki);
        const QDate d = window->Query1.fieldByName("DataBadan").asDate();
        EXPECT_LE(poprzednia, d);
        poprzednia = d;
    }
    panel().Rodzaj(SampleKind::Chemiczne)->click();
    EXPECT_TRUE(panel().IncludeMethod()->isEnabled());
}

TEST_F(SamplesRegisterTest, ReadsOnceForOpeningAndOnceForEachWykonaj)
{
    // Made and filtered before it is shown: nothing is read until "Wykonaj", and showing it then
    // keeps that register instead of reading the first one over it.
    SamplesRegister drugie;
    EXPECT_FALSE(drugie.Query1.isOpen());
    drugie.Frame122()->Rodzaj(SampleKind::Chemiczne)->click();
    drugie.Frame122()->Sorting(SamplesRegisterFilter::NrProbki)->setChecked(true);
    // The lower bound alone is enough to drop the fixture's chemical samples of 2024. Had showing
    // the window read the first register again, dust samples would be listed below.
    drugie.Frame122()->PeriodFrame()->Od()->setText("01.01.2025");
    drugie.Wykonaj();
    drugie.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(registertest::column(drugie.Query1, "NrProbki"), (QStringList{"C-1", "C-2"}));
    // Opened as the main window opens it, it holds the first register once shown.
    SamplesRegister trzecie;
    EXPECT_FALSE(trzecie.Query1.isOpen());
    trzecie.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(trzecie.Query1.isOpen());
    const QStringList rodzaje = registertest::column(trzecie.Query1, "MetodaPobProbekPow");
    EXPECT_EQ(QSet<QString>(rodzaje.begin(), rodzaje.end()), QSet<QString>{kSaczki});
}

TEST_F(SamplesRegisterTest, TheWaitIsShownWhileTheRegisterIsRead)
{
    // The delay is in milliseconds. With a minute the read ends before the bar is due and none of
    // its callbacks runs; with zero the bar shows at once and passes through 10, 75 and 90 before
    // its release.
    const struct {
        int opoznienie;     // before the bar shows
        QStringList progress;
    } przypadki[] = {
        {1000 * 60, {}},  // a short read shows the cursor only
        {0, {"show", "10 wait", "75 wait", "90 wait", "release"}},
    };
    for (const auto& p : przypadki) {
        panel().Rodzaj(SampleKind::Wszystkie)->click();
        EXPECT_EQ(registertest::pasekCzekania(p.opoznienie, [&] { window->Wykonaj(); }), p.progress) << p.opoznienie;
        // The wait cursor must be taken off again after each read, otherwise it would stay over
        // the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SamplesRegisterTest, UnitesTheSourcesOfEachKindAndCollapsesEqualRows)
{
    // Both fractions give a row each; the control sample recorded twice gives one.
    EXPECT_EQ(samples(SampleKind::Wszystkie), (QStringList{"C-1", "C-2", "K-1", "P-1", "P-2", "P-3"}));
    EXPECT_EQ(samples(SampleKind::Chemiczne), (QStringList{"C-1", "C-2"}));
    EXPECT_EQ(samples(SampleKind::Dust), (QStringList{"K-1", "P-1", "P-2", "P-3"}));
    auto& q = window->Query1;
    ASSERT_TRUE(q.locate("NrProbki", "K-1"));
    // A control sample has no sampling time, and the union supplies the number 0 for it instead of
    // a null. The export relies on a separate rule to write it as dashes.
    EXPECT_EQ(q.fieldByName("CzasPobierania").value(), QVariant(0.0));
    EXPECT_EQ(q.fieldByName("Dziedzina").displayText(), "Pyły, metoda dozymetryczna.");
    EXPECT_EQ(q.fieldByName("NazwaSkrocona").asString(), "Kopalnia Żwirownia");
    EXPECT_EQ(q.fieldByName("DataPrzyjecia").asDate(), QDate(2025, 1, 2));
    ASSERT_TRUE(q.locate("NrProbki", "P-2"));
    EXPECT_EQ(q.fieldByName("CzasPobierania").asFloat(), 240.5);
    // The last read was for dust only, so the register is read again before a chemical sample can
    // be located. The reference q stays valid, as it is the same query reopened.
    samples(SampleKind::Wszystkie);
    ASSERT_TRUE(q.locate("NrProbki", "C-1"));
    EXPECT_EQ(q.fieldByName("MetodaPobProbekPow").asString(), kWegiel);
    EXPECT_EQ(q.fieldByName("CechaKrotko").asString(), "Toluen");
    EXPECT_EQ(q.fieldByName("Stanowisko").asString(), "Spawacz");
    EXPECT_EQ(q.fieldByName("Dziedzina").displayText(), "Chemia, metoda dozymetryczna.");
}

TEST_F(SamplesRegisterTest, TheSamplingMethodIsComparedAsItReadsAndOnlyForChemicalChoices)
{
    wybierzMetode(kWegiel);
    EXPECT_EQ(samples(SampleKind::Chemiczne), QStringList{"C-1"});
    // With every kind the condition holds for the dust sources through their own method.
    EXPECT_EQ(samples(SampleKind::Wszystkie), QStringList{"C-1"});
    // As a wildcard this would return both C-1 and C-2. The empty result shows that the method is
    // compared for equality.
    wybierzMetode("%");
    EXPECT_EQ(samples(SampleKind::Chemiczne), QStringList{});
    wybierzMetode("Sorpcja");
    EXPECT_EQ(samples(SampleKind::Chemiczne), QStringList{"C-2"});
    // "Pyłowe" drops the condition though the box stays checked.
    EXPECT_EQ(samples(SampleKind::Dust), (QStringList{"K-1", "P-1", "P-2", "P-3"}));
    EXPECT_TRUE(panel().IncludeMethod()->isChecked());
    EXPECT_FALSE(panel().IncludeMethod()->isEnabled());
    // The method is still selected but the box is cleared, so the selection alone must not narrow
    // the result.
    wybierzMetode(kWegiel, false);
    EXPECT_EQ(samples(SampleKind::Chemiczne), (QStringList{"C-1", "C-2"}));
}

TEST_F(SamplesRegisterTest, ABadDateStopsTheFilter)
{
    const int before = window->Query1.recordCount();
    // There is no month 13. The date must be rejected before the query is touched, so the message
    // appears, Wykonaj throws, and the register read earlier keeps its rows.
    panel().PeriodFrame()->Od()->setText("15.13.2025");
    EXPECT_THROW(window->Wykonaj(), kit::Error);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Wprowadź datę do pola \"od\""));
    EXPECT_EQ(window->Query1.recordCount(), before);
}

TEST_F(SamplesRegisterTest, TheExportFollowsTheCurrentKindAndWritesDashesForAControlSample)
{
    samples(SampleKind::Dust);
    // The kind chosen now decides the fragments, not the one the register was built with.
    panel().Rodzaj(SampleKind::Chemiczne)->click();
    // Going to another kind and back, with no read between, leaves the rows of the dust register
    // and dust as the current choice, so the dust fragment must head the document.
    panel().Rodzaj(SampleKind::Dust)->click();
    QStringList lines;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& exportAction = static_cast<orders::SamplesRegisterExport&>(d);
        EXPECT_EQ(exportAction.objectName(), "TForm148");
        EXPECT_EQ(exportAction.windowTitle(), "Eksportuj \"Rejestr próbek\".");
        lines = exportAction.Dokument().Lines();
        d.close();
    });
    window->ExportToFile()->trigger();
    const QStringList header = LoadFragment("RejestrProbekPylA.rtf");
    EXPECT_EQ(lines.mid(0, header.size()), header);
    const QString str = lines.join('\n');
    // The dashes stand for the zero time of K-1. The other times keep their value, with a decimal
    // comma where there is a fraction: 240.5 becomes 240,5 and 480 stays whole.
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 ---\\cell")) << str.toStdString();
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 240,5\\cell"));
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 480\\cell"));
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 10.01.2025\\cell"));
    // The rows are numbered from 1 and there are four dust samples, so a cell with 4 exists and
    // one with 5 does not.
    EXPECT_TRUE(str.contains("\\qc\\f0\\fs16 4\\cell"));
    EXPECT_FALSE(str.contains("\\qc\\f0\\fs16 5\\cell"));
    // A null time gives dashes as well, and a fraction keeps all three decimals.
    EXPECT_EQ(orders::SamplingTimeRtf(QVariant()), "---");
    EXPECT_EQ(orders::SamplingTimeRtf(0.125), "0,125");
}

TEST_F(SamplesRegisterTest, EachKindHasItsPrintout)
{
    // One row per kind: the heading printed on the page, the title in the preview, whether the
    // page is landscape, and the column count, which serves below only to tell whether the
    // "Związek" column is expected.
    struct CaseRow {
        SampleKind kind;
        const char* title;
        const char* reportTitle;
        bool pozioma;
        int columnCount;
    };
    for (const CaseRow& p : {CaseRow{SampleKind::Wszystkie, "REJESTR PRÓBEK", "Rejestr próbek", true, 8},
                               CaseRow{SampleKind::Chemiczne, "REJESTR PRÓBEK CHEMICZNYCH", "Rejestr próbek chemicznych",
                                         true, 8},
                               CaseRow{SampleKind::Dust, "REJESTR PRÓBEK PYŁU", "Rejestr próbek pyłu", false, 6}}) {
        // Reads the register before the printout and keeps its size, 6, 2 and 4 rows in turn, to
        // compare with the numbering on paper.
        const int n = samples(p.kind).size();
        std::vector<kit::print::Page> pageList;
        QString title;
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& podglad = static_cast<PrintPreview&>(d);
            title = podglad.Label7->text();
            // The pages are taken while the preview is still open and checked after it has closed.
            pageList = podglad.QRPreview1->pages();
            d.close();
        });
        window->PreparePrintout()->trigger();
        EXPECT_EQ(title, p.reportTitle);
        ASSERT_FALSE(pageList.empty());
        EXPECT_NE(pageList[0].withText(p.title), nullptr);
        EXPECT_EQ(pageList[0].size.width() > pageList[0].size.height(), p.pozioma);
        EXPECT_EQ(pageList[0].withText("Związek") != nullptr, p.columnCount == 8);
        EXPECT_NE(pageList[0].withText("Rodzaj badań"), nullptr);
        // Only the first page is searched, so the count agrees with n as long as the whole
        // register fits on it. The last number must then equal the number of rows.
        QStringList ordinal;
        for (const auto& item : pageList[0].items)
            if (item.name == "Lp")
                ordinal << item.text;
        ASSERT_EQ(ordinal.size(), n);
        EXPECT_EQ(ordinal.last(), QString::number(n));
    }
    // After the previews are closed none of the three global report pointers may still be set.
    EXPECT_EQ(orders::Raport37, nullptr);
    EXPECT_EQ(orders::Raport38, nullptr);
    EXPECT_EQ(orders::Raport39, nullptr);
}
