#pragma once
// The store's schema: the seven tables in their creation order, identifier quoting and TR_UPPER.

#include <QString>
#include <QStringList>

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace mirvelta::sema {

// The seven tables, in creation order (also the order of the tables in the database file's image).
const QStringList& tablolar();
bool bilinen_tablo(const QString& ad);

// An identifier as a quoted SQL name ("ad", inner quotes doubled).
QString tirnakla(const QString& ad);

// Registers the one-argument SQL function TR_UPPER (turkish_upper of its text form; NULL gives '').
// Returns false when SQLite refuses it.
bool tr_upper_kaydet(sqlite3* conn);

} // namespace mirvelta::sema

namespace mirvelta {

// A column of a statement's current row: qlonglong, double, QString, QByteArray or a null QVariant.
QVariant sutun_degeri(sqlite3_stmt* st, int i);

} // namespace mirvelta
