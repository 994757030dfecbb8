/*
 * Gathers the table definitions of the subsystems into one list and builds the database schema
 * from it. Both are made on first use and kept in function statics, so later calls get the same
 * content without gathering it again. A new subsystem's tables have to be added to allTables() to
 * be seen by tableDef() and programSchema().
 */
#include "shell/schema.h"

#include "core/data_module.h"
#include "core/settings_tables.h"
#include "domains/airborne/chemical/chemical_tables.h"
#include "domains/airborne/dust/dust_tables.h"
#include "domains/airborne/fibres/fibres_tables.h"
#include "domains/physical/emission/emission_tables.h"
#include "domains/physical/lighting/lighting_tables.h"
#include "domains/physical/noise/noise_tables.h"
#include "domains/physical/vibration/vibration_tables.h"
#include "domains/thermal/clothing/clothing_tables.h"
#include "domains/thermal/cold/cold_tables.h"
#include "domains/thermal/energy/energy_tables.h"
#include "domains/thermal/hot/hot_tables.h"
#include "domains/thermal/moderate/moderate_tables.h"
#include "lab/lab_tables.h"
#include "orders/order_tables.h"
#include "report/report_tables.h"

const QList<kit::db::TableDef>& allTables()
{
    static const QList<kit::db::TableDef> all = [] {
        QList<kit::db::TableDef> t = core::tables();
        t += lab::tables();
        t += orders::tables();
        t += noise::tables();
        t += emission::tables();
        t += vibration::tables();
        t += lighting::tables();
        t += dust::tables();
        t += fibres::tables();
        t += chemical::tables();
        t += thermal::hot::tables();
        t += thermal::moderate::tables();
        t += thermal::cold::tables();
        t += thermal::clothing::tables();
        t += thermal::energy::tables();
        t += report::tables();
        return t;
    }();
    return all;
}

// 2: the foreign keys of the data module's links.
// 3: the indexes of text fields in the order of the Polish alphabet.
int schemaVersion() { return 3; }

// Searches the list in order and returns the first match. The pointer leads into the static list,
// so it stays valid while the program runs and must not be deleted.
const kit::db::TableDef* tableDef(const QString& name)
{
    for (const auto& t : allTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

kit::db::Schema programSchema()
{
    static const kit::db::Schema schema = [] {
        kit::db::Schema s{schemaVersion(), allTables()};
        // Links() works from the schema it is given, so the tables have to be in `s` before this
        // call.
        s.foreignKeys = DataModule::Links(s);
        return s;
    }();
    return schema;
}
