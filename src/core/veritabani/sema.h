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

// Registers the store's other functions: TARIH_ANAHTARI(t) (the calendar day of a date text as
// "D:yyyy-mm-dd", or "M:" and the text itself when it reads as no date; NULL for NULL), GUN_NO(t) (the day
// number of a d.m.yyyy or d/m/yyyy date, NULL when none), HATIRLATMA_GUNU(t) (the same for a reminder
// date as the reminders read it), METINLER(a, ...) (its arguments' texts packed, see MetinPaketi),
// ICERIR(t, p) (whether the bytes of p occur in t), PARA(t) (the money
// rule of the fee texts) and the aggregate DUZ_TOPLAM(x) (a plain running sum of reals in row order, 0.0
// for no rows, as a loop adding them one by one gives it).
bool yardimci_islevleri_kaydet(sqlite3* conn);

// The key TARIH_ANAHTARI gives a date text (two texts name the same day exactly when their keys are equal).
QString gun_anahtari(const QString& metin);

// The store's own search and lookup tables in the connection's temporary schema (never part of the
// database file or its copy), filled from the tables and kept up to date by triggers. Throws
// VeritabaniHatasi when they cannot be built.
void yardimci_tablolari_kur(sqlite3* conn);

// The indices the store adds for its own reads (the children's dosya_id), built after loading.
void ek_indeksleri_kur(sqlite3* conn);

// The schema's indices (create_indices) straight on the connection, each failure ignored.
void indeksleri_kur(sqlite3* conn);

} // namespace mirvelta::sema

namespace mirvelta {

// A column of a statement's current row: qlonglong, double, QString, QByteArray or a null QVariant.
QVariant sutun_degeri(sqlite3_stmt* st, int i);

} // namespace mirvelta
