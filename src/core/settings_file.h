// The settings file Veskarin.INI beside the program: read once at start-up into the globals,
// written by the windows that change them. The file is opened for each access.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

inline QString HasloStartowe;     // [USTAWIENIA] OpenP: empty means no start password
inline bool BazaSieciowa = false; // [BAZA] Sieciowa
inline QString KatalogBazy;       // [BAZA] Katalog
inline bool UzyjAliasu = false;   // [BAZA] Alias
inline QString KatalogRaportow;   // [RAPORT] Katalog: empty means the program's TEMP folder
inline qint32 TrybWordFont = 0;   // [WORDFONT] Word
inline QString FrazaWordFont;     // [WORDFONT] Fraza

QString SettingsPath();  // KatalogProgramu + "\Veskarin.INI"

// Reads the seven keys into their globals with their defaults; false when the file exists but
// cannot be read (the globals already read keep their values).
bool CzytajUstawieniaIni();

struct PanelSizes {
    int VerticalSplitter = 156;  // width of the navigation bar
    int SplitterA = 200;     // height of the client pane
    int SplitterB = 160;     // height of the order pane
};
PanelSizes ReadPanelSizes();

// Writers: each opens the file, writes its own keys, leaves every other line as it was and
// updates the globals. They throw kit::Error when the file cannot be written.
void SavePanelSizes(const PanelSizes& r);
void SaveDatabaseSettings(bool network, const QString& folder, bool alias);
void SaveStartPassword(const QString& password);  // stored as a salted hash; empty for none
// The report folder, the escaping mode (not written, and the mode kept, when none is given) and
// the escaping prefix.
void SaveReportSettings(const QString& folder, std::optional<qint32> mode, const QString& phrase);
void SaveReportFolder(const QString& folder);

// The folder of generated RTF documents: the report folder, or the program's TEMP folder.
QString DocumentsFolder();
