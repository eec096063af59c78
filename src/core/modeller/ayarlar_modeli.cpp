/*
 * Supplies the rules, texts and file operations behind a settings screen, with no widgets of its
 * own. Most functions are stateless: the caller passes in stored values, paths or a mode and gets
 * back a text, a decision or a list, with user-facing wording in Turkish. The template buttons
 * come from a mode's catalogue, ordered and captioned by one table. For a restore,
 * geri_yukleme_kaynagi_incele judges the chosen file and geri_yukle then replaces the database,
 * saving, copying and closing the store in a fixed order. GuncellemeKontrolu keeps state between
 * calls, because timer ticks and progress reports of one update check arrive separately.
 */
#include "ayarlar_modeli.h"

#include "core/araclar/atomik_yazici.h"
#include "core/belgeler/arb_belge_olusturucu.h"
#include "core/belgeler/uzl_belge_kurallari.h"
#include "core/drive/drive_uploader.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dosya_bicimi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace mirvelta::ayarlar {

namespace {

// The literals hold Turkish letters and emoji, so they are decoded explicitly as UTF-8; a Latin-1
// conversion would garble them.
QString t(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// --- Appearance tab ----------------------------------------------------------------------------------

int uyari_gunu_oku(const QString& saklanan) {
    bool ok = false;
    const double d = saklanan.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        return 5;
    }
    // The fraction is cut off, not rounded, so "7.9" counts as 7 if that lies within the limits.
    // Clamping happens while the value is still a double, because converting a double outside the
    // range of int is undefined.
    const double kesik = std::trunc(d);
    return static_cast<int>(std::clamp(kesik, double(UYARI_GUNU_EN_AZ), double(UYARI_GUNU_EN_COK)));
}

QString gun_metni(int gun) {
    return QString::number(gun) + t(" Gün");
}

QString uyari_kaydedildi_metni(int gun) {
    return t("Uyarı limiti %1 gün olarak ayarlandı.").arg(gun);
}

// The list is built on the first call and lives until the program ends, so references to it stay
// valid. The second column differs in each entry and can identify it; the third cannot, as UYAP
// Mavi and Gri Beton share "#ecf0f1".
const QList<PaletRengi>& vurgu_paleti() {
    static const QList<PaletRengi> p{
        {"★ ORİJİNAL", "#2c3e50", "#34495e"},    {"UYAP Mavi", "#3498db", "#ecf0f1"},
        {"Adalet Kırmızı", "#c0392b", "#fadbd8"}, {"Zümrüt Yeşil", "#27ae60", "#d5f5e3"},
        {"Turkuaz", "#16a085", "#e8f8f5"},         {"Altın Sarısı", "#f39c12", "#fcf3cf"},
        {"Baro Moru", "#8e44ad", "#f5eef8"},       {"Gri Beton", "#7f8c8d", "#ecf0f1"},
    };
    return p;
}

QString vurgu_kaydedildi_metni(const QString& renk) {
    return t("Vurgu rengi değiştirildi: ") + renk + t("\nTam etki için programı yeniden başlatın.");
}

// The choice hangs on the caption's wording: a text containing "Gündüz" means light, and
// everything else, an empty text included, means dark. Renaming that segment without changing this
// test would make both segments dark.
QString tema_degeri(const QString& segment_metni) {
    return segment_metni.contains(t("Gündüz")) ? QStringLiteral("light") : QStringLiteral("dark");
}

// --- Messages tab ------------------------------------------------------------------------------------

const QList<MesajSablonu>& mesaj_sablonlari() {
    // Each row ties a caption to the settings key of the same mode. The captions repeat between
    // the modes, so a caption alone does not tell which key is meant.
    static const QList<MesajSablonu> l{
        {CalismaModu::Arabuluculuk, "Davet Mesajı", ayar::WP_DAVET_ARABULUCULUK},
        {CalismaModu::Arabuluculuk, "Hatırlatma", ayar::WP_HATIRLATMA_ARABULUCULUK},
        {CalismaModu::Arabuluculuk, "Bilgi / Ulaşılamadı", ayar::WP_BILGI_ARABULUCULUK},
        {CalismaModu::Arabuluculuk, "📅 Toplantı Bildirimi", ayar::TOPLANTI_WHATSAPP_SABLONU_ARABULUCULUK},
        {CalismaModu::Uzlastirma, "Davet Mesajı", ayar::WP_DAVET_UZLASTIRMA},
        {CalismaModu::Uzlastirma, "Hatırlatma", ayar::WP_HATIRLATMA_UZLASTIRMA},
        {CalismaModu::Uzlastirma, "Bilgi / Ulaşılamadı", ayar::WP_BILGI_UZLASTIRMA},
        {CalismaModu::Uzlastirma, "📅 Toplantı Bildirimi", ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA},
    };
    return l;
}

// A stored empty text is shown as empty; the key's default appears only when nothing was stored at
// all. A user who cleared a message therefore does not get the default back.
QString mesaj_kutusu_metni(const std::optional<QString>& saklanan, const AyarAnahtari& anahtar) {
    return saklanan ? *saklanan : anahtar.varsayilan();
}

QString mesaj_kayit_metni(const QString& kutu_metni) {
    return kutu_metni.trimmed();
}

// Returns the message to show, or nothing when the address is acceptable. Only the characters are
// examined, so an empty address or one without "@" passes here.
std::optional<QString> mail_kullanici_hatasi(const QString& adres) {
    for (const QChar c : adres) {
        // Carriage return, line feed and tab are in the control category. The Unicode line and
        // paragraph separators have categories of their own, so they are compared separately.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return t("Mail adresi satır sonu veya kontrol karakteri içeremez.\nLütfen adresi tek satır "
                     "olarak yazın.");
        }
    }
    return std::nullopt;
}

