/*
 * Builds a PDF 1.4 file in memory from page content streams, embedded TrueType subsets and the
 * object table that ties them together. Drawing calls append operators to a page's stream, leave
 * out colours and line settings already in force, and mark the glyphs used of each face. Adding a
 * page compresses it, writes its objects at once and merges its marks into the document's. Fonts
 * are written only at the end, when the marks of all pages are known, followed by the
 * cross-reference table and trailer. Parsed faces are shared through a locked cache; pages and
 * writers themselves take no lock.
 */
#include "pdf_yazici.h"

#include "core/sozluk/saat.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace mirvelta::udf {

namespace {

// --- Numbers and strings in the file ----------------------------------------------------------------------

// A number with at most three decimals, no exponent and no locale.
void sayi(QByteArray& o, double v) {
    if (!std::isfinite(v)) {
        v = 0;
    }
    // Works in whole thousandths: -3.14159 becomes -3142 and prints as "-3.142". The sign is
    // tested after rounding, so -0.0001 prints as "0", not "-0".
    long long n = std::llround(v * 1000.0);
    if (n < 0) {
        o += '-';
        n = -n;
    }
    char b[32];
    int k = 0;
    long long tam = n / 1000;
    int kesir = static_cast<int>(n % 1000);
    do {
        b[k++] = static_cast<char>('0' + tam % 10);
        tam /= 10;
    } while (tam > 0);
    while (k > 0) {
        o += b[--k];
    }
    if (kesir != 0) {
        o += '.';
        char c[3] = {static_cast<char>('0' + kesir / 100), static_cast<char>('0' + kesir / 10 % 10),
                     static_cast<char>('0' + kesir % 10)};
        int son = 3;
        // kesir is not zero here, so some digit ends the loop: 500 leaves ".5" and 50 leaves
        // ".05".
        while (c[son - 1] == '0') {
            --son;
        }
        o.append(c, son);
    }
}

void sayi_bosluk(QByteArray& o, double v) {
    sayi(o, v);
    o += ' ';
}

void onaltilik4(QByteArray& o, quint32 v) {
    static const char r[] = "0123456789ABCDEF";
    const char b[4] = {r[(v >> 12) & 15], r[(v >> 8) & 15], r[(v >> 4) & 15], r[v & 15]};
    o.append(b, 4);
}

// A glyph number as two bytes of a literal string.
void ikili(QByteArray& o, quint32 g) {
    for (const char c : {static_cast<char>((g >> 8) & 0xFF), static_cast<char>(g & 0xFF)}) {
        // Parentheses and the backslash have a meaning inside a literal string, and a raw carriage
        // return would be read back as a line feed, which changes the glyph number. Glyph 0x0028
        // is therefore written as the bytes 00 5C 28.
        switch (c) {
        case '(':
        case ')':
        case '\\':
            o += '\\';
            o += c;
            break;
        case '\r':
            o += "\\r";
            break;
        case '\n':
            o += "\\n";
            break;
        default:
            o += c;
        }
    }
}

// A text string of the document information: UTF-16 with its byte order mark, in hex.
QByteArray metin_dizgesi(const QString& s) {
    // Hex needs no escaping, and a character beyond the basic plane simply gives its two
    // surrogates: "Ş" becomes <FEFF015E>.
    QByteArray o = "<FEFF";
    for (const QChar c : s) {
        onaltilik4(o, c.unicode());
    }
    return o + '>';
}

// --- TrueType tables --------------------------------------------------------------------------------------

quint16 u16(const QByteArray& t, qsizetype i) {
    // A read outside the table gives 0 instead of touching foreign memory. The parsers below lean
    // on this: a truncated table reads as zeros, which mostly means an empty range or no glyph.
    if (i < 0 || i + 2 > t.size()) {
        return 0;
    }
    const auto* p = reinterpret_cast<const uchar*>(t.constData()) + i;
    return static_cast<quint16>((p[0] << 8) | p[1]);
}
qint16 s16(const QByteArray& t, qsizetype i) {
    return static_cast<qint16>(u16(t, i));
}
quint32 u32(const QByteArray& t, qsizetype i) {
    return (static_cast<quint32>(u16(t, i)) << 16) | u16(t, i + 2);
}
// Unlike the readers this checks no bounds; i + 1 must lie inside the table.
void yaz16(QByteArray& t, qsizetype i, quint16 v) {
    t[i] = static_cast<char>(v >> 8);
    t[i + 1] = static_cast<char>(v & 0xFF);
}
void ekle16(QByteArray& t, quint16 v) {
    t += static_cast<char>(v >> 8);
    t += static_cast<char>(v & 0xFF);
}
void ekle32(QByteArray& t, quint32 v) {
    ekle16(t, static_cast<quint16>(v >> 16));
    ekle16(t, static_cast<quint16>(v & 0xFFFF));
}
// Sum of the big-endian 32-bit words, wrapping at 32 bits. A short last word counts as padded with
// zeros, so the result is the same before and after the table is padded in the file.
quint32 toplam(const QByteArray& t) {
    quint32 s = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 w = 0;
        for (qsizetype k = 0; k < 4; ++k) {
            w = (w << 8) | (i + k < t.size() ? static_cast<uchar>(t.at(i + k)) : 0u);
        }
        s += w;
    }
    return s;
}

} // namespace

// --- Faces ------------------------------------------------------------------------------------------------

