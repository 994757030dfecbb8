// Industrial dust by stationary sampling through its windows: the list and description of a PS
// scope line, the activities of both fractions with their samples typed in the sample windows,
// "Oblicz" with its check and its stops, the close guards, and the copy of activities.
#include "airborne_fixture.h"

#include "core/edit_window.h"
#include "domains/airborne/activity_copy.h"
#include "domains/airborne/dust/stationary_dust_domain.h"
#include "domains/airborne/dust/stationary_dust_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/sample_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "lab/limit_list_window.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>

using domains::SampleWindow;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using stationary_dust::StationaryDustResultsWindow;

using airbornetest::clickEllipsis;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The common end of the messages for missing data or times. Cases that expect such a message give
// its beginning with the table, column and row, and add this; other stops carry their whole text.
const QString kCheckEnding = QStringLiteral(
    " ! Nie zawiera danych do obliczeń lub nie określono czasu narażenia, określ \"Czas narażenia\" i wprowadź dane "
    "(kolumna 3). Lub wyczyść pola \"Przepływ powietrza w aspiratorze\" i \"Czas narażenia\".");

class StationaryDustWindows : public airbornetest::AirborneTest {
protected:
    StationaryDustWindows() : AirborneTest(QStringLiteral("PS"))
    {
        // The baseline: two decimals for results and multiples, reporting mode 2, uncertainties in
        // percent and in units. The null POLE1D clears the field instead of setting it to 0. Tests
        // that need other decimals call method() again before opening a window.
        method({{"WynikMiejsc", 2}, {"KrotnoscMiejsc", 2}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.1}, {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.01},
                {"GranicaOznaczalnosci", 0.0}, {"POLE1D", QVariant()}, {"NiepWlasnaLab", false}});
    }
    // No flow and no activity by default, since a missing flow is itself a case in these tests.
    int workplace(const QString& name, const Values& values = {})
    {
        return addWorkplace(QStringLiteral("TPylStZlecenie"), name, values);
    }
    QList<int> activities(int workplace, const QList<Values>& rows)
    {
        return addRows(QStringLiteral("TPylStWyniki"), QStringLiteral("TPylStZlecenie"), workplace, rows);
    }
    // Samples of one activity in the fraction's table ("TPylStCMas", "TPylStRMas").
    QList<int> samples(const QString& dataset, int workplace, int activity, const QList<Values>& rows)
    {
        // The tables hang one from another, so they are opened and placed from the top: the
        // workplace, then its activity, then the samples are added. They are closed in the reverse
        // order, which leaves the windows to open them afresh.
        kit::db::Table& w = dm().DatasetNamed(QStringLiteral("TPylStZlecenie"));
        kit::db::Table& a = dm().DatasetNamed(QStringLiteral("TPylStWyniki"));
        w.open();
        w.locate(QStringLiteral("NumerRec"), workplace);
        a.open();
        a.locate(QStringLiteral("NumerRec"), activity);
        kit::db::Table& s = dm().DatasetNamed(dataset);
        QList<int> keys;
        for (const Values& row : rows)
            keys << testsupport::addRecord(s, row);
        s.close();
        a.close();
        w.close();
        return keys;
    }
    // Runs the results window of `workplace` from its list.
    void onResults(int workplace, std::function<void(StationaryDustResultsWindow&)> act,
                   noisetest::Windows* more = nullptr)
    {
        // One driver of modal windows at a time.
        std::optional<noisetest::Windows> own;
        // A caller that expects sample or copy windows passes its own driver as `more` and has
        // registered them there; the list and the results window are then added to it. Otherwise a
        // driver is built here and lasts for this call.
        if (!more)
            own.emplace();
        noisetest::Windows& windows = more ? *more : *own;
        // The list stands on the workplace before EnterResults, which brings up TForm72 for that
        // row and runs `act` on it. If the row is not found the lambda ends there and `act` does
        // not run.
        windows.on<WorkplaceListWindow>("TForm70", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<StationaryDustResultsWindow>("TForm72", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("PS")));
    }
    // The stored concentration of one sample, read past the windows by its key; the table's name
    // picks the fraction.
    QVariant ofSample(const char* table, int key) { return stored(QString::fromLatin1(table), QStringLiteral("X"), key); }
};

// A sample of `mass` mg of dust on a clean 10 mg filter over `t` minutes.
Values sample(const char* number, double mass, double t = 120)
{
    // Mk - Mo is the mass of dust. With a flow of 2 dm3/min the default 120 minutes draw 0.24 m3,
    // so a mass of 0.24 mg makes 1 mg/m3 and 0.48 mg makes 2.
    return {{"NrProbki", number}, {"Mo", 10.0}, {"Mk", 10.0 + mass}, {"CzasPob", t}};
}

}  // namespace

