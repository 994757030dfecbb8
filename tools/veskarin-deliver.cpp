// veskarin-deliver <data folder>: creates the delivered database in the folder, with the sample
// laboratory and clients that the first run says may be deleted. A folder that already holds a
// database is left as it is, so that laying the program out again keeps its data.
#include "shell/program_modules.h"
#include "core/data_module.h"
#include "shell/delivered_database.h"
#include "shell/sample_data.h"
#include "kit/db/database.h"
#include "kit/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: veskarin-deliver <data folder>\n";
        return 2;
    }
    const QString folder = args.at(1);
    if (QFile::exists(kit::db::Database::databaseFile(folder))) {
        QTextStream(stdout) << "database already present in " << folder << ", left unchanged\n";
        return 0;
    }
    try {
        createDeliveredDatabase(folder);
        auto dmp = NewDataModule();
        DataModule& dm = *dmp;
        DataModule4 = &dm;
        dm.Database1.open(kit::db::Connection::sqlite(folder));
        FillSampleData(dm);
        DataModule4 = nullptr;
    } catch (const kit::Error& e) {
        err << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
