// Cold environments through their windows: the list and description of an MZ scope line, the
// "Tak"/"Nie" choice of a homogeneous environment and its refusal when untouched, the activity
// rows with their readings typed in the readings window, "Oblicz" of IREQ and the wind chill, and
// its stops with nothing written.
#include "airborne_fixture.h"
#include "results_copy_fixture.h"

#include "domains/results_copy_window.h"
#include "domains/thermal/cold/cold_domain.h"
#include "domains/thermal/readings_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QToolButton>
#include <optional>

using airbornetest::clickEllipsis;
using domains::WorkplaceDescriptionWindow;
using domains::WorkplaceListWindow;
using kit::forms::Answer;
using thermal::Height;
using thermal::ReadingsWindow;
using thermal::RowsResultsWindow;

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
    QList<int> rows(int workplace, const QList<Values>& values)
    {
        return addRows(QStringLiteral("TMikZiWyniki"), QStringLiteral("TMikZiZlecenie"), workplace, values);
    }
    // Runs the results window of `workplace` from its list.
    void onResults(int workplace, std::function<void(RowsResultsWindow&)> act, noisetest::Windows* more = nullptr)
    {
        std::optional<noisetest::Windows> own;
        if (!more)
            own.emplace();
        noisetest::Windows& windows = more ? *more : *own;
        windows.on<WorkplaceListWindow>("TForm112", [&](WorkplaceListWindow& list) {
            ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            list.EnterResults();
        });
        windows.on<RowsResultsWindow>("TForm114", act);
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("MZ")));
    }
    QVariant ofRow(const char* field, int key) { return stored(QStringLiteral("MIKZIWYNIKI"), QString::fromLatin1(field), key); }
    QVariant ofPlace(const char* field, int key) { return stored(QStringLiteral("MIKZIZLEC"), QString::fromLatin1(field), key); }
};

// A row of single readings at abdomen height.
Values abdomen(double t, double rh, double va, double m)
{
    auto text = [](double v) { return QString::number(v).replace(u'.', u','); };
    return {{"OpisCzynnosci", QStringLiteral("Kompletacja")}, {"CzasEksp", 60.0}, {"Metabolizm", m},
            {"TgB", text(t)}, {"TaB", text(t)}, {"RHB", text(rh)}, {"VaB", text(va)}};
}

// Types the lists of the visible heights of a readings window and leaves it with "Zamknij".
void typeLists(ReadingsWindow& w, const QStringList& lists)
{
    int i = 0;
    for (const Height h : {Height::G, Height::B, Height::K})
        if (w.List(h)->isVisibleTo(&w))
            noisetest::typeInto(w.List(h), lists.value(i++));
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
}