TEST_F(StationaryDustWindows, ListAndDescriptionShowTheDomainsCaptionsMasksAndBoxes)
{
    // Different numbers of decimals for results and multiples, so that a mask taken from the wrong
    // setting is noticed.
    method({{"WynikMiejsc", 3}, {"KrotnoscMiejsc", 2}});
    // Gives the picker a dust with both limits, 4 and 1.5, which the description is to take over
    // further down. It is inserted before any window opens.
    dm().Database1.execute(QStringLiteral("INSERT INTO O_NDSNDN (Czynnik, Nazwa, Wartosc1L, Wartosc2L) "
                                          "VALUES ('P', :n, 4, 1.5)"),
                           {{"n", QStringLiteral("Pył mąki")}});
    const int place = workplace(QStringLiteral("Młynarz"));
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm70", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Pyły przemysłowe metoda stacjonarna - lista stanowisk");
        // Headers are read by column number, one from each fraction, so moving a column in the
        // list changes these two lines as well.
        const auto* header = list.DataGrid()->model();
        EXPECT_EQ(header->headerData(4, Qt::Horizontal).toString(), "Xgw,c [mg/m3]");
        EXPECT_EQ(header->headerData(13, Qt::Horizontal).toString(), "GGw,r [mg/m3]");
        // Three decimals of the results, two of the multiples, on every table the windows show.
        const struct {
            const char* dataset;
            const char* field;
            const char* mask;
        } masks[] = {{"TPylStZlecenie", "UXgC", "0.000"}, {"TPylStZlecenie", "GGR", "0.000"},
                     {"TPylStZlecenie", "KXgC", "0.00"},  {"TPylStZlecenie", "KXgR", "0.00"},
                     {"TPylStWyniki", "DGC", "0.000"},    {"TPylStWyniki", "XgR", "0.000"},
                     {"TPylStCMas", "X", "0.000"},        {"TPylStRMas", "X", "0.000"}};
        // Every pair is compared even after a failure; the streamed dataset and field tell which
        // mask is wrong.
        for (const auto& m : masks)
            EXPECT_EQ(dm().DatasetNamed(QString::fromLatin1(m.dataset)).fieldByName(QString::fromLatin1(m.field)).displayFormat(),
                      QString::fromLatin1(m.mask))
                << m.dataset << "." << m.field;
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm71", [&](WorkplaceDescriptionWindow& d) {
        EXPECT_EQ(d.windowTitle(), "Pyły przemysłowe metoda stacjonarna - opis stanowiska");
        // The captions from the workplace to the conditions stand right-aligned in one column.
        QList<QLabel*> captions;
        // Labels are found by their exact text. A caption that is missing or shown twice changes
        // the count of four.
        for (const char* text : {"Stanowisko", "Procesy pracy", "System pracy", "Warunki metrologiczne"})
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(text))
                    captions << l;
        // Fatal, because captions[0] is read next as the measure for the others.
        ASSERT_EQ(captions.size(), 4);
        // The labels differ in width, so their left edges say nothing; the point (width, 0)
        // carried into the window's coordinates gives the right edge of each.
        const int rightEdge = captions[0]->mapTo(&d, QPoint(captions[0]->width(), 0)).x();
        for (const QLabel* l : captions) {
            EXPECT_TRUE(l->alignment() & Qt::AlignRight) << l->text().toStdString();
            EXPECT_EQ(l->mapTo(&d, QPoint(l->width(), 0)).x(), rightEdge) << l->text().toStdString();
        }
        // "Stopień" puts "°" at the caret of a descriptive box; the working-day box refuses it.
        kit::forms::DbEdit* protection = d.Pole(QStringLiteral("OchronyZbiorowe"));
        protection->setFocus();
        protection->setText(QStringLiteral("Wyciąg 20"));
        // The caret goes behind \"20\" with no selection, so the sign is added and replaces
        // nothing.
        protection->end(false);
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(protection->text(), "Wyciąg 20°");
        // The letter is dropped while typing, so \"4a80\" leaves 480. The same action is then
        // tried with this box in focus and must leave it unchanged.
        noisetest::typeInto(d.Pole(QStringLiteral("CzasTrwaniaDniaRob")), QStringLiteral("4a80"));
        d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->setFocus();
        d.PopupMenu1()->findChild<QAction*>(QStringLiteral("Wstaw4"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Pole(QStringLiteral("CzasTrwaniaDniaRob"))->text(), "480");
        // A dust with both limits fills both into this workplace.
        noisetest::Windows inner;
        // The handler has to be in place before the click on the pick button, as the limit list
        // opens inside that click.
        inner.on<LimitListWindow>("TForm4", [&](LimitListWindow& list) {
            // The choice is the row TNDSY stands on when the list is closed; nothing is typed into
            // the description.
            ASSERT_TRUE(dm().TNDSY.locate(QStringLiteral("Nazwa"), QStringLiteral("Pył mąki")));
            QTest::mouseClick(list.Zamknij(), Qt::LeftButton);
        });
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("PickPylRodzaj")), Qt::LeftButton);
        // Answer 1 saves what was typed and picked, and the stored values after the run depend on
        // it.
        script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("PS")));
    // Both globals are expected back at null once the run is over, so neither points to a closed
    // window.
    EXPECT_EQ(Form70, nullptr);
    EXPECT_EQ(Form71, nullptr);
    EXPECT_EQ(stored("PYLSTZLEC", "OchronyZbiorowe", place).toString(), "Wyciąg 20°");
    EXPECT_EQ(stored("PYLSTZLEC", "CzasTrwaniaDniaRob", place).toInt(), 480);
    EXPECT_EQ(stored("PYLSTZLEC", "PylRodzaj", place).toString(), "Pył mąki");
    EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "NDSC", place).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "NDSR", place).toDouble(), 1.5);
}

