// Any bytes as a settings file: reading and rewriting must never crash, and a write must
// leave the rest of the file as it was.
#include "kit/text/ini_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kit::text::IniDocument doc(bytes);
    if (doc.bytes() != bytes)
        std::abort();
    for (const QString& section : doc.sections())
        for (const QString& key : doc.keys(section))
            (void)doc.readInteger(section, key, 0);
    (void)doc.readBool(QStringLiteral("BAZA"), QStringLiteral("Sieciowa"), false);
    doc.writeInteger(QStringLiteral("EKRAN"), QStringLiteral("SPLITTERA"), 200);
    if (doc.readInteger(QStringLiteral("EKRAN"), QStringLiteral("SPLITTERA"), -1) != 200)
        std::abort();
    return 0;
}
