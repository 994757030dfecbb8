// The results exchange file (.vsk): one section per record in the settings-file syntax, Windows-1250
// with CR LF; the order of its sections says which record lies below which. Reading, writing, the
// walk of a file's workplace groups and the text forms of the values. No database and no window here.
#pragma once

#include "kit/db/table_def.h"

#include <QByteArray>
#include <QList>
#include <QIODevice>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <optional>

namespace exchange {

struct Section {
    QString name;
    QList<QPair<QString, QString>> keys;  // in file order, each key once (the first one counts)
    // The value of a key; empty when the section lacks it.
    QString value(const QString& key) const;
};

// Every section of the file in file order, each name once (a repeated name adds nothing, as the
// settings-file reader finds only the first); blanks around keys and values dropped, a value
// enclosed in a pair of equal quotes loses the pair. What is no section or key is passed over. The
// file is Windows-1250, unless it is valid UTF-8 holding letters beyond ASCII (readsAsUtf8): an
// editor's UTF-8 file is read as what it says. Throws kit::Error naming the line when a line
// holds a NUL byte.
QList<Section> readSections(const QByteArray& bytes);
bool readsAsUtf8(const QByteArray& bytes);
// The same of a file read in pieces from where it stands.
bool readsAsUtf8(QIODevice& file);

// The sections of a file one at a time, as readSections gives them all: a large file is read as a
// stream, holding one line, one section and the names seen.
class SectionReader {
public:
    // `file` open for reading at its start; `utf8` as readsAsUtf8 said of it.
    SectionReader(QIODevice& file, bool utf8);
    // The next section; nothing at the end. Throws kit::Error as readSections does.
    std::optional<Section> next();

private:
    bool readLine(QByteArray* line);

    QIODevice& file_;
    bool utf8_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool skipLf_ = false;      // a CR ended the last line: an LF next belongs to it
    bool pendingEnd_ = false;  // a line is being read across pieces
    int lineNumber_ = 0;
    QSet<QString> seen_;
    QSet<QString> keysSeen_;  // folded, for a section of many keys
    QStringList lastKeys_;    // the keys of the section read before, in order
    std::optional<Section> current_;
    QByteArray line_;  // the line read and its text, their room kept from line to line
    QString decoded_;
};

// Writes sections key by key. A line break inside a value becomes a blank, so that no value can
// open a section or a key of its own.
class Writer {
public:
    void section(const QString& name);
    void key(const QString& key, const QString& value);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The kinds of record sections, by the prefix of their names.
enum class Kind { Workplace, Detail, Result, SubResult, SecondSub, SecondResult };
QString prefix(Kind kind);                         // "STANOWISKO" ...
std::optional<Kind> kindOf(const QString& sectionName);  // case-sensitive prefix
// "STANOWISKO3", "WYNIKI2/3", "PODWYNIKI1/2/3": own number first, ancestors after it.
QString sectionName(Kind kind, const QList<int>& numbers);

// Which kinds a domain has a table for, and where its second sub-result rows hang.
struct Layout {
    bool detail = false;
    bool subResult = false;
    bool secondResult = false;
    enum class SecondSub { None, UnderResult, UnderSecondResult } secondSub = SecondSub::None;
};

struct PlannedRecord {
    Kind kind;
    int section;  // index into the section list
    int parent;   // index into the plan; -1 for a workplace (it goes under the chosen scope line)
};

// The records a file brings, in file order, each with its parent. A group is one STANOWISKO
// section, its SZCZEGOLY sections, its WYNIKI sections each with its PODWYNIKI and then its
// RPODWYNIKI sections, then its RWYNIKI sections each with its RPODWYNIKI sections. A section of a
// kind the domain has no table for is passed over, and so is everything below it; a section that
// does not fit the group where it stands ends the group until the next STANOWISKO section.
QList<PlannedRecord> planRecords(const QList<Section>& sections, const Layout& layout);

// The same walk one section at a time, for a file read as a stream; `parent` counts the records
// planned so far.
class RecordPlanner {
public:
    explicit RecordPlanner(const Layout& layout);
    // The record of section number `section` (named `sectionName`); nothing when it is passed over.
    std::optional<PlannedRecord> take(const QString& sectionName, int section);

private:
    // Where the walk stands in the current group.
    enum class At { Outside, Workplace, Detail, Result, SubResult, SecondSubOfResult, SecondResult, SecondSubOfSecond };
    Layout layout_;
    At at_ = At::Outside;
    int workplace_ = -1, result_ = -1, secondResult_ = -1;
    int planned_ = 0;
};

// The text form of a value: empty for null, decimal integers, the general number form with a
// decimal comma, dates dd.MM.yyyy, "True"/"False", text as it is.
QString valueText(const QVariant& value, kit::db::FieldType type);
// The value back in the field's type; an empty text is null. Throws kit::Error naming the field
// when the text is no value of its type.
QVariant valueFromText(const QString& text, const kit::db::FieldDef& field);

}  // namespace exchange
