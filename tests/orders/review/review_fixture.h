// The fixture laboratory for the review: its first order (a scope line of every domain) given a
// representative, a telephone, a planned date and remarks, norms linked to its methods, a second
// noise method sharing the domain and short name of the first, and the delivered fragments
// beside the program.
#pragma once

#include "core/data_module.h"
#include "shell/main_window.h"
#include "kit/forms/dialogs.h"
#include "orders/review_export.h"
#include "support/qstring_printer.h"
#include "support/fixture_lab.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace reviewtest {

// Base of the review tests. A derived class that has its own SetUp must call this one first, since
// the records and the fragment files come from here. The later helpers build on it:
// klientZZleceniem() adds a client with an order, and liniaZPodwykonawca() adds lines to that
// order.
class Review : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDirIterator dostarczone(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY"), QDir::Files);
        // QFile::copy() does not overwrite, so a file already present in the target folder stops
        // the setup here.
        while (dostarczone.hasNext()) {
            dostarczone.next();
            ASSERT_TRUE(QFile::copy(dostarczone.filePath(), f.folder.file("SZABLONY/DOKUMENTY/" + dostarczone.fileName())));
        }
        // Norms added in an order unlike their links: the lowest record is linked second.
        normaA = norm("PN-N-01307:1994", "Hałas");
        normaC = norm("PN-EN ISO 9612:2011", "Akustyka");
        normaB = norm("PN-EN 61672-1", "Mierniki");
        // The records were made in the order A, C, B but are linked as C, A, B. This keeps two
        // rules apart: the export lists the norms in link order, beginning with C, while the
        // printout shows only A, the lowest record.
        for (int n : {normaC, normaA, normaB})
            link(f.methodByDomain.value("HS"), n);
        link(f.methodByDomain.value("OS"), norm("PN-EN 12464-1:2022", "Oświetlenie"));

        DataModule& dm = f.dm();
        // Gives the first noise method the short name that the second one gets below, so that the
        // two differ only in their other columns.
        dm.Database1.execute("UPDATE METODYBADLAB SET CechaKrotko = 'Leq' WHERE NumerRec = :m",
                             {{"m", f.methodByDomain.value("HS")}});
        dm.Database1.execute("INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, Opis, Wlasna, Akredytowana, "
                             "OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc) "
                             "VALUES ('HS', 'Leq', 'Druga metoda hałasu', 1, 0, 2, 2, 1)");
        // The highest record number is that of the row just inserted, as long as numbers rise and
        // nothing else inserts in between. The other helpers here find their new keys the same
        // way.
        drugaMetodaHalasu = dm.Database1.scalar("SELECT MAX(NumerRec) FROM METODYBADLAB").toInt();
        dm.Database1.execute("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)",
                             {{"z", f.orderNo}, {"m", drugaMetodaHalasu}});
        // The scope line went in by SQL, so the dataset has to read it again to show it.
        dm.TZakresZlecenia.refresh();
        // Editing acts on the current record, so the order must be located before edit().
        dm.TZlecenie.locate("NumerRec", f.orderNo);
        dm.TZlecenie.edit();
        dm.TZlecenie.setValue("ZglaszajacyNazwisko", QStringLiteral("Łucja Gęś"));
        dm.TZlecenie.setValue("ZglaszajocyTelefon", QStringLiteral("32 123 45 67"));
        dm.TZlecenie.setValue("TerminRealizacji", QDate(2024, 3, 29));
        dm.TZlecenie.setValue("Uwagi", QStringLiteral("Pomiary w drugiej zmianie"));
        dm.TZlecenie.post();
    }

    // Returns the key of the new norm. The texts are taken as UTF-8 because titles and numbers may
    // hold Polish letters.
    int norm(const char* number, const char* title)
    {
        f.dm().Database1.execute("INSERT INTO NORMY (NrNormy, Tytul) VALUES (:n, :t)",
                                 {{"n", QString::fromUtf8(number)}, {"t", QString::fromUtf8(title)}});
        return f.dm().Database1.scalar("SELECT MAX(NumerRec) FROM NORMY").toInt();
    }
    // The order of the calls matters, since the tests expect a method's norms in the order of
    // their links.
    void link(int method, int norm)
    {
        f.dm().Database1.execute("INSERT INTO NORMYMETODY (NrMetody, NrNormy) VALUES (:m, :n)",
                                 {{"m", method}, {"n", norm}});
    }
    // A client of that short name with one order, made current; its key.
    int klientZZleceniem(const QString& shortName, const QString& nazwaPelna)
    {
        DataModule& dm = f.dm();
        dm.Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, NazwaPelna, Adres) VALUES (:s, :p, 'Bytom')",
                             {{"s", shortName}, {"p", nazwaPelna}});
        const int clientNo = dm.Database1.scalar("SELECT MAX(NumerRec) FROM KLIENT").toInt();
        // Neither a planned date nor scope lines are given, and the tests of an empty date and of
        // a document without blocks rely on that.
        dm.Database1.execute("INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, "
                             "DataPrzyjecia) VALUES (:k, 'pismo', '9/2024', :d)",
                             {{"k", clientNo}, {"d", QDate(2024, 7, 1)}});
        // Kept for liniaZPodwykonawca(), which therefore needs this method to have run before it.
        zlecenieNowe = dm.Database1.scalar("SELECT MAX(NumerRec) FROM ZLECENIE").toInt();
        dm.TKlient.refresh();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(dm.TKlient.locate("NumerRec", clientNo));
        return clientNo;
    }
    // A scope line of the new order with a method of that domain and subcontractor.
    void liniaZPodwykonawca(const QString& domain, const QString& subcontractor)
    {
        DataModule& dm = f.dm();
        // Each call makes a method of its own, so two lines may name the same domain with
        // different subcontractors. An empty subcontractor is stored as NULL, not as empty text.
        dm.Database1.execute("INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, Opis, Wlasna, Akredytowana, "
                             "OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc, Podwykonawca) "
                             "VALUES (:d, 'X', 'Metoda', 1, 1, 2, 2, 1, :p)",
                             {{"d", domain}, {"p", subcontractor.isEmpty() ? QVariant() : QVariant(subcontractor)}});
        const int method = dm.Database1.scalar("SELECT MAX(NumerRec) FROM METODYBADLAB").toInt();
        dm.Database1.execute("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)",
                             {{"z", zlecenieNowe}, {"m", method}});
        dm.TZakresZlecenia.refresh();
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    // Record numbers, 0 until SetUp() or klientZZleceniem() fills them.
    int normaA = 0, normaB = 0, normaC = 0;
    int drugaMetodaHalasu = 0;
    int zlecenieNowe = 0;
};

// True when pdftotext is found on the search path, so that a test can skip the reading of a PDF
// where it is not installed.
inline bool narzedziaPdf()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

}  // namespace reviewtest
