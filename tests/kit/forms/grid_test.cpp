#include "forms_fixture.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/striped_rows.h"
#include "kit/forms/window_size.h"
#include "support/typing.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QToolButton>
#include <cstdlib>

namespace {

using namespace formstest;
using kit::forms::DbGrid;
using kit::forms::GridColumn;

const QColor stripe(208, 211, 238);

class GridTest : public FormsFixture {
protected:
    DbGrid* grid(bool readOnly = true, QList<GridColumn> columns = {})
    {
        if (columns.isEmpty())
            columns = {{"Nazwa", "Nazwa skrócona", 200}, {"Wartosc", "", 90}, {"Data", "Data", 100}};
        auto* g = place(new DbGrid);
        g->setColumns(columns);
        g->setReadOnly(readOnly);
        g->setDataSource(recordsSource.get());
        QCoreApplication::processEvents();
        return g;
    }
    static QPoint cellCentre(DbGrid* g, int row, int column)
    {
        return g->visualRect(g->model()->index(row, column)).center();
    }
    static void click(DbGrid* g, int row, int column)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, column));
    }
    // A cell editor has the focus.
    static bool editorOpen(DbGrid* g)
    {
        QWidget* w = QApplication::focusWidget();
        return w && w != g && g->isAncestorOf(w);
    }
    // Typing into a cell of an editable grid, ended with Enter.
    void typeIntoCell(DbGrid* g, int row, int column, const QString& text)
    {
        focus(g);
        click(g, row, column);
        typeKeys(text);
        pressKey(Qt::Key_Return);
    }
    // The colour of a cell's background, away from its text.
    static QColor background(DbGrid* g, int row)
    {
        const QImage image = g->viewport()->grab().toImage();
        const QRect cell = g->visualRect(g->model()->index(row, 0));
        return image.pixelColor(cell.right() - 4, cell.center().y());
    }
};

TEST_F(GridTest, ShowsItsColumnsWithTitlesWidthsAndDisplayTexts)
{
    DbGrid* g = grid();
    QAbstractItemModel* m = g->model();
    ASSERT_EQ(m->columnCount(), 3);
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Nazwa skrócona"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Wartosc");  // no title: the field's label
    EXPECT_EQ(m->index(0, 1).data().toString(), "85,26");
    EXPECT_EQ(m->index(1, 2).data().toString(), "");  // an empty date stays empty
    EXPECT_EQ(m->index(2, 2).data().toString(), "31.12.2023");
    EXPECT_EQ(g->columnWidth(0), 200);
    EXPECT_EQ(g->columnWidth(2), 100);
    records->refresh();  // the model is read again: the widths stay
    EXPECT_EQ(g->columnWidth(0), 200);
    EXPECT_EQ(g->fieldAt(1)->name(), "Wartosc");
}

// A designed width is for the font it was drawn with: a title that needs more gets what it
// needs, in the font the grid has when its rows are read again.
TEST_F(GridTest, AColumnTooNarrowForItsTitleTakesWhatTheTitleNeedsInTheGridsFont)
{
    DbGrid* g = grid(true, {{"Nazwa", "Nazwa skrócona klienta", 20}, {"Wartosc", "W", 90}});
    QHeaderView* header = g->horizontalHeader();
    const int needed = g->columnWidth(0);
    EXPECT_GT(needed, 20);
    EXPECT_EQ(needed, header->sectionSizeHint(0));
    QFont larger = g->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    g->setFont(larger);
    records->refresh();
    EXPECT_GT(g->columnWidth(0), needed);
    EXPECT_EQ(g->columnWidth(0), header->sectionSizeHint(0));
    EXPECT_EQ(g->columnWidth(1), 90);
}

