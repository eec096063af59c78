// The database image written and read straight from and into SQLite (see goruntu.h).
#include "goruntu.h"

#include "dbmanager.h"
#include "sema.h"

#include <QDebug>
#include <QString>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace mirvelta::goruntu {

namespace {

// --- Writing ------------------------------------------------------------------------------------------

// Length of a valid UTF-8 sequence starting at p (at most `kalan` bytes), or 0 when it is not valid.
std::size_t utf8_uzunluk(const unsigned char* p, std::size_t kalan) {
    // The caller guarantees at least one byte at p; further bytes are read only through devam,
    // which checks kalan first. A sequence cut off by the end of the text, such as E2 82 with two
    // bytes left, therefore gives 0.
    const unsigned char c = p[0];
    if (c < 0x80) {
        return 1;
    }
    // The bound has to be tested before the byte is read, so the order of the two conditions
    // matters.
    auto devam = [&](std::size_t i) { return i < kalan && (p[i] & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only start overlong two-byte forms of ASCII
    // characters.
    if (c >= 0xC2 && c <= 0xDF) {
        return devam(1) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (!devam(1) || !devam(2)) {
            return 0;
        }
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F)) {
            return 0; // overlong form or a surrogate
        }
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!devam(1) || !devam(2) || !devam(3)) {
            return 0;
        }
        // F0 followed by less than 90 is an overlong form, and F4 followed by more than 8F lies
        // beyond U+10FFFF, the last Unicode code point.
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// Steps over whole sequences, with ASCII bytes taken directly as the common case. Empty text
// counts as valid, so the writer can pass a zero length.
bool gecerli_utf8(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t u = utf8_uzunluk(p + i, n - i);
        if (u == 0) {
            return false;
        }
        i += u;
    }
    return true;
}

// Appends JSON fragments to a string it does not own, so that string must outlive the object. It
// keeps no track of nesting: commas, brackets and line breaks between values are up to
// goruntu_yaz. The tablo, id_sutunu and satir_no fields serve the warning about non-finite numbers
// and do not affect the output.
class Yazici {
public:
    std::string& cikti;
    explicit Yazici(std::string& c) : cikti(c) {}
    std::string tablo;
    // Index of the column called "id" in the current table, or -1 when there is none; the warning
    // then names the row by satir_no instead.
    int id_sutunu = -1;
    // Raised before the values of a row are written, so the first row is number 1.
    long long satir_no = 0;