struct PdfYuzu {
    QByteArray ad;    // the resource name, the same for the face in every document
    QByteArray ps_adi;
    QByteArray head, hhea, hmtx, maxp, loca, glyf, os2, post;
    std::map<QByteArray, QByteArray> diger; // tables copied as they are
    int glif_sayisi = 0;
    int birim = 1000; // units per em
    // Tells whether loca holds 32-bit offsets or 16-bit halves of them.
    bool uzun_loca = false;
    std::vector<double> genislikler; // advances in thousandths of the size, as the width array gives them
    std::vector<char32_t> harfler;   // glyph to character

    bool oku(const QRawFont& f);

    // Font units to thousandths of the size, the unit of PDF glyph metrics: 1024 of 2048 units
    // gives 500.
    double olcek(double v) const { return v * 1000.0 / birim; }
    double genislik(quint32 g) const {
        return g < genislikler.size() ? genislikler[g] : 0.0;
    }
    // [bas, son) of a glyph's outline in glyf.
    std::pair<quint32, quint32> yer(int g) const {
        // Entries g and g + 1 of loca bound the outline; equal values mean a glyph without one,
        // such as a space. The range comes unchecked from the font, so callers compare it with the
        // size of glyf.
        if (uzun_loca) {
            return {u32(loca, 4 * g), u32(loca, 4 * g + 4)};
        }
        return {2u * u16(loca, 2 * g), 2u * u16(loca, 2 * g + 2)};
    }
    void bilesenleri_ekle(std::vector<char>& kullanilan) const;
    QByteArray alt_kume(const std::vector<char>& kullanilan) const;
    void karakterleri_oku(const QByteArray& cmap);
};

bool PdfYuzu::oku(const QRawFont& f) {
    head = f.fontTable("head");
    hhea = f.fontTable("hhea");
    hmtx = f.fontTable("hmtx");
    maxp = f.fontTable("maxp");
    loca = f.fontTable("loca");
    glyf = f.fontTable("glyf");
    os2 = f.fontTable("OS/2");
    post = f.fontTable("post");
    // The minimum sizes cover the fixed offsets read from these tables later, and alt_kume writes
    // into head at 8 and 50 without a check. Fonts with PostScript outlines have no glyf table and
    // are refused here.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) {
        return false;
    }
    for (const char* t : {"cvt ", "fpgm", "prep", "cmap"}) {
        const QByteArray v = f.fontTable(t);
        if (!v.isEmpty()) {
            diger.emplace(QByteArray(t), v);
        }
    }
    if (!os2.isEmpty()) {
        diger.emplace(QByteArray("OS/2"), os2);
    }
    glif_sayisi = u16(maxp, 4);
    // The lower bound keeps olcek from dividing by zero when the table is damaged.
    birim = std::max<int>(16, u16(head, 18));
    uzun_loca = s16(head, 50) == 1;
    const int olculu = u16(hhea, 34);
    genislikler.resize(static_cast<std::size_t>(glif_sayisi));
    for (int g = 0; g < glif_sayisi; ++g) {
        // hmtx stores only olculu full entries and later glyphs repeat the last advance: with 3
        // entries, glyph 10 uses entry 2. Rounding as in the width array keeps the pen position
        // that yazi tracks in step with the one a viewer computes.
        const int k = std::min(g, std::max(0, olculu - 1));
        // Three decimals, as the width array writes them.
        genislikler[static_cast<std::size_t>(g)] =
            olculu > 0 ? std::round(olcek(u16(hmtx, 4 * k)) * 1000.0) / 1000.0 : 0.0;
    }
    karakterleri_oku(f.fontTable("cmap"));
    // Keeping only ASCII letters, digits and hyphens lets the name stand in a PDF name object
    // without escapes.
    const QByteArray a = (f.familyName() + QLatin1Char('-') + f.styleName()).toLatin1();
    for (const char c : a) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            ps_adi += c;
        }
    }
    if (ps_adi.isEmpty()) {
        ps_adi = "Font";
    }
    return true;
}

// Marks the parts of composite glyphs, also parts of parts. Must run before alt_kume, or an
// accented letter built from a base and an accent loses its pieces. A glyph enters the work list
// only when it is first marked, so references in a circle still end. kullanilan needs one entry
// for each glyph of the face.
void PdfYuzu::bilesenleri_ekle(std::vector<char>& kullanilan) const {
    std::vector<int> bekleyen;
    for (int g = 0; g < glif_sayisi; ++g) {
        if (kullanilan[static_cast<std::size_t>(g)]) {
            bekleyen.push_back(g);
        }
    }
    while (!bekleyen.empty()) {
        const int g = bekleyen.back();
        bekleyen.pop_back();
        const auto [bas, son] = yer(g);
        // A negative contour count marks a composite. Simple glyphs, empty or out-of-range
        // outlines and those shorter than the 10-byte header have no parts to follow.
        if (son <= bas || son > static_cast<quint32>(glyf.size()) || son - bas < 10 || s16(glyf, bas) >= 0) {
            continue;
        }
        qsizetype i = bas + 10;
        for (int guvenlik = 0; guvenlik < 1000 && i + 4 <= son; ++guvenlik) {
            const quint16 bayrak = u16(glyf, i);
            const int bilesen = u16(glyf, i + 2);
            if (bilesen < glif_sayisi && !kullanilan[static_cast<std::size_t>(bilesen)]) {
                kullanilan[static_cast<std::size_t>(bilesen)] = 1;
                bekleyen.push_back(bilesen);
            }
            // Skips flags and glyph number (4 bytes), the arguments (two words or two bytes) and
            // then a transformation of 2, 4 or 8 bytes if its flag is set. Flags 0x0023 give 4 + 4
            // = 8 bytes with another part after them, since 0x0020 says that more follow.
            i += 4 + ((bayrak & 0x0001) ? 4 : 2);
            if (bayrak & 0x0008) {
                i += 2;
            } else if (bayrak & 0x0040) {
                i += 4;
            } else if (bayrak & 0x0080) {
                i += 8;
            }
            if (!(bayrak & 0x0020)) {
                break;
            }
        }
    }
}