// The row numbers are measured once per text and font: the header must still be as wide as a
// plain header measuring every number afresh, as rows come and go and the font changes.
TEST_F(GridTest, TheRowHeaderIsAsWideAsItsNumbersInItsFont)
{
    DbGrid* g = grid();
    auto plainWidth = [g] {
        QHeaderView plain(Qt::Vertical);
        plain.setModel(g->model());
        plain.setFont(g->verticalHeader()->font());
        return plain.sizeHint().width();
    };
    const int one = g->verticalHeader()->sizeHint().width();
    EXPECT_EQ(one, plainWidth());
    for (int i = 0; i < 10; ++i)
        addRecord("Kolejny", i, QDate(), QVariant(), QVariant());
    records->refresh();
    ASSERT_EQ(g->model()->rowCount(), 13);
    const int two = g->verticalHeader()->sizeHint().width();
    EXPECT_GT(two, one);
    EXPECT_EQ(two, plainWidth());
    QFont larger = g->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    g->setFont(larger);
    records->refresh();
    EXPECT_GT(g->verticalHeader()->sizeHint().width(), two);
    EXPECT_EQ(g->verticalHeader()->sizeHint().width(), plainWidth());
    for (int i = 0; i < 10; ++i) {
        records->last();
        records->remove();
    }
    records->refresh();
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->verticalHeader()->sizeHint().width(), plainWidth());
}

TEST_F(GridTest, CurrentRowFollowsTheDataset)
{
    DbGrid* g = grid();
    QSignalSpy moved(g, &DbGrid::currentRecordChanged);
    EXPECT_EQ(g->currentIndex().row(), 0);
    records->setRecNo(3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentRecord(), 2);
    EXPECT_TRUE(g->selectionModel()->isRowSelected(2, {}));
    records->first();
    EXPECT_EQ(g->currentIndex().row(), 0);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0][0].toInt(), 2);
    EXPECT_EQ(moved[1][0].toInt(), 0);
}

TEST_F(GridTest, ClicksAndKeysMoveTheDataset)
{
    DbGrid* g = grid();
    focus(g);
    click(g, 1, 0);
    EXPECT_EQ(records->recNo(), 2);
    EXPECT_EQ(value("Nazwa").toString(), "Drugi");
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(records->recNo(), 3);
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(records->recNo(), 1);
    EXPECT_TRUE(g->selectionModel()->isRowSelected(0, {}));
}

// Rows read again in place (here by a filter) leave the grid as a reset of its model leaves it: the
// dataset's record current, selected and in sight in the first column, as many rows and as long a
// scroll as a grid made afresh over them, the columns as designed; the rows going move no record.
TEST_F(GridTest, RowsReadAgainLeaveTheGridAsAResetLeavesIt)
{
    for (int i = 0; i < 37; ++i)
        addRecord("Kolejny", i, QDate(), QVariant(), QVariant());
    records->first();
    DbGrid* g = grid();
    g->setFixedHeight(150);
    QSignalSpy reset(g->model(), &QAbstractItemModel::modelReset);
    records->setRecNo(38);
    g->setCurrentIndex(g->model()->index(37, 1));
    QCoreApplication::processEvents();
    ASSERT_EQ(records->recNo(), 38);
    ASSERT_GT(g->verticalScrollBar()->value(), 0);

    records->setFilter(kit::db::Filter::compare(QStringLiteral("Wartosc"), kit::db::Filter::Op::Lt, 23));
    records->setFiltered(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(records->recNo(), 1);
    ASSERT_EQ(records->recordCount(), 25);
    EXPECT_EQ(g->model()->rowCount(), 25);
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 0));
    EXPECT_TRUE(g->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(g->columnWidth(0), 200);

    DbGrid* fresh = grid();
    fresh->setFixedHeight(150);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->verticalScrollBar()->maximum(), fresh->verticalScrollBar()->maximum());
    EXPECT_GT(g->verticalScrollBar()->maximum(), 0);

    records->setRecNo(20);
    records->setFiltered(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->model()->rowCount(), 40);
    EXPECT_EQ(g->currentIndex().row(), records->recNo() - 1);
    EXPECT_EQ(g->verticalScrollBar()->maximum(), fresh->verticalScrollBar()->maximum());
}

