// Every registered domain's results window, on a desktop screen: it opens showing its work (each
// grid at least five rows high and its last column whole, inside the window and beside its scroll
// bar), and each add button puts the typing into the new row's first editable cell.
#include "noise_fixture.h"

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/results_window.h"
#include "domains/workplace_description_window.h"
#include "kit/forms/window_size.h"
#include "shell/program_modules.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

namespace {

// What a person sees of a grid as its window opens.
struct GridSight {
    QString name;
    int rows;       // whole rows its viewport shows
    int lastRight;  // the right edge of its last column, from the viewport's left
    int viewport;   // the viewport's width
    int rightInWindow;
    int windowWidth;
};

QList<GridSight> sightOf(QWidget& window)
{
    QList<GridSight> out;
    for (kit::forms::DbGrid* g : window.findChildren<kit::forms::DbGrid*>()) {
        if (!g->isVisibleTo(&window))
            continue;
        const QHeaderView* titles = g->horizontalHeader();
        int last = titles->count() - 1;
        while (last > 0 && titles->isSectionHidden(last))
            --last;
        out << GridSight{g->objectName(),
                         g->viewport()->height() / g->verticalHeader()->defaultSectionSize(),
                         last >= 0 ? titles->sectionPosition(last) + titles->sectionSize(last) : 0,
                         g->viewport()->width(),
                         g->mapTo(&window, QPoint(g->width(), 0)).x(),
                         window.width()};
    }
    return out;
}

class ResultsWindows : public noisetest::NoiseTest {
protected:
    // Opens the results window of every registered domain with windows over one new workplace
    // (room, installation) of its scope line, runs `act` on it and closes it; how many opened.
    // A window it opens in turn runs `opened` and closes.
    int eachResultsWindow(const std::function<void(QDialog&)>& act,
                          const std::function<void(QDialog&)>& opened = [](QDialog&) {})
    {
        dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
        InstallModules();
        int count = 0;
        for (const domains::DomainModule& m : domains::registeredDomains()) {
            if (!m.descriptor || !m.openList)
                continue;
            SCOPED_TRACE(m.code.toStdString());
            domains::DomainDescriptor& d = *m.descriptor;
            if (!dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value(m.code))) {
                ADD_FAILURE() << "no scope line";
                continue;
            }
            kit::db::Table& place = domains::workplaceTable(d);
            place.open();
            place.append();
            // What the description requires, filled in.
            for (kit::db::Field* field : place.fields()) {
                if (!field->isRequired() || !field->isNull() || field->isReadOnly())
                    continue;
                switch (field->type()) {
                case kit::db::FieldType::Text: field->setValue(QStringLiteral("Hala Ł")); break;
                case kit::db::FieldType::Date: field->setValue(QDate(2024, 3, 12)); break;
                default: field->setValue(1); break;
                }
            }
            place.post();
            QString name;
            testsupport::ModalDriver driver([&](QDialog& window) {
                if (name.isEmpty()) {
                    name = window.objectName();
                    SCOPED_TRACE(name.toStdString());
                    act(window);
                } else {
                    SCOPED_TRACE((name + QStringLiteral(" > ") + window.objectName()).toStdString());
                    opened(window);
                }
                script.push(kit::forms::Answer::button(2));  // rows left in editing are given up
                window.close();
            });
            // The clothing's results stand in its description window.
            (d.openResults ? d.openResults : d.openDescription)();
            place.close();
            EXPECT_FALSE(name.isEmpty());
            count += name.isEmpty() ? 0 : 1;
        }
        return count;
    }
};

}  // namespace

// Columns the screen cannot hold side by side (the 20 of the cold environments) are narrowed, their
// titles wrapped; every window's boxes and grids fit the screen's height, five rows to each grid.
TEST_F(ResultsWindows, EachOpensWithFiveRowsAndEveryColumnOfEachGridInSight)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int opened = eachResultsWindow([&](QDialog& window) {
        EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_LE(window.height(), screen.height());
        const QList<GridSight> sights = sightOf(window);
        EXPECT_FALSE(sights.isEmpty());
        for (const GridSight& s : sights) {
            SCOPED_TRACE(s.name.toStdString());
            EXPECT_LE(s.rightInWindow, s.windowWidth);
            EXPECT_GE(s.rows, kit::forms::kShownRows) << window.objectName().toStdString();
            EXPECT_LE(s.lastRight, s.viewport);
        }
    });
    EXPECT_GE(opened, 18);
}

