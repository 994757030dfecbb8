// Windows initialisation files (settings file, exchange files): Windows-1250, CR LF.
// Section and key names match case-insensitively; a value is the text after "=", trimmed,
// with one pair of enclosing quotes removed, as the Windows reader returns it.
// Writing a key changes that line only: every other line stays byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kit::text {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A value that is not a decimal integer gives the default; no range is checked.
    qint64 readInteger(const QString& section, const QString& key, qint64 def) const;
    // Any integer other than 0 is true, 0 is false, anything else the default.
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint64 value);
    void writeBool(const QString& section, const QString& key, bool value);

    QStringList sections() const;                     // in file order, each once
    QStringList keys(const QString& section) const;   // in file order, each once

    QByteArray bytes() const;

private:
    struct Line {
        QByteArray raw;     // the line as it stands in the file, without its end
        QByteArray ending;  // "\r\n", "\n", or "" for a last line without one
    };
    std::vector<Line> lines_;

    // Index of the first section header with this name, or -1.
    int sectionLine(const QString& section) const;
    // Index of the key's line in the section starting after header `start`, or -1.
    int keyLine(int header, const QString& key) const;
    int sectionEnd(int header) const;  // one past the section's last line
};

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // Opens and reads the whole file; a missing file reads as empty. Throws kit::Error when
    // the file exists but cannot be read.
    IniDocument load() const;
    // Writes the document whole (temporary file renamed into place). Throws kit::Error.
    void save(const IniDocument& doc) const;

    QString readString(const QString& section, const QString& key, const QString& def = {}) const
    {
        return load().readString(section, key, def);
    }
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

}  // namespace kit::text
