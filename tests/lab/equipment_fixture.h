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

// The "today" of the equipment tests. Expected dates and due controls are to be chosen relative to
// this day.
inline const QDate kDzis(2024, 6, 10);

// One piece of equipment as add() stores it. The intervals are QVariants so that an empty one can
// be stored as NULL, which the lists and cards treat differently from a number.
struct Pozycja {
    // Read the short calls with care, since the arguments are positional: after the two names come
    // "standard" and "in working order", then three pairs of flag and interval in months for
    // calibration, maintenance and periodic check. Left-out pairs mean "not subject, no interval".
    Pozycja(QString n, QString e, bool withCalibration = false, bool s = true, QVariant w = false, QVariant ow = {},
            QVariant k = false, QVariant ok = {}, QVariant so = false, QVariant oso = {})
        : name(std::move(n)),
          nrEwidencyjny(std::move(e)),
          standard(withCalibration),
          inWorkingOrder(s),
          calibration(std::move(w)),
          okresW(std::move(ow)),
          maintenance(std::move(k)),
          okresK(std::move(ok)),
          sprawdzenieOkr(std::move(so)),
          okresSO(std::move(oso))
    {
    }
    QString name;
    QString nrEwidencyjny;
    bool standard;
    bool inWorkingOrder;
    QVariant calibration;
    QVariant okresW;
    QVariant maintenance;
    QVariant okresK;
    QVariant sprawdzenieOkr;
    QVariant okresSO;
};

// What the equipment tests add to a fixture laboratory, by statement.
class EquipmentData {
public:
    virtual ~EquipmentData() = default;

protected:
    // The derived fixture owns the laboratory and hands it over here, so the helpers below work
    // with any test class that has one.
    virtual testsupport::DataModuleFixture& lab() = 0;
    kit::db::Database& db() { return lab().dm().Database1; }

    // Stores the item and returns its key, which the control helpers and locate() calls need.
    int add(const Pozycja& p)
    {
        // The inventory number is bound twice and so serves as the label code as well.
        db().execute("INSERT INTO WYPOSAZENIE (Nazwa, NrEwidencyjny, Etykieta, Wzorzec, Sprawny, WloczonyDoEksp, "
                     "Wzorcowanie, CzasookresWzorcowan, Konserwacja, CzasookresKonserwacji, SprawdzenieOkr, "
                     "CzasookresSprawdzenOkr, MiejsceUzytkowania) "
                     "VALUES (:n, :e, :e, :w, :s, :t, :wz, :ow, :k, :ok, :so, :oso, 'Hala 1')",
                     {{"n", p.name}, {"e", p.nrEwidencyjny}, {"w", p.standard}, {"s", p.inWorkingOrder}, {"t", true},
                      {"wz", p.calibration}, {"ow", p.okresW}, {"k", p.maintenance}, {"ok", p.okresK},
                      {"so", p.sprawdzenieOkr}, {"oso", p.okresSO}});
        // Takes the highest key as that of the row just inserted, which relies on keys growing and
        // on nobody else inserting in between.
        const int key = db().scalar("SELECT MAX(NumerRec) FROM WYPOSAZENIE").toInt();
        // The statement goes past the dataset, so an open one would not show the new row without
        // this.
        if (lab().dm().TWyposazenie.isOpen())
            lab().dm().TWyposazenie.refresh();
        return key;
    }
    // The certificate number is made from the date: 15 January 2024 gives "SW/20240115". Two
    // calibrations on one day therefore share a number.
    void calibration(int wyp, const QDate& date, const QVariant& nextDue, const QString& unit = "GUM")
    {
        db().execute("INSERT INTO WZORCOWANIA (NumerWyp, JednostkaWz, NrSwiadectwa, DataWzorcow, Sprawny, DataNextW) "
                     "VALUES (:w, :j, :n, :d, :s, :x)",
                     {{"w", wyp}, {"j", unit}, {"n", "SW/" + date.toString("yyyyMMdd")}, {"d", date},
                      {"s", true}, {"x", nextDue}});
    }
    void maintenance(int wyp, const QDate& date, const QVariant& nextDue)
    {
        db().execute("INSERT INTO KONSERWACJA (NumerWyp, DataKonserwacji, Sprawny, DataNextK) VALUES (:w, :d, :s, :x)",
                     {{"w", wyp}, {"d", date}, {"s", true}, {"x", nextDue}});
    }
    // Unlike the other two controls, a check is stored as "not in working order"; the register
    // test relies on this.
    void check(int wyp, const QDate& date, const QVariant& nextDue)
    {
        db().execute("INSERT INTO SPROKRESOWE (NumerWyp, DataSprOkr, Sprawny, DataNextSprOkr) VALUES (:w, :d, :s, :x)",
                     {{"w", wyp}, {"d", date}, {"s", false}, {"x", nextDue}});
    }
    // The values of a column over the rows of a dataset, from its first row.
    static QStringList column(kit::db::Dataset& d, const QString& field)
    {
        QStringList values;
        // The walk moves the dataset's own cursor and leaves it past the last row, so a caller
        // that needs a current row must locate it again.
        for (d.first(); !d.eof(); d.next())
            values << d.fieldByName(field).displayText();
        return values;
    }
};

// The delivered fragments beside the program and today fixed.
inline void PrepareProgram(testsupport::DataModuleFixture& f)
{
    // Takes the files directly in this folder, without descending into subfolders. The path is
    // fixed at compile time through the source directory macro.
    QDirIterator dostarczone(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY"), QDir::Files);
    while (dostarczone.hasNext()) {
        dostarczone.next();
        // An existing target is not overwritten and a missing target folder is not created; the
        // laboratory folder has to hold SZABLONY/DOKUMENTY already.
        QFile::copy(dostarczone.filePath(), f.folder.file("SZABLONY/DOKUMENTY/" + dostarczone.fileName()));
    }
    SetTodaysDateForTests(kDzis);
}

// Base of the equipment tests. A derived class that overrides SetUp or TearDown must call these
// too, or the fragments and the fixed date will be missing or left behind.
class Wyposazenie : public ::testing::Test, protected EquipmentData {
protected:
    void SetUp() override { PrepareProgram(f); }
    // The date is global to the process, so it is given back to keep later tests from running on
    // the fixed day.
    void TearDown() override { SetTodaysDateForTests({}); }
    testsupport::DataModuleFixture& lab() override { return f; }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace equipmenttest
