/*
 * Brings the installed program up to a newer version in two stages, with a restart between them.
 * While the program runs, the manifest is fetched and checked, installed files are compared with
 * it by MD5, and the differing ones are downloaded into an update folder and verified. Since files
 * in use cannot be replaced reliably, the result of that stage is a script that waits for the
 * process to end, copies the files over and rolls back when a copy fails. The script leaves a
 * one-word outcome in a file, which the next run turns into a message for the user. A lock held
 * for the whole download and a stop flag let shutdown end a running download and wait for its
 * clean-up.
 */
#include "guncelleme.h"

#include "core/araclar/atomik_yazici.h"
#include "core/araclar/https.h"
#include "core/araclar/kurulum.h"
#include "core/drive/drive_uploader.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <atomic>
#include <mutex>

namespace mirvelta::guncelleme {

namespace {

// A string comes back without its quotes and null as an empty text; other values come back as
// their JSON text, so the number 12 gives "12". A version is therefore better kept as a string in
// the manifest: the number 1.10 would arrive as "1.1".
QString json_metni(const nlohmann::ordered_json& d) {
    if (d.is_string()) {
        return QString::fromStdString(d.get<std::string>());
    }
    if (d.is_null()) {
        return {};
    }
    return QString::fromStdString(d.dump());
}

// Accepts a whole number, a fraction or a numeric string: 4096, 4096.7 and " 4096 " all give 4096.
// What cannot be read ("4 KB", an object, null) and negative numbers give 0, which the callers
// take as "size unknown".
qint64 tam_sayi(const nlohmann::ordered_json& d) {
    qint64 n = 0;
    if (d.is_number_integer()) {
        n = d.get<qint64>();
    } else if (d.is_number_float()) {
        n = static_cast<qint64>(d.get<double>());
    } else if (d.is_string()) {
        bool ok = false;
        n = QString::fromStdString(d.get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok) {
            n = 0;
        }
    }
    return n < 0 ? 0 : n;
}

// Gives the digest in lower-case hex. An empty text means failure and cannot be mistaken for a
// result, since even an empty file has a digest. Reading in blocks keeps memory use independent of
// the file's size.
QString ozet(const QString& yol, QCryptographicHash::Algorithm alg) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash h(alg);
    QByteArray blok(BLOK_BOYUTU, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(blok.data(), BLOK_BOYUTU);
        // A read error part way gives up altogether; the digest of the part read so far would look
        // like that of a different file.
        if (n < 0) {
            return {};
        }
        if (n == 0) {
            break;
        }
        h.addData(QByteArrayView(blok.constData(), n));
    }
    return QString::fromLatin1(h.result().toHex());
}

// What the callback throws is swallowed here. During a download it would otherwise reach the
// catch-all of check_and_apply_updates and discard files over a mere progress display.
void bildir(const IlerlemeCb& cb, int yuzde, const QString& mesaj) {
    if (!cb) {
        return;
    }
    try {
        cb(yuzde, mesaj);
    } catch (...) {
    }
}

QString dosya_adi(const QString& rel_path) {
    QString s = rel_path;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.section(QLatin1Char('/'), -1);
}

// cleanPath folds ".." away instead of refusing it, so this relies on the paths having passed
// yol_guvenli in manifest_coz.
QString yerel_yol(const QString& kok, const QString& rel_path) {
    QString s = rel_path;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(kok + QLatin1Char('/') + s);
}

// The test for an empty path matters because QDir takes an empty path for the current directory,
// which would then be deleted with its contents.
void klasoru_kaldir(const QString& yol) {
    if (!yol.isEmpty() && QFileInfo(yol).isDir()) {
        QDir(yol).removeRecursively();
    }
}

} // namespace

// --- Rules ------------------------------------------------------------------------------------------

std::array<int, 3> _versiyon_sirala(const QString& surum) {
    std::array<int, 3> sonuc{0, 0, 0};
    static const QRegularExpression rakamlar(QStringLiteral("^[0-9]+$"));
    int i = 0;
    for (const QString& parca : surum.trimmed().split(QLatin1Char('.'))) {
        if (i == 3) {
            break;
        }
        if (!rakamlar.match(parca).hasMatch()) {
            continue;
        }
        bool ok = false;
        const int n = parca.toInt(&ok);
        if (!ok) {
            return {0, 0, 0}; // beyond a whole number: the text cannot be read this way
        }
        sonuc[static_cast<size_t>(i++)] = n;
    }
    return sonuc;
}

// No value stands for a missing file, a folder or a failed read alike. farkli takes that as "has
// to be downloaded", and the check after a download takes it as a failed one.
std::optional<QString> _md5_dosya(const QString& yol) {
    if (!QFileInfo(yol).isFile()) {
        return std::nullopt;
    }
    const QString s = ozet(yol, QCryptographicHash::Md5);
    if (s.isEmpty()) {
        return std::nullopt;
    }
    return s;
}

// An entry is either a string, which is the MD5 itself, or an object. In an object the first key
// with a usable value wins: an empty "md5" falls through to "hash" and then "checksum", and a
// "size" of 0 falls through to "bytes".
DosyaBilgisi _parse_file_meta(const QString& rel_path, const nlohmann::ordered_json& giris) {
    DosyaBilgisi b;
    if (giris.is_string()) {
        b.md5 = json_metni(giris).trimmed();
    } else if (giris.is_object()) {
        for (const char* ad : {"md5", "hash", "checksum"}) {
            const auto it = giris.find(ad);
            if (it != giris.end()) {
                const QString m = json_metni(*it).trimmed();
                if (!m.isEmpty()) {
                    b.md5 = m;
                    break;
                }
            }
        }
        for (const char* ad : {"size", "bytes"}) {
            const auto it = giris.find(ad);
            if (it != giris.end()) {
                const qint64 n = tam_sayi(*it);
                if (n > 0) {
                    b.size = n;
                    break;
                }
            }
        }
        if (const auto it = giris.find("sha256"); it != giris.end()) {
            b.sha256 = json_metni(*it).trimmed();
        }
    }
    // The MD5 is required while the SHA-256 is optional: without an MD5 the file would differ from
    // the installed one at each check, and its download could not pass verification.
    if (b.md5.isEmpty()) {
        throw ManifestOkunamadi(QStringLiteral("özeti olmayan dosya: ") + rel_path);
    }
    return b;
}