// The grid's text of a row's field, as the window shows it.
QString shown(RowsResultsWindow& r, int row, const QString& field)
{
    const auto& columns = r.DataGrid()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return r.DataGrid()->model()->index(row, c).data().toString();
    ADD_FAILURE() << "no column " << field.toStdString();
    return {};
}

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
        const QStringList titles{"Stanowisko", "Miejsce pomiarów", "Data badań", "Data obliczeń",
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

// A homogeneous row typed as a person types it, each quantity in the readings window its column
// opens, then "Oblicz": the wind chill, the permitted time and the required insulations of the
// cold environment, the exposure time on the workplace; a second "Oblicz" asks first.
// The rows navy, the indices titled in bold, the insulation in m²·K/W; the footer's labels
// navy and bold.
TEST_F(ColdWindows, TheRowsAreNavyAndTheIndicesTitledInBold)
{
    const int place = workplace(QStringLiteral("Chłodnia"));
    onResults(place, [&](RowsResultsWindow& r) {
        airbornetest::expectThermalEmphasis(
            r, {QStringLiteral("Wskaźnik IREQm [clo]"), QStringLiteral("Wskaźnik twc [st.C]")}, false);
        QStringList titles;
        for (int c = 0; c < r.DataGrid()->model()->columnCount(); ++c)
            titles << r.DataGrid()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(titles.contains("Wskaźnik IREQm [m²·K/W]") && titles.contains("U (IREQ) [m²·K/W]")) << titles.join('|').toStdString();
        // The footer's captions and units navy and bold, its values bold.
        for (const char* caption :
             {"Wskaźniki narażenia na stanowisku:", "Wskaźnik PMV", "Czas ekspozycji", "min",
              "Wskaźnik izolacyjności termicznej odzieży", "clo", "Przenikalność pary wodnej", "l/m2s"}) {
            QLabel* label = nullptr;
            for (QLabel* l : r.findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(caption))
                    label = l;
            ASSERT_NE(label, nullptr) << caption;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << caption;
            EXPECT_TRUE(label->font().bold()) << caption;
        }
        for (const char* field : {"Stanowisko", "PMV", "Te", "Icl", "PrzenikalnoscPary"}) {
            ASSERT_NE(r.Wynik(QString::fromLatin1(field)), nullptr) << field;
            EXPECT_TRUE(r.Wynik(QString::fromLatin1(field))->font().bold()) << field;
        }
        QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
    });
}

TEST_F(ColdWindows, OneRowTypedInTheWindowsGivesItsIndices)
{
    const struct {
        const char* t;
        const char* rh;
        const char* va;
        const char* m;
        QStringList expected;  // Twc, Tdop, IREQm, IREQn, Iclm, Icln; empty: not checked
    } cases[] = {
        {"-10", "80", "1", "150", {"-13,2", "Ekspozycja ciągła", "1,57", "1,87", "1,77", "2,13"}},
        {"-20", "70", "3", "100", {"-29,4", "257,7"}},
    };
    const QStringList fields{"Twc", "Tdop", "IREQm", "IREQn", "Iclm", "Icln"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.t));
        noisetest::Windows windows;
        QList<int> quantities;
        QStringList units;
        windows.on<ReadingsWindow>("TForm115", [&](ReadingsWindow& w) {
            quantities << w.Wielkosc();
            units << w.Unit(Height::B)->text();
            EXPECT_FALSE(w.List(Height::G)->isVisibleTo(&w));
            EXPECT_FALSE(w.List(Height::K)->isVisibleTo(&w));
            const char* lists[] = {nullptr, c.t, c.rh, c.t, c.va};
            typeLists(w, {QString::fromLatin1(lists[w.Wielkosc()])});
        });
        onResults(
            place,
            [&](RowsResultsWindow& r) {
                EXPECT_EQ(r.windowTitle(),
                          "Środowiska zimne- wyznaczanie i interpretacja stresu termicznego - wyniki badań");
                // The indices of the assessment stand out by their titles.
                const auto* titles = r.DataGrid()->model();
                for (const auto& [column, bold] : {std::pair{10, true}, {11, false}, {15, true}, {17, true}, {18, false}})
                    EXPECT_EQ(titles->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), bold)
                        << titles->headerData(column, Qt::Horizontal).toString().toStdString();
                QTest::mouseClick(r.AddButton(), Qt::LeftButton);
                noisetest::typeCell(r.DataGrid(), 0, 0, "Kompletacja");
                noisetest::typeCell(r.DataGrid(), 0, 1, "6x0.");  // the letter and the stop are refused
                noisetest::typeCell(r.DataGrid(), 0, 2, QString::fromLatin1(c.m));
                for (int column : {3, 4, 5, 6})
                    clickEllipsis(r.DataGrid(), 0, column);
                QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
                for (int i = 0; i < c.expected.size(); ++i)
                    EXPECT_EQ(shown(r, 0, fields[i]), c.expected[i]) << fields[i].toStdString();
                EXPECT_EQ(r.Wynik("Te")->text(), "60");
                EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
                script.push(Answer::button(2));  // "Nie" to the repeat question
                EXPECT_FALSE(r.Oblicz());
                EXPECT_EQ(script.texts(), QStringList{"Wykonać ponownie obliczenia ?"});
                QTest::mouseClick(r.CloseButton(), Qt::LeftButton);
            },
            &windows);
        EXPECT_EQ(quantities, (QList<int>{1, 3, 2, 4})) << "tg, ta, RH, va";
        EXPECT_EQ(units, (QStringList{"<sup>o</sup>C", "<sup>o</sup>C", "%", "m/s"}));
        const int row = noisetest::keys(dm(), "MIKZIWYNIKI", "NrMZZlec", place).value(0);
        EXPECT_DOUBLE_EQ(ofRow("CzasEksp", row).toDouble(), 60.0);
        EXPECT_EQ(ofRow("TaB", row).toString(), QString::fromLatin1(c.t));
        EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 60.0);
    }
}