// The stored secret is not shown in its field, so an empty field cannot be read as a wish to
// delete it. Typed text wins even when deletion is ticked, deletion needs an empty field and the
// tick, and otherwise the stored value is kept. The text is not trimmed: a single space counts as
// typed.
GizliAlanKarari gizli_alan_karari(const QString& yazilan, bool sil_secili) {
    if (!yazilan.isEmpty()) {
        return {GizliAlanKarari::Tur::Yaz, yazilan};
    }
    if (sil_secili) {
        return {GizliAlanKarari::Tur::Sil, {}};
    }
    return {GizliAlanKarari::Tur::Koru, {}};
}

QString gizli_alan_durumu(bool saklanan_var) {
    return saklanan_var ? t("🔒 Kayıtlı bir değer var (gösterilmez). Değiştirmek için yenisini yazın.")
                        : t("Kayıtlı değer yok.");
}

// --- Templates tab -----------------------------------------------------------------------------------

namespace {

// Button captions of the templates, by file name, in the order they are shown. A catalogue template
// without a caption here is shown under its file name.
const QList<QPair<QString, QString>>& sablon_basliklari() {
    // A row's position is also its sort rank in sablon_dugmeleri, so moving a row moves its
    // button. File names are matched exactly, including the Turkish letters in
    // "Sablon_Arb_Davet_İzalei_Suyu.udf" and "Nufus_Kayıt_Sorgusu.udf"; a name spelled otherwise
    // loses its caption and its place.
    static const QList<QPair<QString, QString>> l{
        // Mediation: invitations.
        {t("Sablon_Arb_Davet_Isci.udf"), t("📨 Davet - İşçi")},
        {t("Sablon_Arb_Davet_Ticari.udf"), t("📨 Davet - Ticari")},
        {t("Sablon_Arb_Davet_Tuketici.udf"), t("📨 Davet - Tüketici")},
        {t("Sablon_Arb_Davet_Ihtiyari.udf"), t("📨 Davet - İhtiyari")},
        {t("Sablon_Arb_Davet_Diger_Tur.udf"), t("📨 Davet - Diğer Tür")},
        {t("Sablon_Arb_Davet_Kat_Mulkiyeti.udf"), t("📨 Davet - Kat Mülkiyeti")},
        {t("Sablon_Arb_Davet_Kira.udf"), t("📨 Davet - Kira")},
        {t("Sablon_Arb_Davet_Komsu_Hakki.udf"), t("📨 Davet - Komşu Hakkı")},
        {t("Sablon_Arb_Davet_Tarimsal_Uretim.udf"), t("📨 Davet - Tarımsal Üretim")},
        {t("Sablon_Arb_Davet_İzalei_Suyu.udf"), t("📨 Davet - İzaleyi Suyu")},
        // Mediation: the others.
        {t("Sablon_Arb_IlkOturum.udf"), t("🗣️ İlk Oturum")},
        {t("Sablon_Arb_Son_Anlasma_DavaSarti.udf"), t("🤝 Anlaşma - Dava Şartı")},
        {t("Sablon_Arb_Son_Anlasma_Ihtiyari.udf"), t("🤝 Anlaşma - İhtiyari")},
        {t("Sablon_Arb_Son_Anlasamama_DavaSarti.udf"), t("🚫 Anlaşamama - Dava Şartı")},
        {t("Sablon_Arb_Son_Anlasamama_Ihtiyari.udf"), t("🚫 Anlaşamama - İhtiyari")},
        {t("Sablon_Arb_KVKK.udf"), t("📋 KVKK")},
        {t("Sablon_Arb_UstYazi_Daire_Anlasma.udf"), t("🏛️ Üst Yazı - Daire Anlaşma")},
        {t("Sablon_Arb_UstYazi_Daire_Anlasamama.udf"), t("🏛️ Üst Yazı - Daire Anlaşamama")},
        {t("Sablon_Arb_UstYazi_Daire_Vazgecme.udf"), t("🏛️ Üst Yazı - Daire Vazgeçme")},
        {t("Adres_Sorgusu.udf"), t("📇 Adres Sorgusu")},
        {t("Nufus_Kayıt_Sorgusu.udf"), t("📇 Nüfus Kayıt Sorgusu")},
        {t("Telefon_Sorgusu.udf"), t("📞 Telefon Sorgusu")},
        {t("Harcama_Pusulasi.udf"), t("💰 Harcama Pusulası")},
        {t("Idari_UstYazi_Avukat.udf"), t("📄 İdari Üst Yazı - Avukat")},
        {t("Idari_UstYazi_Memur.udf"), t("📄 İdari Üst Yazı - Memur")},
        // Conciliation.
        {t("Sablon_Teklif.docx"), t("📝 Teklif Formu")},
        {t("Sablon_Davet.docx"), t("✉️ Davet Mektubu")},
        {t("Sablon_Rapor_Edimsiz.docx"), t("✅ Rapor - Edimsiz")},
        {t("Sablon_Rapor_Edimli.docx"), t("💰 Rapor - Edimli")},
        {t("Sablon_Rapor_Olumsuz.docx"), t("🚫 Rapor - Olumsuz")},
        {t("Sablon_Rapor_Kismi.docx"), t("⚠️ Rapor - Kısmi")},
        {t("Sablon_UstYazi_Saglandi_Edimsiz.docx"), t("🏛️ Üst Yazı - Sağlandı (Edimsiz)")},
        {t("Sablon_UstYazi_Saglandi_Edimli.docx"), t("🏛️ Üst Yazı - Sağlandı (Edimli)")},
        {t("Sablon_UstYazi_Red.docx"), t("🏛️ Üst Yazı - Sağlanamadı")},
        {t("Sablon_UstYazi_Tebligat.docx"), t("📬 Üst Yazı - Tebligat")},
        {t("Sablon_Tebligat.docx"), t("📬 Tebligat Talebi")},
        {t("Sablon_EkSure.docx"), t("⏳ Ek Süre Talebi")},
        {t("Sablon_Segbis.docx"), t("📡 SEGBİS Talebi")},
        {t("Sablon_Talimat.docx"), t("📜 Talimat Talebi")},
        {t("Sablon_EkSure.udf"), t("⏳ Ek Süre Talebi (UDF)")},
        {t("Sablon_Segbis.udf"), t("📡 SEGBİS Talebi (UDF)")},
        {t("Sablon_Talimat.udf"), t("📜 Talimat Talebi (UDF)")},
        {t("Sablon_Tebligat.udf"), t("📬 Tebligat Talebi (UDF)")},
    };
    return l;
}

// The catalogue files of a mode, each once.
QStringList katalog_dosyalari(CalismaModu mod) {
    QStringList l;
    if (mod == CalismaModu::Arabuluculuk) {
        for (const QString& kok : belgeler::arb::sablon_kokleri()) {
            l.append(kok + QStringLiteral(".udf"));
        }
        return l;
    }
    l = belgeler::uzl::katalog_sablonlari();
    // The UDF forms of the requests that offer one: the same stem with ".udf".
    for (const char* tip : {"Tebligat Talebi", "Ek Süre Talebi", "SEGBİS Talebi", "Talimat Talebi"}) {
        if (!belgeler::uzl::udf_sunulur(t(tip))) {
            continue;
        }
        // The UDF name is derived from the Word template's name by replacing the last suffix:
        // "Sablon_EkSure.docx" gives "Sablon_EkSure.udf". A request without a template name adds
        // nothing, and the contains test keeps a name that is already listed from appearing twice.
        if (const auto ad = belgeler::uzl::sablon_adi(t(tip), std::nullopt)) {
            const QString udf = QFileInfo(*ad).completeBaseName() + QStringLiteral(".udf");
            if (!l.contains(udf)) {
                l.append(udf);
            }
        }
    }
    return l;
}

} // namespace