// Judges the text alone, without touching the disk. Backslashes count as separators on all
// platforms, so "a\..\b" is refused like "a/../b", even though both stay inside the folder; "a..b"
// passes because only a whole part equal to ".." counts.
bool yol_guvenli(const QString& rel_path) {
    if (rel_path.isEmpty() || rel_path.startsWith(QLatin1Char('/')) ||
        rel_path.startsWith(QLatin1Char('\\'))) {
        return false;
    }
    QString s = rel_path;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& parca : s.split(QLatin1Char('/'))) {
        // ".." climbs out; ":" names a drive ("C:") or a stream ("a:b") on Windows.
        if (parca == QLatin1String("..") || parca.contains(QLatin1Char(':'))) {
            return false;
        }
    }
    return true;
}

// Gives the parts in the form in which Windows would compare them, for checks only and not for
// building a path. "Data\Mirvelta.DB. " gives "data" and "mirvelta.db"; a part "." loses its dot,
// becomes empty and is dropped, so "./x" gives just "x".
QStringList dosya_sistemi_parcalari(const QString& rel_path) {
    QString s = rel_path;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parcalar;
    for (QString p : s.split(QLatin1Char('/'))) {
        // Windows drops trailing dots and blanks from a name: "mirvelta.db. " is "mirvelta.db".
        while (!p.isEmpty() && (p.endsWith(QLatin1Char('.')) || p.endsWith(QLatin1Char(' ')))) {
            p.chop(1);
        }
        if (!p.isEmpty()) {
            parcalar << p.toCaseFolded();
        }
    }
    return parcalar;
}

// An empty answer means the update may write this path; otherwise the answer is the reason that
// manifest_coz puts into its error. Control characters are looked for in the raw text, the other
// rules work on the folded parts, so "MIRVELTA.DB" is caught as well as "mirvelta.db".
QString yasak_yol_nedeni(const QString& rel_path) {
    for (const QChar c : rel_path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return QStringLiteral("denetim karakteri");
        }
    }
    const QStringList parcalar = dosya_sistemi_parcalari(rel_path);
    if (parcalar.isEmpty()) {
        return QStringLiteral("boş yol");
    }
    // Windows reserves device names with an extension too, so "con", "con.txt" and "nul .log"
    // match, while "console.dll" does not: after the name only blanks and a dot may follow.
    static const QRegularExpression aygit(QStringLiteral("^(con|prn|aux|nul|com[0-9¹²³]|lpt[0-9¹²³]|conin\\$|"
                                                         "conout\\$)( *\\..*)?$"));
    // A short name such as "MIRVEL~1.DB" can stand for a file with a long name on Windows, and the
    // comparison with the list of names below would miss it.
    static const QRegularExpression kisa_ad(QStringLiteral("~[0-9]"));
    for (const QString& p : parcalar) {
        if (aygit.match(p).hasMatch()) {
            return QStringLiteral("aygıt adı");
        }
        if (kisa_ad.match(p).hasMatch()) {
            return QStringLiteral("kısa ad");
        }
    }
    // What the program writes for the user in its folder, and its own names beside them ("mirvelta.db.lock",
    // "mirvelta.ini.yaziliyor-…"); a database file of any name at the top (the copies kept before a restore).
    static const QStringList KULLANICI{QString::fromLatin1(DB_NAME),
                                       QStringLiteral("uzlastirma.db"),
                                       QString::fromLatin1(KURULUM_DOSYASI),
                                       QString::fromLatin1(TOKEN_FILE),
                                       QString::fromLatin1(DRIVE_RESTORE_DOSYASI),
                                       QString::fromLatin1(BACKUP_DIR),
                                       QString::fromLatin1(UPDATE_KLASOR_ADI),
                                       QString::fromLatin1(ONCEKI_KLASOR_ADI),
                                       QStringLiteral("mirvelta_lock.lock"),
                                       QStringLiteral("menu_hata_log.txt")};
    // Comparing the first part is enough for files at the top and for whole folders, since a
    // listed folder covers what lies below it. The added dot catches "mirvelta.db.lock" but leaves
    // a name like "mirvelta.dbx" alone.
    const QString& ilk = parcalar.front();
    for (const QString& ad : KULLANICI) {
        const QString k = ad.toCaseFolded();
        if (ilk == k || ilk.startsWith(k + QLatin1Char('.'))) {
            return QStringLiteral("kullanıcı verisi");
        }
    }
    // Only a path of one part is meant: "kopya.db" and "kopya.db.bak" are refused, while
    // "data/kopya.db" may be delivered by an update.
    if (parcalar.size() == 1 && (ilk.endsWith(QLatin1String(".db")) || ilk.contains(QLatin1String(".db.")))) {
        return QStringLiteral("kullanıcı verisi");
    }
    return {};
}

