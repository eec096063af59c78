/*
 * Turns a request for a mediation document into a UDF file in the case folder and, when asked, a
 * PDF drawn from it. belge_olustur() first settles what may stop the request (page, date,
 * selection, template, folder), then reads the database, fills the placeholder dictionary, writes
 * the file and offers to open it; each outcome comes back as a status in BelgeSonucu. The template
 * is picked from one ordered catalogue, which also supplies the lists of types and roots.
 * threadli_belge_olustur() runs the same work on a detached thread and counts it, so that
 * belge_islerini_bekle() can wait for running requests before the database goes away.
 */
#include "arb_belge_olusturucu.h"

#include "core/araclar/arsiv.h"
#include "core/araclar/udf/udf_islemleri.h"
#include "core/araclar/udf/udf_manager.h"
#include "core/araclar/udf/udf_okuyucu.h"
#include "core/araclar/udf/udf_to_pdf.h"
#include "core/belgeler/arb_metinleri.h"
#include "core/belgeler/arb_veri_sozlugu.h"
#include "core/belgeler/hedef_kilidi.h"
#include "core/belgeler/metin_kurallari.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/dbmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace mirvelta::belgeler::arb {

namespace {

const QString SON_TUTANAK_TARIHI = QStringLiteral("Son Tutanak Tarihi");
// Stands in when the page gives no kind. It has to match a keyword in the catalogue: for "Arb
// Davet" it leads to Sablon_Arb_Davet_Isci.
const QString VARSAYILAN_TUR = QStringLiteral("İş Hukuku");

void konsol(const QString& satir) {
    qWarning().noquote() << satir;
}

// One row of the template choice: document type and keywords of the mediation kind lead to the
// template root in kok.
struct Katalog {
    QString belge_tipi;
    QStringList parcalar; // the kind contains one of these (empty: any kind)
    // Lower-cases the kind before the comparison, so the keywords of such a row must be written in
    // lower case themselves.
    bool kucuk_harf = false;
    QString kok;
};

// Row order decides, because sablon_koku() takes the first match. A row without keywords matches
// any kind, so it must come last among the rows of its type; a row placed after it would not be
// reached. A kind containing both "Ticari" and "İhtiyari" gets the Ticari invitation, as that row
// stands earlier. Type texts are compared exactly, so their spelling has to agree with what
// callers send.
const QList<Katalog>& katalog() {
    static const QList<Katalog> k = {
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Aile")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Ihtiyari")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Tarımsal")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Tarimsal_Uretim")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Komşu")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Komsu_Hakki")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Kat Mülkiyeti")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Kat_Mulkiyeti")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Kira")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Kira")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("ortaklığın giderilmesi")},
         true,
         QStringLiteral("Sablon_Arb_Davet_İzalei_Suyu")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Ticari")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Ticari")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("Tüketici")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Tuketici")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("İhtiyari")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Ihtiyari")},
        {QStringLiteral("Arb Davet"),
         {QStringLiteral("İşçi"), QStringLiteral("İş Hukuku")},
         false,
         QStringLiteral("Sablon_Arb_Davet_Isci")},
        {QStringLiteral("Arb Davet"), {}, false, QStringLiteral("Sablon_Arb_Davet_Diger_Tur")},
        {QStringLiteral("Arb Son Anlasma"),
         {QStringLiteral("İhtiyari")},
         false,
         QStringLiteral("Sablon_Arb_Son_Anlasma_Ihtiyari")},
        {QStringLiteral("Arb Son Anlasma"), {}, false, QStringLiteral("Sablon_Arb_Son_Anlasma_DavaSarti")},
        {QStringLiteral("Arb Son Anlasamama"),
         {QStringLiteral("İhtiyari")},
         false,
         QStringLiteral("Sablon_Arb_Son_Anlasamama_Ihtiyari")},
        {QStringLiteral("Arb Son Anlasamama"),
         {},
         false,
         QStringLiteral("Sablon_Arb_Son_Anlasamama_DavaSarti")},
        {QStringLiteral("Arb IlkOturum"), {}, false, QStringLiteral("Sablon_Arb_IlkOturum")},
        {QStringLiteral("Arb KVKK"), {}, false, QStringLiteral("Sablon_Arb_KVKK")},
        {QStringLiteral("Arb UstYazi Daire Anlasma"),
         {},
         false,
         QStringLiteral("Sablon_Arb_UstYazi_Daire_Anlasma")},
        {QStringLiteral("Arb UstYazi Daire Anlasamama"),
         {},
         false,
         QStringLiteral("Sablon_Arb_UstYazi_Daire_Anlasamama")},
        {QStringLiteral("Arb UstYazi Daire Vazgecme"),
         {},
         false,
         QStringLiteral("Sablon_Arb_UstYazi_Daire_Vazgecme")},
        {QStringLiteral("Arb UstYazi Idari Avukat"), {}, false, QStringLiteral("Idari_UstYazi_Avukat")},
        {QStringLiteral("Arb UstYazi Idari Memur"), {}, false, QStringLiteral("Idari_UstYazi_Memur")},
        {QStringLiteral("Harcama Pusulası"), {}, false, QStringLiteral("Harcama_Pusulasi")},
        {QStringLiteral("Telefon Sorgu Talebi"), {}, false, QStringLiteral("Telefon_Sorgusu")},
        {QStringLiteral("Nusuf Kayıt Sorgu Talebi"), {}, false, QStringLiteral("Nufus_Kayıt_Sorgusu")},
        {QStringLiteral("Adres Sorgu Talebi"), {}, false, QStringLiteral("Adres_Sorgusu")},
    };
    return k;
}