// The catalogue decides which buttons exist; the caption table only orders and names them. A
// caption whose file is not in the mode's catalogue produces no button.
QList<SablonDugmesi> sablon_dugmeleri(CalismaModu mod) {
    QStringList dosyalar = katalog_dosyalari(mod);
    QHash<QString, int> sira;
    const auto& basliklar = sablon_basliklari();
    for (int i = 0; i < basliklar.size(); ++i) {
        sira.insert(basliklar[i].first, i);
    }
    // Files without a caption all get the rank just past the table's end, so they follow the
    // captioned ones. The stable sort keeps them in catalogue order among themselves.
    std::stable_sort(dosyalar.begin(), dosyalar.end(), [&](const QString& a, const QString& b) {
        return sira.value(a, int(basliklar.size())) < sira.value(b, int(basliklar.size()));
    });
    QList<SablonDugmesi> l;
    for (const QString& d : dosyalar) {
        SablonDugmesi b;
        b.dosya = d;
        const int i = sira.value(d, -1);
        // Without a caption the button shows the name minus its last suffix: "Ornek.udf" becomes
        // "📄 Ornek".
        b.baslik = i >= 0 ? basliklar[i].second : QStringLiteral("📄 ") + QFileInfo(d).completeBaseName();
        // The left column means different things: in mediation it holds the invitations,
        // recognised by file name prefix, so "Sablon_Arb_KVKK.udf" goes right. In conciliation it
        // holds whatever is not a UDF file, and those same entries are marked as Word.
        if (mod == CalismaModu::Arabuluculuk) {
            b.sol = d.startsWith(QStringLiteral("Sablon_Arb_Davet_"));
        } else {
            b.sol = !d.endsWith(QStringLiteral(".udf"), Qt::CaseInsensitive);
            b.word = b.sol;
        }
        l.append(b);
    }
    return l;
}

