/*
 * Builds the net of linked datasets over one database connection and sees it through connecting,
 * falling back to local data and deleting. The constructor links details to masters, creates the
 * domain datasets from a table of descriptions and then adds queries, lookup fields, delete rules
 * and display texts; it opens nothing itself. DataModuleCreate connects and opens the main tables
 * afterwards. Name maps filled during construction serve both the lookups by name and the
 * cascades. Links builds a temporary module and reads the foreign keys off its datasets, so the
 * links used for browsing and those enforced by the database come from one declaration.
 */
#include "core/data_module.h"

#include "core/domain_datasets.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"

#include <QHash>
#include <functional>

using kit::db::Dataset;
using kit::db::Field;
using kit::db::FieldType;
using kit::db::Table;

namespace {

// Shown before the local folder is opened, which is why it announces the return to local settings
// instead of reporting it as done.
const QString kConnectionFailed = QStringLiteral(
    "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych. Sprawdź czy komputer "
    "sieciowy z danymi jest włączony lub czy prawidłowo określono komputer i katalog sieciowy w menu (USTAWIENIA - "
    "Ogólne).");

// Empties a child dataset row by row, each delete running the child's own rule first, so the
// cascade goes down depth-first. A child the cascade opened is closed again, also on failure.
void emptyDataset(Dataset& child)
{
    const bool wasOpen = child.isOpen();
    if (!wasOpen)
        child.open();
    try {
        // A child with three rows passes through here three times. first() sets the row anew each
        // time, so the loop does not depend on where the cursor lands after a delete. The child
        // shows the rows of the parent's current row, and that link is what keeps the deletion
        // from reaching rows of other parents.
        while (!child.isEmpty()) {
            child.first();
            child.remove();
        }
    } catch (...) {
        if (!wasOpen)
            child.close();
        throw;
    }
    if (!wasOpen)
        child.close();
}


}  // namespace

