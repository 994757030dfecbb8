// A fresh SQLite database with a record table and a dictionary, shown through controls placed in
// one active window; every prompt (error boxes included) is recorded instead of shown.
#pragma once

#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace formstest {

using namespace kit::db;

// Gives each test its own small database and a window to hold the controls under test. SetUp
// creates the tables from the schema, fills the dictionary before the records that refer to it,
// wraps both tables in data sources and builds a window that stays hidden. A test then hands a
// control to place(), which shows and activates the window, and only after that can focus(),
// typeKeys() and pressKey() work, as they depend on the application's focus. Results are read back
// through value(), state() and errors(), and TearDown destroys the window while the tables are
// still alive.
inline Schema testSchema()
{
    TableDef records{QStringLiteral("REKORDY"), {}, {}};
    FieldDef value = number("Wartosc");
    value.displayFormat = QStringLiteral("0.00");
    FieldDef day = date("Data");
    day.editMask = QStringLiteral("!99/99/9999;1;_");
    records.fields << autoInc("NumerRec") << text("Nazwa", 10) << value << day << logical("Flaga") << memo("Opis")
                   << blob("Obraz") << integer("NrSlownika") << logical("Stan") << number("Ilosc");

    // Nothing in the schema ties the two tables: NrSlownika holds a plain integer that matches a
    // NumerRec here by value alone.
    TableDef dictionary{QStringLiteral("SLOWNIK"), {}, {}};
    dictionary.fields << autoInc("NumerRec") << text("Nazwa", 30) << text("Kod", 5);

    Schema s;
    s.version = 1;
    s.tables << records << dictionary;
    return s;
}

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        static int opened = 0;
        Database::create(Connection::sqlite(dir_.path()), testSchema());
        // The counter lives as long as the process, so successive tests get the names forms-1,
        // forms-2 and so on, and never share one.
        db = std::make_unique<Database>(testSchema(), QStringLiteral("forms-%1").arg(++opened));
        db->open(Connection::sqlite(dir_.path()));

        dictionary = std::make_unique<Table>(*db, QStringLiteral("SLOWNIK"));
        dictionary->open();
        for (const auto& [name, code] : {std::pair{"Alfa", "A"}, {"Beta", "B"}, {"Gamma", "G"}}) {
            dictionary->append();
            dictionary->setValue(QStringLiteral("Nazwa"), QString::fromUtf8(name));
            dictionary->setValue(QStringLiteral("Kod"), QString::fromUtf8(code));
            dictionary->post();
        }
        dictionary->first();

        records = std::make_unique<Table>(*db, QStringLiteral("REKORDY"));
        records->open();
        // The three rows differ on purpose: 85.255 shows rounding to two decimals (85,26), the
        // second row has no date, flag or key, and keys 2 and 3 lead to Beta and Gamma.
        addRecord("Pierwszy", 85.255, QDate(2024, 3, 1), true, 2);
        addRecord("Drugi", 1.5, QDate(), QVariant(), QVariant());
        addRecord("Trzeci", 0.125, QDate(2023, 12, 31), false, 3);
        records->first();

        recordsSource = std::make_unique<DataSource>(records.get());
        dictionarySource = std::make_unique<DataSource>(dictionary.get());

        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        layout = new QVBoxLayout(window.get());
        spare = new QLineEdit(window.get());
        layout->addWidget(spare);
    }

    void TearDown() override
    {
        // The window takes its child controls with it, so none outlives the data sources; layout
        // and spare dangle from here on.
        window.reset();
        // These hooks are set through free functions, not on the fixture, so they are cleared lest
        // one test's callback reach the next.
        kit::forms::setErrorReporter({});
        kit::forms::setCalendarPicker({});
    }

    void addRecord(const char* name, double value, QDate day, QVariant flag, QVariant dictionaryKey)
    {
        records->append();
        records->setValue(QStringLiteral("Nazwa"), QString::fromUtf8(name));
        records->setValue(QStringLiteral("Wartosc"), value);
        // An invalid QDate put in a QVariant would still be a variant of date type, so an empty
        // one is passed instead to leave the field without a value.
        records->setValue(QStringLiteral("Data"), day.isValid() ? QVariant(day) : QVariant());
        records->setValue(QStringLiteral("Flaga"), flag);
        records->setValue(QStringLiteral("NrSlownika"), dictionaryKey);
        records->post();
    }

    // Places the widget in the window, shows the window active.
    template <class W>
    W* place(W* widget)
    {
        // The layout makes the window the widget's parent, so the window deletes it unless the
        // test does so earlier.
        layout->addWidget(widget);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();  // a widget added to a shown window is shown later
        return widget;
    }

    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        // Holds only for a visible widget in the active window, hence place() must come first.
        EXPECT_TRUE(widget->hasFocus());
    }

    // A click where a check box or radio button takes it: on its indicator, once laid out.
    static void clickIndicator(QAbstractButton* button)
    {
        // Pending layout work must finish first, or the indicator's rectangle would be computed
        // from an outdated size.
        QCoreApplication::processEvents();
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect r = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                        &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, r.center());
    }

    // Keys as a person types them: each goes to whatever has the focus by then.
    static void typeKeys(const QString& text)
    {
        // Focus is looked up again for each character because the first key may open a cell editor
        // that must receive the rest. Characters outside Latin-1 turn into a null character, so
        // the text must avoid them.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void pressKey(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();  // an item editor commits on the next turn of the loop
    }

    // Leaves the control that has the focus for the spare edit.
    void leave() { focus(spare); }

    QVariant value(const char* field) { return records->value(QString::fromUtf8(field)); }
    DatasetState state() const { return records->state(); }
    // Questions and other prompts are left out, so a test can expect an exact number of errors
    // even when it also answered a confirmation.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& p : dialogs.prompts())
            if (p.kind == kit::forms::PromptKind::Error)
                out << p.text;
        return out;
    }

    // Members are destroyed in reverse order: sources go before their tables, tables before the
    // database, and the directory last, once nothing has its file open.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> dictionary;
    std::unique_ptr<Table> records;
    std::unique_ptr<DataSource> recordsSource;
    std::unique_ptr<DataSource> dictionarySource;
    kit::forms::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* spare = nullptr;
};

}  // namespace formstest