    // Expects the statement to stand on the row being written, since it reads the id from that
    // same row. It only logs; deger has already put null into the output.
    void sonlu_olmayan(sqlite3_stmt* st, int i) {
        QString id;
        if (id_sutunu >= 0) {
            id = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, id_sutunu)));
        } else {
            id = QString::number(satir_no);
        }
        qWarning().noquote()
            << QStringLiteral(
                   "JSON export: sonlu olmayan değer null yazıldı (tablo %1, sütun %2, satır id %3)")
                   .arg(QString::fromStdString(tablo), QString::fromUtf8(sqlite3_column_name(st, i)), id);
    }

    void girinti(int n) { cikti.append(static_cast<std::size_t>(n), ' '); }

    // Writes a quoted JSON string. Bytes that need no escape are copied in runs: bas marks where
    // the pending run starts, and each escaped character first flushes the run before it. For a"b
    // the loop appends a, then the escaped quote, and the b goes out with the final append.
    void metin(const char* p, std::size_t n) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        if (!gecerli_utf8(u, n)) {
            // Text that is not UTF-8 goes out as the program has always read it: each bad sequence replaced.
            const std::string onarilmis = QString::fromUtf8(p, static_cast<qsizetype>(n)).toStdString();
            // The round trip through QString yields valid UTF-8, so the second call passes the
            // check and the recursion goes one level deep.
            metin(onarilmis.data(), onarilmis.size());
            return;
        }
        cikti.push_back('"');
        std::size_t bas = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = u[i];
            // Bytes of 0x80 and above also pass here unchanged: the text was validated above, and
            // JSON allows raw UTF-8 within strings.
            if (c >= 0x20 && c != '"' && c != '\\') {
                continue;
            }
            cikti.append(p + bas, i - bas);
            bas = i + 1;
            switch (c) {
            case '"':
                cikti.append("\\\"");
                break;
            case '\\':
                cikti.append("\\\\");
                break;
            case 0x08:
                cikti.append("\\b");
                break;
            case 0x09:
                cikti.append("\\t");
                break;
            case 0x0A:
                cikti.append("\\n");
                break;
            case 0x0C:
                cikti.append("\\f");
                break;
            case 0x0D:
                cikti.append("\\r");
                break;
            default: {
                static const char onaltilik[] = "0123456789abcdef";
                const char kod[] = {'\\', 'u', '0', '0', onaltilik[c >> 4], onaltilik[c & 0xF]};
                cikti.append(kod, sizeof kod);
            }
            }
        }
        cikti.append(p + bas, n - bas);
        cikti.push_back('"');
    }
    void metin(const std::string& s) { metin(s.data(), s.size()); }

    void tamsayi(sqlite3_int64 v) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot
        // run out of room and its error code need not be looked at.
        char tampon[24];
        const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
        cikti.append(tampon, static_cast<std::size_t>(r.ptr - tampon));
    }

    // Needs a finite number; deger filters the others out first. The nlohmann routine gives a
    // short form that reads back as the same double and keeps a fraction or exponent, so 2.0 is
    // written as 2.0 and not 2. That mark is what lets sayi read it back as a real and not as an
    // integer.
    void gercek(double d) {
        char tampon[64];
        char* son = nlohmann::detail::to_chars(tampon, tampon + sizeof tampon, d);
        cikti.append(tampon, static_cast<std::size_t>(son - tampon));
    }

    // Goes by the storage type of the value in this row, not by the declared type of the column,
    // because SQLite may hold different types in one column.
    void deger(sqlite3_stmt* st, int i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            tamsayi(sqlite3_column_int64(st, i));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, i);
            if (!std::isfinite(d)) {
                // JSON has no such number; one bad value must not stop every save of the run.
                cikti.append("null");
                sonlu_olmayan(st, i);
                break;
            }
            gercek(d);
            break;
        }
        case SQLITE_TEXT: {
            // The text is fetched before its byte count: sqlite3_column_text may convert the value
            // to UTF-8, and the count must be that of the converted form. Using the count also
            // keeps text with embedded zero bytes whole.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            metin(p != nullptr ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
            break;
        }
        case SQLITE_NULL:
            cikti.append("null");
            break;
        // What remains is a blob, which has no JSON form here. The throw leaves a partial image in
        // cikti, and a caller receiving pieces may already have been given the start of it.
        default:
            throw YazilamayanDeger("ikili veri JSON olarak yazılamaz");
        }
    }
};

// Owns one prepared statement and finalizes it when the scope ends, including when an exception
// passes through. Copying is disabled because two owners would finalize the same statement twice.
// A null st is fine, as sqlite3_finalize ignores it.
struct Deyim {
    sqlite3_stmt* st = nullptr;
    Deyim() = default;
    Deyim(const Deyim&) = delete;
    Deyim& operator=(const Deyim&) = delete;
    ~Deyim() { sqlite3_finalize(st); }
};

// Expects a fresh Deyim: the statement pointer is overwritten without finalizing an earlier one.
// Failure is thrown as a database error, unlike the format errors raised while reading an image.
void hazirla(sqlite3* conn, const std::string& sql, Deyim& d) {
    if (sqlite3_prepare_v2(conn, sql.c_str(), static_cast<int>(sql.size()), &d.st, nullptr) != SQLITE_OK) {
        throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn)));
    }
}

// Quotes a name as an SQL identifier by doubling each inner quote, so a"b becomes "a""b". Table
// and column names cannot be bound as parameters, which is why they go into the SQL text this way.
std::string tirnakla(const std::string& ad) {
    std::string s = "\"";
    for (const char c : ad) {
        s += c;
        if (c == '"') {
            s += '"';
        }
    }
    return s + '"';
}

} // namespace