// The face with the outlines of the used glyphs only; glyph numbers stay as they are.
QByteArray PdfYuzu::alt_kume(const std::vector<char>& kullanilan) const {
    QByteArray yeni_glyf;
    QByteArray yeni_loca;
    for (int g = 0; g < glif_sayisi; ++g) {
        // An unused glyph gets the same offset as its successor, which means no outline. Because
        // no glyph is renumbered, hmtx, the copied cmap and the part numbers inside composite
        // glyphs remain valid.
        ekle32(yeni_loca, static_cast<quint32>(yeni_glyf.size()));
        if (!kullanilan[static_cast<std::size_t>(g)]) {
            continue;
        }
        const auto [bas, son] = yer(g);
        if (son > bas && son <= static_cast<quint32>(glyf.size())) {
            yeni_glyf += glyf.mid(bas, son - bas);
            while (yeni_glyf.size() % 4) {
                yeni_glyf += '\0';
            }
        }
    }
    // loca has one entry more than there are glyphs; this one ends the last outline.
    ekle32(yeni_loca, static_cast<quint32>(yeni_glyf.size()));
    QByteArray yeni_head = head;
    // The new loca is always written with 32-bit offsets, whatever the source used, so head has to
    // say so.
    yaz16(yeni_head, 50, 1);
    // The file checksum field must be zero while the sums are taken; it is filled in at the end.
    std::memset(yeni_head.data() + 8, 0, 4);

    // The map's order by tag gives the sorted table directory that the format requires, and both
    // loops below rely on the same order.
    std::map<QByteArray, QByteArray> tablolar = diger;
    tablolar.insert_or_assign("glyf", yeni_glyf);
    tablolar.insert_or_assign("head", yeni_head);
    tablolar.insert_or_assign("hhea", hhea);
    tablolar.insert_or_assign("hmtx", hmtx);
    tablolar.insert_or_assign("loca", yeni_loca);
    tablolar.insert_or_assign("maxp", maxp);
    const auto n = static_cast<quint16>(tablolar.size());
    // The directory header wants the largest power of two not above n, times 16, its exponent, and
    // the remainder: 10 tables give 128, 3 and 32.
    quint16 arama = 1;
    quint16 kuvvet = 0;
    while (arama * 2 <= n) {
        arama = static_cast<quint16>(arama * 2);
        ++kuvvet;
    }
    QByteArray o;
    ekle32(o, 0x00010000);
    ekle16(o, n);
    ekle16(o, static_cast<quint16>(arama * 16));
    ekle16(o, kuvvet);
    ekle16(o, static_cast<quint16>(n * 16 - arama * 16));
    // Table data starts after the 12-byte header and 16 bytes for each directory entry, at 172 for
    // 10 tables.
    quint32 konum = 12 + 16u * n;
    qsizetype head_yeri = 0;
    for (const auto& [ad, t] : tablolar) {
        o += ad;
        ekle32(o, toplam(t));
        ekle32(o, konum);
        ekle32(o, static_cast<quint32>(t.size()));
        if (ad == "head") {
            head_yeri = konum;
        }
        // Rounds up to 4 bytes exactly as the writing loop pads; if the two differed, the offsets
        // after this table would be wrong.
        konum += static_cast<quint32>((t.size() + 3) & ~qsizetype(3));
    }
    for (const auto& [ad, t] : tablolar) {
        o += t;
        while (o.size() % 4) {
            o += '\0';
        }
    }
    // The stored value makes the word sum of the finished file equal to this constant, as the
    // TrueType format asks. It has to come after all tables are in place.
    const quint32 ayar = 0xB1B0AFBAu - toplam(o);
    for (int k = 0; k < 4; ++k) {
        o[head_yeri + 8 + k] = static_cast<char>((ayar >> (24 - 8 * k)) & 0xFF);
    }
    return o;
}

