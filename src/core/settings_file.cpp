#include "core/settings_file.h"

#include "core/glob.h"
#include "core/password_hash.h"
#include "kit/error.h"
#include "kit/text/ini_file.h"

#include <limits>

namespace {

const QString kUstawienia = QStringLiteral("USTAWIENIA");
const QString kBaza = QStringLiteral("BAZA");
const QString kRaport = QStringLiteral("RAPORT");
const QString kWordFont = QStringLiteral("WORDFONT");
const QString kEkran = QStringLiteral("EKRAN");

// A 32-bit integer as the settings file holds it; anything else gives the default.
qint32 readInt32(const kit::text::IniDocument& doc, const QString& section, const QString& key, qint32 def)
{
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
        const auto doc = settingsFile().load();
        HasloStartowe = doc.readString(kUstawienia, QStringLiteral("OpenP"));
        BazaSieciowa = doc.readBool(kBaza, QStringLiteral("Sieciowa"), false);
        KatalogBazy = doc.readString(kBaza, QStringLiteral("Katalog"));
        UzyjAliasu = doc.readBool(kBaza, QStringLiteral("Alias"), false);
        KatalogRaportow = doc.readString(kRaport, QStringLiteral("Katalog"));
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
    r.VerticalSplitter = readInt32(doc, kEkran, QStringLiteral("SPLITTERPION"), r.VerticalSplitter);
    r.SplitterA = readInt32(doc, kEkran, QStringLiteral("SPLITTERA"), r.SplitterA);
    r.SplitterB = readInt32(doc, kEkran, QStringLiteral("SPLITTERB"), r.SplitterB);
    return r;
}

void SavePanelSizes(const PanelSizes& r)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeInteger(kEkran, QStringLiteral("SPLITTERPION"), r.VerticalSplitter);
        doc.writeInteger(kEkran, QStringLiteral("SPLITTERA"), r.SplitterA);
        doc.writeInteger(kEkran, QStringLiteral("SPLITTERB"), r.SplitterB);
    });
}

void SaveDatabaseSettings(bool sieciowa, const QString& katalog, bool alias)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeBool(kBaza, QStringLiteral("Sieciowa"), sieciowa);
        doc.writeString(kBaza, QStringLiteral("Katalog"), katalog);
        doc.writeBool(kBaza, QStringLiteral("Alias"), alias);
    });
    BazaSieciowa = sieciowa;
    KatalogBazy = katalog;
    UzyjAliasu = alias;
}

void SaveStartPassword(const QString& haslo)
{
    const QString stored = haslo.isEmpty() ? QString() : HashPassword(haslo);
    settingsFile().writeString(kUstawienia, QStringLiteral("OpenP"), stored);
    HasloStartowe = stored;
}

void SaveReportSettings(const QString& katalog, std::optional<qint32> tryb, const QString& fraza)
{
    changeSettings([&](kit::text::IniDocument& doc) {
        doc.writeString(kRaport, QStringLiteral("Katalog"), katalog);
        if (tryb)
            doc.writeInteger(kWordFont, QStringLiteral("Word"), *tryb);
        doc.writeString(kWordFont, QStringLiteral("Fraza"), fraza);
    });
    KatalogRaportow = katalog;
    if (tryb)
        TrybWordFont = *tryb;
    FrazaWordFont = fraza;
}

void SaveReportFolder(const QString& katalog)
{
    settingsFile().writeString(kRaport, QStringLiteral("Katalog"), katalog);
    KatalogRaportow = katalog;
}

QString DocumentsFolder()
{
    return KatalogRaportow.isEmpty() ? ProgramPath(QStringLiteral("\\TEMP\\")) : KatalogRaportow;
}
