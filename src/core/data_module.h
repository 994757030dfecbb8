// `DataModule4` — the central data module (DataModule): the one database connection, the datasets of the order chain, of the
// laboratory's resources, of every measurement domain and of the settings table, their data
// sources and the rules carried in their events.
#pragma once

#include "kit/db/database.h"
#include "kit/db/dataset.h"

#include <QHash>
#include <deque>
#include <QObject>
#include <functional>
#include <QString>
#include <vector>

class DataModule : public QObject {
    Q_OBJECT
public:
    // The tables of the whole program come from the shell's schema list; the rules on the
    // datasets' events are installed afterwards by the modules that own them.
    explicit DataModule(kit::db::Schema schema);
    ~DataModule() override;

    // Connects in the mode the settings file gave (Sieciowa, Alias, Katalog), falling back to the
    // local data folder when the network connection fails, opens the order chain and the methods
    // and moves to the last client. Throws the engine's error after the fallback notice.
    void DataModuleCreate();

    // Every link the module declares (a detail table following its master's NumerRec), as the
    // foreign keys the database enforces, each naming its parent as the user calls it.
    static QList<kit::db::ForeignKeyDef> Links(const kit::db::Schema& schema);

    // The first-level dataset of a domain's scope line (nullptr for any other code).
    kit::db::Table* FirstLevel(const QString& domain);
    // The datasets a delete of the dataset's current row empties first, in their order.
    std::vector<kit::db::Dataset*> Children(kit::db::Dataset& parent);
    // Every dataset of the module, for closing and for tests.
    std::vector<kit::db::Dataset*> Wszystkie();
    // A measurement domain's dataset or data source by its name ("THalasZlecenie",
    // "DSHalasZlec"); kit::Error for a name the domain table does not declare.
    kit::db::Table& DatasetNamed(const QString& name);
    kit::db::DataSource& SourceNamed(const QString& name);

    kit::db::Database Database1;
    // What the alias TeVeskarin names: the PostgreSQL connection service of that name (tests give
    // a schema of their own on it).
    static inline kit::db::Connection AliasConnection = kit::db::Connection::postgres();

    kit::db::Table TKlient{Database1, QStringLiteral("KLIENT")};
    kit::db::Table TZlecenie{Database1, QStringLiteral("ZLECENIE")};
    kit::db::Table TZakresZlecenia{Database1, QStringLiteral("ZAKRESZLECENIA")};
    kit::db::Table TSpZgloszenia{Database1, QStringLiteral("O_SPOSOBZGLOSZENIA")};
    kit::db::Table TPersonelZlec{Database1, QStringLiteral("PERSONELZLEC")};
    kit::db::Table TWyposZlec{Database1, QStringLiteral("WYPZLEC")};
    kit::db::Table TMetodaWybrana{Database1, QStringLiteral("METODYBADLAB")};
    kit::db::Table TMetody{Database1, QStringLiteral("METODYBADLAB")};
    kit::db::Table TNDSY{Database1, QStringLiteral("O_NDSNDN")};
    kit::db::Table TNormy{Database1, QStringLiteral("NORMY")};
    kit::db::Table TNormatywy{Database1, QStringLiteral("O_PODSTAWANDS")};
    kit::db::Table TPodwykonawcy{Database1, QStringLiteral("PODWYKONAWCY")};
    kit::db::Table TMetodaPob{Database1, QStringLiteral("O_METODAPOBPR")};
    kit::db::Table TLaboratorium{Database1, QStringLiteral("LABORATORIUM")};
    kit::db::Table TPersonel{Database1, QStringLiteral("PERSONEL")};
    kit::db::Table TWyposazenie{Database1, QStringLiteral("WYPOSAZENIE")};
    kit::db::Table TUstawienia{Database1, QStringLiteral("USTAWIENIA")};
    kit::db::Query QPersonelZlec{Database1};
    kit::db::Query QWyposZlec{Database1};
    kit::db::Query QWzorcowania{Database1};
    kit::db::Query QSprawdzeniaO{Database1};
    kit::db::Query QKonserwacje{Database1};
    kit::db::Query QWypZlecenia{Database1};
    kit::db::Query QNrSwiadectwa{Database1};

    kit::db::DataSource DSKlient{&TKlient};
    kit::db::DataSource DSZlecenie{&TZlecenie};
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
    kit::db::DataSource DSWyposazenie{&TWyposazenie};
    kit::db::DataSource DSUstawienia{&TUstawienia};
    kit::db::DataSource DSQPersonelZlec{&QPersonelZlec};
    kit::db::DataSource DSQWzorcowania{&QWzorcowania};
    kit::db::DataSource DSQSprawdzenaO{&QSprawdzeniaO};
    kit::db::DataSource DSQKonserwacja{&QKonserwacje};
    kit::db::DataSource DSWypZlecenia{&QWypZlecenia};
    kit::db::DataSource DSNrSwiadectwa{&QNrSwiadectwa};

private:
    std::vector<std::pair<QString, kit::db::Dataset*>> catalogue();
    void createDomainDatasets();
    void link(kit::db::Table& detail, kit::db::DataSource& master, const QString& index);
    void setUpQueries();
    void setUpSearchFields();
    void setUpCascades();
    void cascade(kit::db::Dataset& parent, std::function<std::vector<kit::db::Dataset*>()> children);
    QHash<const kit::db::Dataset*, std::function<std::vector<kit::db::Dataset*>()>> children_;
    std::deque<kit::db::Table> domainDatasets_;
    std::deque<kit::db::DataSource> domainSources_;
    QHash<QString, kit::db::Table*> datasetByName_;
    QHash<QString, kit::db::DataSource*> sourceByName_;
    void setUpTexts();
    void openAll();
    void reportOrphans();
};

inline DataModule* DataModule4 = nullptr;