// Flow, activity and samples typed as a person types them: two samples of 1 and 2 mg/m³ over
// the whole shift give Xgw = √2; the respirable fraction without its flow ends empty, also
// where an earlier calculation had filled it.
// The delivered dust limits in the picker of the description; the chosen row fills the kind and
// both limits, a fraction the regulation gives no value for left empty.
TEST_F(StationaryDustWindows, TheDeliveredDustLimitsArePickedIntoTheDescription)
{
    // The inhalable limit starts at 10 so that the pick has something to clear: silica brings only
    // a respirable limit, and an old 10 left beside it would belong to another dust.
    const int place = workplace(QStringLiteral("Piaskarz"), {{"NDSC", 10.0}});
    const QString silica = QStringLiteral("Krzemionka krystaliczna: kwarc, krystobalit - frakcja respirabilna");
    QStringList listed;
    noisetest::Windows windows;
    windows.on<WorkplaceListWindow>("TForm70", [&](WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        list.Edytuj();
    });
    windows.on<WorkplaceDescriptionWindow>("TForm71", [&](WorkplaceDescriptionWindow& d) {
        noisetest::Windows inner;
        inner.on<LimitListWindow>("TForm4", [&](LimitListWindow& list) {
            // The names are collected before the locate, row by row in the grid's order; the
            // comparison after the run covers both the number of limits and their order.
            const QAbstractItemModel* m = list.DataGrid()->model();
            for (int r = 0; r < m->rowCount(); ++r)
                listed << m->index(r, 0).data().toString();
            ASSERT_TRUE(dm().TNDSY.locate(QStringLiteral("Nazwa"), silica));
            QTest::mouseClick(list.Zamknij(), Qt::LeftButton);
        });
        QTest::mouseClick(d.findChild<QToolButton*>(QStringLiteral("PickPylRodzaj")), Qt::LeftButton);
        script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(d.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("PS")));
    EXPECT_EQ(listed, (QStringList{silica, QStringLiteral("Pyły drewna - frakcja wdychalna")}));
    EXPECT_EQ(stored("PYLSTZLEC", "PylRodzaj", place).toString(), silica);
    // Null and not 0: a limit of 0 would be a value, while this fraction has none.
    EXPECT_TRUE(stored("PYLSTZLEC", "NDSC", place).isNull());
    EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "NDSR", place).toDouble(), 0.1);
}