namespace {

// The image into `cikti`; with `cikis`, every row that leaves PARCA bytes or more there hands them out and
// empties it (the rest at the end).
bool goruntu_yaz(sqlite3* conn, const std::string& olusturma_zamani, std::string& cikti,
                 const std::function<bool(const char*, std::size_t)>* cikis) {
    // Returns true to go on and false when the receiver asks to stop. Without a receiver it leaves
    // the text to pile up in cikti. The text is cleared after the call whatever the answer, so the
    // pointer handed out is good only during that call.
    const auto ver = [&](bool son) {
        if (cikis == nullptr || (!son && cikti.size() < PARCA) || cikti.empty()) {
            return true;
        }
        const bool devam = (*cikis)(cikti.data(), cikti.size());
        cikti.clear();
        return devam;
    };
    // The names are gathered first and the catalogue statement is closed with its block, before
    // any table is read. Ordering by rowid fixes the order in which the tables appear in the
    // image.
    std::vector<std::string> tablolar;
    {
        Deyim d;
        // The main catalogue only: the store's own temporary tables are no part of the image.
        hazirla(conn, "SELECT name FROM main.sqlite_master WHERE type='table' ORDER BY rowid", d);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(d.st)) == SQLITE_ROW) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(d.st, 0));
            tablolar.emplace_back(p != nullptr ? p : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(d.st, 0)));
        }
        // A loop that ends on anything but SQLITE_DONE failed midway; without this check a
        // shortened table list would pass for a complete image.
        if (rc != SQLITE_DONE) {
            throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn)));
        }
    }

    Yazici y(cikti);
    // The layout is written by hand, with indents of 2, 4, 6, 8 and 10 spaces by depth. Changing
    // one literal means checking those around it, as commas and line breaks are split among them.
    cikti.append("{\n  \"version\": \"1.0\",\n  \"created_at\": ");
    y.metin(olusturma_zamani);
    cikti.append(",\n  \"tables\": ");
    if (tablolar.empty()) {
        cikti.append("{}\n}");
        return ver(true);
    }
    cikti.append("{\n");
    for (std::size_t t = 0; t < tablolar.size(); ++t) {
        Deyim d;
        hazirla(conn, "SELECT * FROM main." + tirnakla(tablolar[t]), d);
        const int n = sqlite3_column_count(d.st);
        y.tablo = tablolar[t];
        // The same writer serves all the tables, so the fields used by the warning are set anew
        // here; otherwise it could name a column or row number of the previous table.
        y.id_sutunu = -1;
        y.satir_no = 0;
        for (int i = 0; i < n; ++i) {
            if (std::strcmp(sqlite3_column_name(d.st, i), "id") == 0) {
                y.id_sutunu = i;
                break;
            }
        }
        y.girinti(4);
        y.metin(tablolar[t]);
        cikti.append(": {\n      \"columns\": ");
        if (n == 0) {
            cikti.append("[]");
        } else {
            cikti.append("[\n");
            for (int i = 0; i < n; ++i) {
                y.girinti(8);
                const char* ad = sqlite3_column_name(d.st, i);
                y.metin(ad != nullptr ? ad : "", ad != nullptr ? std::strlen(ad) : 0);
                cikti.append(i + 1 < n ? ",\n" : "\n");
            }
            cikti.append("      ]");
        }
        cikti.append(",\n      \"rows\": ");
        // The opening bracket is put off until the first row arrives. A table without rows
        // therefore gets a plain [] at the end, and each later row is preceded by a comma.
        bool ilk = true;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(d.st)) == SQLITE_ROW) {
            ++y.satir_no;
            cikti.append(ilk ? "[\n" : ",\n");
            ilk = false;
            if (n == 0) {
                cikti.append("        []");
                continue;
            }
            cikti.append("        [\n");
            for (int i = 0; i < n; ++i) {
                y.girinti(10);
                y.deger(d.st, i);
                cikti.append(i + 1 < n ? ",\n" : "\n");
            }
            cikti.append("        ]");
            // Pieces are handed out only between finished rows, so one can exceed PARCA by up to a
            // whole row. On a refusal the image is left unfinished and Deyim closes the open
            // statement.
            if (!ver(false)) {
                return false;
            }
        }
        if (rc != SQLITE_DONE) {
            throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn)));
        }
        cikti.append(ilk ? "[]" : "\n      ]");
        cikti.append(t + 1 < tablolar.size() ? "\n    },\n" : "\n    }\n");
    }
    cikti.append("  }\n}");
    return ver(true);
}

} // namespace