// The scroll bar is repainted when it would look otherwise, and only then: a bar left unpainted
// looks as the bar drawn afresh does.
TEST_F(GridTest, TheScrollBarIsRepaintedOnlyWhenItsLookChanges)
{
    DbGrid* g = grid();
    g->setFixedHeight(150);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar* bar = g->verticalScrollBar();
    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            n += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    QCoreApplication::processEvents();
    bar->setPageStep(10);
    bar->setRange(0, 300);
    QCoreApplication::processEvents();
    const QImage before = bar->grab().toImage();
    bar->installEventFilter(&paints);

    bar->setRange(0, 301);  // the handle at its least length, at the start: as it was
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.n, 0);
    bar->removeEventFilter(&paints);
    EXPECT_EQ(bar->grab().toImage(), before);
    bar->installEventFilter(&paints);

    bar->setValue(150);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.n, 0);
    bar->removeEventFilter(&paints);
    EXPECT_NE(bar->grab().toImage(), before);
}

TEST_F(GridTest, DoubleClickTellsTheWindowAfterMovingThere)
{
    DbGrid* g = grid();
    QSignalSpy doubleClicked(g, &DbGrid::recordDoubleClicked);
    // A person's double click: a press and release, then the double click.
    click(g, 2, 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 1));
    EXPECT_EQ(doubleClicked.size(), 1);
    EXPECT_EQ(records->recNo(), 3);
    EXPECT_EQ(state(), DatasetState::Browse);  // a read-only grid edits nothing
}

TEST_F(GridTest, OddRecordNumbersAreStripedUnlessSelected)
{
    DbGrid* g = grid();
    g->setStripeColour(stripe);
    auto* delegate = qobject_cast<kit::forms::StripedRowsDelegate*>(g->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->backgroundFor(g->model()->index(2, 0), false), stripe);
    EXPECT_FALSE(delegate->backgroundFor(g->model()->index(1, 0), false).isValid());

    const QColor selected = background(g, 0);
    EXPECT_NE(selected, stripe);  // the first row is current: the selection colour
    EXPECT_EQ(selected, g->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(background(g, 2), stripe);
    EXPECT_NE(background(g, 1), stripe);

    g->setStripeColour(QColor());
    EXPECT_NE(background(g, 2), stripe);
}

// A cell of text that fits on a line is drawn with its text laid out once: it must look exactly as
// the style draws it, in every state a cell takes; any other cell is left to the style.
TEST_F(GridTest, ATextCellLooksAsTheStyleDrawsIt)
{
    DbGrid* g = grid();
    if (qstrcmp(g->style()->metaObject()->className(), "QFusionStyle") != 0)
        GTEST_SKIP() << "drawn apart only in the Fusion style";
    const QString fits = QString::fromUtf8("Element odzieży nr 12, opis wełniany");
    auto option = [&](QStyle::State state, const QString& text, Qt::Alignment alignment, bool bold) {
        QStyleOptionViewItem o;
        o.initFrom(g->viewport());
        o.widget = g;
        o.rect = QRect(3, 2, 260, g->rowHeight(0));
        o.state = QStyle::State_Enabled | QStyle::State_Active | state;
        o.font = g->font();
        o.font.setBold(bold);
        o.fontMetrics = QFontMetrics(o.font);
        o.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
        o.showDecorationSelected = true;
        o.text = text;
        o.displayAlignment = alignment;
        o.textElideMode = Qt::ElideRight;
        return o;
    };
    auto paint = [&](const QStyleOptionViewItem& o, bool byStyle, bool* drawn = nullptr) {
        QImage image(270, o.rect.bottom() + 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        if (byStyle)
            g->style()->drawControl(QStyle::CE_ItemViewItem, &o, &p, g);
        else if (drawn)
            *drawn = kit::forms::paintTextCell(p, o);
        return image;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const struct {
        const char* what;
        QStyle::State state;
        QString text;
        Qt::Alignment alignment;
        bool bold;
    } cells[] = {
        {"plain", {}, fits, left, false},
        {"selected", QStyle::State_Selected, fits, left, false},
        {"selected with the focus", QStyle::State_Selected | QStyle::State_HasFocus, fits, left, false},
        {"in an inactive window", QStyle::State_Selected, fits, left, false},
        {"being edited", QStyle::State_Editing, fits, left, false},
        {"a number to the right", {}, QStringLiteral("85,26"), Qt::AlignRight | Qt::AlignVCenter, false},
        {"bold", {}, fits, left, true},
        {"empty", QStyle::State_HasFocus, QString(), left, false},
    };
    for (const auto& c : cells) {
        QStyleOptionViewItem o = option(c.state, c.text, c.alignment, c.bold);
        if (QByteArray(c.what) == "in an inactive window")
            o.state &= ~QStyle::State_Active;
        bool drawn = false;
        const QImage ours = paint(o, false, &drawn);
        EXPECT_TRUE(drawn) << c.what;
        EXPECT_EQ(ours, paint(o, true)) << c.what;
    }
    for (const QString& apart : {fits + fits, fits + QChar::LineSeparator + fits}) {
        bool drawn = true;
        paint(option({}, apart, left, false), false, &drawn);
        EXPECT_FALSE(drawn) << "a text too long for its cell, or of two lines";
    }
    QProxyStyle* proxy = new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    proxy->setParent(g);
    g->setStyle(proxy);
    bool drawn = true;
    paint(option({}, fits, left, false), false, &drawn);
    EXPECT_FALSE(drawn) << "another style draws its own cells";
}

TEST_F(GridTest, ReadOnlyGridSelectsRowsAndTakesNoTyping)
{
    DbGrid* g = grid();
    focus(g);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    QTest::keyClicks(g, "12");
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, EditableGridWritesTypedTextAndPostsWhenLeavingTheRow)
{
    DbGrid* g = grid(false);
    typeIntoCell(g, 0, 1, "3,5");
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 3.5);
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), "3,50");
    click(g, 1, 1);
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_EQ(records->recNo(), 2);
    records->first();
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 3.5);
}