TEST_F(StationaryDustWindows, WhatIsTypedInTheWindowsGivesTheInhalableIndexAndClearsTheRespirable)
{
    // The respirable results are filled as if from an earlier calculation. They make \"Oblicz\"
    // ask before running again, and they must be gone afterwards, because no respirable flow is
    // given.
    const int place = workplace(QStringLiteral("Szlifierz"),
                                {{"NDSC", 4.0}, {"XgR", "9,99"}, {"UXgR", 1.0}, {"KXgR", 2.0}, {"TeR", 60.0}});
    noisetest::Windows windows;
    windows.on<SampleWindow>("TForm73", [&](SampleWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Wyniki badań frakcji wdychalnej");
        int row = 0;
        // The cells are the number, the minutes and the filter before and after. At 2 dm3/min,
        // 0.24 mg in 0.24 m3 is 1 mg/m3, and 0.48 mg is 2.
        for (const QStringList& cells : {QStringList{"P1", "120", "10", "10,24"}, QStringList{"P2", "120", "10", "10,48"}}) {
            // Adding a row saves the one before it, so the first sample is saved when the second
            // is begun.
            QTest::mouseClick(w.AddButton(), Qt::LeftButton);
            for (int c = 0; c < cells.size(); ++c)
                noisetest::typeCell(w.DataGrid(), row, c, cells[c]);
            ++row;
        }
        QTest::mouseClick(w.AddButton(), Qt::LeftButton);  // the second saved, a third begun
        script.push(kit::forms::Answer::button(2));          // and discarded by the close guard
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    // No sample is added here, so the respirable fraction stays without data as well as without a
    // flow.
    windows.on<SampleWindow>("TForm74", [&](SampleWindow& w) { EXPECT_EQ(w.windowTitle(), "Wyniki badań frakcji respirabilnej "); });
    onResults(
        place,
        [&](StationaryDustResultsWindow& r) {
            EXPECT_EQ(r.windowTitle(), "Pyły przemysłowe metoda stacjonarna - wyniki badań");
            ASSERT_NE(r.SecondGrid(), nullptr);
            EXPECT_EQ(r.DataGrid()->model()->headerData(2, Qt::Horizontal).toString(), "Xgi [mg/m3]");
            // The flow is typed before the samples, since their concentrations are worked out from
            // it.
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("PrzeplywC")), "2");
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("KrzemC")), "1,5");
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, "Szlifowanie");
            noisetest::typeCell(r.DataGrid(), 0, 1, "4x80");  // the letter is refused
            // Both grids show the same activity row, so the respirable time goes in beside the
            // description typed in the first grid and no second row is added.
            noisetest::typeCell(r.SecondGrid(), 0, 1, "480");
            // The \"...\" is clicked only when the row has its description and time: the row has
            // to be saved before samples can hang from it.
            clickEllipsis(r.DataGrid(), 0, 2);
            clickEllipsis(r.SecondGrid(), 0, 2);
            script.push(kit::forms::Answer::button(1));  // "Wykonać ponownie obliczenia ?"
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            // The geometric mean of 1 and 2 is √2 = 1.4142, shown with two decimals as 1,41.
            EXPECT_EQ(r.Wynik("XgC")->text(), "1,41");
            EXPECT_EQ(r.Wynik("UXgC")->text(), "2,84");
            EXPECT_EQ(r.Wynik("XgR")->text(), "");
            EXPECT_EQ(r.UncertaintyMarks().value(0)->text(), "(±");
            EXPECT_EQ(r.DataGrid()->model()->index(0, 2).data().toString(), "1,41");
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        },
        &windows);
    // Index 0 is the question about the third sample, discarded in TForm73; the one before
    // calculating again comes second.
    EXPECT_EQ(script.texts().value(1), "Wykonać ponownie obliczenia ?");
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    // The windows made these rows, so their keys are looked up from the parent's: the activity by
    // workplace, then the samples by activity.
    const int activity = noisetest::keys(dm(), "PYLSTWYNIKI", "NrPylStZlec", place).value(0);
    const QList<int> taken = noisetest::keys(dm(), "PYLSTCMAS", "NrPylStWyniki", activity);
    // Two, not three: the third sample was discarded. Fatal, because both keys are used below.
    ASSERT_EQ(taken.size(), 2);
    EXPECT_NEAR(ofSample("PYLSTCMAS", taken[0]).toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(ofSample("PYLSTCMAS", taken[1]).toDouble(), 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(stored("PYLSTWYNIKI", "CzasNarazeniaC", activity).toDouble(), 480.0);
    EXPECT_NEAR(stored("PYLSTWYNIKI", "XgC", activity).toDouble(), 1.4142136, 1e-7);
    // The two bounds lie evenly about the mean on a logarithmic scale: 115.60019 · 0.0173010 is
    // about 2, which is √2 squared.
    EXPECT_NEAR(stored("PYLSTWYNIKI", "GGC", activity).toDouble(), 115.60019, 1e-5);
    EXPECT_NEAR(stored("PYLSTWYNIKI", "DGC", activity).toDouble(), 0.0173010, 1e-7);
    // The workplace keeps the index as rounded text, while the activity above keeps 1.4142136.
    EXPECT_EQ(stored("PYLSTZLEC", "XgC", place).toString(), "1,41");
    EXPECT_NEAR(stored("PYLSTZLEC", "UXgC", place).toDouble(), 2.8365777, 1e-7);
    // The multiple uses the unrounded mean: 1.4142136 / NDSC 4 = 0.3535534. With 1.41 it would be
    // 0.3525.
    EXPECT_NEAR(stored("PYLSTZLEC", "KXgC", place).toDouble(), 0.3535534, 1e-7);
    EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "TeC", place).toDouble(), 480.0);
    EXPECT_EQ(stored("PYLSTZLEC", "KrzemC", place).toString(), "1,5");
    // Every respirable field must be null, the four filled at the start as well as the two that
    // were empty, so no part of the earlier result is left beside the new one.
    for (const char* field : {"XgR", "UXgR", "KXgR", "GGR", "DGR", "TeR"})
        EXPECT_TRUE(stored("PYLSTZLEC", QString::fromLatin1(field), place).isNull()) << field;
    for (const char* field : {"XgR", "GGR", "DGR"})
        EXPECT_TRUE(stored("PYLSTWYNIKI", QString::fromLatin1(field), activity).isNull()) << field;
}