// Builds the whole image in memory. The result of goruntu_yaz is dropped because without a
// receiver it cannot be false; errors arrive as exceptions.
std::string yaz(sqlite3* conn, const std::string& olusturma_zamani) {
    std::string cikti;
    goruntu_yaz(conn, olusturma_zamani, cikti, nullptr);
    return cikti;
}

// Hands the image out in pieces and returns false once cikis has refused one. The bytes passed to
// cikis must be used or copied before it returns.
bool yaz(sqlite3* conn, const std::string& olusturma_zamani,
         const std::function<bool(const char* p, std::size_t n)>& cikis) {
    std::string cikti;
    // A piece is handed out only after it has reached PARCA, so the extra quarter leaves room for
    // the row that crosses the limit without a reallocation.
    cikti.reserve(PARCA + PARCA / 4);
    return goruntu_yaz(conn, olusturma_zamani, cikti, &cikis);
}

// --- Reading ------------------------------------------------------------------------------------------

namespace {

// Being marked noreturn, it lets functions such as metin end on this call without returning a
// value.
[[noreturn]] void bicim_disi(const char* neden) {
    throw GoruntuBicimDisi(neden);
}

// Bounds the recursion of atla, so deeply nested brackets in a skipped value end in a format error
// and not in an exhausted call stack.
constexpr int EN_DERIN = 256;

// A forward-only JSON reader over text it does not copy; the text must stay in place while the
// reader or a string taken from it is in use. It builds no tree: the caller asks for the next
// expected piece and anything else throws. The read position stays between the start and son_.
class Okuyucu {
public:
    Okuyucu(const char* p, std::size_t n) : p_(p), son_(p + n) {}

    void bosluk() {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }
    bool bitti() const { return p_ >= son_; }
    // Skips white space and shows the next character without consuming it. Most other methods
    // begin with it, which is why white space is accepted between tokens.
    char bak() {
        bosluk();
        if (p_ >= son_) {
            bicim_disi("metin erken bitti");
        }
        return *p_;
    }
    void bekle(char c) {
        if (bak() != c) {
            bicim_disi("beklenmeyen karakter");
        }
        ++p_;
    }
    // After a member or element: true when another follows (a comma was read), false at the closing mark.
    bool devam(char kapanis) {
        const char c = bak();
        ++p_;
        // A comma only promises another item. In [1,] the call returns true, and the next read
        // then meets the closing bracket and throws, so trailing commas are refused.
        if (c == ',') {
            return true;
        }
        if (c != kapanis) {
            bicim_disi("beklenmeyen karakter");
        }
        return false;
    }
    // An empty array or object: the closing mark right after the opening one.
    bool bos_mu(char kapanis) {
        // Consumes the mark only if it is there. Call it once, directly after the opening mark;
        // from then on devam handles the end.
        if (bak() == kapanis) {
            ++p_;
            return true;
        }
        return false;
    }

    // A string at the read position. Without escapes it points into the text; otherwise into `tampon`.
    struct Metin {
        const char* p;
        std::size_t n;
        std::string_view gorunum() const { return {p, n}; }
    };
    // Scans without copying until the closing quote. On the first backslash kacisli takes over,
    // with bas telling it where the string began. A result that lives in tampon is valid only
    // until that buffer is used again, so callers copy any name they want to keep.
    Metin metin(std::string& tampon) {
        bekle('"');
        const char* bas = p_;
        while (p_ < son_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                Metin m{bas, static_cast<std::size_t>(p_ - bas)};
                ++p_;
                return m;
            }
            if (c == '\\') {
                return kacisli(bas, tampon);
            }
            // JSON requires control characters to be escaped, so a raw line break inside a string
            // is an error.
            if (c < 0x20) {
                bicim_disi("metinde denetim karakteri");
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            const std::size_t u =
                utf8_uzunluk(reinterpret_cast<const unsigned char*>(p_), static_cast<std::size_t>(son_ - p_));
            if (u == 0) {
                bicim_disi("geçersiz UTF-8");
            }
            p_ += u;
        }
        bicim_disi("metin kapanmadı");
    }