// Glyph to character as the face's Unicode map gives it, the lowest code point first.
void PdfYuzu::karakterleri_oku(const QByteArray& cmap) {
    harfler.assign(static_cast<std::size_t>(glif_sayisi), 0);
    const auto koy = [&](char32_t c, quint32 g) {
        // Glyph 0 stands for a missing character and gets no mapping. Where a space and a no-break
        // space share a glyph, 0x20 wins over 0xA0.
        if (g > 0 && g < harfler.size() && (harfler[g] == 0 || c < harfler[g])) {
            harfler[g] = c;
        }
    };
    qsizetype bicim4 = -1;
    qsizetype bicim12 = -1;
    const int adet = u16(cmap, 2);
    for (int i = 0; i < adet; ++i) {
        const int platform = u16(cmap, 4 + 8 * i);
        const int kodlama = u16(cmap, 6 + 8 * i);
        const qsizetype yer_ = u32(cmap, 8 + 8 * i);
        const int bicim = u16(cmap, yer_);
        // Accepts Unicode subtables only: platform 0, or Windows (3) with encoding 1 for the basic
        // plane or 10 for the full range. The first of each format is kept, and format 12 is
        // preferred below because it also covers characters beyond the basic plane.
        if (bicim == 4 && (platform == 0 || (platform == 3 && kodlama == 1)) && bicim4 < 0) {
            bicim4 = yer_;
        } else if (bicim == 12 && (platform == 0 || (platform == 3 && kodlama == 10)) && bicim12 < 0) {
            bicim12 = yer_;
        }
    }
    if (bicim12 >= 0) {
        const quint32 n = u32(cmap, bicim12 + 12);
        // The limits on groups and on characters within a group bound the work that a damaged
        // table can cause.
        for (quint32 i = 0; i < n && i < 100000; ++i) {
            const qsizetype k = bicim12 + 16 + 12 * static_cast<qsizetype>(i);
            const quint32 bas = u32(cmap, k);
            const quint32 son = std::min<quint32>(u32(cmap, k + 4), 0x10FFFF);
            const quint32 g0 = u32(cmap, k + 8);
            for (quint32 c = bas; c <= son && c - bas < 0x10000; ++c) {
                // A group starting at 0x41 with glyph 36 maps 0x43 to glyph 38.
                koy(c, g0 + (c - bas));
            }
        }
    } else if (bicim4 >= 0) {
        const int segx2 = u16(cmap, bicim4 + 6);
        const qsizetype sonlar = bicim4 + 14;
        // Format 4 keeps four parallel arrays of segx2 bytes each; two reserved bytes separate the
        // segment ends from the starts.
        const qsizetype baslar = sonlar + segx2 + 2;
        const qsizetype farklar = baslar + segx2;
        const qsizetype kaymalar = farklar + segx2;
        for (int s = 0; s < segx2 / 2; ++s) {
            const quint32 son = u16(cmap, sonlar + 2 * s);
            const quint32 bas = u16(cmap, baslar + 2 * s);
            const quint16 fark = u16(cmap, farklar + 2 * s);
            const quint16 kayma = u16(cmap, kaymalar + 2 * s);
            // 0xFFFF is left out because it belongs to the closing segment, not to a character.
            for (quint32 c = bas; c <= son && c < 0xFFFF; ++c) {
                quint32 g = 0;
                if (kayma == 0) {
                    // The difference is added modulo 65536, so it can act as a negative number: 65
                    // + 65507 wraps to glyph 36.
                    g = (c + fark) & 0xFFFF;
                } else {
                    // A nonzero kayma is a byte distance counted from its own place in the array.
                    // A 0 found there means no glyph and must not have the difference added.
                    g = u16(cmap, kaymalar + 2 * s + kayma + 2 * static_cast<qsizetype>(c - bas));
                    if (g != 0) {
                        g = (g + fark) & 0xFFFF;
                    }
                }
                koy(c, g);
            }
        }
    }
}

// Gives one shared object for each face and keeps it for the life of the process; a face that
// cannot be read is remembered as null. The equal pointer matters, since pages tell faces apart by
// address. U+001F between the parts of the key keeps different names from running together into
// the same text.
std::shared_ptr<const PdfYuzu> pdf_yuzu(const QRawFont& f) {
    static std::mutex kilit;
    static std::map<QByteArray, std::shared_ptr<const PdfYuzu>> yuzler;
    const QByteArray anahtar = (f.familyName() + QChar(0x1F) + f.styleName() + QChar(0x1F) +
                                QString::number(f.weight()) + QChar(0x1F) +
                                QString::number(static_cast<int>(f.style())))
                                   .toUtf8();
    {
        const std::lock_guard<std::mutex> k(kilit);
        const auto it = yuzler.find(anahtar);
        if (it != yuzler.end()) {
            return it->second;
        }
    }
    // Parsing runs outside the lock so that a large font does not hold up other threads. Two
    // threads may parse the same face at once; emplace keeps the first result and both get that
    // one.
    auto y = std::make_shared<PdfYuzu>();
    if (!f.isValid() || !y->oku(f)) {
        y.reset();
    } else {
        // Derived from the key alone, so pages filled independently use the same resource name,
        // and the writer merges faces by it.
        y->ad = "F" + QCryptographicHash::hash(anahtar, QCryptographicHash::Md5).toHex().left(8);
    }
    const std::lock_guard<std::mutex> k(kilit);
    return yuzler.emplace(anahtar, std::move(y)).first->second;
}

// Empty result when the face cannot be read. Numbers beyond the face's glyph count are ignored,
// and glyph 0 is always included.
QByteArray truetype_alt_kumesi(const QRawFont& f, const QList<quint32>& glifler) {
    const std::shared_ptr<const PdfYuzu> y = pdf_yuzu(f);
    if (!y) {
        return {};
    }
    std::vector<char> kullanilan(static_cast<std::size_t>(y->glif_sayisi), 0);
    if (!kullanilan.empty()) {
        kullanilan[0] = 1;
    }
    for (const quint32 g : glifler) {
        if (g < kullanilan.size()) {
            kullanilan[g] = 1;
        }
    }
    y->bilesenleri_ekle(kullanilan);
    return y->alt_kume(kullanilan);
}

namespace {

// duzey trades time for size: page contents use 1, font files and character maps 6.
QByteArray sikistir(const QByteArray& veri, int duzey) {
    // qCompress puts the length in front of the zlib stream.
    return qCompress(veri, duzey).mid(4);
}

using Kullanim = std::map<const PdfYuzu*, std::pair<std::shared_ptr<const PdfYuzu>, std::vector<char>>>;

} // namespace

// --- Pages ------------------------------------------------------------------------------------------------

