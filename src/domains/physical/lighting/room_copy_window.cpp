/*
 * Lists the rooms of both lighting kinds and pastes the chosen one's description into the room of
 * the current order scope. Wklej() checks the list and the target, reads the source room again by
 * its key, and copies fields by name from the lists below. Which lists apply depends on whether
 * source and target are of the same kind; between two emergency rooms the target is posted and the
 * luminaires are appended as well. Errors on the way are reported and leave the window open.
 */
#include "domains/physical/lighting/room_copy_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "domains/domain_descriptor.h"
#include "domains/results_copy_window.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/opener.h"


namespace lighting {

namespace {

using kit::forms::GridColumn;

// The codes are the ones stored in Dziedzina. The list feeds the SQL of the window and also
// supplies the readable name shown for each code.
const QList<domains::CopySource> kRooms{
    {"OS", QStringLiteral("Oświetlenie miejsc pracy"), "OSWZLEC", "OSWWYNIKI", "OswZlecenie"},
    {"OE", QStringLiteral("Oświetlenie ewakuacyjne"), "OSWEWZLEC", "OSWEWWYNIKI", "OswEwZlecenie"}};

// Copied whatever the two kinds are, so each of these columns has to exist in both OSWZLEC and
// OSWEWZLEC.
const char* const kCommon[] = {"DataBadan",    "DataObliczen", "MiejscePomiarow", "OpisPomieszczenia",
                               "ProcesyPracy", "SystemPracy",  "WarunkiBadan"};
// Columns found in only one of the room tables. They are copied only between rooms of the same
// kind, since the other table has no such field.
const char* const kWorkplaceLighting[] = {"OswietlenieOg", "WskaznikRa", "OswietlenieMi"};
const char* const kEmergencyLighting[] = {"CzasDzialania", "CzasZadzialania"};
// The link NrOswZlec is left out on purpose of the copy: a new luminaire must belong to the target
// room, not to the source.
const char* const kLuminaire[] = {"TypRodzaj", "WysokoscZaw", "RodzajZawieszenia", "WskaznikR",
                                  "Uwagi",     "IloscOpraw",  "IloscNieczynnych"};

QString tableOf(const QString& code)
{
    // Every code other than "OS" gives the emergency table, so the function relies on being passed
    // one of the two codes in kRooms.
    return code == QLatin1String("OS") ? QStringLiteral("OSWZLEC") : QStringLiteral("OSWEWZLEC");
}

}  // namespace

RoomCopyWindow::RoomCopyWindow(QWidget* parent)
    : CopyListWindow({QStringLiteral("TForm46"),
                      QStringLiteral("Kopiuj opis pomieszczenia."),
                      domains::everyClientsRoomsSql(DataModule4->Database1, kRooms),
                      {GridColumn(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nazwa krótka"), 140),
                       GridColumn(QStringLiteral("Adres"), QString(), 160),
                       GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Nr zlecenia"), 80),
                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia"), 80),
                       GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań"), 80),
                       GridColumn(QStringLiteral("MiejscePomiarow"), QStringLiteral("Pomieszczenie"), 180).setBold(),
                       GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 160)},
                      QStringLiteral("Wklej"),
                      true,
                      false,
                      QSize(900, 460)},
                     parent)
{
    Query1.open();
    // Changes only the displayed text, for example "OS" to "Oświetlenie miejsc pracy"; Wklej()
    // still reads the code itself through asString(). A code not in kRooms is shown as empty text.
    Query1.fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool) {
        for (const domains::CopySource& s : kRooms)
            if (s.code == f.asString())
                return s.text;
        return QString();
    };
}

RoomCopyWindow::~RoomCopyWindow()
{
    // The global pointer is cleared only if it refers to this window, so destroying another
    // instance does not affect it.
    if (Form46 == this)
        Form46 = nullptr;
}