QString sablon_klasoru(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? QStringLiteral("ARABULUCULUK") : QStringLiteral("UZLASTIRMA");
}

QString sablon_sol_basligi(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? t("📨 UDF - Davet Şablonları") : t("📄 Word (.docx) Şablonları");
}

QString sablon_sag_basligi(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? t("⚖️ UDF - Diğer Şablonlar") : t("⚖️ UYAP (.udf) Şablonları");
}

QString sablon_alt_bilgi(CalismaModu mod) {
    return t("ⓘ Şu an '%1' moduna ait şablonlar listelenmektedir.").arg(mod_metni(mod));
}

// Builds kaynak_dizini/SABLONLAR/klasor/dosya without checking that the file exists. The file must
// be a bare name: an empty one, "." or "..", or one with either kind of slash gives an empty path,
// which the caller has to handle.
QString sablon_yolu(const QString& kaynak_dizini, const QString& klasor, const QString& dosya) {
    if (dosya.isEmpty() || dosya.contains(QLatin1Char('/')) || dosya.contains(QLatin1Char('\\')) ||
        dosya == QStringLiteral("..") || dosya == QStringLiteral(".")) {
        return {};
    }
    return QDir(QDir(QDir(kaynak_dizini).filePath(QStringLiteral("SABLONLAR"))).filePath(klasor)).filePath(dosya);
}