    enum class Tur { Null, Tamsayi, Gercek, Metin };
    // Only the field that matches tur carries a value. A Metin here is a view, with the same
    // lifetime limits as the result of metin().
    struct Deger {
        Tur tur = Tur::Null;
        sqlite3_int64 tamsayi = 0;
        double gercek = 0;
        Metin metin{nullptr, 0};
    };
    // A scalar value (strings, numbers, true, false, null); arrays and objects are not taken.
    Deger deger(std::string& tampon) {
        Deger d;
        const char c = bak();
        if (c == '"') {
            d.tur = Tur::Metin;
            d.metin = metin(tampon);
        } else if (c == 'n') {
            // Nothing to set: a fresh Deger is already Null.
            sozcuk("null");
        } else if (c == 't') {
            // SQLite has no boolean storage type, so true and false are taken as the integers 1
            // and 0.
            sozcuk("true");
            d.tur = Tur::Tamsayi;
            d.tamsayi = 1;
        } else if (c == 'f') {
            sozcuk("false");
            d.tur = Tur::Tamsayi;
            d.tamsayi = 0;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            sayi(d);
        } else {
            bicim_disi("desteklenmeyen değer");
        }
        return d;
    }

    // Reads past any value, checking that it is JSON.
    void atla(int derinlik = 0) {
        // The starting value counts as depth 0; depth 256 is still read and 257 throws.
        if (derinlik > EN_DERIN) {
            bicim_disi("çok derin");
        }
        std::string tampon;
        const char c = bak();
        if (c == '{') {
            ++p_;
            if (bos_mu('}')) {
                return;
            }
            do {
                metin(tampon);
                bekle(':');
                atla(derinlik + 1);
            } while (devam('}'));
        } else if (c == '[') {
            ++p_;
            if (bos_mu(']')) {
                return;
            }
            do {
                atla(derinlik + 1);
            } while (devam(']'));
        } else {
            // Skipped scalars go through the same checks as stored ones, so an integer too large
            // for 64 bits is refused even in a part that is thrown away.
            deger(tampon);
        }
    }

private:
    // Compares just the letters of the word. Something like nullx gets through here and fails at
    // the next devam, which finds x where a comma or closing mark belongs.
    void sozcuk(const char* s) {
        const std::size_t n = std::strlen(s);
        if (static_cast<std::size_t>(son_ - p_) < n || std::memcmp(p_, s, n) != 0) {
            bicim_disi("geçersiz sözcük");
        }
        p_ += n;
    }

    // Walks the JSON number grammar first and converts afterwards, since from_chars alone would be
    // looser, for example about leading zeros. A fraction or an exponent makes the value a real:
    // 1000 is stored as an integer, while 1e3 becomes the double 1000.0.
    void sayi(Deger& d) {
        const char* bas = p_;
        const char* q = p_;
        if (q < son_ && *q == '-') {
            ++q;
        }
        auto rakam = [&](const char* r) { return r < son_ && *r >= '0' && *r <= '9'; };
        if (!rakam(q)) {
            bicim_disi("geçersiz sayı");
        }
        // After a leading zero no more integer digits are taken. For 012 the number ends after the
        // 0, and the caller then throws on the 1.
        if (*q == '0') {
            ++q;
        } else {
            while (rakam(q)) {
                ++q;
            }
        }
        bool kesirli = false;
        if (q < son_ && *q == '.') {
            kesirli = true;
            ++q;
            if (!rakam(q)) {
                bicim_disi("geçersiz sayı");
            }
            while (rakam(q)) {
                ++q;
            }
        }
        if (q < son_ && (*q == 'e' || *q == 'E')) {
            kesirli = true;
            ++q;
            if (q < son_ && (*q == '+' || *q == '-')) {
                ++q;
            }
            if (!rakam(q)) {
                bicim_disi("geçersiz sayı");
            }
            while (rakam(q)) {
                ++q;
            }
        }
        p_ = q;
        if (kesirli) {
            const auto r = std::from_chars(bas, q, d.gercek);
            // A number such as 1e999 has no finite double and is refused, not turned into
            // infinity.
            if (r.ec != std::errc() || r.ptr != q || !std::isfinite(d.gercek)) {
                bicim_disi("sayı aralık dışı");
            }
            d.tur = Tur::Gercek;
        } else {
            const auto r = std::from_chars(bas, q, d.tamsayi);
            // Integers outside the signed 64-bit range, such as 9223372036854775808, are refused
            // and not rounded to a double, which would change the stored value unnoticed.
            if (r.ec != std::errc() || r.ptr != q) {
                bicim_disi("tamsayı aralık dışı");
            }
            d.tur = Tur::Tamsayi;
        }
    }