TEST_F(ResultsWindows, EachAddButtonPutsTheTypingIntoTheNewRowsFirstEditableCell)
{
    int added = 0;
    eachResultsWindow([&](QDialog& window) {
        auto* r = dynamic_cast<domains::ResultsWindow*>(&window);
        if (!r)
            return;  // a window of its own, without the family's add button
        const struct {
            QToolButton* add;
            kit::forms::DbGrid* grid;
        } adds[] = {{r->AddButton(), r->DataGrid()}, {r->SecondAddButton(), r->SecondGrid()}};
        for (const auto& a : adds) {
            if (!a.add || !a.grid || !a.add->isVisibleTo(r))
                continue;
            // A saved row, its last cell current: where the focus was says nothing of the new row.
            kit::db::Dataset& rowsSet = *a.grid->dataSource()->dataset();
            try {
                rowsSet.append();
                rowsSet.post();
            } catch (const std::exception&) {
                rowsSet.cancel();  // a row that needs its values: the grid stays empty
            }
            const int rows = a.grid->model()->rowCount();
            if (rows > 0)
                a.grid->setCurrentIndex(a.grid->model()->index(rows - 1, a.grid->model()->columnCount() - 1));
            r->CloseButton()->setFocus();
            QTest::mouseClick(a.add, Qt::LeftButton);
            ASSERT_EQ(a.grid->model()->rowCount(), rows + 1) << script.texts().join(u'|').toStdString();
            EXPECT_EQ(QApplication::focusWidget(), a.grid);
            const QModelIndex at = a.grid->currentIndex();
            EXPECT_EQ(at.row(), rows);
            int first = 0;
            while (first < a.grid->model()->columnCount() &&
                   (a.grid->isColumnHidden(first) ||
                    !(a.grid->model()->flags(a.grid->model()->index(rows, first)) & Qt::ItemIsEditable)))
                ++first;
            EXPECT_EQ(at.column(), first);
            rowsSet.cancel();
            ++added;
        }
    });
    EXPECT_GE(added, 18);
}

// "Kopiuj wyniki" opens its copy window with every column of its lists in sight.
TEST_F(ResultsWindows, EachCopyOfResultsOpensWithEveryColumnInSight)
{
    QStringList copies;
    eachResultsWindow(
        [](QDialog& window) {
            auto* r = dynamic_cast<domains::ResultsWindow*>(&window);
            if (r && r->CopyResultsButton()->isVisibleTo(r))
                QTest::mouseClick(r->CopyResultsButton(), Qt::LeftButton);
        },
        [&](QDialog& copy) {
            copies << copy.objectName();
            EXPECT_TRUE(copy.windowFlags() & Qt::WindowMaximizeButtonHint);
            // The lower list of a copy is disabled and still scrolls.
            for (const GridSight& s : sightOf(copy)) {
                SCOPED_TRACE(s.name.toStdString());
                EXPECT_LE(s.lastRight, s.viewport);
                EXPECT_LE(s.rightInWindow, s.windowWidth);
            }
            for (kit::forms::DbGrid* g : copy.findChildren<kit::forms::DbGrid*>())
                EXPECT_TRUE(g->horizontalScrollBar()->isEnabled());
        });
    copies.removeDuplicates();
    EXPECT_GE(copies.size(), 10) << copies.join(u' ').toStdString();
}

// "Kopiuj opis" opens its list of descriptions with every column in sight, the domain's name of
// the rooms' copy included.
TEST_F(ResultsWindows, TheCopiesOfDescriptionsOpenWithEveryColumnInSight)
{
    InstallModules();
    for (const char* code : {"HS", "OS", "OE"}) {
        SCOPED_TRACE(code);
        const domains::DomainModule* m = domains::registeredDomain(QString::fromLatin1(code));
        ASSERT_TRUE(m && m->descriptor);
        ASSERT_TRUE(dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value(QString::fromLatin1(code))));
        QString opened;
        testsupport::ModalDriver driver([&](QDialog& copy) {
            opened = copy.objectName();
            for (const GridSight& s : sightOf(copy)) {
                SCOPED_TRACE(s.name.toStdString());
                EXPECT_LE(s.lastRight, s.viewport);
                EXPECT_LE(s.rightInWindow, s.windowWidth);
            }
            copy.close();
        });
        domains::WorkplaceDescriptionWindow description(*m->descriptor);
        description.CopyDescription()->click();
        description.close();
        EXPECT_FALSE(opened.isEmpty());
    }
}