// The running requests of threadli_belge_olustur.
struct Isler {
    // Guards sayi. bitti is signalled after each decrease, so a waiter can check for 0 again.
    std::mutex kilit;
    std::condition_variable bitti;
    int sayi = 0;
};

// Built on first use, which C++ makes safe when several threads come at once.
Isler& isler() {
    static Isler i;
    return i;
}

// Shows the busy cursor while it lives (or until kapat()).
class MesgulImleci {
public:
    explicit MesgulImleci(ArbBelgeArayuzu& a) : a_(a) { a_.mesgul(true); }
    ~MesgulImleci() { kapat(); }
    // May be called more than once: acik_ makes sure mesgul(false) is sent a single time, whether
    // from here or from the destructor. Callers use it to take the cursor off before they show a
    // message.
    void kapat() {
        if (acik_) {
            acik_ = false;
            a_.mesgul(false);
        }
    }

private:
    ArbBelgeArayuzu& a_;
    bool acik_ = true;
};

// Checks what drawing and page counting need: a QGuiApplication, since a plain QCoreApplication
// has no fonts, and then a font that FontManager accepts. `neden` is set on failure only.
bool pdf_hazir(QString* neden) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        *neden = QStringLiteral("Grafik uygulaması başlatılmamış.");
        return false;
    }
    if (!udf::FontManager::initialize()) {
        *neden = QStringLiteral("Türkçe harfleri içeren bir yazı tipi bulunamadı.");
        return false;
    }
    return true;
}

