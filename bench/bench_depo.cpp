// Benchmark of the store at office scale. Each figure is printed beside its target and, for saving and
// loading, beside the raw limit of the same format measured in this run: the same JSON written straight
// from SQLite, enciphered with OpenSSL and written with fsync, and read back the same way.
//
//   bench_depo [--hizli]            the table (--hizli: fewer kill rounds and no 50,000-file office)
//   bench_depo --yalniz-buro        the 10,000-file office's figures only
//   bench_depo --yalniz-listeler    the note, reminder and meeting lists at 1,000, 10,000 and 50,000 files
//   bench_depo --oldurme-cocugu E   the child of a kill round (see depo_sinamasi.h)
#include "depo_sinamasi.h"

#include "core/araclar/kurulum.h"
#include "core/araclar/sifre.h"
#include "core/veritabani/dbmanager.h"
#include "core/veritabani/dosya_bicimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace mirvelta;
using Saat = std::chrono::steady_clock;

namespace {

// The period is std::milli over double, so fractions survive: a duration of 1,500 microseconds
// gives 1.5, not 1.
double ms(Saat::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename F> double sure(F&& f, int tekrar = 1) {
    std::vector<double> olcumler;
    for (int i = 0; i < tekrar; ++i) {
        const auto bas = Saat::now();
        f();
        olcumler.push_back(ms(Saat::now() - bas));
    }
    std::sort(olcumler.begin(), olcumler.end());
    return olcumler[olcumler.size() / 2];
}

// Program and raw limit timed in turns (program, raw, program, ...) `tekrar` times: the medians of both and
// the median of the pairs' ratios, so that a drift of the machine lands on both sides of a pair.
struct Cift {
    // Medians in milliseconds for the program and the raw limit. The third field is program
    // divided by raw, so 1.3 means 30 percent slower than the raw limit.
    double program = 0;
    double ham = 0;
    double oran = 0;
};

// `sonra` runs after each program turn, outside the measured time.
template <typename F, typename G, typename H = void (*)()>
Cift cift(
    F&& program, G&& ham, int tekrar, H&& sonra = [] {}) {
    // The ratio is the median of the pairs' own ratios, not the quotient of the two medians. With
    // pairs 10/5, 20/16 and 12/10 the medians are 12 and 10, quotient 1.2, while the ratios 2,
    // 1.25 and 1.2 have the median 1.25. `tekrar` must be at least 1, because the median indexes
    // into the samples.
    std::vector<double> p, h, o;
    for (int i = 0; i < tekrar; ++i) {
        const auto b1 = Saat::now();
        program();
        p.push_back(ms(Saat::now() - b1));
        // Runs between the two timed spans, so what it costs (freeing a result list, for example)
        // counts for neither side.
        sonra();
        const auto b2 = Saat::now();
        ham();
        h.push_back(ms(Saat::now() - b2));
        o.push_back(p.back() / h.back());
    }
    // Takes its vector by value and sorts the copy. An odd count gives the true middle: 7 samples
    // give index 3, 9 give index 4. An even count gives the upper of the two middle samples.
    const auto ortanca = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {ortanca(p), ortanca(h), ortanca(o)};
}

// The machine's load average over 1, 5 and 15 minutes.
std::string yuk_ortalamasi() {
    // The first three fields of the line are the averages; they are kept as text because they are
    // just printed. If the file can't be read, the three strings stay empty.
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " / " + b + " / " + c;
}

// Prints one row of the measurement table, with the widths that the header in main is laid out
// for. The flush brings a row out as soon as it is measured, also when the output goes to a pipe
// or a file.
void satir(const char* ad, double deger, const char* birim, const char* sinir) {
    std::printf("| %-52s | %10.2f %-3s | %-26s |\n", ad, deger, birim, sinir);
    std::fflush(stdout);
}

// --- The raw limit: the same format with nothing in between -------------------------------------------

void ham_metin(std::string& o, const unsigned char* p, int n) {
    o += '"';
    for (int i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20) {
            char t[8];
            std::snprintf(t, sizeof t, "\\u%04x", c);
            o += t;
        } else {
            o += static_cast<char>(c);
        }
    }
    o += '"';
}

// Appends the text piece by piece while stepping through the rows, with no document tree in
// between. HamOkuyucu depends on the nesting made here, and on "columns" coming before "rows" in
// each table.
std::string ham_json(sqlite3* c) {
    std::string o =
        "{\n  \"version\": \"1.0\",\n  \"created_at\": \"2026-01-01T00:00:00\",\n  \"tables\": {\n";
    sqlite3_stmt* t = nullptr;
    sqlite3_prepare_v2(c, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &t,
                       nullptr);
    bool ilk_tablo = true;
    while (sqlite3_step(t) == SQLITE_ROW) {
        // Copied at once, because the pointer SQLite returns is valid only until the statement is
        // stepped again or finalized.
        const std::string ad = reinterpret_cast<const char*>(sqlite3_column_text(t, 0));
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c, ("SELECT * FROM \"" + ad + "\"").c_str(), -1, &s, nullptr);
        const int n = sqlite3_column_count(s);
        // The comma goes in front of each table but the first, so the loop needs no knowledge of
        // which table is the last.
        o += ilk_tablo ? "    \"" : ",\n    \"";
        ilk_tablo = false;
        o += ad + "\": {\n      \"columns\": [\n";
        for (int i = 0; i < n; ++i) {
            o += "        \"" + std::string(sqlite3_column_name(s, i)) + (i + 1 < n ? "\",\n" : "\"\n");
        }
        o += "      ],\n      \"rows\": [";
        bool ilk = true;
        while (sqlite3_step(s) == SQLITE_ROW) {
            o += ilk ? "\n        [\n" : ",\n        [\n";
            ilk = false;
            for (int i = 0; i < n; ++i) {
                o += "          ";
                char b[32];
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER:
                    // to_chars writes no terminator, so the length is taken from the returned end
                    // pointer. 32 bytes are enough: a 64-bit integer needs at most 20 characters
                    // and the shortest form of a double at most 24.
                    o.append(b, std::to_chars(b, b + 32, sqlite3_column_int64(s, i)).ptr - b);
                    break;
                case SQLITE_FLOAT:
                    // The shortest form that reads back to the same double. A whole value loses
                    // its fraction: 1500.0 is written as 1500 and comes back as an integer, which
                    // the REAL affinity of the column in HAM_SEMA turns into a floating value
                    // again.
                    o.append(b, std::to_chars(b, b + 32, sqlite3_column_double(s, i)).ptr - b);
                    break;
                case SQLITE_TEXT:
                    ham_metin(o, sqlite3_column_text(s, i), sqlite3_column_bytes(s, i));
                    break;
                // NULL ends up here, and so would a BLOB, whose content would be lost; the tables
                // of HAM_SEMA declare no BLOB column.
                default:
                    o += "null";
                }
                o += i + 1 < n ? ",\n" : "\n";
            }
            o += "        ]";
        }
        // A table without rows closes its bracket on the same line, as "rows": [], while one with
        // rows closes it on a line of its own.
        o += ilk ? "]\n    }" : "\n      ]\n    }";
        sqlite3_finalize(s);
    }
    sqlite3_finalize(t);
    o += "\n  }\n}";
    return o;
}