    // Expects a code point that is no surrogate and not above 0x10FFFF; kacisli makes sure of
    // both. For example, E9 becomes the bytes C3 A9.
    static void utf8_ekle(std::string& s, std::uint32_t k) {
        if (k < 0x80) {
            s += static_cast<char>(k);
        } else if (k < 0x800) {
            s += static_cast<char>(0xC0 | (k >> 6));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else if (k < 0x10000) {
            s += static_cast<char>(0xE0 | (k >> 12));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (k >> 18));
            s += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        }
    }

    std::uint32_t onaltilik4() {
        if (son_ - p_ < 4) {
            bicim_disi("eksik \\u kaçışı");
        }
        std::uint32_t k = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            k <<= 4;
            if (c >= '0' && c <= '9') {
                k |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                k |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                k |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                bicim_disi("geçersiz \\u kaçışı");
            }
        }
        return k;
    }

    // Carries on from the first backslash: the plain part already scanned is copied into tampon,
    // and the rest is appended with its escapes resolved. The returned view points into tampon, so
    // it is formed only once the string is complete and the buffer no longer grows.
    Metin kacisli(const char* bas, std::string& tampon) {
        tampon.assign(bas, static_cast<std::size_t>(p_ - bas));
        while (p_ < son_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return {tampon.data(), tampon.size()};
            }
            if (c < 0x20) {
                bicim_disi("metinde denetim karakteri");
            }
            if (c != '\\') {
                const std::size_t u = c < 0x80 ? 1
                                               : utf8_uzunluk(reinterpret_cast<const unsigned char*>(p_),
                                                              static_cast<std::size_t>(son_ - p_));
                if (u == 0) {
                    bicim_disi("geçersiz UTF-8");
                }
                tampon.append(p_, u);
                p_ += u;
                continue;
            }
            ++p_;
            // A backslash as the very last byte leaves the loop and is reported as an unclosed
            // string.
            if (p_ >= son_) {
                break;
            }
            const char k = *p_++;
            switch (k) {
            case '"':
                tampon += '"';
                break;
            case '\\':
                tampon += '\\';
                break;
            case '/':
                tampon += '/';
                break;
            case 'b':
                tampon += '\b';
                break;
            case 'f':
                tampon += '\f';
                break;
            case 'n':
                tampon += '\n';
                break;
            case 'r':
                tampon += '\r';
                break;
            case 't':
                tampon += '\t';
                break;
            case 'u': {
                std::uint32_t kod = onaltilik4();
                // Characters above U+FFFF are written as two escapes, a high surrogate and then a
                // low one. Either half alone has no valid UTF-8 form and is refused.
                if (kod >= 0xD800 && kod <= 0xDBFF) {
                    if (son_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                        bicim_disi("yalnız vekil kod");
                    }
                    p_ += 2;
                    const std::uint32_t alt = onaltilik4();
                    if (alt < 0xDC00 || alt > 0xDFFF) {
                        bicim_disi("yalnız vekil kod");
                    }
                    kod = 0x10000 + ((kod - 0xD800) << 10) + (alt - 0xDC00);
                } else if (kod >= 0xDC00 && kod <= 0xDFFF) {
                    bicim_disi("yalnız vekil kod");
                }
                utf8_ekle(tampon, kod);
                break;
            }
            default:
                bicim_disi("geçersiz kaçış");
            }
        }
        bicim_disi("metin kapanmadı");
    }

    const char* p_;
    const char* son_;
};

// Runs the insert for one row and readies the statement for the next. A failed step, for instance
// on a broken constraint, is raised as a format error and not as a database error.
void adim_at(sqlite3* conn, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        // The general way reads this member again and reports it with its own line.
        (void)conn;
        bicim_disi("satır eklenemedi");
    }
    // A reset keeps the bound values, so the next row must bind every parameter again; the length
    // check in uye_oku sees to that.
    sqlite3_reset(st);
}

