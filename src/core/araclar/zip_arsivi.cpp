/*
 * Holds a zip archive in memory through libzip and lays changes over it without touching the bytes
 * that were read. ac() loads a file and passes its bytes to baytlardan_ac(), which opens a
 * read-only libzip view on them; yaz() just collects new contents by name, and lookups check that
 * collection before the view. baytlar() merges both into a fresh archive, and kaydet() hands the
 * result to the atomic writer. The view points into the stored bytes, so both sit in one heap
 * object that keeps its address when the archive is moved.
 */
#include "zip_arsivi.h"

#include "core/araclar/atomik_yazici.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zipconf.h>

#include <utility>
#include <vector>

namespace mirvelta {

namespace {

QString zip_hatasi(zip_error_t* hata) {
    return QString::fromUtf8(zip_error_strerror(hata));
}

// Discards instead of closing: zip_discard drops the handle without writing, so an early return
// while an archive is being built produces no output.
struct ZipKapat {
    void operator()(zip_t* z) const {
        if (z) {
            zip_discard(z);
        }
    }
};
using ZipTutucu = std::unique_ptr<zip_t, ZipKapat>;

// An archive over `baytlar` (which must outlive it). `yazilabilir`: changes are written back into the
// source's own buffer at zip_close, `kaynak` receives that source (kept alive for the reading back).
zip_t* bellekten_ac(const QByteArray& baytlar, bool yazilabilir, zip_source_t** kaynak, QString* hata,
                    int* kod_cikti = nullptr) {
    // z collects the errors of both steps and is finished on each path out. The buffer source
    // neither copies nor frees the bytes (the 0 argument), hence the lifetime rule above.
    zip_error_t z;
    zip_error_init(&z);
    zip_source_t* src = zip_source_buffer_create(baytlar.isEmpty() ? nullptr : baytlar.constData(),
                                                 static_cast<zip_uint64_t>(baytlar.size()), 0, &z);
    if (!src) {
        *hata = QStringLiteral("Zip arşivi hazırlanamadı: %1").arg(zip_hatasi(&z));
        zip_error_fini(&z);
        return nullptr;
    }
    // ZIP_CREATE and ZIP_TRUNCATE start a new archive and apply to an empty buffer opened for
    // writing. Plain reading takes ZIP_RDONLY, so nothing done through that handle can alter the
    // source.
    const int bayrak = yazilabilir ? (baytlar.isEmpty() ? ZIP_CREATE | ZIP_TRUNCATE : 0) : ZIP_RDONLY;
    zip_t* arsiv = zip_open_from_source(src, bayrak, &z);
    if (!arsiv) {
        if (kod_cikti) {
            *kod_cikti = zip_error_code_zip(&z);
        }
        *hata = zip_hatasi(&z);
        zip_error_fini(&z);
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it.
        zip_source_free(src);
        return nullptr;
    }
    zip_error_fini(&z);
    if (kaynak) {
        // The extra reference keeps the source alive when zip_close frees the archive together
        // with its own reference. Whoever receives `kaynak` must give it back with
        // zip_source_free.
        zip_source_keep(src);
        *kaynak = src;
    }
    return arsiv;
}

// Measures the source by seeking to its end, then reads it in one call; a short read counts as
// failure, and 0 bytes give an empty array without a read. Call it after zip_close has committed
// the archive, because the new content reaches the source there.
bool kaynaktan_oku(zip_source_t* src, QByteArray* cikti) {
    bool okundu = zip_source_open(src) == 0;
    if (!okundu) {
        return false;
    }
    okundu = zip_source_seek(src, 0, SEEK_END) == 0;
    const zip_int64_t boyut = okundu ? zip_source_tell(src) : -1;
    okundu = boyut >= 0 && zip_source_seek(src, 0, SEEK_SET) == 0;
    if (okundu) {
        cikti->resize(static_cast<qsizetype>(boyut));
        okundu = boyut == 0 ||
                 zip_source_read(src, cikti->data(), static_cast<zip_uint64_t>(boyut)) == boyut;
    }
    zip_source_close(src);
    return okundu;
}

} // namespace

// The order of the fields matters: they are destroyed in reverse, so okuyucu is discarded while
// the bytes in kaynak still exist. Do not change kaynak while okuyucu is open, since a reallocated
// buffer would leave the view pointing at freed memory.
struct ZipArsivi::Ic {
    QByteArray kaynak; // the archive as read; empty for a new archive
    ZipTutucu okuyucu; // read-only view over `kaynak`
    // Replaced or added members, in the order they were first written.
    std::vector<std::pair<QString, QByteArray>> yeni;

