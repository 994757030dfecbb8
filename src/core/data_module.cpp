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

const QString kNieudanePolaczenie = QStringLiteral(
    "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych. Sprawdź czy komputer "
    "sieciowy z danymi jest włączony lub czy prawidłowo określono komputer i katalog sieciowy w menu (USTAWIENIA - "
    "Ogólne).");

// Empties a child dataset row by row, each delete running the child's own rule first, so the
// cascade goes down depth-first. A child the cascade opened is closed again, also on failure.
void oproznij(Dataset& potomek)
{
    const bool bylOtwarty = potomek.isOpen();
    if (!bylOtwarty)
        potomek.open();
    try {
        while (!potomek.isEmpty()) {
            potomek.first();
            potomek.remove();
        }
    } catch (...) {
        if (!bylOtwarty)
            potomek.close();
        throw;
    }
    if (!bylOtwarty)
        potomek.close();
}


}  // namespace

DataModule::DataModule(kit::db::Schema schema) : Database1(std::move(schema))
{
    setObjectName(QStringLiteral("DataModule4"));
    polacz(TZlecenie, DSKlient, QStringLiteral("NrKlienta"));
    polacz(TZakresZlecenia, DSZlecenie, QStringLiteral("Zlecenie"));
    polacz(TPersonelZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    polacz(TWyposZlec, DSZakresZlecenia, QStringLiteral("ZlecenieZakres"));
    TNDSY.setIndexName(QStringLiteral("Czynniki"));
    utworzZbioryDziedzin();
    // The method of the current scope line: its NrMetody against the method's key.
    TMetodaWybrana.setIndexFieldNames(QStringLiteral("NumerRec"));
    TMetodaWybrana.setMasterFields(QStringLiteral("NrMetody"));
    TMetodaWybrana.setMasterSource(&DSZakresZlecenia);
    TMetodaWybrana.setReadOnly(true);

    for (const auto& [nazwa, d] : spis())
        d->setName(nazwa);
    ustawZapytania();
    ustawPolaWyszukiwane();
    ustawKaskady();
    ustawTeksty();
}

DataModule::~DataModule()
{
    for (Dataset* d : Wszystkie())
        d->close();
    Database1.close();
    if (DataModule4 == this)
        DataModule4 = nullptr;
}

void DataModule::polacz(Table& detal, kit::db::DataSource& master, const QString& indeks)
{
    detal.setIndexName(indeks);
    detal.setMasterFields(QStringLiteral("NumerRec"));
    detal.setMasterSource(&master);
}

void DataModule::utworzZbioryDziedzin()
{
    QHash<QString, kit::db::DataSource*> zrodloZbioru{{QStringLiteral("TZakresZlecenia"), &DSZakresZlecenia}};
    for (const DomainDatasetGroup& dziedzina : DomainDatasets())
        for (const DomainDataset& z : dziedzina.Datasets) {
            Table& t = zbioryDziedzin_.emplace_back(Database1, z.Tabela);
            kit::db::DataSource& zrodlo = zrodlaDziedzin_.emplace_back(&t);
            zbiorPoNazwie_.insert(z.Name, &t);
            zrodloPoNazwie_.insert(z.Source, &zrodlo);
            polacz(t, *zrodloZbioru.value(z.Parent), z.Index);
            zrodloZbioru.insert(z.Name, &zrodlo);
        }
}

Table& DataModule::DatasetNamed(const QString& nazwa)
{
    Table* t = zbiorPoNazwie_.value(nazwa);
    if (!t)
        throw kit::Error(QStringLiteral("Moduł danych nie ma zbioru ") + nazwa + QLatin1Char('.'));
    return *t;
}

kit::db::DataSource& DataModule::SourceNamed(const QString& nazwa)
{
    kit::db::DataSource* d = zrodloPoNazwie_.value(nazwa);
    if (!d)
        throw kit::Error(QStringLiteral("Moduł danych nie ma źródła danych ") + nazwa + QLatin1Char('.'));
    return *d;
}

Table* DataModule::FirstLevel(const QString& dziedzina)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(dziedzina);
    return z ? zbiorPoNazwie_.value(z->Datasets.at(0).Name) : nullptr;
}