// The order of the calls counts. The catalogue looks up the domain datasets by name, so they are
// created first; the cascades need them too. setUpTexts asks for the field Dziedzina, which
// setUpSearchFields adds.
DataModule::DataModule(kit::db::Schema schema) : Database1(std::move(schema))
{
    setObjectName(QStringLiteral("DataModule4"));
    // Each level follows the current row of the one above it: client, order, scope line, and below
    // the scope line its staff and equipment.
    link(TZlecenie, DSKlient, QStringLiteral("NrKlienta"));
    link(TZakresZlecenia, DSZlecenie, QStringLiteral("Zlecenie"));
    link(TPersonelZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    link(TWyposZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    TNDSY.setIndexName(QStringLiteral("Czynniki"));
    createDomainDatasets();
    // The method of the current scope line: its NrMetody against the method's key.
    TMetodaWybrana.setIndexFieldNames(QStringLiteral("NumerRec"));
    // This link runs the other way from those made by link(): a field of the master points at the
    // detail's key. Links() tells the two apart by the master field, so no foreign key is derived
    // from this one.
    TMetodaWybrana.setMasterFields(QStringLiteral("NrMetody"));
    TMetodaWybrana.setMasterSource(&DSZakresZlecenia);
    // METODYBADLAB has a second dataset in TMetody. Being read-only, this one can follow the scope
    // line without becoming another place where methods are edited.
    TMetodaWybrana.setReadOnly(true);

    for (const auto& [name, d] : catalogue())
        d->setName(name);
    setUpQueries();
    setUpSearchFields();
    setUpCascades();
    setUpTexts();
}

// The datasets close before the connection they read through. The global pointer is cleared only
// when it names this very object, so the temporary module made in Links() leaves the program's
// module in place when it goes.
DataModule::~DataModule()
{
    for (Dataset* d : Wszystkie())
        d->close();
    Database1.close();
    if (DataModule4 == this)
        DataModule4 = nullptr;
}

// The index names the detail's side of the link and NumerRec is the master's side. Links() later
// reads both back to form a foreign key, so an index chosen here affects the database rules as
// well as the browsing.
void DataModule::link(Table& detail, kit::db::DataSource& master, const QString& index)
{
    detail.setIndexName(index);
    detail.setMasterFields(QStringLiteral("NumerRec"));
    detail.setMasterSource(&master);
}

void DataModule::createDomainDatasets()
{
    // Parents are found by name while the descriptions are being read, so a dataset has to be
    // listed after its parent. The map starts with the scope line alone, which makes it the root
    // of each domain's chain.
    QHash<QString, kit::db::DataSource*> sourceOfDataset{{QStringLiteral("TZakresZlecenia"), &DSZakresZlecenia}};
    for (const DomainDatasetGroup& domain : DomainDatasets())
        for (const DomainDataset& z : domain.Datasets) {
            // The maps, links and cascades keep addresses of these elements. A deque growing at
            // its end leaves earlier elements where they are; a vector would move them and break
            // those pointers.
            Table& t = domainDatasets_.emplace_back(Database1, z.Tabela);
            kit::db::DataSource& source = domainSources_.emplace_back(&t);
            datasetByName_.insert(z.Name, &t);
            sourceByName_.insert(z.Source, &source);
            link(t, *sourceOfDataset.value(z.Parent), z.Index);
            sourceOfDataset.insert(z.Name, &source);
        }
}

// Looks among the domain datasets only. Fixed members such as TKlient are not entered in this map,
// so asking for them here throws as well.
Table& DataModule::DatasetNamed(const QString& name)
{
    Table* t = datasetByName_.value(name);
    if (!t)
        throw kit::Error(QStringLiteral("Moduł danych nie ma zbioru ") + name + QLatin1Char('.'));
    return *t;
}

kit::db::DataSource& DataModule::SourceNamed(const QString& name)
{
    kit::db::DataSource* d = sourceByName_.value(name);
    if (!d)
        throw kit::Error(QStringLiteral("Moduł danych nie ma źródła danych ") + name + QLatin1Char('.'));
    return *d;
}

// The first dataset of a group counts as its first level, so the domain table must put the one
// hanging on the scope line at the front, and a group may not be empty. The delete of a scope line
// empties just this dataset; deeper ones are reached through its own cascade.
Table* DataModule::FirstLevel(const QString& domain)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(domain);
    return z ? datasetByName_.value(z->Datasets.at(0).Name) : nullptr;
}

// Naming, closing and Links() all work from this list. A dataset left out of it would get no name
// here, stay open when the connection changes and give no foreign key.
std::vector<std::pair<QString, Dataset*>> DataModule::catalogue()
{
    std::vector<std::pair<QString, Dataset*>> datasets = {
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
        {QStringLiteral("QPersonelZlec"), &QPersonelZlec},
        {QStringLiteral("QWyposZlec"), &QWyposZlec},
        {QStringLiteral("QWzorcowania"), &QWzorcowania},
        {QStringLiteral("QSprawdzeniaO"), &QSprawdzeniaO},
        {QStringLiteral("QKonserwacje"), &QKonserwacje},
        {QStringLiteral("QWypZlecenia"), &QWypZlecenia},
        {QStringLiteral("QNrSwiadectwa"), &QNrSwiadectwa},
    };
    // The domains' datasets after the settings table, before the queries.
    auto place = datasets.begin() + 17;
    // The 17 above is the number of fixed tables listed before the first query, so a table added
    // there means raising it. insert() returns the place of the new element, valid even after the
    // vector has moved, and the + 1 keeps the domain datasets in their declared order.
    for (const DomainDatasetGroup& domain : DomainDatasets())
        for (const DomainDataset& z : domain.Datasets)
            place = datasets.insert(place, {z.Name, datasetByName_.value(z.Name)}) + 1;
    return datasets;
}

std::vector<Dataset*> DataModule::Wszystkie()
{
    std::vector<Dataset*> out;
    for (const auto& [name, d] : catalogue())
        out.push_back(d);
    return out;
}

// The colon parameters are named after fields of the master source and follow its current row:
// :NrMetody comes from the scope line, :NumerRec from the item of equipment or the scope line.
// Renaming such a column means changing the SQL here too.
void DataModule::setUpQueries()
{
    // The staff's and the equipment's pick lists read in the order of the alphabet; distinct rows
    // are ordered outside, as PostgreSQL orders them only by their own columns.
    QPersonelZlec.setSql(QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT NumerRec, ImieNazwisko, Stanowisko FROM PERSONEL WHERE NumerRec IN "
        "(SELECT NrPersonelu FROM PERSONELMETODY WHERE NrMetody = :NrMetody)) P ORDER BY %1, P.NumerRec")
                             .arg(Database1.sortKeySql(QStringLiteral("P.ImieNazwisko"), false)));
    QPersonelZlec.setMasterSource(&DSZakresZlecenia);
    QWyposZlec.setSql(QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT NumerRec, Nazwa, NrEwidencyjny FROM WYPOSAZENIE WHERE NumerRec IN "
        "(SELECT NrWyposazenia FROM WYPDLAMETODY WHERE NrMetody = :NrMetody)) W ORDER BY %1, W.NumerRec")
                          .arg(Database1.sortKeySql(QStringLiteral("W.Nazwa"), false)));
    QWyposZlec.setMasterSource(&DSZakresZlecenia);

    // The history of the current item of equipment, editable, oldest first.
    const std::pair<kit::db::Query*, const char*> history[] = {
        {&QWzorcowania, "SELECT * FROM WZORCOWANIA WHERE NumerWyp = :NumerRec ORDER BY DataWzorcow, NumerRec"},
        {&QSprawdzeniaO, "SELECT * FROM SPROKRESOWE WHERE NumerWyp = :NumerRec ORDER BY DataSprOkr, NumerRec"},
        {&QKonserwacje, "SELECT * FROM KONSERWACJA WHERE NumerWyp = :NumerRec ORDER BY DataKonserwacji, NumerRec"},
    };
    for (const auto& [q, sql] : history) {
        q->setSql(QString::fromLatin1(sql));
        // The cascade of TWyposazenie deletes rows through these three queries, so they have to be
        // editable.
        q->setRequestLive(true);
        q->setMasterSource(&DSWyposazenie);
    }

    // MAX folds the calibrations of an item into the latest one: three calibrations give one row
    // with the newest date. The outer joins keep an item that was never calibrated, with an empty
    // date. Lines equal in name, factory number and results merge into a single row.
    QWypZlecenia.setSql(QStringLiteral(
        "SELECT W.Nazwa, W.NrFabryczny, MAX(Z.DataWzorcow) AS DataWzorcow, P.WynikSprPrPom, P.WynikSprPoPom, "
        "P.StanPoPom FROM WYPZLEC P "
        "LEFT OUTER JOIN ZAKRESZLECENIA ZZ ON ZZ.NumerRec = P.NrZlecZakr "
        "LEFT OUTER JOIN METODYBADLAB M ON M.NumerRec = ZZ.NrMetody "
        "LEFT OUTER JOIN WYPOSAZENIE W ON W.NumerRec = P.NrWyposazenia "
        "LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
        "WHERE P.NrZlecZakr = :NumerRec "
        "GROUP BY W.Nazwa, W.NrFabryczny, P.WynikSprPrPom, P.WynikSprPoPom, P.StanPoPom ORDER BY %1")
                            .arg(Database1.sortKeySql(QStringLiteral("W.Nazwa"), false)));
    QWypZlecenia.setMasterSource(&DSZakresZlecenia);
    // The grouped row carries no key, so the certificate is found again by name, factory number
    // and date. Where the date is null the comparison matches nothing and the query is empty.
    QNrSwiadectwa.setSql(QStringLiteral(
        "SELECT Z.NrSwiadectwa FROM WZORCOWANIA Z INNER JOIN WYPOSAZENIE W ON W.NumerRec = Z.NumerWyp "
        "WHERE W.Nazwa = :Nazwa AND W.NrFabryczny = :NrFabryczny AND Z.DataWzorcow = :DataWzorcow"));
    QNrSwiadectwa.setMasterSource(&DSWypZlecenia);
}

