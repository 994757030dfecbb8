// The fixture laboratory positioned on the noise scope line of its first order, the noise
// windows registered, and the helpers that drive the windows as a person does.
#pragma once

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "domains/physical/noise/noise_domain.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"
#include "support/typing.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace noisetest {

// Types into a bound edit as a person would: focus, text, leave.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Types a cell of an editable grid: the first character opens the cell's editor, the rest goes
// to it, Enter leaves it.
inline void typeCell(kit::forms::DbGrid* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    testsupport::typeText(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != grid)
        testsupport::typeText(editor, text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Types a number into a cell key by key as a technician types it (`keypad`: the digits and the
// decimal point from the numeric keypad), left with `leave`, the editor's text given back.
inline void typeNumberCell(kit::forms::DbGrid* grid, int row, int column, const QString& keys, bool keypad,
                           Qt::Key leave = Qt::Key_Return)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    testsupport::typeNumberKeys(grid, keys, keypad);
    QTest::keyClick(QApplication::focusWidget(), leave);
    QCoreApplication::processEvents();  // the cell editor gives its text back queued
}

// Runs each modal window by its objectName; a window without an action is closed.
class Windows {
public:
    Windows()
        : driver_([this](QDialog& d) {
              if (const auto it = actions_.constFind(d.objectName()); it != actions_.constEnd())
                  (*it)(d);
              if (d.isVisible())
                  d.close();
          })
    {
    }
    template <class Window>
    void on(const QString& name, std::function<void(Window&)> act)
    {
        actions_.insert(name, [act](QDialog& d) {
            auto* w = dynamic_cast<Window*>(&d);
            ASSERT_NE(w, nullptr) << d.objectName().toStdString();
            act(*w);
        });
    }

private:
    QHash<QString, std::function<void(QDialog&)>> actions_;
    testsupport::ModalDriver driver_;
};

// A row read straight from the database.
inline QVariant stored(DataModule& dm, const QString& table, const QString& field, int key)
{
    return dm.Database1.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE NumerRec = :k").arg(dm.Database1.quoteName(field), dm.Database1.quoteName(table)),
        {{QStringLiteral("k"), key}});
}

// Keys of the rows of `table` whose `link` is `master`, in their order, read from the database.
inline QList<int> keys(DataModule& dm, const char* table, const char* link, int master)
{
    QList<int> out;
    kit::db::Query q(dm.Database1, QStringLiteral("SELECT NumerRec FROM %1 WHERE %2 = :m ORDER BY NumerRec")
                                       .arg(QLatin1String(table), QLatin1String(link)));
    q.setParam(QStringLiteral("m"), master);
    q.open();
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("NumerRec")).asInteger();
    return out;
}

// Appends a posted workplace of the current scope line with its tasks (CzasEksp, LAEQi, LAMaks,
// LCPIK each) through the data module; returns its key.
inline int addWorkplace(DataModule& dm, const QString& workplaces, const QString& tasks, const QString& name,
                        const QList<QStringList>& taskLists)
{
    kit::db::Table& w = dm.DatasetNamed(workplaces);
    w.open();
    w.append();
    w.setValue(QStringLiteral("DataBadan"), QDate(2024, 3, 12));
    w.setValue(QStringLiteral("DataObliczen"), QDate(2024, 3, 13));
    w.setValue(QStringLiteral("Stanowisko"), name);
    w.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala Ł"));
    w.post();
    const int key = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
    kit::db::Table& t = dm.DatasetNamed(tasks);
    t.open();
    int i = 0;
    for (const QStringList& l : taskLists) {
        t.append();
        t.setValue(QStringLiteral("OpisCzynnosci"), QStringLiteral("Czynność %1").arg(++i));
        t.setValue(QStringLiteral("CzasEksp"), l.value(0));
        t.setValue(QStringLiteral("LAEQi"), l.value(1));
        t.setValue(QStringLiteral("LAMaks"), l.value(2));
        t.setValue(QStringLiteral("LCPIK"), l.value(3));
        t.post();
    }
    t.close();
    w.close();
    return key;
}

// The scope line of `code` in the fixture's first order made current; its key.
inline int onScopeLine(testsupport::DataModuleFixture& f, const QString& code)
{
    DataModule& dm = f.dm();
    noise::InstallWindows();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(code));
    return dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
}

class NoiseTest : public ::testing::Test {
protected:
    NoiseTest() { scope = onScopeLine(f, QStringLiteral("HS")); }

    DataModule& dm() { return f.dm(); }
    QVariant stored(const QString& table, const QString& field, int key)
    {
        return noisetest::stored(dm(), table, field, key);
    }
    int addWorkplace(const QString& workplaces, const QString& tasks, const QString& name,
                     const QList<QStringList>& taskLists)
    {
        return noisetest::addWorkplace(dm(), workplaces, tasks, name, taskLists);
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
    int scope = 0;
};

}  // namespace noisetest
