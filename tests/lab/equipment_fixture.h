// The fixture laboratory with equipment of its own for the equipment tests: items added by
// statement, with their calibrations, checks and maintenance, the delivered fragments beside the
// program and today fixed.
#pragma once

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace equipmenttest {

inline const QDate kDzis(2024, 6, 10);

struct Pozycja {
    Pozycja(QString n, QString e, bool wz = false, bool s = true, QVariant w = false, QVariant ow = {},
            QVariant k = false, QVariant ok = {}, QVariant so = false, QVariant oso = {})
        : nazwa(std::move(n)), nrEwidencyjny(std::move(e)), wzorzec(wz), sprawny(s), wzorcowanie(std::move(w)),
          okresW(std::move(ow)), konserwacja(std::move(k)), okresK(std::move(ok)), sprawdzenieOkr(std::move(so)),
          okresSO(std::move(oso))
    {
    }
    QString nazwa;
    QString nrEwidencyjny;
    bool wzorzec;
    bool sprawny;
    QVariant wzorcowanie;
    QVariant okresW;
    QVariant konserwacja;
    QVariant okresK;
    QVariant sprawdzenieOkr;
    QVariant okresSO;
};

// What the equipment tests add to a fixture laboratory, by statement.
class EquipmentData {
public:
    virtual ~EquipmentData() = default;

protected:
    virtual testsupport::DataModuleFixture& lab() = 0;
    kit::db::Database& db() { return lab().dm().Database1; }

    int dodaj(const Pozycja& p)
    {
        db().execute("INSERT INTO WYPOSAZENIE (Nazwa, NrEwidencyjny, Etykieta, Wzorzec, Sprawny, WloczonyDoEksp, "
                     "Wzorcowanie, CzasookresWzorcowan, Konserwacja, CzasookresKonserwacji, SprawdzenieOkr, "
                     "CzasookresSprawdzenOkr, MiejsceUzytkowania) "
                     "VALUES (:n, :e, :e, :w, :s, :t, :wz, :ow, :k, :ok, :so, :oso, 'Hala 1')",
                     {{"n", p.nazwa}, {"e", p.nrEwidencyjny}, {"w", p.wzorzec}, {"s", p.sprawny}, {"t", true},
                      {"wz", p.wzorcowanie}, {"ow", p.okresW}, {"k", p.konserwacja}, {"ok", p.okresK},
                      {"so", p.sprawdzenieOkr}, {"oso", p.okresSO}});
        const int klucz = db().scalar("SELECT MAX(NumerRec) FROM WYPOSAZENIE").toInt();
        if (lab().dm().TWyposazenie.isOpen())
            lab().dm().TWyposazenie.refresh();
        return klucz;
    }
    void wzorcowanie(int wyp, const QDate& data, const QVariant& nastepna, const QString& jednostka = "GUM")
    {
        db().execute("INSERT INTO WZORCOWANIA (NumerWyp, JednostkaWz, NrSwiadectwa, DataWzorcow, Sprawny, DataNextW) "
                     "VALUES (:w, :j, :n, :d, :s, :x)",
                     {{"w", wyp}, {"j", jednostka}, {"n", "SW/" + data.toString("yyyyMMdd")}, {"d", data},
                      {"s", true}, {"x", nastepna}});
    }
    void konserwacja(int wyp, const QDate& data, const QVariant& nastepna)
    {
        db().execute("INSERT INTO KONSERWACJA (NumerWyp, DataKonserwacji, Sprawny, DataNextK) VALUES (:w, :d, :s, :x)",
                     {{"w", wyp}, {"d", data}, {"s", true}, {"x", nastepna}});
    }
    void sprawdzenie(int wyp, const QDate& data, const QVariant& nastepna)
    {
        db().execute("INSERT INTO SPROKRESOWE (NumerWyp, DataSprOkr, Sprawny, DataNextSprOkr) VALUES (:w, :d, :s, :x)",
                     {{"w", wyp}, {"d", data}, {"s", false}, {"x", nastepna}});
    }
    // The values of a column over the rows of a dataset, from its first row.
    static QStringList kolumna(kit::db::Dataset& d, const QString& pole)
    {
        QStringList wartosci;
        for (d.first(); !d.eof(); d.next())
            wartosci << d.fieldByName(pole).displayText();
        return wartosci;
    }
};

// The delivered fragments beside the program and today fixed.
inline void PrepareProgram(testsupport::DataModuleFixture& f)
{
    QDirIterator dostarczone(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY"), QDir::Files);
    while (dostarczone.hasNext()) {
        dostarczone.next();
        QFile::copy(dostarczone.filePath(), f.folder.file("SZABLONY/DOKUMENTY/" + dostarczone.fileName()));
    }
    SetTodaysDateForTests(kDzis);
}

class Wyposazenie : public ::testing::Test, protected EquipmentData {
protected:
    void SetUp() override { PrepareProgram(f); }
    void TearDown() override { SetTodaysDateForTests({}); }
    testsupport::DataModuleFixture& lab() override { return f; }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace equipmenttest