// The inhalable fraction in navy and the respirable in maroon under their bold underlined
// headings and in the workplace's summary, side by side, the inputs under a heading plain; the
// samples' titles on yellow.
TEST_F(StationaryDustWindows, TheFractionsShowTheirColoursAndTheSamplesTheirYellowTitles)
{
    const int place = workplace(QStringLiteral("Kolory"));
    // Stays 0 if the sample window does not open, so the last expectation fails then too.
    double yellow = 0;
    noisetest::Windows windows;
    windows.on<SampleWindow>("TForm73", [&](SampleWindow& w) {
        // Only the header is grabbed: the cells below are left out of the share.
        const QImage titles = w.DataGrid()->horizontalHeader()->grab().toImage();
        int count = 0;
        for (int y = 0; y < titles.height(); ++y)
            for (int x = 0; x < titles.width(); ++x) {
                // The style shades the section a little.
                const QColor c = titles.pixelColor(x, y);
                // Adds 1 for a yellow pixel and 0 for another. The bounds leave room for shading:
                // high red and green, low blue, where a white pixel fails on its blue.
                count += c.red() > 200 && c.green() > 200 && c.blue() < 120;
            }
        // The cast comes before the division; with whole numbers every share below 1 would become
        // 0.
        yellow = double(count) / (titles.width() * titles.height());
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    onResults(
        place,
        [&](StationaryDustResultsWindow& r) {
            const struct {
                const char* title;
                kit::forms::DbGrid* grid;
                QColor colour;
            } areas[] = {{"Oznaczenie frakcji wdychalnej", r.DataGrid(), QColor(0, 0, 128)},
                         {"Oznaczenie frakcji respirabilnej", r.SecondGrid(), QColor(128, 0, 0)}};
            for (const auto& a : areas) {
                SCOPED_TRACE(a.title);
                QGroupBox* box = nullptr;
                // The boxes are told apart by their titles, and the grid listed beside each title
                // must show the same colour as its heading.
                for (QGroupBox* b : r.findChildren<QGroupBox*>())
                    if (b->title() == QString::fromUtf8(a.title))
                        box = b;
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->palette().color(QPalette::WindowText), a.colour);
                EXPECT_TRUE(box->font().bold());
                EXPECT_TRUE(box->font().underline());
                EXPECT_EQ(a.grid->palette().color(QPalette::Text), a.colour);
                // A label inside the box takes over its font unless told otherwise, so the unit
                // label proves that the bold heading stops at the heading while the colour goes
                // on.
                QLabel* unit = nullptr;
                for (QLabel* l : box->findChildren<QLabel*>())
                    if (l->text() == "[dm3/min]")
                        unit = l;
                ASSERT_NE(unit, nullptr);
                EXPECT_FALSE(unit->font().bold());
                EXPECT_EQ(unit->palette().color(QPalette::WindowText), a.colour);
            }
            // The workplace's summary: each fraction's captions and values in its colour.
            const struct {
                QStringList captions, values;
                QColor colour;
            } sides[] = {{{"Frakcja wdychalna", "Wskaźnik narażenia Xgw= ", "Krotność normatywu",
                           "Wskaźnik DGw= ", "Wskaźnik GGw= "},
                          {"TeC", "XgC", "UXgC", "KXgC", "DGC", "GGC"},
                          QColor(0, 0, 128)},
                         {{"Frakcja respirabilna", "Xgw= ", "Krotność", "DGw= ", "GGw= "},
                          {"TeR", "XgR", "UXgR", "KXgR", "DGR", "GGR"},
                          QColor(128, 0, 0)}};
            for (const auto& side : sides) {
                for (const QString& caption : side.captions) {
                    QLabel* label = nullptr;
                    // A bound label can happen to show the same text as a caption, so DbLabels are
                    // left out of the search.
                    for (QLabel* l : r.findChildren<QLabel*>())
                        if (l->text() == caption && !qobject_cast<kit::forms::DbLabel*>(l))
                            label = l;
                    ASSERT_NE(label, nullptr) << caption.toStdString();
                    EXPECT_EQ(label->palette().color(QPalette::WindowText), side.colour) << caption.toStdString();
                }
                for (const QString& field : side.values) {
                    ASSERT_NE(r.Wynik(field), nullptr) << field.toStdString();
                    EXPECT_EQ(r.Wynik(field)->palette().color(QPalette::WindowText), side.colour)
                        << field.toStdString();
                }
            }
            // The workplace's name belongs to neither fraction; this guards against the respirable
            // colour spreading over the whole summary.
            EXPECT_NE(r.Wynik(QStringLiteral("Stanowisko"))->palette().color(QPalette::WindowText), QColor(128, 0, 0));
            // The inhalable side on the left, the respirable beside it on the right, line by line.
            auto at = [&](QWidget* w) { return w->mapTo(&r, QPoint(0, 0)); };
            // One pair from the top, the middle and the bottom kind of line: the same height, with
            // the inhalable value further left.
            for (const auto& [inhalable, respirable] : {std::pair{"XgC", "XgR"}, {"TeC", "TeR"}, {"GGC", "GGR"}}) {
                const QPoint left = at(r.Wynik(QString::fromLatin1(inhalable)));
                const QPoint right = at(r.Wynik(QString::fromLatin1(respirable)));
                EXPECT_EQ(left.y(), right.y()) << inhalable;
                EXPECT_LT(left.x(), right.x()) << inhalable;
            }
            // The sample window needs a saved activity, so a row is filled before the \"...\" is
            // clicked. Its handler measures the titles and closes it again.
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, "Szlifowanie");
            noisetest::typeCell(r.DataGrid(), 0, 1, "480");
            clickEllipsis(r.DataGrid(), 0, 2);
            QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
        },
        &windows);
    EXPECT_GT(yellow, 0.5) << "the titles of the samples' grid on yellow; " << script.texts().join('|').toStdString();
}