// --- Data tab ----------------------------------------------------------------------------------------

QString boyut_metni(qint64 bayt) {
    // Units are steps of 1024 and a negative size counts as 0. For example, 1536 bytes give "1.5
    // KB", and 1048576 bytes reach 1024 KB and are written "1.00 MB".
    const double kb = double(std::max<qint64>(bayt, 0)) / 1024.0;
    if (kb < 1024.0) {
        return QString::number(kb, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(kb / 1024.0, 'f', 2) + QStringLiteral(" MB");
}

namespace {

// Counting and pruning both use this list, so they agree on what a backup is: a file directly in
// the folder whose name ends in ".db" in lower case. Hidden and system files are included;
// subfolders are not entered.
QFileInfoList db_dosyalari(const QString& klasor) {
    QFileInfoList l;
    for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.fileName().endsWith(QStringLiteral(".db"))) {
            l.append(f);
        }
    }
    return l;
}

} // namespace

// Age is taken from the modification time, not from the name, so a copied or touched backup may
// rank as newer than its name suggests. The result keeps a missing folder apart from one with too
// few files, which budama_mesaji needs for its wording.
BudamaSonucu yedekleri_buda(const QString& klasor, int tutulacak) {
    BudamaSonucu s;
    if (!QFileInfo(klasor).isDir()) {
        return s;
    }
    s.klasor_var = true;
    QFileInfoList l = db_dosyalari(klasor);
    s.bulunan = int(l.size());
    if (s.bulunan <= tutulacak) {
        return s;
    }
    std::stable_sort(l.begin(), l.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    // The oldest files come first after the sort, so the surplus is at the front: with 7 found and
    // 5 to keep, entries 0 and 1 go. A file that cannot be removed is passed over and not counted,
    // so silinen may be less than the surplus.
    for (int i = 0; i < s.bulunan - tutulacak; ++i) {
        if (QFile::remove(l[i].absoluteFilePath())) {
            ++s.silinen;
        }
    }
    return s;
}

QString budama_mesaji(const BudamaSonucu& s, int tutulacak) {
    if (!s.klasor_var) {
        return t("Yedek klasörü bulunamadı veya boş.");
    }
    // Must stay the same test as in yedekleri_buda, since it tells "nothing to do" from "pruned".
    // With 3 found and 5 to keep, the text names 3 present and 6 as the number from which pruning
    // starts.
    if (s.bulunan <= tutulacak) {
        return t("Zaten %1 yedek var. En az %2 yedek olunca eski olanlar silinebilir.").arg(s.bulunan).arg(tutulacak + 1);
    }
    return t("✅ %1 eski yedek silindi.\nSon %2 yedek korundu.").arg(s.silinen).arg(tutulacak);
}

// No value means the folder does not exist; 0 means it exists but holds no ".db" file.
std::optional<int> yedek_sayisi(const QString& klasor) {
    if (!QFileInfo(klasor).isDir()) {
        return std::nullopt;
    }
    return int(db_dosyalari(klasor).size());
}

// The suffix alone is not enough, since other programs also leave ".tmp" and ".bak" files; the
// name must begin with one of the listed names too. "uzlastirma.db.tmp" qualifies, "uzlastirma.db"
// does not. Upper and lower case matter in both tests.
bool artik_dosya_mi(const QString& dosya_adi) {
    if (!dosya_adi.endsWith(QStringLiteral(".tmp")) && !dosya_adi.endsWith(QStringLiteral(".bak"))) {
        return false;
    }
    static const QStringList onekler{QString::fromLatin1(DB_NAME), QStringLiteral("uzlastirma.db"),
                                     QString::fromLatin1(TOKEN_FILE), QStringLiteral("mirvelta.ini"),
                                     QStringLiteral("Mirvelta_")};
    for (const QString& o : onekler) {
        if (dosya_adi.startsWith(o) && dosya_adi.size() > o.size()) {
            return true;
        }
    }
    return false;
}

int artik_dosyalari_temizle(const QString& klasor) {
    int silinen = 0;
    // ".tmp" first, then ".bak".
    for (const QString& uzanti : {QStringLiteral(".tmp"), QStringLiteral(".bak")}) {
        // The folder is listed anew for each suffix and its subfolders are left alone. Symbolic
        // links are skipped even when their names match, and only successful removals are counted.
        for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (f.fileName().endsWith(uzanti) && artik_dosya_mi(f.fileName()) && !f.isSymLink() &&
                QFile::remove(f.absoluteFilePath())) {
                ++silinen;
            }
        }
    }
    return silinen;
}

