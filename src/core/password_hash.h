// The start password as the settings file keeps it: a salted PBKDF2 hash in one line of
// printable text with a marker. A value without the marker was stored as typed by an older file.
#pragma once

#include <QString>

QString HashPassword(const QString& plainPassword);
bool IsPasswordHash(const QString& stored);
// The stored-form rule: a hash is checked with its own salt, a value stored as typed is
// compared exactly, letter case counting.
bool PasswordMatches(const QString& stored, const QString& typed);