// The two halves of the 32-byte Fernet key: the first 16 bytes key the HMAC, the last 16 the
// AES-128 cipher. ham_anahtar fills them in that order.
struct HamAnahtar {
    unsigned char imza[16];
    unsigned char sifre[16];
};

// Builds a Fernet token in one buffer: version byte, 8 bytes of time, 16 bytes of IV, ciphertext,
// 32 bytes of HMAC, then Base64 over the whole. For 100 bytes of text the padded ciphertext is 112
// bytes, the token 25 + 112 + 32 = 169 bytes and its Base64 form 228 characters. The OpenSSL calls
// take int lengths, so the text has to stay below 2 GiB.
std::string ham_sifrele(const std::string& duz, const HamAnahtar& k) {
    // CBC padding adds between 1 and 16 bytes, so 16 spare bytes cover the worst case; the resize
    // after the HMAC cuts off what was not used.
    std::string govde(25 + duz.size() + 16 + 32, '\0');
    auto* g = reinterpret_cast<unsigned char*>(govde.data());
    g[0] = 0x80;
    // Bytes 1 to 8, the time field, keep the zeros the buffer was created with. The IV after them
    // is new for each call, so enciphering the same text twice gives different output.
    RAND_bytes(g + 9, 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k.sifre, g + 9);
    EVP_EncryptUpdate(ctx, g + 25, &n1, reinterpret_cast<const unsigned char*>(duz.data()),
                      static_cast<int>(duz.size()));
    EVP_EncryptFinal_ex(ctx, g + 25 + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    // The HMAC covers header, IV and ciphertext, so it can be computed only after the final block
    // is written, and it goes directly behind them.
    const std::size_t imzali = 25 + static_cast<std::size_t>(n1 + n2);
    unsigned int hl = 0;
    HMAC(EVP_sha256(), k.imza, 16, g, imzali, g + imzali, &hl);
    govde.resize(imzali + 32);
    // EVP_EncodeBlock also writes a terminating zero, hence the extra byte; the resize to its
    // return value removes it again.
    std::string b64(4 * ((govde.size() + 2) / 3) + 1, '\0');
    const int bn =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), g, static_cast<int>(govde.size()));
    b64.resize(static_cast<std::size_t>(bn));
    // Changes the standard alphabet to the URL-safe one that Fernet uses. The "=" padding stays,
    // and ham_oku makes the reverse change before decoding.
    for (char& c : b64) {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return b64;
}

