// RTF documents assembled from the fragment files beside the program: the Polish-letter escape,
// the placeholders, the cut of long lines, the family export (header, a record fragment per
// record, footer) and the document written in Windows-1250 with CR LF.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Polish letters for the word processor by the escaping mode: 1 gives "{\f16 \'xx}", 10 gives
// the prefix followed by " \'xx}", any other mode leaves the text as it is. The letters are
// replaced one after another over the whole text, so letters of a mode-10 prefix are replaced
// by the later rows of the table. The one-argument form reads TrybWordFont and FrazaWordFont
// at each call.
QString KodujPolskieZnakiRtf(const QString& str);
QString KodujPolskieZnakiRtf(const QString& str, qint32 mode, const QString& phrase);

// "\", "{" and "}" written as "\\", "\{", "\}", so that a value of the data can neither break
// the document nor carry RTF commands, and a character that Windows-1250 lacks as its Unicode
// escape "\uN?" ("ø" is "\u248?"). Runs before the Polish-letter escape, whose output is RTF.
QString EscapeRtfCharacters(const QString& str);
// A text of the data for a document: EscapeRtfCharacters, then KodujPolskieZnakiRtf by TrybWordFont
// and FrazaWordFont, in one pass.
QString EscapeRtfText(const QString& str);

// One row of an export's placeholder table: the placeholder and the RTF text put in its place.
struct RtfPlaceholder {
    QString Placeholder;  // "<NAZWA>"
    QString Wartosc;
};
using RtfPlaceholders = QList<RtfPlaceholder>;

// A text of the data: protected by EscapeRtfCharacters, then escaped by KodujPolskieZnakiRtf where the
// export's table says so.
RtfPlaceholder TextPlaceholder(const QString& placeholder, const QString& str, bool encode = true);
// A value the export writes itself (running number, date, interval, "X", "--") or RTF it built:
// put in as it stands.
RtfPlaceholder ValuePlaceholder(const QString& placeholder, const QString& value);

// Value forms of the exports: a whole number in decimal digits ("0" when empty); a date as
// dd.MM.yyyy (empty text when empty).
QString RtfNumberText(const QVariant& count);
QString RtfDateText(const QVariant& data);

// Every occurrence of each placeholder, in the table's order, replaced by its value (exact,
// case-sensitive). The search for a placeholder goes on behind each value it inserted; a later
// placeholder is looked for in the whole line, values already inserted included.
QString SubstitutePlaceholders(QString line, const RtfPlaceholders& placeholders);

// The cut of long lines: a line longer than 255 characters is cut before the last "{" or "\"
// among its first 255 characters; the line keeps what stands before it and the rest is
// returned. A line whose only such character there is its first, or that has none, stays whole.
// An escaped "{" or "\" ("\{", "\\") is never parted from its backslash.
std::optional<QString> CutLongLine(QString& line);
// A filled line appended to `output` as the cut leaves it: the line, then each rest cut again in
// its turn. The rests hold only text already filled, so nothing fills them again.
void AppendCut(QString line, QStringList& output);

// The document being built, a list of lines.
class RtfDocument {
public:
    // A fragment copied as it stands.
    void AddFragment(const QStringList& lines);
    // A fragment whose every line gets the placeholders and then the cut; the rest of a cut
    // line becomes the next line and is cut again in its turn.
    void AddFragment(const QStringList& lines, const RtfPlaceholders& placeholders);

    const QStringList& Lines() const { return lines_; }
    // Windows-1250 (a character it lacks is "?"), every line ended by CR LF.
    QByteArray Bytes() const;
    // Written whole, replacing a file of that name; throws kit::Error when it cannot be written.
    void Zapisz(const QString& path) const;

private:
    QStringList lines_;
};

// The folder of the document fragments: KatalogProgramu + "\SZABLONY\DOKUMENTY\".
QString FragmentsFolder();
// A fragment of that folder read as a list of lines.
QStringList LoadFragment(const QString& fileName);
// Any fragment file read as a list of lines (Windows-1250; CR LF, LF or CR ends a line); throws
// kit::Error with the file error when it is missing or cannot be read.
QStringList LoadRtfLines(const QString& path);

// What a family export reads of its dataset.
class ExportRecords {
public:
    virtual ~ExportRecords() = default;
    virtual void Pierwszy() = 0;
    virtual int RecordCount() = 0;
    virtual void NextOne() = 0;
    // The record fragment's placeholder table for the current record; ordinal counts from 1.
    virtual RtfPlaceholders Placeholders(int ordinal) = 0;
};

// The fragment export of a family: "<family>A.rtf" once (with the header's placeholders when
// the export has them, else as it stands), "<family>B.rtf" read anew for each record with its
// placeholders, "<family>C.rtf" as it stands. The record count is taken once, before the loop;
// afterwards the dataset stands on its last record.
RtfDocument ExportFamily(const QString& family, ExportRecords& records,
                         const std::optional<RtfPlaceholders>& headerPlaceholders = std::nullopt);
