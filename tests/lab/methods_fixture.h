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
inline void enter(QLineEdit* edit, const QString& text)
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
        folder = std::make_unique<MethodsCatalogue>();
        Form5 = folder.get();
        folder->show();
    }
    ~Metody() override { folder.reset(); }

    int method(const QString& code) const { return f.methodByDomain.value(code); }
    void naMetode(const QString& code) { ASSERT_TRUE(folder->TMetody.locate("NumerRec", method(code))); }
    QVariant val(const QString& field, int number)
    {
        return f.dm().Database1.scalar(QStringLiteral("SELECT %1 FROM METODYBADLAB WHERE NumerRec = :n").arg(field),
                                       {{QStringLiteral("n"), number}});
    }
    // Runs an INSERT and gives the key of the row it added.
    int insertRow(const QString& sql, const kit::db::Params& params = {})
    {
        f.dm().Database1.execute(sql, params);
        return f.dm().Database1.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + sql.section(' ', 2, 2)).toInt();
    }
    int length(const QString& table, int methodNo) { return f.count(table, QStringLiteral("NrMetody"), methodNo); }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    std::unique_ptr<MethodsCatalogue> folder;
};

}  // namespace methodstest