void DataModule::setUpSearchFields()
{
    const QString methodLink = QStringLiteral("NrMetody");
    const QString key = QStringLiteral("NumerRec");
    // The scope line's NrMetody is looked up in TMetody by NumerRec, and the last argument names
    // the column that supplies the value. Dziedzina does more than display: the scope line's
    // cascade reads it to choose the domain table.
    TZakresZlecenia.addLookupField("Dziedzina", FieldType::Text, 2, methodLink, TMetody, key, "Dziedzina");
    TZakresZlecenia.addLookupField("Zwiozek", FieldType::Text, 24, methodLink, TMetody, key, "CechaKrotko");
    TZakresZlecenia.addLookupField("MetodaPobierania", FieldType::Text, 48, methodLink, TMetody, key,
                                   "MetodaPobProbekPow");
    TZakresZlecenia.addLookupField("Podwykonawca", FieldType::Text, 255, methodLink, TMetody, key, "Podwykonawca");
    TZakresZlecenia.addLookupField("GranicaOznaczalnosci", FieldType::Float, 0, methodLink, TMetody, key,
                                   "GranicaOznaczalnosci");
    TZakresZlecenia.addLookupField("Opis", FieldType::Text, 255, methodLink, TMetody, key, "Opis");
    // The equipment and staff of the scope line resolve only against those of its method.
    TWyposZlec.addLookupField("Nazwa", FieldType::Text, 64, "NrWyposazenia", QWyposZlec, key, "Nazwa");
    TWyposZlec.addLookupField("NrEwid", FieldType::Text, 16, "NrWyposazenia", QWyposZlec, key, "NrEwidencyjny");
    // Staff are matched by name on both sides, unlike equipment, which is matched by key. The
    // field gives the name back when that person is among the staff of the method, and finds
    // nothing otherwise.
    TPersonelZlec.addLookupField("NazwiskoLook", FieldType::Text, 32, "ImieNazwisko", QPersonelZlec, "ImieNazwisko",
                                 "ImieNazwisko");
}

