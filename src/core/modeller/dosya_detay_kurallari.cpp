/*
 * Fills the detail pages' card from a stored row, turns the card back into the record to save, and
 * holds the rules for dates, mediation kinds, return targets and phone numbers. Two constant
 * definitions, one per mode, carry the labels and switches; kart_doldur and kayit_olustur each
 * take one, so loading and saving must be given the same definition. Dates are not reshaped on
 * loading, only on saving through tarih_kurali. The functions keep no state beyond constant tables
 * built on first use, and input that fits no rule is reported as an empty optional or handed back
 * as text.
 */
#include "dosya_detay_kurallari.h"

#include "core/araclar/telefon.h"


namespace mirvelta {

namespace {

// Decodes the literal as UTF-8, so Turkish letters and button symbols come through whole; a
// Latin-1 conversion would split them into several characters.
QString m(const char* s) {
    return QString::fromUtf8(s);
}

// Both definitions take their lower form row from here, so a change reaches both modes.
QList<TarafFormAlani> ortak_alt() {
    return {{m("adres"), m("Adres:"), m("adres")},
            {m("telefon"), m("Telefon:"), m("telefon")},
            {m("vekil"), m("Vekil / Veli:"), m("vekil")},
            {m("vekil_telefon"), m("Vekil Tel:"), m("vekil_telefon")}};
}

// The keys listed here must be spelt as kart_doldur writes them and kayit_olustur reads them: the
// card is a QMap, and a key it does not hold reads as empty text without any error.
DetayTanimi arabuluculuk_tanimi() {
    DetayTanimi t;
    t.mod = CalismaModu::Arabuluculuk;
    t.mod_metni = MOD_ARABULUCULUK;
    t.kart_basligi = m("ARABULUCULUK DOSYA BİLGİLERİ");
    t.kaydet_metni = m("💾 GÜNCELLE");
    t.geri_metni = m("⬅ Geri");
    t.kaydet_mesaji = m("Arabuluculuk dosyası güncellendi.");
    t.alanlar = {m("bassavcilik"),          m("sorusturma_no"),  m("uzlastirma_no"), m("suc"),
                 m("gorevlendirme_tarihi"), m("basvuru_tarihi"), m("kapanma_tarihi")};
    t.odak_tarih_alanlari = {m("gorevlendirme_tarihi"), m("basvuru_tarihi")};
    // kapanma_tarihi is not in the focus-out list above, so it is the save that normalises it.
    t.kayit_tarih_alanlari = {m("basvuru_tarihi"), m("gorevlendirme_tarihi"), m("kapanma_tarihi")};
    t.alti_haneli_tarih = false;
    t.metinleri_kirp = true;
    t.bos_sonuc_acik = true;
    t.sonuclar = {QString(),
                  m("Anlaşma"),
                  m("Anlaşamama"),
                  m("Kısmi Anlaşma"),
                  m("Oturuma Katılmama"),
                  m("Başvurudan Vazgeçme"),
                  m("Sürecin Sona Ermesi")};
    t.masraf_dugmesi = false;
    t.sure_penceresi_basligi = m("Arabuluculuk Süre ve Mali Yönetim");
    t.sure_basligi = m("Süre Yönetimi (Arabuluculuk)");
    t.masraf_penceresi_basligi = m("Arabuluculuk Masraf Yönetimi");
    t.evrak_paneli_basligi = m("ARABULUCULUK EVRAKLARI");
    t.evrak_paneli_hatasi = m("Arabuluculuk Paneli Hatası: ");
    t.taraf_paneli_hatasi = m("Arabuluculuk taraf paneli yüklenemedi: ");
    t.taraf_basligi = m("ARABULUCULUK TARAF İŞLEMLERİ");
    t.taraf_sutunlari = {{m("No"), 30, QString()},
                         {m("Sıfat"), 90, m("tur")},
                         {m("Ad Soyad / Ünvan"), 180, m("ad_soyad")},
                         {m("TCKN / VKN"), 100, m("tckn")},
                         {m("Telefon"), 100, m("telefon")},
                         {m("Adres"), 200, m("adres")},
                         {m("Vekil"), 100, m("vekil")},
                         {m("Vekil Tel"), 100, m("vekil_telefon")}};
    t.taraf_form_ust = {{m("tur"), m("Tur"), m("tur")},
                        {m("tckn"), m("TCKN / VKN"), m("tckn")},
                        {m("ad_soyad"), m("Ad Soyad / Ünvan"), m("ad_soyad")}};
    t.taraf_form_alt = ortak_alt();
    t.taraf_sifatlari = {m("Başvurucu"), m("Diğer Taraf"), m("Vekil"), m("Kanuni Temsilci"),
                         m("İlgili Kişi")};
    t.guncellendi_mesaji = m("Güncellendi.");
    t.silme_sorusu = m("Silinsin mi?");
    // Taken from the mode table rather than written again, so the word has a single source.
    t.whatsapp_mod = mod_tanimi(CalismaModu::Arabuluculuk).whatsapp_kelimesi;
    return t;
}

// Unlike mediation, this mode has an esas_no field of its own and no basvuru_tarihi; kayit_olustur
// branches on the mode in the same way, so a field added here needs a matching line there and in
// kart_doldur.
DetayTanimi uzlastirma_tanimi() {
    DetayTanimi t;
    t.mod = CalismaModu::Uzlastirma;
    t.mod_metni = MOD_UZLASTIRMA;
    t.kart_basligi = m("Uzlaştırma Dosya Bilgileri");
    t.kaydet_metni = m("💾 GÜNCELLE VE KAYDET");
    t.geri_metni = m("⬅️ Geri");
    t.kaydet_mesaji = m("Uzlaştırma dosyası güncellendi.");
    t.alanlar = {m("bassavcilik"), m("sorusturma_no"),        m("uzlastirma_no"), m("esas_no"),
                 m("suc"),         m("gorevlendirme_tarihi"), m("kapanma_tarihi")};
    t.odak_tarih_alanlari = {m("gorevlendirme_tarihi")};
    t.kayit_tarih_alanlari = {m("gorevlendirme_tarihi"), m("kapanma_tarihi")};
    // With this on, "150324" is saved as "15.03.2024"; mediation would keep it as typed.
    t.alti_haneli_tarih = true;
    // Off means metin_al hands stored text over unchanged, including outer spaces and a literal
    // "None".
    t.metinleri_kirp = false;
    t.bos_sonuc_acik = false;
    t.sonuclar = {QString(),     m("Uzlaşma Sağlandı"),  m("Uzlaşma Sağlanmadı"), m("Kısmi Uzlaşma"),
                  m("Vazgeçme"), m("Süresinde Gelmedi"), m("Görüşme Ertelendi")};
    t.masraf_dugmesi = true;
    t.sure_penceresi_basligi = m("Uzlaştırma Süre ve Mali Yönetim");
    t.sure_basligi = m("Süre Yönetimi (Uzlaştırma)");
    t.masraf_penceresi_basligi = m("Uzlaştırma Masraf Yönetimi");
    t.evrak_paneli_basligi = m("UZLAŞTIRMA EVRAKLARI");
    t.evrak_paneli_hatasi = m("Uzlaştırma Paneli Yüklenemedi: ");
    t.taraf_paneli_hatasi = m("Taraf paneli yüklenemedi: ");
    t.taraf_basligi = m("UZLAŞTIRMA TARAF İŞLEMLERİ");
    t.taraf_sutunlari = {{m("No"), 30, QString()},
                         {m("Sıfat"), 80, m("tur")},
                         {m("Ad Soyad"), 130, m("ad_soyad")},
                         {m("TCKN"), 90, m("tckn")},
                         {m("Baba"), 70, m("baba_adi")},
                         {m("Anne"), 70, m("anne_adi")},
                         {m("D.Tarihi"), 70, m("dogum_tarihi")},
                         {m("Telefon"), 90, m("telefon")},
                         {m("Adres"), 200, m("adres")},
                         {m("Vekil"), 100, m("vekil")},
                         {m("Vekil Tel"), 90, m("vekil_telefon")}};
    // Key and field name are separate things here: "baba" is filled from baba_adi, "anne" from
    // anne_adi and "dogum" from dogum_tarihi.
    t.taraf_form_ust = {{m("tur"), m("Tur"), m("tur")},
                        {m("tckn"), m("TCKN"), m("tckn")},
                        {m("ad_soyad"), m("Ad Soyad"), m("ad_soyad")},
                        {m("baba"), m("Baba"), m("baba_adi")},
                        {m("anne"), m("Anne"), m("anne_adi")},
                        {m("dogum"), m("Dogum"), m("dogum_tarihi")}};
    t.taraf_form_alt = ortak_alt();
    t.taraf_sifatlari = {m("Müşteki"), m("Şüpheli"),         m("Mağdur"),         m("SSÇ"),
                         m("Katılan"), m("Müşteki Şüpheli"), m("Kanuni Temsilci")};
    t.guncellendi_mesaji = m("Kişi güncellendi.");
    t.silme_sorusu = m("Bu kişi silinsin mi?");
    t.whatsapp_mod = mod_tanimi(CalismaModu::Uzlastirma).whatsapp_kelimesi;
    return t;
}

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. Empty
// text is refused, which makes uc_parca reject "5//24", whose middle part is empty.
bool yalniz_rakam(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Three all-digit parts as dd.mm.yyyy ("20" before a two-digit year, day and month padded to two).
std::optional<QString> uc_parca(const QString& metin, QChar ayrac) {
    const QStringList p = metin.split(ayrac);
    if (p.size() != 3 || !yalniz_rakam(p.at(0)) || !yalniz_rakam(p.at(1)) || !yalniz_rakam(p.at(2))) {
        return std::nullopt;
    }
    QString yil = p.at(2);
    // Only a year of exactly two digits gets the century: "5/3/24" becomes "05.03.2024", while
    // "5/3/2024" keeps its year.
    if (yil.size() == 2) {
        yil.prepend(QStringLiteral("20"));
    }
    return p.at(0).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           p.at(1).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') + yil;
}

// A missing value and an empty one both come out as empty text, so callers need to test only
// isEmpty.
QString metin_al(const Metin& v, bool kirp) {
    QString s = v.value_or(QString());
    if (kirp) {
        s = s.trimmed();
        // Compared after trimming, so " None " is cleared as well.
        if (s == QLatin1String("None")) {
            s.clear();
        }
    }
    return s;
}

} // namespace

// Both definitions are built once and live until the program ends, so callers may keep the
// reference. Every value other than Arabuluculuk gets the conciliation definition.
const DetayTanimi& detay_tanimi(CalismaModu mod) {
    static const DetayTanimi arb = arabuluculuk_tanimi();
    static const DetayTanimi uzl = uzlastirma_tanimi();
    return mod == CalismaModu::Arabuluculuk ? arb : uzl;
}

// The order is a contract: arabuluculuk_turu_eslestir picks entries by index, so inserting or
// moving one means renumbering its rules.
const QStringList& arabuluculuk_turleri() {
    static const QStringList turler{m("İşçi işveren uyuşmazlıkları"),
                                    m("Ticari uyuşmazlıklar"),
                                    m("Tüketici uyuşmazlıkları"),
                                    m("Kira uyuşmazlıkları"),
                                    m("Ortaklığın Giderilmesi Uyuşmazlıkları"),
                                    m("Kat Mülkiyeti Kanunundan Kaynaklanan uyuşmazlıklar"),
                                    m("Komşu Hakkı uyuşmazlıkları"),
                                    m("Tarımsal Üretim Sözleşmelerinden doğan uyuşmazlıklar"),
                                    m("Aile Hukuku ile ilgili uyuşmazlıklar"),
                                    m("Diğer tür uyuşmazlıklar")};
    return turler;
}

// gelen.donus holds either a page key or a list filter. Page keys are tried first, then filters; a
// missing or unknown value leads to the mode's own list with the open filter, so the back button
// always has a target.
DonusHedefi donus_hedefi(const ModTanimi& mod, const DetayGecisVerisi& gelen) {
    static const QStringList filtreler{DosyaFiltresi::ACIK,
                                       DosyaFiltresi::KAPALI,
                                       DosyaFiltresi::HEPSI,
                                       DosyaFiltresi::BU_AY,
                                       DosyaFiltresi::ODEME_BEKLEYEN,
                                       DosyaFiltresi::UZLASMA_SAGLANDI,
                                       DosyaFiltresi::UZLASMA_SAGLANMADI};
    const DonusHedefi liste_acik{mod.dosya_listesi, DosyaFiltresi::ACIK};
    if (!gelen.donus) {
        return liste_acik;
    }
    const QString& ikinci = *gelen.donus;
    if (sayfa::tum_anahtarlar().contains(ikinci)) {
        const bool ana_sayfa = ikinci == sayfa::UzlastirmaAnaSayfa || ikinci == sayfa::ArabuluculukAnaSayfa;
        // An absent value, an invalid one and one whose text is empty all count as no data.
        const bool veri_bos =
            !gelen.donus_verisi || !gelen.donus_verisi->isValid() || gelen.donus_verisi->toString().isEmpty();
        if (!veri_bos) {
            return {ikinci, *gelen.donus_verisi};
        }
        // The two home pages get the open filter when no data came along; other pages are opened
        // with none.
        return {ikinci, ana_sayfa ? GecisVerisi(DosyaFiltresi::ACIK) : GecisVerisi()};
    }
    // A bare filter names no page, so it returns to this mode's list with that filter applied.
    if (filtreler.contains(ikinci)) {
        return {mod.dosya_listesi, ikinci};
    }
    return liste_acik;
}

// Tries the cases in order and returns the first that fits. Text already written with dots, such
// as "15.03.2024", fits none and gives no value, which callers treat as leaving it alone.
std::optional<QString> tarih_duzelt(const QString& metin, bool alti_haneli) {
    const QString t = metin.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // "15032024" is cut into 15, 03 and 2024 and becomes "15.03.2024".
    if (t.size() == 8 && yalniz_rakam(t)) {
        return t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QLatin1Char('.') + t.mid(4);
    }
    // "150324" is cut into 15, 03 and 24, with "20" put before the year: "15.03.2024".
    if (alti_haneli && t.size() == 6 && yalniz_rakam(t)) {
        return t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QStringLiteral(".20") + t.mid(4);
    }
    // A slash wins over a dash: "5-3/24" is split on "/" only, gives two parts and is refused. The
    // comma is tried after that, so "5,3,24" becomes "05.03.2024".
    const QChar ayrac = t.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    if (t.contains(ayrac)) {
        if (auto s = uc_parca(t, ayrac)) {
            return s;
        }
    }
    if (t.contains(QLatin1Char(','))) {
        if (auto s = uc_parca(t, QLatin1Char(','))) {
            return s;
        }
    }
    return std::nullopt;
}

// Never fails: typed text that is not a recognised date is still saved, only without its outer
// spaces.
QString tarih_kurali(const QString& metin, bool alti_haneli) {
    return tarih_duzelt(metin, alti_haneli).value_or(metin.trimmed());
}

// Can be run again on its own result: each full kind either matches its own rule or, like the last
// one, matches none and is returned as it is.
QString arabuluculuk_turu_eslestir(const QString& saklanan) {
    struct Kural {
        QStringList anahtarlar;
        int tur;
    };
    // tur is an index into arabuluculuk_turleri. Rule order decides when several keywords occur:
    // "Ticari Kira" gives 1, because Ticari stands before Kira.
    static const QList<Kural> kurallar{{{m("İş Hukuku"), m("İşçi")}, 0},
                                       {{m("Ticari")}, 1},
                                       {{m("Tüketici")}, 2},
                                       {{m("Kira")}, 3},
                                       {{m("Ortaklık")}, 4},
                                       {{m("Kat Mülkiyeti")}, 5},
                                       {{m("Komşu")}, 6},
                                       {{m("Tarımsal")}, 7},
                                       {{m("Aile")}, 8}};
    for (const Kural& k : kurallar) {
        for (const QString& a : k.anahtarlar) {
            if (saklanan.contains(a, Qt::CaseSensitive)) {
                return arabuluculuk_turleri().at(k.tur);
            }
        }
    }
    return saklanan;
}

// ucret may be null when the caller needs only the card. When given, all four of its fields are
// overwritten.
DetayKarti kart_doldur(const DetayTanimi& t, const DosyaDetaySatiri& r, DosyaUcretDurumu* ucret) {
    const bool kirp = t.metinleri_kirp;
    DetayKarti k;
    auto& a = k.alanlar;
    a[QStringLiteral("sorusturma_no")] = metin_al(r.sorusturma_no, kirp);
    a[QStringLiteral("uzlastirma_no")] = metin_al(r.uzlastirma_no, kirp);
    a[QStringLiteral("bassavcilik")] = metin_al(r.bassavcilik, kirp);
    a[QStringLiteral("gorevlendirme_tarihi")] = metin_al(r.gorevlendirme_tarihi, kirp);
    a[QStringLiteral("kapanma_tarihi")] = metin_al(r.kapanma_tarihi, kirp);
    k.konu = metin_al(r.konu, kirp);
    k.sonuc = metin_al(r.sonuc, kirp);
    if (t.mod == CalismaModu::Arabuluculuk) {
        const QString esas = metin_al(r.esas_no, kirp);
        // Mediation has one box for both columns: a filled esas_no is shown, otherwise suc.
        // kayit_olustur is the other half of this, storing the box in suc.
        a[QStringLiteral("suc")] = esas.isEmpty() ? metin_al(r.suc, kirp) : esas;
        a[QStringLiteral("basvuru_tarihi")] = metin_al(r.basvuru_tarihi, kirp);
        // An empty result becomes a visible value here, and since the save copies kart.sonuc
        // unchanged, the same value is stored.
        if (k.sonuc.isEmpty()) {
            k.sonuc = ACIK_SONUC;
        }
        k.arb_turu = arabuluculuk_turu_eslestir(metin_al(r.arabulucu_turu, kirp));
    } else {
        a[QStringLiteral("esas_no")] = metin_al(r.esas_no, kirp);
        a[QStringLiteral("suc")] = metin_al(r.suc, kirp);
    }
    if (ucret != nullptr) {
        // The mediation page keeps its flags at 0.
        ucret->ek1 = t.mod == CalismaModu::Uzlastirma ? r.ek_sure_1.value_or(0) : 0;
        ucret->ek2 = t.mod == CalismaModu::Uzlastirma ? r.ek_sure_2.value_or(0) : 0;
        ucret->ucret = metin_al(r.ucret_miktari, kirp);
        ucret->durum = metin_al(r.ucret_durumu, kirp);
    }
    return k;
}

// The counterpart of kart_doldur. It reads only the card and the definition, so whatever the
// record should hold must already be in the card.
DosyaKaydi kayit_olustur(const DetayTanimi& t, const DetayKarti& kart) {
    // Looks a field up by key and applies the date rule only if the definition lists that key as a
    // date to save. A date that is empty stays empty.
    const auto alan = [&](const char* ad) -> QString {
        const QString anahtar = QString::fromLatin1(ad);
        const QString deger = kart.alanlar.value(anahtar);
        return t.kayit_tarih_alanlari.contains(anahtar) ? tarih_kurali(deger, t.alti_haneli_tarih) : deger;
    };
    DosyaKaydi d;
    d.sorusturma_no = alan("sorusturma_no");
    d.uzlastirma_no = alan("uzlastirma_no");
    d.bassavcilik = alan("bassavcilik");
    d.suc = alan("suc");
    d.konu = kart.konu.trimmed();
    d.gorevlendirme_tarihi = alan("gorevlendirme_tarihi");
    d.kapanma_tarihi = alan("kapanma_tarihi");
    d.sonuc = kart.sonuc;
    if (t.mod == CalismaModu::Arabuluculuk) {
        // The mediation text was stored in suc above; with esas_no emptied, the next kart_doldur
        // falls through to suc and shows the same text.
        d.esas_no = QStringLiteral("");
        d.arabulucu_turu = kart.arb_turu;
        d.basvuru_tarihi = alan("basvuru_tarihi");
    } else {
        d.esas_no = alan("esas_no");
        d.arabulucu_turu = QStringLiteral("");
    }
    return d;
}

// Always gives a non-empty name, so a message can address the representative even when the row has
// none.
QString vekil_gorunen_adi(const QString& ad) {
    const QString a = ad.trimmed();
    if (a.isEmpty()) {
        return QString::fromUtf8("Sayın İlgili");
    }
    // The dot is part of the test: "av. Ali" is kept as typed, while "Avni Kaya" becomes "Av. Avni
    // Kaya".
    if (a.left(3).compare(QLatin1String("AV."), Qt::CaseInsensitive) == 0) {
        return a;
    }
    return QStringLiteral("Av. ") + a;
}

// The length is checked on the cleaned number, not on the text typed, so separators that cleaning
// removes do not help a short number to pass.
std::optional<QString> sayilan_telefon(const QString& telefon) {
    const auto t = telefon_temizle(telefon.trimmed());
    if (!t || t->size() < 10) {
        return std::nullopt;
    }
    return t;
}

// The names are filled whatever the outcome, but a number that does not count is left empty;
// callers should go by tur before using either number.
ArbWaSecimi arb_wa_secimi(const QString& tel, const QString& vekil_tel, const QString& ad,
                          const QString& vekil_ad) {
    ArbWaSecimi s;
    const auto taraf = sayilan_telefon(tel);
    const auto vekil = sayilan_telefon(vekil_tel);
    s.taraf_no = taraf.value_or(QString());
    s.vekil_no = vekil.value_or(QString());
    s.taraf_adi = ad.trimmed();
    s.vekil_adi = vekil_gorunen_adi(vekil_ad);
    // Both numbers are tested first, so the two single cases below mean that the other number is
    // missing or too short.
    s.tur = taraf && vekil ? ArbWaSecimi::Tur::Ikisi
            : taraf        ? ArbWaSecimi::Tur::Taraf
            : vekil        ? ArbWaSecimi::Tur::Vekil
                           : ArbWaSecimi::Tur::NumaraYok;
    return s;
}

} // namespace mirvelta
