#pragma once
// Where a results file stands, as the messages about it and the files kept
// for it (its lock in the runtime folder, the copy kept before a write in
// place) name it.
#include <QByteArray>
#include <QString>

namespace core {

// The file's folder as a message shows it.
QString FolderOf(const QString& path);

// A SHA-1 digest, in 40 hex digits, of where the file stands: its folder's
// canonical path (the absolute one while the folder is missing) and its
// name, so that every place has a digest of its own however it is reached.
// Names made of it must never change: a later run finds what an earlier one
// left by them.
QByteArray PlaceDigest(const QString& path);

// Where the copy kept before the file is rewritten in place goes: the
// user's data folder, under the file's name and a digest of where it
// stands, so that every results file has a copy of its own.
QString InPlaceCopy(const QString& path);

} // namespace core
