/*
 * Keeps the case folders on disk: builds their paths, makes them, copies documents into them,
 * finds them again by name, and moves or deletes them. Creation and lookup both clean the case
 * number with temizle_ham, so a folder made for a number is found by that number later. Opening,
 * closing and deleting start from _klasor_bul_path, which looks in the mode folder and then in its
 * closed-files folder. Nothing is remembered between calls; the disk is read anew, so link and
 * folder checks stand close to the step they protect. Failures come back as empty values, flags or
 * message texts.
 */
#include "arsiv.h"

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/saat.h"
#include "atomik_yazici.h"
#include "hata_kutusu.h"

#include "core/platform/platform.h"
#include "core/sabitler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace mirvelta {

namespace {

// This folder lies inside the mode folder, next to the open case folders. The search for open
// cases and klasor_sil therefore have to leave this name out.
const QString KAPALI_KLASOR_ADI = QStringLiteral("KAPALI_DOSYALAR");

// Converts through Qt instead of by hand, so names with Turkish letters reach the std::filesystem
// calls in the platform's own form.
fs::path yol(const QString& s) {
    return QFileInfo(s).filesystemFilePath();
}

// The text of an error code comes as narrow bytes, which are read here in the local encoding.
QString hata_metni(const std::error_code& ec) {
    return QString::fromLocal8Bit(ec.message().c_str());
}

// The cleaning rule without the final fallback: may give empty text.
QString temizle_ham(const QString& metin) {
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) {
        // Both separators are replaced, not dropped, so the parts of a number stay apart:
        // "2024/15" becomes "2024-15", while dropping would give "202415".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            s.append(QLatin1Char('-'));
        } else if (QStringLiteral(":*?\"<>|").contains(c) || c.category() == QChar::Other_Control) {
            continue;
        } else {
            s.append(c);
        }
    }
    // Trimming comes after the removal, because a dropped character can uncover a blank: "* 12"
    // first becomes " 12" and then "12".
    s = s.trimmed();
    // Joined to a folder path, these two would name the folder itself or its parent. The test runs
    // on the cleaned text, so "*.." is caught as well.
    if (s == QLatin1String(".") || s == QLatin1String("..")) {
        return {};
    }
    return s;
}

// A mode text that merely contains the word counts as mediation. Whatever does not contain it, an
// empty text included, falls to the other archive in get_ana_klasor.
bool arabuluculuk_mu(const QString& mod) {
    return mod.contains(MOD_ARABULUCULUK);
}

// Whether `yol` names something on disk, a dangling link included.
bool var_mi(const QString& s) {
    std::error_code ec;
    // symlink_status looks at the entry itself; fs::status would follow a dangling link and report
    // that nothing is there, and the name would wrongly seem free.
    return fs::exists(fs::symlink_status(yol(s), ec));
}

// Whether `s` is a folder itself: not a link, not a junction, not a file.
bool gercek_klasor(const QString& s) {
    std::error_code ec;
    const fs::file_status durum = fs::symlink_status(yol(s), ec);
    // A missing path also ends here, since it is no directory; callers that must tell "missing"
    // from "a link or a file" ask var_mi as well.
    if (ec || fs::is_symlink(durum) || !fs::is_directory(durum)) {
        return false;
    }
    const QFileInfo bilgi(s);
    // Qt is asked too because a Windows junction need not show up as a symbolic link in the
    // standard library's status.
    return !bilgi.isSymLink() && !bilgi.isJunction();
}

// Whether `s` names a link (or a junction), a dangling one included.
bool baglanti_mi(const QString& s) {
    // Not the opposite of gercek_klasor: a missing path and a plain file give false in both. That
    // is why klasor_olustur can use it before the folder exists.
    std::error_code ec;
    const fs::file_status durum = fs::symlink_status(yol(s), ec);
    const QFileInfo bilgi(s);
    return (!ec && fs::is_symlink(durum)) || bilgi.isSymLink() || bilgi.isJunction();
}