// What stops "Oblicz" names where the fault is and writes nothing, not even a sample's
// concentration of the activities before it.
TEST_F(StationaryDustWindows, ACheckOrAnImpossibleValueStopsTheCalculationWithNothingWritten)
{
    // The cases stop at different points: missing data found by the check, a mean that cannot be
    // taken, and a flow of 0. In all of them the fault is in the third activity or the flow, so
    // the first two activities are sound.
    const struct {
        const char* name;
        QVariant PrzeplywC;
        double thirdMass;    // of the third activity's sample; its samples: none when below 0
        const char* message;
    } cases[] = {
        {"a third activity without inhalable samples", 2.0, -1,
         "Błąd danych, tabela \"Oznaczenie frakcji wdychalnej\": kolumna 3, wiersz 3"},
        {"a sample with no dust has no logarithm", 2.0, 0.0,
         "Błąd danych, okno \"Wyniki badań frakcji wdychalnej\" czynności z wiersza 3 tabeli \"Oznaczenie frakcji "
         "wdychalnej\", kolumna \"Masa sączka z próbką [mg]\", wiersz 1: stężenie próbki wynosi 0; średniej "
         "geometrycznej nie można obliczyć. Popraw dane."},
        {"a flow of 0", 0.0, 0.24,
         "Błąd danych, pole \"Przepływ powietrza\" (Oznaczenie frakcji wdychalnej): wartość 0 nie może być wynikiem "
         "pomiaru, musi być większa od 0. Obliczeń nie wykonano. Popraw dane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.name), {{"PrzeplywC", c.PrzeplywC}});
        const QList<int> rows = activities(place, {{{"OpisCzynnosci", "Cięcie"}, {"CzasNarazeniaC", 120.0}},
                                                   {{"OpisCzynnosci", "Szlifowanie"}, {"CzasNarazeniaC", 240.0}},
                                                   {{"OpisCzynnosci", "Sprzątanie"}, {"CzasNarazeniaC", 120.0}}});
        // X is set to 99, a value no calculation here gives: 0.24 mg at 2 dm3/min over 120 minutes
        // would be 1. If the calculation wrote the sample before stopping, 99 would be gone.
        Values first = sample("1", 0.24);
        first << std::pair{QStringLiteral("X"), QVariant(99.0)};
        const int kept = samples("TPylStCMas", place, rows[0], {first}).value(0);
        samples("TPylStCMas", place, rows[1], {sample("2", 0.48)});
        // A mass of 0 is still a sample, weighed the same before and after; a mass below 0 means
        // no sample row at all.
        if (c.thirdMass >= 0)
            samples("TPylStCMas", place, rows[2], {sample("3", c.thirdMass)});
        onResults(place, [&](StationaryDustResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        const QString expected = QString::fromUtf8(c.message);
        // The single expected text also shows that the calculation stopped at the first fault.
        // Just the case without samples ends with kCheckEnding.
        EXPECT_EQ(script.texts(), QStringList{c.thirdMass < 0 ? expected + kCheckEnding : expected});
        EXPECT_DOUBLE_EQ(ofSample("PYLSTCMAS", kept).toDouble(), 99.0);
        // The first activity had all its data, so an index here would mean that results were
        // written before the third was reached.
        EXPECT_TRUE(stored("PYLSTWYNIKI", "XgC", rows[0]).isNull());
        EXPECT_TRUE(stored("PYLSTZLEC", "XgC", place).isNull());
        EXPECT_TRUE(stored("PYLSTZLEC", "TeC", place).isNull());
    }
}

// With both flows empty the check lets anything pass: no fraction was determined. A respirable
// flow with an activity lacking its respirable time is named in that fraction's grid.
TEST_F(StationaryDustWindows, TheCheckSkipsAFractionWithoutItsFlow)
{
    // One table serves both outcomes: `message` decides what Oblicz returns and which text is
    // expected.
    const struct {
        const char* name;
        QVariant PrzeplywR;
        const char* message;  // nullptr: it passes
    } cases[] = {
        {"both flows empty", QVariant(), nullptr},
        {"a respirable flow", 1.9, "Błąd danych, tabela \"Oznaczenie pyłu respirabilnego\": kolumna 3, wiersz 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.name), {{"PrzeplywR", c.PrzeplywR}});
        // The activity has no samples, an inhalable time of 0 and no respirable time, so it would
        // fail for whichever fraction is looked at.
        activities(place, {{{"OpisCzynnosci", "Bez próbek"}, {"CzasNarazeniaC", 0.0}}});
        // With no flow at all Oblicz returns true, yet there is nothing to write: the index stays
        // null in both cases.
        onResults(place, [&](StationaryDustResultsWindow& r) { EXPECT_EQ(r.Oblicz(), c.message == nullptr); });
        EXPECT_EQ(script.texts(), c.message ? QStringList{QString::fromUtf8(c.message) + kCheckEnding} : QStringList{});
        EXPECT_TRUE(stored("PYLSTZLEC", "XgC", place).isNull());
    }
}

TEST_F(StationaryDustWindows, NieToTheRepeatQuestionWritesNothing)
{
    // An index from before brings the question; its uncertainty is set too, to show that \"Nie\"
    // leaves the whole result alone and not just the text.
    const int place = workplace(QStringLiteral("Ponownie"), {{"PrzeplywC", 2.0}, {"XgC", "7,00"}, {"UXgC", 1.5}});
    const int activity = activities(place, {{{"OpisCzynnosci", "Cięcie"}, {"CzasNarazeniaC", 480.0}}}).value(0);
    const int taken = samples("TPylStCMas", place, activity, {sample("1", 0.24)}).value(0);
    // Read before the window runs, because the sample's X may already have a value from saving;
    // the comparison is with that and not with null.
    const QVariant before = ofSample("PYLSTCMAS", taken);
    script.push(kit::forms::Answer::button(2));
    onResults(place, [&](StationaryDustResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
    EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
    EXPECT_EQ(stored("PYLSTZLEC", "XgC", place).toString(), "7,00");
    EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "UXgC", place).toDouble(), 1.5);
    EXPECT_TRUE(stored("PYLSTWYNIKI", "XgC", activity).isNull());
    EXPECT_EQ(ofSample("PYLSTCMAS", taken), before);
}

// The "..." opens no sample window for a row that is not there or cannot be saved.
TEST_F(StationaryDustWindows, TheEllipsisNeedsASavedActivityRow)
{
    // The two refusals have different texts: one for a grid with no row, one for a row that cannot
    // be posted.
    const struct {
        const char* name;
        bool newRow;  // a row begun without its exposure time
        const char* message;
    } cases[] = {
        {"an empty grid", false, "Przed wprowadzeniem wyników z badań wypełnij wiersz tabeli."},
        {"a row without its time", true,
         "Błąd zapisu wprowadzonych dotychczas danych. Zakończ i zatwierdź wprowadzone dane a następnie naciśnij "
         "przycisk \"Kopiuj wyniki\" jeśli chcesz kopiować wyniki  z innego stanowiska."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.name));
        bool opened = false;
        noisetest::Windows windows;
        windows.on<SampleWindow>("TForm73", [&](SampleWindow&) { opened = true; });
        onResults(
            place,
            [&](StationaryDustResultsWindow& r) {
                if (c.newRow) {
                    QTest::mouseClick(r.AddButton(), Qt::LeftButton);
                    // The description alone is typed. The row exists on the screen but lacks its
                    // time, so saving it on the way to the samples fails.
                    noisetest::typeCell(r.DataGrid(), 0, 0, "Cięcie");
                }
                if (c.newRow) {
                    clickEllipsis(r.DataGrid(), 0, 2);
                    // Queued for the question that the pending row brings when the window closes;
                    // answer 2 drops it, which gives the 0 rows expected below.
                    script.push(kit::forms::Answer::button(2));
                } else {
                    // An empty grid has no cell to show its "..." in: the action itself refuses.
                    try {
                        // Samples throws kit::Error for the missing row. Returning without a throw
                        // is reported as a failure at once.
                        r.Samples(0);
                        ADD_FAILURE() << "no refusal";
                    } catch (const kit::Error& e) {
                        // Passes the error on as a prompt, so its text lands in the script and
                        // both cases are compared the same way.
                        kit::forms::reportError(e);
                    }
                }
            },
            &windows);
        EXPECT_FALSE(opened);
        EXPECT_EQ(script.texts().value(0), QString::fromUtf8(c.message));
        EXPECT_EQ(f.count("PYLSTWYNIKI", "NrPylStZlec", place), 0);
    }
}

// Closing posts a typed flow without asking; a pending activity row brings the question, whose
// "Anuluj" keeps the window and the row.
TEST_F(StationaryDustWindows, TheCloseGuardsOfTheResults)
{
    // `answer` is the button pressed: 1 saves the row, 2 drops it, 3 stays. `rows` is what the
    // activity table holds when all windows are closed.
    const struct {
        const char* name;
        int answer;  // 0: no row pending, no question
        int rows;
        bool staysOpen;
    } cases[] = {{"a flow alone", 0, 0, false}, {"Tak", 1, 1, false}, {"Nie", 2, 0, false}, {"Anuluj", 3, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.name));
        bool open = false;
        QString pending;
        onResults(place, [&](StationaryDustResultsWindow& r) {
            // The flow is typed in every case, so the expectation that it is stored covers the
            // discarded row as well: dropping an activity does not take the workplace's flow with
            // it.
            noisetest::typeInto(qobject_cast<QLineEdit*>(r.Input("PrzeplywR")), "1,9");
            if (c.answer) {
                QTest::mouseClick(r.AddButton(), Qt::LeftButton);
                noisetest::typeCell(r.DataGrid(), 0, 0, "Cięcie");
                noisetest::typeCell(r.DataGrid(), 0, 1, "60");
                script.push(kit::forms::Answer::button(c.answer));
            }
            r.close();
            // Read inside the handler, since the window is gone by the time onResults returns.
            open = r.isVisible();
            if (open) {
                // The field is read from the table's current row, so it also shows that \"Anuluj\"
                // left the table standing on the pending one.
                pending = dm().DatasetNamed(QStringLiteral("TPylStWyniki")).fieldByName("OpisCzynnosci").asString();
                // After \"Anuluj\" the same row asks again; answer 2 lets the window close and
                // leaves 0 rows.
                script.push(kit::forms::Answer::button(2));
                r.close();
            }
        });
        EXPECT_EQ(open, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(pending, "Cięcie");
        }
        // No question for a flow alone, one for \"Tak\" or \"Nie\", and two for \"Anuluj\", which
        // is asked again at the second closing.
        EXPECT_EQ(script.texts().size(), c.answer ? (c.staysOpen ? 2 : 1) : 0);
        EXPECT_DOUBLE_EQ(stored("PYLSTZLEC", "PrzeplywR", place).toDouble(), 1.9);
        EXPECT_EQ(f.count("PYLSTWYNIKI", "NrPylStZlec", place), c.rows);
    }
}

// "Kopiuj wyniki" appends the chosen workplace's activities with both times 0; a workplace
// copied onto itself gains each of its rows once; a row refused part-way stops the paste,
// keeping the rows before it whole and the window open.
TEST_F(StationaryDustWindows, KopiujWynikiAppendsTheActivitiesOfAnEarlierWorkplace)
{
    // The source lasts through all the cases, and the second case adds three rows to it. The third
    // still refuses row 2, because the copies stand after the original rows.
    const int source = workplace(QStringLiteral("Źródło"));
    activities(source, {{{"OpisCzynnosci", "Cięcie"}, {"CzasNarazeniaC", 60.0}, {"CzasNarazeniaR", 30.0}},
                        {{"OpisCzynnosci", "Szlifowanie"}, {"CzasNarazeniaC", 120.0}},
                        {{"OpisCzynnosci", "Sprzątanie"}, {"CzasNarazeniaC", 15.0}}});
    // Each row becomes description|inhalable time|respirable time. A null time gives an empty end,
    // \"Szlifowanie|120|\", and so differs from the 0 a copied row gets.
    auto rowsOf = [&](int place) {
        QStringList out;
        for (const int key : noisetest::keys(dm(), "PYLSTWYNIKI", "NrPylStZlec", place))
            out << stored("PYLSTWYNIKI", "OpisCzynnosci", key).toString() + "|" +
                       stored("PYLSTWYNIKI", "CzasNarazeniaC", key).toString() + "|" +
                       stored("PYLSTWYNIKI", "CzasNarazeniaR", key).toString();
        return out;
    };
    const struct {
        const char* name;
        bool self;
        const char* refused;  // the activity whose row is refused; nullptr: none
        QStringList rows;
        bool staysOpen;
    } cases[] = {
        {"into another workplace", false, nullptr, {"Cięcie|0|0", "Szlifowanie|0|0", "Sprzątanie|0|0"}, false},
        {"onto itself", true, nullptr,
         {"Cięcie|60|30", "Szlifowanie|120|", "Sprzątanie|15|", "Cięcie|0|0", "Szlifowanie|0|0", "Sprzątanie|0|0"},
         false},
        {"a row refused", false, "Szlifowanie", {"Cięcie|0|0"}, true},
    };
    kit::db::Table& rows = dm().DatasetNamed(QStringLiteral("TPylStWyniki"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        // A fresh workplace has no activities, so rowsOf(target) shows the pasted rows alone; for
        // the copy onto itself the originals come first.
        const int target = c.self ? source : workplace(QString::fromLatin1(c.name));
        bool open = false;
        noisetest::Windows windows;
        windows.on<domains::ResultsCopyWindow>("TForm75", [&](domains::ResultsCopyWindow& w) {
            EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla pyłu, pobieranie próbek powietrza metodą stacjonarną.");
            // The number is looked up together with the domain, as the list of sources has both in
            // its key.
            ASSERT_TRUE(w.Sources().locate(QStringLiteral("NrStanowiska;Dziedzina"), {source, QStringLiteral("PS")}));
            if (c.refused)
                rows.beforePost = [&](kit::db::Dataset& d) {
                    // The hook refuses one activity by its description and lets the others
                    // through, which places the failure at row 2 after row 1 has been posted.
                    if (d.fieldByName("OpisCzynnosci").asString() == QString::fromUtf8(c.refused))
                        throw kit::Error(QStringLiteral("Odmowa zapisu."));
                };
            QTest::mouseClick(w.PasteButton(), Qt::LeftButton);
            // Taken off right after the paste, so later posts to this shared table are not
            // refused. It also refers to `c`, which changes with the next case.
            rows.beforePost = nullptr;
            open = w.isVisible();
            // Browse, also after the refusal: the refused row must not stay pending, or closing
            // the results would ask about it.
            EXPECT_EQ(rows.state(), kit::db::DatasetState::Browse);
        });
        onResults(target, [&](StationaryDustResultsWindow& r) { QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton); },
                  &windows);
        EXPECT_EQ(open, c.staysOpen);
        EXPECT_EQ(rowsOf(target), c.rows);
        // The message names the row by its place in the source, counted from 1, and then gives the
        // text of the error thrown by the hook.
        EXPECT_EQ(script.texts(), c.refused ? QStringList{"Nie skopiowano wiersza 2: Odmowa zapisu."} : QStringList{});
    }
}