// One bad entry refuses the whole manifest, so a partly accepted list cannot lead to a mixed
// installation. Unparseable text, refused paths and entries without an MD5 raise
// ManifestOkunamadi; JSON of the wrong shape raises GuncellemeHatasi. A missing version stays
// empty, which orders as 0.0.0 and so is not newer than any installed one.
Manifest manifest_coz(const QByteArray& govde) {
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(govde.constBegin(), govde.constEnd());
    } catch (const std::exception& e) {
        // The parser quotes what it read last: the server's bytes, cleaned like any text of a server.
        throw ManifestOkunamadi(sunucu_metni(QString::fromUtf8(e.what()), 300));
    }
    if (!j.is_object()) {
        throw GuncellemeHatasi(QStringLiteral("manifest bir JSON nesnesi değil"));
    }
    Manifest m;
    if (const auto v = j.find("version"); v != j.end() && !v->is_null()) {
        m.version = json_metni(*v);
    }
    const auto f = j.find("files");
    if (f == j.end() || f->is_null()) {
        return m;
    }
    if (!f->is_object()) {
        throw GuncellemeHatasi(QStringLiteral("manifest \"files\" alanı bir nesne değil"));
    }
    for (auto it = f->begin(); it != f->end(); ++it) {
        const QString yol = QString::fromStdString(it.key());
        if (!yol_guvenli(yol)) {
            throw ManifestOkunamadi(QStringLiteral("program klasörünün dışına çıkan yol: ") +
                                    sunucu_metni(yol));
        }
        if (const QString neden = yasak_yol_nedeni(yol); !neden.isEmpty()) {
            throw ManifestOkunamadi(QStringLiteral("güncellemenin değiştiremeyeceği dosya (%1): %2")
                                        .arg(neden, sunucu_metni(yol)));
        }
        // The ordered JSON type keeps the manifest's own order, which thereby becomes the order of
        // download and of copying in the script.
        m.files.push_back({yol, _parse_file_meta(yol, it.value())});
    }
    return m;
}

