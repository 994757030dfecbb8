// The fixture laboratory with the methods catalogue open, and helpers to drive its windows.
#pragma once

#include "core/data_module.h"
#include "kit/forms/dialogs.h"
#include "lab/methods_window.h"
#include "support/fixture_lab.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace methodstest {

// Types into a bound edit as a person would: focus, text, leave.
inline void wpisz(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

inline void kliknij(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    b->click();
}

class Metody : public ::testing::Test {
protected:
    Metody()
    {
        katalog = std::make_unique<MethodsCatalogue>();
        Form5 = katalog.get();
        katalog->show();
    }
    ~Metody() override { katalog.reset(); }

    int metoda(const QString& kod) const { return f.metody.value(kod); }
    void naMetode(const QString& kod) { ASSERT_TRUE(katalog->TMetody.locate("NumerRec", metoda(kod))); }
    QVariant wartosc(const QString& pole, int numer)
    {
        return f.dm().Database1.scalar(QStringLiteral("SELECT %1 FROM METODYBADLAB WHERE NumerRec = :n").arg(pole),
                                       {{QStringLiteral("n"), numer}});
    }
    // Runs an INSERT and gives the key of the row it added.
    int wstaw(const QString& sql, const kit::db::Params& parametry = {})
    {
        f.dm().Database1.execute(sql, parametry);
        return f.dm().Database1.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + sql.section(' ', 2, 2)).toInt();
    }
    int ile(const QString& tabela, int numerMetody) { return f.count(tabela, QStringLiteral("NrMetody"), numerMetody); }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    std::unique_ptr<MethodsCatalogue> katalog;
};

}  // namespace methodstest
