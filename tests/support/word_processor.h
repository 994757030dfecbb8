// RTF documents opened in a real word processor: converted to PDF by headless LibreOffice, and
// the text of each PDF read back by pdftotext, so that a test sees what a user would read.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

// True when both LibreOffice and pdftotext are installed.
inline bool wordProcessorAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of each document in its order; `work` is a folder for the word processor's profile
// and the PDF files. An empty list and `error` set when a conversion fails.
inline QStringList wordProcessorTexts(const QStringList& documents, const QString& work, QString* error)
{
    QProcess lo;
    lo.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
             QStringList{QStringLiteral("-env:UserInstallation=file://") + work + QStringLiteral("/lo"),
                         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                         QStringLiteral("--outdir"), work + QStringLiteral("/pdf")} +
                 documents);
    if (!lo.waitForFinished(300000) || lo.exitCode() != 0) {
        *error = QString::fromUtf8(lo.readAllStandardError());
        return {};
    }
    QStringList texts;
    for (const QString& document : documents) {
        QProcess text;
        text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    work + QStringLiteral("/pdf/") + QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"),
                    QStringLiteral("-")});
        if (!text.waitForFinished(60000)) {
            *error = QStringLiteral("pdftotext did not finish: ") + document;
            return {};
        }
        texts << QString::fromUtf8(text.readAllStandardOutput());
    }
    return texts;
}

}  // namespace testsupport
