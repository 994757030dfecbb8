// The central data module: the one database connection, the datasets of the order chain, of the
// laboratory's resources, of every measurement domain and of the settings table, their data
// sources and the rules carried in their events.
#pragma once

#include "kit/db/database.h"
#include "kit/db/dataset.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <QString>
#include <vector>

// Holds everything by value, in an order that matters: the database first, then the datasets that
// refer to it, then the data sources that point to the datasets. Members are built in this order
// and destroyed in reverse, so nothing outlives what it refers to. Many handlers capture this, so
// they are valid only as long as the module lives.
class TDataModule4 : public QObject {
    Q_OBJECT
public:
    // Sets up links and rules only; nothing can be read until DataModuleCreate has connected and
    // opened the tables.
    TDataModule4();
    // Closes what is still open and clears the global pointer if it points here.
    ~TDataModule4() override;

    // Connects in the mode the settings file gave (Sieciowa, Alias, Katalog), falling back to the
    // local data folder when the network connection fails, opens the order chain and the methods
    // and moves to the last client. Throws the engine's error after the fallback notice.
    void DataModuleCreate();

    // The first-level dataset of a domain's scope line (nullptr for any other code).
    kit::db::Table* PierwszyPoziom(const QString& dziedzina);
    // The datasets a delete of the dataset's current row empties first, in their order.
    std::vector<kit::db::Dataset*> Dzieci(kit::db::Dataset& rodzic);
    // Every dataset of the module, for closing and for tests.
    std::vector<kit::db::Dataset*> Wszystkie();

    // Must stay before the datasets, each of which receives it in its initialiser.
    kit::db::Database Database1;
    // What the alias TeVeskarin names: the PostgreSQL connection service of that name (tests give
    // a schema of their own on it).
    static inline kit::db::Connection PolaczenieAliasu = kit::db::Connection::postgres();

