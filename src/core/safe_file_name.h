// A file name proposed from the data (a client's short name): it names a file in the folder it
// is put in and never a path outside it.
#pragma once

#include <QString>

// Path separators ("/", "\" and the drive mark ":"), the characters Windows refuses in a name
// ('"', "*", "?", "<", ">", "|") and control characters become "_"; a name
// of dots alone ("." or "..") has its dots replaced too. An empty name stays empty.
QString SafeFileName(const QString& name);
