#pragma once
// The database file (VeritabaniBlobu): one Fernet token, written as its ASCII bytes, over a UTF-8 JSON image
// of every table: {"version": "1.0", "created_at": ..., "tables": {name: {"columns": [...], "rows":
// [[...]]}}}. Integers, reals (always with a fraction or exponent), text and null keep their types. The key
// is the Fernet key of SHA-256(key phrase + file-key suffix) of the installation.

#include "core/araclar/kurulum.h"
#include "core/araclar/sifre.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirvelta {

// The file cipher of these installation values; no value when they are not valid.
std::optional<Fernet> dosya_sifresi_turet(const KurulumDegerleri& kurulum);

// Token of the image text under the file key of the program's installation; no value without a key or
// when enciphering fails.
std::optional<QByteArray> encrypt_database_blob(const QString& metin);
// The image text of a database file's bytes; no value without a key or when they are no token under it.
std::optional<QString> decrypt_database_blob(const QByteArray& veri);

// The number of tables in the catalogue of a plain SQLite file (an older database file), opened
// read-only. Throws VeritabaniHatasi when it cannot be opened or read as one.
int sqlite_dosyasi_tablo_sayisi(const QString& yol);
// Whether the SQLite library in use is recent enough and built thread-safe.
bool sqlite_kutuphanesi_uygun();

} // namespace mirvelta
