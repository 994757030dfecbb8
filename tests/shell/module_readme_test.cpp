// Every window a module's README lists resolves to a class declared in the file it names, so a
// search by the system's name or by the class lands.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST(ModuleReadmes, EveryFolderOfSrcHasOneAndEachWindowResolvesToItsClassAndFile)
{
    const QDir src(QStringLiteral(VESKARIN_SOURCE_DIR "/src"));
    int windows = 0;
    for (const QString& module : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString readme = read(src.filePath(module + QStringLiteral("/README.md")));
        ASSERT_FALSE(readme.isEmpty()) << module.toStdString() << " has no README.md";
        // | `TForm18` | ClientEditor | client_window.h | ...
        static const QRegularExpression row(QStringLiteral("^\\| `(T\\w+)` \\| (\\w+) \\| ([\\w/]+\\.h) \\|"),
                                            QRegularExpression::MultilineOption);
        for (auto m = row.globalMatch(readme); m.hasNext();) {
            const auto hit = m.next();
            const QString header = read(src.filePath(module + QLatin1Char('/') + hit.captured(3)));
            ASSERT_FALSE(header.isEmpty()) << hit.captured(3).toStdString();
            EXPECT_TRUE(header.contains(QStringLiteral("class ") + hit.captured(2) + QLatin1Char(' ')))
                << hit.captured(2).toStdString() << " in " << hit.captured(3).toStdString();
            // The system's name opens the header, so a search for it lands there.
            EXPECT_TRUE(header.contains(QLatin1Char('`') + hit.captured(1) + QLatin1Char('`')))
                << hit.captured(1).toStdString() << " in " << hit.captured(3).toStdString();
            ++windows;
        }
    }
    EXPECT_GT(windows, 10);
}

// The other way round: every window whose system name opens a header of a folder (`TForm18`,
// `TRaport33`) has its row in that folder's README.
TEST(ModuleReadmes, EveryWindowAHeaderNamesHasItsRowInItsFoldersReadme)
{
    const QDir src(QStringLiteral(VESKARIN_SOURCE_DIR "/src"));
    static const QRegularExpression name(QStringLiteral("`(T(?:Form|Raport|Frame)\\d+\\w*)`"));
    int headers = 0;
    for (const QString& module : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QStringList rows;
        for (const QString& line : read(src.filePath(module + QStringLiteral("/README.md"))).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('|')))
                rows << line;
        const QString table = rows.join(QLatin1Char('\n'));
        QDirIterator it(src.filePath(module), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The opening comment: the lines before the first that is not a comment.
            QStringList opening;
            for (const QString& line : read(path).split(QLatin1Char('\n'))) {
                if (!line.startsWith(QStringLiteral("//")))
                    break;
                opening << line;
            }
            for (auto m = name.globalMatch(opening.join(QLatin1Char(' '))); m.hasNext();) {
                const QString window = m.next().captured(0);
                EXPECT_TRUE(table.contains(window)) << window.toStdString() << " of " << path.toStdString()
                                                    << " is not in " << module.toStdString() << "/README.md";
            }
            ++headers;
        }
    }
    EXPECT_GT(headers, 100);
}