// A reading that is no number, an IREQ that cannot be solved (a warm row) and an air permeability
// whose logarithm has no value stop "Oblicz" with their message; nothing is written, neither the
// results of the rows before nor the workplace's exposure time.
TEST_F(ColdWindows, WhatStopsTheCalculationWritesNothing)
{
    const struct {
        const char* name;
        bool homogeneous;
        Values bad;           // changes the second row
        double permeability;
        const char* message;  // the shown text begins with it
    } cases[] = {
        {"no number", true, {{"TaB", "25-26"}}, 8.0,
         "'25-26' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Brzuch:\" okna \"Wyniki pomiarów - "
         "temperatura powietrza ta\"."},
        {"a lone minus at the ankles", false, {{"VaK", "-"}}, 8.0,
         "'-' nie jest poprawną wartością liczbową. Wiersz 2, lista \"Kostki nóg:\" okna \"Wyniki pomiarów - "
         "prędkości powietrza va\"."},
        {"warm and homogeneous", true, {{"TgB", "25"}, {"TaB", "25"}, {"Metabolizm", 200.0}}, 8.0,
         "AAAProblemy z obliczeniem IREQmin"},
        {"warm", false,
         {{"TgG", "25"}, {"TgB", "25"}, {"TgK", "25"}, {"TaG", "25"}, {"TaB", "25"}, {"TaK", "25"}, {"Metabolizm", 200.0}},
         8.0, "Problemy z obliczeniem IREQmin"},
        {"no air permeability", true, {}, 0.0, "Przenikalność pary wodnej musi być większa od 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(QString::fromLatin1(c.name),
                                    {{"SrodowiskoJednorodne", c.homogeneous}, {"PrzenikalnoscPary", c.permeability},
                                     {"Te", 45.0}});
        Values good = abdomen(-10, 80, 1, 150);
        good << std::pair{QStringLiteral("Twc"), QVariant(1.0)};
        if (!c.homogeneous)
            for (const char* h : {"G", "K"})
                for (const auto& [q, reading] : {std::pair{"Tg", "-10"}, {"Ta", "-10"}, {"RH", "80"}, {"Va", "1"}})
                    good << std::pair{QLatin1String(q) + QLatin1String(h), QVariant(QString::fromLatin1(reading))};
        Values bad = good;
        for (const auto& [field, value] : c.bad)
            bad << std::pair{field, value};
        const QList<int> keys = rows(place, {good, bad});
        script.push(Answer::button(1));  // "Tak" to the repeat question: the workplace holds a time
        onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        ASSERT_EQ(script.texts().size(), 2) << script.texts().join(" | ").toStdString();
        EXPECT_EQ(script.texts().value(0), "Wykonać ponownie obliczenia ?");
        EXPECT_TRUE(script.texts().value(1).startsWith(QString::fromUtf8(c.message))) << script.texts().value(1).toStdString();
        for (int key : keys)
            EXPECT_DOUBLE_EQ(ofRow("Twc", key).toDouble(), 1.0);
        EXPECT_TRUE(ofRow("IREQm", keys[0]).isNull());
        EXPECT_DOUBLE_EQ(ofPlace("Te", place).toDouble(), 45.0);
    }
}

// Three heights in the cold window weigh the abdomen twice: G 30, B 32 and 34, K 31 give 31.75.
TEST_F(ColdWindows, TheReadingsWindowWeighsTheAbdomenTwice)
{
    const int place = workplace(QStringLiteral("Trzy wysokości"), {{"SrodowiskoJednorodne", false}});
    rows(place, {abdomen(-10, 80, 1, 150)});
    noisetest::Windows windows;
    windows.on<ReadingsWindow>("TForm115", [&](ReadingsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Wyniki pomiarów - temperatura poczernionej kuli tg");
        EXPECT_TRUE(w.List(Height::G)->isVisibleTo(&w));
        typeLists(w, {"30", "32; 34", "31"});
        EXPECT_FALSE(w.isVisible());
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            clickEllipsis(r.DataGrid(), 0, 3);
            EXPECT_DOUBLE_EQ(dm().DatasetNamed(QStringLiteral("TMikZiWyniki")).fieldByName(QStringLiteral("Tg")).asFloat(),
                             31.75);
            EXPECT_EQ(shown(r, 0, QStringLiteral("Tg")), "31,75");
            dm().DatasetNamed(QStringLiteral("TMikZiWyniki")).cancel();
        },
        &windows);
}

// "Kopiuj wyniki" opens the copy of the thermal environments; an earlier cold workplace's rows
// arrive with their readings and metabolic rate and without results, and "Oblicz" evaluates them.
TEST_F(ColdWindows, KopiujWynikiAppendsTheRowsOfAnEarlierWorkplace)
{
    const int source = workplace(QStringLiteral("Rampa"));
    Values row = abdomen(-10, 80, 1, 150);
    row << std::pair{QStringLiteral("Twc"), QVariant(1.0)};
    rows(source, {row});
    const int target = workplace(QStringLiteral("Nowa rampa"));
    noisetest::Windows windows;
    bool copied = false;
    windows.on<domains::ResultsCopyWindow>("TForm107", [&](domains::ResultsCopyWindow& w) {
        copytest::choose(w, QStringLiteral("MZ"), source);
        copied = w.Wklej();
    });
    onResults(
        target,
        [&](RowsResultsWindow& r) {
            QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton);
            ASSERT_TRUE(copied) << script.texts().join(" | ").toStdString();
            ASSERT_EQ(r.DataGrid()->model()->rowCount(), 1);
            EXPECT_EQ(shown(r, 0, QStringLiteral("OpisCzynnosci")), "Kompletacja");
            EXPECT_EQ(shown(r, 0, QStringLiteral("Metabolizm")), "150");
            EXPECT_EQ(shown(r, 0, QStringLiteral("Twc")), "");
            EXPECT_TRUE(r.Oblicz());
            EXPECT_EQ(shown(r, 0, QStringLiteral("Twc")), "-13,2");
        },
        &windows);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(ofPlace("Te", target).toDouble(), 60.0);
}