// Takes the first file, by id, that has at least one of the two fields filled; the other may come
// back empty. No such row and a failed read both give no value, so the document can still be made
// without it.
std::optional<std::pair<QString, QString>> gorev_yeri_oku(DBManager& depo) {
    try {
        const std::optional<QVariantList> satir = depo.tek_satir(
            QStringLiteral("SELECT gorev_yeri, unvan FROM dosyalar WHERE COALESCE(gorev_yeri, '') <> '' OR "
                           "COALESCE(unvan, '') <> '' ORDER BY id LIMIT 1"));
        if (!satir || satir->size() < 2) {
            return std::nullopt;
        }
        return std::make_pair(satir->at(0).isNull() ? QString() : satir->at(0).toString(),
                              satir->at(1).isNull() ? QString() : satir->at(1).toString());
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Görev yeri okunamadı: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// Chooses whom the document is for, in this order: a non-empty manual list in the request, the
// parties selected on the page, otherwise all parties.
QList<TarafSatiri> hedef_listesi(const std::optional<QVariantMap>& veri, const QList<TarafSatiri>& tum,
                                 const EvrakOkumaVerisi& sayfa) {
    if (veri && veri->contains(MANUEL_TARAF_LISTESI)) {
        const QVariant v = veri->value(MANUEL_TARAF_LISTESI);
        if (v.canConvert<QList<TarafSatiri>>()) {
            const QList<TarafSatiri> secilen = v.value<QList<TarafSatiri>>();
            if (!secilen.isEmpty()) {
                return secilen;
            }
        }
    }
    if (!sayfa.secili_taraflar.isEmpty()) {
        // Goes through `tum`, so the result has the order and the fresh data of the database, not
        // those of the selection. When no selected id exists there any more, the list is empty and
        // does not fall back to all parties.
        QSet<qint64> kimlikler;
        for (const SeciliTaraf& s : sayfa.secili_taraflar) {
            kimlikler.insert(s.id);
        }
        QList<TarafSatiri> secilen;
        for (const TarafSatiri& t : tum) {
            if (kimlikler.contains(t.id)) {
                secilen.append(t);
            }
        }
        return secilen;
    }
    return tum;
}

} // namespace

// Walks the catalogue from the top; the first row of the type with no keywords, or with one found
// in the kind, wins. "Arb Son Anlasma" with the kind "Ticari" misses the İhtiyari row and takes
// the next one, Sablon_Arb_Son_Anlasma_DavaSarti. No value means that the type is not in the
// catalogue or no row fits the kind.
std::optional<QString> sablon_koku(const QString& belge_tipi, const QString& arb_turu) {
    for (const Katalog& k : katalog()) {
        if (k.belge_tipi != belge_tipi) {
            continue;
        }
        if (k.parcalar.isEmpty()) {
            return k.kok;
        }
        const QString tur = k.kucuk_harf ? tr_kucuk(arb_turu) : arb_turu;
        for (const QString& p : k.parcalar) {
            if (tur.contains(p)) {
                return k.kok;
            }
        }
    }
    return std::nullopt;
}

// Each root once, in catalogue order. The check is needed because two invitation rows (Aile and
// İhtiyari) share a root.
const QStringList& sablon_kokleri() {
    static const QStringList k = [] {
        QStringList l;
        for (const Katalog& g : katalog()) {
            if (!l.contains(g.kok)) {
                l.append(g.kok);
            }
        }
        return l;
    }();
    return k;
}

// Types repeat in the catalogue, once for each kind of template, so they are reduced to the first
// occurrence.
const QStringList& belge_tipleri() {
    static const QStringList k = [] {
        QStringList l;
        for (const Katalog& g : katalog()) {
            if (!l.contains(g.belge_tipi)) {
                l.append(g.belge_tipi);
            }
        }
        return l;
    }();
    return k;
}

// Types that belge_olustur() refuses unless a party has been selected.
const QStringList& zorunlu_evraklar() {
    static const QStringList k = {QStringLiteral("Arb Davet"), QStringLiteral("Arb IlkOturum"),
                                  QStringLiteral("Arb KVKK"), QStringLiteral("Telefon Sorgu Talebi")};
    return k;
}

// "2024/15" with "Arb KVKK" becomes "2024-15_Arb_KVKK" before _temizle. The slash has to go, or it
// would act as a folder separator. The same file and type give the same name each time, so a
// repeated request targets the same path.
QString taban_adi(const QString& dosya_no, const QString& belge_tipi) {
    QString no = dosya_no;
    no.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString tip = belge_tipi;
    tip.replace(QLatin1Char(' '), QLatin1Char('_'));
    return ArchiveManager::_temizle(no + QLatin1Char('_') + tip);
}

// Lays the UDF out with the PDF converter's own page plan and counts the pages, without producing
// a PDF. No value means unknown, so callers must not read it as zero; a missing font or graphical
// application leads there too.
std::optional<int> udf_sayfa_sayisi(const QString& udf_yolu) {
    QString neden;
    if (!pdf_hazir(&neden)) {
        return std::nullopt;
    }
    try {
        const udf::OkunanUdf belge = udf::UDFParser::parse_udf(udf_yolu);
        const udf::BelgePlani plan = udf::UDFtoPDFConverter::_build(belge);
        return static_cast<int>(udf::UDFtoPDFConverter::sayfala(plan).sayfalar.size());
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Sayfa sayısı okunamadı: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// Has two stages with their own error handling: the first asks and checks, the second reads data
// and writes files. The thread version runs it on a worker thread, so the calls to `arayuz` may
// come from outside the interface thread.
BelgeSonucu belge_olustur(DBManager& depo, ArbBelgeArayuzu& arayuz, const DosyaAcici& acici,
                          const BelgeIstegi& istek) {
    BelgeSonucu r;
    const QString& tip = istek.belge_tipi;
    // A copy, because the date asked for below may have to be added to it.
    std::optional<QVariantMap> veri = istek.veri;

    // 1-5: the page, the date, the selection, the template and the folder.
    std::optional<EvrakOkumaVerisi> sayfa;
    QString arb_turu, sablon, klasor;
    try {
        sayfa = arayuz.sayfa_verisi();
        if (!sayfa) {
            konsol(QStringLiteral("Belge oluşturulamadı: gösterilen dosya yok (%1).").arg(tip));
            r.durum = BelgeSonucu::Durum::SayfaYok;
            return r;
        }
        arb_turu = sayfa->cmb_arb_turu_detay.value_or(QString());
        // Blank counts as missing, so the template choice and the texts below do not work with an
        // empty kind.
        if (arb_turu.trimmed().isEmpty()) {
            arb_turu = VARSAYILAN_TUR;
        }

        // Asked only when the request carries no data at all; a map without a date, even an empty
        // one, skips the question.
        if (tip.contains(QLatin1String("UstYazi")) && !veri) {
            const std::optional<QString> tarih = arayuz.tarih_sor(SON_TUTANAK_TARIHI);
            if (!tarih || tarih->trimmed().isEmpty()) {
                r.durum = BelgeSonucu::Durum::Vazgecildi;
                return r;
            }
            veri = QVariantMap{{QStringLiteral("tutanak_tarihi"), tarih->trimmed()}};
        }

        // Parties may also have been picked outside the page; the caller then reports this with
        // the manuel_secim_yapildi flag.
        const bool secim_var = !sayfa->secili_taraflar.isEmpty() ||
                               (veri && dogru_mu(veri->value(QStringLiteral("manuel_secim_yapildi"))));
        if (zorunlu_evraklar().contains(tip) && !secim_var) {
            r.mesaj =
                QStringLiteral("'%1' belgesini oluşturmak için lütfen listeden en az bir taraf seçiniz.\n\n"
                               "Seçim yapmadan devam edemezsiniz.")
                    .arg(tip);
            arayuz.uyari(QStringLiteral("Taraf Seçimi Gerekli"), r.mesaj);
            r.durum = BelgeSonucu::Durum::SecimGerekli;
            return r;
        }

        const std::optional<QString> kok = sablon_koku(tip, arb_turu);
        if (!kok) {
            r.mesaj = QStringLiteral("Şablon tanımlanmamış.");
            arayuz.hata(QStringLiteral("Hata"), r.mesaj);
            r.durum = BelgeSonucu::Durum::SablonYok;
            return r;
        }
        sablon = *kok;
        // Comes before the folder step, so a request without a usable template does not create a
        // folder.
        if (!udf::UDFManager::get_template_path(sablon, CalismaModu::Arabuluculuk)) {
            r.mesaj = QStringLiteral("Şablon bulunamadı:\n") + udf::udf_uzantili(sablon);
            arayuz.hata(QStringLiteral("Hata"), r.mesaj);
            r.durum = BelgeSonucu::Durum::SablonYok;
            return r;
        }

        // The number is read from the page's entries under this key and also names the output file
        // later. An existing folder is preferred; otherwise one is created under "Genel".
        const QString dosya_no = sayfa->detay_entries.value(QStringLiteral("uzlastirma_no"));
        std::optional<QString> bulunan = ArchiveManager::_klasor_bul_path(dosya_no, MOD_ARABULUCULUK);
        if (!bulunan) {
            bulunan = ArchiveManager::klasor_olustur(dosya_no, QStringLiteral("Genel"), {}, MOD_ARABULUCULUK);
        }
        if (!bulunan) {
            // A number that names no folder is told here; a folder the disk refused was told by the archive.
            if (dosya_no.trimmed().isEmpty()) {
                r.mesaj = QStringLiteral("Dosyanın numarası yok: belge, numarası girilmiş bir dosya için "
                                         "oluşturulabilir.");
            } else if (const std::optional<QString> n = ArchiveManager::numara_hatasi(dosya_no)) {
                r.mesaj = *n;
            }
            if (!r.mesaj.isEmpty()) {
                arayuz.hata(QStringLiteral("Hata"), r.mesaj);
            }
            r.durum = BelgeSonucu::Durum::KlasorYok;
            return r;
        }
        klasor = *bulunan;
    } catch (const std::exception& e) {
        // An exception in this stage goes to the console without a dialog, and the caller sees it
        // as SayfaYok.
        konsol(QStringLiteral("Belge isteği durdu (%1): %2").arg(tip, QString::fromUtf8(e.what())));
        r.durum = BelgeSonucu::Durum::SayfaYok;
        return r;
    }

    // 6-16.
    std::optional<MesgulImleci> imlec;
    try {
        // Parties, profile and expenses are read again from the database by the id of the open
        // file, so the document does not depend on the page for them.
        auto [dosya, tum_taraflar] = depo.dosya_detay_getir(sayfa->aktif_dosya_id);
        Q_UNUSED(dosya);
        const UzlastirmaciKaydi profil = depo.uzlastirmaci_getir();
        const QList<MasrafSatiri> masraflar = depo.masraflari_getir(sayfa->aktif_dosya_id);

        const QList<TarafSatiri> hedef = hedef_listesi(veri, tum_taraflar, *sayfa);
        const bool son = son_tutanak_mi(tip);
        const bool ucret = ucret_belgesi_mi(tip);

        SozlukGirdisi g;
        g.belge_tipi = tip;
        g.alt_tip = istek.alt_tip;
        g.veri = veri;
        g.arb_turu = arb_turu;
        g.tum_taraflar = tum_taraflar;
        g.hedef_liste = hedef;
        // Closing minutes list all parties in this block even when some were selected; other types
        // list just the targets.
        g.blok_icin_liste = son ? tum_taraflar : hedef;
        // Looks at the selection on the page only: a manual list with one party does not set it.
        g.tek_satir_secili = sayfa->secili_taraflar.size() == 1;
        g.profil = profil;
        g.masraflar = masraflar;
        g.sayfa = *sayfa;
        // Queried just for fee documents; for the others the field keeps its default.
        if (ucret) {
            g.gorev_yeri_unvan = gorev_yeri_oku(depo);
        }
        g.varsayilan_tutanak_yeri = depo.ayar_getir(ayar::VARSAYILAN_TUTANAK_YERI.anahtar(),
                                                    ayar::VARSAYILAN_TUTANAK_YERI.varsayilan());
        // Not const, because the closing text may be replaced once the page count is known.
        udf::VeriSozlugu sozluk = veri_sozlugu_olustur(g);

        imlec.emplace(arayuz);
        const QString taban = taban_adi(sayfa->detay_entries.value(QStringLiteral("uzlastirma_no")), tip);

        std::optional<QString> bicim;
        // A fee document can bring its format along, which saves the question: " PDF " is read as
        // "pdf". Any other value is ignored and the user is asked.
        if (ucret && veri) {
            const QString h = veri->value(QStringLiteral("hedef_format")).toString().trimmed().toLower();
            if (h == QLatin1String("udf") || h == QLatin1String("pdf")) {
                bicim = h;
            }
        }
        if (!bicim) {
            bicim = arayuz.format_sor(true);
        }
        // A cancelled question and an unknown format end the same way. Nothing has been written
        // yet, and the destructor of imlec takes the cursor off.
        if (!bicim || (*bicim != QLatin1String("udf") && *bicim != QLatin1String("pdf"))) {
            r.durum = BelgeSonucu::Durum::Vazgecildi;
            return r;
        }
        const bool pdf_yolu = *bicim == QLatin1String("pdf");
        // Checked before the UDF is written, so a PDF request that cannot be drawn leaves no UDF
        // behind.
        if (pdf_yolu) {
            QString neden;
            if (!pdf_hazir(&neden)) {
                imlec->kapat();
                r.mesaj = QStringLiteral("PDF dönüştürücü yüklenemedi.\n") + neden;
                arayuz.hata(QStringLiteral("Hata"), r.mesaj);
                r.durum = BelgeSonucu::Durum::PdfYok;
                return r;
            }
        }

        // The UDF is written for a PDF request too, since the PDF is drawn from that file; both
        // stay in the folder under one base name.
        const QString udf_yolu = QDir(klasor).filePath(taban + QStringLiteral(".udf"));
        const QString pdf_dosyasi = QDir(klasor).filePath(taban + QStringLiteral(".pdf"));
        {
            // Held to the end of this block, so the first write, the page count, the corrected
            // write and the PDF drawing all happen under one hold. It ends before the question
            // about opening, which may wait long for the user.
            const HedefKilidi kilit(udf_yolu);
            const udf::IslemSonucu yazim =
                udf::UDFIslemcisi::create_udf(udf_yolu, sozluk, sablon, CalismaModu::Arabuluculuk);
            if (!yazim.first) {
                imlec->kapat();
                r.mesaj = yazim.second;
                arayuz.hata(QStringLiteral("Hata"), r.mesaj);
                r.durum = BelgeSonucu::Durum::YaziciHatasi;
                return r;
            }
            // Set as soon as the file is written, so the result still names the UDF when the PDF
            // step fails.
            r.udf = udf_yolu;
            if (son) {
                // The closing text states "iki" pages; the renderer's page plan gives the real count.
                const std::optional<int> sayfalar = udf_sayfa_sayisi(udf_yolu);
                if (sayfalar) {
                    r.sayfa_sayisi = *sayfalar;
                    // With 1 or 2 pages the text stays as it is. With 3, the words for 3 go into
                    // the closing text and the UDF is written again. sayfa_sayisi keeps the count
                    // taken before that second write.
                    if (*sayfalar > 2) {
                        g.sayfa_sozcukleri = _sayi_turkce_yazi(*sayfalar);
                        // The number of copies comes from all parties of the file, not from the
                        // selected ones.
                        const QString kapanis = kapanis_metni(
                            arb_turu, g.sayfa_sozcukleri, sayi_sozcukleri(nusha_sayisi(tum_taraflar.size())));
                        sozluk.ayarla(QStringLiteral("{MEVZUAT_KAPANIS_METNI}"), kapanis);
                        const udf::IslemSonucu duzeltme =
                            udf::UDFIslemcisi::create_udf(udf_yolu, sozluk, sablon, CalismaModu::Arabuluculuk);
                        // A failed correction is only logged: the request goes on and can still
                        // end as Olusturuldu.
                        if (!duzeltme.first) {
                            konsol(QStringLiteral("Sayfa sayısı düzeltilemedi: ") + duzeltme.second);
                        }
                    }
                }
            }
            if (!pdf_yolu) {
                r.son_dosya = udf_yolu;
            } else {
                // Runs after a possible correction, so the PDF is drawn from the UDF in its last
                // written form.
                const udf::IslemSonucu cizim = udf::UDFtoPDFConverter::convert(udf_yolu, pdf_dosyasi);
                if (!cizim.first) {
                    imlec->kapat();
                    r.mesaj = cizim.second;
                    arayuz.hata(QStringLiteral("PDF Hatası"), r.mesaj);
                    r.durum = BelgeSonucu::Durum::PdfHatasi;
                    return r;
                }
                r.pdf = pdf_dosyasi;
                r.son_dosya = pdf_dosyasi;
            }
        }
        imlec->kapat();
        // From here on the document counts as made; the answer to the question and the opening do
        // not change the status.
        r.durum = BelgeSonucu::Durum::Olusturuldu;

        if (!r.son_dosya.isEmpty() && QFileInfo::exists(r.son_dosya)) {
            const QString yol = QDir::toNativeSeparators(r.son_dosya);
            // "Arb KVKK" is opened without a question, so r.mesaj stays empty for it.
            bool ac = tip == QLatin1String("Arb KVKK");
            if (!ac) {
                r.mesaj =
                    QStringLiteral("Dosya Kaydedildi:\n") + yol + QStringLiteral("\n\nAçmak ister misiniz?");
                ac = arayuz.soru(QStringLiteral("Başarılı"), r.mesaj);
            }
            // acici may be an empty function; the file is then left closed and acildi keeps its
            // default.
            if (ac && acici) {
                r.acildi = acici(r.son_dosya);
            }
        }
        return r;
    } catch (const std::exception& e) {
        // Empty when the failure came while the data was being read. Files written before the
        // exception are not removed, and r.udf tells whether the UDF was among them.
        if (imlec) {
            imlec->kapat();
        }
        r.mesaj = QStringLiteral("Beklenmedik bir hata oluştu:\n") + QString::fromUtf8(e.what());
        arayuz.hata(QStringLiteral("İşlem Hatası"), r.mesaj);
        r.durum = BelgeSonucu::Durum::BeklenmedikHata;
        return r;
    }
}

// Returns at once. `depo` is held by reference and must outlive the request, so wait with
// belge_islerini_bekle() before destroying it; `arayuz` is kept alive by its shared pointer and
// must not be null. `bitti` may be empty and is called on the worker thread.
void threadli_belge_olustur(DBManager& depo, std::shared_ptr<ArbBelgeArayuzu> arayuz, DosyaAcici acici,
                            BelgeIstegi istek, std::function<void(const BelgeSonucu&)> bitti) {
    Isler& i = isler();
    {
        std::lock_guard<std::mutex> kilit(i.kilit);
        // Counted before the thread starts, so a wait that begins right after this call already
        // sees the request.
        ++i.sayi;
    }
    std::thread([&depo, arayuz = std::move(arayuz), acici = std::move(acici), istek = std::move(istek),
                 bitti = std::move(bitti)]() mutable {
        const BelgeSonucu r = belge_olustur(depo, *arayuz, acici, istek);
        if (bitti) {
            // An exception leaving a thread function ends the program, so one thrown by the
            // callback is caught and logged here.
            try {
                bitti(r);
            } catch (const std::exception& e) {
                konsol(QStringLiteral("Belge sonucu iletilemedi: ") + QString::fromUtf8(e.what()));
            }
        }
        // What the request holds goes before it counts as ended.
        arayuz.reset();
        acici = nullptr;
        bitti = nullptr;
        Isler& is = isler();
        {
            std::lock_guard<std::mutex> kilit(is.kilit);
            // The last step before the signal. A waiter that sees 0 can rely on the callback
            // having returned and on the captured interface and functions having been released.
            --is.sayi;
        }
        is.bitti.notify_all();
    }).detach();
}

// True when no request is running within `sure`, at once if there is none. False means the time
// ran out: the requests go on and still use the database. The mutex is free while waiting, so they
// can finish and count down.
bool belge_islerini_bekle(std::chrono::milliseconds sure) {
    Isler& i = isler();
    std::unique_lock<std::mutex> kilit(i.kilit);
    return i.bitti.wait_for(kilit, sure, [&] { return i.sayi == 0; });
}

// A snapshot: the number may have changed by the time the caller uses it, so use
// belge_islerini_bekle() to wait for the end.
int calisan_belge_isi() {
    Isler& i = isler();
    std::lock_guard<std::mutex> kilit(i.kilit);
    return i.sayi;
}

} // namespace mirvelta::belgeler::arb