TEST_F(GridTest, EditableGridReportsATextThatIsNoValue)
{
    DbGrid* g = grid(false);
    typeIntoCell(g, 0, 1, "x1");
    EXPECT_EQ(errors().size(), 1);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 85.255);
}

// A number typed into a cell with the decimal point is the number typed; one that is still no
// number is refused naming the column as its title reads, and stays in its cell with the cursor,
// so that the next keys correct it rather than land in the next column.
struct TypedCell {
    const char* keys;
    bool keypad;
    QVariant stored;  // invalid: refused
};

class TypedCells : public GridTest, public ::testing::WithParamInterface<TypedCell> {};

TEST_P(TypedCells, TheDecimalPointIsTheCommaAndABadNumberStaysInItsCell)
{
    const TypedCell& c = GetParam();
    DbGrid* g = grid(false, {{"Nazwa", "Nazwa skrócona", 200}, {"Wartosc", "Masa m1 [mg]", 90}, {"Ilosc", "Ilość", 90}});
    focus(g);
    click(g, 0, 1);
    testsupport::typeNumberKeys(g, QString::fromUtf8(c.keys), c.keypad);
    pressKey(Qt::Key_Tab);
    if (c.stored.isValid()) {
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_EQ(value("Wartosc"), c.stored);
        EXPECT_EQ(g->currentIndex().column(), 2);
        return;
    }
    const QString typed = QString::fromUtf8(c.keys).replace(QLatin1Char('.'), QLatin1Char(','));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0],
              QStringLiteral("\"%1\" nie jest poprawną liczbą. Popraw wartość w polu \"Masa m1 [mg]\".").arg(typed));
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 1));
    ASSERT_TRUE(editorOpen(g));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), typed);
    // The next keys put it right in the same cell.
    editor->selectAll();
    typeKeys("7,25");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 7.25);
    EXPECT_TRUE(value("Ilosc").isNull());
    EXPECT_EQ(g->currentIndex().column(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedCells,
                         ::testing::Values(TypedCell{"3.5", false, 3.5}, TypedCell{"18.244", true, 18.244},
                                           TypedCell{"2.5.1", false, QVariant()}, TypedCell{"2OO", false, QVariant()},
                                           TypedCell{"0.4x", true, QVariant()}));

TEST_F(GridTest, APostTakesTheTextOfAnOpenCellEditor)
{
    DbGrid* g = grid(false);
    focus(g);
    click(g, 0, 1);
    typeKeys("4,5");  // the editor stays open
    EXPECT_TRUE(editorOpen(g));
    EXPECT_EQ(state(), DatasetState::Edit);  // typing started the edit: a navigator can post
    records->post();
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_DOUBLE_EQ(value("Wartosc").toDouble(), 4.5);
    EXPECT_FALSE(editorOpen(g));

    click(g, 1, 1);
    typeKeys("4x5");
    EXPECT_THROW(records->post(), InvalidValueError);
    EXPECT_EQ(state(), DatasetState::Edit);
}

// A record cancelled while a cell editor is open (a navigator's or a window's cancel) loses the
// typed text for good: the editor goes with it and leaving the grid starts no new edit.
TEST_F(GridTest, ACancelTakesTheOpenCellEditorWithIt)
{
    DbGrid* g = grid(false);
    const QVariant before = value("Wartosc");
    focus(g);
    click(g, 0, 1);
    typeKeys("4,5");
    ASSERT_TRUE(editorOpen(g));
    records->cancel();
    EXPECT_FALSE(editorOpen(g));
    EXPECT_EQ(state(), DatasetState::Browse);
    auto* elsewhere = place(new QLineEdit);
    elsewhere->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_EQ(value("Wartosc"), before);
}

TEST_F(GridTest, AnEditorLeftUnchangedLeavesNoEditingBehind)
{
    DbGrid* g = grid(false);
    focus(g);
    click(g, 2, 0);
    pressKey(Qt::Key_F2);
    EXPECT_TRUE(editorOpen(g));
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(state(), DatasetState::Browse);
    EXPECT_EQ(records->recNo(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
}

TEST_F(GridTest, ReadOnlyColumnOfAnEditableGrid)
{
    DbGrid* g = grid(false, {{"Nazwa", "", 100}, GridColumn("Wartosc", "", 80).setReadOnly().setBackground(Qt::lightGray)});
    EXPECT_TRUE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectItems);
}

TEST_F(GridTest, LookedUpColumnOffersTheListAndStoresTheKey)
{
    records->close();
    records->addLookupField("NazwaSlownika", FieldType::Text, 30, "NrSlownika", *dictionary, "NumerRec", "Nazwa");
    records->open();
    DbGrid* g = grid(false, {{"NazwaSlownika", "Słownik", 120}, GridColumn("Stan", "Wniosek", 105).setPickList({"Sprawny", "Nie sprawny"})});
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), "Beta");

    g->edit(g->model()->index(0, 0));
    auto* list = g->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "Beta");
    list->setCurrentIndex(list->findText("Gamma"));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), DatasetState::Edit);
    EXPECT_EQ(value("NrSlownika"), dictionary->lookup("Nazwa", QString("Gamma"), "NumerRec"));
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), "Gamma");
    records->post();

    // A pick list offers its values; the field's entry text stores the choice.
    Field& stateField = records->fieldByName("Stan");
    stateField.onGetText = [](const Field& f, bool) {
        return f.isNull() ? QString() : f.asBoolean() ? QStringLiteral("Sprawny") : QStringLiteral("Nie sprawny");
    };
    stateField.onSetText = [](Field& f, const QString& text) { f.setValue(text == QStringLiteral("Sprawny")); };
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed list
    g->setCurrentIndex(g->model()->index(0, 1));
    g->edit(g->model()->index(0, 1));
    auto* picks = g->findChild<QComboBox*>();
    ASSERT_NE(picks, nullptr);
    EXPECT_EQ(picks->count(), 2);
    picks->setCurrentIndex(1);
    QTest::keyClick(picks, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(value("Stan"), QVariant(false));
}

