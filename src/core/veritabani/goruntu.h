#pragma once
// The JSON image of the database file, written and read straight from and into SQLite.
//
// The writer gives byte for byte the text of the ordered image dumped with an indent of two spaces: the
// same members in the same order, the same string escapes (control characters as \uXXXX, non-ASCII as it
// is), integers as decimals and reals in the shortest form that reads back to the same double, always with
// a fraction or an exponent.
//
// The reader takes the image in the form the writer gives (any white space, members in any order, escapes
// and every number form included) and inserts each table's rows with one prepared statement, binding the
// values straight from the text. Anything else (a member of another shape, a short row, a nested value, a
// number out of range, text that is not JSON) makes it throw GoruntuBicimDisi before its caller commits, so
// the caller can read that text the general way, with that way's console lines and skips.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace mirvelta::goruntu {

// A value that cannot be written as JSON (binary data). A non-finite real is written as null, with a
// console line naming its table, column and row.
class YazilamayanDeger : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text is not in the form the fast reader takes.
class GoruntuBicimDisi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The image of every table of `conn`'s main catalogue (in catalogue order, all rows in storage order), with
// "created_at" set to `olusturma_zamani`. Throws YazilamayanDeger or VeritabaniHatasi (a failed read).
std::string yaz(sqlite3* conn, const std::string& olusturma_zamani);

// The same text handed to `cikis` while it is made, in chunks of about PARCA bytes (a row is never cut;
// one larger than that is a chunk of its own), so that the whole text is never held at once. False, with
// the text cut there, as soon as `cikis` returns false. Throws as yaz() does.
constexpr std::size_t PARCA = 256 * 1024;
bool yaz(sqlite3* conn, const std::string& olusturma_zamani,
         const std::function<bool(const char* p, std::size_t n)>& cikis);

// Reads an image into `conn`, whose tables exist already; `bilinen_tablo` tells which table names the store
// takes. Returns the number of members of "tables". Throws GoruntuBicimDisi (see above); the caller runs
// it inside a savepoint and rolls back on a throw.
int oku(sqlite3* conn, const char* metin, std::size_t uzunluk,
        const std::function<bool(const std::string&)>& bilinen_tablo);

} // namespace mirvelta::goruntu