    // Top of the order chain. Its current row selects the orders in TZlecenie, and through them
    // the scope lines.
    kit::db::Table TKlient{Database1, QStringLiteral("KLIENT")};
    kit::db::Table TZlecenie{Database1, QStringLiteral("ZLECENIE")};
    // The hub of the module: staff, equipment, the chosen method and the first level of each
    // domain all follow its current row. It stores the method's number, while its domain is a
    // lookup from TMetody.
    kit::db::Table TZakresZlecenia{Database1, QStringLiteral("ZAKRESZLECENIA")};
    kit::db::Table TSpZgloszenia{Database1, QStringLiteral("O_SPOSOBZGLOSZENIA")};
    // Staff of one scope line. Names are checked against QPersonelZlec, which lists only people
    // assigned to the line's method.
    kit::db::Table TPersonelZlec{Database1, QStringLiteral("PERSONELZLEC")};
    // Equipment of one scope line, referring to WYPOSAZENIE by number. These rows are not removed
    // when the item of equipment is deleted.
    kit::db::Table TWyposZlec{Database1, QStringLiteral("WYPZLEC")};
    // Shares its table with TMetody but is read-only and always filtered to the method of the
    // current scope line.
    kit::db::Table TMetodaWybrana{Database1, QStringLiteral("METODYBADLAB")};
    // The full list of methods, free of any master. It is the one to edit, and the source of the
    // scope line's lookup fields.
    kit::db::Table TMetody{Database1, QStringLiteral("METODYBADLAB")};
    kit::db::Table TNDSY{Database1, QStringLiteral("O_NDSNDN")};
    kit::db::Table TNormy{Database1, QStringLiteral("NORMY")};
    kit::db::Table TNormatywy{Database1, QStringLiteral("O_PODSTAWANDS")};
    kit::db::Table TPodwykonawcy{Database1, QStringLiteral("PODWYKONAWCY")};
    kit::db::Table TMetodaPob{Database1, QStringLiteral("O_METODAPOBPR")};
    kit::db::Table TLaboratorium{Database1, QStringLiteral("LABORATORIUM")};
    kit::db::Table TPersonel{Database1, QStringLiteral("PERSONEL")};
    // The save rules of the three history queries read the flag, interval and number from its
    // current row, and deleting a row takes that history along.
    kit::db::Table TWyposazenie{Database1, QStringLiteral("WYPOSAZENIE")};
    // Not among the tables that DataModuleCreate opens; its user has to open it.
    kit::db::Table TUstawienia{Database1, QStringLiteral("USTAWIENIA")};
    // HS
    kit::db::Table THalasZlecenie{Database1, QStringLiteral("HALZLEC")};
    // Results of the current THalasZlecenie row, each with its own rows in THalasWidmo.
    kit::db::Table THalasWyniki{Database1, QStringLiteral("HALWYNIKI")};
    kit::db::Table THalasWidmo{Database1, QStringLiteral("HALWYNWIDMO")};
    // HW
    kit::db::Table THalWikZlecenie{Database1, QStringLiteral("HALWIKZLEC")};
    kit::db::Table THalWikWyniki{Database1, QStringLiteral("HALWIKWYNIKI")};
    kit::db::Table THalWikWidmo{Database1, QStringLiteral("HALWIKWYNWIDMO")};
    // HZ
    kit::db::Table THalSrZlecenie{Database1, QStringLiteral("HALSRZLEC")};
    // Sources and points are siblings below THalSrZlecenie: moving among the sources does not
    // change the points shown.
    kit::db::Table THalSrZrodlo{Database1, QStringLiteral("HALSRZRODLO")};
    kit::db::Table THalSrPunkt{Database1, QStringLiteral("HALSRPPOM")};
    // Together with THalSrNoWyniki, the results of the current point; both are emptied when that
    // point is deleted.
    kit::db::Table THalSrDzWyniki{Database1, QStringLiteral("HALSRDWYNIKI")};
    kit::db::Table THalSrNoWyniki{Database1, QStringLiteral("HALSRNWYNIKI")};
    // DO
    kit::db::Table TDrgOgZlecenie{Database1, QStringLiteral("DRGOGZLEC")};
    kit::db::Table TDrgOgWyniki{Database1, QStringLiteral("DRGOGWYNIKI")};
    // DM
    kit::db::Table TDrgMiZlecenie{Database1, QStringLiteral("DRGMIZLEC")};
    kit::db::Table TDrgMiWyniki{Database1, QStringLiteral("DRGMIWYNIKI")};
    // OS
    kit::db::Table TOswZlecenie{Database1, QStringLiteral("OSWZLEC")};
    kit::db::Table TOswWyniki{Database1, QStringLiteral("OSWWYNIKI")};
    // OE
    kit::db::Table TOswEwZlecenie{Database1, QStringLiteral("OSWEWZLEC")};
    kit::db::Table TOswEwOprawy{Database1, QStringLiteral("OPREWAK")};
    kit::db::Table TOswEwWyniki{Database1, QStringLiteral("OSWEWWYNIKI")};
    // Third level of its domain: points of the current TOswEwWyniki row, not of the whole
    // TOswEwZlecenie row.
    kit::db::Table TOswEwPunkty{Database1, QStringLiteral("OSWEWPUNKT")};
    // PD
    kit::db::Table TPylDiZlecenie{Database1, QStringLiteral("PYLDIZLEC")};
    kit::db::Table TPylDiWyniki{Database1, QStringLiteral("PYLDIWYNIKI")};
    // Its DM is calculated from Mo and Mk at each save, as in TPylWlSKon.
    kit::db::Table TPylDiSKon{Database1, QStringLiteral("PYLDIKON")};
    // PS
    kit::db::Table TPylStZlecenie{Database1, QStringLiteral("PYLSTZLEC")};
    kit::db::Table TPylStWyniki{Database1, QStringLiteral("PYLSTWYNIKI")};
    // Samples of the current TPylStWyniki row. An empty X is calculated at save from the sample
    // and from PrzeplywC of TPylStZlecenie; TPylStRMas uses PrzeplywR.
    kit::db::Table TPylStCMas{Database1, QStringLiteral("PYLSTCMAS")};
    kit::db::Table TPylStRMas{Database1, QStringLiteral("PYLSTRMAS")};
    // PW
    kit::db::Table TPylWlZlecenie{Database1, QStringLiteral("PYLWLZLEC")};
    // This table, TPylWlRWyniki and TPylWlSKon are three siblings below TPylWlZlecenie, with no
    // further level.
    kit::db::Table TPylWlCWyniki{Database1, QStringLiteral("PYLWLCWYNIKI")};
    kit::db::Table TPylWlRWyniki{Database1, QStringLiteral("PYLWLRWYNIKI")};
    kit::db::Table TPylWlSKon{Database1, QStringLiteral("PYLWLKON")};
    // CD
    kit::db::Table TChemDiZlecenie{Database1, QStringLiteral("CHEMDIZLEC")};
    kit::db::Table TChemDiWyniki{Database1, QStringLiteral("CHEMDIWYNIKI")};
    // Parallel to TChemDiWyniki under the same master, and emptied before it in a cascade. The GT
    // and CS domains have the same pair.
    kit::db::Table TChemDiChWyniki{Database1, QStringLiteral("CHEMDICHWYNIKI")};
    // GT
    kit::db::Table TChemToZlecenie{Database1, QStringLiteral("CHEMTOKZLEC")};
    kit::db::Table TChemToWyniki{Database1, QStringLiteral("CHEMTOKWYNIKI")};
    kit::db::Table TChemToChWyniki{Database1, QStringLiteral("CHEMTOKCHWYNIKI")};
    // CS
    kit::db::Table TChemStZlecenie{Database1, QStringLiteral("CHEMSTZLEC")};
    kit::db::Table TChemStWyniki{Database1, QStringLiteral("CHEMSTWYNIKI")};
    kit::db::Table TChemStChWyniki{Database1, QStringLiteral("CHEMSTCHWYNIKI")};
    // Samples below TChemStWyniki, with the flow from PrzeplywC; TChStChMas is its counterpart
    // below TChemStChWyniki, with the flow from PrzeplywCh.
    kit::db::Table TChStMas{Database1, QStringLiteral("CHEMSTMAS")};
    kit::db::Table TChStChMas{Database1, QStringLiteral("CHEMSTCHMAS")};
    // IC
    kit::db::Table TCloZlecenie{Database1, QStringLiteral("CLOZLEC")};
    kit::db::Table TCloWyniki{Database1, QStringLiteral("CLOWYNIKI")};
    // WW
    kit::db::Table TWydWPZlecenie{Database1, QStringLiteral("WYDWPZLEC")};
    kit::db::Table TWydWPWyniki{Database1, QStringLiteral("WYDWPWYNIKI")};
    // WL
    kit::db::Table TWydMTZlecenie{Database1, QStringLiteral("WYDMTZLEC")};
    kit::db::Table TWydMTWyniki{Database1, QStringLiteral("WYDMTWYNIKI")};
    // MG
    kit::db::Table TMikGoZlecenie{Database1, QStringLiteral("MIKGOZLEC")};
    kit::db::Table TMikGoWyniki{Database1, QStringLiteral("MIKGOWYNIKI")};
    // MU
    kit::db::Table TMikUmZlecenie{Database1, QStringLiteral("MIKUMZLEC")};
    kit::db::Table TMikUmWyniki{Database1, QStringLiteral("MIKUMWYNIKI")};
    // MZ
    kit::db::Table TMikZiZlecenie{Database1, QStringLiteral("MIKZIZLEC")};
    kit::db::Table TMikZiWyniki{Database1, QStringLiteral("MIKZIWYNIKI")};