// --- Local backup and restore ------------------------------------------------------------------------

QString yedek_onerisi(const QDate& bugun) {
    return QStringLiteral("Yedek_") + bugun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db");
}

// Guards against copying a database onto itself. When both files exist their canonical paths are
// compared, so links and relative paths leading to one file are recognised.
bool ayni_dosya(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ka = fa.canonicalFilePath();
    const QString kb = fb.canonicalFilePath();
    if (!ka.isEmpty() && !kb.isEmpty()) {
        return ka == kb;
    }
    // One of them does not exist yet: its folder's real path and its name.
    auto yol = [](const QFileInfo& f) {
        // canonicalFilePath is empty for a missing file, but its folder can often still be
        // resolved. If the folder is missing as well, the plain absolute path is used.
        const QString k = QFileInfo(f.absolutePath()).canonicalFilePath();
        return (k.isEmpty() ? f.absolutePath() : k) + QLatin1Char('/') + f.fileName();
    };
#ifdef _WIN32
    // Windows normally treats names differing only in case as the same file, so case is ignored
    // here.
    return yol(fa).compare(yol(fb), Qt::CaseInsensitive) == 0;
#else
    return yol(fa) == yol(fb);
#endif
}

namespace {

// Reads the whole source into memory before the target is touched. On failure the reason is
// written through hata, which must not be null.
bool dosyayi_kopyala(const QString& kaynak, const QString& hedef, QString* hata) {
    QFile k(kaynak);
    if (!k.open(QIODevice::ReadOnly)) {
        *hata = k.errorString();
        return false;
    }
    const QByteArray icerik = k.readAll();
    // readAll returns whatever it got before an error, so without this test a truncated copy could
    // be written as if complete.
    if (k.error() != QFileDevice::NoError) {
        *hata = k.errorString();
        return false;
    }
    return atomik_yaz(hedef, icerik, hata);
}

} // namespace

// The target is compared with the database before anything is saved or written. The store is then
// saved first, so that the copy holds its current data; an empty depo_kaydet skips that step, and
// a failed save stops the backup.
IslemSonucu yedek_kopyala(const QString& db_path, const QString& hedef, const std::function<bool()>& depo_kaydet) {
    if (ayni_dosya(db_path, hedef)) {
        return {false, t("Yedek, veritabanı dosyasının kendisine yazılamaz. Başka bir yer seçin.")};
    }
    if (depo_kaydet && !depo_kaydet()) {
        return {false, t("Veritabanı diske yazılamadı; yedek alınmadı.")};
    }
    if (!QFileInfo::exists(db_path)) {
        return {false, t("Veritabanı dosyası bulunamadı.")};
    }
    QString hata;
    if (!dosyayi_kopyala(db_path, hedef, &hata)) {
        return {false, hata};
    }
    return {true, {}};
}