std::vector<std::pair<QString, Dataset*>> DataModule::spis()
{
    std::vector<std::pair<QString, Dataset*>> zbiory = {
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
    auto miejsce = zbiory.begin() + 17;
    for (const DomainDatasetGroup& dziedzina : DomainDatasets())
        for (const DomainDataset& z : dziedzina.Datasets)
            miejsce = zbiory.insert(miejsce, {z.Name, zbiorPoNazwie_.value(z.Name)}) + 1;
    return zbiory;
}

std::vector<Dataset*> DataModule::Wszystkie()
{
    std::vector<Dataset*> out;
    for (const auto& [nazwa, d] : spis())
        out.push_back(d);
    return out;
}

void DataModule::ustawZapytania()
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
    const std::pair<kit::db::Query*, const char*> historia[] = {
        {&QWzorcowania, "SELECT * FROM WZORCOWANIA WHERE NumerWyp = :NumerRec ORDER BY DataWzorcow, NumerRec"},
        {&QSprawdzeniaO, "SELECT * FROM SPROKRESOWE WHERE NumerWyp = :NumerRec ORDER BY DataSprOkr, NumerRec"},
        {&QKonserwacje, "SELECT * FROM KONSERWACJA WHERE NumerWyp = :NumerRec ORDER BY DataKonserwacji, NumerRec"},
    };
    for (const auto& [q, sql] : historia) {
        q->setSql(QString::fromLatin1(sql));
        q->setRequestLive(true);
        q->setMasterSource(&DSWyposazenie);
    }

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
    QNrSwiadectwa.setSql(QStringLiteral(
        "SELECT Z.NrSwiadectwa FROM WZORCOWANIA Z INNER JOIN WYPOSAZENIE W ON W.NumerRec = Z.NumerWyp "
        "WHERE W.Nazwa = :Nazwa AND W.NrFabryczny = :NrFabryczny AND Z.DataWzorcow = :DataWzorcow"));
    QNrSwiadectwa.setMasterSource(&DSWypZlecenia);
}

void DataModule::ustawPolaWyszukiwane()
{
    const QString nr = QStringLiteral("NrMetody");
    const QString klucz = QStringLiteral("NumerRec");
    TZakresZlecenia.addLookupField("Dziedzina", FieldType::Text, 2, nr, TMetody, klucz, "Dziedzina");
    TZakresZlecenia.addLookupField("Zwiozek", FieldType::Text, 24, nr, TMetody, klucz, "CechaKrotko");
    TZakresZlecenia.addLookupField("MetodaPobierania", FieldType::Text, 48, nr, TMetody, klucz, "MetodaPobProbekPow");
    TZakresZlecenia.addLookupField("Podwykonawca", FieldType::Text, 255, nr, TMetody, klucz, "Podwykonawca");
    TZakresZlecenia.addLookupField("GranicaOznaczalnosci", FieldType::Float, 0, nr, TMetody, klucz,
                                   "GranicaOznaczalnosci");
    TZakresZlecenia.addLookupField("Opis", FieldType::Text, 255, nr, TMetody, klucz, "Opis");
    // The equipment and staff of the scope line resolve only against those of its method.
    TWyposZlec.addLookupField("Nazwa", FieldType::Text, 64, "NrWyposazenia", QWyposZlec, klucz, "Nazwa");
    TWyposZlec.addLookupField("NrEwid", FieldType::Text, 16, "NrWyposazenia", QWyposZlec, klucz, "NrEwidencyjny");
    TPersonelZlec.addLookupField("NazwiskoLook", FieldType::Text, 32, "ImieNazwisko", QPersonelZlec, "ImieNazwisko",
                                 "ImieNazwisko");
}

void DataModule::kaskada(Dataset& rodzic, std::function<std::vector<Dataset*>()> potomkowie)
{
    rodzic.beforeDelete.add([potomkowie](Dataset&) {
        for (Dataset* d : potomkowie())
            oproznij(*d);
    });
    dzieci_.insert(&rodzic, std::move(potomkowie));
}

std::vector<Dataset*> DataModule::Children(Dataset& rodzic)
{
    const auto it = dzieci_.constFind(&rodzic);
    return it == dzieci_.constEnd() ? std::vector<Dataset*>{} : (*it)();
}