    // The people who may be chosen for the current scope line, by its method. The SQL of all seven
    // queries is set in ustawZapytania.
    kit::db::Query QPersonelZlec{Database1};
    kit::db::Query QWyposZlec{Database1};
    // This query and the two after it are the editable histories of the current item of equipment.
    // They are deleted with the item, and saving an entry sets its item number and, where one
    // results, its next due date.
    kit::db::Query QWzorcowania{Database1};
    kit::db::Query QSprawdzeniaO{Database1};
    kit::db::Query QKonserwacje{Database1};
    // A summary for the current scope line with one row per group, so it is not a way to edit
    // WYPZLEC; TWyposZlec is.
    kit::db::Query QWypZlecenia{Database1};
    // Certificate numbers for the current row of QWypZlecenia, matched by name, serial number and
    // date. Several rows may come back if several calibrations agree in all three.
    kit::db::Query QNrSwiadectwa{Database1};

    // Each data source carries the current row of one dataset to whatever follows it: detail
    // tables, queries with parameters, or controls in the windows. They must come after the
    // datasets whose addresses they take.
    kit::db::DataSource DSKlient{&TKlient};
    kit::db::DataSource DSZlecenie{&TZlecenie};
    // Besides the detail tables, three queries take their parameters from here: NrMetody for staff
    // and equipment, NumerRec for the equipment summary.
    kit::db::DataSource DSZakresZlecenia{&TZakresZlecenia};
    kit::db::DataSource DSSpZgloszenia{&TSpZgloszenia};
    kit::db::DataSource DSPersonelZlec{&TPersonelZlec};
    kit::db::DataSource DSWyposZlec{&TWyposZlec};
    kit::db::DataSource DSMetodaWybrana{&TMetodaWybrana};
    kit::db::DataSource DSMetody{&TMetody};
    kit::db::DataSource DSNDSY{&TNDSY};
    kit::db::DataSource DSNormy{&TNormy};
    kit::db::DataSource DSNormatywy{&TNormatywy};
    kit::db::DataSource DSPodwykonawcy{&TPodwykonawcy};
    kit::db::DataSource DSMetodaPob{&TMetodaPob};
    kit::db::DataSource DSLaboratorium{&TLaboratorium};
    kit::db::DataSource DSPersonel{&TPersonel};
    // Feeds NumerRec to the three history queries.
    kit::db::DataSource DSWyposazenie{&TWyposazenie};
    kit::db::DataSource DSUstawienia{&TUstawienia};
    // HS
    kit::db::DataSource DSHalasZlec{&THalasZlecenie};
    kit::db::DataSource DSHalasWyniki{&THalasWyniki};
    kit::db::DataSource DSHalasWidmo{&THalasWidmo};
    // HW
    kit::db::DataSource DSHalWikZlec{&THalWikZlecenie};
    kit::db::DataSource DSHalWikWyniki{&THalWikWyniki};
    kit::db::DataSource DSHalWikWidmo{&THalWikWidmo};
    // HZ
    kit::db::DataSource DSHalSrZlec{&THalSrZlecenie};
    kit::db::DataSource DSHalSrZrodlo{&THalSrZrodlo};
    kit::db::DataSource DSHalSrPunkt{&THalSrPunkt};
    kit::db::DataSource DSHalSrDzWyniki{&THalSrDzWyniki};
    kit::db::DataSource DSHalSrNoWyniki{&THalSrNoWyniki};
    // DO
    kit::db::DataSource DSDrgOgZlec{&TDrgOgZlecenie};
    kit::db::DataSource DSDrgOgWyniki{&TDrgOgWyniki};
    // DM
    kit::db::DataSource DSDrgMiZlec{&TDrgMiZlecenie};
    kit::db::DataSource DSDrgMiWyniki{&TDrgMiWyniki};
    // OS
    kit::db::DataSource DSOswZlec{&TOswZlecenie};
    kit::db::DataSource DSOswWyniki{&TOswWyniki};
    // OE
    kit::db::DataSource DSOswEwZlec{&TOswEwZlecenie};
    kit::db::DataSource DSOswEwOprawy{&TOswEwOprawy};
    kit::db::DataSource DSOswEwWyniki{&TOswEwWyniki};
    kit::db::DataSource DSOswEwPunkty{&TOswEwPunkty};
    // PD
    kit::db::DataSource DSPylDiZlec{&TPylDiZlecenie};
    kit::db::DataSource DSPylDiWyniki{&TPylDiWyniki};
    kit::db::DataSource DSPylDiSKon{&TPylDiSKon};
    // PS
    kit::db::DataSource DSPylStZlec{&TPylStZlecenie};
    kit::db::DataSource DSPylStWyniki{&TPylStWyniki};
    kit::db::DataSource DSPylStCMas{&TPylStCMas};
    kit::db::DataSource DSPylStRMas{&TPylStRMas};
    // PW
    kit::db::DataSource DSPylWlZlec{&TPylWlZlecenie};
    kit::db::DataSource DSPylWlCWyniki{&TPylWlCWyniki};
    kit::db::DataSource DSPylWlRWyniki{&TPylWlRWyniki};
    kit::db::DataSource DSPylWlSKon{&TPylWlSKon};
    // CD
    kit::db::DataSource DSChemDiZlec{&TChemDiZlecenie};
    kit::db::DataSource DSChemDiWyniki{&TChemDiWyniki};
    kit::db::DataSource DSChemDiChWyniki{&TChemDiChWyniki};
    // GT
    kit::db::DataSource DSChemToZlec{&TChemToZlecenie};
    kit::db::DataSource DSChemToWyniki{&TChemToWyniki};
    kit::db::DataSource DSChemToChWyniki{&TChemToChWyniki};
    // CS
    kit::db::DataSource DSChemStZlec{&TChemStZlecenie};
    kit::db::DataSource DSChemStWyniki{&TChemStWyniki};
    kit::db::DataSource DSChemStChWyniki{&TChemStChWyniki};
    kit::db::DataSource DSChStMas{&TChStMas};
    kit::db::DataSource DSChStChMas{&TChStChMas};
    // IC
    kit::db::DataSource DSCloZlec{&TCloZlecenie};
    kit::db::DataSource DSCloWyniki{&TCloWyniki};
    // WW
    kit::db::DataSource DSWydWPZlec{&TWydWPZlecenie};
    kit::db::DataSource DSWydWPWyniki{&TWydWPWyniki};
    // WL
    kit::db::DataSource DSWydMTZlec{&TWydMTZlecenie};
    kit::db::DataSource DSWydMTWyniki{&TWydMTWyniki};
    // MG
    kit::db::DataSource DSMikGoZlec{&TMikGoZlecenie};
    kit::db::DataSource DSMikGoWyniki{&TMikGoWyniki};
    // MU
    kit::db::DataSource DSMikUmZlec{&TMikUmZlecenie};
    kit::db::DataSource DSMikUmWyniki{&TMikUmWyniki};
    // MZ
    kit::db::DataSource DSMikZiZlec{&TMikZiZlecenie};
    kit::db::DataSource DSMikZiWyniki{&TMikZiWyniki};