QString baglanti_metni(const QString& s) {
    return QDir::toNativeSeparators(s) + QStringLiteral(" gerçek bir klasör değil (bir bağlantı ya da dosya).");
}

std::optional<QString> klasorde_ara(const QString& klasor, const QString& temiz_no, bool kapaliyi_atla) {
    // A mode or closed-files folder that is a link is never entered: the archive stays where it is.
    if (!gercek_klasor(klasor)) {
        return std::nullopt;
    }
    // Hidden and system entries are listed so that a case folder with such an attribute is still
    // found. Links to folders can be in the list too, so a caller that changes the result has to
    // test it with gercek_klasor. Without sorting, the file system's order decides which of two
    // matching folders is returned.
    const QFileInfoList girdiler = QDir(klasor).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& g : girdiler) {
        const QString ad = g.fileName();
        if (kapaliyi_atla && ad == KAPALI_KLASOR_ADI) {
            continue;
        }
        // The " -" after the number keeps longer numbers apart: "2024-1" finds "2024-1 - Genel"
        // but not "2024-15 - Genel". klasor_numaraya_ait applies the same rule, and the two must
        // change together.
        if (ad == temiz_no || ad.startsWith(temiz_no + QStringLiteral(" -"))) {
            return QDir(klasor).filePath(ad);
        }
    }
    return std::nullopt;
}

// Moves a folder; across file systems by copying and then removing the original.
bool tasi(const fs::path& kaynak, const fs::path& hedef, std::error_code& ec) {
    fs::rename(kaynak, hedef, ec);
    // Only a move between file systems goes on to the copy; success and other errors are final
    // here, with the reason in `ec`.
    if (!ec || ec != std::errc::cross_device_link) {
        return !ec;
    }
    ec.clear();
    // Links inside the folder are copied as links, so nothing from outside the case folder is
    // pulled into the archive.
    fs::copy(kaynak, hedef, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        // The clean-up has its own error code, so `ec` still holds the reason the copy failed.
        std::error_code yoksay;
        fs::remove_all(hedef, yoksay);
        return false;
    }
    // The original is removed only after the whole copy has succeeded.
    fs::remove_all(kaynak, ec);
    return !ec;
}

