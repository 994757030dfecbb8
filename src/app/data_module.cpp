/*
 * Wires the datasets of the module together and opens the database they share. The constructor
 * works on closed datasets: it links each detail table to its master, then hands out names, SQL,
 * lookup fields, delete cascades, save rules and display texts. DataModuleCreate then connects and
 * opens four tables. From there the current row of a master decides what its details show, which
 * rows a delete takes along and which values the save rules read. The cursor positions of the
 * masters are therefore shared state, and moving one changes what the rules work on.
 */
#include "app/data_module.h"

#include "app/data_module_rules.h"
#include "app/glob.h"
#include "app/schema.h"
#include "app/settings_file.h"
#include "kit/forms/dialogs.h"
#include "lab/domain_list.h"
#include "lab/equipment_rules.h"
#include "lab/method_rules.h"

#include <QHash>
#include <functional>

using kit::db::Dataset;
using kit::db::Field;
using kit::db::FieldType;
using kit::db::Table;

namespace {

// Shown by DataModuleCreate when the network mode fails, before it goes over to the local folder.
const QString kNieudanePolaczenie = QStringLiteral(
    "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych. Sprawdź czy komputer "
    "sieciowy z danymi jest włączony lub czy prawidłowo określono komputer i katalog sieciowy w menu (USTAWIENIA - "
    "Ogólne).");

// Empties a child dataset row by row, each delete running the child's own rule first, so the
// cascade goes down depth-first. A child the cascade opened is closed again, also on failure.
void oproznij(Dataset& potomek)
{
    // Remembered so that a dataset which was already open stays open after the cascade, and one
    // opened only for it does not.
    const bool bylOtwarty = potomek.isOpen();
    if (!bylOtwarty)
        potomek.open();
    // The open dataset must be closed on both ways out, so the loop runs inside a try and the
    // closing is written twice.
    try {
        // Ends because each remove either takes one row away or throws. With 3 rows the body runs
        // 3 times; with none, not at all.
        while (!potomek.isEmpty()) {
            // Going back to the first row on each pass makes the loop independent of where remove
            // leaves the cursor. It also puts the child on a definite row, which its own cascade
            // needs to find the grandchildren.
            potomek.first();
            potomek.remove();
        }
    } catch (...) {
        if (!bylOtwarty)
            potomek.close();
        // Passed on to the beforeDelete handler that called this, and from there to whoever asked
        // for the delete. Rows removed before the failure are not put back here.
        throw;
    }
    if (!bylOtwarty)
        potomek.close();
}


// A field's display and entry texts through a pair of rules; both texts alike.
void teksty(Dataset& d, const QString& pole, QString (*pokaz)(const QVariant&), bool (*wpisz)(const QString&))
{
    // Called from the constructor, so the field has to be known while the dataset is still closed.
    Field& f = d.fieldByName(pole);
    // The bool argument is ignored, which is what makes the display text and the entry text the
    // same.
    f.onGetText = [pokaz](const Field& field, bool) { return pokaz(field.value()); };
    // What is stored is the bool that the entry rule gives, not the text the user typed.
    f.onSetText = [wpisz](Field& field, const QString& text) { field.setValue(wpisz(text)); };
}

}  // namespace

