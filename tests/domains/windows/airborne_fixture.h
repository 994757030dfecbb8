// The fixture laboratory positioned on the scope line of an airborne domain, every domain
// module registered as the program registers them, and the rows its windows work on.
#pragma once

#include "noise_fixture.h"

#include "core/action_registry.h"
#include "domains/results_window.h"
#include "kit/forms/db_controls.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_grid.h"
#include "shell/program_modules.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>

namespace airbornetest {

// Clicks a choice on its mark, as a person does: the button may stretch far beyond its text.
inline void clickChoice(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Clicks the "..." of a grid's cell as a person does.
inline void clickEllipsis(kit::forms::DbGrid* grid, int row, int column)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    ASSERT_TRUE(grid->ellipsisButton()->isVisible());
    QTest::mouseClick(grid->ellipsisButton(), Qt::LeftButton);
}

// What a thermal results window draws: the cell text navy, `boldTitles` bold in the header with
// their cells plain, the workplace heading's caption navy (and its value, with `navyWorkplace`).
inline void expectThermalEmphasis(domains::ResultsWindow& r, const QStringList& boldTitles, bool navyWorkplace)
{
    const QColor navy(0, 0, 128);
    EXPECT_EQ(r.DataGrid()->palette().color(QPalette::Text), navy);
    const QAbstractItemModel* m = r.DataGrid()->model();
    for (const QString& title : boldTitles) {
        int column = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == title)
                column = c;
        ASSERT_GE(column, 0) << title.toStdString();
        EXPECT_TRUE(m->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold()) << title.toStdString();
        for (const kit::forms::GridColumn& c : r.DataGrid()->columns()) {
            if (c.title == title) {
                EXPECT_FALSE(c.bold) << "its cells plain: " << title.toStdString();
            }
        }
    }
    QLabel* heading = nullptr;
    for (QLabel* l : r.findChildren<QLabel*>())
        if (l->text() == "Wskaźniki narażenia na stanowisku:")
            heading = l;
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->palette().color(QPalette::WindowText), navy);
    EXPECT_EQ(r.Wynik(QStringLiteral("Stanowisko"))->palette().color(QPalette::WindowText) == navy, navyWorkplace);
}

// The personal samplings' toolbar from the left: add, "Oblicz", "Kopiuj wyniki", `own` buttons,
// delete, help, the navigator, "Zamknij"; the workplace's summary above the grids.
inline void expectAddFirstWithSummaryAbove(domains::ResultsWindow& r, const QList<QWidget*>& own)
{
    QList<QWidget*> order;
    order << r.AddButton() << r.ComputeButton() << r.CopyResultsButton() << own;
    if (r.DeleteButton())
        order << r.DeleteButton();
    order << r.HelpButton() << r.Navigator() << r.CloseButton();
    QList<int> lefts;
    QStringList shown;
    for (QWidget* w : order) {
        lefts << w->mapTo(&r, QPoint(0, 0)).x();
        shown << QString::number(lefts.last());
    }
    EXPECT_TRUE(std::adjacent_find(lefts.cbegin(), lefts.cend(), std::greater_equal<int>()) == lefts.cend())
        << "from the left: " << shown.join(' ').toStdString();
    EXPECT_LT(r.Wynik(QStringLiteral("Stanowisko"))->mapTo(&r, QPoint(0, 0)).y(), r.DataGrid()->mapTo(&r, QPoint(0, 0)).y());
}

class AirborneTest : public ::testing::Test {
protected:
    explicit AirborneTest(const QString& code)
    {
        InstallDomains();
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(code));
        methodKey = f.methodByDomain.value(code);
    }
    DataModule& dm() { return f.dm(); }
    QVariant stored(const QString& table, const QString& field, int key)
    {
        return noisetest::stored(dm(), table, field, key);
    }
    // Sets fields of the scope line's method.
    void method(const QList<std::pair<QString, QVariant>>& values)
    {
        for (const auto& [field, value] : values)
            dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k")
                                       .arg(dm().Database1.quoteName(field)),
                                   {{QStringLiteral("v"), value}, {QStringLiteral("k"), methodKey}});
    }
    // A posted workplace of the current scope line with these values besides the required ones.
    int addWorkplace(const QString& dataset, const QString& name, QList<std::pair<QString, QVariant>> values = {})
    {
        kit::db::Table& w = dm().DatasetNamed(dataset);
        const bool open = w.isOpen();
        values << std::pair{QStringLiteral("DataBadan"), QVariant(QDate(2024, 3, 12))}
               << std::pair{QStringLiteral("DataObliczen"), QVariant(QDate(2024, 3, 13))}
               << std::pair{QStringLiteral("Stanowisko"), QVariant(name)}
               << std::pair{QStringLiteral("MiejscePomiarow"), QVariant(QStringLiteral("Hala Ł"))};
        const int key = testsupport::addRecord(w, values);
        if (!open)
            w.close();
        return key;
    }
    // Rows of the detail dataset `rows` under a workplace of `workplaces`, each of these values,
    // appended through the data module as the windows append them; their keys in order.
    QList<int> addRows(const QString& rows, const QString& workplaces, int workplace,
                       const QList<QList<std::pair<QString, QVariant>>>& values)
    {
        kit::db::Table& w = dm().DatasetNamed(workplaces);
        kit::db::Table& d = dm().DatasetNamed(rows);
        const bool open = w.isOpen(), detailOpen = d.isOpen();
        w.open();
        w.locate(QStringLiteral("NumerRec"), workplace);
        QList<int> keys;
        for (const auto& row : values)
            keys << testsupport::addRecord(d, row);
        if (!detailOpen)
            d.close();
        if (!open)
            w.close();
        return keys;
    }

    // Runs the results window `results` of `workplace` from the list `list` of domain `code`; the
    // windows it opens are driven by `more` when given.
    template <class Results>
    void runResults(const char* code, const char* list, const char* results, int workplace,
                    std::function<void(Results&)> act, noisetest::Windows* more = nullptr)
    {
        // One driver of modal windows at a time.
        std::optional<noisetest::Windows> own;
        if (!more)
            own.emplace();
        noisetest::Windows& windows = more ? *more : *own;
        windows.on<domains::WorkplaceListWindow>(list, [&](domains::WorkplaceListWindow& l) {
            ASSERT_TRUE(domains::workplaceTable(l.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            l.EnterResults();
        });
        windows.on<Results>(results, act);
        ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(code)));
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
    int methodKey = 0;
};

}  // namespace airbornetest
