/*
 * Turns what a card's fields hold into either a warning or the key-value data for the builder,
 * with free functions that share nothing but constant tables. Where a request has required fields
 * they are tested in a fixed order, and the first failure returns its warning with no data. Party
 * choices go through taraf_secimi_verisi, whose map the query and first-session requests then
 * extend. The fee forms take two steps: ucret_formu_denetle reads the amount through tutar_oku,
 * and ucret_istegi packs the result, so it belongs after a check that left no warning.
 */
#include "arb_panel_istekleri.h"

#include "arb_belge_olusturucu.h"
#include "arb_metinleri.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace mirvelta::belgeler::arb {

namespace {

// An absent column becomes empty text, so the callers treat null and "" alike.
QString metin(const std::optional<QString>& m) {
    return m.value_or(QString());
}

// A teleconference replaces whatever was typed, so an empty place field still passes the place
// test of the callers. With kirp false, blanks around the typed place are kept.
QString yer_degeri(bool telekonferans, const QString& yer, bool kirp) {
    if (telekonferans) {
        return TELEKONFERANS;
    }
    return kirp ? yer.trimmed() : yer;
}

bool bos(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

const QStringList& sorgu_tipleri() {
    static const QStringList t{TELEFON_SORGU, NUSUF_SORGU, ADRES_SORGU};
    return t;
}

QString taraf_adi(const TarafSatiri& t) {
    return metin(t.ad_soyad).trimmed();
}

// The name is not trimmed here, so the caption can differ from the taraf_adi text that goes into
// the data.
QString taraf_etiketi(const TarafSatiri& t) {
    return metin(t.ad_soyad) + QStringLiteral(" (") + metin(t.tur) + QLatin1Char(')');
}

PanelUyarisi taraf_yok_uyarisi() {
    return {QStringLiteral("Taraf Bulunamadı"),
            QStringLiteral("Bu dosyada kayıtlı taraf bulunmamaktadır.\n\nÖnce taraf eklemelisiniz.")};
}

PanelUyarisi kisi_secimi_uyarisi() {
    return {QStringLiteral("Kişi Seçimi Gerekli"),
            QStringLiteral("Lütfen en az bir kişi seçiniz.\n\nSeçim yapmadan devam edemezsiniz.")};
}

QVariantMap taraf_secimi_verisi(const QList<TarafSatiri>& isaretli) {
    QStringList adlar;
    // One entry per ticked row, even for a row without a name, which keeps the names in step with
    // the rows sent beside them.
    for (const TarafSatiri& t : isaretli) {
        adlar.append(taraf_adi(t));
    }
    // The rows travel inside a QVariant as QList<TarafSatiri>; a reader takes them out with
    // value<> of that same type.
    return {{QStringLiteral("manuel_secim_yapildi"), true},
            {QStringLiteral("manuel_taraf_adlari"), adlar.join(QStringLiteral(", "))},
            {MANUEL_TARAF_LISTESI, QVariant::fromValue(isaretli)}};
}

QList<TarafSatiri> adi_olan_taraflar(const QList<TarafSatiri>& taraflar) {
    QList<TarafSatiri> r;
    for (const TarafSatiri& t : taraflar) {
        // Trimming serves the test alone: the row is appended unchanged and the order is kept.
        if (!taraf_adi(t).isEmpty()) {
            r.append(t);
        }
    }
    return r;
}

QString katilmayan_taraf_metni(const QStringList& adlar) {
    if (adlar.isEmpty()) {
        return BOS_YER;
    }
    if (adlar.size() == 1) {
        return adlar.front();
    }
    // With three names, mid(0, 2) joins to "A, B" and " ve C" follows. The single name is handled
    // earlier because the part before " ve " would be empty.
    return adlar.mid(0, adlar.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ve ") + adlar.back();
}

QString varsayilan_toplanti_yeri(const UzlastirmaciKaydi& profil) {
    return metin(profil.ad_soyad) + QStringLiteral(" Ofisi - ") + metin(profil.adres);
}

QString davet_toplanti_yeri(const UzlastirmaciKaydi& profil) {
    // The name alone decides: a profile with a name but no address still gives the office text,
    // ending after the dash.
    if (metin(profil.ad_soyad).isEmpty()) {
        return QStringLiteral("Adres Bilgisi Girilmemiş");
    }
    return varsayilan_toplanti_yeri(profil);
}

bool ise_iade_sunulur(const QString& arb_turu) {
    // The match is case-sensitive and finds the words anywhere in the kind.
    return arb_turu.contains(QStringLiteral("İşçi")) || arb_turu.contains(QStringLiteral("İş Hukuku"));
}

QString sorgu_basligi(const QString& belge_tipi) {
    return belge_tipi.toUpper();
}

QString sorgu_ipucu(const QString& belge_tipi) {
    // toLower ignores the locale; the three query keys hold neither "I" nor "İ", the letters where
    // Turkish lowering would differ.
    return QStringLiteral("Lütfen ") + belge_tipi.toLower() + QStringLiteral(" için tarafları seçiniz.");
}

IstekSonucu kvkk_istegi(const QList<TarafSatiri>& isaretli) {
    if (isaretli.isEmpty()) {
        return {kisi_secimi_uyarisi(), {}};
    }
    return {std::nullopt, taraf_secimi_verisi(isaretli)};
}

IstekSonucu sorgu_istegi(const QList<TarafSatiri>& isaretli) {
    IstekSonucu s = kvkk_istegi(isaretli);
    // Copied only on success: after a warning the map is empty, and the insert would add AD_SOYAD
    // with an invalid value.
    if (!s.uyari) {
        s.veri.insert(QStringLiteral("AD_SOYAD"), s.veri.value(QStringLiteral("manuel_taraf_adlari")));
    }
    return s;
}

IstekSonucu ilk_oturum_istegi(const IlkOturumFormu& f) {
    if (f.isaretli.isEmpty()) {
        return {kisi_secimi_uyarisi(), {}};
    }
    const QString yer = yer_degeri(f.telekonferans, f.yer, true);
    // yer is already trimmed, so isEmpty is enough for it, while the raw date and time need bos.
    // Presence is all that is tested, not whether the text is a real date or time.
    if (bos(f.tarih) || bos(f.saat) || yer.isEmpty()) {
        return {PanelUyarisi{QStringLiteral("Eksik Bilgi"),
                             QStringLiteral("Lütfen toplantı tarihi, saati ve yeri giriniz.\n\n"
                                            "Eksik bilgiyle devam edemezsiniz.")},
                {}};
    }
    if (bos(f.oturum_no)) {
        return {PanelUyarisi{QStringLiteral("Eksik Bilgi"),
                             QStringLiteral("Lütfen oturum numarası giriniz.\n\nEksik bilgiyle devam edemezsiniz.")},
                {}};
    }
    QVariantMap v = taraf_secimi_verisi(f.isaretli);
    v.insert(QStringLiteral("toplanti_tarihi"), f.tarih.trimmed());
    v.insert(QStringLiteral("toplanti_saati"), f.saat.trimmed());
    v.insert(QStringLiteral("toplanti_yer"), yer);
    v.insert(QStringLiteral("oturum_no"), f.oturum_no.trimmed());
    v.insert(QStringLiteral("e_imza"), f.e_imza);
    return {std::nullopt, v};
}

PanelUyarisi davet_secim_uyarisi() {
    return {QStringLiteral("Taraf Seçimi Gerekli"),
            QStringLiteral("Davet mektubu göndermek için lütfen listeden en az bir taraf seçiniz.\n\n"
                           "Seçim yapmadan devam edemezsiniz.")};
}

IstekSonucu davet_istegi(const DavetFormu& f) {
    const QString yer = yer_degeri(f.telekonferans, f.yer, true);
    if (bos(f.tarih) || bos(f.saat) || yer.isEmpty()) {
        return {PanelUyarisi{QStringLiteral("Eksik Bilgi"),
                             QStringLiteral("Lütfen Tarih, Saat ve Yer alanlarını doldurunuz.\n\n"
                                            "Eksik bilgiyle devam edemezsiniz.")},
                {}};
    }
    // A tick left in ise_iade while the box is not offered sends 0. Both flags go out as the
    // integers 1 and 0, not as booleans, and no party keys are included.
    return {std::nullopt,
            {{QStringLiteral("toplanti_tarihi"), f.tarih.trimmed()},
             {QStringLiteral("toplanti_saati"), f.saat.trimmed()},
             {QStringLiteral("toplanti_yer"), yer},
             {QStringLiteral("ise_iade_var"), (f.ise_iade_sunuldu && f.ise_iade) ? 1 : 0},
             {QStringLiteral("karsi_taraf_idare"), f.idare ? 1 : 0}}};
}

IstekSonucu anlasma_istegi(const AnlasmaFormu& f) {
    if (bos(f.anlasma_detayi)) {
        return {PanelUyarisi{QStringLiteral("Eksik"),
                             QStringLiteral("Lütfen anlaşma detaylarını yazınız.\n\nEksik bilgiyle devam edemezsiniz.")},
                {}};
    }
    // Date, time and place may be empty here and are then sent as empty text.
    return {std::nullopt,
            {{QStringLiteral("anlasma_detayi"), f.anlasma_detayi.trimmed()},
             {QStringLiteral("toplanti_tarihi"), f.tarih.trimmed()},
             {QStringLiteral("toplanti_saati"), f.saat.trimmed()},
             {QStringLiteral("toplanti_yer"), yer_degeri(f.telekonferans, f.yer, true)},
             {QStringLiteral("e_imza"), f.e_imza}}};
}

QVariantMap anlasamama_istegi(const AnlasamamaFormu& f) {
    // Any tur other than 1 is sent as 2, and the branch below uses the same test, so the number
    // always agrees with the keys that follow it.
    QVariantMap v{{QStringLiteral("toplanti_tarihi"), f.tarih},
                  {QStringLiteral("toplanti_saati"), f.saat},
                  {QStringLiteral("toplanti_yer"), yer_degeri(f.telekonferans, f.yer, false)},
                  {QStringLiteral("anlasamama_turu"), f.tur == 1 ? 1 : 2},
                  {QStringLiteral("e_imza"), f.e_imza}};
    // A manuel that is set wins over the ticked names even when its text is empty; the "………" gap
    // comes from the list path when no name is ticked.
    if (f.tur == 1) {
        v.insert(QStringLiteral("katilmayan_taraf"),
                 f.manuel ? f.manuel->trimmed() : katilmayan_taraf_metni(f.isaretli_adlar));
        v.insert(QStringLiteral("ilk_oturum_tarihi"), f.tarih.trimmed());
    } else {
        v.insert(QStringLiteral("taraf_teklifi"), f.taraf_teklifi.trimmed());
        v.insert(QStringLiteral("cozum_onerisi"), f.cozum_onerisi.trimmed());
        v.insert(QStringLiteral("uyusmazlik_konulari"), f.uyusmazlik_konulari.trimmed());
    }
    return v;
}

const QList<AnlasamamaMetni>& anlasamama_metinleri() {
    // The entries stand in the order in which choice 2 of anlasamama_istegi inserts its three
    // texts.
    static const QList<AnlasamamaMetni> m{
        {QStringLiteral("A) Tarafın/Tarafların Teklifi:"),
         QStringLiteral("……… tarafın/tarafların ……… şeklindeki teklifine/tekliflerine"),
         QStringLiteral("* Örn: Başvurucu tarafın 50.000 TL ödeme şeklindeki teklifine")},
        {QStringLiteral("B) Arabulucunun Son Çözüm Önerisi:"), QStringLiteral("………"),
         QStringLiteral("* Örn: 75.000 TL tahsil edilmesi şeklindeki son çözüm önerisi")},
        {QStringLiteral("C) Anlaşılamayan Hususlar (maddeler halinde):"), QStringLiteral("…… ve …… hususlarında"),
         QStringLiteral("* Örn: kıdem tazminatı, ihbar tazminatı, fazla mesai ücreti ve yıllık izin ücreti")},
    };
    return m;
}

const QList<UcretFormuTanimi>& ucret_formlari() {
    // The entries are filled by position, the three booleans being vergi_notu, enter_onaylar and
    // odak_tasir; reordering the struct's fields would swap their meaning without a compile error.
    static const QList<UcretFormuTanimi> f{
        {HARCAMA_PUSULASI, QStringLiteral("💰 Harcama Pusulası"), QStringLiteral("HARCAMA PUSULASI BİLGİLERİ"),
         true, true, true},
        {IDARI_AVUKAT, QStringLiteral("👨⚖️ İdari İşler (Avukat)"), QStringLiteral("İDARİ İŞLER (AVUKAT) BİLGİLERİ"),
         false, false, false},
        {IDARI_MEMUR, QStringLiteral("👮♂️ İdari İşler (Memur)"), QStringLiteral("İDARİ İŞLER (MEMUR) BİLGİLERİ"),
         false, false, false},
    };
    return f;
}

// The pointer leads into the static list, so it stays valid and must not be deleted. An unknown
// key gives nullptr, which callers have to test.
const UcretFormuTanimi* ucret_formu(const QString& belge_tipi) {
    for (const UcretFormuTanimi& f : ucret_formlari()) {
        if (f.belge_tipi == belge_tipi) {
            return &f;
        }
    }
    return nullptr;
}

// "1250,50" becomes "1250.50" and gives 1250.5. There is no digit grouping: "1.250,50" has two
// separators after the replacement and gives no value, while "1.250" reads as 1.25.
std::optional<double> tutar_oku(const QString& girdi) {
    QString s = girdi.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        ++i;
    }
    int rakam = 0;
    int ayirac = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        // The explicit range admits ASCII digits only; QChar::isDigit would also accept the digits
        // of other scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++rakam;
        } else if (c == QLatin1Char('.')) {
            if (++ayirac > 1) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // Inputs such as "", "-" or "," get through the loop without a digit and end here.
    if (rakam == 0) {
        return std::nullopt;
    }
    // Only ASCII digits, one '.' and a sign are left: the C locale's reading is exact here, and
    // std::strtod under a Turkish locale would take ',' as the separator, so the figure goes through
    // QString's own C-locale conversion.
    bool tamam = false;
    const double d = s.toDouble(&tamam);
    // A run of digits too long for a double, such as 400 nines, passes the scan and is turned down
    // here.
    if (!tamam || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

UcretDenetimi ucret_formu_denetle(const QString& birim, const QString& tutar) {
    // The trimmed unit is stored before the first test, so it is filled in on later warnings too;
    // brut_tutar stays 0.0 until every test has passed.
    UcretDenetimi d;
    d.harcama_birimi = birim.trimmed();
    if (d.harcama_birimi.isEmpty()) {
        d.uyari = PanelUyarisi{QStringLiteral("Eksik Bilgi"), QStringLiteral("Lütfen harcama birimini giriniz.")};
        d.alan = UcretAlani::Birim;
        return d;
    }
    // Tested apart from tutar_oku, which gives no value for blank text as well, so that a missing
    // amount and an unreadable one get different warnings.
    if (tutar.trimmed().isEmpty()) {
        d.uyari = PanelUyarisi{QStringLiteral("Eksik Bilgi"), QStringLiteral("Lütfen brüt tutarı giriniz.")};
        d.alan = UcretAlani::Tutar;
        return d;
    }
    const std::optional<double> n = tutar_oku(tutar);
    if (!n) {
        d.uyari = PanelUyarisi{QStringLiteral("Geçersiz Tutar"), QStringLiteral("Lütfen geçerli bir rakam giriniz.")};
        d.alan = UcretAlani::Tutar;
        return d;
    }
    // "-5" and "0,00" are readable numbers and are refused here. The negated form would also
    // refuse a NaN, for which every comparison is false.
    if (!(*n > 0.0)) {
        d.uyari = PanelUyarisi{QStringLiteral("Geçersiz Tutar"), QStringLiteral("Brüt tutar 0'dan büyük olmalıdır.")};
        d.alan = UcretAlani::Tutar;
        return d;
    }
    d.brut_tutar = *n;
    return d;
}

// d.uyari is not looked at: a result that carries a warning would be packed with an amount of 0.0.
QVariantMap ucret_istegi(const UcretDenetimi& d, const QString& hedef_format) {
    return {{QStringLiteral("harcama_birimi"), d.harcama_birimi},
            {QStringLiteral("brut_tutar"), d.brut_tutar},
            {QStringLiteral("hedef_format"), hedef_format}};
}

} // namespace mirvelta::belgeler::arb