// Only the schema goes to the database here; no connection is made. All datasets and data sources
// are already constructed when the body runs, so their addresses can be handed out freely.
TDataModule4::TDataModule4() : Database1(programSchema())
{
    setObjectName(QStringLiteral("DataModule4"));
    // The order chain: client, order, scope line. Everything measured hangs below the scope line,
    // so moving the client cursor changes all the levels under it.
    polacz(TZlecenie, DSKlient, QStringLiteral("NrKlienta"));
    polacz(TZakresZlecenia, DSZlecenie, QStringLiteral("Zlecenie"));
    polacz(TPersonelZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TWyposZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    // Only an index is chosen here; this table has no master and shows all its rows.
    TNDSY.setIndexName(QStringLiteral("Czynniki"));
    // From here on each domain follows one pattern: its first-level table hangs on the scope line
    // through ZlecenieZakres, and its result tables hang on that first level or on one another.
    polacz(THalasZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(THalasWyniki, DSHalasZlec, QStringLiteral("HalasZlecenie"));
    polacz(THalasWidmo, DSHalasWyniki, QStringLiteral("HalasWyniki"));
    polacz(THalWikZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(THalWikWyniki, DSHalWikZlec, QStringLiteral("HalasWikZlecenie"));
    polacz(THalWikWidmo, DSHalWikWyniki, QStringLiteral("HalasWikWyniki"));
    polacz(THalSrZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(THalSrZrodlo, DSHalSrZlec, QStringLiteral("HalSrZlecenie"));
    polacz(THalSrPunkt, DSHalSrZlec, QStringLiteral("HalSrZlecenie"));
    // These two result tables hang on the measuring point, not on the first level as THalSrZrodlo
    // and THalSrPunkt do, so they follow the point's cursor.
    polacz(THalSrDzWyniki, DSHalSrPunkt, QStringLiteral("NumerPunktu"));
    polacz(THalSrNoWyniki, DSHalSrPunkt, QStringLiteral("NumerPunktu"));
    polacz(TDrgOgZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TDrgOgWyniki, DSDrgOgZlec, QStringLiteral("DrgOgZlecenie"));
    polacz(TDrgMiZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TDrgMiWyniki, DSDrgMiZlec, QStringLiteral("DrgMiZlecenie"));
    polacz(TOswZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TOswWyniki, DSOswZlec, QStringLiteral("OswZlecenie"));
    polacz(TOswEwZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TOswEwOprawy, DSOswEwZlec, QStringLiteral("OswEwZlecenie"));
    polacz(TOswEwWyniki, DSOswEwZlec, QStringLiteral("OswEwZlecenie"));
    // The points belong to one result row, while the two tables linked just before belong to the
    // first level.
    polacz(TOswEwPunkty, DSOswEwWyniki, QStringLiteral("NrOswEwWyniki"));
    polacz(TPylDiZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TPylDiWyniki, DSPylDiZlec, QStringLiteral("PylDsZlecenie"));
    // The index name differs from that of the table linked just before, although the master is the
    // same. An index is looked up by name in its own table, so the names must be kept as the
    // schema has them.
    polacz(TPylDiSKon, DSPylDiZlec, QStringLiteral("PylDsZlec"));
    polacz(TPylStZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TPylStWyniki, DSPylStZlec, QStringLiteral("PylStZlecenie"));
    polacz(TPylStCMas, DSPylStWyniki, QStringLiteral("PylStWyniki"));
    polacz(TPylStRMas, DSPylStWyniki, QStringLiteral("PylStWyniki"));
    polacz(TPylWlZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TPylWlCWyniki, DSPylWlZlec, QStringLiteral("PylDsZlecenie"));
    polacz(TPylWlRWyniki, DSPylWlZlec, QStringLiteral("PylDsZlecenie"));
    polacz(TPylWlSKon, DSPylWlZlec, QStringLiteral("PylDsZlec"));
    polacz(TChemDiZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TChemDiWyniki, DSChemDiZlec, QStringLiteral("ChemDiZlecenie"));
    polacz(TChemDiChWyniki, DSChemDiZlec, QStringLiteral("ChemDiZlecenie"));
    polacz(TChemToZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TChemToWyniki, DSChemToZlec, QStringLiteral("ChemToZlecenie"));
    polacz(TChemToChWyniki, DSChemToZlec, QStringLiteral("ChemToZlecenie"));
    polacz(TChemStZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TChemStWyniki, DSChemStZlec, QStringLiteral("ChemStZlecenie"));
    polacz(TChemStChWyniki, DSChemStZlec, QStringLiteral("ChemStZlecenie"));
    polacz(TChStMas, DSChemStWyniki, QStringLiteral("ChemStWyniki"));
    // Both mass tables use an index called ChemStWyniki, but their masters differ: this one
    // follows TChemStChWyniki, the one before it TChemStWyniki.
    polacz(TChStChMas, DSChemStChWyniki, QStringLiteral("ChemStWyniki"));
    polacz(TCloZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TCloWyniki, DSCloZlec, QStringLiteral("CloZlecenie"));
    polacz(TWydWPZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TWydWPWyniki, DSWydWPZlec, QStringLiteral("WydWPZlecenie"));
    polacz(TWydMTZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TWydMTWyniki, DSWydMTZlec, QStringLiteral("WydMTZlecenie"));
    polacz(TMikGoZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TMikGoWyniki, DSMikGoZlec, QStringLiteral("MikGoZlecenie"));
    polacz(TMikUmZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TMikUmWyniki, DSMikUmZlec, QStringLiteral("MikUmZlecenie"));
    polacz(TMikZiZlecenie, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TMikZiWyniki, DSMikZiZlec, QStringLiteral("MikZiZlecenie"));
    // The method of the current scope line: its NrMetody against the method's key.
    TMetodaWybrana.setIndexFieldNames(QStringLiteral("NumerRec"));
    // The link runs the other way round than in polacz, from a number stored in the master to the
    // key of this table, so it is set by hand. A scope line with NrMetody 7 shows the one method
    // whose NumerRec is 7.
    TMetodaWybrana.setMasterFields(QStringLiteral("NrMetody"));
    TMetodaWybrana.setMasterSource(&DSZakresZlecenia);
    // A second view of the table that TMetody edits. The save rule of methods is attached to
    // TMetody alone, so changes must go through that one.
    TMetodaWybrana.setReadOnly(true);

    // Gives each dataset the name of its member, taken from the same list that Wszystkie uses.
    for (const auto& [nazwa, d] : spis())
        d->setName(nazwa);
    // The order matters: the lookup fields refer to the queries, and ustawTeksty asks for
    // Dziedzina, which exists on the scope line only after ustawPolaWyszukiwane has added it, and
    // for StanPoPom, which comes from the SQL of QWypZlecenia.
    ustawZapytania();
    ustawPolaWyszukiwane();
    ustawKaskady();
    ustawRegulyZapisu();
    ustawTeksty();
}

// Closes the datasets first and the connection after them, while all the members and the handlers
// that capture this are still alive.
TDataModule4::~TDataModule4()
{
    for (Dataset* d : Wszystkie())
        d->close();
    Database1.close();
    // The global pointer is cleared only when it points to this object, so a second module can be
    // destroyed without disturbing the one in use.
    if (DataModule4 == this)
        DataModule4 = nullptr;
}

// Makes the detail show only the rows belonging to the master's current row, by matching the given
// index against the master's NumerRec. With NrKlienta as the index of TZlecenie, a client whose
// NumerRec is 12 shows the orders that carry 12 there. It fits only masters linked by their own
// key.
void TDataModule4::polacz(Table& detal, kit::db::DataSource& master, const QString& indeks)
{
    detal.setIndexName(indeks);
    detal.setMasterFields(QStringLiteral("NumerRec"));
    detal.setMasterSource(&master);
}

Table* TDataModule4::PierwszyPoziom(const QString& dziedzina)
{
    // Built anew on each call and not kept static, because the pointers lead to the members of
    // this one module.
    const QHash<QString, Table*> poziomy = {
        {"HS", &THalasZlecenie},
        {"HW", &THalWikZlecenie},
        {"HZ", &THalSrZlecenie},
        {"DO", &TDrgOgZlecenie},
        {"DM", &TDrgMiZlecenie},
        {"OS", &TOswZlecenie},
        {"OE", &TOswEwZlecenie},
        {"PD", &TPylDiZlecenie},
        {"PS", &TPylStZlecenie},
        {"PW", &TPylWlZlecenie},
        {"CD", &TChemDiZlecenie},
        {"GT", &TChemToZlecenie},
        {"CS", &TChemStZlecenie},
        {"IC", &TCloZlecenie},
        {"WW", &TWydWPZlecenie},
        {"WL", &TWydMTZlecenie},
        {"MG", &TMikGoZlecenie},
        {"MU", &TMikUmZlecenie},
        {"MZ", &TMikZiZlecenie},
    };
    // The comparison is exact: HS gives THalasZlecenie, while hs, an empty text or an unknown code
    // gives nullptr. Callers must test the result.
    return poziomy.value(dziedzina, nullptr);
}

// The one list of the module's datasets. A dataset added to the class must be added here too, or
// it gets no name and is not closed by the destructor or before the fallback to the local folder.
std::vector<std::pair<QString, Dataset*>> TDataModule4::spis()
{
    return {
        {QStringLiteral("TKlient"), &TKlient},
        {QStringLiteral("TZlecenie"), &TZlecenie},
        {QStringLiteral("TZakresZlecenia"), &TZakresZlecenia},
        {QStringLiteral("TSpZgloszenia"), &TSpZgloszenia},
        {QStringLiteral("TPersonelZlec"), &TPersonelZlec},
        {QStringLiteral("TWyposZlec"), &TWyposZlec},
        {QStringLiteral("TMetodaWybrana"), &TMetodaWybrana},
        {QStringLiteral("TMetody"), &TMetody},
        {QStringLiteral("TNDSY"), &TNDSY},
        {QStringLiteral("TNormy"), &TNormy},
        {QStringLiteral("TNormatywy"), &TNormatywy},
        {QStringLiteral("TPodwykonawcy"), &TPodwykonawcy},
        {QStringLiteral("TMetodaPob"), &TMetodaPob},
        {QStringLiteral("TLaboratorium"), &TLaboratorium},
        {QStringLiteral("TPersonel"), &TPersonel},
        {QStringLiteral("TWyposazenie"), &TWyposazenie},
        {QStringLiteral("TUstawienia"), &TUstawienia},
        {QStringLiteral("THalasZlecenie"), &THalasZlecenie},
        {QStringLiteral("THalasWyniki"), &THalasWyniki},
        {QStringLiteral("THalasWidmo"), &THalasWidmo},
        {QStringLiteral("THalWikZlecenie"), &THalWikZlecenie},
        {QStringLiteral("THalWikWyniki"), &THalWikWyniki},
        {QStringLiteral("THalWikWidmo"), &THalWikWidmo},
        {QStringLiteral("THalSrZlecenie"), &THalSrZlecenie},
        {QStringLiteral("THalSrZrodlo"), &THalSrZrodlo},
        {QStringLiteral("THalSrPunkt"), &THalSrPunkt},
        {QStringLiteral("THalSrDzWyniki"), &THalSrDzWyniki},
        {QStringLiteral("THalSrNoWyniki"), &THalSrNoWyniki},
        {QStringLiteral("TDrgOgZlecenie"), &TDrgOgZlecenie},
        {QStringLiteral("TDrgOgWyniki"), &TDrgOgWyniki},
        {QStringLiteral("TDrgMiZlecenie"), &TDrgMiZlecenie},
        {QStringLiteral("TDrgMiWyniki"), &TDrgMiWyniki},
        {QStringLiteral("TOswZlecenie"), &TOswZlecenie},
        {QStringLiteral("TOswWyniki"), &TOswWyniki},
        {QStringLiteral("TOswEwZlecenie"), &TOswEwZlecenie},
        {QStringLiteral("TOswEwOprawy"), &TOswEwOprawy},
        {QStringLiteral("TOswEwWyniki"), &TOswEwWyniki},
        {QStringLiteral("TOswEwPunkty"), &TOswEwPunkty},
        {QStringLiteral("TPylDiZlecenie"), &TPylDiZlecenie},
        {QStringLiteral("TPylDiWyniki"), &TPylDiWyniki},
        {QStringLiteral("TPylDiSKon"), &TPylDiSKon},
        {QStringLiteral("TPylStZlecenie"), &TPylStZlecenie},
        {QStringLiteral("TPylStWyniki"), &TPylStWyniki},
        {QStringLiteral("TPylStCMas"), &TPylStCMas},
        {QStringLiteral("TPylStRMas"), &TPylStRMas},
        {QStringLiteral("TPylWlZlecenie"), &TPylWlZlecenie},
        {QStringLiteral("TPylWlCWyniki"), &TPylWlCWyniki},
        {QStringLiteral("TPylWlRWyniki"), &TPylWlRWyniki},
        {QStringLiteral("TPylWlSKon"), &TPylWlSKon},
        {QStringLiteral("TChemDiZlecenie"), &TChemDiZlecenie},
        {QStringLiteral("TChemDiWyniki"), &TChemDiWyniki},
        {QStringLiteral("TChemDiChWyniki"), &TChemDiChWyniki},
        {QStringLiteral("TChemToZlecenie"), &TChemToZlecenie},
        {QStringLiteral("TChemToWyniki"), &TChemToWyniki},
        {QStringLiteral("TChemToChWyniki"), &TChemToChWyniki},
        {QStringLiteral("TChemStZlecenie"), &TChemStZlecenie},
        {QStringLiteral("TChemStWyniki"), &TChemStWyniki},
        {QStringLiteral("TChemStChWyniki"), &TChemStChWyniki},
        {QStringLiteral("TChStMas"), &TChStMas},
        {QStringLiteral("TChStChMas"), &TChStChMas},
        {QStringLiteral("TCloZlecenie"), &TCloZlecenie},
        {QStringLiteral("TCloWyniki"), &TCloWyniki},
        {QStringLiteral("TWydWPZlecenie"), &TWydWPZlecenie},
        {QStringLiteral("TWydWPWyniki"), &TWydWPWyniki},
        {QStringLiteral("TWydMTZlecenie"), &TWydMTZlecenie},
        {QStringLiteral("TWydMTWyniki"), &TWydMTWyniki},
        {QStringLiteral("TMikGoZlecenie"), &TMikGoZlecenie},
        {QStringLiteral("TMikGoWyniki"), &TMikGoWyniki},
        {QStringLiteral("TMikUmZlecenie"), &TMikUmZlecenie},
        {QStringLiteral("TMikUmWyniki"), &TMikUmWyniki},
        {QStringLiteral("TMikZiZlecenie"), &TMikZiZlecenie},
        {QStringLiteral("TMikZiWyniki"), &TMikZiWyniki},
        {QStringLiteral("QPersonelZlec"), &QPersonelZlec},
        {QStringLiteral("QWyposZlec"), &QWyposZlec},
        {QStringLiteral("QWzorcowania"), &QWzorcowania},
        {QStringLiteral("QSprawdzeniaO"), &QSprawdzeniaO},
        {QStringLiteral("QKonserwacje"), &QKonserwacje},
        {QStringLiteral("QWypZlecenia"), &QWypZlecenia},
        {QStringLiteral("QNrSwiadectwa"), &QNrSwiadectwa},
    };
}

// Drops the names from spis and keeps its order. The pointers belong to the module and must not be
// deleted or kept longer than it lives.
std::vector<Dataset*> TDataModule4::Wszystkie()
{
    std::vector<Dataset*> out;
    for (const auto& [nazwa, d] : spis())
        out.push_back(d);
    return out;
}

// Parameters in these queries bear the names of columns in the current row of the master source,
// which supplies their values. Renaming one means renaming it on both sides.
void TDataModule4::ustawZapytania()
{
    // The staff entitled to the method of the current scope line: NrMetody of that line selects
    // the people linked to it in PERSONELMETODY. QWyposZlec does the same for equipment.
    QPersonelZlec.setSql(QStringLiteral(
        "SELECT DISTINCT NumerRec, ImieNazwisko, Stanowisko FROM PERSONEL WHERE NumerRec IN "
        "(SELECT NrPersonelu FROM PERSONELMETODY WHERE NrMetody = :NrMetody)"));
    QPersonelZlec.setMasterSource(&DSZakresZlecenia);
    QWyposZlec.setSql(QStringLiteral(
        "SELECT DISTINCT NumerRec, Nazwa, NrEwidencyjny FROM WYPOSAZENIE WHERE NumerRec IN "
        "(SELECT NrWyposazenia FROM WYPDLAMETODY WHERE NrMetody = :NrMetody)"));
    QWyposZlec.setMasterSource(&DSZakresZlecenia);

    // The history of the current item of equipment, editable, oldest first.
    const std::pair<kit::db::Query*, const char*> historia[] = {
        {&QWzorcowania, "SELECT * FROM WZORCOWANIA WHERE NumerWyp = :NumerRec ORDER BY DataWzorcow, NumerRec"},
        {&QSprawdzeniaO, "SELECT * FROM SPROKRESOWE WHERE NumerWyp = :NumerRec ORDER BY DataSprOkr, NumerRec"},
        {&QKonserwacje, "SELECT * FROM KONSERWACJA WHERE NumerWyp = :NumerRec ORDER BY DataKonserwacji, NumerRec"},
    };
    // The three histories differ only in table and date column. NumerRec in the ORDER BY settles
    // the order of entries that share a date.
    for (const auto& [q, sql] : historia) {
        q->setSql(QString::fromLatin1(sql));
        // Needed for more than editing in a grid: the cascade of TWyposazenie deletes rows through
        // these queries, and the save rules write into them.
        q->setRequestLive(true);
        q->setMasterSource(&DSWyposazenie);
    }

    // The equipment used on the scope line, each with its latest calibration. An item calibrated
    // in 2020 and 2022 gives one row with the 2022 date; an item with no calibration stays in the
    // list with an empty date, thanks to the outer joins. Rows alike in name, serial number and
    // all three results merge into one.
    QWypZlecenia.setSql(QStringLiteral(
        "SELECT W.Nazwa, W.NrFabryczny, MAX(Z.DataWzorcow) AS DataWzorcow, P.WynikSprPrPom, P.WynikSprPoPom, "
        "P.StanPoPom FROM WYPZLEC P "
        "LEFT OUTER JOIN ZAKRESZLECENIA ZZ ON ZZ.NumerRec = P.NrZlecZakr "
        "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = ZZ.NrMetody "
        "LEFT OUTER JOIN WYPOSAZENIE W ON W.NumerRec = P.NrWyposazenia "
        "LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
        "WHERE P.NrZlecZakr = :NumerRec "
        "GROUP BY W.Nazwa, W.NrFabryczny, P.WynikSprPrPom, P.WynikSprPoPom, P.StanPoPom ORDER BY W.Nazwa"));
    QWypZlecenia.setMasterSource(&DSZakresZlecenia);
    // Follows the current row of QWypZlecenia, which itself follows the scope line. The item is
    // found again by name, serial number and calibration date, because the grouped query carries
    // no key. An item without a calibration date finds nothing, since an SQL comparison with NULL
    // is not true.
    QNrSwiadectwa.setSql(QStringLiteral(
        "SELECT Z.NrSwiadectwa FROM WZORCOWANIA Z INNER JOIN WYPOSAZENIE W ON W.NumerRec = Z.NumerWyp "
        "WHERE W.Nazwa = :Nazwa AND W.NrFabryczny = :NrFabryczny AND Z.DataWzorcow = :DataWzorcow"));
    QNrSwiadectwa.setMasterSource(&DSWypZlecenia);
}

void TDataModule4::ustawPolaWyszukiwane()
{
    const QString nr = QStringLiteral("NrMetody");
    const QString klucz = QStringLiteral("NumerRec");
    // The scope line stores only NrMetody; this code and the fields after it are read from the
    // method with that NumerRec. The cascade uses Dziedzina to pick the domain table, so it
    // depends on TMetody, which otworzCztery opens.
    TZakresZlecenia.addLookupField("Dziedzina", FieldType::Text, 2, nr, TMetody, klucz, "Dziedzina");
    // The name on the scope line and the source column differ in this field and the next one, so a
    // change in METODYBADLAB has to be followed here by the last argument.
    TZakresZlecenia.addLookupField("Zwiozek", FieldType::Text, 24, nr, TMetody, klucz, "CechaKrotko");
    TZakresZlecenia.addLookupField("MetodaPobierania", FieldType::Text, 48, nr, TMetody, klucz, "MetodaPobProbekPow");
    TZakresZlecenia.addLookupField("Podwykonawca", FieldType::Text, 255, nr, TMetody, klucz, "Podwykonawca");
    TZakresZlecenia.addLookupField("GranicaOznaczalnosci", FieldType::Float, 0, nr, TMetody, klucz,
                                   "GranicaOznaczalnosci");
    TZakresZlecenia.addLookupField("Opis", FieldType::Text, 255, nr, TMetody, klucz, "Opis");
    // The equipment and staff of the scope line resolve only against those of its method.
    TWyposZlec.addLookupField("Nazwa", FieldType::Text, 64, "NrWyposazenia", QWyposZlec, klucz, "Nazwa");
    TWyposZlec.addLookupField("NrEwid", FieldType::Text, 16, "NrWyposazenia", QWyposZlec, klucz, "NrEwidencyjny");
    // The person is matched by name and not by number: the text in ImieNazwisko is looked up among
    // the staff of the method, and the same text comes back when it is there.
    TPersonelZlec.addLookupField("NazwiskoLook", FieldType::Text, 32, "ImieNazwisko", QPersonelZlec, "ImieNazwisko",
                                 "ImieNazwisko");
}

// Takes a function and not a fixed list, because the children of a scope line depend on its
// domain. The same function serves the delete and Dzieci, so the two cannot drift apart. It
// occupies the dataset's beforeDelete, so another rule for that event would have to be joined with
// this one.
void TDataModule4::kaskada(Dataset& rodzic, std::function<std::vector<Dataset*>()> potomkowie)
{
    // The handler captures its own copy; the original is moved into the map only afterwards, so
    // these two steps must not change places.
    rodzic.beforeDelete = [potomkowie](Dataset&) {
        // The list is worked out at the moment of the delete, while the parent still stands on the
        // row to be deleted. The master links then limit each child to the rows of that parent.
        for (Dataset* d : potomkowie())
            oproznij(*d);
    };
    // Kept so that Dzieci can answer without deleting anything.
    dzieci_.insert(&rodzic, std::move(potomkowie));
}

// The answer holds for the row the dataset stands on now. For a scope line of domain HS it is
// TPersonelZlec, TWyposZlec and THalasZlecenie.
std::vector<Dataset*> TDataModule4::Dzieci(Dataset& rodzic)
{
    const auto it = dzieci_.constFind(&rodzic);
    // A dataset with no registered cascade, such as THalasWidmo, gives an empty list.
    return it == dzieci_.constEnd() ? std::vector<Dataset*>{} : (*it)();
}

void TDataModule4::ustawKaskady()
{
    using V = std::vector<Dataset*>;
    // Each line names the direct children only; deeper levels follow because oproznij triggers the
    // child's own cascade. Deleting a client with 2 orders takes the first order, empties its
    // scope lines one at a time with all their results, deletes that order, and then does the same
    // for the second.
    kaskada(TKlient, [this] { return V{&TZlecenie}; });
    kaskada(TZlecenie, [this] { return V{&TZakresZlecenia}; });
    // Staff and equipment entries go first and for each domain alike; the domain's results follow
    // when there is a table for them.
    kaskada(TZakresZlecenia, [this] {
        V dzieci{&TPersonelZlec, &TWyposZlec};
        // The domain is tested on its code, exactly; an unknown code touches no domain table.
        if (Table* poziom = PierwszyPoziom(TZakresZlecenia.fieldByName("Dziedzina").asString()))
            dzieci.push_back(poziom);
        return dzieci;
    });
    kaskada(THalasZlecenie, [this] { return V{&THalasWyniki}; });
    kaskada(THalasWyniki, [this] { return V{&THalasWidmo}; });
    kaskada(THalWikZlecenie, [this] { return V{&THalWikWyniki}; });
    kaskada(THalWikWyniki, [this] { return V{&THalWikWidmo}; });
    kaskada(THalSrZlecenie, [this] { return V{&THalSrZrodlo, &THalSrPunkt}; });
    // Only the points have a further level here; the sources, emptied before them, have no cascade
    // of their own.
    kaskada(THalSrPunkt, [this] { return V{&THalSrDzWyniki, &THalSrNoWyniki}; });
    kaskada(TDrgOgZlecenie, [this] { return V{&TDrgOgWyniki}; });
    kaskada(TDrgMiZlecenie, [this] { return V{&TDrgMiWyniki}; });
    kaskada(TOswZlecenie, [this] { return V{&TOswWyniki}; });
    // The results go before the luminaires, and each result takes its points with it through the
    // next line.
    kaskada(TOswEwZlecenie, [this] { return V{&TOswEwWyniki, &TOswEwOprawy}; });
    kaskada(TOswEwWyniki, [this] { return V{&TOswEwPunkty}; });
    kaskada(TPylDiZlecenie, [this] { return V{&TPylDiSKon, &TPylDiWyniki}; });
    kaskada(TPylStZlecenie, [this] { return V{&TPylStWyniki}; });
    kaskada(TPylStWyniki, [this] { return V{&TPylStCMas, &TPylStRMas}; });
    kaskada(TPylWlZlecenie, [this] { return V{&TPylWlCWyniki, &TPylWlRWyniki, &TPylWlSKon}; });
    kaskada(TChemDiZlecenie, [this] { return V{&TChemDiChWyniki, &TChemDiWyniki}; });
    kaskada(TChemToZlecenie, [this] { return V{&TChemToChWyniki, &TChemToWyniki}; });
    kaskada(TChemStZlecenie, [this] { return V{&TChemStChWyniki, &TChemStWyniki}; });
    kaskada(TChemStWyniki, [this] { return V{&TChStMas}; });
    kaskada(TChemStChWyniki, [this] { return V{&TChStChMas}; });
    kaskada(TCloZlecenie, [this] { return V{&TCloWyniki}; });
    kaskada(TWydWPZlecenie, [this] { return V{&TWydWPWyniki}; });
    kaskada(TWydMTZlecenie, [this] { return V{&TWydMTWyniki}; });
    kaskada(TMikGoZlecenie, [this] { return V{&TMikGoWyniki}; });
    kaskada(TMikUmZlecenie, [this] { return V{&TMikUmWyniki}; });
    kaskada(TMikZiZlecenie, [this] { return V{&TMikZiWyniki}; });
    // An item of equipment goes with its history; rows that only refer to it stay.
    kaskada(TWyposazenie, [this] { return V{&QWzorcowania, &QSprawdzeniaO, &QKonserwacje}; });
}

namespace {

// Reads a field by its ASCII name as a QVariant, so an empty field reaches the calculating rules
// as null and not as zero.
QVariant wartosc(Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).value();
}

// The flow is read from the current workplace row; a closed or empty workplace gives no flow.
QVariant przeplyw(Dataset& stanowisko, const char* pole)
{
    if (!stanowisko.isOpen() || stanowisko.isEmpty())
        return {};
    return wartosc(stanowisko, pole);
}

}  // namespace

// Hangs the calculations on beforePost, so they run on each save of a row, whichever window or
// code made the change. The formulas are in the rules called; here only their inputs are gathered.
void TDataModule4::ustawRegulyZapisu()
{
    TMetody.beforePost = RegulyZapisuMetody;
    for (Table* saczek : {&TPylDiSKon, &TPylWlSKon})
        saczek->beforePost = [](Dataset& d) {
            // Worked out again on each save, so DM follows any change of Mo or Mk and a value put
            // in by hand is replaced.
            d.setValue("DM", ZmianaMasySaczka(wartosc(d, "Mo"), wartosc(d, "Mk")));
        };
    // One rule for two tables, which differ only in the flow column they read.
    const std::pair<Table*, const char*> pyly[] = {{&TPylStCMas, "PrzeplywC"}, {&TPylStRMas, "PrzeplywR"}};
    for (const auto& [probka, pole] : pyly)
        probka->beforePost = [this, pole = pole](Dataset& d) {
            // A value already in X is kept, whether typed or calculated before. Changing the
            // masses or the time later does not change it; X must be emptied for the next save to
            // calculate it again.
            if (!d.fieldByName("X").isNull())
                return;
            // The flow comes from TPylStZlecenie, two levels above the sample, so that table must
            // stand on the row the sample belongs to. The other inputs come from the sample
            // itself.
            d.setValue("X", StezeniePylu(przeplyw(TPylStZlecenie, pole), wartosc(d, "Mo"), wartosc(d, "Mk"),
                                         wartosc(d, "CzasPob")));
        };
    const std::pair<Table*, const char*> chemia[] = {{&TChStMas, "PrzeplywC"}, {&TChStChMas, "PrzeplywCh"}};
    for (const auto& [probka, pole] : chemia)
        probka->beforePost = [this, pole = pole](Dataset& d) {
            if (!d.fieldByName("X").isNull())
                return;
            // As for dust, but from TChemStZlecenie and with Mo as the only mass; Mk takes no
            // part.
            d.setValue("X", StezenieChemii(przeplyw(TChemStZlecenie, pole), wartosc(d, "Mo"), wartosc(d, "CzasPob")));
        };

    // Next due dates of the equipment's history, from the current item's flag and interval.
    const std::pair<kit::db::Query*, RodzajKontroli> historia[] = {
        {&QWzorcowania, RodzajKontroli::Wzorcowanie},
        {&QSprawdzeniaO, RodzajKontroli::SprawdzenieOkresowe},
        {&QKonserwacje, RodzajKontroli::Konserwacja},
    };
    for (const auto& [q, rodzaj] : historia)
        q->beforePost = [this, rodzaj = rodzaj](Dataset& d) {
            // Tells which columns to use for this kind of control, so one handler serves all three
            // histories.
            const TRodzajKontroli& k = OpisKontroli(rodzaj);
            // Ties the entry to the current item of equipment on each save, so a new row needs no
            // number from the user. TWyposazenie must not be moved to another item while an entry
            // is being edited.
            d.setValue("NumerWyp", TWyposazenie.fieldByName("NumerRec").value());
            const auto nastepna =
                NastepnaDataKontroli(rodzaj, TWyposazenie.fieldByName(k.FlagaWyposazenia).value(),
                                     TWyposazenie.fieldByName(k.OkresWyposazenia).value(),
                                     d.fieldByName(k.PoleDaty).asDate());
            // With no date worked out, the next due date in the row is left as it was and not
            // emptied.
            if (nastepna)
                d.setValue(k.PoleNastepnej, *nastepna);
        };
}

void TDataModule4::ustawTeksty()
{
    // Only the display changes: the field still holds the code, and the cascade reads that code
    // through asString. There is no entry rule, as the value comes from the method.
    Field& dziedzina = TZakresZlecenia.fieldByName("Dziedzina");
    dziedzina.onGetText = [](const Field& f, bool) { return NazwaDziedziny(f.asString()); };

    // Display only as well, because this query is a grouped summary and is not edited.
    Field& stanPoPom = QWypZlecenia.fieldByName("StanPoPom");
    stanPoPom.onGetText = [](const Field& f, bool) { return TekstStanuPoPomiarze(f.value()); };

    // Yes/no flags of the equipment, shown and entered as text by one pair of rules; the fields
    // after this loop use the pair for condition instead.
    for (const char* pole : {"Wzorcowanie", "SprawdzenieOkr", "SprawdzenieBiez", "Konserwacja", "WloczonyDoEksp"})
        teksty(TWyposazenie, QString::fromLatin1(pole), TekstFlagiTakNie, FlagaZTekstuTakNie);
    teksty(TWyposazenie, "Sprawny", TekstStanu, StanZTekstu);
    teksty(TWyposZlec, "StanPrPom", TekstStanu, StanZTekstu);
    teksty(TWyposZlec, "StanPoPom", TekstStanu, StanZTekstu);
    for (kit::db::Query* q : {&QWzorcowania, &QSprawdzeniaO, &QKonserwacje})
        teksty(*q, "Sprawny", TekstStanu, StanZTekstu);
}

// Masters before their details. Used in each mode and again after a failed network connection, so
// the module ends up with the same four tables open.
void TDataModule4::otworzCztery()
{
    TKlient.open();
    TZlecenie.open();
    TZakresZlecenia.open();
    TMetody.open();
}

// Must run after the settings have been read, because BazaSieciowa, UzyjAliasu and KatalogBazy
// decide where it connects. It closes the database before opening it, so it can be called on a
// connected database.
void TDataModule4::DataModuleCreate()
{
    const QString lokalny = SciezkaProgramu(QStringLiteral("\\Dane"));
    if (BazaSieciowa) {
        try {
            Database1.close();
            // An alias takes precedence over the folder; without one the network database is an
            // SQLite database in KatalogBazy.
            Database1.open(UzyjAliasu ? PolaczenieAliasu : kit::db::Connection::sqlite(KatalogBazy));
            // Inside the try on purpose: a database that opens but whose tables do not is treated
            // as a failed connection too.
            otworzCztery();
        } catch (const kit::Error&) {
            kit::forms::Dialogs::error(kNieudanePolaczenie);
            // Some of the four tables may already be open on the failed connection, so all
            // datasets are closed before the database changes over.
            for (Dataset* d : Wszystkie())
                d->close();
            Database1.close();
            // The settings file keeps the network setting, so the next start tries it again.
            Database1.open(kit::db::Connection::sqlite(lokalny));
            // Set only after the local database has opened, so the folder in memory matches the
            // one in use. BazaSieciowa follows once the tables are open too.
            KatalogBazy = lokalny;
            otworzCztery();
            BazaSieciowa = false;
            // The caller gets the network error although the local data is open and usable by now.
            // The move to the last client is skipped on this path.
            throw;
        }
    } else {
        Database1.close();
        // An alias is honoured outside the network mode as well, and KatalogBazy then keeps its
        // value. There is no fallback here: an error goes straight to the caller.
        if (UzyjAliasu) {
            Database1.open(PolaczenieAliasu);
        } else {
            KatalogBazy = lokalny;
            Database1.open(kit::db::Connection::sqlite(lokalny));
        }
        otworzCztery();
    }
    // The orders and scope lines follow the client, so this also decides what the rest of the
    // chain shows at the start.
    TKlient.last();
}
