// Every window a module's README lists resolves to a class declared in the file it names, so a
// search by the system's name or by the class lands.
#include <QDir>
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