    // The returned pointer goes into `yeni` and holds until the next yaz(), which may move the
    // entries. yaz() keeps the names unique, so the first hit is the only one.
    const QByteArray* yeni_uye(const QString& ad) const {
        for (const auto& [a, v] : yeni) {
            if (a == ad) {
                return &v;
            }
        }
        return nullptr;
    }
    // Index in the archive as read, or -1 when there is no archive or no such name. A replaced
    // member still has its old index here, so callers ask yeni_uye() first.
    zip_int64_t sira(const QString& ad) const {
        if (!okuyucu) {
            return -1;
        }
        return zip_name_locate(okuyucu.get(), ad.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    }
};

ZipArsivi::ZipArsivi() : ic_(std::make_unique<Ic>()) {}
ZipArsivi::~ZipArsivi() = default;
// Moving hands over the Ic pointer and leaves the source without one, so a moved-from archive must
// be assigned or opened again before its members are used.
ZipArsivi::ZipArsivi(ZipArsivi&&) noexcept = default;
ZipArsivi& ZipArsivi::operator=(ZipArsivi&&) noexcept = default;

// Starts from an empty archive, so a failure at any step leaves nothing of an earlier file, and
// changes not yet saved are dropped. On success it is baytlardan_ac() that sets `tur` to Yok.
bool ZipArsivi::ac(const QString& yol, QString* hata, AcmaHatasi* tur) {
    *this = ZipArsivi();
    auto basarisiz = [&](AcmaHatasi t, const QString& metin) {
        if (tur) {
            *tur = t;
        }
        *hata = metin;
        return false;
    };
    const QFileInfo bilgi(yol);
    if (!bilgi.exists() || !bilgi.isFile()) {
        return basarisiz(AcmaHatasi::Bulunamadi, QStringLiteral("Dosya bulunamadı: %1").arg(yol));
    }
    // A file of exactly 268435456 bytes passes; one byte more is refused before anything is read.
    if (bilgi.size() > ARSIV_UST_SINIRI) {
        return basarisiz(AcmaHatasi::CokBuyuk,
                         QStringLiteral("Dosya 256 MiB sınırını aşıyor: %1").arg(yol));
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        return basarisiz(AcmaHatasi::Okunamadi,
                         QStringLiteral("Dosya açılamadı: %1 (%2)").arg(yol, f.errorString()));
    }
    // The size on disk may change while reading: read one byte past the limit at most.
    QByteArray baytlar = f.read(ARSIV_UST_SINIRI + 1);
    if (baytlar.size() > ARSIV_UST_SINIRI) {
        return basarisiz(AcmaHatasi::CokBuyuk,
                         QStringLiteral("Dosya 256 MiB sınırını aşıyor: %1").arg(yol));
    }
    // read() returns what it got before an error, so a short result has to be caught here, before
    // the bytes are parsed as an archive.
    if (f.error() != QFileDevice::NoError) {
        return basarisiz(AcmaHatasi::Okunamadi,
                         QStringLiteral("Dosya okunamadı: %1 (%2)").arg(yol, f.errorString()));
    }
    QString ic_hata;
    if (!baytlardan_ac(baytlar, &ic_hata, tur)) {
        *hata = QStringLiteral("%1: %2").arg(ic_hata, yol);
        return false;
    }
    return true;
}

// Builds the new state aside and swaps it in once the view is open. On failure the object becomes
// an empty archive instead of keeping its old content; pending changes are gone in both cases.
bool ZipArsivi::baytlardan_ac(const QByteArray& baytlar, QString* hata, AcmaHatasi* tur) {
    auto yeni_ic = std::make_unique<Ic>();
    yeni_ic->kaynak = baytlar;
    if (tur) {
        *tur = AcmaHatasi::Yok;
    }
    int kod = 0;
    QString ic_hata;
    // The view must open over the copy in yeni_ic, not over the parameter, because that copy lives
    // as long as the view does.
    zip_t* z = bellekten_ac(yeni_ic->kaynak, false, nullptr, &ic_hata, &kod);
    if (!z) {
        ic_ = std::make_unique<Ic>();
        // kod stays 0 when the failure came before the open, which then reads as Okunamadi unless
        // the bytes were empty.
        const bool zip_degil = kod == ZIP_ER_NOZIP || kod == ZIP_ER_INCONS || baytlar.isEmpty();
        if (tur) {
            *tur = zip_degil ? AcmaHatasi::ZipDegil : AcmaHatasi::Okunamadi;
        }
        *hata = zip_degil ? QStringLiteral("Zip arşivi okunamadı")
                          : QStringLiteral("Zip arşivi açılamadı (%1)").arg(ic_hata);
        return false;
    }
    yeni_ic->okuyucu.reset(z);
    ic_ = std::move(yeni_ic);
    return true;
}

QStringList ZipArsivi::uyeler() const {
    QStringList adlar;
    if (ic_->okuyucu) {
        const zip_int64_t n = zip_get_num_entries(ic_->okuyucu.get(), 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* ad = zip_get_name(ic_->okuyucu.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (ad) {
                adlar << QString::fromUtf8(ad);
            }
        }
    }
    // Replaced members are already listed from the read archive, so only new names are appended:
    // members a, b with pending b, c give a, b, c.
    for (const auto& [a, v] : ic_->yeni) {
        if (!adlar.contains(a)) {
            adlar << a;
        }
    }
    return adlar;
}

bool ZipArsivi::uye_var(const QString& ad) const {
    return ic_->yeni_uye(ad) != nullptr || ic_->sira(ad) >= 0;
}

bool ZipArsivi::oku(const QString& ad, QByteArray* veri, QString* hata, qint64 ust_sinir,
                    bool* sinir_asildi) const {
    if (sinir_asildi) {
        *sinir_asildi = false;
    }
    auto sinirda = [&]() {
        if (sinir_asildi) {
            *sinir_asildi = true;
        }
        *hata = QStringLiteral("%1 bölümü boyut sınırını aşıyor").arg(ad);
        return false;
    };
    // Pending content wins over the read archive, so a member reads back as it was last written,
    // under the same size limit.
    if (const QByteArray* y = ic_->yeni_uye(ad)) {
        if (y->size() > ust_sinir) {
            return sinirda();
        }
        *veri = *y;
        return true;
    }
    const zip_int64_t sira = ic_->sira(ad);
    if (sira < 0) {
        *hata = QStringLiteral("%1 bölümü bulunamadı").arg(ad);
        return false;
    }
    zip_t* z = ic_->okuyucu.get();
    zip_stat_t st;
    zip_stat_init(&st);
    // A stated size above the limit is refused without decompressing anything. A failed stat is
    // not an error here, since the loop below enforces the limit by itself.
    if (zip_stat_index(z, static_cast<zip_uint64_t>(sira), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > static_cast<zip_uint64_t>(ust_sinir)) {
        return sinirda();
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> uye(
        zip_fopen_index(z, static_cast<zip_uint64_t>(sira), 0), zip_fclose);
    if (!uye) {
        *hata = QStringLiteral("%1 bölümü açılamadı (%2)").arg(ad, zip_hatasi(zip_get_error(z)));
        return false;
    }
    // The stored size may lie: read in pieces and stop one byte past the limit.
    QByteArray okunan;
    char parca[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(uye.get(), parca, sizeof parca);
        // libzip also reports a checksum mismatch as a negative count, at the end of the data.
        // That is why `veri` is filled after the loop: on failure the caller's array stays as it
        // was.
        if (n < 0) {
            *hata = QStringLiteral("Arşiv bozuk, %1 bölümü okunamadı (%2)")
                        .arg(ad, zip_hatasi(zip_file_get_error(uye.get())));
            return false;
        }
        if (n == 0) {
            break;
        }
        // Checked before appending, so okunan does not outgrow the limit: with a limit of 100000,
        // a first piece of 65536 is kept and a second full piece (131072 in all) is refused.
        if (okunan.size() + n > ust_sinir) {
            return sinirda();
        }
        okunan.append(parca, static_cast<qsizetype>(n));
    }
    *veri = std::move(okunan);
    return true;
}

bool ZipArsivi::yaz(const QString& ad, const QByteArray& veri, QString* hata) {
    // ".." is compared with whole path segments: "word/../x.xml" is refused, while "a..b.xml"
    // passes.
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('/')) || ad.contains(QLatin1Char('\\')) ||
        ad.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        *hata = QStringLiteral("Geçersiz arşiv bölümü adı: %1").arg(ad);
        return false;
    }
    for (auto& [a, v] : ic_->yeni) {
        if (a == ad) {
            // The entry keeps its position, so writing a member twice does not change the order of
            // added members.
            v = veri;
            return true;
        }
    }
    ic_->yeni.emplace_back(ad, veri);
    return true;
}

bool ZipArsivi::baytlar(QByteArray* cikti, QString* hata) const {
    if (ic_->yeni.empty() && !ic_->kaynak.isEmpty()) {
        *cikti = ic_->kaynak; // nothing changed: the archive as it was read
        return true;
    }
    // A new archive in memory: every member that was not replaced is copied from the read archive with
    // its stored (compressed) bytes, the replaced and added ones are deflated.
    zip_source_t* src = nullptr;
    QString ic_hata;
    // Declared before z so that it outlives the archive opened over it.
    const QByteArray bos;
    ZipTutucu z(bellekten_ac(bos, true, &src, &ic_hata));
    if (!z) {
        *hata = QStringLiteral("Zip arşivi hazırlanamadı: %1").arg(ic_hata);
        return false;
    }
    // Gives back the extra reference taken in bellekten_ac() on each return below.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> src_tutucu(src, zip_source_free);
    const auto basarisiz = [&]() {
        *hata = QStringLiteral("Zip arşivi hazırlanamadı: %1").arg(zip_hatasi(zip_get_error(z.get())));
        return false;
    };
    // libzip reads `veri` at zip_close, not here, so the content must stay in place until then;
    // the calls below pass entries of `yeni`, which do. A successful zip_file_add takes over uye,
    // a failed one leaves it to be freed here.
    const auto ekle = [&](const QString& ad, const QByteArray& veri) {
        zip_source_t* uye = zip_source_buffer(z.get(), veri.isEmpty() ? "" : veri.constData(),
                                              static_cast<zip_uint64_t>(veri.size()), 0);
        const zip_int64_t sira = uye ? zip_file_add(z.get(), ad.toUtf8().constData(), uye, ZIP_FL_ENC_UTF_8) : -1;
        if (sira < 0) {
            if (uye) {
                zip_source_free(uye);
            }
            return false;
        }
        return zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(sira), ZIP_CM_DEFLATE, 0) == 0;
    };
    // Marks the pending entries that took the place of a read member; the last loop appends the
    // others.
    std::vector<bool> yazildi(ic_->yeni.size(), false);
    if (ic_->okuyucu) {
        zip_t* okur = ic_->okuyucu.get();
        const zip_int64_t n = zip_get_num_entries(okur, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const zip_uint64_t ui = static_cast<zip_uint64_t>(i);
            // Two forms of one name: the decoded one is compared with the pending names, the raw
            // bytes go into the copy so that a name in an older encoding is not rewritten.
            const char* ham_ad = zip_get_name(okur, ui, ZIP_FL_ENC_RAW);
            const char* ad8 = zip_get_name(okur, ui, ZIP_FL_ENC_GUESS);
            if (!ham_ad || !ad8) {
                return basarisiz();
            }
            const QString ad = QString::fromUtf8(ad8);
            bool degisti = false;
            for (size_t k = 0; k < ic_->yeni.size(); ++k) {
                if (ic_->yeni[k].first == ad) {
                    if (!ekle(ad, ic_->yeni[k].second)) {
                        return basarisiz();
                    }
                    yazildi[k] = true;
                    degisti = true;
                }
            }
            if (degisti) {
                continue;
            }
#if LIBZIP_VERSION_MAJOR > 1 || (LIBZIP_VERSION_MAJOR == 1 && LIBZIP_VERSION_MINOR >= 8)
            // Both calls take the whole member (from 0, length -1) in compressed form. The first
            // is used from libzip 1.8 on, the second, which also wants the target archive, for 1.7
            // and older.
            zip_source_t* uye = zip_source_zip_create(okur, ui, ZIP_FL_COMPRESSED, 0, -1, nullptr);
#else
            zip_source_t* uye = zip_source_zip(z.get(), okur, ui, ZIP_FL_COMPRESSED, 0, -1);
#endif
            if (!uye) {
                return basarisiz();
            }
            const zip_int64_t sira = zip_file_add(z.get(), ham_ad, uye, ZIP_FL_ENC_RAW);
            if (sira < 0) {
                zip_source_free(uye);
                return basarisiz();
            }
            zip_stat_t st;
            // A field of st counts only when its bit in st.valid is set; the method and the
            // modification time are carried over under that condition.
            zip_stat_init(&st);
            if (zip_stat_index(okur, ui, 0, &st) == 0) {
                // The member keeps its method, so its stored bytes go in as they are.
                if ((st.valid & ZIP_STAT_COMP_METHOD) &&
                    zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(sira), st.comp_method, 0) != 0) {
                    return basarisiz();
                }
                if (st.valid & ZIP_STAT_MTIME) {
                    zip_file_set_mtime(z.get(), static_cast<zip_uint64_t>(sira), st.mtime, 0);
                }
            }
        }
    }
    for (size_t k = 0; k < ic_->yeni.size(); ++k) {
        if (!yazildi[k] && !ekle(ic_->yeni[k].first, ic_->yeni[k].second)) {
            return basarisiz();
        }
    }
    // The member data is read and compressed here. On failure the handle stays valid, so its error
    // can be reported and z discards it; on success it is already freed, and z must let go of it
    // to avoid a second free.
    if (zip_close(z.get()) != 0) {
        return basarisiz();
    }
    (void)z.release(); // closed
    QByteArray sonuc;
    if (!kaynaktan_oku(src, &sonuc)) {
        *hata = QStringLiteral("Zip arşivi hazırlanamadı.");
        return false;
    }
    *cikti = std::move(sonuc);
    return true;
}

bool ZipArsivi::kaydet(const QString& hedef, QString* hata,
                       const std::function<bool(qint64, qint64)>& denetim) const {
    // The whole archive is built before the target is touched, so a failure in baytlar() leaves
    // `hedef` as it was.
    QByteArray b;
    if (!baytlar(&b, hata)) {
        return false;
    }
    QString yazma_hatasi;
    if (!atomik_yaz(hedef, b, &yazma_hatasi, denetim)) {
        *hata = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(hedef, yazma_hatasi);
        return false;
    }
    return true;
}

} // namespace mirvelta