// Only inspects the file and changes nothing. Two forms are accepted: a plain SQLite file with at
// least 5 tables, or an encrypted blob that decrypts and passes blob_gecerli.
IslemSonucu geri_yukleme_kaynagi_incele(const QString& kaynak, const QString& db_path) {
    if (ayni_dosya(kaynak, db_path)) {
        return {false, t("Seçilen dosya kullanılan veritabanının kendisi; geri yükleme yapılmadı.")};
    }
    QFile f(kaynak);
    if (!f.open(QIODevice::ReadOnly)) {
        return {false, t("Seçilen dosya okunamadı: ") + f.errorString()};
    }
    const QByteArray icerik = f.readAll();
    f.close();
    if (icerik.startsWith(QByteArrayLiteral("SQLite format 3"))) {
        try {
            // Too few tables and an exception while counting end the same way: control falls
            // through to the common refusal below, so a damaged SQLite file yields a message and
            // not an exception.
            if (sqlite_dosyasi_tablo_sayisi(kaynak) >= 5) {
                return {true, {}};
            }
        } catch (...) {
        }
    } else if (GuvenlikKontrol::blob_gecerli(icerik, [](const QByteArray& b) -> std::optional<QByteArray> {
                   // decrypt_database_blob gives text while blob_gecerli expects bytes, so the
                   // result is turned into UTF-8 and a failed decryption stays an empty optional.
                   const std::optional<QString> m = decrypt_database_blob(b);
                   return m ? std::optional<QByteArray>(m->toUtf8()) : std::nullopt;
               })) {
        return {true, {}};
    }
    return {false, t("Seçilen dosya bu programın bir veritabanı yedeği olarak okunamadı; geri yükleme "
                     "yapılmadı.")};
}

// Expects a source already accepted by geri_yukleme_kaynagi_incele, as the content is not examined
// again here. Until the store is closed, each failure returns with the database file not replaced
// by the chosen data. kopya_yolu may be null; otherwise it is set once the copy exists, even if a
// later step fails.
IslemSonucu geri_yukle(const QString& kaynak, const QString& db_path, const GeriYuklemeAdimlari& adimlar,
                       QString* kopya_yolu) {
    // The source is read completely before the store is saved, so an unreadable file ends the
    // restore before any other step has run.
    QFile f(kaynak);
    if (!f.open(QIODevice::ReadOnly)) {
        return {false, t("Seçilen dosya okunamadı: ") + f.errorString()};
    }
    const QByteArray icerik = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        return {false, t("Seçilen dosya okunamadı: ") + f.errorString()};
    }
    f.close();
    // The store's current data on disk first, so the kept copy holds it.
    if (adimlar.depo_kaydet && !adimlar.depo_kaydet()) {
        return {false, t("Mevcut veriler diske yazılamadı; geri yükleme yapılmadı.")};
    }
    if (QFileInfo::exists(db_path)) {
        const QFileInfo bilgi(db_path);
        // The copy is placed beside the database, with the time down to the second in its name so
        // that successive restores keep separate copies. Colons are avoided because Windows does
        // not allow them in file names.
        const QString kopya = QDir(bilgi.absolutePath())
                                  .filePath(bilgi.completeBaseName() + QStringLiteral("_geri_yukleme_oncesi_") +
                                            saat().simdi().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                                            QStringLiteral(".db"));
        QString hata;
        if (!dosyayi_kopyala(db_path, kopya, &hata)) {
            return {false, t("Mevcut veritabanının kopyası alınamadı; geri yükleme yapılmadı: ") + hata};
        }
        if (kopya_yolu != nullptr) {
            *kopya_yolu = kopya;
        }
    }
    // The chosen data goes into a temporary file beside the database file; only the rename replaces it.
    AtomikYazici yazici(db_path);
    if (!yazici.ac() || !yazici.yaz(icerik)) {
        return {false, t("Veritabanı dosyası yazılamadı; geri yükleme yapılmadı: ") + yazici.hata()};
    }
    // Closing waits until the new data is written out, so a full disk, for instance, leaves the
    // store open and usable. It comes before the rename because Windows may refuse to replace a
    // file that is still open.
    if (adimlar.depo_kapat) {
        adimlar.depo_kapat();
    }
    if (!yazici.tamamla()) {
        IslemSonucu s{false, t("Veritabanı dosyası yazılamadı: ") + yazici.hata()};
        // Set on failure too: the caller must reopen the store whether or not the rename
        // succeeded.
        s.depo_kapandi = true;
        return s;
    }
    IslemSonucu s{true, {}};
    s.depo_kapandi = true;
    return s;
}

// --- Update centre -----------------------------------------------------------------------------------

bool GuncellemeKontrolu::basla() {
    if (calisiyor_) {
        return false;
    }
    // Each check gets a new number. Timer callbacks carry the number they were started with, so a
    // late one from an earlier check is recognised and cannot disturb the current one.
    ++no_;
    calisiyor_ = true;
    bitti_ = false;
    yuzde_modu_ = false;
    yuzde_ = 0;
    sembol_ = 0;
    cubuk_ = 0.0;
    return true;
}