// Uses binary units, with megabytes from 1,048,576 bytes up: 1,572,864 gives "1.50 MB" and 512
// gives "0.5 KB". Zero or less means that the manifest named no usable size.
QString boyut_metni(qint64 bayt) {
    if (bayt <= 0) {
        return QStringLiteral("Bilinmiyor");
    }
    const double mb = static_cast<double>(bayt) / 1'048'576.0;
    if (mb >= 1.0) {
        return QString::number(mb, 'f', 2) + QStringLiteral(" MB");
    }
    return QString::number(static_cast<double>(bayt) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// --- Steps ------------------------------------------------------------------------------------------

QString _app_dir() {
    return BASE_DIR();
}

// This folder is deleted whole before and after a download and again at the next start, so nothing
// else may be kept in it. yasak_yol_nedeni refuses manifest paths that lead into it.
QString update_klasoru(const QString& app_dir) {
    return QDir::cleanPath(app_dir + QLatin1Char('/') + QString::fromLatin1(UPDATE_KLASOR_ADI));
}

// program_yolu is what the shell script starts again after the copying; the Windows script starts
// Mirvelta.exe from the program folder by itself.
GuncellemeAyarlari GuncellemeAyarlari::programdan() {
    GuncellemeAyarlari a;
    a.manifest_url = UPDATE_MANIFEST_URL();
    a.files_base_url = UPDATE_FILES_BASE_URL();
    a.app_dir = _app_dir();
    a.betik_klasoru = platform::ozel_gecici_klasor();
#ifdef _WIN32
    a.program_yolu = QDir(a.app_dir).filePath(QStringLiteral("Mirvelta.exe"));
#else
    // applicationFilePath needs an application object; without one the link in /proc gives the
    // same path.
    a.program_yolu = QCoreApplication::instance() != nullptr
                         ? QCoreApplication::applicationFilePath()
                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
#endif
    a.surum = QString::fromLatin1(SURUM);
    a.ca_dosyasi = kurulum_ca_dosyasi();
    a.pid = QCoreApplication::applicationPid();
    return a;
}

// Gives the body unparsed. A failed request raises the same type as unreadable content, so
// check_and_apply_updates reports both as a manifest that could not be obtained.
QByteArray _manifest_indir(const GuncellemeAyarlari& a) {
    HttpsIstegi istek;
    istek.url = a.manifest_url;
    istek.ca_dosyasi = a.ca_dosyasi;
    istek.bekleme_suresi = a.manifest_suresi;
    istek.toplam_sure = a.manifest_toplam_suresi;
    istek.azami_boyut = a.azami_manifest_boyutu;
    const HttpsYaniti y = https_istegi(istek);
    if (!y.basarili()) {
        throw ManifestOkunamadi(y.hata_metni());
    }
    return y.govde;
}

namespace {
// Stays set until indirmeye_izin_ver clears it. It is atomic because shutdown sets it while a
// download reads it on another thread.
std::atomic<bool> durduruldu{false};
// Held by check_and_apply_updates from start to clean-up, so one download at a time uses the
// update folder. The timed type lets indirmeyi_durdur limit its wait.
std::timed_mutex tek_indirme;

// Turns the stop flag into an exception, so that a stop takes the same way out, with the same
// clean-up, as a failed download.
void durmadiysa() {
    if (durduruldu) {
        throw GuncellemeHatasi(QStringLiteral("program kapanıyor"));
    }
}
} // namespace

// Returns normally only when the file is complete under its final name; each failure is an
// exception. `azami` is the size named by the manifest when there is one, so a reply longer than
// announced is cut off instead of filling the disk.
void _dosya_indir(const QString& url, const QString& hedef, const GuncellemeAyarlari& a, qint64 azami) {
    if (!QDir().mkpath(QFileInfo(hedef).absolutePath())) {
        throw GuncellemeHatasi(QStringLiteral("klasör oluşturulamadı: ") + QFileInfo(hedef).absolutePath());
    }
    // Through the atomic writer: the file appears under its name only when it is complete, and a full
    // disk gives the system's reason (a short write is never taken for a silent success).
    AtomikYazici f(hedef);
    if (!f.ac()) {
        throw GuncellemeHatasi(f.hata());
    }
    QString yazma_hatasi;
    HttpsIstegi istek;
    istek.url = url;
    istek.ca_dosyasi = a.ca_dosyasi;
    istek.bekleme_suresi = a.dosya_suresi;
    istek.toplam_sure = a.dosya_toplam_suresi;
    istek.azami_boyut = azami;
    // The handler can answer only true or false, so the writer's reason is kept in yazma_hatasi
    // for the checks after the request. Testing the flag here lets a stop take effect in the
    // middle of a large file.
    istek.govde_al = [&](const char* veri, qsizetype n) {
        if (durduruldu) {
            return false;
        }
        if (!f.yaz(veri, n)) {
            yazma_hatasi = f.hata();
            return false;
        }
        return true;
    };
    const HttpsYaniti y = https_istegi(istek);
    // The order of these checks decides what the user reads: a stop, an oversized reply and a disk
    // error are exact causes, and the general failure of the request comes last so that it does
    // not hide them.
    durmadiysa();
    if (y.boyut_asildi) {
        throw GuncellemeHatasi(
            QStringLiteral("sunucu beklenen boyuttan (%1 bayt) fazlasını gönderdi").arg(azami));
    }
    if (!yazma_hatasi.isEmpty()) {
        throw GuncellemeHatasi(yazma_hatasi);
    }
    if (!y.basarili()) {
        throw GuncellemeHatasi(y.hata_metni());
    }
    // Has to stay behind all the checks above, because this step gives the file its final name.
    if (!f.tamamla()) {
        throw GuncellemeHatasi(f.hata());
    }
}

// The path is split before it is encoded, since encoding it whole would turn "/" into "%2F".
// "lib\a b#1.dll" becomes "lib/a%20b%231.dll"; left as it is, the "#" would cut the address short.
// Trailing slashes of the base are dropped so that exactly one joins the two.
QString dosya_adresi(const QString& files_base_url, const QString& rel_path) {
    QString taban = files_base_url;
    while (taban.endsWith(QLatin1Char('/'))) {
        taban.chop(1);
    }
    QString goreli = rel_path;
    goreli.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parcalar;
    for (const QString& p : goreli.split(QLatin1Char('/'))) {
        parcalar << QString::fromLatin1(QUrl::toPercentEncoding(p));
    }
    return taban + QLatin1Char('/') + parcalar.join(QLatin1Char('/'));
}

namespace {

// Holds the script's copies of the installed files while they are replaced. It outlives the script
// only when a rollback stayed incomplete, and onceki_guncelleme_sonucu then names it to the user.
QString onceki_klasoru(const QString& app_dir) {
    return QDir::cleanPath(app_dir + QLatin1Char('/') + QString::fromLatin1(ONCEKI_KLASOR_ADI));
}

// A text that goes between double quotes of the command script: "%" doubled (it would start a variable),
// no quote and no control character (they would end the text or the line).
QString bat_metni(const QString& s, const QString& ne) {
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c.unicode() < 0x20) {
            throw GuncellemeHatasi(QStringLiteral("betiğe yazılamayan %1: ").arg(ne) + s);
        }
    }
    QString t = s;
    t.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return t;
}

// The result ends in exactly one backslash, which the script depends on: it joins folder and file
// as "%APP_DIR%%F%" with no separator between them. "C:/Prog/" gives "C:\Prog\".
QString bat_klasoru(QString yol) {
    yol.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (yol.endsWith(QLatin1Char('\\'))) {
        yol.chop(1);
    }
    return bat_metni(yol, QStringLiteral("klasör yolu")) + QLatin1Char('\\');
}

QString bat_dosyasi(QString goreli) {
    goreli.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return bat_metni(goreli, QStringLiteral("dosya adı"));
}

// Between single quotes the shell expands nothing, so "$", backquotes and blanks stay as they are.
// A single quote itself has to close the text, be escaped and open it again: it's becomes
// 'it'\''s'.
QString sh_tirnak(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString sh_dosyasi(QString goreli) {
    goreli.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return sh_tirnak(goreli);
}

} // namespace

// Builds the Windows script: wait for the process, copy every installed file aside, then replace
// them, and put all back if a replacement fails. `dosyalar` holds paths relative to both folders.
// A path that cannot stand between double quotes raises an exception here, before any script
// exists.
QString apply_bat_metni(const QString& update_dir, const QString& app_dir, qint64 pid,
                        const QStringList& dosyalar, const QString& sonuc_dosyasi) {
    QString sonuc = sonuc_dosyasi;
    sonuc.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The subroutines stand first, so "goto wait" has to jump over them. The wait checks the
    // process list every two seconds, because Windows keeps a running program's files locked. An
    // old copies folder is removed before new copies are made: :geri_koy decides by whether a copy
    // exists, and a leftover one would be put back over a file it does not belong to.
    QStringList satirlar{
        QStringLiteral("@echo off"),
        // The script is UTF-8: folder names outside ASCII reach the commands as written.
        QStringLiteral("chcp 65001 >nul"),
        QStringLiteral("setlocal"),
        QStringLiteral("set \"UPDATE_DIR=") + bat_klasoru(update_dir) + QLatin1Char('"'),
        QStringLiteral("set \"APP_DIR=") + bat_klasoru(app_dir) + QLatin1Char('"'),
        QStringLiteral("set \"ONCEKI_DIR=") + bat_klasoru(app_dir) + QString::fromLatin1(ONCEKI_KLASOR_ADI) +
            QStringLiteral("\\\""),
        QStringLiteral("set \"SONUC=") + bat_metni(sonuc, QStringLiteral("dosya yolu")) + QLatin1Char('"'),
        QStringLiteral("set \"PID=") + QString::number(pid) + QLatin1Char('"'),
        QStringLiteral("goto wait"),
        QString(),
        // One file (its path in F): a copy of the installed one, when there is one, into the copies folder.
        QStringLiteral(":sakla"),
        QStringLiteral("if not exist \"%APP_DIR%%F%\" exit /b 0"),
        QStringLiteral(
            "for %%D in (\"%ONCEKI_DIR%%F%\") do if not exist \"%%~dpD\" mkdir \"%%~dpD\" || exit /b 1"),
        QStringLiteral("copy /Y \"%APP_DIR%%F%\" \"%ONCEKI_DIR%%F%\" >nul || exit /b 1"),
        QStringLiteral("exit /b 0"),
        // The update's file over the installed one.
        QStringLiteral(":kopyala"),
        QStringLiteral(
            "for %%D in (\"%APP_DIR%%F%\") do if not exist \"%%~dpD\" mkdir \"%%~dpD\" || exit /b 1"),
        QStringLiteral("copy /Y \"%UPDATE_DIR%%F%\" \"%APP_DIR%%F%\" >nul || exit /b 1"),
        QStringLiteral("exit /b 0"),
        // Back as it was: the copy put back, or a file the update added removed.
        QStringLiteral(":geri_koy"),
        QStringLiteral("if exist \"%ONCEKI_DIR%%F%\" ("),
        QStringLiteral("  copy /Y \"%ONCEKI_DIR%%F%\" \"%APP_DIR%%F%\" >nul || set \"EKSIK=1\""),
        QStringLiteral(") else if exist \"%APP_DIR%%F%\" ("),
        QStringLiteral("  del /f /q \"%APP_DIR%%F%\" || set \"EKSIK=1\""),
        QStringLiteral(")"),
        QStringLiteral("exit /b 0"),
        QString(),
        QStringLiteral(":wait"),
        QStringLiteral("tasklist /FI \"PID eq %PID%\" 2>NUL | find /I \"%PID%\" >NUL"),
        QStringLiteral("if %ERRORLEVEL%==0 ("),
        QStringLiteral("  timeout /t 2 /nobreak >nul"),
        QStringLiteral("  goto wait"),
        QStringLiteral(")"),
        QString(),
        QStringLiteral("if not exist \"%UPDATE_DIR%\" goto cleanup"),
        QStringLiteral("if exist \"%ONCEKI_DIR%\" rd /s /q \"%ONCEKI_DIR%\""),
    };
    // The name is handed over in the variable F and not as an argument, because "call" expands
    // percent signs in its own line a second time.
    QStringList adlar;
    for (const QString& d : dosyalar) {
        adlar << QStringLiteral("set \"F=") + bat_dosyasi(d) + QLatin1Char('"');
    }
    // All copies are made before the first file is replaced, so a failure in this loop leaves the
    // installation untouched. For a.dll and b.dll the script saves a, saves b, copies a, copies b;
    // if the last step fails, both are put back.
    for (const QString& ad : adlar) {
        satirlar << ad << QStringLiteral("call :sakla || goto yedeklenemedi");
    }
    for (const QString& ad : adlar) {
        satirlar << ad << QStringLiteral("call :kopyala || goto geri_al");
    }
    // The regular run has to jump over the rollback that follows. EKSIK starts at 0 and :geri_koy
    // sets it to 1 on a failure without stopping, so the remaining files are still put back.
    satirlar << QStringLiteral("goto cleanup") << QString() << QStringLiteral(":geri_al")
             << QStringLiteral("set \"EKSIK=0\"");
    // Goes through the whole list, including files not yet replaced: for those the copy equals the
    // installed file, and a file the update was still to add does not exist and is passed over.
    for (const QString& ad : adlar) {
        satirlar << ad << QStringLiteral("call :geri_koy");
    }
    // The words written here are the ones onceki_guncelleme_sonucu compares with, so both places
    // must change together. A successful update writes none. The script deletes itself in its last
    // line, since cmd reads a script from disk while running it.
    satirlar << QStringLiteral("if not \"%EKSIK%\"==\"0\" goto eksik")
             << QStringLiteral(">\"%SONUC%\" echo geri_alindi") << QStringLiteral("goto cleanup")
             << QStringLiteral(":yedeklenemedi") << QStringLiteral(">\"%SONUC%\" echo yedeklenemedi")
             << QStringLiteral("goto cleanup")
             // Some files could not be put back: the copies stay, and so does the program, unstarted.
             << QStringLiteral(":eksik") << QStringLiteral(">\"%SONUC%\" echo eksik")
             << QStringLiteral("goto end") << QString() << QStringLiteral(":cleanup")
             << QStringLiteral("if exist \"%UPDATE_DIR%\" rd /s /q \"%UPDATE_DIR%\"")
             << QStringLiteral("if exist \"%ONCEKI_DIR%\" rd /s /q \"%ONCEKI_DIR%\"")
             << QStringLiteral("start \"\" \"%APP_DIR%Mirvelta.exe\"") << QStringLiteral(":end")
             << QStringLiteral("endlocal") << QStringLiteral("del \"%~f0\"");
    // cmd expects CR LF line ends; with bare line feeds "goto" and "call" can miss their labels.
    return satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The shell counterpart of apply_bat_metni, with the same order of waiting, saving, replacing and
// rolling back, and the same result words. "kill -0" sends no signal and just tests whether the
// process still exists. The new files are copied without "-p", so an installed file that is
// overwritten keeps its own mode, such as the execute bit.
QString apply_sh_metni(const QString& update_dir, const QString& app_dir, qint64 pid,
                       const QString& program_yolu, const QStringList& dosyalar,
                       const QString& sonuc_dosyasi) {
    // The quoted names become the script's positional parameters through "set --", so that "$@"
    // gives back names with blanks in one piece, also when they are passed on to geri_al. That
    // function ends in "exit 1", so the copy loop that called it does not go on.
    QStringList adlar;
    for (const QString& d : dosyalar) {
        adlar << sh_dosyasi(d);
    }
    const QStringList satirlar{
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("UPDATE_DIR=") + sh_tirnak(QDir::cleanPath(update_dir)),
        QStringLiteral("APP_DIR=") + sh_tirnak(QDir::cleanPath(app_dir)),
        QStringLiteral("ONCEKI_DIR=") + sh_tirnak(onceki_klasoru(app_dir)),
        QStringLiteral("SONUC=") + sh_tirnak(sonuc_dosyasi),
        QStringLiteral("PROGRAM=") + sh_tirnak(program_yolu),
        QStringLiteral("PID=") + QString::number(pid),
        QString(),
        QStringLiteral("while kill -0 \"$PID\" 2>/dev/null; do"),
        QStringLiteral("  sleep 2"),
        QStringLiteral("done"),
        QString(),
        QStringLiteral("sonuc_yaz() {"),
        QStringLiteral("  [ -n \"$SONUC\" ] && printf '%s\\n' \"$1\" > \"$SONUC\""),
        QStringLiteral("}"),
        QStringLiteral("baslat() {"),
        QStringLiteral("  \"$PROGRAM\" </dev/null >/dev/null 2>&1 &"),
        QStringLiteral("}"),
        // Back as it was: every copy put back, every file the update added removed.
        QStringLiteral("geri_al() {"),
        QStringLiteral("  eksik=0"),
        QStringLiteral("  for f in \"$@\"; do"),
        QStringLiteral("    if [ -e \"$ONCEKI_DIR/$f\" ]; then"),
        QStringLiteral("      cp -p -- \"$ONCEKI_DIR/$f\" \"$APP_DIR/$f\" || eksik=1"),
        QStringLiteral("    elif [ -e \"$APP_DIR/$f\" ] || [ -L \"$APP_DIR/$f\" ]; then"),
        QStringLiteral("      rm -f -- \"$APP_DIR/$f\" || eksik=1"),
        QStringLiteral("    fi"),
        QStringLiteral("  done"),
        QStringLiteral("  if [ \"$eksik\" = 0 ]; then"),
        QStringLiteral("    rm -rf -- \"$UPDATE_DIR\" \"$ONCEKI_DIR\""),
        QStringLiteral("    sonuc_yaz geri_alindi"),
        QStringLiteral("    baslat"),
        QStringLiteral("  else"),
        // Some files could not be put back: the copies stay, and the program is not started.
        QStringLiteral("    sonuc_yaz eksik"),
        QStringLiteral("  fi"),
        QStringLiteral("  rm -f -- \"$0\""),
        QStringLiteral("  exit 1"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("set --") +
            (adlar.isEmpty() ? QString() : QLatin1Char(' ') + adlar.join(QLatin1Char(' '))),
        QStringLiteral("if [ -d \"$UPDATE_DIR\" ]; then"),
        QStringLiteral("  rm -rf -- \"$ONCEKI_DIR\""),
        QStringLiteral("  for f in \"$@\"; do"),
        QStringLiteral("    if [ -e \"$APP_DIR/$f\" ]; then"),
        QStringLiteral("      if ! { mkdir -p -- \"$(dirname -- \"$ONCEKI_DIR/$f\")\" && "
                       "cp -p -- \"$APP_DIR/$f\" \"$ONCEKI_DIR/$f\"; }; then"),
        QStringLiteral("        rm -rf -- \"$UPDATE_DIR\" \"$ONCEKI_DIR\""),
        QStringLiteral("        sonuc_yaz yedeklenemedi"),
        QStringLiteral("        baslat"),
        QStringLiteral("        rm -f -- \"$0\""),
        QStringLiteral("        exit 1"),
        QStringLiteral("      fi"),
        QStringLiteral("    fi"),
        QStringLiteral("  done"),
        QStringLiteral("  for f in \"$@\"; do"),
        QStringLiteral("    if ! { mkdir -p -- \"$(dirname -- \"$APP_DIR/$f\")\" && "
                       "cp -- \"$UPDATE_DIR/$f\" \"$APP_DIR/$f\"; }; then"),
        QStringLiteral("      geri_al \"$@\""),
        QStringLiteral("    fi"),
        QStringLiteral("  done"),
        QStringLiteral("  rm -rf -- \"$UPDATE_DIR\" \"$ONCEKI_DIR\""),
        QStringLiteral("fi"),
        QStringLiteral("baslat"),
        QStringLiteral("rm -f -- \"$0\""),
    };
    // Bare line feeds are needed here: a carriage return would become part of the last word of a
    // line.
    return satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Writes the script for this platform and gives its path; it does not start it. The file has no
// execute permission, so outside Windows it has to be passed to the shell as an argument.
QString _apply_batch_olustur(const QString& update_dir, const QString& app_dir, qint64 pid,
                             const GuncellemeAyarlari& a, const QStringList& dosyalar) {
    if (a.betik_klasoru.isEmpty()) {
        throw GuncellemeHatasi(QStringLiteral("güncelleme betiği için özel geçici klasör yok"));
    }
    if (pid <= 0) {
        // The script would wait on no process (or on a whole process group) for ever.
        throw GuncellemeHatasi(QStringLiteral("geçersiz süreç numarası"));
    }
    // Lies beside the script and outside the update folder, which the script deletes.
    // onceki_guncelleme_sonucu builds the same path from the same setting.
    const QString sonuc = QDir(a.betik_klasoru).filePath(QString::fromLatin1(SONUC_DOSYASI_ADI));
#ifdef _WIN32
    const QString metin = apply_bat_metni(update_dir, app_dir, pid, dosyalar, sonuc);
#else
    const QString metin = apply_sh_metni(update_dir, app_dir, pid, a.program_yolu, dosyalar, sonuc);
#endif
    const QString yol = QDir(a.betik_klasoru).filePath(QString::fromLatin1(APPLY_BETIK_ADI));
    // NewOnly refuses a file that already exists, so an earlier script has to go first; if it
    // cannot be removed, the opening below fails.
    QFile::remove(yol);
    QFile f(yol);
    // Made afresh for this download: nothing that was there before is written through.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw GuncellemeHatasi(QStringLiteral("güncelleme betiği yazılamadı: ") + f.errorString());
    }
    const QByteArray veri = metin.toUtf8();
    // QFile buffers, so a full disk may show up only at the flush. A script cut short is removed,
    // because it could replace files and lack the lines that put them back.
    if (f.write(veri) != veri.size() || !f.flush()) {
        const QString hata = f.errorString();
        f.close();
        QFile::remove(yol);
        throw GuncellemeHatasi(QStringLiteral("güncelleme betiği yazılamadı: ") + hata);
    }
    f.close();
    return yol;
}

// --- Calls ------------------------------------------------------------------------------------------

namespace {
// A file that is missing or unreadable counts as different, which is how files new in this version
// get downloaded. Case is ignored because manifests may write the hex digits in capitals.
bool farkli(const QString& kurulu_kok, const ManifestDosyasi& d) {
    const std::optional<QString> kurulu = _md5_dosya(yerel_yol(kurulu_kok, d.rel_path));
    return !kurulu || kurulu->compare(d.bilgi.md5, Qt::CaseInsensitive) != 0;
}
} // namespace

// Looks without changing anything: it takes no lock, writes no file and lets the exceptions of the
// manifest steps through. The version alone decides `var`; the files serve to estimate the
// download.
GuncellemeDurumu check_updates_only(const GuncellemeAyarlari& a) {
    const Manifest m = manifest_coz(_manifest_indir(a));
    GuncellemeDurumu d;
    if (!(_versiyon_sirala(m.version) > _versiyon_sirala(a.surum))) {
        return d;
    }
    d.var = true;
    d.surum = m.version;
    for (const ManifestDosyasi& f : m.files) {
        // A file of unknown size adds nothing, so `boyut` is a lower bound: differing files of
        // 1000, unknown and 500 bytes give 1500. Testing the size first also saves hashing such a
        // file.
        if (f.bilgi.size > 0 && farkli(a.app_dir, f)) {
            d.boyut += f.bilgi.size;
        }
    }
    return d;
}

// Downloads and verifies what differs and prepares the script, but leaves the installed files
// alone; the returned batch_path still has to be run. An empty result means there was nothing to
// do, while failures and stops are exceptions.
GuncellemeSonucu check_and_apply_updates(const IlerlemeCb& progress_callback, const GuncellemeAyarlari& a) {
    std::lock_guard kilit(tek_indirme);
    // Tested after the lock is taken: a caller that waited behind another download may get its
    // turn only because the program is closing.
    durmadiysa();

    Manifest m;
    try {
        m = manifest_coz(_manifest_indir(a));
    } catch (const ManifestOkunamadi& e) {
        throw GuncellemeHatasi(QStringLiteral("Manifest alınamadı: ") + e.mesaj());
    }
    // An equal or older version ends here, so a manifest cannot take the installation back to an
    // earlier state.
    if (m.files.empty() || !(_versiyon_sirala(m.version) > _versiyon_sirala(a.surum))) {
        return {};
    }
    bildir(progress_callback, 5, QStringLiteral("Güncelleme bulundu, hazırlanıyor..."));

    // The pointers refer to the elements of m.files, so `m` must not be changed while the list is
    // in use.
    std::vector<const ManifestDosyasi*> liste;
    for (const ManifestDosyasi& f : m.files) {
        if (farkli(a.app_dir, f)) {
            liste.push_back(&f);
        }
    }
    if (liste.empty()) {
        return {};
    }

    const QString update_dir = update_klasoru(a.app_dir);
    const QString betik = a.betik_klasoru.isEmpty()
                              ? QString()
                              : QDir(a.betik_klasoru).filePath(QString::fromLatin1(APPLY_BETIK_ADI));
    // A script of an earlier download refers to the folder that is made afresh below.
    if (!betik.isEmpty()) {
        QFile::remove(betik);
    }
    // mkpath also succeeds on an existing folder, so files left from an earlier download have to
    // be removed beforehand.
    klasoru_kaldir(update_dir);
    if (!QDir().mkpath(update_dir)) {
        throw GuncellemeHatasi(QStringLiteral("Dosya indirilemedi (%1): güncelleme klasörü oluşturulamadı")
                                   .arg(liste.front()->rel_path));
    }
    try {
        const int n = static_cast<int>(liste.size());
        bildir(progress_callback, 10, QString::number(n) + QStringLiteral(" dosya indiriliyor..."));
        QStringList yollar;
        for (int i = 0; i < n; ++i) {
            const ManifestDosyasi& f = *liste[static_cast<size_t>(i)];
            const QString ad = dosya_adi(f.rel_path);
            // Downloads take the range from 10 to 90 per cent. With 4 files the second starts at
            // 10 + 80*1/4 = 30 and ends at 50. The multiplication has to come first, since i / n
            // in whole numbers would be 0 throughout.
            bildir(progress_callback, 10 + 80 * i / n, QStringLiteral("İndiriliyor: ") + ad);
            const QString hedef = yerel_yol(update_dir, f.rel_path);
            // This inner handler adds the name of the file to the reason; the outer one then
            // cleans up.
            try {
                durmadiysa();
                _dosya_indir(dosya_adresi(a.files_base_url, f.rel_path), hedef, a,
                             f.bilgi.size > 0 ? f.bilgi.size : a.azami_dosya_boyutu);
            } catch (const std::exception& e) {
                throw GuncellemeHatasi(QStringLiteral("Dosya indirilemedi (%1): %2")
                                           .arg(f.rel_path, QString::fromUtf8(e.what())));
            }
            // The digests are taken from the file as it lies on disk, so writing errors are found
            // as well as transfer errors. A SHA-256 is checked in addition when the manifest has
            // one, and a failed read gives an empty digest that cannot match.
            const std::optional<QString> md5 = _md5_dosya(hedef);
            const bool md5_tamam = md5 && md5->compare(f.bilgi.md5, Qt::CaseInsensitive) == 0;
            const bool sha_tamam =
                f.bilgi.sha256.isEmpty() ||
                ozet(hedef, QCryptographicHash::Sha256).compare(f.bilgi.sha256, Qt::CaseInsensitive) == 0;
            if (!md5_tamam || !sha_tamam) {
                throw GuncellemeHatasi(QStringLiteral("Dosya bütünlük hatası (%1): indirilen dosya bozuk. "
                                                      "Güncelleme durduruldu, mevcut sürümünüz korundu.")
                                           .arg(f.rel_path));
            }
            // Only verified files enter the list from which the script is made.
            yollar << f.rel_path;
            bildir(progress_callback, 10 + 80 * (i + 1) / n, QStringLiteral("İndirildi: ") + ad);
        }
        bildir(progress_callback, 95, QStringLiteral("Güncelleme hazırlanıyor..."));
        // The last point at which a stop is noticed; once the script is written the update counts
        // as prepared.
        durmadiysa();
        GuncellemeSonucu s;
        s.batch_path = _apply_batch_olustur(update_dir, a.app_dir, a.pid, a, yollar);
        bildir(progress_callback, 100, QStringLiteral("Tamamlandı."));
        s.guncelleme_yapildi = true;
        s.yeni_surum = m.version;
        return s;
    } catch (...) {
        // A partial download is never left for an apply script to copy.
        klasoru_kaldir(update_dir);
        if (!betik.isEmpty()) {
            QFile::remove(betik);
        }
        // The original exception goes on unchanged. The lock is released after this clean-up, when
        // the function is left, which is what indirmeyi_durdur waits for.
        throw;
    }
}

// The flag is set before the wait, as otherwise the download would run to its end. When the time
// runs out the function returns without saying so. It must not be called from the progress
// callback, whose thread already holds the lock.
void indirmeyi_durdur(std::chrono::milliseconds bekleme) {
    durduruldu = true;
    // The download holds the lock until it has removed what it wrote.
    if (tek_indirme.try_lock_for(bekleme)) {
        tek_indirme.unlock();
    }
}

// Without this call after a stop, each later check_and_apply_updates would end at once with an
// exception.
void indirmeye_izin_ver() {
    durduruldu = false;
}

// Meant for the start of the program. Besides reading the outcome it removes a leftover update
// folder, but only if the lock is free, since a running download would be using that folder. No
// value means there is nothing to tell, which includes a successful update.
std::optional<QString> onceki_guncelleme_sonucu(const GuncellemeAyarlari& a) {
    // No apply script runs while the program does: an update folder now is what an ended download left.
    if (tek_indirme.try_lock()) {
        klasoru_kaldir(update_klasoru(a.app_dir));
        tek_indirme.unlock();
    }
    if (a.betik_klasoru.isEmpty()) {
        return std::nullopt;
    }
    const QString yol = QDir(a.betik_klasoru).filePath(QString::fromLatin1(SONUC_DOSYASI_ADI));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The scripts end the word with a line break, hence the trimming. The file is removed before
    // the word is judged, so a message is shown once and unknown content does not come back at
    // each start.
    const QByteArray sonuc = f.read(64).trimmed();
    f.close();
    QFile::remove(yol);
    if (sonuc == "geri_alindi") {
        return QStringLiteral(
            "Son güncelleme kurulamadı: bir dosya kopyalanamadı. Değiştirilen dosyalar geri "
            "alındı; program önceki sürümüyle çalışıyor. Verileriniz etkilenmedi.");
    }
    if (sonuc == "yedeklenemedi") {
        return QStringLiteral("Son güncelleme kurulamadı: mevcut dosyaların yedeği alınamadı. Hiçbir dosya "
                              "değiştirilmedi; program önceki sürümüyle çalışıyor.");
    }
    // The one outcome after which the copies folder still exists, so the message gives its path in
    // the system's own notation.
    if (sonuc == "eksik") {
        return QStringLiteral("Son güncelleme kurulamadı ve bazı dosyalar geri alınamadı. Değiştirilen "
                              "dosyaların eski kopyaları şu klasörde duruyor:\n%1\n\nProgramı yeniden "
                              "kurmanız gerekebilir; verileriniz etkilenmedi.")
            .arg(QDir::toNativeSeparators(onceki_klasoru(a.app_dir)));
    }
    return std::nullopt;
}

} // namespace mirvelta::guncelleme
