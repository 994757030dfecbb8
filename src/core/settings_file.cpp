/*
 * Carries the program's settings between the INI file and the globals. A read loads the file and
 * falls back to a default key by key; a change of several keys goes through changeSettings, which
 * loads, edits and saves in one go. The writers update the globals only after the save has
 * returned, so a failed save leaves file settings and globals as they were in memory.
 * CzytajUstawieniaIni turns kit::Error into false, while the other functions let it through to
 * their caller.
 */
#include "core/settings_file.h"

#include "core/glob.h"
#include "core/password_hash.h"
#include "kit/error.h"
#include "kit/text/ini_file.h"

#include <limits>

namespace {

const QString kUstawienia = QStringLiteral("USTAWIENIA");
const QString kDatabase = QStringLiteral("BAZA");
const QString kReport = QStringLiteral("RAPORT");
const QString kWordFont = QStringLiteral("WORDFONT");
const QString kScreen = QStringLiteral("EKRAN");

// A 32-bit integer as the settings file holds it; anything else gives the default.
qint32 readInt32(const kit::text::IniDocument& doc, const QString& section, const QString& key, qint32 def)
{
    // The 64-bit minimum serves as the mark of a key without a usable number. The range test keeps
    // the cast from wrapping: 3000000000 is above 2147483647, so the result is def and not
    // -1294967296.
    const qint64 v = doc.readInteger(section, key, std::numeric_limits<qint64>::min());
    if (v == std::numeric_limits<qint64>::min() || v < std::numeric_limits<qint32>::min() ||
        v > std::numeric_limits<qint32>::max())
        return def;
    return static_cast<qint32>(v);
}

kit::text::IniFile settingsFile()
{
    return kit::text::IniFile(SettingsPath());
}

// Opens the file, lets the writer change its keys, writes it whole.
template <class Writer>
void changeSettings(Writer write)
{
    // The whole document is loaded first, so keys the writer does not touch go back with the save.
    // If the load or the writer throws, nothing is saved.
    const auto file = settingsFile();
    auto doc = file.load();
    write(doc);
    file.save(doc);
}

}  // namespace

QString SettingsPath()
{
    return ProgramPath(QStringLiteral("\\Veskarin.INI"));
}

bool CzytajUstawieniaIni()
{
    try {
        // The load comes before the first assignment, so when it throws the globals keep all their
        // earlier values.
        const auto doc = settingsFile().load();
        HasloStartowe = doc.readString(kUstawienia, QStringLiteral("OpenP"));
        BazaSieciowa = doc.readBool(kDatabase, QStringLiteral("Sieciowa"), false);
        KatalogBazy = doc.readString(kDatabase, QStringLiteral("Katalog"));
        UzyjAliasu = doc.readBool(kDatabase, QStringLiteral("Alias"), false);
        KatalogRaportow = doc.readString(kReport, QStringLiteral("Katalog"));
        TrybWordFont = readInt32(doc, kWordFont, QStringLiteral("Word"), 0);
        FrazaWordFont = doc.readString(kWordFont, QStringLiteral("Fraza"));
        return true;
    } catch (const kit::Error&) {
        return false;
    }
}

PanelSizes ReadPanelSizes()
{
    PanelSizes r;
    const auto doc = settingsFile().load();
    // The initial values of PanelSizes serve as the defaults: without a usable SPLITTERPION the
    // result stays 156.
    r.VerticalSplitter = readInt32(doc, kScreen, QStringLiteral("SPLITTERPION"), r.VerticalSplitter);
    r.SplitterA = readInt32(doc, kScreen, QStringLiteral("SPLITTERA"), r.SplitterA);
    r.SplitterB = readInt32(doc, kScreen, QStringLiteral("SPLITTERB"), r.SplitterB);
    return r;
}

void SavePanelSizes(const PanelSizes& r)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeInteger(kScreen, QStringLiteral("SPLITTERPION"), r.VerticalSplitter);
        doc.writeInteger(kScreen, QStringLiteral("SPLITTERA"), r.SplitterA);
        doc.writeInteger(kScreen, QStringLiteral("SPLITTERB"), r.SplitterB);
    });
}

void SaveDatabaseSettings(bool network, const QString& folder, bool alias)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeBool(kDatabase, QStringLiteral("Sieciowa"), network);
        doc.writeString(kDatabase, QStringLiteral("Katalog"), folder);
        doc.writeBool(kDatabase, QStringLiteral("Alias"), alias);
    });
    BazaSieciowa = network;
    KatalogBazy = folder;
    UzyjAliasu = alias;
}

void SaveStartPassword(const QString& password)
{
    // An empty password is stored as empty text and not as a hash, because an empty HasloStartowe
    // means that there is no start password. The hash is computed once and used for both the file
    // and the global: being salted, a second one would differ from the first.
    const QString stored = password.isEmpty() ? QString() : HashPassword(password);
    settingsFile().writeString(kUstawienia, QStringLiteral("OpenP"), stored);
    HasloStartowe = stored;
}

void SaveReportSettings(const QString& folder, std::optional<qint32> mode, const QString& phrase)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeString(kReport, QStringLiteral("Katalog"), folder);
        // Without a mode the key in the file and TrybWordFont below are both left alone, so the
        // two stay in step.
        if (mode)
            doc.writeInteger(kWordFont, QStringLiteral("Word"), *mode);
        doc.writeString(kWordFont, QStringLiteral("Fraza"), phrase);
    });
    KatalogRaportow = folder;
    if (mode)
        TrybWordFont = *mode;
    FrazaWordFont = phrase;
}

void SaveReportFolder(const QString& folder)
{
    settingsFile().writeString(kReport, QStringLiteral("Katalog"), folder);
    KatalogRaportow = folder;
}

QString DocumentsFolder()
{
    // The fallback ends with a separator, while the report folder comes back just as it was
    // stored, so a caller that appends a name must cope with both forms, as DefaultDocumentPath
    // does.
    return KatalogRaportow.isEmpty() ? ProgramPath(QStringLiteral("\\TEMP\\")) : KatalogRaportow;
}