TEST_F(GridTest, CtrlDeleteAsksBeforeDeletingTheRow)
{
    DbGrid* g = grid(false);
    focus(g);
    click(g, 1, 0);
    dialogs.push(kit::forms::Answer::no());
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(records->recordCount(), 3);
    dialogs.push(kit::forms::Answer::yes());
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(records->recordCount(), 2);
    EXPECT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(dialogs.texts(), QStringList({"Usunąć rekord?", "Usunąć rekord?"}));
    EXPECT_EQ(g->currentIndex().row(), records->recNo() - 1);
}

TEST_F(GridTest, DisabledControlsKeepTheGridStillUntilEnabled)
{
    DbGrid* g = grid();
    records->disableControls();
    records->last();
    EXPECT_EQ(g->currentIndex().row(), 0);
    records->enableControls();
    EXPECT_EQ(g->currentIndex().row(), 2);
}

TEST_F(GridTest, TheEllipsisOfAColumnSitsInItsCurrentCellAndTakesTheTypedTextFirst)
{
    DbGrid* g = grid(false);
    QVariant seen;
    int runs = 0;
    g->setEllipsis(QStringLiteral("Nazwa"), [&] {
        ++runs;
        seen = records->fieldByName(QStringLiteral("Nazwa")).value();
    });
    g->setCurrentIndex(g->model()->index(1, 1));
    EXPECT_FALSE(g->ellipsisButton()->isVisible());
    g->setCurrentIndex(g->model()->index(1, 0));
    ASSERT_TRUE(g->ellipsisButton()->isVisible());
    EXPECT_EQ(g->ellipsisButton()->geometry().right(), g->visualRect(g->model()->index(1, 0)).right());
    // A text being typed in the cell reaches the field before the action reads it.
    g->edit(g->model()->index(1, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Nowa"));
    QTest::mouseClick(g->ellipsisButton(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, QVariant(QStringLiteral("Nowa")));
}

}  // namespace

namespace {

// Pixels of a rectangle of the grid's viewport that stand out of its background (text).
int textPixels(DbGrid* g, const QRect& area)
{
    const QImage image = g->viewport()->grab().toImage();
    const int background = image.pixelColor(area.left() + 2, area.top() + 2).lightness();
    int text = 0;
    for (int x = area.left() + 1; x < area.right(); ++x)
        for (int y = area.top() + 1; y < area.bottom(); ++y)
            text += std::abs(image.pixelColor(x, y).lightness() - background) > 60;
    return text;
}

TEST_F(GridTest, TheEllipsisLeavesTheValueOfItsCellInSight)
{
    DbGrid* g = grid(false, {{"Nazwa", "Nazwa", 120}, {"Wartosc", "Wartość", 90}});
    records->first();
    records->edit();
    records->setValue(QStringLiteral("Wartosc"), 7);  // one digit, right-aligned: where the button stands
    records->post();
    g->setEllipsis(QStringLiteral("Wartosc"), [] {});
    g->setCurrentIndex(g->model()->index(0, 1));
    ASSERT_TRUE(g->ellipsisButton()->isVisible());
    QCoreApplication::processEvents();
    const QRect cell = g->visualRect(g->model()->index(0, 1));
    const QRect leftOfButton(cell.left(), cell.top(), g->ellipsisButton()->geometry().left() - cell.left(),
                             cell.height());
    EXPECT_GT(textPixels(g, leftOfButton), 0) << "the value is drawn beside the button";
}

TEST_F(GridTest, ADropDownOpensAsWideAsItsLongestChoice)
{
    const QString longest = QStringLiteral("PN-EN 1838:2005 pkt.4.1 - drogi ewakuacyjne");
    DbGrid* g = grid(false, {GridColumn("Nazwa", "Norma", 60).setPickList({QStringLiteral("krótka"), longest})});
    g->edit(g->model()->index(0, 0));
    auto* picks = g->findChild<QComboBox*>();
    ASSERT_NE(picks, nullptr);
    EXPECT_LT(picks->width(), picks->fontMetrics().horizontalAdvance(longest));
    EXPECT_GE(picks->view()->minimumWidth(), picks->fontMetrics().horizontalAdvance(longest));
    EXPECT_EQ(picks->view()->textElideMode(), Qt::ElideNone);
}

// A click in a cell with a drop-down opens its list, as F2 or a typed letter do; a click in a text
// cell only makes it current, and a read-only grid opens nothing.
TEST_F(GridTest, AClickInACellWithADropDownOpensItsList)
{
    records->close();
    records->addLookupField("NazwaSlownika", FieldType::Text, 30, "NrSlownika", *dictionary, "NumerRec", "Nazwa");
    records->open();
    const struct {
        const char* name;
        bool readOnly;
        int column;
        int choices;  // -1: no list opens
    } cases[] = {
        {"looked-up", false, 0, 3},
        {"pick list", false, 1, 2},
        {"text", false, 2, -1},
        {"read-only grid", true, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DbGrid* g = grid(c.readOnly, {{"NazwaSlownika", "Słownik", 120},
                                      GridColumn("Stan", "Wniosek", 105).setPickList({"Sprawny", "Nie sprawny"}),
                                      {"Nazwa", "Nazwa", 100}});
        focus(g);
        click(g, 1, c.column);
        auto* list = g->findChild<QComboBox*>();
        if (c.choices < 0) {
            EXPECT_FALSE(list && list->view()->isVisible());
            EXPECT_EQ(state(), DatasetState::Browse);
        } else {
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->view()->isVisible());
            EXPECT_EQ(list->count(), c.choices);
            EXPECT_EQ(records->recNo(), 2);
            list->hidePopup();
            records->cancel();
        }
        delete g;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The columns of a disabled grid that lie beyond its width can still be brought into sight.
TEST_F(GridTest, ADisabledGridStillScrolls)
{
    DbGrid* g = grid(true, {{"Nazwa", "Nazwa", 600}, {"Wartosc", "", 600}, {"Data", "Data", 600}});
    g->setEnabled(false);
    QCoreApplication::processEvents();
    QScrollBar* bar = g->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isEnabled());
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    EXPECT_GT(bar->value(), 0);
    EXPECT_FALSE(g->isEnabled()) << "its rows still cannot be chosen";
    g->setEnabled(true);
    EXPECT_TRUE(bar->isEnabled());
}

// A window with grids opens as wide as their columns and tall enough for five rows of each, within
// the screen; columns the screen cannot hold side by side are narrowed, never below their titles'
// longest words, which wrap onto more lines. The user may maximise the window.
TEST_F(GridTest, AWindowOpensToItsGridsWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString title = QStringLiteral("Temperatura promieniowania tr [st.C]");
    const struct {
        const char* name;
        int columnCount;
        int columnWidth;
        bool narrowed;
    } cases[] = {{"columns narrower than the screen", 4, 190, false}, {"columns wider than the screen", 9, 600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        window.setWindowTitle(QStringLiteral("Wyniki"));
        auto* layout = new QVBoxLayout(&window);
        QList<DbGrid*> grids;
        for (int i = 0; i < 2; ++i) {
            auto* g = new DbGrid(&window);
            const char* fields[] = {"NumerRec", "Nazwa", "Wartosc", "Data", "Flaga", "Opis", "NrSlownika", "Stan", "Ilosc"};
            QList<GridColumn> columns;
            for (int n = 0; n < c.columnCount; ++n)
                columns << GridColumn(QString::fromLatin1(fields[n]), title, c.columnWidth);
            g->setColumns(columns);
            g->setDataSource(recordsSource.get());
            layout->addWidget(g);
            grids << g;
        }
        window.resize(400, 200);
        kit::forms::fitToGrids(window);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_LE(window.width(), screen.width());
        EXPECT_LE(window.height(), screen.height());
        const QFontMetrics titles(grids[0]->horizontalHeader()->font());
        for (DbGrid* g : grids) {
            EXPECT_GE(g->viewport()->height() / g->verticalHeader()->defaultSectionSize(), kit::forms::kShownRows);
            EXPECT_GE(g->width(), g->widthForColumns()) << "every column in sight";
            for (int column = 0; column < g->model()->columnCount(); ++column) {
                EXPECT_EQ(g->columnWidth(column) < c.columnWidth, c.narrowed);
                EXPECT_GE(g->columnWidth(column), titles.horizontalAdvance(QStringLiteral("promieniowania")));
            }
            EXPECT_EQ(g->horizontalHeader()->height() >= 2 * titles.height(), c.narrowed) << "the titles wrap";
        }
        // The rows read again keep the narrowed columns.
        records->refresh();
        QCoreApplication::processEvents();
        EXPECT_GE(grids[0]->width(), grids[0]->widthForColumns());
    }
}

}  // namespace