// The columns of one of the store's tables.
std::vector<std::string> depo_sutunlari(sqlite3* conn, const std::string& tablo) {
    Deyim d;
    hazirla(conn, "SELECT name FROM pragma_table_info(?)", d);
    sqlite3_bind_text(d.st, 1, tablo.data(), static_cast<int>(tablo.size()), SQLITE_STATIC);
    std::vector<std::string> sutunlar;
    while (sqlite3_step(d.st) == SQLITE_ROW) {
        sutunlar.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(d.st, 0)));
    }
    return sutunlar;
}

// One member of "tables": {"columns": [...], "rows": [[...], ...]} in that order.
void uye_oku(sqlite3* conn, Okuyucu& o, const std::string& tablo, bool bilinen) {
    if (o.bak() != '{') {
        if (bilinen) {
            bicim_disi("tablo biçimi geçersiz"); // the general way counts it as an incomplete load
        }
        o.atla();
        return;
    }
    o.bekle('{');
    if (o.bos_mu('}')) {
        if (bilinen) {
            bicim_disi("tablo biçimi geçersiz");
        }
        return;
    }
    // Reused for the keys and column names of this member, which is why each is copied into a
    // string of its own before the next read.
    std::string tampon;
    bool sutun_okundu = false;
    bool satir_okundu = false;
    std::vector<std::string> sutunlar;
    do {
        const std::string anahtar(o.metin(tampon).gorunum());
        o.bekle(':');
        if (anahtar == "columns") {
            if (sutun_okundu || satir_okundu || o.bak() != '[') {
                bicim_disi("beklenmeyen sütun listesi");
            }
            sutun_okundu = true;
            o.bekle('[');
            if (!o.bos_mu(']')) {
                do {
                    if (o.bak() != '"') {
                        bicim_disi("sütun adı metin değil");
                    }
                    sutunlar.emplace_back(o.metin(tampon).gorunum());
                } while (o.devam(']'));
            }
        } else if (anahtar == "rows") {
            // The insert statement is built from the column list, so "columns" must come before
            // "rows". A second list of rows is refused as well.
            if (!sutun_okundu || satir_okundu || o.bak() != '[') {
                bicim_disi("beklenmeyen satır listesi");
            }
            satir_okundu = true;
            // Which of the image's columns the store's table has, in the image's order.
            std::vector<int> konumlar;
            std::string sql;
            if (bilinen && !sutunlar.empty()) {
                const auto depo = depo_sutunlari(conn, tablo);
                std::string liste;
                std::string yer;
                for (std::size_t i = 0; i < sutunlar.size(); ++i) {
                    for (const std::string& s : depo) {
                        // Names are matched exactly, including case. Image columns the store lacks
                        // are dropped, and store columns absent from the image are left out of the
                        // statement, so SQLite fills in their defaults.
                        if (s == sutunlar[i]) {
                            konumlar.push_back(static_cast<int>(i));
                            liste += (liste.empty() ? "" : ", ") + tirnakla(s);
                            yer += yer.empty() ? "?" : ", ?";
                            break;
                        }
                    }
                }
                if (!konumlar.empty()) {
                    sql =
                        "INSERT OR REPLACE INTO " + tirnakla(tablo) + " (" + liste + ") VALUES (" + yer + ")";
                }
            }
            // Reached without a statement when the table is unknown or no column matches; the rows
            // are then only checked as JSON. The continue jumps to the devam test of the loop,
            // which still consumes the comma or closing brace.
            if (sql.empty()) {
                o.atla();
                continue;
            }
            Deyim d;
            hazirla(conn, sql, d);
            // The value of each image column for the statement: its parameter number, or 0 when dropped.
            std::vector<int> parametre(sutunlar.size(), 0);
            for (std::size_t k = 0; k < konumlar.size(); ++k) {
                parametre[static_cast<std::size_t>(konumlar[k])] = static_cast<int>(k) + 1;
            }
            // Strings are bound without a copy and must stay put until the row is stepped. With a
            // single buffer, a second escaped string in the row would overwrite the first.
            std::vector<std::string> tamponlar(sutunlar.size());
            o.bekle('[');
            if (o.bos_mu(']')) {
                continue;
            }
            do {
                if (o.bak() != '[') {
                    bicim_disi("satır bir dizi değil");
                }
                o.bekle('[');
                std::size_t i = 0;
                if (!o.bos_mu(']')) {
                    do {
                        const char c = o.bak();
                        if (c == '[' || c == '{') {
                            bicim_disi("iç içe değer");
                        }
                        std::string& t = tamponlar[std::min(i, sutunlar.size() - 1)];
                        const Okuyucu::Deger v = o.deger(t);
                        // Values beyond the column list have no parameter either, so they are read
                        // and dropped.
                        const int prm = i < parametre.size() ? parametre[i] : 0;
                        ++i;
                        if (prm == 0) {
                            continue;
                        }
                        switch (v.tur) {
                        case Okuyucu::Tur::Null:
                            sqlite3_bind_null(d.st, prm);
                            break;
                        case Okuyucu::Tur::Tamsayi:
                            sqlite3_bind_int64(d.st, prm, v.tamsayi);
                            break;
                        case Okuyucu::Tur::Gercek:
                            sqlite3_bind_double(d.st, prm, v.gercek);
                            break;
                        case Okuyucu::Tur::Metin:
                            sqlite3_bind_text64(d.st, prm, v.metin.p, v.metin.n, SQLITE_STATIC, SQLITE_UTF8);
                            break;
                        }
                    } while (o.devam(']'));
                }
                // The positions in konumlar ascend, so checking the last one covers them all. If
                // it is 2, a row of two values is refused and one of three passes. Without this, a
                // short row would be stored with values still bound from the row before.
                if (static_cast<std::size_t>(konumlar.back()) >= i) {
                    bicim_disi("satır sütun listesinden kısa");
                }
                adim_at(conn, d.st);
            } while (o.devam(']'));
        } else {
            o.atla();
        }
    } while (o.devam('}'));
    // Either list missing makes a known table invalid, while an unknown one may hold any members.
    if (bilinen && (!sutun_okundu || !satir_okundu)) {
        bicim_disi("tablo biçimi geçersiz");
    }
}

} // namespace

