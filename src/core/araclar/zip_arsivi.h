#pragma once
// ZipArsivi: a zip archive held in memory (UDF documents, Word documents).
//
// An archive is read whole into memory from a file or from bytes; members are read by name with a size
// limit; members are replaced or added; kaydet() writes the result through the atomic writer, so a failed
// write keeps the earlier file. Members that were not replaced keep their stored (compressed) bytes
// exactly as they were read: a filled Word document differs from its template only in the parts the
// filler rewrote. Replaced and added members are deflated.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace mirvelta {

class ZipArsivi {
public:
    // Largest archive file ac() reads into memory (256 MiB).
    static constexpr qint64 ARSIV_UST_SINIRI = qint64(256) * 1024 * 1024;

    // How opening failed, so each caller can word its own message.
    enum class AcmaHatasi { Yok, Bulunamadi, Okunamadi, ZipDegil, CokBuyuk };

    ZipArsivi(); // an empty archive
    ~ZipArsivi();
    ZipArsivi(ZipArsivi&&) noexcept;
    ZipArsivi& operator=(ZipArsivi&&) noexcept;
    ZipArsivi(const ZipArsivi&) = delete;
    ZipArsivi& operator=(const ZipArsivi&) = delete;

    // Reads the archive file at yol (at most ARSIV_UST_SINIRI bytes). On failure the archive is empty,
    // `hata` holds the reason and `tur` (when given) its kind.
    bool ac(const QString& yol, QString* hata, AcmaHatasi* tur = nullptr);
    // The same for an archive already in memory.
    bool baytlardan_ac(const QByteArray& baytlar, QString* hata, AcmaHatasi* tur = nullptr);

    // Member names in archive order (replaced members keep their place, added ones come last).
    QStringList uyeler() const;
    bool uye_var(const QString& ad) const;

    // The uncompressed content of member `ad`, refused when it is larger than `ust_sinir` bytes (the
    // stored size is checked first, then the bytes actually read). `sinir_asildi` tells that case apart.
    bool oku(const QString& ad, QByteArray* veri, QString* hata, qint64 ust_sinir,
             bool* sinir_asildi = nullptr) const;

    // Replaces member `ad` with `veri`, or adds it when the archive has no such member.
    bool yaz(const QString& ad, const QByteArray& veri, QString* hata);

    // The whole archive as bytes: the unchanged members copied as stored, the others deflated.
    bool baytlar(QByteArray* cikti, QString* hata) const;

    // Writes baytlar() to `hedef` through atomik_yaz; `denetim` is handed to it (tests fail the write
    // part-way with it).
    bool kaydet(const QString& hedef, QString* hata,
                const std::function<bool(qint64, qint64)>& denetim = {}) const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

} // namespace mirvelta