// Copies a file through the atomic writer, with its permissions and its access and modification times:
// the copy appears under its name whole or not at all (a full disk leaves nothing behind).
bool zamanlariyla_kopyala(const QFileInfo& kaynak, const QString& hedef, QString* hata) {
    QFile girdi(kaynak.absoluteFilePath());
    if (!girdi.open(QIODevice::ReadOnly)) {
        *hata = girdi.errorString();
        return false;
    }
    // The source's permissions count only when the target does not exist yet; AtomikYazici keeps
    // those of an existing target.
    AtomikYazici yazici(hedef, kaynak.permissions());
    if (!yazici.ac()) {
        *hata = yazici.hata();
        return false;
    }
    QByteArray blok;
    while (!girdi.atEnd()) {
        // Reading in blocks of 1 MiB keeps memory use small for large documents.
        blok = girdi.read(1024 * 1024);
        // A failed read can look like a short or empty block, so the error is checked before the
        // block is written or taken as the end.
        if (girdi.error() != QFileDevice::NoError) {
            *hata = girdi.errorString();
            yazici.vazgec();
            return false;
        }
        // Ends the loop when nothing more comes although the end was not reported; otherwise it
        // could run forever.
        if (blok.isEmpty()) {
            break;
        }
        if (!yazici.yaz(blok)) {
            *hata = yazici.hata();
            return false;
        }
    }
    if (!yazici.tamamla()) {
        *hata = yazici.hata();
        return false;
    }
    // The times are set after the copy is in place, since writing would change them again. Append
    // mode opens the file without emptying it. If this step fails, the copy still counts as
    // successful.
    QFile kopyalanan(hedef);
    if (kopyalanan.open(QIODevice::Append)) {
        kopyalanan.setFileTime(kaynak.lastRead(), QFileDevice::FileAccessTime);
        kopyalanan.setFileTime(kaynak.lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

// "ad (n).uzanti" for n >= 2, "ad.uzanti" for n = 1.
QString numarali_ad(const QString& ad, int n) {
    if (n <= 1) {
        return ad;
    }
    // Only the last dot counts, so "a.tar.gz" with n = 2 becomes "a.tar (2).gz".
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    const QString ek = QStringLiteral(" (%1)").arg(n);
    // No dot at all, or only a leading one, means there is no extension to keep last: ".notlar"
    // becomes ".notlar (2)".
    if (nokta <= 0) {
        return ad + ek;
    }
    return ad.left(nokta) + ek + ad.mid(nokta);
}

} // namespace

void ArchiveManager::hata_gosterici_ayarla(HataGosterici gosterici) {
    hata_kutusu_ayarla(std::move(gosterici));
}

// Adds the fallback that temizle_ham lacks. Code that picks a case folder uses temizle_ham
// instead, because a shared "Bilinmeyen" would bring different cases together in one folder.
QString ArchiveManager::_temizle(const QString& metin) {
    const QString s = temizle_ham(metin);
    return s.isEmpty() ? QStringLiteral("Bilinmeyen") : s;
}

std::optional<QString> ArchiveManager::numara_hatasi(const QString& dosya_no) {
    // "12*" passes because "12" is left of it, while "*?" gets the message. An empty number gets
    // none here, although klasor_olustur refuses it as well.
    if (dosya_no.isEmpty() || !temizle_ham(dosya_no).isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("Dosya numarası \"%1\" kullanılamaz: bu numaradan dosyanın klasörüne ad "
                          "çıkmıyor. Numara en az bir harf ya da rakam içermelidir.")
        .arg(dosya_no);
}

QString ArchiveManager::get_ana_klasor(const QString& mod) {
    return mod_arsivi(arabuluculuk_mu(mod) ? CalismaModu::Arabuluculuk : CalismaModu::Uzlastirma);
}

QString ArchiveManager::get_kapali_klasor(const QString& mod) {
    return QDir(get_ana_klasor(mod)).filePath(KAPALI_KLASOR_ADI);
}

// klasor_sil uses this to ask whether another case would find the same folder.
bool ArchiveManager::klasor_numaraya_ait(const QString& klasor_adi, const QString& dosya_no) {
    const QString temiz = temizle_ham(dosya_no);
    // Without this test an empty number would match any folder whose name begins with " -".
    if (temiz.isEmpty()) {
        return false;
    }
    return klasor_adi == temiz || klasor_adi.startsWith(temiz + QStringLiteral(" -"));
}

QString ArchiveManager::zaman_eki(const QDateTime& zaman) {
    // The suffix is exact only to the minute, so two closings in the same minute get the same one;
    // dosyayi_kapat_ve_tasi then counts on.
    return QStringLiteral("_") + zaman.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

std::optional<QString> ArchiveManager::klasor_olustur(const QString& dosya_no, const QString& ofis_veya_buro,
                                                      const QString& kaynak_dosya_yolu, const QString& mod) {
    const QString kok = get_ana_klasor(mod.isEmpty() ? MOD_UZLASTIRMA : mod);
    // Tested before isDir(), which follows links and would accept a link to a folder as the mode
    // folder.
    if (baglanti_mi(kok)) {
        qWarning().noquote() << QStringLiteral("Klasör oluşturma hatası: ") + baglanti_metni(kok);
        return std::nullopt;
    }
    if (!QFileInfo(kok).isDir()) {
        std::error_code ec;
        fs::create_directories(yol(kok), ec);
        if (ec || !QFileInfo(kok).isDir()) {
            // The call can end without an error code while the path is still no folder; a code is
            // set so that the message has a reason.
            if (!ec) {
                ec = std::make_error_code(std::errc::not_a_directory);
            }
            qWarning().noquote() << QStringLiteral("Klasör oluşturma hatası: ") + hata_metni(ec);
            return std::nullopt;
        }
    }

    const QString no = temizle_ham(dosya_no);
    if (no.isEmpty()) {
        // A number that cleans to nothing names no folder of its own; two such cases must never share one.
        qWarning().noquote() << QStringLiteral("Klasör oluşturulmadı: dosya numarası klasör adı olamaz: '") +
                                    dosya_no + QLatin1Char('\'');
        return std::nullopt;
    }
    // Unlike the number, the office is not needed to find the folder, so an office that cleans to
    // nothing gets a fixed word instead of stopping the creation.
    QString ofis = temizle_ham(ofis_veya_buro);
    if (ofis.isEmpty()) {
        ofis = QStringLiteral("Genel");
    }
    // Number "2024/15" with office "A/B" gives "2024-15 - A-B". The lookup depends on the cleaned
    // number standing first, followed by " -".
    const QString hedef = QDir(kok).filePath(no + QStringLiteral(" - ") + ofis);
    if (baglanti_mi(hedef)) {
        hata_kutusu_goster(QStringLiteral("Hata"), QStringLiteral("Klasör oluşturulamadı: ") + baglanti_metni(hedef));
        return std::nullopt;
    }
    if (!QFileInfo(hedef).isDir()) {
        std::error_code ec;
        fs::create_directory(yol(hedef), ec);
        // create_directory reports no error when a folder, or a link to one, already stands there,
        // so the result is checked once more before anything is copied into it.
        if (!ec && !gercek_klasor(hedef)) {
            ec = std::make_error_code(std::errc::file_exists);
        }
        if (ec) {
            hata_kutusu_goster(QStringLiteral("Hata"),
                               QStringLiteral("Klasör oluşturulamadı: ") + hata_metni(ec));
            return std::nullopt;
        }
    }

    // A failed copy goes to the console only; the folder exists by then, and its path is returned
    // all the same.
    if (!kaynak_dosya_yolu.isEmpty()) {
        const QFileInfo kaynak(kaynak_dosya_yolu);
        if (kaynak.isFile()) {
            const QString kopya = QDir(hedef).filePath(kaynak.fileName());
            // For a copy that does not exist yet the canonical path is empty and so differs from
            // the source's, which lets the copy go ahead.
            const QFileInfo kopya_bilgi(kopya);
            // Never copy a file onto itself, nor through a link planted under its name.
            if (kopya_bilgi.canonicalFilePath() != kaynak.canonicalFilePath() && !baglanti_mi(kopya)) {
                QString hata;
                if (!zamanlariyla_kopyala(kaynak, kopya, &hata)) {
                    qWarning().noquote() << QStringLiteral("Dosya kopyalama hatası (") + kaynak_dosya_yolu +
                                                QStringLiteral("): ") + hata;
                }
            }
        }
    }
    return hedef;
}

QList<ArchiveManager::KaynakKopyasi> ArchiveManager::kaynak_belgeleri_kopyala(const QString& klasor,
                                                                              const QStringList& kaynaklar) {
    QList<KaynakKopyasi> sonuc;
    for (const QString& k : kaynaklar) {
        const QFileInfo kaynak(k);
        if (!kaynak.isFile()) {
            continue;
        }
        // The entry starts with both texts empty; later exactly one of them is filled, the copy's
        // path or the reason of the failure.
        KaynakKopyasi kopya{k, {}, {}};
        const QString ad = QStringLiteral("KAYNAK_") + kaynak.fileName();
        // A missing or unsuitable folder is noted on each document, so the result keeps its length
        // and order and the caller can report them singly.
        if (klasor.isEmpty() || !gercek_klasor(klasor)) {
            kopya.hata = klasor.isEmpty() || !var_mi(klasor) ? hata_metni(std::make_error_code(
                                                                   std::errc::no_such_file_or_directory))
                                                             : baglanti_metni(klasor);
        } else {
            // A name taken (a dangling link included) moves on to the next number; nothing is ever
            // written over, and the copy appears under its name only once it is complete.
            for (int n = 1; n < 10'000; ++n) {
                const QString hedef = QDir(klasor).filePath(numarali_ad(ad, n));
                // With "KAYNAK_a.pdf" already there, n = 1 is skipped and n = 2 gives "KAYNAK_a
                // (2).pdf". A document copied earlier in this call takes its name in the same way.
                if (var_mi(hedef)) {
                    continue;
                }
                QString hata;
                if (zamanlariyla_kopyala(kaynak, hedef, &hata)) {
                    kopya.hedef = hedef;
                    kopya.hata.clear();
                } else {
                    kopya.hata = hata;
                }
                // Only a taken name leads to another number. After a real attempt the loop ends,
                // since a full disk would fail under the next name too.
                break;
            }
            // Both texts are still empty only when all 9,999 names were taken.
            if (kopya.hedef.isEmpty() && kopya.hata.isEmpty()) {
                kopya.hata = QStringLiteral("Boş bir ad bulunamadı.");
            }
        }
        sonuc << kopya;
    }
    return sonuc;
}

std::optional<QString> ArchiveManager::_klasor_bul_path(const QString& aranan_no, const QString& mod) {
    if (aranan_no.isEmpty()) {
        return std::nullopt;
    }
    const QString temiz = temizle_ham(aranan_no);
    if (temiz.isEmpty()) {
        return std::nullopt;
    }
    // The closed-files folder is skipped here because it is itself an entry of the mode folder;
    // its contents are searched in the second step.
    if (auto acik = klasorde_ara(get_ana_klasor(mod), temiz, true)) {
        return acik;
    }
    return klasorde_ara(get_kapali_klasor(mod), temiz, false);
}

bool ArchiveManager::klasor_ac(const QString& dosya_no, const QString& mod) {
    if (const auto bulunan = _klasor_bul_path(dosya_no, mod)) {
        return platform::dosya_ac(*bulunan);
    }
    const QString kok = get_ana_klasor(mod);
    // The mode folder may not exist before the first case, so it is made first to give the file
    // manager something to open.
    QDir().mkpath(kok);
    return platform::dosya_ac(kok);
}

std::pair<bool, QString> ArchiveManager::dosyayi_kapat_ve_tasi(const QString& dosya_no, const QString& mod) {
    const auto bulunan = _klasor_bul_path(dosya_no, mod);
    // A case without a folder counts as success, so that it can still be closed; the message tells
    // the user that nothing was moved.
    if (!bulunan) {
        return {true, QStringLiteral("Dosya kapatıldı (Klasör bulunamadığı için taşınamadı).")};
    }
    const auto hata = [](const std::error_code& ec) {
        return std::pair<bool, QString>{false, QStringLiteral("Taşıma Hatası: ") + hata_metni(ec)};
    };
    const QString kapali = get_kapali_klasor(mod);
    if (!gercek_klasor(*bulunan)) {
        return {false, QStringLiteral("Taşıma Hatası: ") + baglanti_metni(*bulunan)};
    }
    // Checked before create_directories, which would accept a link to a folder as already present.
    // The check after it covers what stands there by then.
    if (var_mi(kapali) && !gercek_klasor(kapali)) {
        return {false, QStringLiteral("Taşıma Hatası: ") + baglanti_metni(kapali)};
    }
    std::error_code ec;
    fs::create_directories(yol(kapali), ec);
    if (ec) {
        return hata(ec);
    }
    if (!gercek_klasor(kapali)) {
        return {false, QStringLiteral("Taşıma Hatası: ") + baglanti_metni(kapali)};
    }
    const QFileInfo kaynak(*bulunan);
    // The lookup also returns folders that are already closed. Their parent is the closed-files
    // folder itself, and moving them would only rename them with a time suffix.
    if (QDir::cleanPath(kaynak.absolutePath()) == QDir::cleanPath(QFileInfo(kapali).absoluteFilePath())) {
        return {true, QStringLiteral("Dosya zaten arşivde.")};
    }

    QString hedef = QDir(kapali).filePath(kaynak.fileName());
    // A taken name gets the suffix because moving onto it could replace or merge with the folder
    // of an earlier closing.
    if (var_mi(hedef)) {
        const QString ekli = hedef + zaman_eki(saat().simdi());
        hedef = ekli;
        // A second close within the same minute: count on rather than merge into the earlier folder.
        for (int n = 2; var_mi(hedef); ++n) {
            hedef = ekli + QStringLiteral("_") + QString::number(n);
        }
    }
    if (!tasi(yol(*bulunan), yol(hedef), ec)) {
        return hata(ec);
    }
    return {true, QStringLiteral("Dosya arşive taşındı:\n") + QDir::toNativeSeparators(hedef)};
}

ArchiveManager::SilmeSonucu ArchiveManager::klasor_sil(const QString& dosya_no, const QString& mod,
                                                       const QStringList& diger_dosya_nolari) {
    SilmeSonucu sonuc;
    const auto bulunan = _klasor_bul_path(dosya_no, mod);
    if (!bulunan) {
        sonuc.basarili = true;
        sonuc.mesaj = QStringLiteral("Klasör bulunamadı.");
        return sonuc;
    }
    const QFileInfo bilgi(*bulunan);
    const QString ad = bilgi.fileName();
    // Different numbers can clean to the same name: "2024/5" and "2024-5" both find "2024-5 -
    // Genel". Deleting it for one case would take the other's documents, so it is kept and the
    // call still succeeds.
    for (const QString& diger : diger_dosya_nolari) {
        if (klasor_numaraya_ait(ad, diger)) {
            sonuc.basarili = true;
            sonuc.baskasina_ait = true;
            sonuc.mesaj = QStringLiteral("Klasör başka bir dosyaya da ait olduğu için silinmedi: ") +
                          QDir::toNativeSeparators(*bulunan);
            return sonuc;
        }
    }

    std::error_code ec;
    // The link test comes before the location test and the removal, because the lookup may return
    // a link whose target lies elsewhere.
    const fs::file_status durum = fs::symlink_status(yol(*bulunan), ec);
    if (ec || fs::is_symlink(durum) || bilgi.isSymLink() || bilgi.isJunction() || !fs::is_directory(durum)) {
        sonuc.mesaj = QDir::toNativeSeparators(*bulunan) + QStringLiteral(" gerçek bir klasör değil.");
        return sonuc;
    }
    // The folder holding it must be the mode folder or its closed-files folder itself, not a link to
    // somewhere else.
    if (!gercek_klasor(bilgi.absolutePath())) {
        sonuc.mesaj = QDir::toNativeSeparators(*bulunan) + QStringLiteral(" arşiv klasörünün dışında.");
        return sonuc;
    }
    // Canonical paths have links resolved, so the parent is compared by its real place and not by
    // its spelling.
    const QString ust = QFileInfo(bilgi.absolutePath()).canonicalFilePath();
    const QString kok = QFileInfo(get_ana_klasor(mod)).canonicalFilePath();
    const QString kapali = QFileInfo(get_kapali_klasor(mod)).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder. Without the isEmpty() test, an empty
    // parent would equal the empty path of a closed-files folder that does not exist. The name
    // test keeps the closed-files folder from being deleted as if it were a case.
    const bool yeri_dogru = !ust.isEmpty() && ((ust == kok && ad != KAPALI_KLASOR_ADI) || ust == kapali);
    if (!yeri_dogru || ad == QLatin1String(".") || ad == QLatin1String("..")) {
        sonuc.mesaj = QDir::toNativeSeparators(*bulunan) + QStringLiteral(" arşiv klasörünün dışında.");
        return sonuc;
    }

    // remove_all removes links inside the folder as links and never follows them.
    fs::remove_all(yol(*bulunan), ec);
    // Part of the contents may already be gone at this point; `basarili` and `silindi` stay false,
    // so the result does not claim a removal.
    if (ec) {
        sonuc.mesaj = hata_metni(ec);
        return sonuc;
    }
    sonuc.basarili = true;
    sonuc.silindi = true;
    return sonuc;
}

} // namespace mirvelta
