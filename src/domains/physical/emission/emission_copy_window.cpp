/*
 * Lists the emission descriptions of the whole database and pastes the chosen one into the current
 * scope line. Opening the window fills the list; Wklej then reads the chosen record afresh,
 * overwrites the description and appends copies of its sources and points. Fields are copied by
 * name from three fixed lists, so what is not listed there stays as it is in the target. The
 * writes go through the shared tables of DataModule4 inside one transaction, and the global
 * Wybrano tells the opener whether a paste was made.
 */
#include "domains/physical/emission/emission_copy_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/emission/emission_domain.h"
#include "kit/db/database.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"


namespace emission {

namespace {

using kit::forms::GridColumn;

// Column names exactly as the table spells them; each must exist both in the query and in the
// target. The keys NumerRec and NrHalSrZlec are in none of the lists, so a copy never takes over
// the identity or the parent of its original.
const char* const kDescription[] = {"DataBadan",          "DataObliczen",     "CharDzialalnosci",     "OpisTerenu",
                                    "OkreslenieWgPlanu",  "RodzajZabudowy",   "OdlegloscZabudowy",    "WysokocsZabudowy",
                                    "InneObiektyOdb",     "SystemPracyZakladu", "WarunkiMetrologiczne", "DataiCzasPomiarow",
                                    "LokPPom(opis)",      "DopOrgan",         "DopRodzajDecyzji",     "DopData",
                                    "DopLD",              "DopLN",            "WynikiKalibracji",     "UwagiTlo",
                                    "ZrudlaHalOpis"};
const char* const kSource[] = {"ZrudloHalasu", "CzasPracy", "Charakterystyka"};
// The day weather goes with a point; the night weather, the results and the rows do not.
const char* const kPoint[] = {"NumPunktuPom", "OpisPunktu", "WysokoscPunktu", "WspN",     "WspE",           "Temp",
                              "Wilgotnosc",   "Predkosc",   "Kierunek",       "Cisnienie", "UwagiObserwacje"};

// Copies `names` of the query's current row into the record being edited.
template <std::size_t N>
void copyFields(const char* const (&names)[N], kit::db::Query& from, kit::db::Dataset& to)
{
    for (const char* name : names) {
        const QString f = QString::fromLatin1(name);
        // The target field goes along with the value, so the conversion is made for the field that
        // receives it. The record must already be in edit or insert state.
        to.setValue(f, domains::copiedValue(to.fieldByName(f), from.value(f)));
    }
}

// Appends a row to `to` for every row of `from`, each posted; the row that fails is cancelled.
template <std::size_t N>
void appendRows(kit::db::Query& from, kit::db::Table& to, const char* const (&names)[N])
{
    // Opened even when there is nothing to copy.
    if (!to.isOpen())
        to.open();
    for (from.first(); !from.eof(); from.next()) {
        try {
            to.append();
            copyFields(names, from, to);
            to.post();
        } catch (...) {
            // A failed append may leave no record in edit state, so the state is asked for before
            // cancelling. The error is passed on so that Wklej can undo the rows already posted.
            if (domains::editing(to))
                to.cancel();
            throw;
        }
    }
}

}  // namespace

// NumerRec is selected without being shown, because Wklej needs it to find the record. The inner
// joins leave out a description whose order, client or method is missing. The sort key is put into
// the text through %1, while the domain code is a bound parameter.
EmissionCopyWindow::EmissionCopyWindow(QWidget* parent)
    : CopyListWindow({QStringLiteral("TForm82"),
                      QStringLiteral("Kopiuj dane emisji  hałasu do środowiska od instalacji i urządzeń."),
                      // Every description of the domain in the database, not only the client's.
                      // Distinct rows are ordered outside: PostgreSQL orders them only by their columns.
                      QStringLiteral("SELECT * FROM (SELECT DISTINCT K.NazwaSkrocona, K.Adres, Z.NumerEwidencyjnyZlecania, "
                                     "Z.DataPrzyjecia, ZZ.NrZlecenia, ZZ.NrMetody, H.DataBadan, H.NumerRec FROM KLIENT K "
                                     "INNER JOIN ZLECENIE Z ON Z.NrKlienta = K.NumerRec "
                                     "INNER JOIN ZAKRESZLECENIA ZZ ON ZZ.NrZlecenia = Z.NumerRec "
                                     "INNER JOIN HALSRZLEC H ON H.NrZleceniaZakr = ZZ.NumerRec "
                                     "INNER JOIN METODYBADLAB M ON M.NumerRec = ZZ.NrMetody "
                                     "WHERE M.Dziedzina = :Dziedzina) R ORDER BY R.DataPrzyjecia DESC, %1")
                          .arg(DataModule4->Database1.sortKeySql(QStringLiteral("R.NazwaSkrocona"), false)),
                      {GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nazwa krótka"), 160),
                       GridColumn(QStringLiteral("Adres"), QStringLiteral("Adres"), 200),
                       GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia"), 90),
                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"), 90),
                       GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań"), 90)},
                      QStringLiteral("SpeedButton1"),
                      false,
                      true,
                      QSize(720, 420)},
                     parent)
{
    // Stays 0 when the window is closed without a paste, and the opener then changes nothing.
    Wybrano = 0;
    // The parameter has to be set before the query is opened.
    Query1.setParam(QStringLiteral("Dziedzina"), QStringLiteral("HZ"));
    Query1.open();
}

bool EmissionCopyWindow::Wklej()
{
    DataModule& dm = *DataModule4;
    kit::db::Table& description = dm.DatasetNamed(QStringLiteral("THalSrZlecenie"));
    kit::db::Table& sources = dm.DatasetNamed(QStringLiteral("THalSrZrodlo"));
    kit::db::Table& points = dm.DatasetNamed(QStringLiteral("THalSrPunkt"));
    // One paste is one action: a row that cannot be saved leaves the line as it was.
    kit::db::Transaction tx(dm.Database1);
    try {
        // Thrown inside the try block, so an empty list is reported and cleaned up like any other
        // failure.
        if (Query1.isEmpty())
            throw kit::Error(QStringLiteral("Brak opisów emisji hałasu do skopiowania."));
        // Taken from the row the list stands on.
        const QVariant key = Query1.fieldByName(QStringLiteral("NumerRec")).value();
        // The list holds just a few columns, so the full record is read by its key. This also
        // notices a description deleted since the list was opened.
        kit::db::Query from(dm.Database1, QStringLiteral("SELECT * FROM HALSRZLEC WHERE NumerRec = :k"));
        from.setParam(QStringLiteral("k"), key);
        from.open();
        if (from.isEmpty())
            throw kit::Error(QStringLiteral("Wybrany opis emisji hałasu został usunięty."));
        if (!description.isOpen())
            description.open();
        // Editing a line without a description inserts it.
        if (!domains::editing(description))
            description.edit();
        copyFields(kDescription, from, description);
        // Posted before any source or point is appended, so that a line which had no description
        // has its record by then.
        description.post();
        kit::db::Query fromSources(dm.Database1,
                                   QStringLiteral("SELECT * FROM HALSRZRODLO WHERE NrHalSrZlec = :k ORDER BY NumerRec"));
        fromSources.setParam(QStringLiteral("k"), key);
        fromSources.open();
        kit::db::Query fromPoints(dm.Database1,
                                  QStringLiteral("SELECT * FROM HALSRPPOM WHERE NrHalSrZlec = :k ORDER BY NumerRec"));
        fromPoints.setParam(QStringLiteral("k"), key);
        fromPoints.open();
        // Both queries are already open here and sorted by NumerRec, so the copies are added in
        // the order of the originals. Rows the line already had are left alone.
        appendRows(fromSources, sources, kSource);
        appendRows(fromPoints, points, kPoint);
        tx.commit();
    } catch (const std::exception& e) {
        // Edits are cancelled before the rollback so that no half-filled record remains in a
        // table; details come before the description.
        for (kit::db::Table* t : {&points, &sources, &description})
            if (domains::editing(*t))
                t->cancel();
        tx.rollback();
        // The rollback undoes the database, but rows posted earlier in the paste would still be
        // held by the tables. Refreshing rereads them, with the description ahead of its rows.
        for (kit::db::Table* t : {&description, &sources, &points})
            if (t->isOpen())
                t->refresh();
        kit::forms::reportError(e);
        // The window stays open and Wybrano stays 0, so another description can be chosen.
        return false;
    }
    // Set after the commit, so 1 stands for data that is really stored.
    Wybrano = 1;
    close();
    return true;
}

}  // namespace emission