// Reads an image in a single pass and inserts rows as they are parsed, so a format error near the
// end comes after earlier rows were already written. No transaction is opened here; undoing those
// rows is up to the caller. The result counts the members of "tables", including unknown ones that
// were skipped.
int oku(sqlite3* conn, const char* metin, std::size_t uzunluk,
        const std::function<bool(const std::string&)>& bilinen_tablo) {
    Okuyucu o(metin, uzunluk);
    if (uzunluk >= 3 && std::memcmp(metin, "\xEF\xBB\xBF", 3) == 0) {
        bicim_disi("bayt sırası işareti");
    }
    std::string tampon;
    o.bekle('{');
    bool tablolar_okundu = false;
    int uye_sayisi = 0;
    if (!o.bos_mu('}')) {
        do {
            const std::string anahtar(o.metin(tampon).gorunum());
            o.bekle(':');
            // Other top-level members, such as "version" and "created_at", are checked as JSON but
            // their values are not used.
            if (anahtar != "tables") {
                o.atla();
                continue;
            }
            if (tablolar_okundu || o.bak() != '{') {
                bicim_disi("beklenmeyen tablolar üyesi");
            }
            tablolar_okundu = true;
            o.bekle('{');
            if (o.bos_mu('}')) {
                // Still runs the loop condition, so the comma or brace after an empty "tables"
                // object is consumed.
                continue;
            }
            std::vector<std::string> gorulen;
            do {
                std::string tablo(o.metin(tampon).gorunum());
                o.bekle(':');
                // JSON itself permits repeated keys. Here a second table of the same name is
                // refused before its rows could replace those of the first.
                for (const std::string& g : gorulen) {
                    if (g == tablo) {
                        bicim_disi("aynı adlı iki tablo");
                    }
                }
                gorulen.push_back(tablo);
                ++uye_sayisi;
                uye_oku(conn, o, tablo, bilinen_tablo(tablo));
            } while (o.devam('}'));
        } while (o.devam('}'));
    }
    // Only white space may follow the closing brace, so two images joined together are refused.
    o.bosluk();
    if (!o.bitti()) {
        bicim_disi("görüntüden sonra fazla metin");
    }
    // Checked last because "tables" may stand anywhere among the top-level members. An empty
    // object is enough and gives a count of 0.
    if (!tablolar_okundu) {
        bicim_disi("görüntüde \"tables\" nesnesi yok");
    }
    return uye_sayisi;
}

} // namespace mirvelta::goruntu