void DataModule::ustawKaskady()
{
    using V = std::vector<Dataset*>;
    kaskada(TKlient, [this] { return V{&TZlecenie}; });
    kaskada(TZlecenie, [this] { return V{&TZakresZlecenia}; });
    kaskada(TZakresZlecenia, [this] {
        V dzieci{&TPersonelZlec, &TWyposZlec};
        // The domain is tested on its code, exactly; an unknown code touches no domain table.
        if (Table* poziom = FirstLevel(TZakresZlecenia.fieldByName("Dziedzina").asString()))
            dzieci.push_back(poziom);
        return dzieci;
    });
    // A domain's dataset empties the datasets that follow it, in the order of the domain table.
    for (const DomainDatasetGroup& dziedzina : DomainDatasets())
        for (const DomainDataset& z : dziedzina.Datasets) {
            V dzieci;
            for (const DomainDataset& d : dziedzina.Datasets)
                if (d.Parent == z.Name)
                    dzieci.push_back(zbiorPoNazwie_.value(d.Name));
            if (!dzieci.empty())
                kaskada(*zbiorPoNazwie_.value(z.Name), [dzieci] { return dzieci; });
        }
    // An item of equipment goes with its history; rows that only refer to it stay.
    kaskada(TWyposazenie, [this] { return V{&QWzorcowania, &QSprawdzeniaO, &QKonserwacje}; });
}

void DataModule::ustawTeksty()
{
    Field& dziedzina = TZakresZlecenia.fieldByName("Dziedzina");
    dziedzina.onGetText = [](const Field& f, bool) { return DomainName(f.asString()); };

}

void DataModule::otworzCztery()
{
    TKlient.open();
    TZlecenie.open();
    TZakresZlecenia.open();
    TMetody.open();
}

QList<kit::db::ForeignKeyDef> DataModule::Links(const kit::db::Schema& schema)
{
    kit::db::Schema tabele = schema;
    tabele.foreignKeys.clear();
    DataModule modul(std::move(tabele));  // not connected: only its datasets and their links
    QHash<QString, QString> nazwy = {{QStringLiteral("KLIENT"), QStringLiteral("klient")},
                                     {QStringLiteral("ZLECENIE"), QStringLiteral("zlecenie")},
                                     {QStringLiteral("ZAKRESZLECENIA"), QStringLiteral("pozycja zakresu zlecenia")}};
    for (const DomainDatasetGroup& dziedzina : DomainDatasets())
        for (const DomainDataset& z : dziedzina.Datasets)
            if (!z.Label.isEmpty())
                nazwy.insert(z.Tabela, z.Label);
    QList<kit::db::ForeignKeyDef> out;
    for (Dataset* d : modul.Wszystkie()) {
        auto* detal = dynamic_cast<Table*>(d);
        if (!detal || !detal->masterSource() || detal->masterFields() != QStringList{QStringLiteral("NumerRec")})
            continue;
        auto* master = dynamic_cast<Table*>(detal->masterSource()->dataset());
        if (!master)
            continue;
        out << kit::db::ForeignKeyDef{detal->tableName(), detal->linkFields().value(0), master->tableName(),
                                      QStringLiteral("NumerRec"), nazwy.value(master->tableName())};
    }
    return out;
}

// Rows that an older database kept without their parent stay; the user learns of them once,
// when the links are added.
void DataModule::zglosSieroty()
{
    const QList<kit::db::Orphans>& sieroty = Database1.orphansFoundOnUpgrade();
    if (sieroty.isEmpty())
        return;
    kit::forms::Dialogs::warning(
        QStringLiteral("Baza danych została uzupełniona o powiązania między tabelami, które odtąd nie pozwolą "
                       "pozostawić rekordu bez rekordu nadrzędnego. Niektóre rekordy już go nie mają; pozostawiono je "
                       "bez zmian:\n") +
        kit::db::Database::describeOrphans(sieroty));
}

void DataModule::DataModuleCreate()
{
    const QString lokalny = ProgramPath(QStringLiteral("\\Dane"));
    if (BazaSieciowa) {
        try {
            Database1.close();
            Database1.open(UzyjAliasu ? AliasConnection : kit::db::Connection::sqlite(KatalogBazy));
            zglosSieroty();
            otworzCztery();
        } catch (const kit::Error&) {
            kit::forms::Dialogs::error(kNieudanePolaczenie);
            for (Dataset* d : Wszystkie())
                d->close();
            Database1.close();
            // The settings file keeps the network setting, so the next start tries it again.
            Database1.open(kit::db::Connection::sqlite(lokalny));
            zglosSieroty();
            KatalogBazy = lokalny;
            otworzCztery();
            BazaSieciowa = false;
            throw;
        }
    } else {
        Database1.close();
        if (UzyjAliasu) {
            Database1.open(AliasConnection);
        } else {
            KatalogBazy = lokalny;
            Database1.open(kit::db::Connection::sqlite(lokalny));
        }
        zglosSieroty();
        otworzCztery();
    }
    TKlient.last();
}