GuncellemeKontrolu::Adim GuncellemeKontrolu::animasyon(std::uint64_t no) {
    // A tick from an older check or after the end returns false with the bar unchanged, telling
    // the caller not to go on animating.
    if (no != no_ || bitti_) {
        return {false, cubuk_, {}};
    }
    // Once a real percentage has arrived the bar follows it, and the text stays empty because
    // ilerleme supplies the wording.
    if (yuzde_modu_) {
        cubuk_ = yuzde_ / 100.0;
        return {true, cubuk_, {}};
    }
    // With no percentage known, the bar only shows activity: from 0 it climbs by 0.15 per tick to
    // about 0.90, then drops to 0.1 and climbs again.
    cubuk_ = cubuk_ < 0.85 ? cubuk_ + 0.15 : 0.1;
    const QString metin = SEMBOLLER[sembol_] + QStringLiteral(" Kontrol ediliyor...");
    sembol_ = (sembol_ + 1) % int(SEMBOLLER.size());
    return {true, cubuk_, metin};
}

// Returns nothing once the check has ended, so a report arriving after a timeout cannot revive the
// display. Percentages outside 0 to 100 are clamped, and a blank message is replaced by a standard
// one.
std::optional<GuncellemeKontrolu::Adim> GuncellemeKontrolu::ilerleme(int yuzde, const QString& mesaj) {
    if (bitti_) {
        return std::nullopt;
    }
    yuzde_ = std::clamp(yuzde, 0, 100);
    yuzde_modu_ = true;
    cubuk_ = yuzde_ / 100.0;
    QString txt = mesaj.trimmed();
    if (txt.isEmpty()) {
        txt = t("Güncelleme bulundu, indiriliyor...");
    }
    // The message is inserted last, so a "%1" inside it is not taken for a placeholder.
    return Adim{true, cubuk_, t("⟳ %1% — %2").arg(yuzde_).arg(txt)};
}

// True only for the current, unfinished check, so its timeout is reported once. calisiyor_ is not
// touched, so basla keeps refusing until that flag is cleared.
bool GuncellemeKontrolu::zaman_asimi(std::uint64_t no) {
    if (no != no_ || bitti_) {
        return false;
    }
    bitti_ = true;
    return true;
}

// --- Drive status ------------------------------------------------------------------------------------

QString yedek_zamani_metni(const QString& modified_time) {
    if (modified_time.isEmpty()) {
        return t("Bilinmiyor");
    }
    // Both ISO forms are tried, with and without milliseconds; text that fits neither is shown as
    // unknown, like an empty one.
    QDateTime z = QDateTime::fromString(modified_time, Qt::ISODateWithMs);
    if (!z.isValid()) {
        z = QDateTime::fromString(modified_time, Qt::ISODate);
    }
    if (!z.isValid()) {
        return t("Bilinmiyor");
    }
    // A time given in UTC is shown in the computer's own zone: at UTC+3, 21:30Z becomes 00:30 of
    // the next day.
    return z.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

DriveDurumSatiri drive_durum_satiri(DriveDurumu d, const QString& yedek_zamani) {
    using R = DriveDurumSatiri::Renk;
    // yedek_zamani matters only for YedekVar. Hata leaves the switch, as would a value without a
    // case, and ends in the red error line below.
    switch (d) {
    case DriveDurumu::BaglanmadiTokenYok:
    case DriveDurumu::BaglanmadiOturumYok:
        return {t("☁️ Henüz bağlanmadınız"), R::Gri};
    case DriveDurumu::ModulYok:
        return {t("⚠️ Drive modülü yüklenemedi"), R::Gri};
    case DriveDurumu::YedekVar:
        return {t("✅ Son yedek: ") + yedek_zamani_metni(yedek_zamani), R::Yesil};
    case DriveDurumu::YedekYok:
        return {t("📁 Henüz yedek yok"), R::Gri};
    case DriveDurumu::Hata:
        break;
    }
    return {t("⚠️ Kontrol hatası"), R::Kirmizi};
}

} // namespace mirvelta::ayarlar
