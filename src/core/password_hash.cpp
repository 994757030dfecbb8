/*
 * Turns a password into one line of text, marker$iterations$salt$key with the last two in Base64,
 * and checks typed passwords against such a line. Salt and iteration count are read back from the
 * line, so changing kIterations leaves lines already stored checkable.
 */
#include "core/password_hash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kMarker = QStringLiteral("PBKDF2-SHA256");
constexpr int kIterations = 120000;
constexpr int kKeyLength = 32;

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // One block suffices: the key is as long as the hash.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // PBKDF2 appends the block number to the salt as four big-endian bytes; the first block is
    // number 1.
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray t = u;
    // Starts at 1 because the first HMAC is already in t; 1 iteration skips the loop.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < t.size(); ++j)
            t[j] = static_cast<char>(t[j] ^ u[j]);
    }
    return t.left(kKeyLength);
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Visits each byte even after a difference, so the time taken does not show where the first
    // one lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString& stored, Parsed* out)
{
    // Base64 never contains '$', so a line built by HashPassword splits into exactly four parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kMarker)
        return false;
    bool ok = false;
    out->iterations = parts[1].toInt(&ok);
    if (!ok || out->iterations < 1)
        return false;
    out->salt = QByteArray::fromBase64(parts[2].toLatin1());
    out->key = QByteArray::fromBase64(parts[3].toLatin1());
    return !out->salt.isEmpty() && out->key.size() == kKeyLength;
}

}  // namespace

QString HashPassword(const QString& plainPassword)
{
    QByteArray salt(16, '\0');
    // The 16 bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray key = pbkdf2(plainPassword.toUtf8(), salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kMarker)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool IsPasswordHash(const QString& stored)
{
    Parsed p;
    return parse(stored, &p);
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    Parsed p;
    if (parse(stored, &p))
        return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations), p.key);
    return stored == typed;
}