    kit::db::DataSource DSQPersonelZlec{&QPersonelZlec};
    kit::db::DataSource DSQWzorcowania{&QWzorcowania};
    kit::db::DataSource DSQSprawdzenaO{&QSprawdzeniaO};
    kit::db::DataSource DSQKonserwacja{&QKonserwacje};
    // Master of QNrSwiadectwa, which makes that query the last link of a chain: scope line,
    // equipment used, certificate.
    kit::db::DataSource DSWypZlecenia{&QWypZlecenia};
    kit::db::DataSource DSNrSwiadectwa{&QNrSwiadectwa};

private:
    // Names paired with the addresses of the members; the source for both Wszystkie and the object
    // names.
    std::vector<std::pair<QString, kit::db::Dataset*>> spis();
    // For details that refer to the master's NumerRec through the given index; TMetodaWybrana is
    // linked differently and does not use it.
    void polacz(kit::db::Table& detal, kit::db::DataSource& master, const QString& indeks);
    void ustawZapytania();
    void ustawPolaWyszukiwane();
    void ustawKaskady();
    // Registers the children of a dataset for deleting and for Dzieci. The function is called anew
    // each time, so its answer may depend on the current row.
    void kaskada(kit::db::Dataset& rodzic, std::function<std::vector<kit::db::Dataset*>()> potomkowie);
    // Filled once by the constructor and only read later. The keys are addresses of members, which
    // stay the same for the life of the module.
    QHash<const kit::db::Dataset*, std::function<std::vector<kit::db::Dataset*>()>> dzieci_;
    void ustawRegulyZapisu();
    void ustawTeksty();
    // Opens clients, orders, scope lines and methods; needs a connected Database1 and throws if a
    // table cannot be opened.
    void otworzCztery();
};

// The module shared by the whole program, null until something outside the class sets it and null
// again after that module is destroyed.
inline TDataModule4* DataModule4 = nullptr;