// The children are asked for at the moment of the delete, as those of a scope line depend on its
// row. The handler takes its copy of the function before the map takes the original, so Children()
// reports the list the delete will empty. The map holds one function for a parent, so call this
// once for each dataset.
void DataModule::cascade(Dataset& parent, std::function<std::vector<Dataset*>()> children)
{
    parent.beforeDelete.add([children](Dataset&) {
        for (Dataset* d : children())
            emptyDataset(*d);
    });
    children_.insert(&parent, std::move(children));
}

// The answer holds for the row that is current now. A dataset without a rule gives an empty list.
std::vector<Dataset*> DataModule::Children(Dataset& parent)
{
    const auto it = children_.constFind(&parent);
    return it == children_.constEnd() ? std::vector<Dataset*>{} : (*it)();
}

void DataModule::setUpCascades()
{
    using V = std::vector<Dataset*>;
    // For a client with two orders, the first order loses its scope lines and then goes itself,
    // the second follows the same way, and the client's own row is deleted last.
    cascade(TKlient, [this] { return V{&TZlecenie}; });
    cascade(TZlecenie, [this] { return V{&TZakresZlecenia}; });
    cascade(TZakresZlecenia, [this] {
        V childDatasets{&TPersonelZlec, &TWyposZlec};
        // The domain is tested on its code, exactly; an unknown code touches no domain table.
        if (Table* level = FirstLevel(TZakresZlecenia.fieldByName("Dziedzina").asString()))
            childDatasets.push_back(level);
        return childDatasets;
    });
    // A domain's dataset empties the datasets that follow it, in the order of the domain table.
    for (const DomainDatasetGroup& domain : DomainDatasets())
        for (const DomainDataset& z : domain.Datasets) {
            // Only direct children are gathered here. With a chain of three datasets the first
            // one's rule names the second, and the second one's rule names the third; the last
            // gets no rule.
            V childDatasets;
            for (const DomainDataset& d : domain.Datasets)
                if (d.Parent == z.Name)
                    childDatasets.push_back(datasetByName_.value(d.Name));
            if (!childDatasets.empty())
                cascade(*datasetByName_.value(z.Name), [childDatasets] { return childDatasets; });
        }
    // An item of equipment goes with its history; rows that only refer to it stay.
    cascade(TWyposazenie, [this] { return V{&QWzorcowania, &QSprawdzeniaO, &QKonserwacje}; });
}

void DataModule::setUpTexts()
{
    // The handler changes the displayed text. Code that reads the field with asString, as the
    // scope line's cascade does, goes on working with the domain's code.
    Field& domain = TZakresZlecenia.fieldByName("Dziedzina");
    domain.onGetText = [](const Field& f, bool) { return DomainName(f.asString()); };

}

