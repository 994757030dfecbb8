// The fixture laboratory on a noise-emission (HZ) scope line, the program's domains installed,
// and the helpers that drive the emission windows as a person does.
#pragma once

#include "noise_fixture.h"

#include "domains/physical/emission/emission_domain.h"
#include "kit/forms/db_controls.h"
#include "shell/program_modules.h"

#include <QPlainTextEdit>

namespace emissiontest {

// Types into a memo box as a person would: focus, text, leave.
inline void typeMemo(QPlainTextEdit* memo, const QString& text)
{
    memo->setFocus();
    memo->selectAll();
    testsupport::typeText(memo, text);
    QTest::keyClick(memo, Qt::Key_Tab);
}

class EmissionTest : public ::testing::Test {
protected:
    EmissionTest()
    {
        InstallDomains();
        onLine(f.clientNo, f.orderNo);
        // Two decimals, k = 2, the uncertainty of type B of the method 0,5 dB and 1 %.
        dm().Database1.execute(
            "UPDATE METODYBADLAB SET OblNiepRozsz = 2, NiepewnoscBwProc = 1, NiepewnoscBwJedn = 0.5, NiepWlasnaLab = :o, "
            "WynikMiejsc = 2 WHERE NumerRec = :k",
            {{"o", false}, {"k", f.methodByDomain.value("HZ")}});
    }
    ~EmissionTest() override { emission::openEmissionReport = nullptr; }

    // The emission datasets closed, so that the windows read what a test wrote straight into the
    // database.
    void reread()
    {
        for (const char* name : {"THalSrDzWyniki", "THalSrNoWyniki", "THalSrPunkt", "THalSrZrodlo", "THalSrZlecenie"})
            set(name).close();
    }
    // The order's HZ scope line made current, added (without a description) when it has none.
    int onLine(int client, int order)
    {
        dm().TKlient.locate("NumerRec", client);
        dm().TZlecenie.locate("NumerRec", order);
        if (!dm().TZakresZlecenia.locate("NrMetody", f.methodByDomain.value("HZ")))
            testsupport::addRecord(dm().TZakresZlecenia, {{"NrMetody", f.methodByDomain.value("HZ")}});
        return dm().TZakresZlecenia.fieldByName("NumerRec").asInteger();
    }
    // A fresh HZ line of the client's second order, without a description.
    int onNewLine() { return onLine(f.clientNo, f.secondOrderNo); }

    DataModule& dm() { return f.dm(); }
    kit::db::Table& set(const char* name) { return dm().DatasetNamed(QString::fromLatin1(name)); }
    QVariant stored(const char* table, const char* field, int key)
    {
        return noisetest::stored(dm(), QString::fromLatin1(table), QString::fromLatin1(field), key);
    }
    int count(const char* table) { return f.count(QString::fromLatin1(table)); }
    int count(const char* table, const char* link, int value)
    {
        return f.count(QString::fromLatin1(table), QString::fromLatin1(link), value);
    }
    // Keys of the rows of `table` whose `link` is `master`, in their order.
    QList<int> keys(const char* table, const char* link, int master)
    {
        return noisetest::keys(dm(), table, link, master);
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs script;
};

}  // namespace emissiontest