struct PdfSayfasi::Ic {
    // Page height, used to flip coordinates: callers measure y downwards from the top, PDF upwards
    // from the bottom.
    double H = 0;
    QByteArray icerik;
    bool kapali = false;
    // Keyed by address; the shared pointer in the value keeps the face alive, and with it the
    // address in yazi_tipi.
    Kullanim kullanim;
    // The state of the content stream being written.
    QColor dolgu = QColor(0, 0, 0);
    // The colours, the width and the line ends start at PDF's own defaults, so an operator is
    // written only when a drawing call departs from what is already in force.
    QColor cizgi = QColor(0, 0, 0);
    double kalinlik = 1;
    bool kare_uc = false;
    bool metin_nesnesi = false; // inside BT ... ET
    const PdfYuzu* yazi_tipi = nullptr;
    double boyut = 0;

    // Paths are drawn outside text objects.
    void metni_kapat() {
        if (metin_nesnesi) {
            icerik += "ET\n";
            metin_nesnesi = false;
        }
    }

    // Writes the operator without comparing; callers check and update the remembered colour. Alpha
    // is not written.
    void renk(const QColor& c, const char* islem) {
        sayi_bosluk(icerik, c.redF());
        sayi_bosluk(icerik, c.greenF());
        sayi_bosluk(icerik, c.blueF());
        icerik += islem;
        icerik += '\n';
    }
    void dolgu_rengi(const QColor& c) {
        if (c != dolgu) {
            renk(c, "rg");
            dolgu = c;
        }
    }
    // Draws a run that has no embeddable face as filled outlines; no character codes reach the
    // file for such a run.
    void yollari_doldur(const PdfGlifleri& run, const QPointF& konum) {
        metni_kapat();
        dolgu_rengi(run.renk);
        const auto nokta = [&](const QPointF& p) {
            sayi_bosluk(icerik, p.x() + konum.x());
            sayi_bosluk(icerik, H - (p.y() + konum.y()));
        };
        bool dolu = false;
        for (qsizetype i = 0; i < run.yollar.size() && i < run.yerler.size(); ++i) {
            const QPainterPath& yol = run.yollar.at(i);
            const QPointF yer = run.yerler.at(i);
            for (int k = 0; k < yol.elementCount(); ++k) {
                const QPainterPath::Element e = yol.elementAt(k);
                if (e.isMoveTo()) {
                    nokta(yer + QPointF(e.x, e.y));
                    icerik += "m\n";
                } else if (e.isLineTo()) {
                    nokta(yer + QPointF(e.x, e.y));
                    icerik += "l\n";
                } else if (e.isCurveTo() && k + 2 < yol.elementCount()) {
                    // QPainterPath stores a curve as three consecutive elements, two control
                    // points and the end point, so all three are read here and the index jumps
                    // past them.
                    for (int j = 0; j < 3; ++j) {
                        const QPainterPath::Element c = yol.elementAt(k + j);
                        nokta(yer + QPointF(c.x, c.y));
                    }
                    icerik += "c\n";
                    k += 2;
                }
                dolu = true;
            }
        }
        // One fill covers the whole run and closes open subpaths by itself. Without any path
        // element the operator is left out.
        if (dolu) {
            icerik += "f\n";
        }
    }

    // The returned reference stays valid while other faces are added, because map nodes do not
    // move.
    std::vector<char>& kullanilan(const std::shared_ptr<const PdfYuzu>& y) {
        auto it = kullanim.find(y.get());
        if (it == kullanim.end()) {
            std::vector<char> v(static_cast<std::size_t>(y->glif_sayisi), 0);
            if (!v.empty()) {
                v[0] = 1; // .notdef is always kept
            }
            it = kullanim.emplace(y.get(), std::make_pair(y, std::move(v))).first;
        }
        return it->second.second;
    }
};

PdfSayfasi::PdfSayfasi(double sayfa_yuksekligi) : d_(new Ic) {
    d_->H = sayfa_yuksekligi;
    d_->icerik.reserve(32 * 1024); // a page of text
}
PdfSayfasi::~PdfSayfasi() = default;
PdfSayfasi::PdfSayfasi(PdfSayfasi&&) noexcept = default;
PdfSayfasi& PdfSayfasi::operator=(PdfSayfasi&&) noexcept = default;