void DataModule::openAll()
{
    // Masters open before their details, so the orders already have a client to follow and the
    // scope lines an order.
    TKlient.open();
    TZlecenie.open();
    TZakresZlecenia.open();
    TMetody.open();
}

QList<kit::db::ForeignKeyDef> DataModule::Links(const kit::db::Schema& schema)
{
    kit::db::Schema tables = schema;
    // The foreign keys are what this method works out, so the temporary module gets a copy of the
    // schema without them.
    tables.foreignKeys.clear();
    DataModule module(std::move(tables));  // not connected: only its datasets and their links
    QHash<QString, QString> names = {{QStringLiteral("KLIENT"), QStringLiteral("klient")},
                                     {QStringLiteral("ZLECENIE"), QStringLiteral("zlecenie")},
                                     {QStringLiteral("ZAKRESZLECENIA"), QStringLiteral("pozycja zakresu zlecenia")}};
    for (const DomainDatasetGroup& domain : DomainDatasets())
        for (const DomainDataset& z : domain.Datasets)
            if (!z.Label.isEmpty())
                names.insert(z.Tabela, z.Label);
    QList<kit::db::ForeignKeyDef> out;
    for (Dataset* d : module.Wszystkie()) {
        auto* detail = dynamic_cast<Table*>(d);
        // Skips queries, tables without a master and links from a field other than NumerRec, such
        // as TMetodaWybrana. TZlecenie passes and gives a key from ZLECENIE to KLIENT.NumerRec
        // under the name "klient".
        if (!detail || !detail->masterSource() || detail->masterFields() != QStringList{QStringLiteral("NumerRec")})
            continue;
        auto* master = dynamic_cast<Table*>(detail->masterSource()->dataset());
        if (!master)
            continue;
        out << kit::db::ForeignKeyDef{detail->tableName(), detail->linkFields().value(0), master->tableName(),
                                      QStringLiteral("NumerRec"), names.value(master->tableName())};
    }
    return out;
}

// Rows that an older database kept without their parent stay; the user learns of them once,
// when the links are added.
void DataModule::reportOrphans()
{
    const QList<kit::db::Orphans>& orphans = Database1.orphansFoundOnUpgrade();
    if (orphans.isEmpty())
        return;
    kit::forms::Dialogs::warning(
        QStringLiteral("Baza danych została uzupełniona o powiązania między tabelami, które odtąd nie pozwolą "
                       "pozostawić rekordu bez rekordu nadrzędnego. Niektóre rekordy już go nie mają; pozostawiono je "
                       "bez zmian:\n") +
        kit::db::Database::describeOrphans(orphans));
}

void DataModule::DataModuleCreate()
{
    const QString local = ProgramPath(QStringLiteral("\\Dane"));
    if (BazaSieciowa) {
        try {
            Database1.close();
            Database1.open(UzyjAliasu ? AliasConnection : kit::db::Connection::sqlite(KatalogBazy));
            reportOrphans();
            // Opening the tables lies inside the try, so a table that cannot be opened leads to
            // the local data just as a failed connection does.
            openAll();
        } catch (const kit::Error&) {
            kit::forms::Dialogs::error(kConnectionFailed);
            // openAll may have stopped halfway, so whatever is open closes before the connection
            // changes under it.
            for (Dataset* d : Wszystkie())
                d->close();
            Database1.close();
            // The settings file keeps the network setting, so the next start tries it again.
            Database1.open(kit::db::Connection::sqlite(local));
            reportOrphans();
            // Set after the local database has opened. Should that fail too, its error leaves from
            // here with KatalogBazy and BazaSieciowa unchanged.
            KatalogBazy = local;
            openAll();
            BazaSieciowa = false;
            // Passes on the network error although the local tables are open by now, so an
            // exception from this method does not by itself mean that there is no database.
            throw;
        }
    } else {
        Database1.close();
        if (UzyjAliasu) {
            Database1.open(AliasConnection);
        } else {
            KatalogBazy = local;
            Database1.open(kit::db::Connection::sqlite(local));
        }
        reportOrphans();
        openAll();
    }
    TKlient.last();
}