void ham_yaz(const QString& yol, const std::string& veri) {
    const int fd = ::open(yol.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::size_t yazilan = 0;
    while (yazilan < veri.size()) {
        // A write may take just part of the data, so the loop continues from the count reached so
        // far. A result of zero or less ends it.
        const ssize_t n = ::write(fd, veri.data() + yazilan, veri.size() - yazilan);
        if (n <= 0) {
            break;
        }
        yazilan += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

// Reads the raw file back: Base64, HMAC, AES, then the JSON straight into prepared inserts.
struct HamOkuyucu : nlohmann::json_sax<nlohmann::json> {
    // Borrowed: the reader fills this connection but does not close it. ham_oku opens it and hands
    // it on to its caller.
    sqlite3* c;
    // Counts open objects and arrays together. The root object is 1, "tables" 2, one table 3, its
    // "columns" or "rows" array 4 and a single row 5; the handlers tell by this number where they
    // are.
    int derinlik = 0;
    std::string anahtar, tablo;
    std::vector<std::string> sutunlar;
    bool sutun_okunuyor = false;
    // Non-null only between the start and the end of a "rows" array, so it also serves as the sign
    // that values are to be stored.
    sqlite3_stmt* st = nullptr;
    // Position of the value last bound in the current row; set back to 0 at the start of an array.
    int konum = 0;
    explicit HamOkuyucu(sqlite3* cc) : c(cc) {}
    bool null() override {
        return deger([&](int i) { sqlite3_bind_null(st, i); });
    }
    bool boolean(bool b) override {
        return deger([&](int i) { sqlite3_bind_int(st, i, b); });
    }
    bool number_integer(number_integer_t v) override {
        return deger([&](int i) { sqlite3_bind_int64(st, i, v); });
    }
    // The parser reports non-negative integers here and negative ones through number_integer, so
    // both handlers are needed for one INTEGER column.
    bool number_unsigned(number_unsigned_t v) override {
        return deger([&](int i) { sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(v)); });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return deger([&](int i) { sqlite3_bind_double(st, i, v); });
    }
    bool string(string_t& s) override {
        // Inside a "columns" array a string is a column name and is collected; elsewhere it is a
        // possible row value. "version" and "created_at" reach `deger` too, which drops them
        // because no statement is open.
        if (sutun_okunuyor) {
            sutunlar.push_back(s);
            return true;
        }
        // SQLITE_TRANSIENT makes SQLite take its own copy. The string belongs to the parser, which
        // reuses it for the next token before the row is inserted.
        return deger(
            [&](int i) { sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); });
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        ++derinlik;
        return true;
    }
    bool key(string_t& k) override {
        // A key at depth 2 is a table name. The column list must be emptied here, or the next
        // INSERT would get the placeholders of the previous table as well.
        if (derinlik == 2) {
            tablo = k;
            sutunlar.clear();
        }
        anahtar = k;
        return true;
    }
    bool end_object() override {
        --derinlik;
        return true;
    }
    // The depth is raised first, so the tests see the depth inside the new array. A row array
    // arrives with the last key still "rows", but at depth 5, and so prepares nothing.
    bool start_array(std::size_t) override {
        ++derinlik;
        if (derinlik == 4 && anahtar == "columns") {
            sutun_okunuyor = true;
        } else if (derinlik == 4 && anahtar == "rows") {
            // One placeholder per collected column: three columns give VALUES (?,?,?). No column
            // names are given, so number and order must agree with HAM_SEMA. For a table that the
            // schema lacks, the prepare leaves the statement null and its rows are passed over.
            std::string sql = "INSERT INTO \"" + tablo + "\" VALUES (";
            for (std::size_t i = 0; i < sutunlar.size(); ++i) {
                sql += i ? ",?" : "?";
            }
            sqlite3_prepare_v2(c, (sql + ")").c_str(), -1, &st, nullptr);
        }
        konum = 0;
        return true;
    }
    bool end_array() override {
        if (derinlik == 4) {
            sutun_okunuyor = false;
            // The "columns" array ends at this depth too, when no statement is open.
            if (st) {
                sqlite3_finalize(st);
                st = nullptr;
            }
        } else if (derinlik == 5 && st) {
            // The end of a row inserts it. The reset makes the statement usable for the next row
            // but keeps its bindings, so a row shorter than the column list would repeat values of
            // the row before it.
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        --derinlik;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
    // The value handlers all come through here. The binding runs only inside a row; the increment
    // comes first because SQLite numbers parameters from 1. Scalars elsewhere in the document are
    // accepted and ignored, and returning true keeps the parser going.
    template <typename F> bool deger(F&& f) {
        if (st && derinlik == 5) {
            f(++konum);
        }
        return true;
    }
};

// Column order matters as much as the names: HamOkuyucu inserts by position, so a column added to
// the stored tables has to be added here at the same place.
const char* const HAM_SEMA =
    "CREATE TABLE dosyalar (id INTEGER PRIMARY KEY, sorusturma_no TEXT, uzlastirma_no TEXT, esas_no TEXT, "
    "bassavcilik TEXT, suc TEXT, konu TEXT, gorevlendirme_tarihi TEXT, kapanma_tarihi TEXT, durum TEXT, "
    "acilis_tarihi TEXT, ek_sure_1 INTEGER, ek_sure_2 INTEGER, ucret_miktari TEXT, ucret_durumu TEXT, sonuc "
    "TEXT, "
    "dosya_turu TEXT, arabulucu_turu TEXT, basvuru_tarihi TEXT, ucret_anlasilan REAL, ucret_tahsil_edilen "
    "REAL, "
    "gorev_yeri TEXT, unvan TEXT, harcama_birimi TEXT);"
    "CREATE TABLE taraflar (id INTEGER PRIMARY KEY, dosya_id INTEGER, tur TEXT, ad_soyad TEXT, tckn TEXT, "
    "baba_adi TEXT, anne_adi TEXT, dogum_tarihi TEXT, adres TEXT, telefon TEXT, vekil TEXT, vekil_telefon "
    "TEXT, "
    "vekil_mail TEXT);"
    "CREATE TABLE notlar (id INTEGER PRIMARY KEY, dosya_id INTEGER, tarih TEXT, icerik TEXT, "
    "hatirlatma_tarihi TEXT);"
    "CREATE TABLE uzlastirmaci (id INTEGER PRIMARY KEY, tckn TEXT, ad_soyad TEXT, sicil_no TEXT, telefon "
    "TEXT, "
    "adres TEXT, banka_bilgileri TEXT, iban TEXT, arabulucu_sicil TEXT, mail TEXT, komisyon TEXT);"
    "CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT);"
    "CREATE TABLE masraflar (id INTEGER PRIMARY KEY, dosya_id INTEGER, aciklama TEXT, miktar REAL, tarih "
    "TEXT);"
    "CREATE TABLE toplantilar (id INTEGER PRIMARY KEY, dosya_id INTEGER, tarih TEXT, saat TEXT, katilimcilar "
    "TEXT, "
    "whatsapp_gonderildi INTEGER, olusturma_tarihi TEXT);";

// Reverses ham_sifrele and loads the result into a new in-memory database, which the caller must
// close. It reads the program's own file as well as the one from ham_yaz, since both have the same
// format and key. Indices are left to the caller, so they do not count in the raw load time.
sqlite3* ham_oku(const QString& yol, const HamAnahtar& k) {
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    QByteArray b = f.readAll();
    // EVP_DecodeBlock knows only the standard alphabet.
    for (char& c : b) {
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    std::string ham(static_cast<std::size_t>(b.size()) / 4 * 3 + 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(ham.data()),
                        reinterpret_cast<const unsigned char*>(b.constData()), static_cast<int>(b.size()));
    b.clear();
    // The smallest token is 25 bytes of header, 32 of HMAC and one 16-byte cipher block, 73 in
    // all. A missing or empty file and invalid Base64 (a negative count) end here too; going on
    // would pass negative lengths to the steps below.
    if (n < 25 + 32 + 16) {
        std::fprintf(stderr, "ham dosya okunamadı: %s (%d)\n", yol.toLocal8Bit().constData(), n);
        std::exit(2);
    }
    // The ciphertext length is a multiple of 16, which shows where the token really ends. A token
    // of 169 bytes decodes as 171: 171 - 57 = 114 is no multiple of 16, nor is 113, but 112 is, so
    // `n` stops at 169.
    while (n > 0 && (n - 25 - 32) % 16 != 0) {
        --n; // the padding EVP_DecodeBlock counts
    }
    auto* g = reinterpret_cast<unsigned char*>(ham.data());
    unsigned char imza[32];
    unsigned int hl = 0;
    HMAC(EVP_sha256(), k.imza, 16, g, static_cast<std::size_t>(n - 32), imza, &hl);
    // As long as the whole token, which leaves room for the extra block that decryption may need
    // while it works. The resize to n1 + n2 drops the rest and the cipher padding.
    std::string duz(static_cast<std::size_t>(n), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k.sifre, g + 9);
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(duz.data()), &n1, g + 25, n - 25 - 32);
    EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(duz.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    duz.resize(static_cast<std::size_t>(n1 + n2));
    ham.clear();
    sqlite3* c = nullptr;
    // Without SQLite's own locking, so the connection must not be used by two threads at once. In
    // this benchmark the raw side stays on the main thread.
    sqlite3_open_v2(":memory:", &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(c, HAM_SEMA, nullptr, nullptr, nullptr);
    // One transaction around the whole load, so that the inserts do not each begin and commit
    // their own.
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    HamOkuyucu o(c);
    nlohmann::json::sax_parse(duz, &o);
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    return c;
}

// The same rows read straight from SQLite: every value of every row touched, nothing built from them.
void ham_sorgu_bir(sqlite3* c, const char* sql) {
    // Text counts by its length, other values by their integer form, NULL as 0. The total has no
    // meaning of its own and may wrap around; it just has to depend on each value read.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    std::size_t toplam = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                toplam += static_cast<std::size_t>(sqlite3_column_bytes(st, i));
            } else {
                toplam += static_cast<std::size_t>(sqlite3_column_int64(st, i));
            }
        }
    }
    sqlite3_finalize(st);
    // The sum goes out so the reads are not left out.
    if (toplam == 1) {
        std::printf(" ");
    }
}

// Run once by olc after the raw file is loaded and before the queries are timed. They are kept out
// of ham_oku so that the timed raw loads don't pay for them.
const char* const HAM_INDEKSLER =
    "CREATE INDEX i1 ON dosyalar(sorusturma_no); CREATE INDEX i2 ON dosyalar(uzlastirma_no);"
    "CREATE INDEX i3 ON taraflar(ad_soyad); CREATE INDEX i4 ON dosyalar(dosya_turu, durum);"
    "CREATE INDEX i5 ON dosyalar(dosya_turu); CREATE INDEX i6 ON dosyalar(durum);"
    "CREATE INDEX i7 ON taraflar(dosya_id); CREATE INDEX i8 ON notlar(dosya_id);"
    "CREATE INDEX i9 ON toplantilar(tarih);";

// A macro rather than a constant, so that it joins with the neighbouring string literals at
// compile time. Statements using it must give dosyalar the alias d.
#define LISTE_SUTUNLARI                                                                                      \
    "d.id, d.sorusturma_no, d.uzlastirma_no, d.suc, d.durum, d.kapanma_tarihi, d.gorevlendirme_tarihi, "     \
    "d.basvuru_tarihi, d.ek_sure_1, d.ek_sure_2, d.ucret_miktari, d.ucret_durumu, d.sonuc, d.arabulucu_turu"

// The derived key is URL-safe Base64 text; decoded it must hold 32 bytes, as both halves are
// copied without a length check. The phrase must be built exactly as for the store's file, or
// ham_oku can't decipher it.
HamAnahtar ham_anahtar(const KurulumDegerleri& kur) {
    const QByteArray anahtar = *Fernet::anahtar_turet((kur.gizli_kelime + kur.blob_anahtar_eki).toUtf8());
    const QByteArray ham = QByteArray::fromBase64(anahtar, QByteArray::Base64UrlEncoding);
    HamAnahtar k{};
    std::memcpy(k.imza, ham.constData(), 16);
    std::memcpy(k.sifre, ham.constData() + 16, 16);
    return k;
}

// Returns the number behind a field of the process status, in kB, or 0 if the field is not there.
// The name must include its colon, since parsing starts right after it: for "VmRSS:   123456 kB"
// atol skips the blanks and stops at the unit, giving 123456.
long bellek_kb(const char* alan) {
    std::ifstream f("/proc/self/status");
    std::string s;
    while (std::getline(f, s)) {
        if (s.rfind(alan, 0) == 0) {
            return std::atol(s.c_str() + std::strlen(alan));
        }
    }
    return 0;
}

// The note, reminder and meeting lists, each beside the same rows read by plain SQL (the raw reminder
// statement reads every note with a reminder; the program keeps those due by today). A list is kept in
// `tutulan` until its call has been timed and freed outside the measured time: a page frees its list when
// it closes, not when it opens.
using Tutulan = std::shared_ptr<void>;
struct Liste {
    const char* ad;
    // Runs the program's query, leaves the list in `tutulan` and returns its row count. A plain
    // function pointer is enough because the lambdas in LISTELER capture nothing.
    int (*program)(DBManager&, Tutulan& tutulan);
    const char* ham;
};

// Stores a list of whatever row type behind one common handle; the shared_ptr<void> still destroys
// it as the QList<T> it was made from. The size is read before the move, which may leave the
// source empty.
template <typename T> int say(QList<T>&& l, Tutulan& tutulan) {
    const int n = static_cast<int>(l.size());
    tutulan = std::make_shared<QList<T>>(std::move(l));
    return n;
}

// The order counts: the first entry is also the note list column of the growth table in main. A
// new entry needs no other change, because the arrays in Boyut and the loops take their length
// from LISTE_SAYISI.
const Liste LISTELER[] = {
    {"Not listesi, Arabuluculuk", [](DBManager& d, Tutulan& t) { return say(d.tum_notlari_getir_arb(), t); },
     "SELECT n.dosya_id, d.sorusturma_no, n.tarih, n.icerik FROM notlar n JOIN dosyalar d ON n.dosya_id = "
     "d.id WHERE d.dosya_turu = 'Arabuluculuk' AND NOT (n.icerik LIKE '%TOPLANTI PLANLANDI%' OR n.icerik "
     "LIKE '%Toplantı%') ORDER BY n.tarih DESC"},
    {"Not listesi, Uzlaştırma", [](DBManager& d, Tutulan& t) { return say(d.tum_notlari_getir_uzl(), t); },
     "SELECT n.dosya_id, d.uzlastirma_no, n.tarih, n.icerik FROM notlar n JOIN dosyalar d ON n.dosya_id = "
     "d.id WHERE d.dosya_turu = 'Uzlaştırma' AND NOT (n.icerik LIKE '%TOPLANTI PLANLANDI%' OR n.icerik "
     "LIKE '%Toplantı%') ORDER BY n.tarih DESC"},
    {"Bekleyen hatırlatmalar",
     [](DBManager& d, Tutulan& t) { return say(d.hatirlatma_bekleyen_notlar(), t); },
     "SELECT n.id, d.uzlastirma_no, d.sorusturma_no, d.id, n.icerik, n.hatirlatma_tarihi FROM notlar n "
     "JOIN dosyalar d ON n.dosya_id = d.id WHERE n.hatirlatma_tarihi IS NOT NULL AND n.hatirlatma_tarihi "
     "!= '' ORDER BY n.hatirlatma_tarihi ASC"},
    {"Toplantılar, Uzlaştırma", [](DBManager& d, Tutulan& t) { return say(d.toplantilari_getir_uzl(), t); },
     "SELECT t.dosya_id, d.uzlastirma_no, t.tarih, t.saat, t.katilimcilar, t.whatsapp_gonderildi FROM "
     "toplantilar t JOIN dosyalar d ON t.dosya_id = d.id WHERE d.dosya_turu = 'Uzlaştırma' ORDER BY "
     "t.tarih DESC, t.saat DESC"},
    {"Toplantılar, Arabuluculuk (toplantısız)",
     [](DBManager& d, Tutulan& t) { return say(d.toplantilari_getir_arb(), t); },
     "SELECT t.dosya_id, d.sorusturma_no, t.tarih, t.saat, t.katilimcilar, t.whatsapp_gonderildi FROM "
     "toplantilar t JOIN dosyalar d ON t.dosya_id = d.id WHERE d.dosya_turu = 'Arabuluculuk' ORDER BY "
     "t.tarih DESC, t.saat DESC"},
};
constexpr std::size_t LISTE_SAYISI = std::size(LISTELER);

// Results for one office size. With `yalniz_listeler` only the lists and their row counts are
// filled in and the rest stays zero, so such a result suits liste_tablosu but not the growth
// table, which divides by the image size.
struct Boyut {
    Cift kaydet, yukle, ara;
    std::array<Cift, LISTE_SAYISI> listeler;
    std::array<int, LISTE_SAYISI> satir_sayilari{};
    qint64 dosya_boyutu = 0;
    // The sizes are in MB of 1024 x 1024 bytes: the deciphered JSON, then the memory peak of a
    // load and of a save above the level just before each. The last field is the first search
    // after a load, in milliseconds.
    double goruntu_mb = 0, yukleme_tepesi_mb = 0, kayit_eki_mb = 0, ilk_arama = 0;
};

// Pairs timed for saving and loading; lists and queries use 9. It should stay odd, so that the
// median is the middle sample.
constexpr int CIFT = 7;

// One office: fill, then measure saving, loading and searching against the raw limit.
// `yalniz_listeler`: only the lists (for profiling them).
Boyut olc(const QString& klasor, int dosya, bool ayrinti, bool yalniz_listeler = false) {
    // The phases build on one another: the raw save leaves the file that the raw load reads later,
    // and the store and the raw database must be gone before the memory of a load is measured.
    Boyut b;
    const KurulumDegerleri kur = kurulum_yukle(klasor);
    DBSecenekleri sec;
    sec.kurulum = kur;
    const QString yol = QDir(klasor).filePath(QStringLiteral("mirvelta.db"));
    // The office has to start from an empty store, as the row counts and the file size depend on
    // it.
    QFile::remove(yol);
    auto depo = std::make_unique<DBManager>(yol, sec);
    const auto dolum = Saat::now();
    depo_sinamasi::ofis_doldur(*depo, dosya, 12);
    depo->kayitlari_bekle();
    if (ayrinti) {
        std::printf("  (%d dosyalık büro %0.1f s'de dolduruldu)\n", dosya, ms(Saat::now() - dolum) / 1000);
    }
    depo->force_save();
    b.dosya_boyutu = QFileInfo(yol).size();
    // From here on the store is the one a launch reads from the file (as the raw limit reads it), with its
    // helper tables built over the loaded rows.
    depo->shutdown();
    // The new store is opened before the assignment destroys the old object, so the old one must
    // already have been shut down at this point.
    depo = std::make_unique<DBManager>(yol, sec);
    (void)depo->tek_deger(QStringLiteral("SELECT 1"));

    // The raw limit on the same data.
    const HamAnahtar k = ham_anahtar(kur);
    // Both sides work on the same rows, because the raw database is read from the file that the
    // program has just written.
    sqlite3* ham = ham_oku(yol, k);
    sqlite3_exec(ham, HAM_INDEKSLER, nullptr, nullptr, nullptr);
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(ham, "SELECT COUNT(*) FROM taraflar", -1, &st, nullptr);
        sqlite3_step(st);
        // HamOkuyucu passes over what it can't insert, so this check keeps a partly loaded raw
        // side from looking fast. The office has more parties than files (30,000 for 10,000), so
        // fewer parties than files means that the read was incomplete.
        if (sqlite3_column_int(st, 0) < dosya) {
            std::fprintf(stderr, "ham okuma eksik: %d taraf\n", sqlite3_column_int(st, 0));
            std::exit(2);
        }
        sqlite3_finalize(st);
    }
    const auto ham_sorgu = [&](const char* sql) { return [ham, sql] { ham_sorgu_bir(ham, sql); }; };
    for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
        const Liste& l = LISTELER[i];
        Tutulan tutulan;
        // An untimed first run supplies the row count and warms the caches. The handle is emptied
        // afterwards and after each program turn, so storing a new list never frees an old one
        // inside the timed span.
        b.satir_sayilari[i] = l.program(*depo, tutulan);
        tutulan.reset();
        b.listeler[i] =
            cift([&] { l.program(*depo, tutulan); }, ham_sorgu(l.ham), 9, [&] { tutulan.reset(); });
    }
    if (yalniz_listeler) {
        sqlite3_close(ham);
        return b;
    }
    // In the same folder as the store, so both saves go to the same file system and their fsync
    // costs can be compared.
    const QString ham_yol = yol + QStringLiteral(".ham");
    b.kaydet =
        cift([&] { depo->force_save(); }, [&] { ham_yaz(ham_yol, ham_sifrele(ham_json(ham), k)); }, CIFT);
    // What one save holds above the store itself at its peak (the copy and the chunks on their way).
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    // Writing 5 to clear_refs sets the peak (VmHWM) back to the current resident size, and
    // malloc_trim first returns freed heap to the system, so that old free memory does not hide
    // what the save needs. With 200,000 kB before and a peak of 251,200 kB the result is 50 MB.
    const long kayit_oncesi = bellek_kb("VmRSS:");
    depo->force_save();
    b.kayit_eki_mb = static_cast<double>(bellek_kb("VmHWM:") - kayit_oncesi) / 1024.0;

    b.ara = cift(
        [&] { depo->dosya_ara(DosyaFiltresi::HEPSI, QStringLiteral("yılmaz")); },
        ham_sorgu("SELECT DISTINCT " LISTE_SUTUNLARI
                  " FROM dosyalar d LEFT JOIN taraflar t ON t.dosya_id = d.id "
                  "WHERE d.dosya_turu = 'Uzlaştırma' AND (d.sorusturma_no LIKE '%YILMAZ%' OR "
                  "d.uzlastirma_no LIKE '%YILMAZ%' OR d.suc LIKE '%YILMAZ%' OR d.esas_no LIKE "
                  "'%YILMAZ%' OR t.ad_soyad LIKE '%yılmaz%' OR t.tckn LIKE '%yılmaz%') ORDER BY d.id DESC"),
        9);
    if (ayrinti) {
        // Prints figures that are already measured, with the raw median beside the limit. `olcu`
        // below does its own timing first, in 9 pairs against a limit of 16 ms.
        const auto olcu_cift = [&](const char* ad, const Cift& c, double sinir_ms) {
            char sinir[64];
            std::snprintf(sinir, sizeof sinir, "< %.0f ms (ham %.2f)", sinir_ms, c.ham);
            satir(ad, c.program, "ms", sinir);
        };
        const auto olcu = [&](const char* ad, auto&& program, const char* sql) {
            olcu_cift(ad, cift(program, ham_sorgu(sql), 9), 16);
        };
        olcu_cift("Arama (\"yılmaz\", her dosya)", b.ara, 16);
        olcu(
            "Açık dosyalar, Uzlaştırma", [&] { depo->dosyalari_getir(); },
            "SELECT " LISTE_SUTUNLARI " FROM dosyalar d WHERE d.dosya_turu = 'Uzlaştırma' AND "
            "d.durum = 'Açık' ORDER BY d.id DESC");
        olcu(
            "Açık dosyalar, Arabuluculuk",
            [&] { depo->dosyalari_getir({}, {}, QStringLiteral("Arabuluculuk")); },
            "SELECT " LISTE_SUTUNLARI " FROM dosyalar d WHERE d.dosya_turu = 'Arabuluculuk' AND "
            "d.durum = 'Açık' ORDER BY d.id DESC");
        olcu(
            "Tüm dosyalar, Uzlaştırma", [&] { depo->dosyalari_getir(DosyaFiltresi::HEPSI); },
            "SELECT " LISTE_SUTUNLARI " FROM dosyalar d WHERE d.dosya_turu = 'Uzlaştırma' "
            "ORDER BY d.id DESC");
        // A comparison yields 1 or 0 in SQLite, so TOTAL over it counts matches in a single pass.
        // TOTAL skips NULL, which the CASE gives for unpaid files, and returns 0.0 instead of NULL
        // if nothing matches.
        const char* const ham_istatistik =
            "SELECT COUNT(*), TOTAL(durum = 'Açık'), TOTAL(ucret_durumu = 'Ödendi'), TOTAL(ucret_durumu = "
            "'Bekliyor'), TOTAL(sonuc = 'Anlaşma'), TOTAL(sonuc = 'Anlaşamama'), TOTAL(ucret_anlasilan), "
            "TOTAL(CASE WHEN ucret_durumu = 'Ödendi' THEN ucret_anlasilan END) FROM dosyalar "
            "WHERE dosya_turu = 'Arabuluculuk'";
        olcu(
            "Ana sayfa istatistikleri (Uzlaştırma)", [&] { depo->get_dashboard_stats(); }, ham_istatistik);
        olcu(
            "Ana sayfa istatistikleri (Arabuluculuk)",
            [&] { depo->get_dashboard_stats(QStringLiteral("Arabuluculuk")); }, ham_istatistik);
        for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
            olcu_cift(LISTELER[i].ad, b.listeler[i], 8);
        }
        olcu(
            "Açık dosyaların notları (GLOBAL)", [&] { depo->notlari_getir(); },
            "SELECT n.id, n.tarih, n.icerik, d.uzlastirma_no FROM notlar n JOIN dosyalar d ON "
            "n.dosya_id = d.id WHERE d.durum = 'Açık' ORDER BY n.id DESC");
        olcu(
            "Toplantı çakışma denetimi",
            [&] { depo->toplanti_cakisma_kontrol(QStringLiteral("12.03.2025"), QStringLiteral("14:00")); },
            "SELECT t.dosya_id, d.uzlastirma_no, d.sorusturma_no, t.tarih, t.saat FROM toplantilar "
            "t JOIN dosyalar d ON t.dosya_id = d.id WHERE t.tarih = '12.03.2025' ORDER BY t.id");
    }
    if (ayrinti) {
        // Writes while no save runs, then the interface's wait while saves run.
        std::vector<double> yazimlar;
        DosyaKaydi kayit;
        // File 1 must exist, since the result is dereferenced without a test; the office filled
        // above provides it.
        const auto detay = depo->dosya_getir(1);
        for (int i = 0; i < 200; ++i) {
            DosyaKaydi d;
            d.sorusturma_no = detay->sorusturma_no;
            d.uzlastirma_no = detay->uzlastirma_no;
            d.esas_no = detay->esas_no;
            d.bassavcilik = detay->bassavcilik;
            d.suc = detay->suc;
            // A different text each time, so that no update repeats the values already stored.
            d.konu = QStringLiteral("Güncellenen konu %1").arg(i);
            d.gorevlendirme_tarihi = detay->gorevlendirme_tarihi;
            d.kapanma_tarihi = QString();
            d.sonuc = QString();
            const auto bas = Saat::now();
            depo->dosya_guncelle(1, d);
            yazimlar.push_back(ms(Saat::now() - bas));
            // The pause lies outside the timed span and spreads the writes out, rather than
            // measuring one unbroken burst.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::sort(yazimlar.begin(), yazimlar.end());
        satir("Dosya yazımı, ortanca (kayıt arka planda)", yazimlar[yazimlar.size() / 2], "ms", "< 1 ms");
        // Of the 200 sorted samples this is index 190, so 190 writes were at least as fast.
        satir("Dosya yazımı, %95", yazimlar[yazimlar.size() * 95 / 100], "ms", "< 1 ms");
        depo->kayitlari_bekle();

        // The reader's longest wait, first without saves (what the machine itself adds), then while a
        // thread saves the whole file again and again.
        const auto okuyucu = [&](std::chrono::seconds sure_s, int* okuma) {
            double en_uzun = 0;
            const auto son = Saat::now() + sure_s;
            while (Saat::now() < son) {
                const auto bas = Saat::now();
                depo->dosya_getir(1 + *okuma % dosya);
                en_uzun = std::max(en_uzun, ms(Saat::now() - bas));
                ++*okuma;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return en_uzun;
        };
        int bos_okuma = 0;
        const double kayitsiz = okuyucu(std::chrono::seconds(2), &bos_okuma);
        // Both are atomic because two threads use them: the main thread sets the stop flag that
        // the saving thread polls, and that thread raises the counter.
        std::atomic<bool> dur{false};
        std::atomic<int> kayit_sayisi{0};
        std::thread kaydedici([&] {
            while (!dur) {
                depo->force_save();
                ++kayit_sayisi;
            }
        });
        int okuma = 0;
        const double en_uzun = okuyucu(std::chrono::seconds(4), &okuma);
        dur = true;
        // The thread uses the store and local variables by reference, so it must have ended before
        // the count is printed and the store is closed. It finishes the save it is in before it
        // sees the flag.
        kaydedici.join();
        char kayitsiz_metni[64];
        std::snprintf(kayitsiz_metni, sizeof kayitsiz_metni, "< 10 ms (kayıt yokken %.2f)", kayitsiz);
        satir("Arayüzün en uzun beklemesi, kayıtlar sürerken", en_uzun, "ms", kayitsiz_metni);
        std::printf("  (%d okuma sırasında %d kayıt)\n", okuma, kayit_sayisi.load());
    }
    // The closures made by `ham_sorgu` hold this pointer, so it is closed after the last of them
    // has run. Its rows would otherwise also count in the memory baseline of the load.
    sqlite3_close(ham);
    {
        QFile f(yol);
        f.open(QIODevice::ReadOnly);
        // The file is deciphered just for the length of its JSON text, the yardstick for the
        // memory figures.
        const auto duz = Fernet::turet((kur.gizli_kelime + kur.blob_anahtar_eki).toUtf8())->coz(f.readAll());
        b.goruntu_mb = static_cast<double>(duz->size()) / (1024.0 * 1024.0);
    }

    // (The peak memory of a whole run up to and through its exit save is measured in a fresh process by
    // bench_acilis: here the heap holds what the saves above left.)
    depo->shutdown();
    // Destroyed before the baseline is taken, so that the load is measured without a second copy
    // of the rows in memory.
    depo.reset();

    // Load, with its peak memory up to its indices and search tables (built behind the load); then the
    // first search once they are there, as when the splash has gone.
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long once = bellek_kb("VmRSS:");
    {
        DBManager yuklenen(yol, sec);
        (void)yuklenen.tek_deger(QStringLiteral("SELECT 1"));
        b.yukleme_tepesi_mb = static_cast<double>(bellek_kb("VmHWM:") - once) / 1024.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto bas = Saat::now();
        (void)yuklenen.dosya_ara(DosyaFiltresi::HEPSI, QStringLiteral("yılmaz"));
        b.ilk_arama = ms(Saat::now() - bas);
    }
    // Load (until the store is usable) and raw load in turns.
    {
        std::vector<double> p, h, o;
        for (int i = 0; i < CIFT; ++i) {
            const auto b1 = Saat::now();
            auto d = std::make_unique<DBManager>(yol, sec);
            p.push_back(ms(Saat::now() - b1));
            // Closing the store belongs to neither timed span, and the next turn must not find the
            // previous store still open on the same file.
            d.reset();
            const auto b2 = Saat::now();
            // Reads the file left by the last raw save, not the store's own file. Closing the
            // database that ham_oku returns is the caller's duty.
            sqlite3_close(ham_oku(ham_yol, k));
            h.push_back(ms(Saat::now() - b2));
            o.push_back(p.back() / h.back());
        }
        const auto ortanca = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        b.yukle = {ortanca(p), ortanca(h), ortanca(o)};
    }
    QFile::remove(ham_yol);
    if (ayrinti) {
        char sinir[64];
        std::snprintf(sinir, sizeof sinir, "< 2 x görüntü (%.1f MB)", b.goruntu_mb);
        satir("Yüklemenin bellek tepesi", b.yukleme_tepesi_mb, "MB", sinir);
        std::snprintf(sinir, sizeof sinir, "görüntü %.1f MB (tüm çalışma: bench_acilis)", b.goruntu_mb);
        satir("Kaydetmenin depoya eklediği bellek", b.kayit_eki_mb, "MB", sinir);
        satir("Yüklemeden sonra ilk arama (\"yılmaz\")", b.ilk_arama, "ms", "< 16 ms");
    }
    return b;
}

// The lists at each size, program (raw), with the growth from 10,000 to 50,000 files beside its limit.
void liste_tablosu(const std::vector<std::pair<int, Boyut>>& olculer) {
    std::printf(
        "\n## Not, hatırlatma ve toplantı listeleri: büyüme, ms program (ham); satır sayısı\n\n| %-8s |",
        "dosya");
    for (const Liste& l : LISTELER) {
        std::printf(" %-26s |", l.ad);
    }
    std::printf("\n|----------|");
    for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
        std::printf("%s|", std::string(28, '-').c_str());
    }
    std::printf("\n");
    const Boyut* on_bin = nullptr;
    const Boyut* elli_bin = nullptr;
    // Bound by reference, because the addresses kept below must point into the vector and not at a
    // copy that ends with the iteration.
    for (const auto& [n, g] : olculer) {
        std::printf("| %8d |", n);
        for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
            char t[64];
            std::snprintf(t, sizeof t, "%.2f (%.2f); %d", g.listeler[i].program, g.listeler[i].ham,
                          g.satir_sayilari[i]);
            std::printf(" %-26s |", t);
        }
        std::printf("\n");
        on_bin = n == 10'000 ? &g : on_bin;
        elli_bin = n == 50'000 ? &g : elli_bin;
    }
    // Growth needs both sizes. Without the 50,000-file office, as with --hizli, the table ends
    // after the plain rows.
    if (on_bin != nullptr && elli_bin != nullptr) {
        std::printf("| 50k/10k  |");
        for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
            char t[64];
            std::snprintf(t, sizeof t, "%.2fx (%.2fx)",
                          elli_bin->listeler[i].program / on_bin->listeler[i].program,
                          elli_bin->listeler[i].ham / on_bin->listeler[i].ham);
            std::printf(" %-26s |", t);
        }
        // Each list beside its limits: under 8 ms at 10,000 files, under 5.5 x that at 5 x the files.
        std::printf("\n| sınır    |");
        for (std::size_t i = 0; i < LISTE_SAYISI; ++i) {
            // A list without rows has no growth: its figure is the statement's fixed cost.
            const double buyume = elli_bin->listeler[i].program / on_bin->listeler[i].program;
            char t[64];
            std::snprintf(t, sizeof t, "< 8 ms %s, < 5.5x %s",
                          on_bin->listeler[i].program < 8 ? "evet" : "HAYIR",
                          elli_bin->satir_sayilari[i] == 0 ? "yok (satırsız)"
                          : buyume < 5.5                   ? "evet"
                                                           : "HAYIR");
            std::printf(" %-26s |", t);
        }
        std::printf("\n");
    }
    std::printf("\nSınır: 10.000 dosyada < 8 ms; 50.000 / 10.000 < 5.5x (5 kat veri)\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // Handled before anything else, so a child prints no table and makes no temporary folder of
    // its own. The kill rounds at the end of main start this same program with these arguments.
    if (argc == 3 && std::strcmp(argv[1], "--oldurme-cocugu") == 0) {
        QCoreApplication app(argc, argv);
        return depo_sinamasi::cocuk(QString::fromUtf8(argv[2]));
    }
    QTemporaryDir kok;
    // Set before the application object and the first store exist, so that the variable is in
    // place whenever it is read. The folder is deleted with all its offices when main returns.
    qputenv("MIRVELTA_BASE_DIR", kok.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Drops Qt's log messages, which could otherwise land between the table rows.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool hizli = argc > 1 && std::strcmp(argv[1], "--hizli") == 0;

    std::printf(
        "Yük ortalaması (1 / 5 / 15 dk) başta: %s; program ve ham sınır sırayla, %d çiftin ortancası\n",
        yuk_ortalamasi().c_str(), CIFT);
    if (argc > 1 && std::strcmp(argv[1], "--yalniz-listeler") == 0) {
        // Only the lists at every size (for profiling them).
        std::vector<std::pair<int, Boyut>> olculer;
        // A folder for each size, so that no office finds the files of another.
        for (const int n : {1'000, 10'000, 50'000}) {
            const QString klasor = QDir(kok.path()).filePath(QStringLiteral("l%1").arg(n));
            QDir().mkpath(klasor);
            olculer.emplace_back(n, olc(klasor, n, false, true));
        }
        liste_tablosu(olculer);
        std::printf("\nYük ortalaması sonda: %s\n", yuk_ortalamasi().c_str());
        return 0;
    }
    std::printf(
        "\n## Depo: 10.000 dosyalık büro (yarısı her modda), 30.000 taraf, 20.000 not, 5.000 toplantı, "
        "5.000 masraf\n\n");
    // The dashes are two longer than the fields, for the blanks beside them: 52 + 2, 14 + 2 and 26
    // + 2. The 14 is a number of 10, a blank and a unit of 3, as `satir` prints it.
    std::printf("| %-52s | %-14s | %-26s |\n|%s|%s|%s|\n", "ölçüm", "değer", "sınır",
                std::string(54, '-').c_str(), std::string(16, '-').c_str(), std::string(28, '-').c_str());
    const QString on_bin = QDir(kok.path()).filePath(QStringLiteral("on_bin"));
    QDir().mkpath(on_bin);
    // Kept for the growth table below, which takes its 10,000-file row from here instead of
    // measuring that office twice.
    const Boyut b = olc(on_bin, 10'000, true);
    if (argc > 1 && std::strcmp(argv[1], "--yalniz-buro") == 0) {
        return 0; // only the 10,000-file office (for profiling)
    }
    char sinir[64];
    std::snprintf(sinir, sizeof sinir, "ham %.1f ms x 1.3 = %.1f", b.kaydet.ham, b.kaydet.ham * 1.3);
    satir("Kaydetme (tüm dosya)", b.kaydet.program, "ms", sinir);
    std::snprintf(sinir, sizeof sinir, "ham %.1f ms x 1.3 = %.1f", b.yukle.ham, b.yukle.ham * 1.3);
    satir("Yükleme (açılış)", b.yukle.program, "ms", sinir);
    // This is the median of the pairs' ratios, so it can differ slightly from the quotient of the
    // two medians in the rows above.
    satir("  kaydetme / ham (çiftlerin ortancası)", b.kaydet.oran, "x", "< 1.3");
    satir("  yükleme / ham (çiftlerin ortancası)", b.yukle.oran, "x", "< 1.3");

    std::printf(
        "\n## Büyüme (program (ham))\n\n| %-8s | %-8s | %-15s | %-15s | %-15s | %-15s | %-12s | %-12s |\n",
        "dosya", "dosya MB", "kaydet ms", "yükle ms", "arama ms", "not listesi ms", "yükleme MB",
        "kayıt eki MB");
    std::printf(
        "|----------|----------|-----------------|-----------------|-----------------|-----------------|"
        "--------------|--------------|\n");
    std::vector<int> boyutlar{1'000, 10'000};
    if (!hizli) {
        boyutlar.push_back(50'000);
    }
    std::vector<std::pair<int, Boyut>> olculer;
    for (const int n : boyutlar) {
        const QString klasor = QDir(kok.path()).filePath(QStringLiteral("b%1").arg(n));
        QDir().mkpath(klasor);
        const Boyut g = n == 10'000 ? b : olc(klasor, n, false);
        const auto iki = [](const Cift& c) {
            char t[40];
            std::snprintf(t, sizeof t, "%.1f (%.1f)", c.program, c.ham);
            return std::string(t);
        };
        // The memory figures appear in MB and as a multiple of the JSON image: a peak of 45 MB
        // over an image of 30 MB reads 1.50x.
        std::printf("| %8d | %8.1f | %-15s | %-15s | %-15s | %-15s | %5.1f (%4.2fx) | %5.1f (%4.2fx) |\n", n,
                    static_cast<double>(g.dosya_boyutu) / (1024.0 * 1024.0), iki(g.kaydet).c_str(),
                    iki(g.yukle).c_str(), iki(g.ara).c_str(), iki(g.listeler[0]).c_str(), g.yukleme_tepesi_mb,
                    g.yukleme_tepesi_mb / g.goruntu_mb, g.kayit_eki_mb, g.kayit_eki_mb / g.goruntu_mb);
        std::fflush(stdout);
        olculer.emplace_back(n, g);
    }
    liste_tablosu(olculer);

    std::printf("\nYük ortalaması sonda: %s\n", yuk_ortalamasi().c_str());

    // Kill rounds on a moderately large store.
    const int tur = hizli ? 20 : 200;
    const QString olum = QDir(kok.path()).filePath(QStringLiteral("oldurme"));
    QDir().mkpath(olum);
    {
        // The block ends the parent's use of the store before the first child opens it: the
        // shutdown comes first, then the object is destroyed.
        DBSecenekleri sec;
        sec.kurulum = kurulum_yukle(olum);
        DBManager d(QDir(olum).filePath(QStringLiteral("mirvelta.db")), sec);
        depo_sinamasi::ofis_doldur(d, 3'000, 7);
        d.shutdown();
    }
    const QString program = QCoreApplication::applicationFilePath();
    const auto bas = Saat::now();
    // The callback builds the command line for a child: this executable, the mode argument that
    // main tests first, and the label, which the child receives as argv[2].
    const auto s = depo_sinamasi::oldur(olum, tur, 99, [&](const QString& etiket) {
        return std::make_pair(program, QStringList{QStringLiteral("--oldurme-cocugu"), etiket});
    });
    std::printf("\n## Kayıt sırasında SIGKILL (3.000 dosyalık depo)\n\n%d turun %d'inde dosya okunur ve son "
                "tamamlanan kayda kadarki her yazım içinde (%0.1f s)\n",
                s.tur, s.basarili, ms(Saat::now() - bas) / 1000);
    for (const QString& h : s.hatalar) {
        std::printf("  HATA: %s\n", h.toUtf8().constData());
    }
    // Only the kill rounds decide the exit code here. A missed time or memory target shows in the
    // tables but does not fail the run; an unreadable raw file has already ended it with code 2.
    return s.basarili == s.tur ? 0 : 1;
}