void PdfSayfasi::yazi(const PdfGlifleri& run, const QPointF& konum) {
    // After kapat the content is compressed, so nothing more can be appended to it.
    if (d_->kapali || run.yerler.isEmpty()) {
        return;
    }
    if (!run.yuz) {
        d_->yollari_doldur(run, konum);
        return;
    }
    if (run.glifler.size() != run.yerler.size()) {
        return;
    }
    const PdfYuzu& y = *run.yuz;
    std::vector<char>& kullanilan = d_->kullanilan(run.yuz);
    QByteArray& o = d_->icerik;
    const double H = d_->H;
    const double boyut = run.boyut;
    if (!d_->metin_nesnesi) {
        o += "BT\n";
        d_->metin_nesnesi = true;
        // Forgetting the face makes each new text object name its font again.
        d_->yazi_tipi = nullptr;
    }
    d_->dolgu_rengi(run.renk);
    if (d_->yazi_tipi != &y || d_->boyut != boyut) {
        o += '/' + y.ad + ' ';
        sayi(o, boyut);
        o += " Tf\n";
        d_->yazi_tipi = &y;
        d_->boyut = boyut;
    }
    // One string of glyphs from a text position; where the layout moved a glyph away from its advance
    // (justification, kerning) by more than 0.05 pt, a number in the array moves it there.
    double kalem = 0;   // where the next glyph would go, x
    double satir_y = 0; // the baseline of the open array
    bool acik = false;
    bool dizge = false;
    // Ends the open array, if any, and starts another at an absolute position. A slanted run leans
    // by 0.2 of its height through the matrix; the size is left to Tf.
    const auto ac = [&](double x, double yy) {
        if (acik) {
            o += dizge ? ")] TJ\n" : "] TJ\n";
        }
        o += run.egik ? "1 0 0.2 1 " : "1 0 0 1 ";
        sayi_bosluk(o, x);
        sayi_bosluk(o, yy);
        o += "Tm [";
        acik = true;
        dizge = false;
        kalem = x;
        satir_y = yy;
    };
    for (qsizetype i = 0; i < run.glifler.size(); ++i) {
        const quint32 g = run.glifler.at(i);
        if (g < kullanilan.size()) {
            kullanilan[g] = 1;
        }
        const double x = run.yerler.at(i).x() + konum.x();
        const double yy = H - (run.yerler.at(i).y() + konum.y());
        // A new baseline or a jump of more than 0.3 of the size starts a new array; smaller gaps
        // become a number inside the array. Gaps up to 0.05 are ignored but do not pile up, since
        // kalem follows the real pen and not the wanted x.
        if (!acik || std::abs(yy - satir_y) > 0.001 || std::abs(x - kalem) > 0.3 * boyut) {
            ac(x, yy);
        } else if (std::abs(x - kalem) > 0.05) {
            // Numbers in the array move the pen left, in thousandths of the size. A glyph wanted
            // 1.2 pt to the right at size 12 gives -100. kalem then moves by the rounded value, so
            // the rounding error enters the next comparison.
            const double kayma = std::round((kalem - x) * 1000.0 / boyut);
            if (dizge) {
                o += ") ";
            }
            sayi_bosluk(o, kayma);
            dizge = false;
            kalem -= kayma * boyut / 1000.0;
        }
        if (!dizge) {
            o += '(';
            dizge = true;
        }
        ikili(o, g);
        kalem += y.genislik(g) * boyut / 1000.0;
    }
    // The run has at least one glyph at this point, so an array is always open.
    o += dizge ? ")] TJ\n" : "] TJ\n";
}

void PdfSayfasi::dikdortgen(const QRectF& r, const QColor& renk) {
    if (d_->kapali) {
        return;
    }
    d_->metni_kapat();
    QByteArray& o = d_->icerik;
    d_->dolgu_rengi(renk);
    sayi_bosluk(o, r.left());
    // PDF takes the lower left corner: a rectangle from y 100 with height 20 on a page 842 high
    // starts at 722.
    sayi_bosluk(o, d_->H - r.bottom());
    sayi_bosluk(o, r.width());
    sayi_bosluk(o, r.height());
    o += "re f\n";
}

void PdfSayfasi::cizgiler(const std::vector<QLineF>& cizgiler, double kalinlik, const QColor& renk) {
    if (cizgiler.empty() || d_->kapali) {
        return;
    }
    d_->metni_kapat();
    QByteArray& o = d_->icerik;
    if (renk != d_->cizgi) {
        d_->renk(renk, "RG");
        d_->cizgi = renk;
    }
    if (kalinlik != d_->kalinlik) {
        sayi_bosluk(o, kalinlik);
        o += "w\n";
        d_->kalinlik = kalinlik;
    }
    if (!d_->kare_uc) {
        o += "2 J\n"; // square ends, as the painter's pen
        d_->kare_uc = true;
    }
    const double H = d_->H;
    for (const QLineF& c : cizgiler) {
        sayi_bosluk(o, c.x1());
        sayi_bosluk(o, H - c.y1());
        o += "m ";
        sayi_bosluk(o, c.x2());
        sayi_bosluk(o, H - c.y2());
        o += "l\n";
    }
    // All segments form one path and are stroked together, so they share colour and width.
    o += "S\n";
}

// Closes the text object before compressing, since its end belongs in the stream. A second call
// does nothing; without the flag the content would be compressed twice.
void PdfSayfasi::kapat() {
    if (!d_->kapali) {
        d_->metni_kapat();
        d_->icerik = sikistir(d_->icerik, 1);
        d_->kapali = true;
    }
}

// --- The document -----------------------------------------------------------------------------------------

struct PdfYazici::Ic {
    QSizeF sayfa;
    QString baslik, yapan;
    QByteArray dosya;
    std::vector<qsizetype> yerler{0}; // object offsets, by number; 0 unused
    std::vector<int> sayfa_nesneleri;
    std::map<QByteArray, std::pair<std::shared_ptr<const PdfYuzu>, std::vector<char>>> yuzler; // by name

    // Hands out a number before the object exists, so that others can refer to it. The offset
    // stays -1 until the object is written, which must happen before bitir builds the
    // cross-reference table.
    int nesne_ayir() {
        yerler.push_back(-1);
        return static_cast<int>(yerler.size() - 1);
    }
    void nesne_yaz(int no, const QByteArray& govde) {
        // The offset has to be taken before the object is appended, as it points to the object's
        // first byte.
        yerler[static_cast<std::size_t>(no)] = dosya.size();
        dosya += QByteArray::number(no) + " 0 obj\n" + govde + "\nendobj\n";
    }
    // Expects data that is already compressed; /Length counts those bytes.
    void akis_yaz(int no, const QByteArray& sozluk_ek, const QByteArray& sikismis) {
        yerler[static_cast<std::size_t>(no)] = dosya.size();
        dosya += QByteArray::number(no) + " 0 obj\n<< /Length " + QByteArray::number(sikismis.size()) +
                 " /Filter /FlateDecode" + sozluk_ek + " >>\nstream\n";
        dosya += sikismis;
        dosya += "\nendstream\nendobj\n";
    }