bool RoomCopyWindow::Wklej()
{
    DataModule& dm = *DataModule4;
    const QString targetCode = dm.TZakresZlecenia.fieldByName(QStringLiteral("Dziedzina")).asString();
    try {
        // These checks, and the one for a deleted source, come before the target is put into
        // editing, so a refused copy changes nothing.
        if (Query1.isEmpty())
            throw kit::Error(QStringLiteral("Brak opisów pomieszczeń do skopiowania."));
        if (targetCode != QLatin1String("OS") && targetCode != QLatin1String("OE"))
            throw kit::Error(QStringLiteral("Bieżący czynnik zlecenia nie ma opisu pomieszczenia, do którego można "
                                            "wkleić opis."));
        const QString sourceCode = Query1.fieldByName(QStringLiteral("Dziedzina")).asString();
        const QVariant sourceKey = Query1.fieldByName(QStringLiteral("NrStanowiska")).value();
        // The list holds only some columns, so the whole room is read here by key. It may have
        // been deleted since the list was opened, which is why an empty result is checked.
        kit::db::Query source(dm.Database1, QStringLiteral("SELECT * FROM %1 WHERE NumerRec = :k").arg(tableOf(sourceCode)));
        source.setParam(QStringLiteral("k"), sourceKey);
        source.open();
        if (source.isEmpty())
            throw kit::Error(QStringLiteral("Wybrany opis pomieszczenia został usunięty."));
        kit::db::Table& target =
            dm.DatasetNamed(targetCode == QLatin1String("OS") ? QStringLiteral("TOswZlecenie") : QStringLiteral("TOswEwZlecenie"));
        // A target already being edited is kept in that state, so values entered in fields outside
        // the copy are not lost.
        if (!domains::editing(target))
            target.edit();
        auto copy = [&](const char* name) {
            const QString f = QString::fromLatin1(name);
            target.setValue(f, domains::copiedValue(target.fieldByName(f), source.value(f)));
        };
        for (const char* f : kCommon)
            copy(f);
        // From "OS" to "OE" or back, neither this branch nor the next runs and only the common
        // fields are copied. Unlike the emergency branch, this one does not post, so the target
        // stays in editing.
        if (sourceCode == targetCode && targetCode == QLatin1String("OS"))
            for (const char* f : kWorkplaceLighting)
                copy(f);
        if (sourceCode == targetCode && targetCode == QLatin1String("OE")) {
            for (const char* f : kEmergencyLighting)
                copy(f);
            // The luminaires link to the room's key: the room is saved first.
            target.post();
            kit::db::Table& luminaires = dm.DatasetNamed(QStringLiteral("TOswEwOprawy"));
            if (!luminaires.isOpen())
                luminaires.open();
            kit::db::Query rows(dm.Database1, QStringLiteral("SELECT * FROM OPREWAK WHERE NrOswZlec = :k ORDER BY NumerRec"));
            rows.setParam(QStringLiteral("k"), sourceKey);
            rows.open();
            // Counts luminaires from 1 for the error message, which names the row by number and
            // type.
            int n = 0;
            for (rows.first(); !rows.eof(); rows.next()) {
                ++n;
                try {
                    // The copies are added after the target's own luminaires; none are removed, so
                    // pasting twice adds them twice.
                    luminaires.append();
                    for (const char* name : kLuminaire) {
                        const QString f = QString::fromLatin1(name);
                        luminaires.setValue(f, domains::copiedValue(luminaires.fieldByName(f), rows.value(f)));
                    }
                    luminaires.post();
                } catch (const std::exception& e) {
                    // Drops the unfinished row, so that the dataset is not left in the middle of
                    // an insert. Luminaires posted earlier and the room itself stay saved.
                    if (domains::editing(luminaires))
                        luminaires.cancel();
                    // kit::Error carries its text in message(); other exceptions offer only
                    // what(), which is read as UTF-8.
                    const auto* known = dynamic_cast<const kit::Error*>(&e);
                    throw kit::Error(QStringLiteral("Nie skopiowano oprawy %1 (\"%2\"): ")
                                         .arg(n)
                                         .arg(rows.fieldByName(QStringLiteral("TypRodzaj")).asString()) +
                                     (known ? known->message() : QString::fromUtf8(e.what())));
                }
            }
        }
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return false;
    }
    // Reached only when everything was copied; the error path returns before it and keeps the
    // window open for another choice.
    close();
    return true;
}

void copyRoomDescription()
{
    kit::forms::openModal(Form46);
}

}  // namespace lighting
