// The results exchange file (.vsk): one section per record in the settings-file syntax, Windows-1250
// with CR LF; the order of its sections says which record lies below which. Reading, writing, the
// walk of a file's workplace groups and the text forms of the values. No database and no window here.
#pragma once

#include "kit/db/table_def.h"

#include <QByteArray>
#include <QList>
#include <QPair>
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

// The text form of a value: empty for null, decimal integers, the general number form with a
// decimal comma, dates dd.MM.yyyy, "True"/"False", text as it is.
QString valueText(const QVariant& value, kit::db::FieldType type);
// The value back in the field's type; an empty text is null. Throws kit::Error naming the field
// when the text is no value of its type.
QVariant valueFromText(const QString& text, const kit::db::FieldDef& field);

}  // namespace exchange