    // The Type0 font, its descendant, descriptor, file and ToUnicode map; the font's object number.
    int yuz_yaz(const PdfYuzu& y, std::vector<char>& kullanilan) {
        // The parts of composite glyphs must be marked before the subset, the tag and the widths
        // are made from the marks.
        y.bilesenleri_ekle(kullanilan);
        const QByteArray dosya_ = y.alt_kume(kullanilan);
        const QByteArray ozet = QCryptographicHash::hash(
            QByteArrayView(kullanilan.data(), static_cast<qsizetype>(kullanilan.size())), QCryptographicHash::Md5);
        QByteArray etiket;
        // A subset's name carries a tag of six capital letters. Taking it from a hash of the marks
        // gives the same glyph set the same tag; a byte of 27 becomes "B".
        for (int k = 0; k < 6; ++k) {
            etiket += static_cast<char>('A' + static_cast<uchar>(ozet.at(k)) % 26);
        }
        const QByteArray ad = etiket + '+' + y.ps_adi;

        // All five numbers are reserved first because the font's objects refer to ones written
        // after them.
        const int yazi_tipi = nesne_ayir();
        const int soy = nesne_ayir();
        const int tanim = nesne_ayir();
        const int akis = nesne_ayir();
        const int harita = nesne_ayir();

        QByteArray w = "[";
        // Consecutive used glyphs share one list: with glyphs 0, 3 and 4 in use the array reads [0
        // [w0 ] 3 [w3 w4 ] ].
        for (int g = 0; g < y.glif_sayisi;) {
            if (!kullanilan[static_cast<std::size_t>(g)]) {
                ++g;
                continue;
            }
            w += QByteArray::number(g) + " [";
            while (g < y.glif_sayisi && kullanilan[static_cast<std::size_t>(g)]) {
                sayi_bosluk(w, y.genislik(static_cast<quint32>(g)));
                ++g;
            }
            w += "] ";
        }
        w += ']';
        // With Identity-H here and the identity map in the descendant font, the two-byte codes
        // written by ikili are glyph numbers directly. This holds only because alt_kume does not
        // renumber.
        nesne_yaz(yazi_tipi, "<< /Type /Font /Subtype /Type0 /BaseFont /" + ad +
                                 " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(soy) +
                                 " 0 R] /ToUnicode " + QByteArray::number(harita) + " 0 R >>");
        nesne_yaz(soy, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + ad +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                           "/FontDescriptor " +
                           QByteArray::number(tanim) + " 0 R /CIDToGIDMap /Identity /W " + w + " >>");

        const double yukselis = y.olcek(s16(y.hhea, 4));
        const double inis = y.olcek(s16(y.hhea, 6));
        // The capital height exists from version 2 of the OS/2 table on; older or missing tables
        // fall back to the ascent.
        const double buyuk = y.os2.size() >= 90 && u16(y.os2, 0) >= 2 ? y.olcek(s16(y.os2, 88)) : yukselis;
        // The angle is a signed 16.16 number: FFF4 8000 is -12 + 0.5 = -11.5.
        const double aci = y.post.size() >= 8 ? s16(y.post, 4) + u16(y.post, 6) / 65536.0 : 0;
        // Flag 4 declares a symbolic font, used through its own glyph numbers; 64 adds italic.
        QByteArray t = "<< /Type /FontDescriptor /FontName /" + ad + " /Flags " +
                       QByteArray::number(4 | (aci != 0 ? 64 : 0)) + " /FontBBox [";
        for (const qsizetype k : {36, 38, 40, 42}) {
            sayi_bosluk(t, std::round(y.olcek(s16(y.head, k))));
        }
        t += "] /ItalicAngle ";
        sayi(t, aci);
        t += " /Ascent ";
        sayi(t, std::round(yukselis));
        t += " /Descent ";
        sayi(t, std::round(inis));
        t += " /CapHeight ";
        sayi(t, std::round(buyuk));
        t += " /StemV 80 /FontFile2 " + QByteArray::number(akis) + " 0 R >>";
        nesne_yaz(tanim, t);
        // /Length1 is the size of the font file before compression.
        akis_yaz(akis, " /Length1 " + QByteArray::number(dosya_.size()), sikistir(dosya_, 6));

        // The map from glyph numbers back to characters is what lets a viewer search and copy the
        // text. Glyphs with no known character are left out.
        QByteArray eslesmeler;
        int adet = 0;
        QByteArray cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
            "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        const auto blok_bitir = [&] {
            // With an exact multiple of 100 entries the last call finds nothing pending and must
            // not write an empty block.
            if (adet > 0) {
                cmap += QByteArray::number(adet) + " beginbfchar\n" + eslesmeler + "endbfchar\n";
            }
            eslesmeler.clear();
            adet = 0;
        };
        for (int g = 1; g < y.glif_sayisi; ++g) {
            const char32_t c = y.harfler[static_cast<std::size_t>(g)];
            if (!kullanilan[static_cast<std::size_t>(g)] || c == 0) {
                continue;
            }
            eslesmeler += '<';
            onaltilik4(eslesmeler, static_cast<quint32>(g));
            eslesmeler += "> <";
            // A character beyond the basic plane is written as its surrogate pair: U+1F600 gives
            // D83DDE00.
            for (const QChar k : QString::fromUcs4(&c, 1)) {
                onaltilik4(eslesmeler, k.unicode());
            }
            eslesmeler += ">\n";
            // A block of the character map may hold at most 100 entries.
            if (++adet == 100) {
                blok_bitir();
            }
        }
        blok_bitir();
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        akis_yaz(harita, {}, sikistir(cmap, 6));
        return yazi_tipi;
    }
};

PdfYazici::PdfYazici(const QSizeF& sayfa, const QString& baslik, const QString& yapan) : d_(new Ic) {
    d_->sayfa = sayfa;
    d_->baslik = baslik;
    d_->yapan = yapan;
    // The four high bytes in the comment mark the file as binary for programs that would otherwise
    // treat it as text.
    d_->dosya = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // These numbers are fixed in advance, so pages can refer to objects 2 and 3 long before bitir
    // writes them.
    for (int k = 0; k < 4; ++k) {
        d_->nesne_ayir(); // 1 catalog, 2 page tree, 3 resources, 4 document information
    }
}

PdfYazici::~PdfYazici() = default;

// Uses up the page: it is closed and its glyph marks are taken over. The page size is the
// writer's, so the content of a page made with another height would sit shifted vertically.
void PdfYazici::sayfa_ekle(PdfSayfasi&& sayfa) {
    Ic& d = *d_;
    sayfa.kapat();
    const int akis = d.nesne_ayir();
    d.akis_yaz(akis, {}, sayfa.d_->icerik);
    const int s = d.nesne_ayir();
    QByteArray g = "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
    sayi_bosluk(g, d.sayfa.width());
    sayi(g, d.sayfa.height());
    g += "] /Contents " + QByteArray::number(akis) + " 0 R >>";
    d.nesne_yaz(s, g);
    d.sayfa_nesneleri.push_back(s);
    for (auto& [_, yuz] : sayfa.d_->kullanim) {
        auto it = d.yuzler.find(yuz.first->ad);
        if (it == d.yuzler.end()) {
            d.yuzler.emplace(yuz.first->ad, std::move(yuz));
            continue;
        }
        // The face is already known from an earlier page, so the marks are combined: a glyph is
        // embedded if any page used it.
        std::vector<char>& hepsi = it->second.second;
        for (std::size_t k = 0; k < hepsi.size() && k < yuz.second.size(); ++k) {
            hepsi[k] = static_cast<char>(hepsi[k] | yuz.second[k]);
        }
    }
    sayfa.d_->kullanim.clear();
}

QByteArray PdfYazici::bitir() {
    Ic& d = *d_;
    // A document without pages gets one blank page, so the page tree is not empty.
    if (d.sayfa_nesneleri.empty()) {
        sayfa_ekle(PdfSayfasi(d.sayfa.height()));
    }
    QByteArray kaynak = "<< /ProcSet [/PDF /Text] /Font << ";
    for (auto& [ad, yuz] : d.yuzler) {
        // Written only now, because each page could still add glyphs to a face.
        const int no = d.yuz_yaz(*yuz.first, yuz.second);
        kaynak += '/' + ad + ' ' + QByteArray::number(no) + " 0 R ";
    }
    kaynak += ">> >>";
    d.nesne_yaz(3, kaynak);
    QByteArray cocuklar;
    for (const int s : d.sayfa_nesneleri) {
        cocuklar += QByteArray::number(s) + " 0 R ";
    }
    d.nesne_yaz(2, "<< /Type /Pages /Kids [" + cocuklar.trimmed() + "] /Count " +
                       QByteArray::number(static_cast<qsizetype>(d.sayfa_nesneleri.size())) + " >>");
    d.nesne_yaz(1, "<< /Type /Catalog /Pages 2 0 R >>");
    const QDateTime simdi = saat().simdi();
    // Minutes from UTC; the sign is written apart, so hours and minutes use absolute values: 180
    // gives +03'00' and -210 gives -03'30'.
    const int fark = simdi.offsetFromUtc() / 60;
    QByteArray tarih = "(D:" + simdi.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (fark == 0) {
        tarih += 'Z';
    } else {
        tarih += fark > 0 ? '+' : '-';
        tarih += QByteArray::number(std::abs(fark) / 60).rightJustified(2, '0') + '\'' +
                 QByteArray::number(std::abs(fark) % 60).rightJustified(2, '0') + '\'';
    }
    tarih += ')';
    d.nesne_yaz(4, "<< /Title " + metin_dizgesi(d.baslik) + " /Creator " + metin_dizgesi(d.yapan) +
                       " /Producer " + metin_dizgesi(d.yapan) + " /CreationDate " + tarih + " >>");
    // Taken before the table is appended, as startxref must point to its first byte.
    const qsizetype xref = d.dosya.size();
    QByteArray x = "xref\n0 " + QByteArray::number(static_cast<qsizetype>(d.yerler.size())) +
                   "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < d.yerler.size(); ++i) {
        // Each entry must be exactly 20 bytes, including the blank before the line end, because
        // readers compute an entry's place from its number.
        x += QByteArray::number(d.yerler[i]).rightJustified(10, '0') + " 00000 n \n";
    }
    // Hashes everything before the cross-reference table. Both halves of the identifier are equal,
    // as for a newly created file.
    const QByteArray kimlik = QCryptographicHash::hash(d.dosya, QCryptographicHash::Md5).toHex();
    x += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(d.yerler.size())) +
         " /Root 1 0 R /Info 4 0 R /ID [<" + kimlik + "> <" + kimlik + ">] >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
    d.dosya += x;
    // The buffer is moved out, so bitir ends the writer's use and is meant to be called once.
    return std::move(d.dosya);
}

} // namespace mirvelta::udf
